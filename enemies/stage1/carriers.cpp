// The carriers that open stage 1 (area 1) and close stages 1 and 3 (areas 12
// and 36): two carriers fly down from above the screen, the first bringing
// the lift platform, the second on two legs; an invisible lift controller is
// the solid platform that moves the mech and publishes its floor in
// lift_height (9999 once the lift's sequence is over).
//
// Fields used by these routines:
//   phase      script step of the carriers and the controller
//   counter_a  area 1's second carrier: the children it has dropped
//   aux_d1/2   the controller's starting y
//   known_x/y  the controller's position of the previous frame (platform carry)
#include "core/dispatch_stage1.h"

#include "core/enemy_basics.h"
#include "core/enemy_carrier_lift.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int32_t KIND_LIFT_CONTROLLER_AREA1 = 27;
constexpr int32_t KIND_LIFT_CONTROLLER_AREA12 = 26;
constexpr int32_t KIND_VEHICLE = 26;
constexpr int32_t PART_LEG = 25;
constexpr int32_t EFFECT_AREA_DUST = 30;
constexpr int32_t CARRIER_SHAKE = 5;

constexpr double FIRST_CARRIER_START_Y = -480.0;
constexpr double FIRST_CARRIER_SPEED = 2.4;
constexpr double FIRST_CARRIER_STOP_Y = 96.0;
constexpr double SECOND_CARRIER_STOP_Y = 256.0;
constexpr double VEHICLE_Y = 48.0;
constexpr double LIFT_BOTTOM_Y = 400.0;

// What the second carrier of area 1 has dropped (counter_a bits): a child
// that found no free slot is dropped on a later frame.
constexpr int32_t DROPPED_CONTROLLER = 1;
constexpr int32_t DROPPED_VEHICLE = 2;

// The dust that the first carrier's landing raises: pairs of points beside it.
static const int16_t landing_dust[6][2] = {
    {-186, 287}, {186, 287}, {-196, 290}, {196, 290}, {-206, 290}, {206, 290},
};

// Step 0 of the first carrier: once at its height, a shake and the dust.
static void land_first_carrier(ObjectRecord* o)
{
    if (o->y < FIRST_CARRIER_STOP_Y) return;
    o->phase = 1;
    start_screen_shake(CARRIER_SHAKE);
    for (const int16_t* d : landing_dust) {
        int32_t rotation = game_rand() % 1024;
        spawn_effect(EFFECT_AREA_DUST, 1, o->x + d[0], o->y + d[1], 0.0, 0, rotation, 1.0);
    }
}

// The second carrier's set-up: two legs as parts A0 and A1.
static void set_up_second_carrier_with_legs(ObjectRecord* o)
{
    set_up_second_carrier(o);
    if (!attach_part_to_list_a(0, PART_LEG, o, -192.0, 60.0, 0.0, nullptr, 0)) return;
    attach_part_to_list_a(1, PART_LEG, o, 192.0, 60.0, 0.0, nullptr, 0);
}

// The landed second carrier of area 1 drops the lift controller and, unless
// the area is already cleared, the vehicle with the mech; true once both
// are down.
static bool drop_controller_and_vehicle(ObjectRecord* o)
{
    if (!(o->counter_a & DROPPED_CONTROLLER) &&
        place_child_object(3, KIND_LIFT_CONTROLLER_AREA1, o->x, CARRIER_CONTROLLER_Y, 0, 0, 0, 0,
                           0))
        o->counter_a |= DROPPED_CONTROLLER;
    if (!(o->counter_a & DROPPED_VEHICLE) &&
        (area_cleared == 1 || place_child_object(1, KIND_VEHICLE, o->x, VEHICLE_Y, 1, 0, 0, 0, 0)))
        o->counter_a |= DROPPED_VEHICLE;
    return o->counter_a == (DROPPED_CONTROLLER | DROPPED_VEHICLE);
}

// The lift's sequence is over: the controller goes, with a shake.
static void end_lift_sequence(ObjectRecord* o)
{
    o->state = STATE_FREE;
    lift_height = CARRIER_LIFT_OVER;
    start_screen_shake(CARRIER_SHAKE);
}

