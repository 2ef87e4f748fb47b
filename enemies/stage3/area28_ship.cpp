// Area 28, the burning ship scene: the ship drifts and sinks while it burns,
// opens its hatch and launches its last aircraft; the guns of area28_guns.cpp
// bring it down (area_event_state 0), and the ship's own clock brings the
// escaping flyer and finally clears the area.
//
// Fields used:
// Ship (object kind 24; list A 0-3 the jets, 4 the hatch):
//   phase      999 once the area has been cleared
// Hatch (part kind 26):
//   aux_s1     0 shut, 1 opening, 2 launching, 3 done
//   bend       frames launching (an aircraft every 14)
//   mirror_angle  aircraft launched (9 in all)
//   base_angle its own tilt (drawn angle = the owner's + tilt)
// Jet flames (part kind 24, and kind 27 of area28_wreck.cpp), through
// area28_jet_setup and area28_jet_step:
//   bend       first image of the loop
//   mirror_angle  first image + 4, where the loop wraps
#include "core/dispatch_stage3.h"

#include "core/angles.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_lifts.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage3/area28.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int16_t STATE_BREAKING = 3;
constexpr int16_t STATE_BROKEN = 4;

constexpr int32_t HATCH_OPEN_TICK = 48;
constexpr int32_t FLYER_TICK = 275;
constexpr int32_t CLEAR_AFTER_TICK = 520;
constexpr int32_t CLEARED_MARK = 999;
constexpr int32_t SCENE_CLEAR_TIMER = 159;   // ends the area at the end of this frame

constexpr int32_t FLAME_EFFECT = 3;
constexpr int32_t SMOKE_EFFECT = 2;
constexpr int32_t EFFECT_LAYER = 1;

// ---------------------------------------------------------------- shared flames

static int32_t rand_mod(int32_t n) { return game_rand() % n; }

// Speed, angle and drawn rotation of a rising flame, drawn in that order.
struct FlameMotion {
    double speed;
    int32_t angle;
    int32_t rotation;
};

static FlameMotion flame_motion()
{
    FlameMotion m;
    m.speed = (80 + rand_mod(40)) / 60.0;
    m.angle = 736 + rand_mod(65);
    m.rotation = rand_mod(1024);
    return m;
}

void area28_flame(const ObjectRecord* object, int32_t effect_kind, double dx, double dy)
{
    double px = rotate_x(object->x, dx, dy, object->angle);
    double py = rotate_y(object->y, dx, dy, object->angle);
    FlameMotion m = flame_motion();
    int32_t jitter_y = rand_mod(17) - 8;
    int32_t jitter_x = rand_mod(17) - 8;
    spawn_effect(effect_kind, EFFECT_LAYER, px + jitter_x, py + jitter_y, m.speed, m.angle,
                 m.rotation, 1.0);
}

void area28_jet_setup(PartRecord* part)
{
    part->view_margin = 48.0;
    part->blend = 1;
    part->blend_param = 255;
    part->bend = part->image;
    part->mirror_angle = part->image + 4;
    part->state = STATE_ACTIVE;
}

void area28_jet_step(PartRecord* part)
{
    follow_owner(part);
    if (part->ticks % 2 == 0) {
        part->image++;
        if (part->image == part->mirror_angle) part->image = part->bend;
    }
}

// ---------------------------------------------------------------- the ship

struct ShipFlame {
    int32_t tick;      // ticks % 48
    double dx, dy;
};
static const ShipFlame SHIP_FLAMES[] = {
    {0, 28, 9}, {36, -49, 43}, {24, -16, 28}, {16, 78, 29}, {0, 110, 55},
};

static const double JET_OFFSETS[4][2] = {{-143, 51}, {-105, 51}, {36, 47}, {67, 47}};
constexpr int32_t HATCH_POSITION = 4;

static PartRecord* listed_a(const ObjectRecord* o, int32_t position)
{
    return part_in_list(o, false, position, true);
}

static void set_up_ship(ObjectRecord* o)
{
    o->view_margin = 96.0;
    o->cull_margin = -1.0;
    o->state = STATE_ACTIVE;
    for (int32_t i = 0; i < 4; i++) {
        if (!attach_part_to_list_a(i, AREA28_PART_JET, o, JET_OFFSETS[i][0], JET_OFFSETS[i][1],
                                   0.0, nullptr, 0))
            return;
    }
    if (!attach_part_to_list_a(HATCH_POSITION, AREA28_PART_HATCH, o, 91, 31, 0.0, nullptr, 0))
        return;
    set_platform_boxes(o, 176, 48, 48);
    o->obj_class = CLASS_SOLID;
    register_solid_object(o);
    if (o->state == STATE_FREE) return;
    remember_platform_position(o);
    ride_mode = 2;
    o->phase = 0;
    o->x += 32.0;
    o->vx = 0.1;
    o->vy = 0.3;
}

