// Small pieces the gun parts of the standard enemies share: set-up, hiding
// while the owner turns, the aim toward the player, the on-screen test and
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
// One bullet of the kind from the muzzle `along` px ahead on muzzle_angle,
// flying along direction at 2 x the scaled base speed. With on_screen_only
// the muzzle must be within 16 px of the view and the bullet may be culled
// once seen. Null when no bullet started.
EnemyBulletRecord* fire_gun_shot(PartRecord* part, int32_t kind, double along,
                                 double muzzle_angle, double direction, double base_speed,
                                 uint8_t on_screen_only);
