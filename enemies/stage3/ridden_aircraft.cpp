// The ridden aircraft shared by the stage-3 sky areas: its platform shape
// and its engine and jet flame.
//
// Fields used: see ridden_aircraft.h (aircraft: aux_d1 target of vx, aux_d2
// target of the bob speed, aux_d3 bob speed; engine: aux_s1 1 turns it to
// the rear).
#include "enemies/stage3/ridden_aircraft.h"

#include "core/angles.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/parts.h"
#include "front/sound.h"

constexpr int16_t BOX_HALF_WIDTH = 96;
constexpr int16_t BOX_UP = 16;
constexpr int16_t BOX_DOWN = 16;
constexpr double REAR = 512.0;
constexpr double ENGINE_TURN_STEP = 8.0;

bool ridden_aircraft_setup(ObjectRecord* o, double part_angle)
{
    o->view_margin = 128.0;
    o->hp = o->max_hp = -1;
    o->frame = 0;
    o->map_half_w = BOX_HALF_WIDTH;
    o->map_up = BOX_UP;
    o->map_down = BOX_DOWN;
    o->body_half_w = BOX_HALF_WIDTH;
    o->body_up = BOX_UP;
    o->body_down = BOX_DOWN;
    o->obj_class = CLASS_SOLID;
    int32_t engine = attach_part_to_list_b(0, RIDDEN_AIRCRAFT_PART, o, -32, 8, part_angle,
                                           nullptr, 0);
    if (engine < 0) return false;
    if (attach_part_to_list_b(1, RIDDEN_AIRCRAFT_PART, o, 22, 0, part_angle,
                              &part_pool[engine], 1) < 0)
        return false;
    // Its place before the first move: the player's collision with it in
    // the next frame starts from here, not from the map's corner.
    remember_platform_position(o);
    return true;
}

static void step_flame_image(PartRecord* p)
{
    if (p->ticks % 2 != 0) return;
    p->image++;
    if (p->angle < REAR) {
        if (p->image >= 3) p->image = 1;
    } else {
        if (p->image >= 5) p->image = 3;
    }
}

void ridden_aircraft_part(PartRecord* p, bool with_sound)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 32.0;
        if (p->image == 1) {
            p->view_margin = 128.0;
            p->blend = 1;
            p->blend_param = 255;
        }
        p->state = STATE_ACTIVE;
    }
    if (p->state == STATE_DYING) {
        p->state = STATE_FREE;
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    if (!p->parent) {
        follow_owner(p);
        if (p->aux_s1 == 1) p->angle = turn_towards(REAR, p->angle, ENGINE_TURN_STEP);
        return;
    }
    follow_owner_part(p);
    double before = p->angle;
    p->angle = p->parent->angle;
    if (with_sound && before < REAR && p->angle >= REAR) request_se(SE_RIDE_JET);
    step_flame_image(p);
}

// Start speeds of the hover by slot % 4: vx, bob speed, vx target, bob target.
static const double hover_starts[4][4] = {
    {0.0, 0.0, 0.8, 0.4},
    {0.0, 0.0, -0.8, -0.4},
    {0.7, 0.3, 0.8, 0.4},
    {-0.7, -0.3, -0.8, -0.4},
};

void ridden_aircraft_start_hover(ObjectRecord* o)
{
    const double* start = hover_starts[o->slot % 4];
    o->vx = start[0];
    o->aux_d3 = start[1];
    o->aux_d1 = start[2];
    o->aux_d2 = start[3];
}

void ridden_aircraft_hover(ObjectRecord* o, double step)
{
    o->vx = approach(o->vx, step, o->aux_d1);
    if (o->vx == o->aux_d1) o->aux_d1 = -o->aux_d1;
    o->aux_d3 = approach(o->aux_d3, step, o->aux_d2);
    if (o->aux_d3 == o->aux_d2) o->aux_d2 = -o->aux_d2;
}
