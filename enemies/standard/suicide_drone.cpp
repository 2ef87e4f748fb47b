// The suicide drone: flies into place above the player, bobs there, then
// turns and dives at the player in a straight line, exploding on contact.
//
// Fields used:
//   drone (object; the flight model's words as in flight.h)
//     step       0 approach and hover, 1 turn, 2 dive
//     phase      frames spent in step 0
//     aux_d0     flight speed (negative while bobbing down)
//     aux_d1     x offset of the hover point from the player (+-90)
//     aux_d2     approach speed target, then the dive's acceleration step
//     aux_d3/4   the hover point
//     counter_a  dive direction
//     counter_b  1 once hovering
//     counter_c  1 once on screen
//     walk_mode  0 bobbing up, 1 bobbing down
//   trail (part)
//     bend       set to 1 as the dive starts (the trail's flame then shows)
#include <cmath>

#include "core/angles.h"
#include "core/dispatch_standard.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "enemies/standard/flight.h"
#include "player/player.h"

static constexpr double DIVER_SPEED = 4.0;
static constexpr double DIVE_TOP_SPEED = 8.0;
static constexpr double BOB_SPEED = 0.8;
static constexpr int32_t DIVE_TURN = 24;
static constexpr int16_t DIVER_UP = 768;
static constexpr int16_t DIVER_APPROACH = 0;
static constexpr int16_t DIVER_TURN = 1;
static constexpr int16_t DIVER_DIVE = 2;
static constexpr int32_t TRAIL_KIND = 15;
static constexpr int32_t LAMP_KIND = 21;
static constexpr int32_t LAMP_IMAGE = 12;
static constexpr int16_t DIVER_FORMATION[3] = {-120, -200, -160};

static PartRecord* diver_trail(ObjectRecord* o) { return part_in_list(o, false, 0); }
static PartRecord* diver_lamp(ObjectRecord* o) { return part_in_list(o, true, 0); }
static void set_lamp(ObjectRecord* o, int16_t value)
{
    PartRecord* lamp = diver_lamp(o);
    if (lamp) lamp->blend_param = value;
}

static void diver_set_up(ObjectRecord* o)
{
    static const HitCircle CIRCLE = {18, 0, 0};
    flyer_set_up(o, 64, &CIRCLE, 1, 32, 64, DIVER_SPEED);
    o->frame = 0;
    attach_part_to_list_a(0, TRAIL_KIND, o, -24, 0, 512, nullptr, 0);
    attach_part_to_list_b(0, LAMP_KIND, o, 0, 0, 0, nullptr, LAMP_IMAGE);
    o->angle_f = angle_to(o->x, o->y, flyer_target_x(), flyer_target_y());
    o->aux_d1 = o->slot % 2 == 0 ? 90.0 : -90.0;
    o->aux_d2 = game_rand() % 3 + 5;
    o->aux_d3 = player_x;
    o->aux_d4 = player_y - 200.0;
    flyer_face_axis(o);
    o->angle = DIVER_UP;
}

// Approach, then hover bobbing along the upward heading until the player
// comes near (or it has waited long) with a clear line: the dive is decided.
static void diver_approach(ObjectRecord* o)
{
    double tx = flyer_target_x(), ty = flyer_target_y();
    if (flyer_on_screen(o, 0)) o->counter_c = 1;
    set_lamp(o, 0);
    o->phase++;
    o->aux_d3 = player_x + o->aux_d1;
    o->aux_d4 = player_y - 200.0;
    if (o->counter_c == 0) {
        flyer_turn_to_point(o, o->aux_d3, ty + DIVER_FORMATION[o->slot % 3]);
        flyer_ease_speed(o, 0.05, o->aux_d2 * 2.0 / 3.0);
        return;
    }
    if (o->counter_b == 0) {
        flyer_turn_to_point(o, o->aux_d3, o->aux_d4);
        flyer_ease_speed(o, 0.1, 0.0);
        if (o->aux_d0 <= 0.0) {
            o->angle_f = DIVER_UP;
            o->counter_b = 1;
            o->walk_mode = 0;
        }
    }
    if (o->counter_b != 1) return;
    if (o->walk_mode == 0) {
        flyer_ease_speed(o, 0.02, BOB_SPEED);
        if (o->aux_d0 >= BOB_SPEED) o->walk_mode = 1;
    } else {
        flyer_ease_speed(o, 0.02, -BOB_SPEED);
        if (o->aux_d0 <= -BOB_SPEED) o->walk_mode = 0;
    }
    o->aux_d2 = DIVER_SPEED;
    if ((std::hypot(tx - o->x, ty - o->y) < 120.0 || o->phase > 320) && flyer_on_screen(o, 0)) {
        o->counter_a = angle_to(o->x, o->y, tx, ty);
        if (sight_to_player_blocked(o->counter_a, o->x, o->y) == 0 && !area_cleared) {
            set_lamp(o, 1);
            o->step = DIVER_TURN;
            o->contact_damage = 1;
            o->phase = 0;
        }
    }
}

static void turn_body_to_dive(ObjectRecord* o)
{
    o->angle = (int16_t)turn_towards(o->counter_a, o->angle, DIVE_TURN);
    o->angle_f = o->angle;
}

void enemy_set1_kind10(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        diver_set_up(o);
        return;
    }
    if (o->state == STATE_DYING) enemy_die_explosive(o, 4, o->body_dy, 1.0);
    if (!flyer_frame_runs(o)) return;
    FlightStep fs;
    int32_t moved = flight_move(o, &fs, DIVER_SPEED, 1.0, 0.0, 0.0, nullptr);
    if (moved == FLIGHT_EMERGING) set_lamp(o, 0);
    if (moved != FLIGHT_FLYING) return;
    if (area_cleared) o->hit_mode = HIT_SHOT_ONLY;

    switch (o->step) {
    case DIVER_APPROACH:
        diver_approach(o);
        break;
    case DIVER_TURN:
        flyer_ease_speed(o, 0.1, 0.0);
        if (o->aux_d0 <= 0.0) {
            turn_body_to_dive(o);
            if (o->angle == o->counter_a) {
                o->step = DIVER_DIVE;
                PartRecord* trail = diver_trail(o);
                if (trail) trail->bend = 1;
                o->aux_d2 = 1.6;
            }
        }
        break;
    case DIVER_DIVE:
        turn_body_to_dive(o);
        flyer_ease_speed(o, o->aux_d2, DIVE_TOP_SPEED);
        o->aux_d2 = o->aux_d2 / 2.0 < 0.1 ? 0.1 : o->aux_d2 / 2.0;
        if (!flyer_on_screen(o, o->cull_margin)) {
            // Missed: gone without a sound beyond the screen edge.
            o->state = STATE_FREE;
            return;
        }
        break;
    default:
        break;
    }

    int32_t r = flight_contact(o, &fs);
    if (r >= 0) {
        if (o->contact_damage == 1) o->state = STATE_DYING;
        else flight_bounce(o, &fs, r, 0.0);
    }
    o->frame = (int16_t)((o->ticks / 2) % 4);
    if (area_cleared) o->state = STATE_DYING;
}