static void ship_fire(ObjectRecord* o)
{
    int32_t beat = o->ticks % 48;
    for (const ShipFlame& f : SHIP_FLAMES)
        if (beat == f.tick) area28_flame(o, FLAME_EFFECT, f.dx, f.dy);
    if (o->ticks % 16 == 0) {
        FlameMotion m = flame_motion();
        double px = o->x - 80 + rand_mod(161);
        spawn_effect(SMOKE_EFFECT, EFFECT_LAYER, px, o->y + 48, m.speed, m.angle, m.rotation,
                     1.0);
    }
}

static void run_ship(ObjectRecord* o)
{
    remember_platform_position(o);
    o->x += o->vx;
    o->y += o->vy;
    PartRecord* hatch = listed_a(o, HATCH_POSITION);
    if (hatch && hatch->aux_s1 == 0 && o->ticks == HATCH_OPEN_TICK) hatch->aux_s1 = 1;
    if (area_event_state == 0) {
        o->state = STATE_BREAKING;
        if (hatch) hatch->state = STATE_DYING;
    }
    ship_fire(o);
}

// The ship breaks in two: no longer solid, a burst and a shake, and the two
// wreck halves take its place.
static void break_ship(ObjectRecord* o)
{
    set_platform_boxes(o, 0, 0, 0);
    o->state = STATE_BROKEN;
    burst_explosion_medium(0, o->x, o->y);
    start_screen_shake(16);
    if (area_cleared == 1) return;
    place_child_object(2, AREA28_WRECK, o->x - 128, o->y, 0, 0, 0, 0, 0);
    ObjectRecord* right = place_child_object(2, AREA28_WRECK, o->x + 128, o->y, 0, 0, 0, 0, 0);
    if (right) right->frame = 1;
}

void enemy_area28_kind24(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_ship(o);
        if (o->state == STATE_FREE) return;
    } else if (o->state == STATE_ACTIVE) {
        run_ship(o);
    } else if (o->state == STATE_BREAKING) {
        break_ship(o);
    } else if (o->state == STATE_BROKEN) {
        o->frame = -1;
    }

    // The scene clock runs in every state.
    if (o->ticks == FLYER_TICK && area_cleared != 1)
        place_child_object(2, AREA28_FLYER, 0.0, 0.0, 0, 0, 0, 0, 0);
    if (o->ticks > CLEAR_AFTER_TICK && o->phase < CLEARED_MARK) {
        area_cleared = 1;
        clear_timer = SCENE_CLEAR_TIMER;
        o->phase = CLEARED_MARK;
    }
}

// ---------------------------------------------------------------- jets and hatch

void part_area28_kind24(PartRecord* p)
{
    if (p->state == STATE_NEW) area28_jet_setup(p);
    if (p->state == STATE_ACTIVE) area28_jet_step(p);
    else if (p->state == STATE_DYING) p->state = STATE_FREE;
}

constexpr int32_t HATCH_LAUNCHES = 9;
constexpr int32_t HATCH_LAUNCH_EVERY = 14;

static void hatch_launch(PartRecord* p)
{
    p->bend++;
    if (p->bend % HATCH_LAUNCH_EVERY != 0) return;
    double y = p->y - 1 + rand_mod(3);
    ObjectRecord* plane = place_child_object(0, AREA28_AIRCRAFT, p->x - 8, y, 0, 0, 0, 0, 0);
    if (plane) plane->frame = (p->mirror_angle == HATCH_LAUNCHES - 1) ? 1 : 0;
    p->mirror_angle++;
    if (p->mirror_angle == HATCH_LAUNCHES) p->aux_s1 = 3;
}

void part_area28_kind26(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 48.0;
        p->state = STATE_ACTIVE;   // the attach angle stays as its tilt
    }
    if (p->state == STATE_ACTIVE) {
        follow_owner(p);
        p->angle = wrap_angle_f(p->owner->angle + p->base_angle);
        if (p->aux_s1 == 1) {
            p->offset_y = approach(p->offset_y, 1.6, 50.0);
            p->base_angle = approach(p->base_angle, 2.0, 32.0);
            if (p->base_angle == 32.0) p->aux_s1 = 2;
        } else if (p->aux_s1 == 2) {
            hatch_launch(p);
        }
    } else if (p->state == STATE_DYING) {
        p->state = STATE_BROKEN;
    } else if (p->state == STATE_BROKEN) {
        p->state = STATE_FREE;
    }
}

// ---------------------------------------------------------------- small aircraft

void enemy_area28_kind27(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->view_margin = 16.0;
        o->cull_margin = 32.0;
        o->vx = 2.8;
        o->state = STATE_ACTIVE;
        if (attach_part_to_list_b(0, AREA28_PART_JET, o, -7, 1, 0.0, nullptr, 4) < 0) return;
    }
    if (o->state != STATE_ACTIVE) return;
    o->x += o->vx;
    o->vx += 0.25;
    if (is_off_screen(o->parallax, o->x, o->y, 16.0)) o->state = STATE_FREE;
}
