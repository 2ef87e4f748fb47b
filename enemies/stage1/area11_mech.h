// The stage-1 boss mech (area 11, met again in area 40): where its parts sit
// in the body's lists, and what the body and the parts read of each other.
//
// Body fields:
//   step       0 walking, 1 about to dash, 2 start the dash
//   phase      frames after a dash in which no dash may start (80); on the
//              ground as a wreck, the frames it has lain there
//   counter_a  busy value: gun arm order x 10 + missile pod order
//   counter_b  1 while the shield arm is not at rest
//   aux_s1     crouch while dashing (0-8)
//   walk_flag  dashing, and the request to end the dash
//   fire_timer the attack clock (a choice every 300 frames)
// Each part's order is its aux_s1; its counters are bend, mirror_angle,
// aux_i3 and aux_i4.
#pragma once

#include <cstdint>

#include "core/objects.h"

struct PartRecord;

constexpr int32_t MECH_A_BACK_LEG = 0;
constexpr int32_t MECH_A_SHOULDER = 1;
constexpr int32_t MECH_A_SHIELD = 2;
constexpr int32_t MECH_A_JET = 3;
constexpr int32_t MECH_B_FRONT_LEG = 0;
constexpr int32_t MECH_B_GUN = 1;
constexpr int32_t MECH_B_POD = 2;
constexpr int32_t MECH_B_DASH = 3;

constexpr int16_t MECH_WRECK = 4;
constexpr int32_t MECH_HP = 11600;
constexpr int32_t MECH_SHIELD_HP = 20000;
constexpr int32_t MECH_SHIELD_BREAKS_AT = 15600;   // 4400 damage breaks the armour
constexpr int16_t MECH_ARMOUR_HOLDS = 2;           // the shield's contact while unbroken

// Facing rows 2 and 3 face right.
inline bool mech_faces_right(const ObjectRecord* mech) { return mech->facing_row >= 2; }

// The part at a position of the mech's list A or B, or null when the
// position is empty or holds a part of another owner.
PartRecord* mech_part(ObjectRecord* mech, bool list_b, int32_t position);
