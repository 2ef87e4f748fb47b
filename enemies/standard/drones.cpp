// The small flying drones: one-gun drones of the first two sets, the
// two-gun burst drone, and the winged drone that locks on and rams.
//
// Fields used:
//   drone (object; the flight model's words as in flight.h)
//     step       0 approach, 1 hover, 2 dash; winged drone also 3 brake,
//                4 lock on, 5 charge, 6 stop, 10 perched (its start when
//                placed perched); the wings read it
//     phase      frames hovered or dashed
//     aux_d0     flight speed
//     aux_d1     x offset of the hover point from the player (sides swap
//                after each dash)
//     aux_d2     speed target
//     aux_d3     burst drone: x of its first stop point; winged drone:
//                distance flown (measures the charge)
//     aux_d4     burst drone: y of its first stop point; winged drone: the
//                distance to the player when it locked on
//     counter_a  winged drone: its spin rate (8 at rest, up to 64 charging)
//     counter_b  winged drone: frames held before the charge, then frames
//                charged (the charge waits a delay by difficulty)
//     counter_c  1 once on screen
//     bob_phase  dash heading
//   burst gun (part)
//     aux_s1     the drone's order: 0 idle; set to 1 to fire, then frames of
//                the burst (a shot every 6)
//     bend       shots of the burst fired (4 end it)
#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/dispatch_standard.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "core/bullets.h"
#include "core/part_motion.h"
#include "enemies/standard/flight.h"

// What tells the drones apart.
struct DroneKindRecord {
    int32_t hp;
    HitCircle circles[5];
    int32_t circle_count;
    double margin_below, margin_sides;
    int16_t formation[3];        // formation height by slot % 3
    double formation_factor;     // share of the speed target while forming up
    double hover_height;         // hover point above the player circle
    double brake_step;           // braking toward the hover point
    int32_t reroll_mod, reroll_base;
    int32_t dash_length;
    double dash_fast, dash_slow;  // dash speed alerted / otherwise
    bool hit_mode_on_clear;
    bool burst_guns;             // set 1 kind 10
    bool winged;                 // set 2 kind 7
};

static const DroneKindRecord DRONE_SET1_KIND07 = {
    48, {{18, 0, 0}}, 1, 24, 48, {-120, -200, -160}, 2.0 / 3.0, 160, 0.1, 24, 12, 32,
    6.4, 3.2, true, false, false};
static const DroneKindRecord DRONE_SET2_KIND07 = {
    48, {{14, -8, -7}, {10, 13, -5}}, 2, 24, 48, {-32, -96, -64}, 1.0, 200, 0.05, 24, 12, 32,
    6.4, 3.2, false, false, false};
static const DroneKindRecord DRONE_SET2_KIND10 = {
    128, {{15, -14, -1}, {13, 0, -1}, {12, 18, -1}}, 3, 32, 64, {0, 0, 0}, 0.0, 200, 0.05, 20,
    10, 24, 3.2, 1.6, false, true, false};
static const DroneKindRecord DRONE_SET3_KIND07 = {
    240, {{10, 0, 0}, {4, -9, -9}, {4, -9, 9}, {4, 9, -9}, {4, 9, 9}}, 5, 16, 32,
    {-16, -48, -32}, 1.0, 160, 0.05, 24, 12, 32, 6.4, 3.2, true, false, true};

// The winged drone's extra phases.
static constexpr int16_t RAM_BRAKE = 3;
static constexpr int16_t RAM_LOCK = 4;
static constexpr int16_t RAM_CHARGE = 5;
static constexpr int16_t RAM_STOP = 6;
static constexpr int16_t RAM_PERCHED = 10;
static constexpr int32_t RAM_DELAY[4] = {48, 32, 16, 0};

static constexpr int32_t GUN_KIND = 11;
static constexpr int32_t WING_KIND = 9;

