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

#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/stage1/carrier_lift.h"
#include "enemies/standard/roster.h"
#include "front/sound.h"
#include "player/effects.h"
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
constexpr double SECOND_CARRIER_START_Y = -128.0;
constexpr double SECOND_CARRIER_SPEED = 1.6;
constexpr double SECOND_CARRIER_STOP_Y = 256.0;
constexpr double CONTROLLER_Y = 128.0;          // where the carrier drops the controller
constexpr double VEHICLE_Y = 48.0;
constexpr double LIFT_SPEED = 1.6;
constexpr double LIFT_BOTTOM_Y = 400.0;
constexpr double LIFT_TOP_Y = 128.0;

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
static void set_up_second_carrier(ObjectRecord* o)
{
    o->view_margin = 128.0;
    o->cull_margin = -1.0;
    o->state = STATE_ACTIVE;
    o->x -= 16.0;
    lift_height = 0.0;
    o->y = SECOND_CARRIER_START_Y;
    o->vy = SECOND_CARRIER_SPEED;
    if (!attach_part_to_list_a(0, PART_LEG, o, -192.0, 60.0, 0.0, nullptr, 0)) return;
    attach_part_to_list_a(1, PART_LEG, o, 192.0, 60.0, 0.0, nullptr, 0);
}

// The landed second carrier of area 1 drops the lift controller and, unless
// the area is already cleared, the vehicle with the mech; true once both
// are down.
static bool drop_controller_and_vehicle(ObjectRecord* o)
{
    if (!(o->counter_a & DROPPED_CONTROLLER) &&
        place_child_object(3, KIND_LIFT_CONTROLLER_AREA1, o->x, CONTROLLER_Y, 0, 0, 0, 0, 0))
        o->counter_a |= DROPPED_CONTROLLER;
    if (!(o->counter_a & DROPPED_VEHICLE) &&
        (area_cleared == 1 || place_child_object(1, KIND_VEHICLE, o->x, VEHICLE_Y, 1, 0, 0, 0, 0)))
        o->counter_a |= DROPPED_VEHICLE;
    return o->counter_a == (DROPPED_CONTROLLER | DROPPED_VEHICLE);
}

void enemy_area01_kind24(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        set_up_first_carrier(record, 2, FIRST_CARRIER_START_Y, FIRST_CARRIER_SPEED);
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    record->y += record->vy;
    switch (record->phase) {
    case 0:
        land_first_carrier(record);
        break;
    case 1:
        // One more step of its speed after landing, then it hangs there.
        record->vy = 0.0;
        break;
    }
}

void enemy_area01_kind25(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        set_up_second_carrier(record);
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    record->y += record->vy;
    switch (record->phase) {
    case 0:
        if (record->y >= SECOND_CARRIER_STOP_Y) record->phase = 1;
        break;
    case 1:
        // Landed: it drops the lift controller and the vehicle with the mech.
        record->vy = 0.0;
        if (drop_controller_and_vehicle(record)) record->phase = 2;
        break;
    }
}

void enemy_area01_kind27(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        set_up_lift_controller(record);
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    move_lift_controller(record);
    start_lift(record, LIFT_SPEED);
    if (record->y >= LIFT_BOTTOM_Y) {
        record->state = STATE_FREE;
        lift_height = CARRIER_LIFT_OVER;
        start_screen_shake(CARRIER_SHAKE);
    }
}

void enemy_area12_kind24(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        set_up_first_carrier(record, 1, FIRST_CARRIER_START_Y, FIRST_CARRIER_SPEED);
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    record->y += record->vy;
    switch (record->phase) {
    case 0:
        land_first_carrier(record);
        break;
    case 1:
        // Drops the lift controller, on a later frame when no slot is free.
        record->vy = 0.0;
        if (place_child_object(3, KIND_LIFT_CONTROLLER_AREA12, record->x, CONTROLLER_Y, 0, 0,
                               0, 0, 0))
            record->phase = 2;
        break;
    case 2:
        // The mech is aboard: climb away.
        if (lift_height > CARRIER_LIFT_OVER_TEST) record->vy = approach(record->vy, 0.12, -2.4);
        break;
    }
}

void enemy_area12_kind25(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        set_up_second_carrier(record);
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    record->y += record->vy;
    switch (record->phase) {
    case 0:
        if (record->y >= SECOND_CARRIER_STOP_Y) record->phase = 1;
        break;
    case 1:
        record->phase = 2;
        record->vy = 0.0;
        break;
    case 2:
        if (lift_height > CARRIER_LIFT_OVER_TEST)
            record->vy = approach(record->vy, 0.08, -1.6);
        // Gone over the top of the map: the area's clear skips to its last frames.
        if (record->y < SECOND_CARRIER_START_Y) {
            area_cleared = 1;
            clear_timer = 159;
            record->phase = 3;
        }
        break;
    }
}

void enemy_area12_kind26(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        set_up_lift_controller(record);
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    move_lift_controller(record);
    switch (record->phase) {
    case 0:
        // Lowering the platform.
        start_lift(record, LIFT_SPEED);
        if (record->y >= LIFT_BOTTOM_Y) {
            record->phase = 1;
            start_screen_shake(CARRIER_SHAKE);
        }
        break;
    case 1:
        // Boarding: the mech walks right onto the platform.
        if (walk_mech_aboard(record)) record->phase = 2;
        break;
    case 2:
        // Lifting the mech into the carrier.
        start_lift(record, -LIFT_SPEED);
        if (record->y < LIFT_TOP_Y) {
            record->vy = 0.0;
            lift_height = CARRIER_LIFT_OVER;
            ride_mode = 2;
            record->state = STATE_FREE;
            start_screen_shake(CARRIER_SHAKE);
        }
        break;
    }
}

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
