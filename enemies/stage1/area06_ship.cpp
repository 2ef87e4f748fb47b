// Area 6's distant battle: the enemy ship. It hops in from the right in the
// far background, stops, sweeps its two lasers across the allied fighters,
// turns and lifts off upward. It is scenery: it touches nothing, but while
// it is on stage the area cannot end.
//
// Ship fields:
//   phase      0 hop in and fire, 1 turn, 2 lift off
//   counter_a  frames counted in the phase   counter_b  bobbing angle
//   aux_d1     the x where it stops to fire  body_dy    the bob
// Parts: list A 0 lift-off jet, 1 plate, 2 weak point; list B 0 and 1 the lasers.
// A part's order is its aux_s1: the lasers' 0 idle, 1 firing (set by the
// ship), 2 fading, 3 done; the jet's 0 off, 1 on. A laser's bend counts the
// frames it has fired (the sweep starts after 64).
//
// What the ship publishes for the fighters and their shots: its two target
// circles (centres in area_event_state/flag and area_event_counter/speed,
// radii in area_scratch_c) and the laser segment (area_scratch_a to
// area_scratch_b).
#include "core/dispatch_stage1.h"

#include "core/angles.h"
#include "core/enemy_children.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/view.h"
#include "front/sound.h"

constexpr int16_t DISTANT_PARALLAX = 6;
constexpr double SHIP_MARGIN = 80.0;
constexpr double SHIP_HOP_SPEED = -1.2;
constexpr int32_t FIRE_DELAY = 16;           // resting frames at the stop before firing
constexpr int32_t TURN_DELAY = 40;
constexpr int32_t TURN_FRAME_TICKS = 10;
constexpr int16_t TURNED_FRAME = 3;
constexpr int32_t LIFT_OFF_DELAY = 32;
constexpr double LIFT_OFF_SPEED = -3.2;
constexpr int32_t HELD_CLEAR_TIMER = 157;    // the area cannot end while the ship is here

constexpr int32_t KIND_PUFF = 32;
constexpr int32_t PART_LASER = 24;
constexpr int32_t PART_JET = 25;
constexpr int32_t PART_WEAK_POINT = 26;
constexpr int32_t PART_PLATE = 27;

constexpr int16_t ORDER_IDLE = 0;
constexpr int16_t ORDER_FIRING = 1;
constexpr int16_t ORDER_FADING = 2;
constexpr int16_t ORDER_DONE = 3;
constexpr double LASER_START_ANGLE = 448.0;
constexpr double LASER_END_ANGLE = 544.0;
constexpr double LASER_LENGTH = 512.0;

enum ShipPhase { SHIP_HOP_IN = 0, SHIP_TURN = 1, SHIP_LIFT_OFF = 2 };

static bool attach_ship_parts(ObjectRecord* o)
{
    return attach_part_to_list_a(0, PART_JET, o, 0, -28, 0, nullptr, 0) &&
           attach_part_to_list_a(1, PART_PLATE, o, 0, 0, 0, nullptr, 0) &&
           attach_part_to_list_a(2, PART_WEAK_POINT, o, 0, 0, 0, nullptr, 0) &&
           attach_part_to_list_b(0, PART_LASER, o, -29, -52, LASER_START_ANGLE, nullptr, 0) >= 0 &&
           attach_part_to_list_b(1, PART_LASER, o, -8, -53, LASER_START_ANGLE, nullptr, 0) >= 0;
}

static void set_up_ship(ObjectRecord* o)
{
    o->vx = o->vy = 0.0;
    o->state = STATE_ACTIVE;
    o->parallax = DISTANT_PARALLAX;
    o->x += 64.0;
    o->counter_b = 128;
    o->view_margin = SHIP_MARGIN;
    if (!attach_ship_parts(o)) {
        o->state = STATE_FREE;
        return;
    }
    o->aux_d1 = o->x - 224.0;
}

static void order_lasers(ObjectRecord* o, int16_t order)
{
    for (int32_t entry = 0; entry < 2; entry++) {
        PartRecord* laser = list_b_entry(o, entry);
        if (laser) laser->aux_s1 = order;
    }
}

// Advances in hops while the bob lifts it off the ground line, resting with
// a thud in between; once past its stop it fires on the seventeenth resting
// frame, and turns when the lasers are done.
static void hop_in(ObjectRecord* o)
{
    PartRecord* laser = list_b_entry(o, 0);
    int16_t order = laser ? laser->aux_s1 : ORDER_IDLE;
    if (order == ORDER_IDLE && o->x <= o->aux_d1 && o->body_dy == 0) {
        o->counter_a++;
        o->vx = 0.0;
        if (o->counter_a > FIRE_DELAY) {
            order_lasers(o, ORDER_FIRING);
            order = ORDER_FIRING;
            request_se(SE_SHIP_LASER);
        }
    }
    if (order == ORDER_DONE) o->phase = SHIP_TURN;

    int16_t previous_bob = o->body_dy;
    o->body_dy = (int16_t)(-6.0 * cos_at(o->counter_b));
    o->counter_b = wrap_angle(o->counter_b - 8);
    if (o->counter_b == 512) o->counter_b = 128;

    o->vx = SHIP_HOP_SPEED;
    if (o->body_dy >= 0 || order > ORDER_IDLE) {
        if (previous_bob < 0) request_se(SE_SHIP_THUD);
        o->vx = 0.0;
        o->body_dy = 0;
    }
}

