// Area 39 boss: the two arms and the weapons on them. The near upper arm
// hands a turn every 480 frames, alternately to the mortar and to the
// shoulder gun, and hangs down while a weapon holds it; the near forearm
// lifts from time to time so that the bomb launcher at its muzzle can throw;
// between those both forearm guns fire large shots, half a cycle apart.
// While the mortar works (the body's counter_c) the guns point up and hold.
//
// Fields used:
// Body:      counter_c the mortar's busy word (a copy of the mortar's aux_s1)
// Upper arm: bend the turn it handed out (0 none, 1 shoulder gun, 2 mortar),
//            mirror_angle which weapon is next (0 mortar, 1 gun)
// Forearm:   aux_s1 the shot cycle (1-31 wind-up and shot, 32-63 recovery),
//            bend the launcher turn (1 lifting, 2 at rest: it may throw),
//            mirror_angle (near side) a copy of the upper arm's turn
// Launcher:  aux_s1 its cycle while the forearm's bend is 2
// Mortar:    aux_s1 busy, aux_d1 its raise (0-384), bend frames at full
//            raise, mirror_angle the volley number (1-8)
// Gun:       aux_s1 the firing count, aux_d1 the sweep offset (80 to -80)
#include "core/dispatch_stage4.h"

#include <cmath>
#include <initializer_list>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/sight.h"
#include "enemies/stage4/area39.h"
#include "player/player.h"

constexpr int32_t NEAR_BRIGHT = 255;
constexpr double NEAR_EDGE_X = 544.0;
constexpr double GUNS_UP = 384.0;       // where the guns point while the mortar works
constexpr int32_t TURN_PERIOD = 480, TURN_AT = 360;
constexpr int32_t SHOT_AT = 16, SHOT_END = 32, RECOVERY_END = 64;
constexpr int32_t BULLET_SHELL = 16, BULLET_BOMB = 18, BULLET_LARGE = 20, BULLET_GUN = 11;
constexpr double MORTAR_FULL = 384.0;
constexpr double SWEEP_TOP = 80.0, SWEEP_BOTTOM = -80.0;

enum { TURN_NONE = 0, TURN_GUN = 1, TURN_MORTAR = 2 };
enum { LIFT_NONE = 0, LIFT_RISING = 1, LIFT_AT_REST = 2 };

static bool near_side(const PartRecord* p) { return p->bright == NEAR_BRIGHT; }

// Aim at the player's first hit circle from the part's lifted position.
static double aim_at_player(const PartRecord* p)
{
    return angle_to(p->x, p->y + p->body_dy, player_hit_circle_x(0), player_hit_circle_y(0));
}

static bool parent_active(const PartRecord* p)
{
    return p->parent && p->parent->state == STATE_ACTIVE;
}

static void run_upper_arm(PartRecord* p, double c)
{
    bool near = near_side(p);
    follow_owner(p);
    apply_part_bob_and_recoil(p, near ? 0 : 1, 2.0);
    if (p->bend > 0)
        p->base_angle = turn_towards(256.0, p->base_angle, 4.0);
    else
        p->base_angle = turn_towards(wrap_angle_f(c - 256.0), p->base_angle, 2.0);
    p->angle = wrap_angle_f(p->base_angle);
    if (near && p->ticks % TURN_PERIOD == TURN_AT) {
        if (p->bend == TURN_NONE) p->bend = p->mirror_angle != 0 ? TURN_GUN : TURN_MORTAR;
        p->mirror_angle = (p->mirror_angle + 1) % 2;
    }
}

static void fire_large_shot(PartRecord* p)
{
    double a = p->base_angle;
    double y = p->y + p->body_dy;
    double mx = rotate_x(p->x, 154, -11, a), my = rotate_y(y, 154, -11, a);
    spawn_bullet(BULLET_LARGE, p->owner->slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                 BULLET_ARMED, 0, mx, my, 3.2, wrap_angle((int32_t)a), 16.0);
    p->recoil = 32.0;
}

