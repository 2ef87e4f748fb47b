// What the carriers that open and close the stages share (areas 1, 12, 13,
// 24 and 36): the two carriers' set-ups (the first with the lift platform),
// and the steps of the invisible lift controller, a solid platform 392 px
// wide that publishes its floor in lift_height.
#pragma once

#include <cstdint>

struct ObjectRecord;

constexpr double CARRIER_LIFT_OVER = 9999.0;       // lift_height once the lift's sequence is over
constexpr double CARRIER_LIFT_OVER_TEST = 9000.0;
constexpr double CARRIER_MECH_WALK = 3.0;          // the mech's scripted walk on and off the lift
constexpr double CARRIER_SECOND_START_Y = -128.0;  // where the second carrier comes from
constexpr double CARRIER_CONTROLLER_Y = 128.0;     // where a carrier drops the lift controller
constexpr double CARRIER_LIFT_SPEED = 1.6;
constexpr double CARRIER_LIFT_TOP_Y = 128.0;  // above this the platform is back up

// The first carrier: state 2, never culled, high above the map at start_y
// falling at speed, the camera's top limit 16 px lower, 16 px to the right,
// the mech's ride mode, and the lift platform as part A0 (a full part pool
// frees the carrier).
void set_up_first_carrier(ObjectRecord* o, int16_t mode, double start_y, double speed);
// The second carrier's body: state 2, never culled, high above the map at
// CARRIER_SECOND_START_Y falling at 1.6, 16 px to the left, and the lift's
// floor at 0 until the controller publishes it.
void set_up_second_carrier(ObjectRecord* o);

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
