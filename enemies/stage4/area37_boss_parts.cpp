// Area 37 boss parts: the two three-segment legs and the exhaust glow, the
// arms (the near forearm is a gun, the far arm swings the blade), the blade,
// the head piece and the booster. The legs only pose after the body's
// movement; the far forearm and the blade advance the body's charge state
// (3 -> 4 when the arm is raised, 4 -> 5 when the blade has struck).
//
// Fields used:
// Part words: aux_s1 gun firing count (from 1, fires at 12, idle again at 24)
//             / blade 2 and up striking, 1 closing, 0 idle;
//             mirror_angle blade strike frames; roll_phase exhaust tilt;
//             aux_d0 fall speed of a wreck segment.
// Body words read (see area37_boss.cpp): step the mode, counter_b the charge
//             state (A37_CHARGE_*, advanced here), aux_s1 the landing crouch.
#include "core/dispatch_stage4.h"

#include <cmath>
#include <cstdlib>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "enemies/stage4/area37_boss.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"

// Runs the boss's attached parts once per frame, one routine per part kind, with the image number
// choosing the role within a kind. Each routine sets itself up on STATE_NEW, handles its dying or
// falling states, and otherwise follows its owner body or parent part and turns its angle toward a
// target picked from the body's step, airborne flag, crouch count and charge state. Angles run on
// a 1024 scale, so 512 is a half turn and mirroring is 1024 minus the angle. The charge hand-off
// runs in order: the far forearm reaches its raised angle and sets BLADE_OUT, then the blade
// opens, strikes, closes and sets BLADE_BACK.
constexpr double WRECK_GRAVITY = (double)0.24f;
constexpr double WRECK_FLOOR = 560.0;
constexpr double BOB = 2.0;
constexpr int32_t GUN_BULLET = 11;
constexpr int16_t STATE_PART_FALLING = 4;

// A part counts as near when the owner's list B holds this part's pool index at its own list
// position. The range check keeps a stale or negative position from reading outside list B.
static bool in_list_b(const PartRecord* p)
{
    const ObjectRecord* o = p->owner;
    int32_t index = (int32_t)(p - part_pool);
    return p->list_pos >= 0 && p->list_pos < OBJECT_LIST_B_SIZE && o->list_b[p->list_pos] == index;
}

// Facing rows 0 and 1 are left, 2 and 3 are right.
static bool facing_right(int16_t facing) { return facing >= 2; }

// Copies the owner's facing; true when it crossed between left and right.
static bool copy_facing(PartRecord* p)
{
    bool was_right = facing_right(p->facing);
    p->facing = p->owner->facing_row;
    return was_right != facing_right(p->facing);
}

static void follow_body(PartRecord* p)
{
    follow_owner(p);
    apply_part_bob_and_recoil(p, 0, BOB);
}

// One falling step of a wreck segment; true once it reaches the floor.
static bool fall_step(PartRecord* p)
{
    // The position moves before gravity is added, so the first step after aux_d0 is zeroed does
    // not move at all. Example: speeds go 0, 0.24, 0.48, so y gains 0, then 0.24, then 0.48.
    p->y += p->aux_d0;
    p->aux_d0 += WRECK_GRAVITY;
    return p->y >= WRECK_FLOOR;
}

// ---------------------------------------------------------------- legs

enum LegPose { POSE_REACH, POSE_TUCK, POSE_LAND_LOW, POSE_LAND_HIGH, POSE_STRIDE, POSE_REST,
               POSE_COUNT };
// Targets by pose: near thigh, shin, foot, far thigh, shin, foot.
static const int16_t LEG_TARGETS[POSE_COUNT][6] = {
    {160, 128, 0, 448, 64, 960},    // reaching (strike, rising, rushing)
    {320, 288, 128, 384, 192, 64},  // tucked (falling, stepping back)
    {240, 208, 64, 416, 128, 0},    // landing, light
    {320, 64, 192, 440, 256, 256},  // landing, deep
    {200, 168, 32, 432, 96, 992},   // walking forward
    {240, 208, 64, 416, 128, 0},    // at rest
};