static void turn(ObjectRecord* o)
{
    o->counter_a++;
    if (o->counter_a > TURN_DELAY && o->counter_a % TURN_FRAME_TICKS == 0) o->frame++;
    if (o->frame == TURNED_FRAME) {
        PartRecord* jet = list_a_entry(o, 0);
        if (jet) jet->aux_s1 = 1;
        o->phase = SHIP_LIFT_OFF;
        o->counter_a = 0;
        request_se(SE_SHIP_JET);
    }
}

static void lift_off(ObjectRecord* o)
{
    o->counter_a++;
    if (o->counter_a > LIFT_OFF_DELAY) o->vy = approach(o->vy, 0.1, LIFT_OFF_SPEED);
    if (is_off_screen(o->parallax, o->x, o->y, SHIP_MARGIN)) o->state = STATE_FREE;
}

static void publish_targets(const ObjectRecord* o)
{
    int32_t x = (int32_t)o->x, y = (int32_t)o->y;
    area_event_state = (int16_t)(x + 20);
    area_event_flag = (int16_t)(y - 44);
    area_scratch_c[0] = 25.0;
    area_event_counter = (int16_t)(x + 68);
    area_event_speed = (int16_t)(y - 6);
    area_scratch_c[1] = 56.0;
    if (clear_timer > HELD_CLEAR_TIMER) clear_timer = HELD_CLEAR_TIMER;
}

void enemy_area06_kind26(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        set_up_ship(record);
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    record->x += record->vx;
    record->y += record->vy;
    switch (record->phase) {
    case SHIP_HOP_IN:
        hop_in(record);
        break;
    case SHIP_TURN:
        turn(record);
        break;
    case SHIP_LIFT_OFF:
        lift_off(record);
        break;
    }
    publish_targets(record);
}

// The set-up of the ship's glowing parts: never hit, additive, hidden
// until they have an image.
static void set_up_glow(PartRecord* part, int32_t image)
{
    part->view_margin = -1.0;
    part->state = STATE_ACTIVE;
    part->blend = 1;
    part->blend_param = 255;
    part->image = image;
}

// Laser: starts up, sweeps from 448 down to 544 once it has fired for 64
// frames, fades out and reports itself done. Its segment is published every
// frame; the second laser, run later, is the one left standing.
void part_area06_kind24(PartRecord* part)
{
    if (part->state == STATE_NEW) set_up_glow(part, -1);
    if (part->state != STATE_ACTIVE) return;
    follow_owner_unmirrored(part);
    if (part->aux_s1 >= ORDER_FIRING) {
        part->bend++;
        if (part->ticks % 3 == 0) {
            part->image++;
            if (part->image > 5) part->image = 4;
        }
        if (part->image > 3 && part->angle < LASER_END_ANGLE && part->bend > 64) {
            part->angle = turn_towards(LASER_END_ANGLE, part->angle, 4.0);
            if (part->angle == LASER_END_ANGLE) part->aux_s1 = ORDER_FADING;
        }
    }
    if (part->aux_s1 == ORDER_FADING) part->blend_param = approach_short(8, part->blend_param, 0);
    if (part->blend_param == 0) part->aux_s1 = ORDER_DONE;
    area_scratch_a[0] = part->x;
    area_scratch_a[1] = part->y;
    area_scratch_b[0] = rotate_x(part->x, LASER_LENGTH, 0, part->angle);
    area_scratch_b[1] = rotate_y(part->y, LASER_LENGTH, 0, part->angle);
}

// Lift-off jet: once on, it flickers and leaves exhaust puffs behind.
void part_area06_kind25(PartRecord* part)
{
    if (part->state == STATE_NEW) set_up_glow(part, -1);
    if (part->state != STATE_ACTIVE) return;
    follow_owner_unmirrored(part);
    if (part->aux_s1 <= 0) return;
    if (part->ticks % 4 == 0) {
        part->image++;
        if (part->image > 3) part->image = 2;
    }
    if (part->ticks % 6 == 0) place_area_child(0, KIND_PUFF, part->x, part->y + 16, 0, 0, 0);
}

// Where the weak point and the plate sit for each frame of the ship's turn.
struct TurnOffset {
    int16_t weak_dx, weak_dy, plate_dx;
};
static const TurnOffset turn_offsets[4] = {
    {-3, -63, -4}, {-22, -62, -22}, {-18, -57, -18}, {0, -56, 0}};

static const TurnOffset* offset_for(const PartRecord* part)
{
    int16_t frame = part->owner ? part->owner->frame : 0;
    return frame >= 1 && frame <= 3 ? &turn_offsets[frame] : nullptr;
}

void part_area06_kind26(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        set_up_glow(part, 0);
        part->offset_x = turn_offsets[0].weak_dx;
        part->offset_y = turn_offsets[0].weak_dy;
    }
    if (part->state != STATE_ACTIVE) return;
    if (const TurnOffset* t = offset_for(part)) {
        part->offset_x = t->weak_dx;
        part->offset_y = t->weak_dy;
    }
    if (part->ticks % 4 == 0) part->image = (part->image + 1) % 4;
    follow_owner_unmirrored(part);
    apply_part_bob_and_recoil(part, 0, 0.0);
}

void part_area06_kind27(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->view_margin = -1.0;
        part->state = STATE_ACTIVE;
        part->offset_x = turn_offsets[0].plate_dx;
        part->offset_y = -55.0;
    }
    if (part->state != STATE_ACTIVE) return;
    if (const TurnOffset* t = offset_for(part)) part->offset_x = t->plate_dx;
    follow_owner_unmirrored(part);
    apply_part_bob_and_recoil(part, 0, 0.0);
}