static void run_forearm(PartRecord* p, double c)
{
    ObjectRecord* body = p->owner;
    bool near = near_side(p);
    double player_at = player_hit_circle_x(0);
    double rest = near ? (player_at >= NEAR_EDGE_X ? 448.0 : 576.0) : 512.0;
    if (!parent_active(p)) return;
    if (near) p->mirror_angle = p->parent->bend;
    follow_owner_part(p);
    apply_part_recoil(p);
    mirror_part_angle_to_facing(p);
    part_fire_blocked((int32_t)c, p);
    if (p->mirror_angle == 0) {
        if (near && p->fire_timer % scale_by_difficulty(0, 360, 0) == 0 &&
            part_ready_to_fire(30, 0, p) && p->bend == LIFT_NONE)
            p->bend = LIFT_RISING;
        if (p->bend == LIFT_NONE) {
            int32_t beat = near ? 0 : scale_by_difficulty(0, 90, 0);
            if (p->fire_timer % scale_by_difficulty(0, 180, 0) == beat &&
                std::fabs(angle_diff_f(c, p->base_angle)) < 64.0 &&
                part_ready_to_fire(30, 0, p) && p->aux_s1 == 0)
                p->aux_s1 = 1;
        }
    }
    if (body->airborne) p->fire_timer--;

    if (p->aux_s1 >= 1 && p->aux_s1 < SHOT_END && !area_cleared) {
        p->aux_s1++;
        if (p->aux_s1 == SHOT_AT && body->counter_c == 0) fire_large_shot(p);
    } else if (p->aux_s1 >= SHOT_END) {
        if (body->counter_c != 0)
            p->base_angle = turn_towards(GUNS_UP, p->base_angle, 1.8);
        else
            p->base_angle = turn_towards(wrap_angle_f(c - 64.0), p->base_angle, 1.6);
        if (++p->aux_s1 >= RECOVERY_END) p->aux_s1 = 0;
    } else if (body->counter_c != 0) {
        p->base_angle = turn_towards(GUNS_UP, p->base_angle, 1.8);
    } else if (p->bend == LIFT_NONE) {
        p->base_angle = turn_towards(c, p->base_angle, 1.6);
    } else {
        p->base_angle = turn_towards(rest, p->base_angle, 2.4);
        if (p->base_angle == rest) p->bend = LIFT_AT_REST;
    }
    p->angle = wrap_angle_f(p->base_angle);
}

void part_area39_kind26(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->state = STATE_ACTIVE;
        if (p->image == 0) p->base_angle = 256.0;
        p->view_margin = 192.0;
        return;
    }
    if (p->state >= STATE_DYING) {
        p->state = STATE_FREE;
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    p->facing = 0;
    double c = clamp_angle(aim_at_player(p), p->owner->angle, 384, 640);
    if (p->image == 0)
        run_upper_arm(p, c);
    else
        run_forearm(p, c);
}

// Follows the parent part, moved back by the recoil.
static bool follow_parent(PartRecord* p, double margin)
{
    if (p->state == STATE_NEW) {
        p->view_margin = margin;
        p->state = STATE_ACTIVE;
        return false;
    }
    if (p->state < STATE_ACTIVE || !parent_active(p)) return false;
    follow_owner_part(p);
    apply_part_recoil(p);
    return true;
}

void part_area39_kind27(PartRecord* p)
{
    if (!follow_parent(p, 32.0)) return;
    PartRecord* forearm = p->parent;
    p->angle = forearm->angle;
    p->body_dy = forearm->body_dy;
    p->base_angle = forearm->base_angle;
    if (forearm->bend != LIFT_AT_REST) return;
    p->aux_s1++;
    if (p->aux_s1 == SHOT_AT && p->owner->counter_c == 0) {
        double a = p->base_angle;
        double mx = rotate_x(p->x, 29, 0, a), my = rotate_y(p->y + p->body_dy, 29, 0, a);
        if (!area_cleared)
            spawn_bullet(BULLET_BOMB, p->owner->slot, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED,
                         BULLET_ARMED, 0, mx, my, 6.4, wrap_angle((int32_t)a), 640.0);
        p->recoil = 32.0;
    }
    if (p->aux_s1 == SHOT_END) {
        p->aux_s1 = 0;
        forearm->bend = LIFT_NONE;
    }
}

