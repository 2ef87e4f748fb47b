// The carriers that open stage 1 (area 1) and close stages 1 and 3 (areas 12
// and 36): two carriers fly down from above the screen, the first bringing
// the lift platform, the second on two legs; an invisible lift controller is
// the solid platform that moves the mech and publishes its floor in
// lift_height (9999 once the lift's sequence is over).
//
// Fields used by these routines:
//   phase      script step of the carriers and the controller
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
#include "enemies/standard/roster.h"
#include "front/sound.h"
#include "player/effects.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int32_t KIND_LIFT_CONTROLLER_AREA1 = 27;
constexpr int32_t KIND_LIFT_CONTROLLER_AREA12 = 26;
constexpr int32_t KIND_VEHICLE = 26;
constexpr int32_t PART_PLATFORM = 24;
constexpr int32_t PART_LEG = 25;
constexpr int32_t SE_CARRIER_LIFT = 50;         // the lift's motor (area sound)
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
constexpr double LIFT_OVER = 9999.0;            // lift_height once the lift's sequence is over
constexpr double LIFT_OVER_TEST = 9000.0;
constexpr double BOARDING_X = 416.0;            // where the mech stops on the platform
constexpr double BOARDING_WALK = 3.0;

// The dust that the first carrier's landing raises: pairs of points beside it.
static const int16_t landing_dust[6][2] = {
    {-186, 287}, {186, 287}, {-196, 290}, {196, 290}, {-206, 290}, {206, 290},
};

// The first carrier's set-up: it starts high above the map and brings the
// platform as part A0. The mech is carried (2) in area 1, scripted (1) later.
static void set_up_first_carrier(ObjectRecord* o, int16_t mode)
{
    o->view_margin = 96.0;
    o->state = STATE_ACTIVE;
    o->cull_margin = -1.0;
    scroll_limit_top += 16;
    o->x += 16.0;
    ride_mode = mode;
    o->y = FIRST_CARRIER_START_Y;
    o->vy = FIRST_CARRIER_SPEED;
    attach_part_to_list_a(0, PART_PLATFORM, o, 0.0, 0.0, 0.0, nullptr, 0);
}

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

// The lift controller's set-up: an invisible solid platform 392 px wide.
static void set_up_lift_controller(ObjectRecord* o)
{
    o->vy = 0.0;
    o->frame = 0;
    o->view_margin = 48.0;
    o->state = STATE_ACTIVE;
    set_object_boxes(o, 196, 16, 12, 196, 16, 12);
    o->stance_width = 196;
    o->obj_class = CLASS_SOLID;
    o->hp = o->max_hp = -1;
    register_solid_object(o);
    o->aux_d1 = o->aux_d2 = o->y;
    o->known_x = o->x;
    o->known_y = o->y;
}

// The start of a controller's frame: the previous position for what stands
// on it, the floor published, the move.
static void move_lift_controller(ObjectRecord* o)
{
    o->known_x = o->x;
    o->known_y = o->y;
    lift_height = o->y - o->map_up;
    o->y += o->vy;
}

// The motor sound when the lift sets off (its speed is still exactly 0).
static void start_lift(ObjectRecord* o, double speed)
{
    if (o->vy == 0.0) request_se(SE_CARRIER_LIFT);
    o->vy = speed;
}

void enemy_area01_kind24(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        set_up_first_carrier(record, 2);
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
        place_child_object(3, KIND_LIFT_CONTROLLER_AREA1, record->x, CONTROLLER_Y, 0, 0, 0, 0,
                           0);
        if (area_cleared != 1)
            place_child_object(1, KIND_VEHICLE, record->x, VEHICLE_Y, 1, 0, 0, 0, 0);
        record->phase = 2;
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
        lift_height = LIFT_OVER;
        start_screen_shake(CARRIER_SHAKE);
    }
}

void enemy_area12_kind24(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        set_up_first_carrier(record, 1);
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    record->y += record->vy;
    switch (record->phase) {
    case 0:
        land_first_carrier(record);
        break;
    case 1:
        record->vy = 0.0;
        record->phase = 2;
        place_child_object(3, KIND_LIFT_CONTROLLER_AREA12, record->x, CONTROLLER_Y, 0, 0, 0, 0,
                           0);
        break;
    case 2:
        // The mech is aboard: climb away.
        if (lift_height > LIFT_OVER_TEST) record->vy = approach(record->vy, 0.12, -2.4);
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
        if (lift_height > LIFT_OVER_TEST) record->vy = approach(record->vy, 0.08, -1.6);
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
        record->vy = 0.0;
        player_vx = BOARDING_WALK;
        if (player_x >= BOARDING_X) {
            record->phase = 2;
            player_x = BOARDING_X;
            player_vx = 0.0;
        }
        break;
    case 2:
        // Lifting the mech into the carrier.
        start_lift(record, -LIFT_SPEED);
        if (record->y < LIFT_TOP_Y) {
            record->vy = 0.0;
            lift_height = LIFT_OVER;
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
    if (lift_height < LIFT_OVER_TEST) part->y = lift_height - 96.0;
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
