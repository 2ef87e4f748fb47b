// Area 32 boss: the parts that open it. When the body enters its opening
// step the links vanish, each cover turns flat and slides up, which starts
// its side frame swinging out; once a frame is open its blade arm swings
// down and out, and the first arm to arrive moves the body on to the spin.
// The blades hurt on contact while the body swings and trail their effect.
// When the body closes, everything plays back.
//
// Left and right parts are told apart by their list position; roll_phase
// holds each part's angle relative to the body (or to its frame).
//
// Fields used (the table in area32.h):
// Side frame (part kind 25):
//   aux_s1     0 closed, 1 swinging out (set by its cover), 2 open
// Cover (part kind 26):
//   aux_s1     0 turning flat, 1 flat (sliding up, or back down on closing)
//   bend       its own image, shown again when it closes
// Blade arm (part kind 29):
//   aux_s1     the spin direction set by the body (1 toward the left), handed
//              to the blade effect
// Body (object): step, which opens and closes them (an arm moves it from 4
//   to 5), and phase, 0 while it swings (the blade effect trails only then).
#include "core/dispatch_stage3.h"

#include <cmath>

#include "core/angles.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/random.h"
#include "enemies/stage3/area32.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"

// The part's drawn angle: the body's angle plus the part's own.
static void turn_with_body(PartRecord* p)
{
    p->angle = wrap_angle_f((double)p->owner->angle + p->roll_phase);
}

static void turn_joint(PartRecord* p, int32_t target, double step)
{
    p->roll_phase = (int16_t)turn_towards(target, p->roll_phase, step);
}

// ---------------------------------------------------------------- links

void part_area32_kind24(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 48.0;
        p->blend = 1;
        p->blend_param = 255;
        p->roll_phase = (int16_t)p->angle;
        p->state = STATE_ACTIVE;
        return;
    }
    if (p->state == STATE_DYING) {
        p->state = STATE_FREE;
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    follow_owner_part(p);
    if (area32_boss_open(p->owner)) {
        p->image = -1;
        return;
    }
    turn_with_body(p);
    if (p->ticks % 2 == 0) p->image += 1;
    if (p->image == 2) p->image = 0;
}

// ---------------------------------------------------------------- side frames

void part_area32_kind25(PartRecord* p)
{
    bool left = p->list_pos == AREA32_FRAME_LEFT;
    int16_t s = left ? -1 : 1;
    if (p->state == STATE_NEW) {
        const HitCircle circles[3] = {{17, (int16_t)(22 * s), -73},
                                      {24, (int16_t)(19 * s), -32},
                                      {21, (int16_t)(5 * s), 8}};
        p->view_margin = 112.0;
        p->hit_mode = HIT_TOUCH_AND_SHOT;
        p->contact = 0;
        // Shots that meet a frame stop there but never break it: a broken
        // frame takes its arm along, and without both arms the body would
        // never leave its opening step.
        p->hp = p->max_hp = -1;
        set_part_hit_circles(p, circles, 3);
        p->state = STATE_ACTIVE;
        return;
    }
    if (p->state == STATE_ACTIVE) {
        if (area32_boss_open(p->owner)) {
            follow_owner(p);
            if (p->aux_s1 == 1) {
                int32_t target = left ? 704 : 320;
                turn_joint(p, target, 8.0);
                p->offset_x = approach(p->offset_x, 4.0, 28.0 * s);
                p->offset_y = approach(p->offset_y, 4.0, 0.0);
                if (p->roll_phase == target) p->aux_s1 = 2;
            }
        } else {
            follow_owner_eased(p, 4);
            p->offset_x = approach(p->offset_x, 4.0, 26.0 * s);
            p->offset_y = approach(p->offset_y, 4.0, 49.0);
            turn_joint(p, 0, 12.0);
            p->aux_s1 = 0;
        }
        turn_with_body(p);
        return;
    }
    if (p->state == STATE_DYING) {
        follow_owner_eased(p, 4);
        p->angle = p->owner->angle;
        if (p->owner->state == 5) {
            spawn_effect(2, 0, p->x - 104.0, p->y - 14.0, 0.0, 0, game_rand() % 1024, 1.0);
            spawn_effect(2, 0, p->x + 104.0, p->y - 14.0, 0.0, 0, game_rand() % 1024, 1.0);
            p->state = STATE_FREE;
        }
    }
}

// ---------------------------------------------------------------- covers

