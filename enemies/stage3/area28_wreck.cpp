// Area 28, the end of the scene: the two halves of the broken ship tilt,
// drift apart and sink, burning, and burst into large explosions at the
// bottom of the view; meanwhile the large flyer climbs out and leaves to the
// right, its engines switching from lift to thrust.
//
// Fields used:
// Wreck halves (object kind 28; the right half carries the hatch):
//   step       0 tilting, 1 sinking, 2 burst
//   angle_f    tilt (drawn angle = 1024 - tilt)
//   aux_d1     tilt speed
//   aux_d2, aux_d3  (left half) where the ship broke, x and y; the y sinks
//              with the half
// Large explosion (object kind 29): parallax 4, scale grows to 100;
//   aux_d0     a random 10-15 set at set-up; not read
// Flyer (object kind 30):
//   step       0 climbing, 1 levelling, 2 leaving
// Flyer flames (part kind 27), through area28_jet_setup and area28_jet_step:
//   bend       first image of the loop (0 the thrust flame, 4 the lift flame)
//   mirror_angle  first image + 4, where the loop wraps
#include "core/dispatch_stage3.h"

#include "core/angles.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage3/area28.h"
#include "player/effects/bursts.h"
#include "player/shake.h"

// ---------------------------------------------------------------- wreck halves

constexpr int16_t WRECK_TILTING = 0;
constexpr int16_t WRECK_SINKING = 1;
constexpr int16_t WRECK_BURST = 2;
constexpr double SINK_ACCEL = (double)0.01f;
constexpr double BOTTOM_RISE = 32.0;

struct WreckSide {
    double tilt_speed;       // while tilting
    double drift_brake;      // vx eased toward 0 while tilting
    double tilted_at;        // tilt that ends the tilting
    double flame_dx[2], flame_dy[2];
    double burst_dx[3], burst_dy[3];
};
static const WreckSide WRECK_SIDES[2] = {
    {0.25, 0.05, 16.0, {117, 79}, {17, 36}, {-64, 0, 64}, {0, -8, 4}},
    {0.5, 0.015, 32.0, {-117, -44}, {17, 30}, {-64, 0, 64}, {0, 0, 0}},
};

static void set_up_wreck(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    if (o->frame == 0) {
        o->aux_d2 = o->x + 128;
        o->aux_d3 = o->y;
        o->vx = -0.8;
    } else {
        if (!attach_part_to_list_a(0, AREA28_PART_HATCH, o, -36, 44, 32.0, nullptr, 0)) return;
        o->vx = 0.8;
    }
}

// The left half breaks away with a large burst where the ship broke; the
// right half swings back the other way.
static void end_tilt(ObjectRecord* o, bool left)
{
    o->step = WRECK_SINKING;
    if (left) {
        burst_explosion_large(1, 0, o->aux_d2, o->aux_d3);
        start_screen_shake(64);
        o->vx = -1.6;
    } else {
        o->aux_d1 = -1.0;
        o->vx = 1.6;
    }
}

static void wreck_hits_bottom(ObjectRecord* o, const WreckSide& side)
{
    o->vx = o->vy = 0.0;
    o->step = WRECK_BURST;
    if (area_cleared != 1) {
        for (int32_t i = 0; i < 3; i++)
            place_child_object(2, AREA28_EXPLOSION, o->x + side.burst_dx[i],
                               o->y + side.burst_dy[i], 0, 0, 0, 0, 0);
    }
    start_screen_shake(32);
}

