// Area 26's factory floor: the sliding hatch and the gate that answer the
// crane through area_event_state (0 while the crane runs, 1 once its load
// has dropped), and the closing blast, whose beam opens the ceiling after the
// area is cleared while it holds the area's end back.
//
// Fields used:
// Hatch (object kind 25):
//   phase      HatchState: 0 closed, 1 open, 2 closed for good
//   aux_d1     closed x
//   aux_d2     open x
// Closing blast (object kind 26):
//   counter_c  the spawn variant: 0 the controller, 1-2 ceiling debris
//   phase      the controller: 1 once fired
//   counter_a  the controller's blast counter (0 idle, then frames from 1)
//   Its beam port's aux_s1 is set to 1 to fire it (area26_crane.cpp).
// Gate (object kind 27):
//   phase      side the player passes to (0 right, 1 left)
//   counter_a  1 once the player has passed (the gate shuts again)
//   counter_b  GateState: 0 shut, 1 opening, 2 open
//   aux_d1     closed y
//   aux_d2     open y
//   aux_d0     cleared at set-up; not read
#include "core/dispatch_stage3.h"

#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "core/view.h"
#include "enemies/stage3/area26.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int32_t SPAWN_LAYER3 = 3 * SPAWN_CODES_PER_LAYER;
constexpr int32_t KIND_BLAST = 26;
constexpr int32_t PART_BEAM_PORT = 26;
constexpr int32_t EFFECT_BLAST = 1;
constexpr int32_t EFFECT_RING = 4;
constexpr int32_t EFFECT_FLYING_BLAST = 101;  // kind 1, slowing down

// ---- Hatch -------------------------------------------------------------------

enum HatchState : int32_t { HATCH_CLOSED = 0, HATCH_OPEN = 1, HATCH_SHUT = 2 };

static void set_up_hatch(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    o->view_margin = 88.0;
    o->hp = o->max_hp = -1;
    set_object_boxes(o, 88, 15, 2, 88, 15, 2);
    o->stance_width = 88;
    o->obj_class = CLASS_SOLID;
    register_solid_object(o);
    double side = o->frame == 1 ? -1.0 : 1.0;  // variant 1 slides the other way
    double spawn_x = o->x;
    o->x = spawn_x + 72.0 * side;
    o->aux_d1 = o->x;
    o->aux_d2 = spawn_x - 104.0 * side;
    o->y -= 16.0;
    remember_platform_position(o);
}

void enemy_area26_kind25(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_hatch(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    double side = o->frame == 1 ? -1.0 : 1.0;  // +1 opens to the left
    remember_platform_position(o);
    o->x += o->vx;
    if (area_event_state == 0 && o->phase == HATCH_CLOSED) {
        o->vx = approach(o->vx, 0.1, -0.9 * side);
        if ((o->x - o->aux_d2) * side <= 0.0) {
            o->vx = 0.0;
            o->phase = HATCH_OPEN;
        }
    } else if (area_event_state == 1 && o->phase == HATCH_OPEN) {
        o->vx = approach(o->vx, 0.1, 1.6 * side);
        if ((o->x - o->aux_d1) * side >= 0.0) {
            o->x = o->aux_d1;
            o->vx = 0.0;
            o->phase = HATCH_SHUT;
            start_screen_shake(8);
        }
    }
}

// ---- Closing blast and ceiling debris ----------------------------------------

static void place_debris(int16_t variant, double x, double y)
{
    spawn_object(SPAWN_LAYER3 + KIND_BLAST, 0, 0, 0, 0, 0, 0, variant, 0, 0, 1, 0, x, y);
}

static void flying_blast(double x, double y, int32_t base_angle)
{
    double speed = (80 + game_rand() % 40) / 10.0;
    int32_t angle = base_angle + game_rand() % 193;
    int32_t rotation = game_rand() % 1024;
    double bx = x + game_rand() % 201;
    spawn_effect(EFFECT_FLYING_BLAST, 0, bx, y, speed, angle, rotation, 1.0);
}

struct CeilingBreak {
    int32_t count;          // blast counter value of the break
    int32_t c0, c1, r0, r1; // opened cells, relative to the controller's cell
    double debris_dx, debris_dy;
    int16_t debris_variant;
    double burst_dx, burst_dy, ring_dx, ring_dy;
};

static const CeilingBreak CEILING_BREAKS[] = {
    {2, -4, 1, -4, -3, -48.0, -112.0, 2, -48.0, -128.0, -48.0, -128.0},
    {48, -8, -3, -13, -12, -176.0, -400.0, 1, -176.0, -384.0, -112.0, -384.0},
};

static void break_ceiling(ObjectRecord* o, const CeilingBreak& b, bool first)
{
    area26_open_map_cells(o->column + b.c0, o->column + b.c1, o->row + b.r0, o->row + b.r1,
                          true);
    if (first) start_screen_shake(64);
    else shake_length = 6400;
    place_debris(b.debris_variant, o->x + b.debris_dx, o->y + b.debris_dy);
    burst_explosion_large(0, 1, o->x + b.burst_dx, o->y + b.burst_dy);
    spawn_effect(EFFECT_RING, 2, o->x + b.ring_dx, o->y + b.ring_dy, 0.0, 0, 0, 1.0);
}

// The area may end only once the blast has run 96 frames. Then the end is
// due: the area loop books the area's time when the timer reaches 160, so
// the timer is put just short of it once and never set back after that, or
// the time would be booked twice.
static void hold_area_end(int32_t count)
{
    if (count < 96) {
        if (clear_timer > 157) clear_timer = 157;
    } else if (clear_timer < CLEAR_TIMER_BOOK - 1) {
        clear_timer = CLEAR_TIMER_BOOK - 1;
    }
}

static void run_closing_blast(ObjectRecord* o)
{
    if (clear_timer > 144 && o->phase == 0) {
        PartRecord* port = nullptr;
        int32_t index = object_part_index(o, 0);
        if (index >= 0) port = &part_pool[index];
        if (port) port->aux_s1 = 1;  // the port fires in its own update this frame
        o->phase = 1;
        o->counter_a = 1;
    }
    if (o->counter_a > 0) o->counter_a++;
    int32_t count = o->counter_a;
    for (const CeilingBreak& b : CEILING_BREAKS)
        if (count == b.count) break_ceiling(o, b, &b == &CEILING_BREAKS[0]);
    if (count >= 8 && count % 8 == 0) flying_blast(o->x - 148.0, o->y - 48.0, 672);
    if (count >= 108 && count % 8 == 0) flying_blast(o->x - 212.0, o->y - 464.0, 160);
    hold_area_end(count);
}

static void set_up_blast_object(ObjectRecord* o)
{
    o->counter_c = o->frame;
    o->state = STATE_ACTIVE;
    if (o->counter_c == 0) {
        if (!attach_part_to_list_a(0, PART_BEAM_PORT, o, 0.0, 0.0, 704.0, nullptr, -1)) return;
    } else {
        int32_t angle = game_rand() % 1024;
        int32_t rotation = game_rand() % 1024;
        spawn_effect(EFFECT_BLAST, 2, o->x, o->y, 0.0, angle, rotation, 1.0);
        o->view_margin = 96.0;
        o->frame = o->counter_c - 1;  // variants 1 and 2 show the two debris images
    }
}

void enemy_area26_kind26(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_blast_object(o);
        // A controller that could not take its beam port is gone: it must
        // not take the player away.
        if (o->state != STATE_FREE) carry_player_out_of_view();
        return;
    }
    if (o->state != STATE_ACTIVE || o->counter_c != 0) return;  // debris only lies there
    carry_player_out_of_view();
    run_closing_blast(o);
}

