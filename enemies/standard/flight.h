// The flight model every flying standard enemy shares: set-up of a flyer,
// the movement step (velocity rebuilt from heading and speed, the contact
// push, emerging from a solid block), heading turns and speed easing toward
// a point above the player, the hover and dash cycle, the bounce and crush
// tests, and the aimed gun that several flyers carry.
//
// Field use of a flyer (ObjectRecord):
//   angle_f  heading        aux_d0  speed          aux_d2  speed target
//   step     flight phase   phase   phase frames   aux_d1  x offset of the hover point
//   bob_phase dash heading  counter_c 1 once on screen
//   counter_b frames of the hold before a charge   aux_d3  distance flown (cleared
//             (flyer_brake, flyer_hold)                    when the hold ends)
// The aimed gun (PartRecord): bend 0 idle, else frames since it wound up
// (fires at 8, ready again at 16).
#pragma once

#include <cstdint>

#include "core/enemy_basics.h"
#include "core/objects.h"
#include "core/parts.h"

constexpr double FLYER_SET_UP_SPEED = 3.2;
constexpr int32_t FLYER_TURN_STEP = 4;
constexpr int16_t FLYER_BOX = 16;

// Flight phases of the hover cycle.
constexpr int16_t FLIGHT_APPROACH = 0;
constexpr int16_t FLIGHT_HOVER = 1;
constexpr int16_t FLIGHT_DASH = 2;

// Results of the movement step.
constexpr int32_t FLIGHT_FLYING = 0;
constexpr int32_t FLIGHT_EMERGING = 1;  // still inside a solid block: the frame ends
constexpr int32_t FLIGHT_WAITING = 2;   // waits for the event area or the screen

// Where the frame's step started and how far it went: the bounce takes it back.
struct FlightStep {
    double x0, y0;
    double dx, dy;
};

// The player circle: the centre of the player's first hit circle (the wreck
// once the player is destroyed).
double flyer_target_x();
double flyer_target_y();

// State 2 and the body values every flyer sets up: HP and score, hit
// circles, margins below and at the sides, speed, 16-px boxes, airborne.
// The frame (spawn parameter) is left to the caller.
void flyer_set_up(ObjectRecord* o, int32_t hp, const HitCircle* circles, int32_t count,
                  double margin_below, double margin_sides, double speed);
// The tail of every set-up: the emerging axis toward the player unless the
// map already gave one.
void flyer_face_axis(ObjectRecord* o);

// The movement step. The step of the frame is the previous velocity plus
// the contact push plus (side_speed along side_angle); the velocity is then
// rebuilt from speed along the heading (x scaled by vx_factor), the speed
// dropped to 0 when the push opposes it, and the position moved. distance
// (may be null) collects the speed flown. Then the emerging test, easing
// the speed toward emerge_speed while the flyer is still inside a block.
int32_t flight_move(ObjectRecord* o, FlightStep* step, double emerge_speed, double vx_factor,
                    double side_speed, double side_angle, double* distance);

// Heading turned toward a point (or an angle) by at most 4; speed eased.
void flyer_turn_to_point(ObjectRecord* o, double px, double py);
void flyer_turn_to_angle(ObjectRecord* o, double angle);
void flyer_ease_speed(ObjectRecord* o, double step, double target);
bool flyer_on_screen(ObjectRecord* o, double margin);

// The approach: until first on screen the flyer forms up toward the
// formation point at the formation speed (eased by 0.05); after that it
// brakes toward the stop point. Returns true on a frame that ends with the
// speed at 0: the flyer is ready to hover.
bool flyer_approach(ObjectRecord* o, double form_x, double form_y, double form_speed,
                    double stop_x, double stop_y, double brake);

// Hover frame counting: when alerted the heading turns toward the hover
// point (its direction given) and the player's aim within 16 of the flyer
// starts the dash at once; counts the frame and starts the dash after 480.
void flyer_hover_count(ObjectRecord* o, double hover_angle);
// Dash frame: turns toward the dash heading, counts; past length (and only
// when may_end) the dash ends: approach again on the other side. Returns
// true on the frame it ended.
bool flyer_dash_count(ObjectRecord* o, int32_t length, bool may_end);

// The brake before a charge: the speed eased to 0 by 0.1; true on the
// frame it stops (the hold count then starts at 0).
bool flyer_brake(ObjectRecord* o);
// The hold after it: still for 17 frames, counted in counter_b; true on the
// frame the hold ends, with the distance flown (aux_d3) cleared so that it
// measures the charge.
bool flyer_hold(ObjectRecord* o);

// The collision step: pushed out of solid objects and the map; crushed
// between opposite contacts (state 3). Returns the contact's axis angle, or
// a negative value for no contact.
int32_t flight_contact(ObjectRecord* o, const FlightStep* step);
// The bounce after a contact: back by the step, speed scaled, heading reflected.
void flight_bounce(ObjectRecord* o, const FlightStep* step, int32_t axis, double speed_factor);
// Contact and bounce with the speed halved; true when there was a contact.
bool flight_collide(ObjectRecord* o, const FlightStep* step);

// A flyer's death: a burst at its position, the record freed.
void flyer_die(ObjectRecord* o);
// The start of a flyer's frame after its set-up: a dying flyer dies; an
// active one looks for the player below it. True when the frame goes on.
bool flyer_frame_runs(ObjectRecord* o);

// The start of a flyer gun's frame: placed on its owner, turned back to a
// quarter turn from the owner's heading while the owner is unaware. Returns
// the direction to the player circle.
double start_flyer_gun_frame(PartRecord* part);

// The aimed gun: winds up 8 frames on a clear line, fires one kind-1 shot
// from 20 px along its barrel, recovers 8 frames.
void run_aimed_gun(PartRecord* part, int32_t interval, double base_speed, bool image_each_frame);