// The checks are a priority order: a charge at strike or beyond overrides everything, then a high
// airborne step (rising reaches, falling tucks), then the crouch count (1-7 light, 8 and up deep).
// Only the crouch poses set *landing, which makes leg_segment turn at the fast fixed rate.
static LegPose leg_pose(const ObjectRecord* o, bool* landing)
{
    *landing = false;
    if (o->counter_b >= A37_CHARGE_STRIKE) return POSE_REACH;
    if (o->airborne && std::abs(o->step) >= 9) return o->vy < 0.0 ? POSE_REACH : POSE_TUCK;
    if (o->aux_s1 >= 1 && o->aux_s1 <= 7) {
        *landing = true;
        return POSE_LAND_LOW;
    }
    if (o->aux_s1 >= 8) {
        *landing = true;
        return POSE_LAND_HIGH;
    }
    if (a37_moving_backward(o)) return POSE_TUCK;
    if (a37_moving_forward(o)) return o->walk_flag[0] ? POSE_REACH : POSE_STRIDE;
    return POSE_REST;
}

static void leg_wreck(PartRecord* p, bool near)
{
    // On the first dying frame the fall speed is zeroed and the state moves to falling, so the
    // fall itself starts on the next frame.
    if (p->state == STATE_DYING) {
        if (near && (p->image == 0 || p->image == 2))
            spawn_effect(2, 1, p->x, p->y, 0.0, 0, game_rand() & 1023, 1.0);
        p->aux_d0 = 0.0;
        p->state = STATE_PART_FALLING;
        return;
    }
    // Indexed by image (thigh, shin, foot), this staggers each segment's puffs to a different
    // frame of the six-frame cycle.
    static const int32_t PUFF_AT[3] = {0, 4, 2};
    if (near && p->ticks % 6 == PUFF_AT[p->image]) {
        // Each puff lands up to 16 pixels either way from the segment.
        double ex = p->x + game_rand() % 33 - 16;
        double ey = p->y + game_rand() % 33 - 16;
        spawn_effect(1, 1, ex, ey, 0.0, 0, 0, 1.0);
    }
    // A segment is freed once it reaches y 560. Only the near shin explodes as it lands.
    if (fall_step(p)) {
        if (near && p->image == 1) burst_explosion(1, p->x, p->y);
        p->state = STATE_FREE;
    }
}

static void leg_segment(PartRecord* p)
{
    bool near = in_list_b(p);
    if (p->state == STATE_NEW) {
        static const HitCircle CIRCLES[3][4] = {
            {{15, 2, 0}, {15, 21, 0}, {15, 40, 0}},
            {{11, 3, 0}, {11, 20, 0}, {11, 39, 0}, {11, 54, 0}},
            {{16, 8, 0}},
        };
        static const int32_t COUNTS[3] = {3, 4, 1};
        // The foot (image 2) uses a 48 view margin, the thigh and shin 64.
        p->view_margin = p->image == 2 ? 48.0 : 64.0;
        // The legs stop shots but cannot be shot away: no hit points of their own.
        p->hp = p->max_hp = -1;
        p->hit_mode = HIT_TOUCH_AND_SHOT;
        p->contact = 0;
        // COUNTS gives the number of circles in each row of CIRCLES, 3, 4 and 1.
        set_part_hit_circles(p, CIRCLES[p->image], COUNTS[p->image]);
        p->state = STATE_ACTIVE;
    }
    if (p->state >= STATE_DYING) {
        leg_wreck(p, near);
        return;
    }
    ObjectRecord* o = p->owner;
    // The facing is compared before it is overwritten, so the crossing is only seen on the frame
    // the owner turns.
    bool crossed = copy_facing(p);
    // The thigh rides the body with its bob. The shin and foot follow their parent segment.
    if (p->image == 0) {
        follow_body(p);
    } else {
        follow_owner_part(p);
        apply_part_recoil(p);
    }
    // Mirroring the angle on a turn keeps the leg from sweeping the long way round. Example: 160
    // becomes 864.
    if (crossed) p->angle = wrap_angle_f(1024.0 - p->angle);

    bool landing = false;
    LegPose pose = leg_pose(o, &landing);
    // The near leg reads columns 0-2 and the far leg 3-5, offset by image. Example: the far shin
    // in POSE_TUCK reads column 4, which is 192.
    double target = LEG_TARGETS[pose][(near ? 0 : 3) + p->image];
    // Only facing row 3 mirrors the table target. Example: a target of 160 becomes 864.
    if (p->facing == 3) target = wrap_angle_f(1024.0 - target);
    double step = 16.0;
    // A landing turns 16 per frame. Otherwise a segment more than 16 off its target turns at its
    // own fast rate (thigh 3, shin 4.5, foot 6), and within 16 it settles at 1.
    if (!landing) {
        static const double FAST[3] = {3.0, 4.5, 6.0};
        step = std::fabs(angle_diff_f(target, p->angle)) > 16.0 ? FAST[p->image] : 1.0;
    }
    p->angle = turn_towards(target, p->angle, step);
}

