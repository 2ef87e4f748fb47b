// Area 32: the sinking platform and the boss body.
//
// The platform hangs still until the player stands on it (or an object names
// it as parent), then sinks faster and faster until it leaves the view.
//
// The boss chases a point 224 px above the player inside a band of 448 px
// either side of its home, stops for its ring emitter, and every 640 frames
// brakes, opens and swings its whole body one way and back and the other way
// and back while it flies at the player. Its death (hit points gone or
// squeezed) drops it to the bottom of the scroll area; it sets none of the
// boss-end bytes.
//
// Fields used (the table in area32.h):
// Platform (object kind 24):
//   phase      0 waiting, 1 sinking
// Boss body (object kind 25):
//   step       0 brake after waking, 1 chase, 3 brake before the spin,
//              4 opening, 5 spin set-up, 6-9 spin
//   phase      hold counter of the spin (0 while swinging)
//   aux_d0     flying speed along angle_f
//   aux_d1     home x
//   aux_d2, aux_d3  the first and second swing's angle
//   counter_a  the turn step of the current swing
//   counter_b, counter_c  the point flown at during the spin
// It sets its arms' aux_s1 to the spin direction (1 toward the left) and its
// emitter's aux_s1 to 1 to charge a ring (reading it back: 0 idle).
#include "core/dispatch_stage3.h"

#include <cmath>
#include <cstdlib>

#include "core/angles.h"
#include "core/balance.h"
#include "core/collision.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage3/area32.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/player.h"
#include "player/shake.h"

bool area32_boss_open(const ObjectRecord* body)
{
    return body->step >= AREA32_STEP_OPENING;
}

// ---------------------------------------------------------------- platform

constexpr double PLATFORM_SINK_STEP = 0.1;
constexpr double PLATFORM_SINK_SPEED = 4.8;

