// The area-35 boss's four legs, five segments each (hip, second, third,
// lower segment and a foot with its jet). They step while the body walks,
// fold during its leap, bend with its crouch and landing squat, shield the
// body on the near side once it is down, and collapse when it dies.
// The segment is told by its image: 0-7 the segments (even left, odd
// right), 6-7 the lower segments, 8 and up the foot.
//
// Fields used (the body's words: area35.h):
// Segments (part kind 24):
//   aux_i3     1 a near leg (drawn at the body's brightness; shields the body)
//   aux_b1     hip, second and third segments: 1 marks a crushing piece (read
//              only by the crushing test, which this boss does not run)
//   aux_d4     third segment: the foot's reach (32) for plant_leg_part
//   bend       second and third segments: plant_leg_part's knee and foot bend
//              (a lower segment reads its third segment's)
//   mirror_angle  second segment: written by plant_leg_part; not read here
// Lower segments:
//   aux_d1     its y, held while the body sinks onto it
//   bend       1 once its dust puffed in the squat
//   mirror_angle  the knee bend seen last (dust when it straightens)
// Toppling third segment (the wreck):
//   bend       the y its pivot falls to (ground under the tip, less 50)
//   aux_d0     the pivot's falling speed
//   aux_d2     the pivot's y
//   aux_d1, aux_d3, aux_d4, aux_s1  swing_part_on_arc's own (pivot x, the
//              start angle's cosine and sine, turn rate); aux_d4 is the
//              topple length (235) until the first swing
// Body (object): step, phase (the intro's saved body_dy), body_dy, bright.
#include "core/dispatch_stage3.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/collision.h"
#include "core/enemy_basics.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/random.h"
#include "enemies/stage3/area35.h"
#include "player/effects/effects.h"

constexpr int16_t LEG_WRECK = 4;
constexpr int16_t BOSS_BURSTING = 4;
constexpr int32_t FOOT_HIDDEN = 12;
constexpr double TOPPLE_LENGTH = 235.0;
constexpr double TOPPLE_GRAVITY = (double)0.12f;

static bool is_foot(const PartRecord* p) { return p->image >= 8; }
static bool is_lower(const PartRecord* p) { return p->image == 6 || p->image == 7; }

static void set_up(PartRecord* p)
{
    static const int16_t hip[2][2][3] = {{{38, 21, 2}, {33, 91, 3}}, {{38, 21, -2}, {33, 91, -3}}};
    static const int16_t second[2][2][3] = {{{30, 39, -2}, {30, 100, 19}},
                                            {{30, 39, 2}, {30, 100, -19}}};
    static const int16_t third[2][6][3] = {
        {{42, 29, -15}, {34, 93, -18}, {25, 145, -8}, {22, 188, -5}, {16, 223, -3}, {404, 74, 360}},
        {{42, 29, 15}, {34, 93, 18}, {25, 145, 8}, {22, 188, 5}, {16, 223, 3}, {404, 74, -360}}};
    static const int16_t lower[2][3][3] = {{{24, -8, 8}, {24, -40, 40}, {24, 8, 40}},
                                           {{24, 8, 8}, {24, 40, 40}, {24, -8, 40}}};
    int32_t v = p->image;
    int32_t side = v % 2;
    p->aux_i3 = p->bright == 255 ? 1 : 0;
    if (v <= 5) {
        p->view_margin = 320.0;
        if (v <= 1) set_part_circles(p, hip[side], 2);
        else if (v <= 3) set_part_circles(p, second[side], 2);
        else {
            set_part_circles(p, third[side], 6);
            p->aux_d4 = 32.0;
        }
        p->hp = p->max_hp = -1;
        p->roll_phase = (int16_t)p->angle;
        p->hit_mode = HIT_NEITHER;
        p->aux_b1 = 1;
    } else if (is_lower(p)) {
        p->view_margin = 96.0;
        set_part_circles(p, lower[side], 3);
        p->hp = p->max_hp = -1;
        p->angle = 0.0;
        p->hit_mode = HIT_NEITHER;
    } else {
        p->view_margin = 48.0;
        p->hit_r[0] = -1;
        p->blend = 1;
        p->blend_param = 255;
        p->image = FOOT_HIDDEN;
    }
    p->state = STATE_ACTIVE;
}

// Far legs are drawn at three quarters of the body's brightness; the near
// legs stop shots once the body has come down from its leap.
static void shade_and_shield(PartRecord* p, const ObjectRecord* body)
{
    p->bright_fixed = p->aux_i3 == 1 ? body->bright : (int32_t)(0.75 * body->bright);
    p->hit_mode = p->aux_i3 == 1 && body->step >= AREA35_PHASE_FALL ? HIT_TOUCH_AND_SHOT
                                                                    : HIT_NEITHER;
}

static void puff_dust(double x)
{
    spawn_effect(11, 1, x, AREA35_GROUND_Y, 0.0, 0, game_rand() % 1024, 1.0);
}

static void run_lower(PartRecord* p, const ObjectRecord* body)
{
    shade_and_shield(p, body);
    follow_owner_part(p);
    apply_part_recoil(p);
    if (body->step == AREA35_PHASE_SQUAT || body->step == AREA35_PHASE_RECOVER) {
        // The lower legs stay put while the body sinks onto them.
        if (p->bend == 0 || p->ticks % 24 == 0) puff_dust(p->x);
        p->bend = 1;
        p->y = p->aux_d1 + 8.0;
    } else {
        p->aux_d1 = p->y;
        PartRecord* parent = p->parent;
        int32_t knee = parent ? parent->bend : 0;
        // The third segment's knee has just straightened: the foot is down.
        if (p->mirror_angle != 0 && knee == 0) puff_dust(p->x);
        p->mirror_angle = knee;
    }
    p->angle = 0.0;
}