// ---- Gate --------------------------------------------------------------------

enum GateState : int32_t { GATE_SHUT = 0, GATE_OPENING = 1, GATE_OPEN = 2 };

static void set_gate_boxes(ObjectRecord* o, int16_t half_width, int16_t up, int16_t down)
{
    set_object_boxes(o, half_width, up, down, half_width, up, down);
}

static void set_up_gate(ObjectRecord* o)
{
    o->phase = o->frame % 10;
    o->counter_b = GATE_SHUT;
    o->frame = 0;
    set_gate_boxes(o, 16, 48, 48);
    o->stance_width = 16;
    o->obj_class = CLASS_SOLID;
    register_solid_object(o);
    o->aux_d0 = 0.0;
    o->view_margin = 48.0;
    o->hp = o->max_hp = -1;
    o->aux_d1 = o->y;
    o->aux_d2 = o->y - 96.0;
    o->state = STATE_ACTIVE;
    remember_platform_position(o);
}

static bool player_passed_gate(const ObjectRecord* o)
{
    if (o->phase == 0) return player_x >= o->x + 32.0;
    return player_x <= o->x - 32.0;
}

// Shut, the gate's cells are wall and its boxes are not needed; open, it
// neither blocks nor presents a box; moving, its box stands in for the cells.
static void set_gate_cells(ObjectRecord* o)
{
    bool shut = o->y == o->aux_d1;
    for (int32_t r = o->row - 1; r <= o->row + 1; r++) set_map_tile(shut ? 1 : 0, o->column, r);
    if (shut || o->y == o->aux_d2) set_gate_boxes(o, 0, 0, 0);
    else set_gate_boxes(o, 16, 48, 48);
}

void enemy_area26_kind27(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_gate(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    if (o->counter_b == GATE_SHUT && area_event_state == 1) {
        spawn_info_indicator(INFO_BOSS_CURSOR, o->x, o->y, 0, nullptr, nullptr, 0, 0);
        spawn_info_indicator(INFO_GO, o->x, o->y, 0, nullptr, nullptr, 0, 0);
        o->counter_b = GATE_OPENING;
    }
    remember_platform_position(o);
    if (o->counter_b == GATE_OPENING) {
        o->y = approach(o->y, 2.0, o->aux_d2);
        if (o->y == o->aux_d2) o->counter_b = GATE_OPEN;
    } else if (o->counter_b == GATE_OPEN) {
        if (o->counter_a == 0 && player_passed_gate(o)) o->counter_a = 1;
        if (o->counter_a == 1) o->y = approach(o->y, 16.0, o->aux_d1);
    }
    set_gate_cells(o);
}