static void drone_set_up(ObjectRecord* o, const DroneKindRecord& k)
{
    int16_t parameter = o->frame;
    flyer_set_up(o, k.hp, k.circles, k.circle_count, k.margin_below, k.margin_sides,
                 FLYER_SET_UP_SPEED);
    o->frame = 0;
    if (k.burst_guns) {
        attach_part_to_list_a(0, GUN_KIND, o, -23, 11, 256, nullptr, 1);
        attach_part_to_list_a(1, GUN_KIND, o, 23, 11, 256, nullptr, 1);
    } else if (k.winged) {
        attach_part_to_list_b(0, WING_KIND, o, -7, -9, 320, nullptr, 0);
        attach_part_to_list_b(1, WING_KIND, o, -7, -9, 320, nullptr, 0);
        attach_part_to_list_b(2, WING_KIND, o, 7, -9, 192, nullptr, 0);
        attach_part_to_list_b(3, WING_KIND, o, 7, -9, 192, nullptr, 0);
    } else {
        attach_part_to_list_a(0, GUN_KIND, o, 0, 0, 256, nullptr, 0);
    }
    double tx = flyer_target_x(), ty = flyer_target_y();
    o->angle_f = angle_to(o->x, o->y, tx, ty);
    if (k.burst_guns) {
        o->aux_d1 = o->x > tx ? 48.0 : -48.0;
        o->aux_d3 = tx;
        o->aux_d4 = ty - 100.0;
    } else {
        o->aux_d1 = o->slot % 2 == 0 ? 60.0 : -60.0;
        o->aux_d2 = game_rand() % 3 + 5;
    }
    flyer_face_axis(o);
    if (k.winged) {
        o->counter_a = 8;
        if (parameter > 0) {  // perched: starts still, facing left
            o->aux_d0 = 0.0;
            o->angle_f = 512.0;
            o->step = RAM_PERCHED;
            o->y += 8.0;
        }
        o->frame = 0;
    }
}

static bool either_gun_busy(ObjectRecord* o)
{
    for (int32_t n = 0; n < 2; n++) {
        PartRecord* gun = part_in_list(o, false, n);
        if (gun && gun->aux_s1 > 0) return true;
    }
    return false;
}

// Approach, hover and dash of the drones.
static void drone_phase_step(ObjectRecord* o, const DroneKindRecord& k)
{
    double tx = flyer_target_x(), ty = flyer_target_y();
    double hover_x = tx + o->aux_d1, hover_y = ty - k.hover_height;
    bool alerted = o->awareness == AWARE_ALERTED;
    switch (o->step) {
    case FLIGHT_APPROACH:
        if (k.burst_guns) {
            if (flyer_on_screen(o, 0)) o->counter_c = 1;
            double px = alerted ? hover_x : o->aux_d3, py = alerted ? hover_y : o->aux_d4;
            flyer_turn_to_point(o, px, py);
            flyer_ease_speed(o, 0.05, 0.0);
            if (o->aux_d0 == 0.0) {
                o->step = FLIGHT_HOVER;
                o->aux_d2 = (game_rand() % 13 + 4) / 10.0;
                o->angle_f = angle_to(o->x, o->y, px, py);
            }
        } else if (flyer_approach(o, hover_x, ty + k.formation[o->slot % 3],
                                  k.formation_factor * o->aux_d2, hover_x, hover_y,
                                  k.brake_step)) {
            o->step = FLIGHT_HOVER;
            o->aux_d2 = (game_rand() % 13 + 4) / 10.0;
            o->angle_f = angle_to(o->x, o->y, hover_x, hover_y);
        }
        break;
    case FLIGHT_HOVER:
        flyer_hover_count(o, angle_to(o->x, o->y, hover_x, hover_y));
        if (o->phase % 60 == 0) o->aux_d2 = (game_rand() % k.reroll_mod + k.reroll_base) / 10.0;
        if (!k.burst_guns) flyer_ease_speed(o, 0.1, o->aux_d2);
        break;
    case FLIGHT_DASH: {
        flyer_dash_count(o, k.dash_length, true);
        double dash_speed = alerted ? k.dash_fast : k.dash_slow;
        if (k.burst_guns) o->aux_d2 = dash_speed;
        else flyer_ease_speed(o, 0.1, dash_speed);
        break;
    }
    default:
        break;
    }
    if (k.burst_guns) {
        // Stands still while its guns fire a burst.
        if (either_gun_busy(o)) o->aux_d2 = 0.0;
        flyer_ease_speed(o, 0.1, o->aux_d2);
    }
}

