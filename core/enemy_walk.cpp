// The shared walk of the walking enemies: eased walking speed, recoil from
// the player's push, ledge probes, the navigation codes the map places for
// walkers, the decision to go on, stop, turn back or jump, the move against
// the solid objects and the tile map, gravity, and death by crushing or by
// falling out of the map.
//
// Fields used:
//   aux_d0  move factor: a frame's x step is vx times the factor the map
//           pass left the frame before (slopes slow the walk; 0 standing)
//   aux_s4  the ground angle under the body, from the map pass
//   aux_s7  the walking direction the last decision left
//   aux_s8  the blocked side (-1 left, 1 right, 0 none), not walked toward
//   aux_s9  frames the blocked side has been kept; it is dropped at 64
#include <cmath>

#include "core/angles.h"
#include "core/collision.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/progress.h"
#include "player/player.h"

constexpr double WALK_GRAVITY = (double)0.24f;
constexpr double LIGHT_GRAVITY = (double)0.08f;
constexpr double LEDGE_DROP = 32.0;        // a drop this deep ahead is an edge
constexpr int16_t MIN_PROBE = 16;          // narrowest ledge probe
constexpr int16_t BLOCKED_SIDE_FRAMES = 64;

// Navigation codes, relative to V = 16 x (group - 1).
enum : int32_t {
    NAV_JUMP_EDGE = 34,   // jump at a wall or edge
    NAV_STOP = 35,
    NAV_CHASE_EDGE = 36,
    NAV_CHASE_HOLD = 37,
    NAV_PUSH_RIGHT = 38,
    NAV_PUSH_LEFT = 39,
    NAV_GATE_LEFT = 40,
    NAV_GATE_RIGHT = 41,
    NAV_CHASE_UP_HOLD = 42,
    NAV_CHASE_UP = 43,
    NAV_CHASE_AWARE = 44,
    NAV_JUMP = 45,
    NAV_VARIANT_A = 65,   // 65..71 and 72..78: jump variants
    NAV_VARIANT_B = 72,
};
static const int32_t variant_codes[7] = {34, 36, 37, 42, 43, 44, 45};

enum Decision { GO_ON, STOP, TURN_BACK, JUMP, CHASE_JUMP };

// What the walk learned this frame, handed between its steps.
struct WalkFrame {
    int32_t code;          // navigation code, relative to V
    double jump;           // jump speed h, 0 when the body cannot jump
    bool never_turns;      // h was negative
    bool edge;             // an edge or standing step was found
    int32_t map_wall;      // wall side of the map pass
    int16_t resume;        // the resume side b
    bool resumed;          // no_push_b was set this frame
};

// Surface y under (x, y) for a body of this height below its point.
static double ground_at(const ObjectRecord* o, int32_t search_mode, double x, double y,
                        int16_t* code)
{
    return find_ground_below(code, search_mode != 0, x, y, 0, o->map_down) + o->map_down;
}

static bool player_stands_above(const ObjectRecord* o)
{
    return player_motion == 0 && player_y + 32.0 < o->y;
}

// Step 10: the ledge probes of group-1 floor walkers. Moving, a deep drop
// ahead is an edge; standing, the body steps off a drop beside it.
static void probe_ledges(ObjectRecord* o, int32_t search_mode, double g0, double* nx,
                         WalkFrame* f)
{
    int16_t p = o->stance_width < MIN_PROBE ? MIN_PROBE : o->stance_width;
    if (*nx != o->x) {
        double ahead = *nx > o->x ? p : -p;
        if (ground_at(o, search_mode, *nx + ahead, o->y, nullptr) - g0 >= LEDGE_DROP) {
            if (ahead > 0) o->wall_right_now = 1;
            else o->wall_left_now = 1;
            f->edge = true;
            o->no_push_b = 1;
        }
        return;
    }
    double feet = o->y + o->map_down;
    double gl = ground_at(o, search_mode, o->x - p, o->y, nullptr);
    double gr = ground_at(o, search_mode, o->x + p, o->y, nullptr);
    int16_t step = 0;
    if (gl - g0 >= LEDGE_DROP || (gr >= feet && g0 - gr >= LEDGE_DROP)) step = 1;
    else if (gr - g0 >= LEDGE_DROP || (gl >= feet && g0 - gl >= LEDGE_DROP)) step = -1;
    if (step == 0) return;
    if (step > 0) o->wall_left_now = 1;
    else o->wall_right_now = 1;
    o->vx = step;
    *nx = o->x + step;
    f->edge = true;
    o->no_push_b = 1;
    f->resume = step;
}

