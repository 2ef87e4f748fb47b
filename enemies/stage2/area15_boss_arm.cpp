// The area-15 boss's grappling arm and its wire. The arm strikes at a
// player standing close in front of the boss: the hook flies out 256 px
// along the arm, holds, and is reeled back. When the gun battery asks for a
// wire shot, the arm points straight up, the hook flies to the top of the
// screen and the boss is pulled up after it.
//
// Fields used (the body's: see area15_boss.h), arm (part kind 25):
//   aux_s1        mode (A15_ARM_*)
//   aux_d1, aux_d2  the player's position when the wire request was taken
//   aux_d3        the angle a strike aims at
//   aux_d4        how far the hook is out beyond its rest (0, negative as it
//                 flies out); the wire pieces spread along it
//   aux_i3        cool-down after a strike
//   mirror_angle  frames counted while a strike aims and while it recovers
// wire and hook (part kind 28):
//   mirror_angle  hook: frames it has held at full reach
#include "core/dispatch_stage2.h"

#include <cmath>

#include "core/angles.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "enemies/stage2/area15_boss.h"
#include "front/sound.h"
#include "player/player.h"

constexpr double ARM_TURN = 16.0;
constexpr double STRIKE_RANGE = 140.0;
constexpr int32_t STRIKE_AIM_FRAMES = 8;
constexpr int32_t STRIKE_RECOVERY = 64;
constexpr int32_t STRIKE_COOLDOWN = 48;
constexpr double WIRE_REST_DX = -96.0;      // the wire's pieces sit here while reeled in
constexpr double HOOK_STRIKE_REACH = -256.0;
constexpr int32_t HOOK_HOLD = 16;
constexpr double HOOK_TOP_Y = 64.0;
constexpr int32_t HOOK_IMAGE = 1;

static double arm_rest_angle(const ObjectRecord* body) { return body->facing_row < 2 ? 320.0 : 192.0; }

// The gun battery's wire request is taken when the arm is free and the body
// stands in a settled pose.
static void take_wire_request(PartRecord* arm, ObjectRecord* body)
{
    if (body->phase != A15_REQUEST_WIRE) {
        arm->fire_timer = 0;
        return;
    }
    if (arm->aux_s1 != A15_ARM_IDLE || body->facing_row % 3 != 0) return;
    arm->aux_s1 = A15_ARM_TURN_UP;
    arm->aux_d1 = player_hit_circle_x(0);
    arm->aux_d2 = player_hit_circle_y(0);
    body->phase = A15_REQUEST_TAKEN;
}

static void run_arm_mode(PartRecord* arm, ObjectRecord* body)
{
    switch (arm->aux_s1) {
    case A15_ARM_TURN_UP:
        if (area_cleared == 1 || body->counter_c != 0) {
            arm->aux_s1 = A15_ARM_IDLE;
            break;
        }
        arm->base_angle = turn_towards(768.0, arm->base_angle, ARM_TURN);
        if (arm->base_angle == 768.0) arm->aux_s1 = A15_ARM_WIRE_RISING;
        break;
    case A15_ARM_WIRE_RISING:
        break;
    case A15_ARM_BODY_RISING:
        body->phase = A15_REQUEST_RISE;
        break;
    case A15_ARM_BODY_AIRBORNE:
        body->phase = A15_REQUEST_NONE;
        if (!body->airborne) arm->aux_s1 = A15_ARM_IDLE;
        break;
    case A15_ARM_AIM_STRIKE:
        arm->base_angle = turn_towards(arm->aux_d3, arm->base_angle, ARM_TURN);
        if (arm->base_angle == arm->aux_d3 && ++arm->mirror_angle > STRIKE_AIM_FRAMES)
            arm->aux_s1 = A15_ARM_WIRE_OUT;
        break;
    case A15_ARM_WIRE_OUT:
    case A15_ARM_WIRE_HELD:
        arm->mirror_angle = 0;
        break;
    case A15_ARM_WIRE_BACK:
        if (++arm->mirror_angle > STRIKE_RECOVERY) {
            arm->aux_s1 = A15_ARM_IDLE;
            arm->aux_i3 = STRIKE_COOLDOWN;
        }
        arm->base_angle = turn_towards(arm_rest_angle(body), arm->base_angle, ARM_TURN);
        break;
    default:
        arm->aux_s1 = A15_ARM_IDLE;
        body->phase = A15_REQUEST_NONE;
        arm->base_angle = turn_towards(arm_rest_angle(body), arm->base_angle, ARM_TURN);
        break;
    }
}

