// The parts of the second train boss: the two three-segment legs, the two
// missile launchers and the gun.
//
// Fields used, leg segments (part kind 27):
//   mirror_angle  the segment: 0 hip, 1 knee, 2 foot
//   aux_d2        the swing that lifts the body on the stride
//   lift          the step lift 0-24
//   aux_d4        foot: the reach of its ground probe (50 plus the lift);
//                 knee: the hip's y plus the lift (the leg routine's)
//   aux_s1, aux_d1  the leg routine's (hip countdown, the foot's height)
//   once folding, the knee swings on its arc (swing_part_on_arc keeps its
//   start in aux_d1..aux_d4 and its turn rate in aux_s1)
// launchers (part kinds 28, 29):
//   aux_s1        frames of the running launch (0 idle)
//   bend          launch counter 0-3, handed to the missile as its launch
//                 angle (the missile's variant)
// gun (part kind 30):
//   bend          intervals counted (0-2)
//   aux_s1        firing phase: 0 idle, 1 raising, 2 and up firing
//   base_angle    the barrel's angle
#include "core/dispatch_stage2.h"

#include <cstdlib>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/stage2/train_boss2.h"
#include "player/effects/effects.h"
#include "player/missiles/missiles.h"
#include "player/player.h"

constexpr int32_t FOOT = 2;
constexpr int32_t MIDDLE = 1;
constexpr int32_t RIGHT_IMAGES = 3;       // the leg images of a right-facing body
constexpr double FOOT_REACH = 50.0;
constexpr int16_t MAX_LIFT = 24;
constexpr int16_t LIFT_STEP = 4;
constexpr int32_t MISSILE_KIND = 1;
constexpr int32_t LAUNCH_FRAMES = 5;
constexpr double LAUNCH_RECOIL = 16.0;
constexpr double GUN_RECOIL = 6.0;
constexpr double GUN_RAISED = 96.0;
constexpr double GUN_SWEEP_STEP = 1.6;
constexpr double GUN_BULLET_SPEED = 3.5;
constexpr int32_t GUN_BULLET_KIND = 1;
constexpr int32_t EFFECT_BLAST_64 = 1;

static bool faces_right(const ObjectRecord* o) { return o->facing_row >= 2; }

static bool within(double a, double from, double to) { return a >= from && a <= to; }

// --- Legs ---------------------------------------------------------------

static void set_up_leg(PartRecord* p)
{
    static const int16_t circles[3][3] = {{24, 10, -4}, {24, 48, -6}, {24, 86, -8}};
    p->hp = -1;
    p->state = STATE_ACTIVE;
    p->mirror_angle = p->image;
    p->hit_mode = HIT_TOUCH_AND_SHOT;
    p->contact = 1;
    p->image = p->mirror_angle + (faces_right(p->owner) ? RIGHT_IMAGES : 0);
    if (p->mirror_angle == FOOT) {
        p->aux_d4 = FOOT_REACH;
        p->hit_r[0] = -1;
    } else {
        for (int32_t k = 0; k < 3; k++) {
            p->hit_r[k] = circles[k][0];
            p->hit_dx[k] = circles[k][1];
            p->hit_dy[k] = circles[k][2];
        }
        p->hit_r[3] = -1;
        p->aux_d4 = 0.0;
    }
    p->view_margin = 128.0;
    p->roll_phase = (int16_t)p->base_angle;
    p->base_angle = 256.0;
}