static void exhaust_glow(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 96.0;
        p->scale = 100.0;
        p->blend = 1;
        p->blend_param = 255;
        p->state = STATE_ACTIVE;
    }
    if (p->state >= STATE_DYING) {
        p->state = STATE_FREE;
        return;
    }
    ObjectRecord* o = p->owner;
    p->facing = o->facing_row;
    follow_body(p);
    // Every third frame the image advances. Reaching 11 wraps it to 9, so after the first run-up
    // it cycles 9-10. During step 5 it instead winds down, but not below 3.
    if (p->ticks % 3 == 0) {
        if (o->step == 5) {
            if (p->image > 3) p->image -= 1;
        } else {
            p->image += 1;
            if (p->image == 11) p->image = 9;
        }
    }
    bool left = o->facing_row < 2;
    if (a37_owner_turning(o)) {
        // While the owner turns, the tilt snaps to the resting value of the new facing instead of
        // easing.
        p->roll_phase = o->facing_row == 1 ? 192 : 320;
    } else {
        double target = left ? 192.0 : 320.0;
        if (a37_moving_forward(o)) {
            bool rush = o->walk_flag[0] != 0;
            target = left ? (rush ? 64.0 : 128.0) : (rush ? 448.0 : 384.0);
        }
        // The tilt eases 6 per frame toward the resting, walking or rushing angle and is stored as
        // a whole number.
        p->roll_phase = (int16_t)turn_towards(target, p->roll_phase, 6.0);
    }
    // Facing right adds 32 to the drawn angle on top of the tilt.
    p->angle = left ? p->roll_phase : (p->roll_phase + 32) % 1024;
}

void part_area37_kind26(PartRecord* p)
{
    // Images 3 and up are the glow. Images 0-2 are the thigh, shin and foot.
    if (p->image >= 3) exhaust_glow(p);
    else leg_segment(p);
}

// ---------------------------------------------------------------- arms

// The aim of an arm: forward, or at the player within the forward arc while
// the boss is not unaware.
static double arm_aim(const PartRecord* p)
{
    const ObjectRecord* o = p->owner;
    bool left = o->facing_row < 2;
    double a = left ? 512.0 : 0.0;
    // Only when awareness is below AWARE_UNAWARE does the arm track the player. The clamp keeps
    // the aim within a quarter turn of forward: 384-640 facing left, 896 through 0 to 128 facing
    // right.
    if (o->awareness < AWARE_UNAWARE) {
        double d = angle_to(p->x, p->y, player_hit_circle_x(0), player_hit_circle_y(0));
        a = left ? clamp_angle(d, o->angle, 384, 640) : clamp_angle(d, o->angle, 896, 128);
    }
    return a;
}

static void fire_gun(PartRecord* p)
{
    bool left = p->owner->facing_row < 2;
    double side = left ? 15.0 : -15.0;
    // The muzzle sits 105 along the gun's angle and 15 across it, with the sign of the offset
    // flipped by facing.
    double mx = rotate_x(p->x, 105.0, side, p->base_angle);
    double my = rotate_y(p->y, 105.0, side, p->base_angle);
    // An armed bullet whose muzzle lies off the view is dropped.
    spawn_bullet(GUN_BULLET, p->owner->slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                 BULLET_ARMED, 0, mx, my, 3.5, p->base_angle, 16.0);
    p->recoil = 18.0;
}

