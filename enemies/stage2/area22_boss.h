// The area-22 boss: a controller with an armoured core that opens once the
// fight begins, and six tentacle arms rising from the pit on its orders.
// What the controller and the arms share.
//
// Each arm i (0-5) has a command word (0 idle, else the attack ordered) that
// the controller writes only while it is 0 and the arm clears once it has
// sunk back, and an x position that the arm publishes at set-up and the
// controller chooses arms by. Both live in the area's event words.
//
// Controller fields:
//   step       1 once the core has opened
//   phase      frames toward the next order
//   counter_a  the current order interval
//   counter_b  the order pattern step 0-11
// Arm fields:
//   step       the attack carried out (0 none, else as ordered)
//   counter_a  0 rising, 1 attacking, 2 sinking back
//   phase      frames in the current stage (while rising, the warning
//              first); once destroyed, its frames of dying
//   counter_b  the player's side fixed at the end of the warning: -1, 0, +1
//   counter_c  the arm index
//   aux_d1     the attack height
// The part files list the fields their parts keep.
#pragma once

#include <cstdint>

constexpr int32_t A22_ARM_COUNT = 6;

// Orders (an arm's command word and its step).
constexpr int16_t A22_ORDER_NONE = 0;
constexpr int16_t A22_ORDER_THRUST = 1;
constexpr int16_t A22_ORDER_SWEEP = 2;
constexpr int16_t A22_ORDER_GRAB = 3;

// Arm stages (its counter_a).
constexpr int32_t A22_ARM_RISING = 0;
constexpr int32_t A22_ARM_ATTACKING = 1;
constexpr int32_t A22_ARM_SINKING = 2;

// The command word of arm i; null for an index outside 0-5.
int16_t* area22_arm_command(int32_t arm);
// The published x position of arm i; null for an index outside 0-5.
double* area22_arm_position(int32_t arm);