static void run_wreck(ObjectRecord* o)
{
    bool left = o->frame == 0;
    const WreckSide& side = WRECK_SIDES[left ? 0 : 1];
    o->x += o->vx;
    o->y += o->vy;
    o->aux_d3 += o->vy;
    o->angle_f = wrap_angle_f(o->angle_f + o->aux_d1);
    o->angle = wrap_angle(1024 - (int32_t)o->angle_f);

    if (o->step == WRECK_TILTING) {
        o->aux_d1 = side.tilt_speed;
        o->vx = approach(o->vx, side.drift_brake, 0.0);
        o->vy = 0.2;
        if (o->angle_f >= side.tilted_at) end_tilt(o, left);
    } else if (o->step == WRECK_SINKING) {
        bool slowing = left ? (o->angle_f > 64 && o->angle_f < 512)
                            : (o->angle_f > 768 && o->angle_f <= 992);
        if (slowing) o->aux_d1 = approach(o->aux_d1, left ? 0.025 : 0.05, 0.0);
        o->vx = approach(o->vx, 0.01, 0.0);
        o->vy += SINK_ACCEL;
        if (o->y >= scroll_limit_bottom - BOTTOM_RISE) wreck_hits_bottom(o, side);
    }

    if (o->step <= WRECK_SINKING && o->ticks % 8 == 0) {
        area28_flame(o, 1, side.flame_dx[0], side.flame_dy[0]);
        area28_flame(o, 3, side.flame_dx[1], side.flame_dy[1]);
    }
}

void enemy_area28_kind28(ObjectRecord* o)
{
    if (o->state == STATE_NEW) set_up_wreck(o);
    else if (o->state == STATE_ACTIVE) run_wreck(o);
}

// ---------------------------------------------------------------- large explosion

constexpr int16_t EXPLOSION_FRAMES = 12;

void enemy_area28_kind29(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->state = STATE_ACTIVE;
        o->parallax = 4;
        o->aux_d0 = 10 + game_rand() % 6;
        o->angle = (int16_t)(game_rand() % 1024);
        o->view_margin = 128.0;
        o->bright = 128;
        o->scale = 20.0;
    }
    if (o->state != STATE_ACTIVE) return;
    o->scale = approach(o->scale, 1.0, 100.0);
    o->y -= 2.0;
    if (o->ticks % 8 == 0) o->frame++;
    if (o->frame >= EXPLOSION_FRAMES) o->state = STATE_FREE;
}

// ---------------------------------------------------------------- escaping flyer

constexpr int16_t FLYER_CLIMBING = 0;
constexpr int16_t FLYER_LEVELLING = 1;
constexpr int16_t FLYER_LEAVING = 2;

void enemy_area28_kind30(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->view_margin = 64.0;
        o->cull_margin = 64.0;
        o->vx = 0.8;
        o->vy = -2.8;
        o->state = STATE_ACTIVE;
        if (attach_part_to_list_b(0, AREA28_PART_FLYER_FLAME, o, -57, 3, 512.0, nullptr, 0) < 0)
            return;
        if (attach_part_to_list_b(1, AREA28_PART_FLYER_FLAME, o, -39, 29, 384.0, nullptr, 4) < 0)
            return;
        o->x = 448.0;
        o->y = 416.0;
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    o->x += o->vx;
    o->y += o->vy;
    if (o->step == FLYER_CLIMBING) {
        if (o->y < 256.0) o->step = FLYER_LEVELLING;
    } else if (o->step == FLYER_LEVELLING) {
        o->vy = approach(o->vy, 0.2, -0.4);
        if (o->vy >= -0.4) o->step = FLYER_LEAVING;
    } else {
        o->vx = approach(o->vx, 0.1, 9.6);
    }
    if (is_off_screen(o->parallax, o->x, o->y, 64.0)) o->state = STATE_FREE;
}

// The thrust flame (first image 0) starts dark and fades in once the flyer
// leaves; the lift flame (first image 4) fades out once it levels.
void part_area28_kind27(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        area28_jet_setup(p);
        if (p->bend == 0) p->blend_param = 0;
    }
    if (p->state == STATE_DYING) {
        p->state = STATE_FREE;
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    area28_jet_step(p);
    int16_t flyer_step = p->owner ? p->owner->step : 0;
    if (p->bend == 0 && flyer_step >= FLYER_LEAVING)
        p->blend_param = (int16_t)approach(p->blend_param, 8.0, 255.0);
    else if (p->bend == 4 && flyer_step >= FLYER_LEVELLING)
        p->blend_param = (int16_t)approach(p->blend_param, 8.0, 0.0);
}