// The stepping leg: the shared joint routine, then the swing that lifts the
// body on the stride and the lift of the stepping knee and foot.
static void step_leg(PartRecord* p, ObjectRecord* owner)
{
    p->facing = (int16_t)(owner->facing_row % 3);
    p->image = p->mirror_angle + (faces_right(owner) ? RIGHT_IMAGES : 0);
    bend_leg_part(p, owner, 24, 0, 256, 128, 64, -1, 0, 0);
    bool striding = within(p->roll_phase, 192, 832);
    p->aux_d2 = striding ? approach(p->aux_d2, 8.0, 4.0) : approach(p->aux_d2, 4.0, -28.0);
    if (p->image == FOOT + RIGHT_IMAGES) {
        p->base_angle = turn_towards(striding ? 256.0 : 384.0, p->base_angle, 16.0);
        p->angle = p->base_angle;
        PartRecord* chain[3] = {p, p->parent, p->parent ? p->parent->parent : nullptr};
        for (PartRecord* s : chain)
            if (s) s->body_dy = (int16_t)(s->body_dy + (int32_t)s->aux_d2);
    }
    if (p->mirror_angle == FOOT) p->aux_d4 = FOOT_REACH;
    bool stepping = !owner->airborne && !owner->was_airborne && p->mirror_angle != 0 &&
                    within(p->roll_phase, 16, 384);
    if (stepping) {
        p->lift = approach_short(LIFT_STEP, p->lift, MAX_LIFT);
        if (p->mirror_angle == MIDDLE) p->angle = wrap_angle((int32_t)p->angle - 64);
    } else {
        p->lift = approach_short(LIFT_STEP, p->lift, 0);
    }
    if (p->mirror_angle == FOOT && !owner->airborne && !owner->was_airborne &&
        owner->timer == 0 && std::abs(owner->body_dy - owner->leg_dy) > 20)
        owner->body_dy = owner->leg_dy;
    p->body_dy = (int16_t)(p->body_dy - p->lift);
    p->aux_d4 += p->lift;
}

// After the body's death: the leg folds up while the wreck falls.
static void fold_leg(PartRecord* p, ObjectRecord* owner)
{
    p->x += ride_vx / 2.0;
    if (!p->parent) follow_owner(p);
    bool right = faces_right(owner);
    switch (p->image) {
    case 0:
    case RIGHT_IMAGES:
        p->angle = turn_towards(right ? 0.0 : 512.0, p->angle, 2.0);
        break;
    case MIDDLE:
    case MIDDLE + RIGHT_IMAGES:
        swing_part_on_arc(p, p->offset_x, 5, right ? 512.0 : 0.0, 0);
        break;
    default:
        if (p->ticks % 8 == 0)
            spawn_effect(EFFECT_BLAST_64, 1, p->x, p->y, 0.0, 0, game_rand() % 1024, 1.0);
        break;
    }
}

void part_area19_kind27(PartRecord* p)
{
    ObjectRecord* owner = p->owner;
    if (!owner) return;
    if (p->state == STATE_NEW) {
        set_up_leg(p);
    } else if (p->state == STATE_ACTIVE || p->state == STATE_DYING) {
        bool dying = p->state == STATE_DYING;
        step_leg(p, owner);
        if (dying) {
            p->state = 4;
            p->ticks = 0;
        }
    } else if (p->state == 4) {
        fold_leg(p, owner);
    }
}

// --- Launchers ------------------------------------------------------------

static bool standing_to_fire(const ObjectRecord* owner)
{
    return train_boss2_pattern_step(owner) % 2 == 1 && !owner->airborne;
}

static int32_t launch_interval(const ObjectRecord* owner, int32_t value)
{
    int32_t v = train_boss2_pattern_step(owner) == 3 ? value / 2 : value;
    return scale_by_difficulty(2, v, 0);
}

// A running launch fires one missile on its fifth frame.
static void run_launch(PartRecord* p, double dx, double dy)
{
    if (p->aux_s1 == 0 || area_cleared == 1) return;
    p->aux_s1++;
    if (p->aux_s1 % LAUNCH_FRAMES != 0) return;
    spawn_missile(MISSILE_KIND, p->owner->slot, p->x + dx, p->y + p->body_dy + dy, p->bend);
    p->bend = (p->bend + 1) % 4;
    p->recoil = LAUNCH_RECOIL;
    p->aux_s1 = 0;
}

static double launcher_target(const PartRecord* p, const ObjectRecord* owner)
{
    bool right = faces_right(owner);
    if (owner->awareness > AWARE_AWARE) return right ? 0.0 : 512.0;
    double a = angle_to(p->x, p->y + p->body_dy, player_hit_circle_x(0), player_hit_circle_y(0));
    return right ? clamp_angle(a, owner->angle, 832, 192) : clamp_angle(a, owner->angle, 320, 704);
}

