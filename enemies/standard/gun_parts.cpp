// Pieces shared by the gun parts of the standard enemies.
//
// Fields used:
//   aux_i4     (part) the image the gun was attached with, shown again once
//              its owner has turned
#include "enemies/standard/gun_parts.h"

#include <cmath>

#include "core/angles.h"
#include "core/part_motion.h"
#include "core/sight.h"
#include "core/view.h"
#include "player/player.h"

constexpr double GUN_TURN = 4.8;

void gun_set_up(PartRecord* part, double radius)
{
    part->state = STATE_ACTIVE;
    part->view_margin = radius;
    part->aux_i4 = part->image;
}

void gun_hide_while_turning(PartRecord* part)
{
    // A part with no owner is treated as facing row 0, so it stays shown.
    int16_t facing = part->owner ? part->owner->facing_row : 0;
    // Only rows 1 and 2 hide the gun, as image -1; rows 0 and 3 bring back the attach image kept
    // in aux_i4.
    part->image = (facing == 1 || facing == 2) ? -1 : part->aux_i4;
}

double gun_straight_ahead(int16_t facing) { return facing > 1 ? 0.0 : 512.0; }

int16_t gun_angle_to_player(const PartRecord* part, double x, double y)
{
    return angle_to(x, y + part->body_dy, player_hit_circle_x(0), player_hit_circle_y(0));
}

bool gun_owner_alerted(const PartRecord* part)
{
    return part->owner->awareness == AWARE_ALERTED;
}

bool gun_aimed_within_window(double target, double angle)
{
    // Taking the absolute value makes the window the same on both sides. The bound is strict, so a
    // gap of exactly 64 does not count.
    return std::fabs(angle_diff_f(target, angle)) < 64.0;
}

double aim_turret_gun(PartRecord* part, uint8_t leg_flag, uint8_t takes_owner_facing,
                      int16_t left_from, int16_t left_to, int16_t right_from, int16_t right_to)
{
    ObjectRecord* owner = part->owner;
    gun_hide_while_turning(part);
    follow_owner(part);
    apply_part_bob_and_recoil(part, leg_flag, 0.0);
    if (takes_owner_facing) part->facing = owner->facing_row;
    mirror_part_angle_to_facing(part);
    // Only an unaware owner makes the gun turn back ahead. An alerted or other owner leaves
    // base_angle where it is for the caller to turn.
    if (owner->awareness == AWARE_UNAWARE)
        part->base_angle =
            turn_towards(gun_straight_ahead(part->facing), part->base_angle, GUN_TURN);

    int16_t a = gun_angle_to_player(part, part->x, part->y);
    // The arc follows the owner's row, not part->facing, which may keep its own value. For
    // example, owner row 2 picks right_from and right_to.
    bool right = owner->facing_row > 1;
    double c = clamp_angle(a, owner->angle, right ? right_from : left_from,
                           right ? right_to : left_to);
    // The line of fire is tested along the clamped aim rather than the raw direction to the
    // player.
    part_fire_blocked((int32_t)c, part);
    return c;
}

double aim_gun_around_owner(PartRecord* part, int16_t from, int16_t to)
{
    ObjectRecord* owner = part->owner;
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 0.0);
    if (owner->awareness == AWARE_UNAWARE)
        part->base_angle = turn_towards(owner->angle, part->base_angle, GUN_TURN);
    int16_t a = gun_angle_to_player(part, part->x, part->y);
    // Subtracting 256 moves the reference a quarter turn back. An owner at angle 512 measures from
    // 256.
    double c = clamp_angle(a, (int16_t)(owner->angle - 256), from, to);
    part_fire_blocked((int32_t)c, part);
    return c;
}

bool gun_on_screen(const PartRecord* part, double margin)
{
    return !is_off_screen(1, part->x, part->y, margin);
}

void gun_point(const PartRecord* part, double along, double across, double angle, double* x,
               double* y)
{
    *x = rotate_x(part->x, along, across, angle);
    *y = rotate_y(part->y + part->body_dy, along, across, angle);
}

EnemyBulletRecord* fire_gun_shot(PartRecord* part, int32_t kind, double along,
                                 double muzzle_angle, double direction, double base_speed,
                                 uint8_t on_screen_only)
{
    double x, y;
    // Across is 0, so the muzzle lies on the barrel's axis at `along` px.
    gun_point(part, along, 0.0, muzzle_angle, &x, &y);
    return spawn_bullet(kind, part->owner_slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                        on_screen_only, 0, x, y, base_speed, direction, 16.0);
}
