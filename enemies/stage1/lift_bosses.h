// What the bosses that fight over an elevator share: reaching one of their
// parts by its list-B entry, and the wreck that drops onto the elevator
// floor, bursts there and orders the elevator to fall (lift_height = -999).
#pragma once

#include <cstdint>

struct ObjectRecord;
struct PartRecord;

// The part at the entry of the object's list B, or null when the entry is
// empty or the part there is free or carried by another object.
PartRecord* listed_boss_part(ObjectRecord* o, int32_t entry);

constexpr double LIFT_FALL_ORDER = -999.0;      // lift_height value that drops the elevator
constexpr double WRECK_GRAVITY = (double)0.24f;
constexpr int32_t WRECK_LANDING_SHAKE = 16;

// A blast (effect kind 2) on effect layer 0 with the given rotation.
void spawn_wreck_blast(double x, double y, int32_t rotation);

// One frame of the falling wreck: it falls with gravity; on reaching the
// elevator floor it bursts, shakes the screen and orders the elevator to fall
// (returns true; the caller then sets its own wreck state); otherwise every
// fourth tick leaves a blast behind it.
bool drop_wreck_onto_lift(ObjectRecord* o);
