// The area-21 boss: a walking battle mech on two legs with a gun arm, a
// bashing shield, a shell cannon and a mortar hatch. Where its parts sit in
// the body's lists and what they read of the body.
//
// Body fields:
//   step       0 normal, 1 a hop is wanted (waits for the gun arm and the
//              mortar), 2 waiting for the player to come in front of it
//   walk_mode  1 while hopping (light gravity in the shared walk)
//   aux_d1     y at which the hop started
//   phase      frames the wreck has lain on the ground
//   counter_a  10 x the gun arm's mode + the mortar's mode (busy when not 0)
//   counter_b  the shield's mode + its image (out when not 0)
//   aux_s1     the crouch 0-8: each leg eases it toward 8 while the body is
//              knocked back (walk_flag[0]), else toward 0, and adds it to
//              the body's drawn height
//   aux_s4     the ground angle under the body (the shared walk's), which
//              the legs sink with
// Each attacking part's mode is its aux_s1 (0 idle); the weapon file lists
// the other fields the parts keep.
#pragma once

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

constexpr int32_t A21_ENTRY_LEG_BACK = 0;    // list A
constexpr int32_t A21_ENTRY_JET = 1;         // list A
constexpr int32_t A21_ENTRY_LEG_FRONT = 0;   // list B
constexpr int32_t A21_ENTRY_GUN_ARM = 1;     // list B
constexpr int32_t A21_ENTRY_SHIELD = 2;      // list B
constexpr int32_t A21_ENTRY_MORTAR = 3;      // list B, hangs on the cannon base
constexpr int32_t A21_ENTRY_CANNON_BASE = 4; // list B
constexpr int32_t A21_ENTRY_BARREL = 5;      // list B, hangs on the cannon base

// Body requests (its step).
constexpr int16_t A21_HOP_NONE = 0;
constexpr int16_t A21_HOP_WANTED = 1;
constexpr int16_t A21_HOP_READY = 2;

// The mode of the part in a list-B entry, 0 when the entry holds none.
int16_t area21_part_mode(const ObjectRecord* body, int32_t entry);
// True while the body faces right (facing rows 2 and 3).
bool area21_faces_right(const ObjectRecord* body);
