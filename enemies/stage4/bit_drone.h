// The bit drones of areas 37 and 42: small armoured drones that brake out of
// their launch, dash from point to point with a jet trail and stop to fire.
// What both kinds share: the body, the straight move along the heading, the
// aim at the player, the braking and the dash toward the target point.
//
// Fields used (here and by both kinds):
//   step       the kind's own phase, 0 at set-up
//   aux_d0     speed along angle_f
//   aux_d1, aux_d2  the target point (x, y)
//   counter_a  frames spent stopped (cleared while dashing)
#pragma once

#include <cstdint>

struct ObjectRecord;

constexpr double BIT_TOP_SPEED = 6.4;

// Active, with the HP (and its score), one hit circle of the radius, a box of
// 16 each way, never culled, airborne, step 0, launched at top speed along
// its spawn angle, frame 2.
void set_up_bit_drone(ObjectRecord* o, int32_t hp, int16_t radius, double view_margin);
// This frame's velocity from the speed and heading; the bit moves by it.
void move_bit_drone(ObjectRecord* o);
// The bit's aim turns 8 a frame toward the player.
void aim_bit_drone(ObjectRecord* o);
// The speed falls by the step; true once it has come to a stop (speed 0).
bool brake_bit_drone(ObjectRecord* o, double step);
// The jet trail, every second frame, along the bit's velocity.
void drop_bit_trail(const ObjectRecord* o);
// True while the bit is within 8 px of the point on both axes.
bool bit_within_reach(const ObjectRecord* o, double x, double y);
// Speeds up to the top speed with its jet trail; true once within reach of
// the target.
bool dash_bit_drone(ObjectRecord* o);