// One volley of three shells from the upper arm; n steps their landing.
static void fire_volley(PartRecord* p, const PartRecord* arm, int32_t n)
{
    static const struct { double dx, dy; int32_t angle; } SHELLS[3] = {
        {-4, -40, 703}, {-20, -36, 671}, {-36, -23, 639}};
    double px = arm->x, py = arm->y + arm->body_dy;
    for (const auto& s : SHELLS) {
        if (area_cleared) break;
        spawn_bullet(BULLET_SHELL, p->owner->slot, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED,
                     BULLET_ARMED, 0, px + s.dx, py + s.dy, 8.0, wrap_angle(s.angle + n), 640.0);
    }
}

void part_area39_kind28(PartRecord* p)
{
    if (!follow_parent(p, 64.0)) return;
    PartRecord* arm = p->parent;
    p->angle = wrap_angle_f(arm->angle + p->aux_d1 - 256.0);
    p->body_dy = arm->body_dy;
    if (arm->bend == TURN_MORTAR && p->aux_s1 == 0) p->aux_s1 = 1;
    if (p->aux_s1 > 0) {
        p->aux_d1 = approach(p->aux_d1, 8.0, MORTAR_FULL);
        if (p->aux_d1 == MORTAR_FULL) {
            p->bend++;
            int32_t every = 80 - 6 * difficulty;
            if (p->bend > 16 && every > 0 && p->bend % every == 0) {
                p->mirror_angle++;
                fire_volley(p, arm, p->mirror_angle);
                if (p->mirror_angle >= 8) p->mirror_angle = 0;
                if (p->bend > 160) {
                    p->bend = 0;
                    p->aux_s1 = 0;
                    arm->bend = TURN_NONE;
                }
            }
        }
    }
    if (p->aux_s1 == 0) {
        p->bend = 0;
        p->aux_d1 = approach(p->aux_d1, 8.0, 0.0);
    }
    p->owner->counter_c = p->aux_s1;
}

void part_area39_kind29(PartRecord* p)
{
    if (!follow_parent(p, 96.0)) return;
    PartRecord* arm = p->parent;
    double a = aim_at_player(p);
    double line = turn_towards(a, p->angle, 4.0);
    p->angle = line;
    p->body_dy = arm->body_dy;
    if (arm->bend == TURN_GUN && p->aux_s1 == 0) p->aux_s1 = 1;
    if (p->aux_s1 == 0) {
        p->base_angle = turn_towards(a, p->base_angle, 4.8);
        p->aux_d1 = approach(p->aux_d1, 8.0, SWEEP_TOP);
    } else {
        p->aux_s1++;
        if (p->aux_s1 >= 8 && p->aux_s1 % scale_by_difficulty(2, 12, 0) == 0 && !area_cleared) {
            double y = p->y + p->body_dy;
            int16_t heading = wrap_angle((int32_t)line);
            for (double across : {-14.0, 14.0})
                spawn_bullet(BULLET_GUN, p->owner->slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                             BULLET_UNARMED, 0, rotate_x(p->x, 59, across, line),
                             rotate_y(y, 59, across, line), 2.4, heading, -1.0);
            p->recoil = 12.0;
        }
        if (p->aux_d1 <= SWEEP_BOTTOM) {
            p->aux_s1 = 0;
            arm->bend = TURN_NONE;
        }
        p->aux_d1 = approach(p->aux_d1, divide_by_difficulty(3.2, 2), SWEEP_BOTTOM);
    }
    p->angle = wrap_angle_f(p->base_angle + p->aux_d1);
}
