// Area 37 boss: the list positions of its parts and the charge states that
// the body and its arms and blade hand to each other.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct PartRecord;

// The weapons whose command words the body reads: the blade in list A (drawn
// behind the body), the gun forearm in list B (drawn in front).
constexpr int32_t A37_BLADE = 2;
constexpr int32_t A37_GUN = 5;

// Body step (flight and walking modes).
constexpr int16_t A37_STEP_WALK = 10;

// Charge state of the walk (body counter_b).
constexpr int32_t A37_CHARGE_ROAM = 0;
constexpr int32_t A37_CHARGE_START = 1;
constexpr int32_t A37_CHARGE_RUSH = 2;
constexpr int32_t A37_CHARGE_STRIKE = 3;
constexpr int32_t A37_CHARGE_BLADE_OUT = 4;
constexpr int32_t A37_CHARGE_BLADE_BACK = 5;

// The body's movement as the parts read it.
bool a37_moving_forward(const ObjectRecord* body);
bool a37_moving_backward(const ObjectRecord* body);
bool a37_owner_turning(const ObjectRecord* body);
