// Area 37: the three invisible cargo spawners each near carrier puts out (one
// per depth of the sky) and the beam emitters they launch while no counted
// enemy is alive. The far and middle spawners also populate the sky on their
// second frame.
//
// Fields used (cargo spawner, object kind 27):
//   phase      its spawn parameter: 0 near, 1 far, 2 middle (its plan)
//   counter_a  its place in the plan's offset table
//   counter_b  frames counted while no counted enemy lived
#include <cstddef>

#include "core/camera.h"
#include "core/dispatch_stage4.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "enemies/stage4/area37.h"
#include "front/hud.h"
#include "front/sound.h"
#include "player/shake.h"

constexpr int32_t ALLIED_MECH = 32, DISTANT_FLYER = 34;
constexpr int32_t BEAM_PART = 31;

// How one spawner launches emitters: from which counted frame, at which
// beat (fast beat from counted frame 80), the offsets in turn, the
// emitter's spawn parameter, and whether it goes through the spawn service.
struct EmitterPlan {
    int32_t start, period, fast_period;
    const int16_t* offsets;
    int32_t offset_count;
    int16_t emitter_parameter;
    bool spawned;
};

const int16_t NEAR_OFFSETS[] = {-300, -100, 300, 100};
const int16_t FAR_OFFSETS[] = {240, -320, 80, -240, -80, 320};
const int16_t MIDDLE_OFFSETS[] = {350, -150, -50, 250, 50, -250, 150, -350};

const EmitterPlan EMITTER_PLANS[3] = {
    {0, 32, 16, NEAR_OFFSETS, 4, 4, false},
    {40, 28, 14, FAR_OFFSETS, 6, 2, false},
    {80, 12, 12, MIDDLE_OFFSETS, 8, 0, true},
};

// The flyer squadron's positions from the middle spawner, x past the map's
// right edge.
const double FLYER_POSITIONS[6][2] = {{32, -480}, {96, -416},  {352, -368},
                                      {480, -384}, {678, -512}, {808, -502}};

static void populate_sky(ObjectRecord* o)
{
    if (o->phase == 1) {
        area37_place_in_layer0(AREA37_CARRIER, o->x, o->y - 204.8, 2, 0);
    } else if (o->phase == 2) {
        double w = map_width_tiles * 32.0;
        area37_place_in_layer0(ALLIED_MECH, o->x - w, o->y - 448.0, 2, 0);
        for (const auto& p : FLYER_POSITIONS)
            area37_place_in_layer0(DISTANT_FLYER, o->x + w + p[0], o->y + p[1], 0, 0);
    }
}

static void emit_beam(ObjectRecord* o, const EmitterPlan& plan)
{
    if (o->counter_b < plan.start) return;
    int32_t period = o->counter_b < 80 ? plan.period : plan.fast_period;
    if (o->ticks % period != 0) return;
    if (o->counter_a < 0 || o->counter_a >= plan.offset_count) o->counter_a = 0;
    double x = o->x + 320.0 + 1.5 * plan.offsets[o->counter_a];
    double y = 140.0 - view_offset_y;
    if (plan.spawned)
        spawn_object_simple(AREA37_BEAM_EMITTER, 0, 0, 0, 0, plan.emitter_parameter, 0, 0, 0, 0, x,
                            y);
    else
        area37_place_in_layer0(AREA37_BEAM_EMITTER, x, y, plan.emitter_parameter, 0);
    o->counter_a = (o->counter_a + 1) % plan.offset_count;
}

static void run_spawner(ObjectRecord* o)
{
    if (o->ticks == 1) populate_sky(o);
    if (children_alive != 0) return;
    if (area_event_state >= 1) {
        o->state = STATE_FREE;
        return;
    }
    o->counter_b++;
    if (o->phase >= 0 && o->phase < 3) emit_beam(o, EMITTER_PLANS[o->phase]);
}

// Cargo spawner: `phase` its spawn parameter, `counter_b` the frames counted
// while no counted enemy lived, `counter_a` its place in the offset table.
void enemy_area37_kind27(ObjectRecord* record)
{
    ObjectRecord* o = record;
    if (o->state == STATE_NEW) {
        o->y += 168.0;
        if (o->frame == 1) {
            o->parallax = 4;
            o->x = o->x * 0.25 + 155.0;
            o->y = o->y * 0.25 + 304.0;
        } else if (o->frame == 2) {
            o->parallax = 2;
            o->x = o->x * 0.5 + 232.0;
            o->y = o->y * 0.5 + 327.0;
            area_event_flag = 999;
            area_event_counter = -1;
        }
        o->state = STATE_ACTIVE;
        o->phase = o->frame;
        o->frame = -1;
    }
    if (o->state != STATE_ACTIVE) return;
    if (beat_held_for_message(o)) return;
    run_spawner(o);
}

// Beam emitter: an invisible point sweeping up and to the left with its
// beam drawn on it, freed once it leaves the top of the screen.
void enemy_area37_kind28(ObjectRecord* record)
{
    ObjectRecord* o = record;
    if (o->state == STATE_NEW) {
        o->state = STATE_ACTIVE;
        o->angle = 704;
        o->view_margin = 0.0;
        o->cull_margin = -1.0;
        int32_t image = 8;
        if (o->frame == 0) {
            o->vx = -3.0;
            o->vy = -1.5;
            o->parallax = 4;
            image = 0;
        } else if (o->frame == 2) {
            o->vx = -4.0;
            o->vy = -2.0;
            o->parallax = 2;
        } else {
            o->vx = -6.0;
            o->vy = -3.0;
        }
        attach_part_to_list(o, true, 0, BEAM_PART, 0.0, 0.0, 0.0, nullptr, image);
        o->frame = -1;
        request_se(SE_SPAWNER_BEAM);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    o->x += o->vx;
    o->y += o->vy;
    int32_t divisor = o->parallax != 0 ? o->parallax : 1;
    if ((int32_t)(o->y + view_offset_y / divisor + shake_dy) < 0) o->state = STATE_FREE;
}