static void gun_forearm(PartRecord* p, double a)
{
    ObjectRecord* o = p->owner;
    follow_owner_part(p);
    apply_part_recoil(p);
    mirror_part_angle_to_facing(p);
    part_fire_blocked((int32_t)a, p);
    // In steps 0-2 a volley starts only when the difficulty interval is positive and divides
    // fire_timer, the gun is within 64 of its aim, the ready check passes and no volley is
    // running. In other steps the aim is forced down-forward.
    if (o->step >= 0 && o->step <= 2) {
        int32_t interval = scale_by_difficulty(2, 90, 0);
        if (interval > 0 && p->fire_timer % interval == 0 &&
            std::fabs(angle_diff_f(a, p->base_angle)) < 64.0 && part_ready_to_fire(90, 2, p) &&
            p->aux_s1 == 0)
            p->aux_s1 = 1;
    } else {
        a = o->facing_row < 2 ? 384.0 : 128.0;
    }
    // A running count climbs from 2 and fires on 12, then idles again at 24. While the area is
    // cleared the count holds where it is.
    if (p->aux_s1 >= 1 && area_cleared == 0) {
        p->aux_s1 += 1;
        if (p->aux_s1 == 12) fire_gun(p);
        if (p->aux_s1 == 24) p->aux_s1 = 0;
    }
    // The gun turns after the shot, so a bullet leaves along the previous frame's angle.
    p->base_angle = turn_towards(a, p->base_angle, 4.8);
}

static void far_arm(PartRecord* p, bool forearm)
{
    ObjectRecord* o = p->owner;
    bool left = o->facing_row < 2;
    int32_t charge = o->counter_b;
    double target;
    // Below strike, the arm rests. At strike it is raised. With the blade out it drops to 320 or
    // 192. At any other charge it returns without turning.
    if (charge < A37_CHARGE_STRIKE) target = forearm ? (left ? 384 : 128) : (left ? 192 : 320);
    else if (charge == A37_CHARGE_STRIKE) target = forearm ? (left ? 831 : 705) : (left ? 640 : 896);
    else if (charge == A37_CHARGE_BLADE_OUT) target = left ? 320 : 192;
    else return;
    p->base_angle = turn_towards(target, p->base_angle, 32.0);
    // The charge advances only on the frame the forearm's angle equals its raised target exactly.
    if (forearm && charge == A37_CHARGE_STRIKE && p->base_angle == target)
        o->counter_b = A37_CHARGE_BLADE_OUT;
}

void part_area37_kind27(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        // The upper arms (images 0 and 2) start pointing at 256.
        if (p->image == 0 || p->image == 2) p->base_angle = 256.0;
        p->view_margin = 112.0;
        if (p->image <= 1) p->side_b = 1;
        else p->side_a = 1;
        p->state = STATE_ACTIVE;
    }
    if (p->state >= STATE_DYING) {
        // Only the near upper arm explodes when freed.
        if (p->image == 0) burst_explosion(1, p->x, p->y);
        p->state = STATE_FREE;
        return;
    }
    ObjectRecord* o = p->owner;
    p->facing = o->facing_row;
    bool left = o->facing_row < 2;
    double a = arm_aim(p);
    switch (p->image) {
    case 0: {
        follow_body(p);
        if (a37_owner_turning(o)) {
            p->base_angle = 256.0;
            break;
        }
        double target = a;
        // Outside steps 0-2 the upper arm ignores the aim and holds down-forward.
        if (o->step < 0 || o->step > 2) target = left ? 384.0 : 128.0;
        // The upper arm hangs a quarter turn from the aim. Example: facing left with an aim of
        // 512, the target is 256.
        target = wrap_angle_f(left ? target - 256.0 : target + 256.0);
        p->base_angle = turn_towards(target, p->base_angle, 2.0);
        break;
    }
    case 1:
        gun_forearm(p, a);
        break;
    case 2:
        follow_body(p);
        if (a37_owner_turning(o)) p->base_angle = 256.0;
        far_arm(p, false);
        break;
    default:
        follow_owner_part(p);
        apply_part_recoil(p);
        far_arm(p, true);
        break;
    }
    // Facing right draws the arm a half turn from base_angle, so one set of angles serves both
    // facings.
    p->angle = left ? p->base_angle : wrap_angle_f(p->base_angle + 512.0);
}

