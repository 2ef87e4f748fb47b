// The area-7 walking boss: it drops in from the top of the map and strides
// after the player across the bridge spans, faster the farther the player
// runs ahead. Its body, legs, arm and fist are parts; the weak point carries
// its life. Brought down, it falls as a wreck; touching the ground ends the
// area.
//
// Fields used (see also area07_boss.h):
//   walker (object)
//     phase      1 asks to choose the direction again (it then walks
//                toward +x), 0 walking on in the walk's last direction
//     counter_a  copy of the beam emitter's order (above 0 while it fires)
//     counter_b  copy of the forearm's order
//     counter_c  1 from a landing until the landing sink is full
//     aux_d0     move factor of the shared walk (0 at set-up)
//     aux_d1     distance fallen while brought down
//     aux_s7     the walk's last direction
//     timer      landing sink (0-64), added by the feet to the body height
//   leg segment (part)
//     mirror_angle  the segment: 0 upper, 1 middle, 2 foot
//     aux_d4        foot: how far below its sole the ground is looked for (50)
//     aux_s1        upper segment: the stride pause the leg service counts
//                   down (the walker stands while it runs and chooses again
//                   at 1)
//     bend          middle segment: the knee's bend (the walker chooses
//                   again when both knees are straight)
#include "core/dispatch_stage1.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/view.h"
#include "enemies/stage1/area07_boss.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int32_t PART_LEG = 24;
constexpr int32_t PART_ARM = 25;
constexpr int32_t PART_BODY = 26;
constexpr int32_t PART_FIST = 27;
constexpr int32_t PART_WEAK_POINT = 28;
constexpr int32_t PART_EMITTER = 29;
constexpr int32_t PART_MORTAR = 30;

constexpr double NEAR_SPEED = 1.9;          // the player within 320 px
constexpr double FAR_SPEED = 5.8;           // 320-480 px
constexpr double FARTHEST_SPEED = 6.6;      // beyond 480 px
constexpr double FIRING_SPEED = 1.6;        // while the beam emitter fires
constexpr double AIRBORNE_SPEED = 7.2;
constexpr int16_t LANDING_SINK = 64;
constexpr int32_t LANDING_SHAKE = 16;
constexpr double WRECK_LIFT = (double)0.06f; // taken off the wreck's fall gravity
constexpr double WRECK_MARGIN = 224.0;
constexpr int32_t WRECK_BURST_PERIOD = 16;
constexpr int32_t END_SHAKE = 60;
constexpr int16_t PURGE_FRAMES = 16;



// ---- Lists ----------------------------------------------------------------

PartRecord* walker7_part(ObjectRecord* walker, bool list_b, int32_t position)
{
    if (!walker || position < 0) return nullptr;
    int16_t count = list_b ? walker->list_b_count : walker->list_a_count;
    if (position >= count) return nullptr;
    int16_t index = list_b ? walker->list_b[position] : walker->list_a[position];
    if (index < 0 || index >= PART_POOL_SIZE) return nullptr;
    PartRecord* part = &part_pool[index];
    return part->owner == walker ? part : nullptr;
}

static int16_t order_of(ObjectRecord* walker, bool list_b, int32_t position)
{
    PartRecord* part = walker7_part(walker, list_b, position);
    return part ? part->aux_s1 : 0;
}

// ---- Body object -----------------------------------------------------------

struct Walker7Part {
    bool list_b;
    int32_t position;
    int32_t kind;
    int32_t parent_position;   // in the same list; -1 none
    double dx, dy;
    double angle;
    int32_t image;
};

// Attach order: leg A, the body with its weapons, leg B, the arm.
static const Walker7Part walker7_parts[13] = {
    {false, WALKER7_A_LEG_UPPER, PART_LEG, -1, 0, 0, 256, 0},
    {false, WALKER7_A_LEG_MIDDLE, PART_LEG, WALKER7_A_LEG_UPPER, 238, 0, 256, 1},
    {false, WALKER7_A_LEG_FOOT, PART_LEG, WALKER7_A_LEG_MIDDLE, 238, 0, 256, 2},
    {false, WALKER7_A_BODY, PART_BODY, -1, 0, -128, 0, 0},
    {false, WALKER7_A_WEAK_POINT, PART_WEAK_POINT, WALKER7_A_BODY, 96, -154, 0, 0},
    {false, WALKER7_A_EMITTER, PART_EMITTER, WALKER7_A_BODY, 0, -110, 0, 0},
    {false, WALKER7_A_MORTAR, PART_MORTAR, WALKER7_A_BODY, 0, -110, 0, 0},
    {true, WALKER7_B_LEG_UPPER, PART_LEG, -1, 0, 0, 768, 0},
    {true, WALKER7_B_LEG_MIDDLE, PART_LEG, WALKER7_B_LEG_UPPER, 238, 0, 768, 1},
    {true, WALKER7_B_LEG_FOOT, PART_LEG, WALKER7_B_LEG_MIDDLE, 238, 0, 768, 2},
    {true, WALKER7_B_UPPER_ARM, PART_ARM, -1, 6, -206, 0, 0},
    {true, WALKER7_B_FOREARM, PART_ARM, WALKER7_B_UPPER_ARM, 164, 0, 0, 1},
    {true, WALKER7_B_FIST, PART_FIST, WALKER7_B_FOREARM, 66, 0, 0, 0},
};