void part_area32_kind26(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 64.0;
        p->roll_phase = (int16_t)p->angle;
        p->bend = p->image;
        p->state = STATE_ACTIVE;
        return;
    }
    if (p->state == STATE_DYING) {
        p->state = STATE_FREE;
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    follow_owner_part(p);
    PartRecord* frame = p->parent;
    if (area32_boss_open(p->owner)) {
        if (p->aux_s1 == 0) {
            turn_joint(p, 0, 16.0);
            if (p->roll_phase == 0) p->aux_s1 = 1;
        } else {
            p->offset_y = approach(p->offset_y, 4.0, -28.0);
            if (p->offset_y == -28.0) {
                if (frame) frame->aux_s1 = 1;
                p->image = -1;
            }
        }
    } else if (!frame || frame->aux_s1 == 0) {
        if (p->aux_s1 == 1) {
            p->image = p->bend;
            p->offset_y = approach(p->offset_y, 2.0, 23.0);
            if (p->offset_y == 23.0) p->aux_s1 = 0;
        } else {
            turn_joint(p, p->list_pos == AREA32_COVER_RIGHT ? 960 : 64, 16.0);
        }
    }
    turn_with_body(p);
}

// ---------------------------------------------------------------- blade arms

constexpr int16_t ARM_DOWN = 256;

static void open_arm(PartRecord* p, bool right)
{
    ObjectRecord* body = p->owner;
    follow_owner_part(p);
    if (p->parent && p->parent->aux_s1 == 2) turn_joint(p, ARM_DOWN, 8.0);
    if (p->roll_phase == ARM_DOWN) {
        p->offset_x = approach(p->offset_x, 4.0, right ? 43.0 : -43.0);
        if (body->step == AREA32_STEP_OPENING && std::fabs(p->offset_x) == 43.0)
            body->step = AREA32_STEP_SPIN_SETUP;
        if (body->step == AREA32_STEP_FIRST_RETURN || body->step == AREA32_STEP_SECOND_SWING) {
            if (p->hit_mode != HIT_TOUCH_AND_SHOT) request_se(SE_BLADE_SWING);
            p->hit_mode = HIT_TOUCH_AND_SHOT;
            p->contact_value = 64;
            // The blade effect trails only while the body swings, not holds.
            if (right && body->phase == 0)
                spawn_effect(30, 1, rotate_x(p->x, 120, 20, p->angle),
                             rotate_y(p->y, 120, 20, p->angle), 0.0, p->aux_s1,
                             (int32_t)p->angle, 1.0);
        }
    }
    p->offset_y = approach(p->offset_y, 4.0, -13.0);
}

static void close_arm(PartRecord* p, bool right)
{
    p->hit_mode = HIT_SHOT_ONLY;
    p->contact_value = 0;
    follow_owner_part_eased(p);
    p->offset_x = approach(p->offset_x, 4.0, right ? 21.0 : -21.0);
    p->offset_y = approach(p->offset_y, 4.0, -40.0);
    turn_joint(p, p->list_pos == AREA32_ARM_LEFT ? 480 : 32, 8.0);
}

// The arm breaks up along its blade: a heavy burst and three blasts.
static void break_arm(PartRecord* p, bool right)
{
    double s = right ? 1.0 : -1.0;
    double a = p->base_angle;
    burst_explosion_heavy(rotate_x(p->x, 53, 12 * s, a), rotate_y(p->y, 53, 12 * s, a));
    spawn_effect(1, 0, rotate_x(p->x, 93, 12 * s, a), rotate_y(p->y, 93, 12 * s, a), 0.0, 0,
                 game_rand() % 1024, 1.0);
    spawn_effect(1, 0, rotate_x(p->x, 133, 12 * s, a), rotate_y(p->y, 133, 12 * s, a), 0.0, 0,
                 game_rand() % 1024, 1.0);
    spawn_effect(2, 0, rotate_x(p->x, 173, 15 * s, a), rotate_y(p->y, 173, 15 * s, a), 0.0, 0,
                 game_rand() % 1024, 1.0);
    p->state = STATE_FREE;
}

void part_area32_kind29(PartRecord* p)
{
    bool right = p->list_pos == AREA32_ARM_RIGHT;
    if (p->state == STATE_NEW) {
        int16_t s = right ? 1 : -1;
        const HitCircle circles[6] = {{23, 31, (int16_t)(2 * s)},   {22, 74, (int16_t)(3 * s)},
                                      {19, 113, (int16_t)(5 * s)},  {17, 146, (int16_t)(8 * s)},
                                      {16, 178, (int16_t)(9 * s)},  {9, 200, (int16_t)(15 * s)}};
        p->view_margin = 240.0;
        p->hp = -1;
        p->max_hp = -1;
        p->hit_mode = HIT_SHOT_ONLY;
        p->contact_value = 0;
        p->bright_fixed = 128;
        p->roll_phase = right ? 32 : 480;
        set_part_hit_circles(p, circles, 6);
        p->state = STATE_ACTIVE;
        return;
    }
    if (p->state == STATE_DYING) {
        break_arm(p, right);
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    if (area32_boss_open(p->owner))
        open_arm(p, right);
    else
        close_arm(p, right);
    turn_with_body(p);
    int32_t glow = p->roll_phase == ARM_DOWN ? 255 : 128;
    p->bright_fixed = approach_int(8, p->bright_fixed, glow);
}
