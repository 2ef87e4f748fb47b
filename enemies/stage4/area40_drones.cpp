// Area 40: the evasive drone with an ending of its own, the diving drone,
// and the rule that keeps both out of the sliding elevator's space.
//
// Evasive drone: the standard evasive drone's record (step 0-2 its own
// steering); after 1600 frames step 10 brakes and step 11 charges along a
// heading fixed at the player, until the drone leaves the view.
//
// Fields used:
// Evasive drone (object kind 25):
//   step       0-2 the standard drone's steering, 10 braking, 11 charging
//   aux_d0     speed along angle_f
// Diving drone (object kind 27):
//   step       0 approach and hover, 1 aiming, 2 diving
//   phase      frames spent in step 0
//   counter_a  dive direction
//   counter_b  1 once it hovers
//   counter_c  1 once committed to the approach
//   aux_d0     speed along angle_f (the bob's speed while it hovers)
//   aux_d1     side offset from the player
//   aux_d2     approach speed, later the dive's acceleration step (halving to 0.1)
//   aux_d3, aux_d4  hover point
//   walk_mode  hover bob: 0 rising speed, 1 falling
//   List A 0 the jet flame (lit by its bend), list B 0 the lamp (blend_param
//   0 dark, 1 lit).
#include "core/dispatch_stage4.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/dispatch_standard.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "core/view.h"
#include "enemies/standard/flight.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/player.h"
#include "player/shake.h"
#include "player/shots.h"

constexpr int32_t DRONE_PATIENCE = 1600;
constexpr int16_t DRONE_BRAKING = 10;
constexpr int16_t DRONE_CHARGING = 11;
constexpr double DRONE_CHARGE_SPEED = 4.8;
constexpr double DRONE_EASE = 0.1;
constexpr double ELEVATOR_SPACE_SPEED = 1.6;

// While the elevator slides it publishes its right edge and top
// (area_scratch_a) and the foot of the shaft below it (area_scratch_b[0]);
// a flyer inside that space is sent up when above the platform's top, else
// to the right. True when the flyer was moved out.
static bool steer_out_of_elevator_space(ObjectRecord* o)
{
    if (area_scratch_a[0] <= 0.0) return false;
    if (o->y + o->map_down < area_scratch_a[1] || o->y - o->map_down > area_scratch_b[0] ||
        o->x - o->map_half_w > area_scratch_a[0])
        return false;
    o->aux_d0 = ELEVATOR_SPACE_SPEED;
    o->angle_f = area_scratch_a[1] > o->y ? 768.0 : 0.0;
    return true;
}

static void brake_then_charge(ObjectRecord* o)
{
    if (o->step < DRONE_BRAKING && o->ticks > DRONE_PATIENCE) o->step = DRONE_BRAKING;
    if (o->step == DRONE_BRAKING) {
        o->aux_d0 = approach(o->aux_d0, DRONE_EASE, 0.0);
        if (o->aux_d0 == 0.0) {
            o->step = DRONE_CHARGING;
            o->angle_f = angle_to(o->x, o->y + o->body_dy, player_hit_circle_x(0),
                                  player_hit_circle_y(0));
        }
    } else if (o->step == DRONE_CHARGING) {
        o->aux_d0 = approach(o->aux_d0, DRONE_EASE, DRONE_CHARGE_SPEED);
    }
    if ((o->step == DRONE_BRAKING || o->step == DRONE_CHARGING) && o->view_margin >= 0 &&
        (is_off_screen_x(1, o->x, o->view_margin) || is_off_screen_y(1, o->y, o->view_margin)))
        o->state = STATE_FREE;
}

void enemy_area40_kind25(ObjectRecord* o)
{
    bool setting_up = o->state == STATE_NEW;
    enemy_set4_kind09(o);
    if (o->state == STATE_FREE) return;
    brake_then_charge(o);
    if (o->state != STATE_ACTIVE) return;
    if (setting_up) {
        o->angle_f = player_hit_circle_x(0) < o->x ? 640.0 : 128.0;
        o->cull_margin = -1.0;
    }
    steer_out_of_elevator_space(o);
}

// ---------------------------------------------------------------- diving drone
// (its fields: see the table at the top of the file)

constexpr int32_t DIVER_HP = 64;
constexpr int32_t DIVER_FLAME_KIND = 30;
constexpr int32_t DIVER_LAMP_KIND = 21;
constexpr double DIVER_START_SPEED = 4.0;
constexpr double DIVER_HOVER_ABOVE = 200.0;
constexpr double DIVER_BOB = 0.8;
constexpr double DIVER_STRIKE_RANGE = 96.0;
constexpr int32_t DIVER_HOVER_FRAMES = 320;
constexpr double DIVER_AIM_TURN = 24.0;
constexpr double DIVER_DIVE_SPEED = 8.0;
constexpr int16_t DIVER_APPROACH = 0, DIVER_AIMING = 1, DIVER_DIVING = 2;

static void set_diver_lamp(ObjectRecord* o, int16_t on)
{
    PartRecord* lamp = part_in_list(o, true, 0, true);
    if (lamp) lamp->blend_param = on;
}

