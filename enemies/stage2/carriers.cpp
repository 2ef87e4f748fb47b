// The carriers that open stage 2 (area 13) and close it (area 24): two
// carriers fly down, the first bringing the lift platform; an invisible lift
// controller lowers the platform, the mech walks off it (area 13) or onto it
// (area 24), the platform rises again and the carriers climb away. The second
// carrier's exit ends the area.
//
// The carriers publish their speed profile so that the second carrier and the
// controller move with the first one:
//   area_scratch_a[0]  top climbing speed     area_scratch_a[1]  acceleration
//   area_scratch_b[0]  drift speed            area_scratch_b[1]  the first
//                                             carrier's speed once it brakes
//
// Fields used by these routines:
//   phase      script step
//   known_x/y  the controller's position of the previous frame (platform carry)
#include "core/dispatch_stage2.h"

#include "core/enemy_basics.h"
#include "core/enemy_carrier_lift.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "front/hud.h"
#include "front/sound.h"
#include "player/player.h"

constexpr int32_t KIND_LIFT_CONTROLLER = 26;

constexpr double CLIMB_SPEED = 2.4;
constexpr double CLIMB_ACCEL = 0.06;
constexpr double DRIFT_SPEED = 0.12;
constexpr double FIRST_CARRIER_START_Y = -496.0;
constexpr double FIRST_CARRIER_BRAKE_Y = 56.0;
constexpr double SECOND_CARRIER_BRAKE_Y = 192.0;
constexpr double LIFT_BOTTOM_Y = 384.0;
constexpr double WALK_OFF_DISTANCE = 180.0;    // area 13: the mech is clear of the platform
constexpr double BOARDING_START_X = 128.0;     // area 24: the fortress event may begin
constexpr int16_t FULL_FLASH = 255;

static bool is_opening_area() { return area_number == 13; }

// Both carriers publish the same speed profile at set-up.
static void publish_speed_profile()
{
    area_scratch_a[0] = CLIMB_SPEED;
    area_scratch_a[1] = CLIMB_ACCEL;
    area_scratch_b[0] = DRIFT_SPEED;
}

// The first carrier: descends, brakes into a slow upward drift and drops the
// lift controller, then climbs away once the lift's sequence is over. It
// never frees itself; it leaves the screen upward.
static void run_first_carrier(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_first_carrier(o, is_opening_area() ? 2 : 1, FIRST_CARRIER_START_Y, CLIMB_SPEED);
        publish_speed_profile();
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    o->y += o->vy;
    area_scratch_b[1] = 0.0;
    switch (o->phase) {
    case 0:
        if (o->y >= FIRST_CARRIER_BRAKE_Y) o->phase = 1;
        break;
    case 1:
        // Braked into the drift, it drops the lift controller; with no free
        // slot it stays in this step and drops it on a later frame.
        o->vy = approach(o->vy, area_scratch_a[1], -area_scratch_b[0]);
        area_scratch_b[1] = o->vy;
        if (o->vy == -area_scratch_b[0] &&
            place_child_object(3, KIND_LIFT_CONTROLLER, o->x, CARRIER_CONTROLLER_Y, 0, 0, 0, 0, 0))
            o->phase = 2;
        break;
    case 2:
        area_scratch_b[1] = o->vy;
        if (lift_height > CARRIER_LIFT_OVER_TEST)
            o->vy = approach(o->vy, area_scratch_a[1], -area_scratch_a[0]);
        break;
    }
}