void part_area19_kind28(PartRecord* p)
{
    ObjectRecord* owner = p->owner;
    if (!owner) return;
    if (p->state == STATE_NEW) {
        p->state = STATE_ACTIVE;
        if (p->image == 0) p->base_angle = 256.0;
        p->bend = 0;
        p->view_margin = 64.0;
        return;
    }
    if (p->state >= STATE_DYING) {
        p->state = STATE_FREE;
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    p->facing = owner->facing_row;
    double target = launcher_target(p, owner);
    if (p->image == 1) {
        follow_owner_part(p);
        apply_part_recoil(p);
        p->base_angle = 0.0;
        if (standing_to_fire(owner) && p->ticks % launch_interval(owner, 120) == 0 &&
            p->aux_s1 == 0)
            p->aux_s1 = 1;
        run_launch(p, 62.0, 12.0);
    } else {
        follow_owner(p);
        apply_part_bob_and_recoil(p, 1, 0.0);
        if (owner->facing_row % 3 != 0) {
            p->base_angle = 256.0;
        } else {
            double aim = faces_right(owner) ? target + 256.0 : target - 256.0;
            p->base_angle = turn_towards(wrap_angle_f(aim), p->base_angle, 2.0);
        }
    }
    p->angle = p->facing > 1 ? wrap_angle_f(p->base_angle + 512.0) : p->base_angle;
}

void part_area19_kind29(PartRecord* p)
{
    ObjectRecord* owner = p->owner;
    if (!owner) return;
    if (p->state == STATE_NEW) {
        p->view_margin = 128.0;
        p->angle = 0.0;
        p->state = STATE_ACTIVE;
        p->hit_mode = HIT_NEITHER;
        p->contact = 1;
        p->bright = 255;
        p->bend = 2;
        return;
    }
    if (p->state >= STATE_DYING) {
        p->state = STATE_FREE;
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    follow_owner(p);
    apply_part_bob_and_recoil(p, 1, 0.0);
    p->base_angle = 0.0;
    if (standing_to_fire(owner) && p->aux_s1 == 0 &&
        p->ticks % launch_interval(owner, 120) == launch_interval(owner, 60))
        p->aux_s1 = 1;
    run_launch(p, 55.0, 6.0);
}

// --- Gun ---------------------------------------------------------------------

static void fire_gun(PartRecord* p)
{
    double mx = rotate_x(p->x, 55.0, 22.0, p->base_angle);
    double my = rotate_y(p->y + p->body_dy, 55.0, 22.0, p->base_angle);
    spawn_bullet(GUN_BULLET_KIND, p->owner->slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                 BULLET_ARMED, 0, mx, my, GUN_BULLET_SPEED, wrap_angle((int32_t)p->base_angle), -1.0);
}

static void sweep_gun(PartRecord* p)
{
    double end = difficulty >= DIFFICULTY_HARD ? 1008.0 : 1016.0;
    if (p->aux_s1 == 0) {
        p->base_angle = turn_towards(0.0, p->base_angle, 4.0);
    } else if (p->aux_s1 == 1) {
        p->base_angle = turn_towards(GUN_RAISED, p->base_angle, 4.0);
        if (p->base_angle == GUN_RAISED) p->aux_s1 = 2;
    } else {
        p->aux_s1++;
        if (p->aux_s1 >= 8 && p->aux_s1 % 5 == 0) {
            if (area_cleared != 1) fire_gun(p);
            p->recoil = GUN_RECOIL;
            if (p->base_angle == end) p->aux_s1 = 0;
        }
        if (p->aux_s1 != 0) p->base_angle = turn_towards(end, p->base_angle, GUN_SWEEP_STEP);
    }
}

void part_area19_kind30(PartRecord* p)
{
    ObjectRecord* owner = p->owner;
    if (!owner) return;
    if (p->state == STATE_NEW) {
        p->view_margin = 64.0;
        p->state = STATE_ACTIVE;
        p->bend = 0;
        p->base_angle = GUN_RAISED;
        return;
    }
    if (p->state >= STATE_DYING) {
        p->state = STATE_FREE;
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    p->facing = 3;
    follow_owner(p);
    apply_part_bob_and_recoil(p, 1, 0.0);
    mirror_part_angle_to_facing(p);
    if (train_boss2_pattern_step(owner) < 2) {
        int32_t interval = scale_by_difficulty(2, 128, 0);
        if (p->ticks % interval == 0 && p->bend < 2) p->bend++;
        if (p->bend > 1 && p->aux_s1 == 0) p->aux_s1 = 1;
    }
    sweep_gun(p);
    p->angle = p->facing < 2 ? wrap_angle_f(p->base_angle + 512.0) : p->base_angle;
}