static void set_up_diver(ObjectRecord* o)
{
    static const HitCircle CIRCLE = {15, 0, 0};
    o->state = STATE_ACTIVE;
    set_enemy_hp(o, DIVER_HP);
    set_hit_circles(o, &CIRCLE, 1);
    o->view_margin = 32.0;
    o->cull_margin = -1.0;
    o->aux_d0 = DIVER_START_SPEED;
    set_object_boxes(o, 16, 16, 16, 16, 16, 16);
    o->stance_width = 16;
    o->frame = 0;
    o->airborne = 1;
    PartRecord* flame =
        attach_part_to_list(o, false, 0, DIVER_FLAME_KIND, -18.0, 0.0, 512.0, nullptr, 0);
    if (!flame) return;
    flame->bright = 192;
    if (!attach_part_to_list(o, true, 0, DIVER_LAMP_KIND, 0.0, 0.0, 0.0, nullptr, 12)) return;
    if (spawn_wave == 6)
        o->angle_f = 768.0;
    else
        o->angle_f = player_hit_circle_x(0) < o->x ? 640.0 : 128.0;
    o->aux_d1 = o->slot % 2 == 0 ? 60.0 : -60.0;
    o->aux_d2 = 5 + game_rand() % 3;
    o->aux_d3 = player_x;
    o->aux_d4 = player_y - DIVER_HOVER_ABOVE;
    if (o->push_out != 2 && o->push_out != -2) face_player_axis(o);
    o->angle = 768;
}

static void hover_bob(ObjectRecord* o)
{
    if (o->walk_mode == 1) {
        o->aux_d0 = approach(o->aux_d0, 0.02, -DIVER_BOB);
        if (o->aux_d0 <= -DIVER_BOB) o->walk_mode = 0;
    } else {
        o->aux_d0 = approach(o->aux_d0, 0.02, DIVER_BOB);
        if (o->aux_d0 >= DIVER_BOB) o->walk_mode = 1;
    }
}

static void approach_and_hover(ObjectRecord* o)
{
    bool on_screen = !is_off_screen(1, o->x, o->y, 0.0);
    bool patience_out = o->ticks > DRONE_PATIENCE;
    if (on_screen || patience_out) o->counter_c = 1;
    set_diver_lamp(o, 0);
    o->phase++;
    o->aux_d3 = player_x + o->aux_d1;
    o->aux_d4 = player_y - DIVER_HOVER_ABOVE;
    if (o->counter_c != 1) {
        o->aux_d0 = approach(o->aux_d0, 0.05, o->aux_d2);
    } else if (o->counter_b == 0) {
        o->angle_f = turn_towards(angle_to(o->x, o->y, o->aux_d3, o->aux_d4), o->angle_f, 4.0);
        o->aux_d0 = approach(o->aux_d0, 0.05, 0.0);
        if (o->aux_d0 <= 0.0) {
            o->angle_f = 768.0;
            o->counter_b = 1;
            o->walk_mode = 0;
        }
    }
    if (o->counter_b != 1) return;
    hover_bob(o);
    double px = player_hit_circle_x(0), py = player_hit_circle_y(0);
    bool near = std::hypot(px - o->x, py - o->y) < DIVER_STRIKE_RANGE;
    if (!(((near || o->phase > DIVER_HOVER_FRAMES) && on_screen) || patience_out)) return;
    o->counter_a = angle_to(o->x, o->y, px, py);
    if ((sight_to_player_blocked(o->counter_a, o->x, o->y) == 0 && area_cleared != 1) ||
        patience_out) {
        set_diver_lamp(o, 1);
        o->step = DIVER_AIMING;
        o->contact_damage = 1;
        o->phase = 0;
    }
}

static void turn_to_dive(ObjectRecord* o)
{
    o->angle = (int16_t)turn_towards(o->counter_a, o->angle, DIVER_AIM_TURN);
    o->angle_f = o->angle;
}

static void aim_and_dive(ObjectRecord* o)
{
    if (o->step == DIVER_AIMING) {
        o->aux_d0 = approach(o->aux_d0, 0.1, 0.0);
        if (o->aux_d0 > 0.0) return;
        turn_to_dive(o);
        if (o->angle != o->counter_a) return;
        o->step = DIVER_DIVING;
        PartRecord* flame = part_in_list(o, false, 0, true);
        if (flame) flame->bend = 1;
        o->aux_d2 = 1.6;
    } else if (o->step == DIVER_DIVING) {
        turn_to_dive(o);
        o->aux_d0 = approach(o->aux_d0, o->aux_d2, DIVER_DIVE_SPEED);
        o->aux_d2 = std::max(o->aux_d2 / 2.0, 0.1);
    }
}

static void diver_blows_up(ObjectRecord* o)
{
    start_screen_shake(4);
    alloc_shot_slot(3, o->x, o->y + o->body_dy, 0, 1.0);
    if (!is_off_screen(1, o->x, o->y, o->view_margin)) burst_explosion(1, o->x, o->y);
    o->state = STATE_FREE;
    request_se(SE_ENEMY_DEATH2);
}

void enemy_area40_kind27(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_diver(o);
        return;
    }
    if (o->state == STATE_DYING) {
        diver_blows_up(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    notice_player(o, 192, 256);
    FlightStep fs;
    int32_t moved = flight_move(o, &fs, DIVER_START_SPEED, 1.0, 0.0, 0.0, nullptr);
    if (moved == FLIGHT_EMERGING) set_diver_lamp(o, 0);
    if (moved != FLIGHT_FLYING) return;
    if (area_cleared == 1) o->hit_mode = HIT_SHOT_ONLY;
    if (o->step == DIVER_APPROACH)
        approach_and_hover(o);
    else
        aim_and_dive(o);
    int32_t wall = flight_contact(o, &fs);
    if (o->state == STATE_ACTIVE && wall >= 0) {
        if (o->contact_damage >= 1)
            o->state = STATE_DYING;
        else
            flight_bounce(o, &fs, wall, 0.0);
    }
    if (o->state == STATE_ACTIVE)
        o->frame = steer_out_of_elevator_space(o) ? (int16_t)((o->ticks / 2) % 4) : 0;
}
