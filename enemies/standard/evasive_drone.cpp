// The evasive drone: hovers above the player, fires aimed shots, and throws
// itself sideways out of the path of the player's shots.
//
// Fields used (the flight model's words as in flight.h):
//   step       0 approach, 1 hover, 2 dash
//   phase      frames hovered or dashed
//   aux_d0     flight speed (0 while sidestepping)
//   aux_d1     x offset of the hover point from the player (+-60)
//   aux_d2     the formation speed while approaching; once hovering a speed
//              factor (always 1.0)
//   aux_d3     sidestep speed
//   counter_a  sidestep direction
//   counter_b  dodge: 0 watching, 1 sidestep accelerating, 2 sidestep braking
//   bob_phase  dash heading
#include <cmath>

#include "core/angles.h"
#include "core/dispatch_standard.h"
#include "core/enemy_helpers.h"
#include "core/hits.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/standard/flight.h"
#include "player/aim.h"
#include "player/shots.h"

static constexpr int16_t DODGE_WATCHING = 0;
static constexpr int16_t DODGE_OUT = 1;
static constexpr int16_t DODGE_BRAKE = 2;
static constexpr int16_t WATCH_RADIUS = 240;
static constexpr double SHOT_LINE_ANGLE = 16.0;
static constexpr int32_t EVADER_GUN_KIND = 8;
static constexpr int16_t EVADER_FORMATION[3] = {-16, -48, -32};
static const HitCircle EVADER_CIRCLES[2] = {{9, -7, -5}, {10, 12, 0}};

// True when the shot in the slot, tested against the widened watch circle,
// would pass within reach of the drone.
static bool shot_threatens(ObjectRecord* o, int32_t s)
{
    if (shot_is_beam[s]) {
        double x1 = shot_origin_x[s], y1 = shot_origin_y[s];
        return segment_hits_object(&x1, &y1, shot_x[s], shot_y[s], shot_point_radius[s][0], o) !=
               NO_HIT;
    }
    if (shot_hits_enabled[s] != 1) return false;
    for (int32_t k = 0; k < SHOT_POINTS && shot_point_radius[s][k] != 0; k++) {
        double px = rotate_x(shot_x[s], shot_point_dx[s][k], shot_point_dy[s][k], shot_angle[s]);
        double py = rotate_y(shot_y[s], shot_point_dx[s][k], shot_point_dy[s][k], shot_angle[s]);
        if (circle_hits_object(0, shot_point_radius[s][k], px, py, o, nullptr, nullptr, nullptr,
                               nullptr) != NO_HIT)
            return true;
    }
    return false;
}

// Looks through the flying shots, lowest slot first, for one that flies at
// the drone or along the player's aim toward it; sidesteps at a right angle
// to its path, away from it.
static void watch_shots(ObjectRecord* o)
{
    o->hit_r[0] = WATCH_RADIUS;
    o->hit_dx[0] = o->hit_dy[0] = 0;
    o->hit_r[1] = 0;
    o->hit_dx[1] = o->hit_dy[1] = 0;
    for (int32_t s = 0; s < SHOT_SLOT_COUNT; s++) {
        if (shot_state[s] != 2) continue;
        double d = angle_to(shot_x[s], shot_y[s], o->x, o->y);
        bool considered = std::fabs(angle_diff_f(d, shot_direction[s])) <= SHOT_LINE_ANGLE ||
                          std::fabs(angle_diff_f(d, aim_angle)) <= SHOT_LINE_ANGLE;
        if (!considered || !shot_threatens(o, s)) continue;
        o->counter_b = DODGE_OUT;
        o->counter_a = angle_diff_f(d, shot_direction[s]) >= 0.0
                           ? wrap_angle(shot_direction[s] + 256)
                           : wrap_angle(shot_direction[s] - 256);
        return;
    }
}

static void evader_dodge(ObjectRecord* o)
{
    if (o->counter_b == DODGE_WATCHING) watch_shots(o);
    if (o->counter_b == DODGE_OUT) {
        o->aux_d0 = 0.0;
        o->angle_f = o->counter_a;
        o->aux_d3 = approach(o->aux_d3, 1.6, 9.6);
        if (o->aux_d3 >= 8.0) o->counter_b = DODGE_BRAKE;
    } else if (o->counter_b == DODGE_BRAKE) {
        o->aux_d3 = approach(o->aux_d3, 0.8, 0.0);
        if (o->aux_d3 == 0.0) o->counter_b = DODGE_WATCHING;
    }
    set_hit_circles(o, EVADER_CIRCLES, 2);
}

// The hover speed: fastest when the heading points where it wants to go.
static double evader_speed_target(ObjectRecord* o, double toward)
{
    return std::fabs(512.0 - std::fabs(angle_diff_f(toward, o->angle_f))) * 0.004 + 2.4;
}

static void evader_phase_step(ObjectRecord* o, double a)
{
    double tx = flyer_target_x(), ty = flyer_target_y();
    switch (o->step) {
    case FLIGHT_APPROACH:
        if (flyer_approach(o, tx + o->aux_d1, ty + EVADER_FORMATION[o->slot % 3], o->aux_d2,
                           tx + o->aux_d1, ty - 160.0, 0.05)) {
            o->step = FLIGHT_HOVER;
            o->aux_d2 = (game_rand() % 20 + 100) / 100;   // always 1; the draw counts
            o->angle_f = a;
        }
        break;
    case FLIGHT_HOVER:
        flyer_hover_count(o, a);
        if (o->phase % 60 == 0) o->aux_d2 = (game_rand() % 20 + 100) / 100;
        flyer_ease_speed(o, 0.1, o->aux_d2 * evader_speed_target(o, a));
        break;
    case FLIGHT_DASH:
        flyer_dash_count(o, 32, true);
        flyer_ease_speed(o, 0.1, evader_speed_target(o, o->bob_phase));
        break;
    default:
        break;
    }
}

void enemy_set4_kind09(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        static const HitCircle SET_UP_CIRCLES[2] = {{0, -7, -5}, {0, 12, 0}};
        flyer_set_up(o, 24, SET_UP_CIRCLES, 2, 24, 48, FLYER_SET_UP_SPEED);
        o->frame = 0;
        attach_part_to_list_a(0, EVADER_GUN_KIND, o, 0, 0, 256, nullptr, 0);
        o->angle_f = angle_to(o->x, o->y, flyer_target_x(), flyer_target_y());
        o->aux_d1 = o->slot % 2 == 0 ? 60.0 : -60.0;
        o->phase = 0;
        o->counter_a = o->counter_b = 0;
        o->aux_d2 = game_rand() % 3 + 5;
        o->aux_d3 = 0.0;
        flyer_face_axis(o);
        return;
    }
    if (!flyer_frame_runs(o)) return;
    FlightStep fs;
    if (flight_move(o, &fs, FLYER_SET_UP_SPEED, 1.0, o->aux_d3, o->counter_a, nullptr) !=
        FLIGHT_FLYING)
        return;
    if (area_cleared) o->hit_mode = HIT_SHOT_ONLY;
    double a = angle_to(o->x, o->y, flyer_target_x() + o->aux_d1, flyer_target_y() - 160.0);
    evader_dodge(o);
    evader_phase_step(o, a);
    if (flight_collide(o, &fs)) {
        // A wall ends the sidestep.
        o->aux_d3 = 0.0;
        o->counter_b = DODGE_WATCHING;
    }
    o->frame = (int16_t)((o->ticks / 2) % 4);
    if (area_cleared) o->state = STATE_DYING;
}

void part_set4_kind08(PartRecord* part) { run_aimed_gun(part, 48, 1.8, true); }
