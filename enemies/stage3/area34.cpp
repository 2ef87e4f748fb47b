// Area 34: scaffolds that give way under the player, and invisible spawners
// that put standard enemies into the area on fixed beats.
//
// Fields used:
// Scaffold (object kind 27; frame 0 whole, 1 without its side pieces; vy
// its falling speed):
//   phase      0 standing, 1 given way
// Side pieces: frame 2 (left) and 3 (right); scenery that does nothing.
// Spawners (object kinds 24-26):
//   phase      beats so far
//   counter_a  dir_x given to each enemy
//   counter_b  dir_y given to each enemy (its sign also places the arrow)
//   counter_c  kind 26: 1 when placed at x 4480 or more (the far plan)
#include "core/dispatch_stage3.h"

#include <initializer_list>

#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "front/hud.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int32_t EFFECT_DUST = 19;
constexpr int32_t KIND_SCAFFOLD = 27;
constexpr int16_t FRAME_WHOLE = 0;
constexpr int16_t FRAME_BARE = 1;
constexpr int16_t FRAME_LEFT_PIECE = 2;
constexpr int16_t FRAME_RIGHT_PIECE = 3;
constexpr double SCAFFOLD_HALF = 48.0;   // the side pieces stand this far from x
constexpr double DUST_DY = -72.0;
constexpr double FALL_ACCEL = 0.1;
constexpr double FALL_SPEED = 4.8;
constexpr int32_t EVENT_COLUMN = 164;    // scaffolds from here start the area event

// ---- Falling scaffold ----------------------------------------------------------

static void dust_pair(const ObjectRecord* o, double dy)
{
    for (double dx : {-SCAFFOLD_HALF, SCAFFOLD_HALF})
        spawn_effect(EFFECT_DUST, 2, o->x + dx, o->y + DUST_DY + dy, 0.0, 0, game_rand() % 1024,
                     1.0);
}

// A side piece in the reserved top of layer 3; left out when it is full.
static void place_side_piece(double x, double y, int16_t frame)
{
    spawn_object(3 * SPAWN_CODES_PER_LAYER + KIND_SCAFFOLD, 0, 0, 0, 0, 0, 0, frame, 0, 0, 1, 0,
                 x, y);
}

static void set_up_scaffold(ObjectRecord* o)
{
    o->cull_margin = -1.0;
    o->state = STATE_ACTIVE;
    o->view_margin = 112.0;
    o->hp = o->max_hp = -1;
    o->y += 64.0;
    set_object_boxes(o, 48, 80, 96, 48, 80, 96);
    o->obj_class = CLASS_SOLID;
    register_solid_object(o);
    remember_platform_position(o);
}

static void give_way(ObjectRecord* o)
{
    o->phase = 1;
    if (area_event_state < 0 && o->column >= EVENT_COLUMN) area_event_state = 0;
    start_screen_shake(64);
    request_se(SE_CRUMBLE);
    if (o->frame != FRAME_WHOLE) return;
    o->frame = FRAME_BARE;
    for (int32_t k = 0; k <= 160; k += 32) dust_pair(o, k);
    place_side_piece(o->x - SCAFFOLD_HALF, o->y, FRAME_LEFT_PIECE);
    place_side_piece(o->x + SCAFFOLD_HALF, o->y, FRAME_RIGHT_PIECE);
}

static void run_scaffold(ObjectRecord* o)
{
    remember_platform_position(o);
    if (o->phase == 0) {
        if (player_platform == o->slot) give_way(o);
        return;
    }
    o->vy = approach(o->vy, FALL_ACCEL, FALL_SPEED);
    o->y += o->vy;
    if (is_off_screen(1, o->x, o->y, o->view_margin)) o->state = STATE_FREE;
    if (o->ticks % 3 == 0) dust_pair(o, 0.0);
}

void enemy_area34_kind27(ObjectRecord* o)
{
    bool scaffold = o->frame == FRAME_WHOLE || o->frame == FRAME_BARE;
    if (o->state == STATE_NEW) {
        if (scaffold) {
            set_up_scaffold(o);
            return;
        }
        o->view_margin = 112.0;
        o->state = STATE_ACTIVE;
        o->cull_margin = -1.0;
        o->hp = o->max_hp = -1;
        o->hit_mode = HIT_NEITHER;
        return;
    }
    if (o->state == STATE_ACTIVE && scaffold) run_scaffold(o);
}

