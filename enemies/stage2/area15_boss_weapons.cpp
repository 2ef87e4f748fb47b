// The area-15 boss's gun battery. The gun base on its back turns to the
// player and its three barrels spread into a fan and fire three shots each;
// when the player is well above the boss it asks the arm for a wire shot
// instead.
//
// Fields used (the body's: see area15_boss.h), gun base (part kind 26,
// image 0):
//   aux_s1        mode (A15_GUN_*)
//   aux_d1        the angle it turns to for a volley
//   aux_i3        volleys counted 0-2
// barrels (part kind 26, image 1):
//   aux_s1        0 resting, 1 spreading into the fan, 2 firing
//   aux_d1        its angle off the gun base's
//   aux_i3        the fan's half width, 64 and 32 by turns
//   bend          frames of the firing
//   mirror_angle  beats of six frames: it fires on beats 1-3, and the volley
//                 ends at 5
#include "core/dispatch_stage2.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage2/area15_boss.h"
#include "player/player.h"

constexpr int32_t GUN_BASE_IMAGE = 0;
constexpr int32_t BARREL_SHOT_KIND = 3;
constexpr double BARREL_SHOT_SPEED = 1.9;
constexpr double BARREL_MUZZLE = 48.0;

// ---- Gun battery --------------------------------------------------------------

static void gun_base_fire_test(PartRecord* part, ObjectRecord* body, double aim)
{
    if (body->phase != A15_REQUEST_NONE || body->airborne || area_cleared == 1) return;
    int32_t period = scale_by_difficulty(2, body->step == 1 ? 144 : 96, 0);
    if (part->fire_timer % period != scale_by_difficulty(2, 32, 0)) return;
    if (!part_ready_to_fire(96, 2, part)) return;
    if (is_off_screen(1, part->x, part->y, 32.0)) return;
    if (part->y + part->body_dy > player_hit_circle_y(0) + 48.0 && game_rand() % 2 == 0) {
        body->phase = A15_REQUEST_WIRE;
    } else if (!walk_blocked(body) && body->facing_row % 3 == 0 && part->aux_s1 == A15_GUN_RESTING) {
        part->aux_i3 = (part->aux_i3 + 1) % 3;
        part->aux_d1 = aim;
        part->aux_s1 = A15_GUN_TURNING;
        body->counter_b = (body->counter_b + 1) % 5;
    }
}

static void gun_base(PartRecord* part, ObjectRecord* body)
{
    if (part->state == STATE_NEW) {
        part->view_margin = 40.0;
        part->state = STATE_ACTIVE;
        part->side_a = 1;
    }
    part->facing = 0;
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 2.0);
    mirror_part_angle_to_facing(part);

    if (body->awareness == AWARE_UNAWARE)
        part->base_angle = turn_towards(body->facing_row < 2 ? 704.0 : 832.0, part->base_angle, 4.8);
    double aim = area15_clamp_to_front(
        body, angle_to(part->x, part->y, player_hit_circle_x(0), player_hit_circle_y(0)));
    gun_base_fire_test(part, body, aim);
    if (body->phase != A15_REQUEST_NONE) part->fire_timer = 0;
    if (body->airborne || walk_blocked(body)) part->fire_timer--;

    if (part->aux_s1 == A15_GUN_TURNING) {
        double step = angle_within_facing(body, (int32_t)part->base_angle) ? 8.0 : 16.0;
        part->base_angle = turn_towards(part->aux_d1, part->base_angle, step);
        if (part->base_angle == part->aux_d1) {
            part->angle = part->base_angle;
            part->aux_s1 = A15_GUN_AIMED;
        }
    } else if (part->aux_s1 == A15_GUN_RESTING) {
        part->base_angle = turn_towards(area15_forward_angle(body), part->base_angle, 16.0);
    }
    if (part->aux_s1 <= A15_GUN_TURNING) part->angle = part->base_angle;
}

static void barrel_shot(PartRecord* part)
{
    double x = part->x + BARREL_MUZZLE * cos_at(part->base_angle);
    double y = part->y + part->body_dy + BARREL_MUZZLE * sin_at(part->base_angle);
    if (area_cleared == 1 || is_off_screen(1, x, y, 64.0)) return;
    spawn_bullet(BARREL_SHOT_KIND, part->owner_slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                 BULLET_ARMED, 2, x, y, BARREL_SHOT_SPEED, part->base_angle, -1.0);
    part->recoil = 6.0;
}

static void barrel(PartRecord* part, PartRecord* base)
{
    if (part->state == STATE_NEW) {
        part->view_margin = 40.0;
        part->state = STATE_ACTIVE;
        part->side_a = 1;
        part->aux_i3 = 64;
    }
    part->facing = 0;
    follow_owner_part(part);
    apply_part_recoil(part);

    if (part->aux_s1 == 0) {
        part->aux_d1 = approach(part->aux_d1, 8.0, 0.0);
        if (base->aux_s1 == A15_GUN_AIMED) {
            part->aux_s1 = 1;
            part->bend = part->mirror_angle = 0;
        }
    } else if (part->aux_s1 == 1) {
        if (base->aux_s1 == A15_GUN_SPREAD) {
            part->aux_s1 = 2;
            part->aux_i3 = part->aux_i3 == 64 ? 32 : 64;
        } else if (part->list_pos == A15_ENTRY_BARREL_UP) {
            part->aux_d1 = approach(part->aux_d1, 8.0, -part->aux_i3);
        } else if (part->list_pos == A15_ENTRY_BARREL_DOWN) {
            part->aux_d1 = approach(part->aux_d1, 8.0, part->aux_i3);
            if (part->aux_d1 == part->aux_i3) base->aux_s1 = A15_GUN_SPREAD;
        }
    } else if (part->aux_s1 == 2) {
        part->bend++;
        if (part->bend % 6 == 0) {
            if (part->mirror_angle >= 1 && part->mirror_angle <= 3) barrel_shot(part);
            part->mirror_angle++;
        }
        if (part->mirror_angle >= 5) part->aux_s1 = base->aux_s1 = 0;
    }
    part->base_angle = part->angle = wrap_angle_f(base->base_angle + part->aux_d1);
}

void part_area15_kind26(PartRecord* part)
{
    ObjectRecord* body = part->owner;
    if (!body) return;
    if (part->state == STATE_DYING) {
        part->state = STATE_FREE;
        return;
    }
    if (part->image == GUN_BASE_IMAGE || !part->parent) gun_base(part, body);
    else barrel(part, part->parent);
}
