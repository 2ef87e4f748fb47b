// The tracked vehicle that carries the mech in areas 1 and 2: the pieces its
// two routines share.
#pragma once

#include <cstdint>

struct ObjectRecord;

constexpr double VEHICLE_DUST_SPEED = 3.0;   // above it the tracks raise dust

// Walk side, image, facing and the two boxes; then three wheels of the part
// kind as list-B entries 0-2. False when a wheel could not be attached (the
// vehicle has then been freed).
bool set_up_vehicle_body(ObjectRecord* vehicle, int32_t wheel_kind);
// One frame of driving along the ground at the speed.
void drive_vehicle(ObjectRecord* vehicle, double speed);
// The body's bob, from the first wheel's rolled angle.
void bob_vehicle_body(ObjectRecord* vehicle);
// Dust from under the tracks every 5 ticks while the speed is above 3.
void raise_vehicle_dust(ObjectRecord* vehicle, double speed);