// ---- Timed spawners ------------------------------------------------------------

struct SpawnBeat {
    int32_t layer;
    int32_t kind;   // -1: the beat spawns nothing
};

struct SpawnerPlan {
    int32_t period, offset;   // a beat on ticks % period == offset
    int32_t last_beat;        // the spawner frees itself on this beat
    SpawnBeat beats[5];
};

static const SpawnerPlan PLAN_PAIR_AND_GUNNER = {
    200, 160, 3, {{2, 7}, {2, 7}, {2, 11}, {2, -1}, {2, -1}}};
static const SpawnerPlan PLAN_SLOW = {400, 120, 1, {{2, 7}, {2, 11}, {2, -1}, {2, -1}, {2, -1}}};
static const SpawnerPlan PLAN_ARROWS_NEAR = {
    200, 110, 4, {{1, 5}, {1, 3}, {1, 5}, {1, 9}, {1, 3}}};
static const SpawnerPlan PLAN_ARROWS_FAR = {
    200, 110, 4, {{1, 9}, {1, 5}, {1, 3}, {1, 5}, {1, 9}}};
constexpr double ARROWS_FAR_X = 4480.0;
constexpr int32_t ARROW_LEAD = 60;       // frames an arrow comes before its beat
constexpr double ARROW_DY = 112.0;

static void set_up_spawner(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    o->counter_a = o->counter_b = 0;
    int16_t v = o->frame;
    if (v % 2 != 0) o->map_flag = 1;
    if (v == 0 || v == 1) {
        o->counter_b = 2;
        if (o->map_flag == 0) o->counter_a = 1;
    } else if (v == 2 || v == 3) {
        o->counter_b = -2;
        if (o->map_flag == 0) o->counter_a = -1;
    }
    children_alive++;
    if (o->kind == 25) o->x += 16.0;
    if (o->kind == 26) o->counter_c = o->x >= ARROWS_FAR_X ? 1 : 0;
}

static const SpawnerPlan* spawner_plan(const ObjectRecord* o)
{
    if (o->kind == 24) return &PLAN_PAIR_AND_GUNNER;
    if (o->kind == 25) return &PLAN_SLOW;
    return o->counter_c ? &PLAN_ARROWS_FAR : &PLAN_ARROWS_NEAR;
}

// A warning arrow beside the entry, pointing at it.
static void announce(const ObjectRecord* o)
{
    if (o->counter_b >= 0) spawn_info_indicator(INFO_DANGER, o->x, o->y + ARROW_DY, 768, nullptr, nullptr, 0, 0);
    else spawn_info_indicator(INFO_DANGER, o->x, o->y - ARROW_DY, 256, nullptr, nullptr, 0, 0);
}

static void run_spawner(ObjectRecord* o)
{
    if (beat_held_for_message(o)) return;
    const SpawnerPlan* plan = spawner_plan(o);
    if (o->kind == 26 && o->phase < 4 && o->ticks % 200 == plan->offset - ARROW_LEAD) announce(o);
    if (o->ticks % plan->period != plan->offset) return;
    int32_t beat = o->phase;
    if (beat >= 0 && beat < 5) {
        const SpawnBeat& b = plan->beats[beat];
        if (b.kind >= 0 && area_cleared != 1)
            place_child_object(b.layer, b.kind, o->x, o->y, o->map_flag, 0, (int16_t)o->counter_a,
                               (int16_t)o->counter_b, 1);
    }
    o->phase++;
    if (beat >= plan->last_beat) {
        children_alive--;
        o->state = STATE_FREE;
    }
}

static void timed_spawner(ObjectRecord* o)
{
    if (o->state == STATE_NEW) set_up_spawner(o);
    else if (o->state == STATE_ACTIVE) run_spawner(o);
}

void enemy_area34_kind24(ObjectRecord* o) { timed_spawner(o); }
void enemy_area34_kind25(ObjectRecord* o) { timed_spawner(o); }
void enemy_area34_kind26(ObjectRecord* o) { timed_spawner(o); }
