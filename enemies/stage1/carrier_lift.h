// What the carriers that open and close the stages share (areas 1, 12 and 36
// here, areas 13 and 24 in stage 2): the first carrier's set-up with the
// lift platform, and the steps of the invisible lift controller, a solid
// platform 392 px wide that publishes its floor in lift_height.
#pragma once

#include <cstdint>

struct ObjectRecord;

constexpr double CARRIER_LIFT_OVER = 9999.0;       // lift_height once the lift's sequence is over
constexpr double CARRIER_LIFT_OVER_TEST = 9000.0;
constexpr double CARRIER_MECH_WALK = 3.0;          // the mech's scripted walk on and off the lift

// The first carrier: state 2, never culled, high above the map at start_y
// falling at speed, the camera's top limit 16 px lower, 16 px to the right,
// the mech's ride mode, and the lift platform as part A0 (a full part pool
// frees the carrier).
void set_up_first_carrier(ObjectRecord* o, int16_t mode, double start_y, double speed);

// The controller's set-up: state 2, a solid platform box of 196 / 16 / 12,
// its starting y kept, its position as the previous one.
void set_up_lift_controller(ObjectRecord* o);
// The start of the controller's frame: the previous position for what
// stands on it, the floor published, then the move by its speed.
void move_lift_controller(ObjectRecord* o);
// Sets the controller's speed; the motor sound starts when it sets off from
// a stop (its speed still exactly 0).
void start_lift(ObjectRecord* o, double speed);
// The platform waits at the bottom while the mech is walked right onto it;
// true once the mech stands at x 416 (placed there, stopped).
bool walk_mech_aboard(ObjectRecord* o);