// Every attach is tried even after one failed (which frees the body).
static void attach_walker7_parts(ObjectRecord* o)
{
    for (const Walker7Part& p : walker7_parts) {
        PartRecord* parent =
            p.parent_position >= 0 ? walker7_part(o, p.list_b, p.parent_position) : nullptr;
        if (p.list_b)
            attach_part_to_list_b(p.position, p.kind, o, p.dx, p.dy, p.angle, parent, p.image);
        else
            attach_part_to_list_a(p.position, p.kind, o, p.dx, p.dy, p.angle, parent, p.image);
    }
}

static void set_up_walker7(ObjectRecord* o)
{
    o->hp = o->max_hp = -1;
    o->frame = -1;
    o->view_margin = 224.0;
    o->cull_margin = -1.0;
    o->map_half_w = 8;
    o->map_up = 16;
    o->map_down = 32;
    o->stance_width = 8;
    o->body_half_w = 24;
    o->body_up = 16;
    o->body_down = 32;
    o->push_factor = 0.0;
    o->aux_d0 = 0.0;
    o->y = 0.0;
    face_player(o);
    o->facing_row = 3;
    o->anim_row = 5;
    o->state = STATE_ACTIVE;
    attach_walker7_parts(o);
    o->phase = 1;
    o->counter_c = 0;
    music_request = 0;
}

static double walking_speed(ObjectRecord* o)
{
    double d = std::fabs(o->x - player_hit_circle_x(0));
    double speed = d <= 320.0 ? NEAR_SPEED : d <= 480.0 ? FAR_SPEED : FARTHEST_SPEED;
    if (o->counter_a > 0) speed = FIRING_SPEED;
    PartRecord* hip_b = walker7_part(o, true, WALKER7_B_LEG_UPPER);
    if (hip_b && hip_b->aux_s1 > 0) {
        speed = 0.0;
        if (hip_b->aux_s1 == 1) o->phase = 1;
    }
    PartRecord* forearm = walker7_part(o, true, WALKER7_B_FOREARM);
    if (forearm && forearm->aux_s1 == WALKER7_ARM_BLOW && forearm->bend >= WALKER7_ARM_STOPS_AT)
        speed = 0.0;
    PartRecord* knee_a = walker7_part(o, false, WALKER7_A_LEG_MIDDLE);
    PartRecord* knee_b = walker7_part(o, true, WALKER7_B_LEG_MIDDLE);
    if ((!knee_a || knee_a->bend == 0) && (!knee_b || knee_b->bend == 0)) o->phase = 1;
    return speed;
}

static void walk_walker7(ObjectRecord* o)
{
    int16_t start_dir = o->dir_x;
    o->counter_a = order_of(o, false, WALKER7_A_EMITTER);
    o->counter_b = order_of(o, true, WALKER7_B_FOREARM);
    double start_x = o->x;
    alert_to_player(o);
    if (o->phase == 1) {
        o->dir_x = 1;
        o->phase = 0;
    } else {
        o->dir_x = o->aux_s7;
    }
    destroy_touching_objects(o, -1);

    double speed = walking_speed(o);
    if (o->no_push) o->dir_x = start_dir;
    if (o->airborne) {
        speed = AIRBORNE_SPEED;
        o->dir_x = 1;
    }
    walk_with_map_collision(o, WALK_GROUP_LARGE, start_dir, 8, WALK_FREE, WALK_SOLID_GROUND,
                            WALK_ON_FLOOR, WALK_MAY_TURN, speed, 0.0);

    if (o->was_airborne && !o->airborne) {
        start_screen_shake(LANDING_SHAKE);
        o->counter_c = 1;
    }
    if (o->counter_c == 1) {
        o->timer = approach_short(4, o->timer, LANDING_SINK);
        if (o->timer >= LANDING_SINK) o->counter_c = 0;
    } else {
        o->timer = approach_short(1, o->timer, 0);
    }
    o->leg_dy = o->body_dy;
    o->body_dy = 0;
    PartRecord* body = walker7_part(o, false, WALKER7_A_BODY);
    if (body) o->angle = (int16_t)body->angle;
    o->push_extra = o->x - start_x;
}

