// Area 2: the mech rides in front of the tracked vehicle, which drives right
// and crushes what stands in its way until it rams the wall; then it brakes,
// the mech jumps out forward, and once the mech has landed the empty vehicle
// stays behind as a platform.
//
// Fields of the vehicle (as in vehicle.cpp):
//   aux_d1     driving speed
//   phase      frames since the wall was rammed, from 1 (0 none): the
//              image steps down every 10, and the mech jumps out at 0
#include "core/dispatch_stage1.h"

#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/hits.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/stage1/vehicle.h"
#include "front/input.h"
#include "front/sound.h"
#include "player/aim.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"

constexpr int32_t KIND_VEHICLE = 26;
constexpr int32_t KIND_WALL = 27;
constexpr int32_t DRIVE_START_TICK = 160;       // the engine starts; it drives from the next tick
constexpr double RIDE_SPEED = 8.0;
constexpr double BRAKING = 0.15;
constexpr double COASTING = 0.2;
constexpr double MECH_OFFSET_X = 80.0;          // the mech sits this far ahead of the body
constexpr double JUMP_OUT_VX = 6.4;
constexpr double JUMP_OUT_VY = -9.6;
constexpr int32_t AIM_HOLD_X = 600;             // the cursor while the mech is in the air
constexpr int32_t AIM_HOLD_Y = 240;

static const int16_t vehicle_circles[3][3] = {{64, -80, 0}, {64, 0, 0}, {64, 80, 0}};

static void set_up_ride_vehicle(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    o->hp = o->max_hp = -1;
    o->hit_mode = HIT_SHOT_ONLY;
    set_object_circles(o, vehicle_circles, 3);
    o->aux_d1 = RIDE_SPEED;
    o->view_margin = 144.0;
    o->cull_margin = 288.0;
    o->x -= 30.0;
    o->y = o->y + 16.0 - 64.0;
    if (!set_up_vehicle_body(o, 24)) return;
    // The mech on board.
    ride_mode = 2;
    player_x = o->x + MECH_OFFSET_X;
    player_y = o->y;
    aim_angle = 0;
    player_aim_angle_b = 0;
}

// The countdown after ramming the wall: braking, the image stepping from 4
// to 0 every 10 frames, then the mech jumps out forward.
static void count_down_to_jump(ObjectRecord* o)
{
    if (o->phase <= 0) return;
    o->aux_d1 = approach(o->aux_d1, BRAKING, 0.0);
    o->phase++;
    if (o->phase % 10 == 0 && o->frame > 0) {
        o->frame--;
        if (o->frame == 0) {
            player_vx = JUMP_OUT_VX;
            player_vy = JUMP_OUT_VY;
            player_motion = 1;
            ride_mode = 1;
        }
    }
}

// True when one of the vehicle's circles touches the object or its parts.
static bool vehicle_touches(ObjectRecord* o, ObjectRecord* target)
{
    for (int32_t k = 0; k < OBJECT_HIT_CIRCLES && o->hit_r[k] >= 0; k++) {
        double cx, cy;
        object_circle_centre(o, k, &cx, &cy);
        if (circle_hits_object(0, o->hit_r[k], cx, cy, target, nullptr, nullptr, nullptr,
                               nullptr) >= 0)
            return true;
    }
    return false;
}

// Everything active and shootable in layers 1 and 2 that the vehicle touches
// dies; the wall starts the countdown.
static void crush_objects(ObjectRecord* o)
{
    for (int32_t s = OBJECT_LAYER_FIRST[1]; s < layer_high[2]; s++) {
        s = skip_object_slot_gap(s);
        if (s >= layer_high[2]) break;
        ObjectRecord* target = &object_pool[s];
        if (target == o || target->state != STATE_ACTIVE || !hit_mode_shootable(target->hit_mode))
            continue;
        if (!vehicle_touches(o, target)) continue;
        target->state = STATE_DYING;
        if (o->phase == 0 && target->kind == KIND_WALL) o->phase = 1;
    }
}

static void ride(ObjectRecord* o)
{
    count_down_to_jump(o);
    if (o->frame == 0) o->facing_row = 0;
    if (o->ticks == DRIVE_START_TICK) request_se(SE_TRACKS_AREA2);
    if (o->ticks > DRIVE_START_TICK) {
        drive_vehicle(o, o->aux_d1);
        bob_vehicle_body(o);
    }
    player_x = o->x + MECH_OFFSET_X;
    player_y = o->y;
    aim_angle = 0;
    player_aim_angle_b = 0;
    crush_objects(o);
    ride_speed = 6.4;
    ride_direction_b = 0;
    raise_vehicle_dust(o, o->aux_d1);
}