// The second carrier: descends, brakes into a drift of two thirds of the
// first one's, climbs away with the lift's end and ends the area once it is
// over the exit line.
static void run_second_carrier(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_second_carrier(o);
        publish_speed_profile();
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    o->y += o->vy;
    double accel = 2.0 * area_scratch_a[1] / 3.0;
    switch (o->phase) {
    case 0:
        if (o->y >= SECOND_CARRIER_BRAKE_Y) o->phase = 1;
        break;
    case 1: {
        double drift = -2.0 * area_scratch_b[0] / 3.0;
        o->vy = approach(o->vy, accel, drift);
        if (o->vy == drift) o->phase = 2;
        break;
    }
    case 2: {
        if (lift_height > CARRIER_LIFT_OVER_TEST)
            o->vy = approach(o->vy, accel, -2.0 * area_scratch_a[0] / 3.0);
        double exit_y = is_opening_area() ? -128.0 : -64.0;
        if (o->y < exit_y) {
            // The area's clear sequence starts at its last frame.
            area_cleared = 1;
            clear_timer = 159;
            o->phase = 3;
        }
        break;
    }
    }
}

// The controller is the shared invisible platform, never culled; in area 13
// the mech arrives standing on it.
static void set_up_controller(ObjectRecord* o)
{
    set_up_lift_controller(o);
    o->cull_margin = -1.0;
    if (is_opening_area()) {
        ride_mode = 1;
        player_x = o->x;
        player_y = o->y - 128.0;
        player_vx = 0.0;
    }
}

// Step 1 of the controller: the platform waits at the bottom.
static void wait_at_bottom(ObjectRecord* o)
{
    o->vy = 0.0;
    if (is_opening_area()) {
        // The mech walks off; the area's progress hops it down and answers 1.
        if (o->x + WALK_OFF_DISTANCE <= player_x) {
            if (area_event_state < 0) {
                area_event_state = 0;
            } else if (area_event_state == 1) {
                o->phase = 2;
                // The motor starts as the platform sets off upward.
                request_se(SE_LIFT_MOTOR);
            }
        }
        return;
    }
    // The mech is walked aboard; past x 128 the fortress event may begin.
    if (player_x > BOARDING_START_X && area_event_state < 0) area_event_state = 0;
    if (walk_mech_aboard(o)) o->phase = 2;
}

// Step 2 of the controller: the platform rises; at the top the lift's
// sequence ends, which frees the platform part and sends the carriers off.
// In area 24 the platform waits at the top, moving with the carrier, until
// the white flash of the collapsing fortress fills the screen; only then is
// the mech carried and the sequence over, so that the carriers leave (and
// the area ends) after the collapse.
static void rise_to_top(ObjectRecord* o)
{
    bool at_top = o->y < CARRIER_LIFT_TOP_Y;
    if (is_opening_area() && at_top) lift_height = CARRIER_LIFT_OVER;
    if (!is_opening_area() && o->vy != -CARRIER_LIFT_SPEED) request_se(SE_LIFT_MOTOR);
    o->vy = -CARRIER_LIFT_SPEED;
    if (!at_top) return;
    o->vy = 0.0;
    if (is_opening_area()) {
        o->state = STATE_FREE;
    } else if (screen_tint_level == FULL_FLASH) {
        o->state = STATE_FREE;
        ride_mode = 2;
        lift_height = CARRIER_LIFT_OVER;
    }
}

static void run_lift_controller(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_controller(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    move_lift_controller(o);
    switch (o->phase) {
    case 0:
        // Lowering: the motor starts on the first frame.
        start_lift(o, CARRIER_LIFT_SPEED);
        if (o->y >= LIFT_BOTTOM_Y) {
            o->phase = 1;
            if (is_opening_area()) player_vx = CARRIER_MECH_WALK;
        }
        break;
    case 1:
        wait_at_bottom(o);
        break;
    case 2:
        rise_to_top(o);
        break;
    }
    // The platform moves with the first carrier.
    if (o->state == STATE_ACTIVE) o->vy += area_scratch_b[1];
}

void enemy_area13_kind24(ObjectRecord* record) { run_first_carrier(record); }
void enemy_area13_kind25(ObjectRecord* record) { run_second_carrier(record); }
void enemy_area13_kind26(ObjectRecord* record) { run_lift_controller(record); }
void enemy_area24_kind24(ObjectRecord* record) { run_first_carrier(record); }
void enemy_area24_kind25(ObjectRecord* record) { run_second_carrier(record); }
void enemy_area24_kind26(ObjectRecord* record) { run_lift_controller(record); }