// ---------------------------------------------------------------- blade

void part_area37_kind28(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        static const HitCircle CIRCLES[6] = {{8, 43, -107}, {12, 26, -90}, {13, 11, -79},
                                             {42, 9, -41}, {27, -22, -27}, {18, -40, -10}};
        p->image = 0;
        p->view_margin = 128.0;
        p->hit_mode = HIT_NEITHER;
        p->contact_value = 64;
        set_part_hit_circles(p, CIRCLES, 6);
        p->side_a = 1;
        p->blend = 1;
        p->blend_param = 255;
        p->bright_fixed = 255;
        p->state = STATE_ACTIVE;
    }
    if (p->state >= STATE_DYING) {
        p->state = STATE_FREE;
        return;
    }
    ObjectRecord* o = p->owner;
    p->facing = o->facing_row;
    follow_owner_part(p);
    p->x -= cos_at(p->base_angle) * p->recoil;
    p->y -= sin_at(p->base_angle) * p->recoil;
    if (p->parent) p->base_angle = p->parent->base_angle;
    p->angle = o->facing_row < 2 ? wrap_angle_f(p->base_angle + 512.0) : p->base_angle;

    if (o->counter_b == A37_CHARGE_BLADE_OUT && o->airborne == 0 && area_cleared == 0 &&
        p->aux_s1 == 0 && p->image == 0) {
        p->aux_s1 = 2;
        request_se(SE_BLADE_OPEN);
        p->mirror_angle = 0;
    }
    if (p->aux_s1 >= 2) {
        p->aux_s1 += 1;
        if (p->aux_s1 == scale_by_difficulty(2, 8, 0) && p->mirror_angle == 0) p->mirror_angle = 1;
        if (p->mirror_angle >= 1) {
            if (p->image < 5) {
                p->image += 1;
            } else {
                p->mirror_angle += 1;
                p->hit_mode = HIT_TOUCH_ONLY;  // the open blade hurts on contact
            }
            if (p->mirror_angle > 16) p->aux_s1 = 1;
        }
    } else if (p->aux_s1 == 1) {
        p->hit_mode = HIT_NEITHER;
        if (p->ticks % 4 == 0 && p->image > 0) p->image -= 1;
        if (p->image == 0) {
            p->aux_s1 = 0;
            o->counter_b = A37_CHARGE_BLADE_BACK;
        }
    }
}

// ---------------------------------------------------------------- head, booster

void part_area37_kind29(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 32.0;
        p->bright_fixed = 255;
        p->state = STATE_ACTIVE;
    }
    if (p->state == STATE_DYING) {
        p->aux_d0 = 0.0;
        p->state = STATE_PART_FALLING;
    }
    if (p->state >= STATE_PART_FALLING) {
        if (fall_step(p)) p->state = STATE_FREE;
        return;
    }
    p->facing = p->owner->facing_row;
    follow_body(p);
    p->angle = 0.0;
}

void part_area37_kind30(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 96.0;
        p->state = STATE_ACTIVE;
    }
    if (p->state >= STATE_DYING) {
        spawn_effect(1, 1, p->x, p->y, 0.0, 0, game_rand() & 1023, 1.0);
        p->state = STATE_FREE;
        return;
    }
    ObjectRecord* o = p->owner;
    p->facing = o->facing_row;
    follow_body(p);
    if (a37_owner_turning(o)) {
        p->angle = 0.0;
        return;
    }
    double target = 0.0;
    if (a37_moving_forward(o)) {
        bool rush = o->walk_flag[0] != 0;
        target = o->facing_row < 2 ? (rush ? 928.0 : 992.0) : (rush ? 96.0 : 32.0);
    }
    p->angle = std::trunc(turn_towards(target, p->angle, 6.0));
}