// A player standing close in front of the boss and facing it is struck at.
static void try_strike(PartRecord* arm, ObjectRecord* body)
{
    if (arm->aux_s1 != A15_ARM_IDLE || body->phase != A15_REQUEST_NONE || body->counter_c != 0 ||
        arm->aux_i3 != 0)
        return;
    int16_t a = angle_to(arm->x, arm->y + arm->body_dy - 4, player_hit_circle_x(0),
                         player_hit_circle_y(0));
    if (!object_faces_player(body, 1) || !angle_within_facing(body, a) ||
        std::fabs(player_hit_circle_x(0) - body->x) >= STRIKE_RANGE)
        return;
    arm->aux_s1 = A15_ARM_AIM_STRIKE;
    arm->mirror_angle = 0;
    arm->aux_d3 = area15_clamp_to_front(body, a);
}

void part_area15_kind25(PartRecord* arm)
{
    ObjectRecord* body = arm->owner;
    if (!body) return;
    if (arm->state == STATE_DYING) {
        arm->state = STATE_FREE;
        return;
    }
    if (arm->state == STATE_NEW) {
        arm->view_margin = 96.0;
        arm->state = STATE_ACTIVE;
        arm->side_b = 1;
        arm->aux_d4 = 0.0;
    }
    if (arm->aux_i3 > 0) arm->aux_i3--;
    arm->facing = body->facing_row;
    follow_owner(arm);
    apply_part_bob_and_recoil(arm, 0, 2.0);
    mirror_part_angle_to_facing(arm);
    take_wire_request(arm, body);
    run_arm_mode(arm, body);
    try_strike(arm, body);
    arm->angle = wrap_angle_f(arm->base_angle + (body->facing_row < 2 ? 512.0 : 0.0));
}

// ---- Wire -------------------------------------------------------------------

// The hook flying out: the wire sound on its first frame, and it clears
// the body's volley count.
static void hook_fly_out(PartRecord* hook, ObjectRecord* body)
{
    hook->offset_x -= hook->list_pos * 1.8;
    if (hook->hit_mode == HIT_NEITHER) request_se(SE_WIRE);
    hook->hit_mode = HIT_TOUCH_ONLY;
    body->counter_b = 0;
}

static void run_hook(PartRecord* hook, PartRecord* arm, ObjectRecord* body)
{
    int16_t mode = arm->aux_s1;
    if (mode == A15_ARM_WIRE_OUT) {
        hook_fly_out(hook, body);
        if (hook->offset_x <= HOOK_STRIKE_REACH) {
            hook->mirror_angle = 0;
            arm->aux_s1 = A15_ARM_WIRE_HELD;
        }
    } else if (mode == A15_ARM_WIRE_HELD) {
        hook->mirror_angle++;
        hook->hit_mode = HIT_NEITHER;
        if (hook->mirror_angle > HOOK_HOLD) {
            hook->offset_x = approach(hook->offset_x, hook->list_pos * 0.9, WIRE_REST_DX);
            if (hook->offset_x >= WIRE_REST_DX) arm->aux_s1 = A15_ARM_WIRE_BACK;
        }
    } else if (mode == A15_ARM_WIRE_RISING) {
        hook_fly_out(hook, body);
        if (hook->y <= HOOK_TOP_Y) arm->aux_s1 = A15_ARM_BODY_RISING;
    } else if (mode < A15_ARM_AIM_STRIKE) {
        hook->hit_mode = HIT_NEITHER;
        hook->offset_x = approach(hook->offset_x, hook->list_pos * 0.9, WIRE_REST_DX);
        if (mode > A15_ARM_WIRE_RISING && hook->offset_x >= WIRE_REST_DX)
            arm->aux_s1 = A15_ARM_IDLE;
    }
    arm->aux_d4 = hook->offset_x - WIRE_REST_DX;
}

void part_area15_kind28(PartRecord* part)
{
    ObjectRecord* body = part->owner;
    PartRecord* arm = part->parent;
    if (!body || !arm) return;
    if (part->state == STATE_NEW) {
        static const int16_t circle[1][3] = {{16, -16, 0}};
        part->view_margin = 96.0;
        part->state = STATE_ACTIVE;
        part->hit_mode = HIT_NEITHER;
        part->contact_value = 32;
        set_part_circles(part, circle, 1);
    }
    if (part->state != STATE_ACTIVE && part->state != STATE_DYING) return;
    follow_owner_part(part);
    apply_part_recoil(part);
    part->angle = arm->base_angle;
    if (part->image == HOOK_IMAGE) run_hook(part, arm, body);
    else part->offset_x = arm->aux_d4 / A15_WIRE_PIECES * part->list_pos + WIRE_REST_DX;
}
