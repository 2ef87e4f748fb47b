// The area-7 walking boss: a giant two-legged machine with no life of its
// own, drawn and hit through its parts. Where the parts sit in the body's
// lists, and what the body and the parts read of each other.
//
// Body fields:
//   phase      1 asks to restart walking toward +x
//   counter_a  copy of the beam emitter's order (above 0 while it fires)
//   counter_b  copy of the forearm's order (0 idle, 1 raised, 2 blow)
//   counter_c  1 from a landing until the landing sink is full
//   aux_d1     distance fallen while brought down
//   timer      landing sink (0-64), added by the feet to the body height
// Each part's order is its aux_s1; its counters are bend, mirror_angle,
// aux_i3 and aux_i4.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct PartRecord;

// List A.
constexpr int32_t WALKER7_A_LEG_MIDDLE = 0;
constexpr int32_t WALKER7_A_LEG_UPPER = 1;
constexpr int32_t WALKER7_A_LEG_FOOT = 2;
constexpr int32_t WALKER7_A_WEAK_POINT = 3;
constexpr int32_t WALKER7_A_BODY = 4;
constexpr int32_t WALKER7_A_EMITTER = 5;
constexpr int32_t WALKER7_A_MORTAR = 6;
// List B.
constexpr int32_t WALKER7_B_LEG_MIDDLE = 0;
constexpr int32_t WALKER7_B_LEG_UPPER = 1;
constexpr int32_t WALKER7_B_LEG_FOOT = 2;
constexpr int32_t WALKER7_B_UPPER_ARM = 3;
constexpr int32_t WALKER7_B_FOREARM = 4;
constexpr int32_t WALKER7_B_FIST = 5;

// The forearm's order (copied into the upper arm's), and its count of held
// frames from which the blow stops the walk and the fist punches.
constexpr int16_t WALKER7_ARM_REST = 0;
constexpr int16_t WALKER7_ARM_RAISED = 1;
constexpr int16_t WALKER7_ARM_BLOW = 2;
constexpr int32_t WALKER7_ARM_STOPS_AT = 16;

constexpr int16_t WALKER7_FALLING = 4;        // brought down, falling until it lands
constexpr int32_t WALKER7_WEAK_POINT_HP = 7600;
constexpr int32_t WALKER7_EMITTER_HP = 3800;

// The part at a position of the walker's list A or B, or null when the
// position is empty or holds a part of another owner.
PartRecord* walker7_part(ObjectRecord* walker, bool list_b, int32_t position);