// The first carrier lands and hangs there. Closing a stage (closing) it then
// drops the lift controller and climbs away once the mech is aboard.
static void run_first_carrier(ObjectRecord* o, bool closing)
{
    if (o->state == STATE_NEW) {
        set_up_first_carrier(o, closing ? 1 : 2, FIRST_CARRIER_START_Y, FIRST_CARRIER_SPEED);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    o->y += o->vy;
    switch (o->phase) {
    case 0:
        land_first_carrier(o);
        break;
    case 1:
        // One more step of its speed after landing, then it hangs there;
        // closing a stage it drops the lift controller, on a later frame
        // when no slot is free.
        o->vy = 0.0;
        if (closing && place_child_object(3, KIND_LIFT_CONTROLLER_AREA12, o->x,
                                          CARRIER_CONTROLLER_Y, 0, 0, 0, 0, 0))
            o->phase = 2;
        break;
    case 2:
        // The mech is aboard: climb away.
        if (lift_height > CARRIER_LIFT_OVER_TEST) o->vy = approach(o->vy, 0.12, -2.4);
        break;
    }
}

// The second carrier lands. Opening a stage it drops the lift controller and
// the vehicle with the mech and stays; closing one (closing) it climbs away
// with the lift's end, and gone over the top of the map it ends the area.
static void run_second_carrier(ObjectRecord* o, bool closing)
{
    if (o->state == STATE_NEW) {
        set_up_second_carrier_with_legs(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    o->y += o->vy;
    switch (o->phase) {
    case 0:
        if (o->y >= SECOND_CARRIER_STOP_Y) o->phase = 1;
        break;
    case 1:
        o->vy = 0.0;
        if (closing || drop_controller_and_vehicle(o)) o->phase = 2;
        break;
    case 2:
        if (!closing) break;
        if (lift_height > CARRIER_LIFT_OVER_TEST) o->vy = approach(o->vy, 0.08, -1.6);
        // The area's clear skips to its last frames.
        if (o->y < CARRIER_SECOND_START_Y) {
            area_cleared = 1;
            clear_timer = 159;
            o->phase = 3;
        }
        break;
    }
}

// The lift controller lowers the platform. Opening a stage the sequence ends
// at the bottom; closing one (closing) the mech walks aboard and is lifted
// into the carrier.
static void run_lift_controller(ObjectRecord* o, bool closing)
{
    if (o->state == STATE_NEW) {
        set_up_lift_controller(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    move_lift_controller(o);
    switch (o->phase) {
    case 0:
        // Lowering the platform.
        start_lift(o, CARRIER_LIFT_SPEED);
        if (o->y < LIFT_BOTTOM_Y) break;
        if (!closing) {
            end_lift_sequence(o);
            break;
        }
        o->phase = 1;
        start_screen_shake(CARRIER_SHAKE);
        break;
    case 1:
        // Boarding: the mech walks right onto the platform.
        if (walk_mech_aboard(o)) o->phase = 2;
        break;
    case 2:
        // Lifting the mech into the carrier.
        start_lift(o, -CARRIER_LIFT_SPEED);
        if (o->y < CARRIER_LIFT_TOP_Y) {
            o->vy = 0.0;
            ride_mode = 2;
            end_lift_sequence(o);
        }
        break;
    }
}

void enemy_area01_kind24(ObjectRecord* record) { run_first_carrier(record, false); }
void enemy_area01_kind25(ObjectRecord* record) { run_second_carrier(record, false); }
void enemy_area01_kind27(ObjectRecord* record) { run_lift_controller(record, false); }
void enemy_area12_kind24(ObjectRecord* record) { run_first_carrier(record, true); }
void enemy_area12_kind25(ObjectRecord* record) { run_second_carrier(record, true); }
void enemy_area12_kind26(ObjectRecord* record) { run_lift_controller(record, true); }

void part_area01_kind24(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->view_margin = 112.0;
        part->state = STATE_ACTIVE;
        part->x = part->owner ? part->owner->x : part->x;
        part->y = -112.0;
        return;
    }
    if (part->state != STATE_ACTIVE) return;
    part->placed = 1;
    // The platform hangs under the lift's floor; the x never changes.
    if (lift_height < CARRIER_LIFT_OVER_TEST) part->y = lift_height - 96.0;
}

void part_area01_kind25(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->view_margin = 64.0;
        part->state = STATE_ACTIVE;
    } else if (part->state == STATE_ACTIVE) {
        follow_owner(part);
    }
}