void enemy_area32_kind24(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->hp = -1;
        o->max_hp = -1;
        o->frame = 0;
        set_object_boxes(o, 80, 16, 12, 80, 16, 12);
        o->obj_class = CLASS_SOLID;
        o->stance_width = 80;
        o->view_margin = 80.0;
        o->cull_margin = 80.0;
        o->state = STATE_ACTIVE;
        register_solid_object(o);
        remember_platform_position(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    remember_platform_position(o);
    if (o->phase == 0) {
        if (player_platform == o->slot) o->phase = 1;
        if (has_child_object(o)) o->phase = 1;
        return;
    }
    o->vy = approach(o->vy, PLATFORM_SINK_STEP, PLATFORM_SINK_SPEED);
    o->y += o->vy;
    if (is_off_screen(1, o->x, o->y, o->view_margin)) o->state = STATE_FREE;
}

// ---------------------------------------------------------------- boss set-up

constexpr int32_t BOSS_HP = 18800;
constexpr double BOSS_START_SPEED = 3.2;
constexpr int16_t BOSS_BOX = 116, BOSS_BOX_UP = 48, BOSS_BOX_DOWN = 48;
constexpr double BOSS_BAND = 448.0;
constexpr double BOSS_HOVER_ABOVE = 224.0;
constexpr double BOSS_LOW_LIMIT = 192.0;
constexpr double BOSS_BRAKE = 0.1;
constexpr int32_t SPIN_EVERY = 640, SPIN_AT = 600;
constexpr int32_t RING_INTERVAL = 160;
constexpr double BOSS_FALL_GRAVITY = (double)0.24f;
constexpr int32_t CRASH_SHAKE = 16;

struct BossPart {
    bool list_b;
    int32_t position, kind;
    double dx, dy, angle;
    int32_t parent;  // list-A position of the parent part, -1 none
    int32_t image;
};
static const BossPart BOSS_PARTS[12] = {
    {false, AREA32_FRAME_LEFT, AREA32_PART_FRAME, -26, 49, 0, -1, 0},
    {false, AREA32_FRAME_RIGHT, AREA32_PART_FRAME, 26, 49, 0, -1, 1},
    {false, AREA32_ARM_LEFT, AREA32_PART_ARM, -21, -40, 480, AREA32_FRAME_LEFT, 1},
    {false, AREA32_ARM_RIGHT, AREA32_PART_ARM, 21, -40, 32, AREA32_FRAME_RIGHT, 0},
    {false, AREA32_LINK_LEFT, AREA32_PART_LINK, -28, 12, 128, AREA32_FRAME_LEFT, 0},
    {false, AREA32_LINK_RIGHT, AREA32_PART_LINK, 28, 12, 896, AREA32_FRAME_RIGHT, 0},
    {false, AREA32_COVER_LEFT, AREA32_PART_COVER, -4, 23, 64, AREA32_FRAME_LEFT, 0},
    {false, AREA32_COVER_RIGHT, AREA32_PART_COVER, 4, 23, 960, AREA32_FRAME_RIGHT, 1},
    {false, AREA32_TURRET, AREA32_PART_TURRET, 0, 83, 256, -1, 0},
    {true, AREA32_B_GUN_LEFT, AREA32_PART_SIDE_GUN, -30, 26, 0, -1, 0},
    {true, AREA32_B_GUN_RIGHT, AREA32_PART_SIDE_GUN, 30, 26, 0, -1, 0},
    {true, AREA32_B_EMITTER, AREA32_PART_EMITTER, 0, 16, 0, -1, 0},
};

// False when the pool was full: the body is freed (its parts go with it).
static bool attach_boss_parts(ObjectRecord* o)
{
    for (const BossPart& p : BOSS_PARTS) {
        PartRecord* parent = p.parent >= 0 ? part_in_list(o, false, p.parent, true) : nullptr;
        if (!attach_part_to_list(o, p.list_b, p.position, p.kind, p.dx, p.dy, p.angle, parent,
                                 p.image))
            return false;
    }
    return true;
}

static void set_up_boss(ObjectRecord* o)
{
    static const HitCircle CIRCLES[2] = {{42, 0, 30}, {26, 0, -30}};
    o->state = STATE_ACTIVE;
    set_enemy_hp(o, BOSS_HP);
    set_hit_circles(o, CIRCLES, 2);
    o->view_margin = 96.0;
    o->cull_margin = 192.0;
    o->aux_d0 = BOSS_START_SPEED;
    set_object_boxes(o, BOSS_BOX, BOSS_BOX_UP, BOSS_BOX_DOWN, BOSS_BOX, BOSS_BOX_UP,
                     BOSS_BOX_DOWN);
    o->stance_width = BOSS_BOX;
    o->frame = 0;
    o->airborne = 1;
    // A boss that could not be built leaves no target sign and no music.
    if (!attach_boss_parts(o)) return;
    o->angle_f = 256.0;
    o->x += 16.0;
    o->aux_d1 = o->x;
    spawn_info_indicator(INFO_TARGET, 0.0, 20.0, 0, o, nullptr, 0, 0);
    music_request = 0;
    show_boss_hp_bar(o);
}

// ---------------------------------------------------------------- boss steps

static PartRecord* boss_emitter(ObjectRecord* o)
{
    return part_in_list(o, true, AREA32_B_EMITTER, true);
}

static int16_t emitter_command(ObjectRecord* o)
{
    PartRecord* e = boss_emitter(o);
    return e ? e->aux_s1 : 0;
}

static void brake(ObjectRecord* o)
{
    o->aux_d0 = approach(o->aux_d0, BOSS_BRAKE, 0.0);
}

static void chase_player(ObjectRecord* o)
{
    double tx = player_hit_circle_x(0);
    double ty = player_hit_circle_y(0) - BOSS_HOVER_ABOVE;
    double home = o->aux_d1;
    bool braking = false;
    double t = angle_to(o->x, o->y, tx, ty);
    double a = o->angle_f;
    // Flying outwards beyond either end of its band, it coasts to a stop.
    if ((o->x < home - BOSS_BAND && 256.0 < a && a < 768.0) ||
        (o->x > home + BOSS_BAND && (a < 256.0 || a > 768.0))) {
        braking = true;
    } else {
        t = angle_to(o->x, o->y, tx < home ? tx + 64.0 : tx - 64.0, ty);
        o->angle_f = turn_towards(t, o->angle_f, 4.0);
    }
    if (o->y > player_hit_circle_y(0) - BOSS_LOW_LIMIT && o->vy > 0.0) {
        brake(o);
        braking = true;
    }
    double s = 1.8 + 0.003 * (512.0 - std::fabs(angle_diff_f(t, o->angle_f)));
    if (!braking && emitter_command(o) == 0)
        o->aux_d0 = approach(o->aux_d0, s / 16.0, s);
    else
        brake(o);
    if (o->aux_d0 == 0.0) o->angle_f = t;
}

static void begin_spin(ObjectRecord* o)
{
    double p = player_hit_circle_x(0);
    bool left = p < o->x;
    o->aux_d2 = left ? 448.0 : 576.0;
    o->aux_d3 = left ? 832.0 : 192.0;
    for (int32_t arm = AREA32_ARM_LEFT; arm <= AREA32_ARM_RIGHT; arm++) {
        PartRecord* part = part_in_list(o, false, arm, true);
        if (part) part->aux_s1 = left ? 1 : 0;
    }
    o->step = AREA32_STEP_FIRST_SWING;
    o->phase = 0;
    o->counter_a = 8;
    o->counter_b = left ? (int32_t)p + 128 : (int32_t)p - 128;
    o->counter_c = (int32_t)player_hit_circle_y(0) - 200;
    o->angle_f = angle_to(o->x, o->y, o->counter_b, o->counter_c);
}

// Swings the body to the target angle by at most cap a frame (slower as it
// arrives), then holds it there; true once the hold is over.
static bool swing_and_hold(ObjectRecord* o, int32_t target, int32_t cap, int32_t hold)
{
    int32_t step = std::abs(angle_diff(target, o->angle)) + 1;
    o->counter_a = step < cap ? step : cap;
    o->angle = (int16_t)turn_towards(target, o->angle, o->counter_a);
    if (o->angle == target) o->phase++;
    return o->phase >= hold;
}

static void spin_step(ObjectRecord* o)
{
    switch (o->step) {
    case AREA32_STEP_FIRST_SWING:
        if (swing_and_hold(o, (int32_t)o->aux_d2, 8, 16)) {
            o->step = AREA32_STEP_FIRST_RETURN;
            o->phase = 0;
            o->counter_a = 24;
        }
        break;
    case AREA32_STEP_FIRST_RETURN:
        o->angle = (int16_t)turn_towards(0, o->angle, o->counter_a);
        if (o->angle == 0) o->step = AREA32_STEP_SECOND_SWING;
        break;
    case AREA32_STEP_SECOND_SWING:
        if (swing_and_hold(o, (int32_t)o->aux_d3, 24, 24)) {
            o->step = AREA32_STEP_SECOND_RETURN;
            o->phase = 0;
            o->counter_a = 8;
        }
        break;
    case AREA32_STEP_SECOND_RETURN: {
        int32_t step = std::abs(angle_diff(0, o->angle)) + 1;
        o->counter_a = step < 8 ? step : 8;
        o->angle = (int16_t)turn_towards(0, o->angle, 8.0);
        if (o->angle == 0) o->step = AREA32_STEP_WAKE_BRAKE;
        break;
    }
    default:
        break;
    }
}

static void step_boss(ObjectRecord* o)
{
    switch (o->step) {
    case AREA32_STEP_WAKE_BRAKE:
        brake(o);
        if (o->aux_d0 == 0.0) o->step = AREA32_STEP_CHASE;
        break;
    case AREA32_STEP_CHASE:
        chase_player(o);
        break;
    case AREA32_STEP_SPIN_BRAKE:
        brake(o);
        if (o->aux_d0 == 0.0) {
            o->step = AREA32_STEP_OPENING;
            request_se(SE_BOSS_OPEN);
        }
        break;
    case AREA32_STEP_OPENING:
        break;  // the parts open the frames; an arm moves the body on
    case AREA32_STEP_SPIN_SETUP:
        begin_spin(o);
        break;
    default:
        spin_step(o);
        break;
    }
}

// During the spin it flies at the chosen point and brakes once there.
static void fly_at_spin_point(ObjectRecord* o)
{
    double d = std::hypot(o->counter_b - o->x, o->counter_c - o->y);
    if (d >= scale_speed_by_difficulty(8.0, 0)) {
        o->aux_d0 = approach(o->aux_d0, scale_speed_by_difficulty(0.4, 0),
                             scale_speed_by_difficulty(6.4, 0));
    } else {
        o->aux_d0 = approach(o->aux_d0, scale_speed_by_difficulty(0.2, 0), 0.0);
        o->counter_b = (int32_t)o->x;
        o->counter_c = (int32_t)o->y;
    }
}

static void time_attacks(ObjectRecord* o)
{
    if (o->ticks % SPIN_EVERY == SPIN_AT && area_cleared == 0) o->step = AREA32_STEP_SPIN_BRAKE;
    if (o->step >= AREA32_STEP_SPIN_BRAKE) return;
    PartRecord* emitter = boss_emitter(o);
    if (emitter && emitter->aux_s1 == 0 &&
        o->fire_timer % scale_by_difficulty(2, RING_INTERVAL, 0) == 0 &&
        object_ready_to_fire(RING_INTERVAL, 2, o))
        emitter->aux_s1 = 1;
}

static bool opposite_sides(int16_t a, int16_t b)
{
    return (a == 1 && b == 2) || (a == 2 && b == 1) || (a == 3 && b == 4) || (a == 4 && b == 3);
}

// Rebounds off solid objects and the map; squeezed between two solid objects,
// or between one and the map, it dies.
static void collide_boss(ObjectRecord* o, double x0, double y0, double px, double py)
{
    int16_t solid_side = 0, map_side = 0;
    int32_t r = collide_box_with_solid_objects(BOSS_BOX, BOSS_BOX_UP, BOSS_BOX_DOWN, &solid_side,
                                               x0, y0, &o->x, &o->y);
    if (r >= 9999) {
        o->state = STATE_DYING;
    } else {
        int32_t m = collide_box_with_map(&o->x, &o->y, BOSS_BOX, BOSS_BOX_UP, BOSS_BOX_DOWN,
                                         &map_side, x0, y0);
        if (m >= 0 && opposite_sides(solid_side, map_side)) o->state = STATE_DYING;
        if (m >= 0) r = m;
    }
    if (r < 0) return;
    o->x = x0 - px;
    o->y = y0 - py;
    o->aux_d0 *= 0.5;
    o->angle_f = reflect_angle((int32_t)o->angle_f, r > 1024 ? 768 : r);
    o->bob_phase = (int16_t)o->angle_f;
}

static void run_boss(ObjectRecord* o)
{
    double x0 = o->x, y0 = o->y;
    double px = o->recoil_speed * cos_at(o->recoil_dir) + o->vx;
    double py = o->recoil_speed * sin_at(o->recoil_dir) + o->vy;
    if (o->waiting == 0) {
        o->cull_margin = -1.0;
        int32_t a = (int32_t)o->angle_f;
        o->vx = cos_at(a) * o->aux_d0;
        o->vy = sin_at(a) * o->aux_d0;
        // A push against its travel stops it.
        if (o->vx * cos_at(o->recoil_dir) * o->recoil_speed < 0.0 ||
            o->vy * sin_at(o->recoil_dir) * o->recoil_speed < 0.0)
            o->aux_d0 = 0.0;
        o->x += px;
        o->y += py;
        alert_to_player(o);
    }
    if (o->waiting == 1) return;

    step_boss(o);
    if (o->step >= AREA32_STEP_FIRST_SWING) fly_at_spin_point(o);
    if (o->step < AREA32_STEP_SPIN_BRAKE) time_attacks(o);
    collide_boss(o, x0, y0, px, py);
    if (o->ticks % 2 == 0)
        o->angle = (int16_t)turn_towards(1024 + (int32_t)(10.0 * o->vx), o->angle, 1.0);
    show_boss_hp_bar(o);
}

static void fall_boss(ObjectRecord* o)
{
    o->y += o->vy;
    o->vy += BOSS_FALL_GRAVITY;
    if (o->y >= scroll_limit_bottom) {
        burst_explosion_heavy(o->x, o->y);
        o->state = 5;
        o->frame = -1;
        shake_active = 1;
        shake_frame = 0;
        shake_length = CRASH_SHAKE;
        stop_music();
    } else if (o->ticks % 4 == 0) {
        spawn_effect(1, 1, o->x, o->y, 0.0, 0, game_rand() % 1024, 1.0);
    } else if (o->ticks % 4 == 2) {
        int32_t rotation = game_rand() % 1024;
        int32_t dy = game_rand() % 81 - 40;
        int32_t dx = game_rand() % 81 - 40;
        spawn_effect(2, 1, o->x + dx, o->y + dy, 0.0, 0, rotation, 1.0);
    }
}

void enemy_area32_kind25(ObjectRecord* o)
{
    switch (o->state) {
    case STATE_NEW:
        set_up_boss(o);
        break;
    case STATE_ACTIVE:
        run_boss(o);
        break;
    case STATE_DYING:
        burst_explosion(1, o->x, o->y);
        o->cull_margin = 2.0 * o->view_margin;
        o->state = 4;
        o->vy = 0.0;
        show_boss_hp_bar(o);
        break;
    case 4:
        fall_boss(o);
        show_boss_hp_bar(o);
        break;
    case 5:
        o->state = STATE_FREE;
        show_boss_hp_bar(o);
        break;
    default:
        break;
    }
}