// The winged drone: brake, lock on, ram across one and a half times the
// locked distance, brake, fly on.
static void winged_ram_step(ObjectRecord* o, int16_t to_player)
{
    double tx = flyer_target_x(), ty = flyer_target_y();
    switch (o->step) {
    case RAM_BRAKE:
        if (flyer_brake(o)) o->step = RAM_LOCK;
        break;
    case RAM_LOCK:
        if (flyer_hold(o)) {
            o->aux_d4 = std::hypot(tx - o->x, ty - o->y);
            o->angle_f = angle_to(o->x, o->y, tx, ty);
            o->counter_b = 1;
            o->step = RAM_CHARGE;
        }
        break;
    case RAM_CHARGE: {
        int32_t d = difficulty < 0 ? 0 : (difficulty > 3 ? 3 : difficulty);
        if (o->counter_b > RAM_DELAY[d]) flyer_ease_speed(o, d < 2 ? 0.05 : 0.2, 6.4);
        if (o->aux_d3 > 1.5 * o->aux_d4) o->step = RAM_STOP;
        o->counter_b++;
        break;
    }
    case RAM_STOP:
        flyer_ease_speed(o, 0.1, 0.0);
        if (o->aux_d0 == 0.0) o->step = FLIGHT_APPROACH;
        break;
    case RAM_PERCHED:
        o->counter_b = 0;
        o->step = RAM_LOCK;
        break;
    default:
        break;
    }

    if (o->step <= FLIGHT_DASH &&
        o->fire_timer % scale_by_difficulty(1, 50, 0) == 0 && object_ready_to_fire(50, 1, o) &&
        sight_to_player_blocked(to_player, o->x, o->y) == 0 && !area_cleared)
        o->step = RAM_BRAKE;
    o->contact_damage = o->step == RAM_CHARGE ? 32 : 0;

    if (o->step == RAM_LOCK || o->step == RAM_CHARGE) {
        if (o->step == RAM_CHARGE) {
            o->angle = wrap_angle(o->angle + o->counter_a);
            o->counter_a = approach_int(2, o->counter_a, 64);
        }
        if (o->frame < 4) o->frame = 4;
        if (o->counter_b >= 4) o->frame = 5;
    } else {
        o->angle = (int16_t)turn_towards(0, o->angle, o->counter_a);
        o->counter_a = approach_int(4, o->counter_a, 8);
        o->frame = (int16_t)((o->ticks / 2) % 4);
    }
}

// Set 1 kind 10 orders both guns to fire a burst.
static void order_bursts(ObjectRecord* o)
{
    object_fire_blocked(angle_to(o->x, o->y, flyer_target_x(), flyer_target_y()), o);
    if (o->fire_timer % scale_by_difficulty(0, 128, is_fifth_slot_object(o) ? 1 : 0) == 0 &&
        object_ready_to_fire(128, 0, o) && flyer_on_screen(o, 16)) {
        for (int32_t n = 0; n < 2; n++) {
            PartRecord* gun = part_in_list(o, false, n);
            if (gun) gun->aux_s1 = 1;
        }
    }
}

static void run_drone(ObjectRecord* o, const DroneKindRecord& k)
{
    if (o->state == STATE_NEW) {
        drone_set_up(o, k);
        return;
    }
    if (!flyer_frame_runs(o)) return;
    int16_t to_player = angle_to(o->x, o->y, flyer_target_x(), flyer_target_y());
    FlightStep fs;
    if (flight_move(o, &fs, FLYER_SET_UP_SPEED, 1.0, 0.0, 0.0, k.winged ? &o->aux_d3 : nullptr) !=
        FLIGHT_FLYING)
        return;
    if (k.hit_mode_on_clear && area_cleared) o->hit_mode = HIT_SHOT_ONLY;
    if (o->step <= FLIGHT_DASH) drone_phase_step(o, k);
    if (k.winged) winged_ram_step(o, to_player);
    flight_collide(o, &fs);
    if (k.burst_guns) order_bursts(o);
    if (!k.winged) o->frame = (int16_t)((o->ticks / 2) % 4);
    if (area_cleared) o->state = STATE_DYING;
}