// Step 14 at a wall or an edge (any code without a rule of its own).
static Decision decide_at_obstacle(ObjectRecord* o, WalkFrame& f, uint8_t no_turn)
{
    bool edge_ahead = (o->vx < 0.0 && o->wall_left_now) || (o->vx > 0.0 && o->wall_right_now);
    if (o->awareness == AWARE_UNAWARE) {
        if (f.code == NAV_JUMP_EDGE && f.jump > 0.0) return JUMP;
        if (!f.never_turns) {
            double p = player_hit_circle_x(0);
            bool ahead = o->facing_row <= 1 ? p < o->x : p > o->x;
            if (ahead) return STOP;
        }
        return TURN_BACK;
    }
    Decision d = GO_ON;
    bool explicit_stop = false;
    if (f.jump <= 0.0) {
        d = STOP;
    } else if (f.code == NAV_JUMP_EDGE) {
        d = f.edge && !edge_ahead ? GO_ON : JUMP;
    } else if (f.code == NAV_STOP) {
        d = STOP;
    } else if (f.code == NAV_CHASE_EDGE) {
        if (!f.edge) d = CHASE_JUMP;
        else if (edge_ahead && no_turn == 0) d = player_stands_above(o) ? CHASE_JUMP : GO_ON;
        else d = GO_ON;
    } else if (f.code == NAV_CHASE_HOLD) {
        if (!f.edge) {
            o->on_floor = 1;
            d = CHASE_JUMP;
        } else if (!edge_ahead) {
            d = STOP;
        } else if (no_turn && (!player_stands_above(o) || player_motion != 0)) {
            d = STOP;
            explicit_stop = true;
        } else {
            o->on_floor = 1;
            d = CHASE_JUMP;
        }
    } else if (f.map_wall != 0) {
        d = JUMP;  // over the wall, with a lower jump
        f.jump *= 0.6;
    }
    if (no_turn && d == STOP && !explicit_stop) d = GO_ON;
    return d;
}

// Step 14: the navigation decision.
static Decision decide(ObjectRecord* o, WalkFrame* f, double nx, uint8_t no_turn)
{
    o->no_push = 0;
    bool unaware = o->awareness == AWARE_UNAWARE;
    bool player_right = player_facing > 1;
    bool object_right = o->facing_row > 1;
    switch (f->code) {
    case NAV_PUSH_RIGHT:
        o->dir_x = 1;
        o->aux_s8 = -1;
        o->no_push = 1;
        return GO_ON;
    case NAV_PUSH_LEFT:
        o->dir_x = -1;
        o->aux_s8 = 1;
        o->no_push = 1;
        return GO_ON;
    case NAV_GATE_LEFT:
    case NAV_GATE_RIGHT: {
        bool left_gate = f->code == NAV_GATE_LEFT;
        o->aux_s8 = left_gate ? -1 : 1;
        bool moving_in = left_gate ? nx < o->x : nx > o->x;
        if (!moving_in) return GO_ON;
        if (unaware && player_right == object_right) return TURN_BACK;
        return STOP;
    }
    case NAV_CHASE_UP_HOLD:
    case NAV_CHASE_UP:
        if (o->awareness == AWARE_ALERTED && player_stands_above(o)) {
            if (f->code == NAV_CHASE_UP_HOLD) o->on_floor = 1;
            return CHASE_JUMP;
        }
        return GO_ON;
    case NAV_CHASE_AWARE:
        return o->awareness == AWARE_AWARE ? CHASE_JUMP : GO_ON;
    case NAV_JUMP:
        return JUMP;
    default:
        break;
    }
    if (f->map_wall == 0 && !f->edge) return GO_ON;
    return decide_at_obstacle(o, *f, no_turn);
}

// Step 18: a floor walker dies when it falls to a kill line or is caught by
// the chasing wall.
static void check_fall_out(ObjectRecord* o, int32_t search_mode)
{
    if (o->max_hp <= 0 || o->counted) return;
    double ground = ground_at(o, search_mode, o->x, o->y, nullptr);
    double ly = kill_line_y, lx = kill_line_x, m = chasing_wall_margin;
    bool dies = o->was_airborne && !o->airborne && ly >= 0.0 && ly - 16.0 <= ground;
    if (chasing_wall_kind >= 0) {
        if (ly >= 0.0 && ly + m <= ground) dies = true;
        if (ly < 0.0 && lx >= 0.0 && o->x < lx + m) dies = true;
    }
    if (dies) o->state = STATE_DYING;
}