static void bring_down_walker7(ObjectRecord* o)
{
    o->vy = 0.0;
    o->cull_margin = -1.0;
    o->state = WALKER7_FALLING;
    o->aux_d1 = 0.0;
    o->y += o->body_dy;
    o->body_dy = o->leg_dy = 0;
    o->airborne = 1;
    o->map_down = 0;
    o->ticks = 0;
    burst_explosion_large(1, 1, o->x, o->y);
    request_se(SE_ROBO_DOWN);
}

// The boss ends the area when its wreck touches the ground.
static void end_area_with_walker7(ObjectRecord* o)
{
    burst_explosion_large(1, 1, o->x, o->y);
    o->state = STATE_FREE;
    spawn_effect(4, 0, o->x, scroll_limit_bottom + 32.0, 0.0, 0, 0, 1.0);
    request_se(SE_BOSS_DEATH);
    bullet_purge_timer = PURGE_FRAMES;
    start_screen_shake(END_SHAKE);
    scroll_unlock_direction = 0;
    boss_defeated = 1;
    scroll_unlock_pending = 1;
    boss_cleanup = 1;
    stop_music();
}

static void fall_walker7(ObjectRecord* o)
{
    bool was_airborne = o->airborne != 0;
    o->aux_d1 += o->vy;
    fall_as_wreck(0, o);
    o->vy -= WRECK_LIFT;
    if (was_airborne && !o->airborne) {
        end_area_with_walker7(o);
        return;
    }
    double by = o->y + o->body_dy;
    if (o->airborne && !is_off_screen(1, o->x, by, WRECK_MARGIN) &&
        o->ticks % WRECK_BURST_PERIOD == 0)
        burst_explosion_medium(0, o->x, by);
}

void enemy_area07_kind25(ObjectRecord* o)
{
    switch (o->state) {
    case STATE_NEW: set_up_walker7(o); break;
    case STATE_ACTIVE: walk_walker7(o); break;
    case STATE_DYING: bring_down_walker7(o); break;
    case WALKER7_FALLING: fall_walker7(o); break;
    default: break;
    }
}

// ---- Legs -----------------------------------------------------------------

constexpr int32_t LEG_ROLL_RADIUS = 24;
constexpr int32_t LEG_SWING_A = 256;
constexpr int32_t LEG_SWING_C = 384;
constexpr int32_t KNEE_BASE = -128;
constexpr int32_t KNEE_MAX = 64;
constexpr int32_t LEG_SHAKE = 16;
constexpr int32_t STRIDE_PAUSE = 16;
constexpr int32_t FOOT_SEGMENT = 2;
constexpr double FOOT_ANGLE = 320.0;

static int32_t leg_image(const PartRecord* part)
{
    return part->mirror_angle + (part->owner->facing_row >= 2 ? 3 : 0);
}

void part_area07_kind24(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    if (!owner) return;
    if (part->state == STATE_NEW) {
        part->hp = -1;
        part->mirror_angle = part->image >= 0 && part->image <= FOOT_SEGMENT ? part->image : 0;
        part->image = leg_image(part);
        part->hit_mode = HIT_TOUCH_AND_SHOT;
        static const int16_t circles[6][3] = {{32, 0, 0},   {32, 64, 0},  {32, 128, 0},
                                              {32, 192, 0}, {32, 256, 0}, {32, 320, 0}};
        set_part_circles(part, circles, part->mirror_angle != FOOT_SEGMENT ? 6 : 0);
        part->view_margin = 320.0;
        part->aux_d4 = part->mirror_angle == FOOT_SEGMENT ? 50.0 : 0.0;
        part->roll_phase = (int16_t)part->angle;
        part->state = STATE_ACTIVE;
        return;
    }
    part->facing = (int16_t)(owner->facing_row % 3);
    part->image = leg_image(part);
    bend_leg_part(part, owner, LEG_ROLL_RADIUS, LEG_SWING_A, LEG_SWING_C, KNEE_BASE, KNEE_MAX,
                  LEG_SHAKE, STRIDE_PAUSE, 0);
    if (part->mirror_angle == FOOT_SEGMENT) part->angle = FOOT_ANGLE;
}

// ---- Body -----------------------------------------------------------------

void part_area07_kind26(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    if (!owner) return;
    if (part->state == STATE_NEW) {
        static const int16_t circles[3][3] = {{110, -12, -98}, {73, -2, 83}, {32, 108, -76}};
        part->hp = -1;
        set_part_circles(part, circles, 3);
        part->view_margin = 224.0;
        part->hit_mode = HIT_TOUCH_AND_SHOT;
        part->bright_fixed = 255;
        part->state = STATE_ACTIVE;
        return;
    }
    follow_owner(part);
    apply_part_bob_and_recoil(part, 1, 0.0);
    if (owner->counter_c == 1) part->angle = turn_towards(64.0, part->angle, 4.0);
    else part->angle = turn_towards(0.0, part->angle, 1.0);
}
