// Small pieces the gun parts of the standard enemies share: set-up, hiding
// while the owner turns, the aim toward the player (free, or within an arc
// of the turret or around the owner), the fire gates, the on-screen test and
// one shot from a muzzle point.
#pragma once

#include <cstdint>

#include "core/bullets.h"
#include "core/parts.h"

// First update of a gun: active, its shot radius, and the image it was
// attached with kept in aux_i4 (the turning rule shows it again).
void gun_set_up(PartRecord* part, double radius);
// Hidden (image -1) while the owner is between facing rows 0 and 3.
void gun_hide_while_turning(PartRecord* part);
// Straight ahead of the owner: 0 facing right, 512 facing left.
double gun_straight_ahead(int16_t facing);
// Direction from the gun (body offset included) to the player's first hit
// circle, the wreck once the player is destroyed.
int16_t gun_angle_to_player(const PartRecord* part, double x, double y);
bool gun_on_screen(const PartRecord* part, double margin);
// The point `along` px ahead and `across` px to the side of (x, y + body_dy),
// turned by the angle.
void gun_point(const PartRecord* part, double along, double across, double angle, double* x,
               double* y);
bool gun_owner_alerted(const PartRecord* part);
// A burst starts only with the gun within 64 of its aim.
bool gun_aimed_within_window(double target, double angle);

// The frame of a turret gun up to its aim: hidden while the owner turns,
// placed on the owner (bob from the owner's previous body offset with
// leg_flag), facing the owner's row unless it keeps its own, turned back
// ahead while the owner is unaware. The player's direction is clamped to
// the arc around the owner's angle for the side the owner faces, and the
// fire is blocked without a clear line. Returns the clamped aim.
double aim_turret_gun(PartRecord* part, uint8_t leg_flag, uint8_t takes_owner_facing,
                      int16_t left_from, int16_t left_to, int16_t right_from, int16_t right_to);
// The frame of a gun that aims within the arc [from, to] measured from a
// quarter turn before its owner's angle, up to its aim: placed on the
// owner, turned back to the owner's angle while the owner is unaware, the
// fire blocked without a clear line. Returns the clamped aim.
double aim_gun_around_owner(PartRecord* part, int16_t from, int16_t to);

// One bullet of the kind from the muzzle `along` px ahead on muzzle_angle,
// flying along direction at 2 x the scaled base speed. With on_screen_only
// the muzzle must be within 16 px of the view and the bullet may be culled
// once seen. Null when no bullet started.
EnemyBulletRecord* fire_gun_shot(PartRecord* part, int32_t kind, double along,
                                 double muzzle_angle, double direction, double base_speed,
                                 uint8_t on_screen_only);