// The mech is in the air: the vehicle coasts to a stop and becomes a
// platform once the mech has landed.
static void coast(ObjectRecord* o)
{
    o->aux_d1 = approach(o->aux_d1, COASTING, 0.0);
    o->x += o->aux_d1;
    if (player_motion == 0) {
        ride_mode = 0;
        set_object_boxes(o, 128, 56, 64, 128, 56, 64);
        o->stance_width = 128;
        o->obj_class = CLASS_SOLID;
        register_solid_object(o);
        o->vx = 0.0;
        for (int32_t k = 0; k < 3; k++) o->hit_r[k] = 0;
    }
    cursor_x = AIM_HOLD_X;
    cursor_y = AIM_HOLD_Y;
    set_mouse_point(AIM_HOLD_X, AIM_HOLD_Y);
}

void enemy_area02_kind26(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        set_up_ride_vehicle(record);
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    record->known_x = record->x;
    record->known_y = record->y;
    switch (ride_mode) {
    case 2:
        ride(record);
        break;
    case 1:
        coast(record);
        break;
    case 0:
        ride_speed = approach(ride_speed, 0.4, 0.0);
        break;
    }
}

// The wall's debris: rows of pieces thrown up-left to up-right. A value with
// a range of 0 is fixed; the others add rand() % range.
struct WallDebris {
    int32_t count, kind;
    int32_t frame, frame_range;
    int32_t dx, dx_range;
    int32_t dy, dy_range;
    int32_t speed, speed_range;
};
static const WallDebris wall_debris[] = {
    {1, 23, 2, 0, 0, 0, -32, 0, 9, 3},
    {3, 24, 2, 2, -8, 17, -64, 64, 9, 3},
    {3, 24, 2, 2, -8, 17, -64, 64, 4, 3},
    {1, 23, 3, 0, 0, 0, 32, 0, 9, 3},
    {3, 24, 2, 2, -8, 17, 0, 64, 9, 3},
    {3, 24, 2, 2, -8, 17, 0, 64, 4, 3},
};

static int32_t roll(int32_t base, int32_t range)
{
    return range > 0 ? base + game_rand() % range : base;
}

// A wall shot down before the vehicle reached it ends the ride all the same:
// the riding vehicle starts its countdown as if it had rammed the wall.
static void end_ride_at_fallen_wall()
{
    if (ride_mode != 2) return;
    for (ObjectRecord& v : object_pool)
        if (v.state == STATE_ACTIVE && v.kind == KIND_VEHICLE && v.phase == 0) v.phase = 1;
}

static void break_wall(ObjectRecord* o)
{
    end_ride_at_fallen_wall();
    burst_explosion(1, o->x, o->y);
    burst_explosion_alt_medium(1, 1, o->x, o->y);
    for (const WallDebris& d : wall_debris) {
        for (int32_t n = 0; n < d.count; n++) {
            // The random values are drawn in this order.
            int32_t speed = roll(d.speed, d.speed_range);
            int32_t dy = roll(d.dy, d.dy_range);
            int32_t dx = roll(d.dx, d.dx_range);
            int32_t frame = roll(d.frame, d.frame_range);
            int32_t angle = 832 + game_rand() % 128;
            int32_t rotation = game_rand() % 1024;
            spawn_effect_at_frame(d.kind, frame, o->x + dx, o->y + dy, speed, angle, rotation);
        }
    }
    o->state = STATE_FREE;
    request_se(SE_ENEMY_DEATH1);
}

void enemy_area02_kind27(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        record->state = STATE_ACTIVE;
        record->hp = record->max_hp = 320;
        static const int16_t circle[1][3] = {{16, 0, 0}};
        set_object_circles(record, circle, 1);
        record->view_margin = 64.0;
        record->cull_margin = 128.0;
        set_object_boxes(record, 8, 16, 32, 8, 16, 32);
        record->stance_width = 8;
        record->y -= 16.0;
        record->frame = 0;
        return;
    }
    // Active it only stands; shots or the vehicle break it.
    if (record->state == STATE_DYING) break_wall(record);
}