void walk_with_map_collision(ObjectRecord* o, int32_t group, int16_t resume_side,
                             int32_t tilt_rate, uint8_t forced, int32_t search_mode,
                             uint8_t ceiling, uint8_t no_turn, double w, double h)
{
    WalkFrame f = {0, h, false, false, 0, resume_side, false};
    int32_t v = 16 * (group - 1);

    // 1-2. Knock and resume.
    if (o->walk_flag[0] == 1 && o->walk_flag[1] == 1) {
        w = 0.0;
        if (o->vx == 0.0) o->walk_flag[0] = o->walk_flag[1] = 0;
    }
    if (group != 1) {
        o->no_push_b = 0;
    } else if (o->no_push_b) {
        o->dir_x = f.resume;
        if (w <= 0.0) w = 1.6;
    }

    // 3. The blocked side and its timer.
    if (o->dir_x == o->aux_s8) o->dir_x = 0;
    if (o->aux_s9 > 0) o->aux_s9++;
    else if (o->dir_x != 0 && o->aux_s8 != 0) o->aux_s9 = 1;
    if (o->aux_s9 >= BLOCKED_SIDE_FRAMES) o->aux_s8 = o->aux_s9 = 0;

    // 4. Jump speed.
    if (f.jump < 0.0) {
        f.never_turns = true;
        f.jump = 0.0;
    }
    if (f.jump > 0.0 && f.jump <= 0.1) f.jump = 0.0;

    // 5. Push-out of an embedded body.
    if (!o->waiting) {
        bool moved = o->map_flag == 1 ? push_out_of_floor(ceiling == 0 ? 1 : 0, w, o)
                                      : push_out_of_wall(w, o);
        if (moved) return;
    }

    // 6-8. Walking speed.
    if (o->timer > 0) w = 0.0;
    if (!o->airborne && (o->facing_row == 1 || o->facing_row == 2)) w = 0.0;
    int16_t side = (o->waiting || o->on_floor) ? 0 : o->dir_x;
    if (tilt_rate > 0) {
        o->angle = (int16_t)turn_towards(o->aux_s4, o->angle, tilt_rate);
        o->bob_phase = (int16_t)turn_towards(o->aux_s4, o->bob_phase, tilt_rate);
    }
    double target = std::fabs(w) * side;
    if (!(o->airborne && target * o->vx < 0.0)) {
        double d = 0.5;
        if (o->walk_flag[0] == 1) {
            d = o->walk_flag[1] ? 0.25 : 0.1;
            if (o->kind == 0 && standard_set == 3) d = 0.25;
        }
        o->vx = approach(o->vx, d, target);
    }
    double recoil_x = o->recoil_speed * cos_at(o->recoil_dir);
    double recoil_y = o->recoil_speed * sin_at(o->recoil_dir);
    if (o->vx * recoil_x < 0.0) o->vx = 0.0;

    // 9. Tentative position. The move factor of this frame is the one the
    // map left last frame (slopes slow the walk); it is renewed for the
    // map pass below.
    double nx = o->x + o->vx * o->aux_d0 + recoil_x;
    double ny = o->y + o->vy + recoil_y;
    o->aux_d0 = (o->vx != 0.0 || side != 0) ? 1.0 : 0.0;
    o->was_airborne = o->airborne;
    if (!o->airborne && o->walk_mode == 1) o->airborne = 1;

    // 10. Ground probes and the navigation code under the body.
    o->no_push_b = 0;
    int16_t code = 0;
    double g0;
    if (ceiling) {
        g0 = find_ceiling_above(&code, search_mode != 0, o->x, o->y, 0, o->map_up) - o->map_up;
    } else {
        g0 = ground_at(o, search_mode, o->x, o->y, &code);
        if (group == 1) probe_ledges(o, search_mode, g0, &nx, &f);
    }
    f.resumed = o->no_push_b != 0;

    // 11. Jump variants of the codes, and knocked bodies braking.
    f.code = code - v;
    if (code >= v + NAV_VARIANT_A && code < v + NAV_VARIANT_B) {
        f.code = variant_codes[code - v - NAV_VARIANT_A] - v;
        f.jump *= 0.8;
    } else if (code >= v + NAV_VARIANT_B && code <= v + NAV_VARIANT_B + 6) {
        f.code = variant_codes[code - v - NAV_VARIANT_B] - v;
        f.jump *= 0.6;
    }
    if (f.code >= 33 && f.code <= 37) {
        if (o->walk_flag[0] == 1) o->walk_flag[1] = 1;
        if ((o->dir_x < 0 && o->wall_left_now) || (o->dir_x > 0 && o->wall_right_now))
            f.edge = true;
    }

    // 12-13. Movement against the solid objects, then the tile map.
    int32_t w_result = 0, object_wall = 0, squeezed = 0;
    double object_y = ny;
    if (!ceiling) {
        int32_t platform = -1, carried = 0;
        w_result = resolve_solid_object_collision(&nx, &ny, o->airborne != 0, &object_wall,
                                                  &squeezed, &platform, &carried,
                                                  o->map_half_w, o->map_up, o->map_down, o->x,
                                                  o->y);
        object_y = ny;
    }
    // A body is in the air when it moves away from the surface it walks
    // on: up from a floor, down from a ceiling. A ceiling walker is pulled
    // up every frame and stays on its ceiling.
    bool leaving = ceiling ? ny > o->y : ny < o->y;
    int32_t map_wall = 0;
    int32_t m_result = resolve_map_collision(&nx, &ny, o->airborne || leaving, false,
                                             &o->aux_d0, &o->aux_s4, &map_wall, ceiling != 0,
                                             o->map_half_w, o->map_up, o->map_down, o->x,
                                             o->y);
    f.map_wall = map_wall;
    if (squeezed || w_result * m_result < 0 || object_wall * map_wall < 0) {
        damage_object(o, o->max_hp + 1, -1, -1);
        return;
    }
    if ((object_wall < 0 || map_wall < 0) && o->vx > 0.0) o->vx = 0.0;
    if ((object_wall > 0 || map_wall > 0) && o->vx < 0.0) o->vx = 0.0;
    if (m_result > 0) {
        if (w_result > 0 && object_y < ny) ny = object_y;
        o->vy = 0.0;
        o->airborne = 0;
        o->on_floor = 0;
    } else if (w_result < 1) {
        if ((m_result < 0 || w_result < 0) && o->vy < 0.0) o->vy = 0.0;
        o->airborne = 1;
    } else {
        o->vy = 0.0;
        o->airborne = 0;
        o->on_floor = 0;
    }

    // 14-15. Navigation decision and its limits.
    Decision d = decide(o, &f, nx, no_turn);
    if (forced) {
        o->on_floor = 0;
        if (d == CHASE_JUMP) d = GO_ON;
    }
    if ((d == JUMP || d == CHASE_JUMP) && (o->timer > 0 || f.jump == 0.0)) d = GO_ON;
    if (f.jump == 0.0 && f.edge && d != STOP && d != TURN_BACK) d = STOP;
    o->aux_s7 = o->dir_x;

    // 16. Apply it.
    if (d == STOP || d == TURN_BACK) {
        if (o->vx != 0.0) o->aux_s8 = o->vx < 0.0 ? -1 : 1;
        o->dir_x = (int16_t)-o->dir_x;
        o->aux_s7 = o->dir_x;
        if (d == STOP && !f.resumed) o->dir_x = 0;
        o->vx = 0.0;
        if (o->recoil_speed == 0.0) nx = o->x;
    } else if (d == JUMP || d == CHASE_JUMP) {
        if (!o->airborne && !o->was_airborne) {
            o->airborne = 1;
            o->vy = ceiling ? f.jump : -f.jump;
        }
    }

    // 17. New position and gravity.
    bool moved_x = nx != o->x;
    o->x = nx;
    o->y = ny;
    double g = o->walk_mode != 0 ? LIGHT_GRAVITY : WALK_GRAVITY;
    o->vy += ceiling ? -g : g;
    if (!moved_x) o->vx = 0.0;

    // 18. Falling out of the map.
    if (!ceiling) check_fall_out(o, search_mode);

    // 19. The end of a knock.
    if (o->walk_flag[0] == 1) {
        if (o->vx == 0.0 || o->airborne) o->walk_flag[0] = 0;
    }
    if (o->airborne) o->no_push = 1;

    // 20. A group-1 walker at a wall or edge with no side takes the resume side.
    if (group == 1 && (o->wall_left_now || o->wall_right_now) && o->dir_x == 0)
        o->dir_x = f.resume;
}