// The burst gun of set 1 kind 10: four shots 6 frames apart when ordered.
static void run_burst_gun(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    double target = start_flyer_gun_frame(part);
    bool alerted = owner->awareness == AWARE_ALERTED;
    if (part->list_pos == 0) target = clamp_angle(target, owner->angle, 256, 384);
    else target = clamp_angle(target, owner->angle, 128, 256);

    if (part->aux_s1 < 1) {
        part->bend = 0;
        if (!alerted) return;
        part->base_angle = turn_towards(target, part->base_angle, 4.8);
    } else {
        part->aux_s1++;
        if (part->aux_s1 % 6 == 0) {
            double y = part->y + part->body_dy;
            double mx = rotate_x(part->x, 18.0, 0.0, part->base_angle);
            double my = rotate_y(y, 18.0, 0.0, part->base_angle);
            if (!area_cleared)
                spawn_bullet(1, part->owner_slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                             BULLET_ARMED, 0, mx, my, 1.6, wrap_angle((int32_t)part->base_angle),
                             -1.0);
            part->bend++;
            part->recoil = 6.0;
            if (part->bend >= 4) part->aux_s1 = 0;
        }
        part->base_angle = turn_towards(target, part->base_angle, 0.2);
    }
    part->angle = part->base_angle;
}

void enemy_set1_kind07(ObjectRecord* record) { run_drone(record, DRONE_SET1_KIND07); }
void enemy_set2_kind07(ObjectRecord* record) { run_drone(record, DRONE_SET2_KIND07); }
void enemy_set2_kind10(ObjectRecord* record) { run_drone(record, DRONE_SET2_KIND10); }
void enemy_set3_kind07(ObjectRecord* record) { run_drone(record, DRONE_SET3_KIND07); }

void part_set1_kind11(PartRecord* part) { run_aimed_gun(part, 44, 1.6, true); }

void part_set2_kind11(PartRecord* part)
{
    if (part->image == 0) {
        run_aimed_gun(part, 44, 1.6, false);
        return;
    }
    if (carried_part_runs(part, 32.0)) run_burst_gun(part);
}

void part_set3_kind09(PartRecord* part)
{
    static const int16_t RAM_WING_ANGLE[4] = {640, 384, 896, 128};
    ObjectRecord* owner = part->owner;
    bool first;
    if (!carried_part_runs(part, 32.0, &first)) return;
    if (first) {
        part->roll_phase = (int16_t)part->base_angle;
        part->angle = 0.0;
    }
    follow_owner(part);
    int32_t slot = part->list_pos < 0 ? 0 : (part->list_pos > 3 ? 3 : part->list_pos);
    double rest_x = slot < 2 ? -7.0 : 7.0, rest_y = -9.0;
    int16_t rest_angle = slot < 2 ? 320 : 192;
    if (owner->step == RAM_LOCK || owner->step == RAM_CHARGE) {
        part->offset_x = approach(part->offset_x, 1.6, 0.0);
        part->offset_y = approach(part->offset_y, 1.6, 0.0);
        part->roll_phase = (int16_t)turn_towards(RAM_WING_ANGLE[slot], part->roll_phase, 16);
    } else {
        part->offset_x = approach(part->offset_x, 1.6, rest_x);
        part->offset_y = approach(part->offset_y, 1.6, rest_y);
        part->roll_phase = (int16_t)turn_towards(rest_angle, part->roll_phase, 16);
    }
    part->angle = wrap_angle(owner->angle + part->roll_phase);
}
