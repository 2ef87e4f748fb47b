// The area-15 boss: a walking mech with a shield, a gun battery on its back
// and a grappling arm whose wire can pull it into the air. Where its parts
// sit in the body's lists and how they talk.
//
// Body fields:
//   phase      strike request shared by the gun battery and the arm:
//              0 idle, 1 asked by the gun battery, 2 taken by the arm,
//              3 the body rises on its wire; the wreck (state 4) counts
//              its frames on the ground here
//   step       1 while the shield is raised
//   counter_a  frames the player has spent outside the body's facing arc
//   counter_b  gun volleys 0-4 (the hook flying out clears it)
//   counter_c  the gun base's mode, copied every frame
//   aux_s4     the ground angle under the body (the shared walk's), which
//              the legs sink with
// Each part's mode is its aux_s1; the part files list the other fields their
// parts keep.
#pragma once

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

constexpr int32_t A15_ENTRY_LEG_BACK = 0;    // list A
constexpr int32_t A15_ENTRY_SHIELD = 1;      // list A
constexpr int32_t A15_ENTRY_BARREL_UP = 2;   // list A 2-4: the barrels
constexpr int32_t A15_ENTRY_BARREL_DOWN = 4;
constexpr int32_t A15_ENTRY_GUN_BASE = 5;    // list A
constexpr int32_t A15_ENTRY_JET = 6;         // list A
constexpr int32_t A15_ENTRY_LEG_FRONT = 0;   // list B
constexpr int32_t A15_ENTRY_WIRE_FIRST = 1;  // list B 1-9: the wire, 9 the hook
constexpr int32_t A15_WIRE_PIECES = 9;
constexpr int32_t A15_ENTRY_ARM = 10;        // list B

// Body strike requests (its phase).
constexpr int32_t A15_REQUEST_NONE = 0;
constexpr int32_t A15_REQUEST_WIRE = 1;
constexpr int32_t A15_REQUEST_TAKEN = 2;
constexpr int32_t A15_REQUEST_RISE = 3;

// Arm modes.
constexpr int16_t A15_ARM_IDLE = 0;
constexpr int16_t A15_ARM_TURN_UP = 1;
constexpr int16_t A15_ARM_WIRE_RISING = 2;
constexpr int16_t A15_ARM_BODY_RISING = 3;
constexpr int16_t A15_ARM_BODY_AIRBORNE = 4;
constexpr int16_t A15_ARM_AIM_STRIKE = 100;
constexpr int16_t A15_ARM_WIRE_OUT = 101;
constexpr int16_t A15_ARM_WIRE_HELD = 102;
constexpr int16_t A15_ARM_WIRE_BACK = 103;

// Gun base modes.
constexpr int16_t A15_GUN_RESTING = 0;
constexpr int16_t A15_GUN_TURNING = 1;
constexpr int16_t A15_GUN_AIMED = 2;
constexpr int16_t A15_GUN_SPREAD = 3;

// The mode of the part in a list entry, 0 when the entry holds none.
int16_t area15_mode_a(const ObjectRecord* body, int32_t entry);
int16_t area15_mode_b(const ObjectRecord* body, int32_t entry);
// The part's mode is set when the part exists.
void area15_set_mode_b(const ObjectRecord* body, int32_t entry, int16_t mode);

// The body's forward direction: 512 facing left, 0 facing right.
double area15_forward_angle(const ObjectRecord* body);
// The angle clamped into the quarter turn on each side of the body's front.
double area15_clamp_to_front(const ObjectRecord* body, double angle);