static void fold_for_leap(PartRecord* p, const ObjectRecord* body)
{
    static const double target[6] = {512, 0, 384, 128, 64, 448};
    static const double step[6] = {6, 6, 8, 8, 2, 2};
    if (p->parent) follow_owner_part_unmirrored(p);
    else follow_owner_unmirrored(p);
    if (p->image <= 5) p->angle = turn_towards(target[p->image], p->angle, step[p->image]);
    if (!body->airborne) p->angle = wrap_angle_f(p->angle + body->bob_phase);
}

// Bends the segment with the body's sink in the intro, or with its bob in
// combat.
static void follow_sink(PartRecord* p, const ObjectRecord* body)
{
    int32_t v = is_foot(p) ? 8 : p->image;
    int32_t s = body->body_dy;
    if (body->step >= 0) {
        p->body_dy = (int16_t)(v <= 1 ? s : v <= 3 ? s / 2 : 0);
        return;
    }
    if (body->step == AREA35_PHASE_LEAP) return;
    int32_t d0 = s - body->phase;
    int32_t lift, turn;
    if (v <= 1) {
        lift = s;
        turn = d0;
    } else if (v <= 3) {
        lift = s * 7 / 8;
        turn = d0 / 2;
    } else {
        lift = s * 6 / 8;
        turn = d0 * 3 / 8;
    }
    p->body_dy = (int16_t)lift;
    p->angle = wrap_angle_f(p->angle + (v % 2 == 0 && v != 8 ? turn : -turn));
}

// The third segment starts to topple outward: its pivot drops toward the
// ground below its tip.
static void start_topple(PartRecord* p)
{
    p->aux_d4 = TOPPLE_LENGTH;
    p->ticks = 0;
    double a = p->angle;
    double tip_x = p->x + TOPPLE_LENGTH * cos_at(a);
    double ground = find_ground_below(nullptr, false, tip_x, p->y, 0, 0);
    p->bend = (int32_t)(ground - TOPPLE_LENGTH * sin_at(a)) - 50;
    p->aux_d0 = 0.0;
    p->aux_d2 = std::min(p->y, (double)p->bend);
    p->y = p->aux_d2;
    spawn_effect(1, 1, p->x, p->y, 0.0, 0, game_rand() % 1024, 1.0);
    spawn_effect(1, 1, p->x + TOPPLE_LENGTH * cos_at(a), p->y + TOPPLE_LENGTH * sin_at(a), 0.0, 0,
                 game_rand() % 1024, 1.0);
}

static void run_common(PartRecord* p, ObjectRecord* body)
{
    shade_and_shield(p, body);
    bool left = p->list_pos <= 2;
    int32_t lean = (body->vx < 0.0) == left ? -32 : 32;
    if (body->step == AREA35_PHASE_LEAP) {
        fold_for_leap(p, body);
    } else {
        plant_leg_part(body, p, 64, lean, 320, 16, 0, 0, (int32_t)(0.75 * p->aux_d4), 496, 368,
                       17);
    }
    follow_sink(p, body);
    if (p->state == STATE_DYING && body->state == BOSS_BURSTING && body->ticks >= 64) {
        p->state = LEG_WRECK;
        if (p->image == 4 || p->image == 5) start_topple(p);
    }
}

static void run_wreck(PartRecord* p)
{
    int32_t v = p->image;
    if (v == 4 || v == 5) {
        if (p->bend > p->aux_d2) {
            p->aux_d2 += p->aux_d0;
            p->aux_d0 += TOPPLE_GRAVITY;
            if (p->aux_d2 > p->bend) p->aux_d2 = p->bend;
        }
        swing_part_on_arc(p, TOPPLE_LENGTH, 10, v == 4 ? 512.0 : 0.0, 1);
    } else if (v <= 1) {
        follow_owner_unmirrored(p);
        p->angle = turn_towards(v == 0 ? 448.0 : 64.0, p->angle, 1.0);
    } else if (v <= 3) {
        follow_owner_part_unmirrored(p);
        p->angle = turn_towards(v == 2 ? 512.0 : 0.0, p->angle, 1.0);
    }
}

static void run_foot(PartRecord* p, ObjectRecord* body)
{
    if (p->state == STATE_DYING) {
        p->state = STATE_FREE;  // the feet vanish with the boss
        return;
    }
    shade_and_shield(p, body);
    p->angle = 0.0;
    follow_owner(p);
    apply_part_bob_and_recoil(p, 0, 0.0);
    if (body->step <= AREA35_PHASE_LEAP) {
        if (p->ticks % 3 == 0) {
            p->image++;
            if (p->image >= FOOT_HIDDEN) p->image = 8;
        }
    } else {
        p->image = FOOT_HIDDEN;
    }
    run_common(p, body);
}

void part_area35_kind24(PartRecord* p)
{
    ObjectRecord* body = p->owner;
    if (!body) return;
    if (p->state == STATE_NEW) {
        set_up(p);
        return;
    }
    if (is_foot(p)) {
        if (p->state == STATE_ACTIVE || p->state == STATE_DYING) run_foot(p, body);
    } else if (is_lower(p)) {
        run_lower(p, body);
    } else if (p->state == STATE_ACTIVE || p->state == STATE_DYING) {
        run_common(p, body);
    } else if (p->state == LEG_WRECK) {
        run_wreck(p);
    }
}
