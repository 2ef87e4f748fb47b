// Guns whose bursts sweep across the aim: the shots follow the drawn angle,
// which swings from one side of the working angle to the other.
//
// Fields used (part):
//   aux_s1     frames of the burst, 0 idle
//   aux_d1     the sweep offset: gun +64 at rest, run down to -64 by a
//              burst; cannon +80 down to -80
//   aux_d2     cannon: the other sweep, -80 up to +80
//   aux_d3     cannon: the sweep point the drawn angle chases (12 a frame)
//   bend       cannon: 1 when the burst began with the player right of the
//              body (it then sweeps by aux_d2)
#include "enemies/standard/sweeping_guns.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/dispatch_standard.h"
#include "core/enemy_helpers.h"
#include "core/part_motion.h"
#include "core/progress.h"
#include "core/sight.h"
#include "enemies/standard/gun_parts.h"
#include "player/player.h"

constexpr int32_t SHOT_LARGE = 3;
constexpr double GUN_TURN = 4.8;
constexpr double MUZZLE_SCREEN_MARGIN = 16.0;
constexpr double GUN_SWEEP = 64.0;     // half width of the sweeping gun's sweep
constexpr double CANNON_SWEEP = 80.0;  // the same for the cannon
constexpr double SWEEP_RESET_STEP = 8.0;

// aux_d1 holds the sweep offset: +64 when idle, run down to -64 by a burst.
void run_sweeping_gun(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    part->view_margin = 48.0;
    double c = aim_turret_gun(part, 1, 0, 384, 704, 832, 1152);

    if (gun_owner_alerted(part) && part->image != -1 &&
        part->fire_timer % scale_by_difficulty(1, 120, 0) == 0 &&
        gun_aimed_within_window(c, part->base_angle) &&
        part_ready_to_fire(120, 1, part) && gun_on_screen(part, MUZZLE_SCREEN_MARGIN) &&
        part->aux_s1 == 0)
        part->aux_s1 = 1;

    if (part->aux_s1 > 0 && !area_cleared) {
        part->aux_s1++;
        if (part->aux_s1 >= 8 && part->aux_s1 % scale_by_difficulty(1, 15, 0) == 0) {
            fire_gun_shot(part, SHOT_LARGE, 41.0, part->angle, part->angle, 1.9, 0);
            part->recoil = 6.0;
        }
        if (part->aux_d1 <= -GUN_SWEEP) part->aux_s1 = 0;
        part->aux_d1 = approach(part->aux_d1, divide_by_difficulty(1.5, 1), -GUN_SWEEP);
    } else if (part->aux_s1 == 0 && gun_owner_alerted(part)) {
        part->base_angle = turn_towards(c, part->base_angle, GUN_TURN);
        part->aux_d1 = approach(part->aux_d1, SWEEP_RESET_STEP, GUN_SWEEP);
    }
    double side = owner->facing_row <= 1 ? 1.0 : -1.0;
    part->angle = wrap_angle_f(part->base_angle + part->aux_d1 * side);
}

// The cannon sweeps from one side (aux_d1, +80 down to -80) or the other
// (aux_d2, -80 up to +80), chosen by the player's side when the burst began
// (bend: 1 right of the body). The drawn angle chases the sweep point in
// aux_d3 by 12 per frame.
static void run_sweeping_cannon(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    double c = aim_gun_around_owner(part, 80, 432);

    if (gun_owner_alerted(part) && part->fire_timer % scale_by_difficulty(1, 128, 0) == 0 &&
        gun_aimed_within_window(c, part->base_angle) &&
        part_ready_to_fire(32, 1, part) && gun_on_screen(part, MUZZLE_SCREEN_MARGIN) &&
        part->aux_s1 == 0)
        part->aux_s1 = 1;

    if (part->aux_s1 > 0) {
        // The sweep runs to its end after the area is cleared, without bullets.
        part->aux_s1++;
        if (part->aux_s1 >= 8 && part->aux_s1 % scale_by_difficulty(1, 12, 0) == 0) {
            if (!area_cleared)
                fire_gun_shot(part, SHOT_LARGE, 52.0, part->angle, part->angle, 2.4, 0);
            part->recoil = 12.0;
        }
        if (part->aux_d1 <= -CANNON_SWEEP) part->aux_s1 = 0;
        double step = divide_by_difficulty(2.4, 1);
        part->aux_d1 = approach(part->aux_d1, step, -CANNON_SWEEP);
        part->aux_d2 = approach(part->aux_d2, step, CANNON_SWEEP);
    } else {
        part->base_angle = turn_towards(c, part->base_angle, GUN_TURN);
        part->aux_d1 = approach(part->aux_d1, SWEEP_RESET_STEP, CANNON_SWEEP);
        part->aux_d2 = approach(part->aux_d2, SWEEP_RESET_STEP, -CANNON_SWEEP);
        part->bend = player_hit_circle_x(0) >= owner->x ? 1 : 0;
    }
    part->aux_d3 = wrap_angle_f(part->base_angle + (part->bend == 0 ? part->aux_d1 : part->aux_d2));
    part->angle = turn_towards(part->aux_d3, part->angle, 12.0);
}

void part_set4_kind07(PartRecord* part)
{
    if (!part->owner) return;
    if (part->state == STATE_NEW) gun_set_up(part, 64.0);
    else if (part->state == STATE_ACTIVE) run_sweeping_cannon(part);
    else if (part->state == STATE_DYING) part->state = STATE_FREE;
}
