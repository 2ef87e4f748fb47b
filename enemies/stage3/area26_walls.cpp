// Area 26's bursting wall pieces: invisible while whole, they burst open as
// the player comes near and let standard enemies out, one every 32 frames.
// They live in the reserved top of draw layer 3; a piece placed below it by
// the map moves itself there first.
//
// Fields used:
//   phase      the variant v (0 and up)
//   counter_a  x direction handed to the released enemies (0)
//   counter_b  their y direction (+2 for an even v, -2 for an odd one)
//   counter_c  releases made
//   step       0 waiting, then frames since the break from 1
#include "core/dispatch_stage3.h"

#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "enemies/stage3/area26.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int32_t SPAWN_LAYER3 = 3 * SPAWN_CODES_PER_LAYER;
constexpr int32_t KIND_WALL = 28;
constexpr int32_t KIND_WALL_WIDE = 29;
constexpr int32_t EFFECT_BLAST = 2;
constexpr int32_t RELEASE_INTERVAL = 32;
constexpr int32_t WIDE_WAIT = 48;      // an even far variant of the wide piece waits this long
constexpr int16_t FAR_VARIANTS = 8;    // variants from here burst without the player

void area26_open_map_cells(int32_t c0, int32_t c1, int32_t r0, int32_t r1,
                           bool clear_collision)
{
    for (int32_t r = r0; r <= r1; r++) {
        for (int32_t c = c0; c <= c1; c++) {
            if (!map_cell_on_map(c, r)) continue;
            map_main_layer[r][c] = -1;
            if (clear_collision) set_map_tile(0, c, r);
        }
    }
}

// Moves a piece the map placed below the reserved top up into it: a
// negative variant v picks the fixed slot layer3_reserve + |v|.
static void move_to_reserved_top(ObjectRecord* o)
{
    spawn_object(SPAWN_LAYER3 + o->kind, 0, o->column, o->row, 0, 0, 0, o->frame, 0, 0, 1, 0,
                 o->x, o->y);
    o->state = STATE_FREE;
}

static void set_up_wall(ObjectRecord* o)
{
    int16_t v = o->frame < 0 ? 0 : o->frame;
    o->state = STATE_ACTIVE;
    o->phase = v;
    o->counter_a = 0;
    o->counter_b = v % 2 == 0 ? 2 : -2;
    o->counter_c = 0;
    o->step = 0;
    o->frame = -1;
    o->map_flag = 1;
    set_map_tile(1, o->column, o->row);
    o->view_margin = o->kind == KIND_WALL ? 48.0 : 64.0;
}

// The player's circle stands in the variant's band beside the piece.
static bool player_in_band(const ObjectRecord* o)
{
    int32_t v = o->phase;
    if (v >= FAR_VARIANTS) {
        if (o->kind == KIND_WALL || v % 2 == 1) return true;
        return o->ticks >= WIDE_WAIT;
    }
    double dx = player_hit_circle_x(0) - o->x;
    if ((v / 2) % 2 == 1) dx = -dx;            // 2, 3, 6, 7: the band is on the left
    double near = v < 4 ? 304.0 : 240.0;
    return dx > near && dx < near + 32.0;
}

static void burst_open(ObjectRecord* o)
{
    int32_t v = o->phase;
    start_screen_shake(5);
    event_area_hit = 1;
    burst_explosion_medium(1, o->x, o->y);
    int32_t angle = game_rand() % 1024;
    int32_t rotation = game_rand() % 1024;
    spawn_effect(EFFECT_BLAST, 2, o->x, o->y, 0.0, angle, rotation, 1.0);
    o->frame = (int16_t)(v % 2);
    int32_t half = o->kind == KIND_WALL ? 1 : 2;
    int32_t r0 = v % 2 == 0 ? o->row - 1 : o->row;
    area26_open_map_cells(o->column - half, o->column + half, r0, r0 + 1, false);
}

// Spawn codes of the enemies a piece lets out, in order, for f = v % 2 = 0
// (an odd variant takes the kind one lower).
static const int32_t RELEASES_WALL[] = {134, 132, 134, 132, 134, 132};
static const int32_t RELEASES_WIDE[] = {132, 74, 132};
static const int32_t RELEASES_WIDE_FAR[] = {74};

static int32_t release_code(const ObjectRecord* o, int32_t n, int32_t* count)
{
    const int32_t* codes = RELEASES_WALL;
    *count = 6;
    if (o->kind == KIND_WALL_WIDE) {
        bool far = o->phase >= FAR_VARIANTS;
        codes = far ? RELEASES_WIDE_FAR : RELEASES_WIDE;
        *count = far ? 1 : 3;
    }
    return n < *count ? codes[n] - o->phase % 2 : -1;
}

static void run_wall_piece(ObjectRecord* o)
{
    if (o->step == 0) {
        if (!player_in_band(o)) return;
        o->step = 1;
        burst_open(o);
        return;
    }
    int32_t count = 0;
    int32_t code = release_code(o, o->counter_c, &count);
    if (code < 0) return;  // spent: nothing more to count
    o->step++;
    if (o->step % RELEASE_INTERVAL != 2) return;
    spawn_object(code, 0, 0, 0, (int16_t)o->counter_a, (int16_t)o->counter_b, 0, 0, 1, 0, 0, 0,
                 o->x, o->y);
    o->counter_c++;
}

static void wall_piece(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        if (o->slot < layer3_reserve) move_to_reserved_top(o);
        else set_up_wall(o);
        return;
    }
    if (o->state == STATE_ACTIVE) run_wall_piece(o);
}

void enemy_area26_kind28(ObjectRecord* o) { wall_piece(o); }
void enemy_area26_kind29(ObjectRecord* o) { wall_piece(o); }
