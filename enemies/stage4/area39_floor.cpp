// Area 39: the breakable floor. Each block is 3 x 3 map tiles around the
// tile it was placed on; it is drawn by the map's own terrain layer. The
// shells of the boss's mortar count hits on the block under them: one hit
// cracks it (its edges are drawn open), the second breaks it, and the map
// cells it covered become empty.
//
// Fields used:
// Block (object kind 25): counter_a crack state (0 whole, 1 cracking this
// frame, 2 cracked); column, row the centre tile. Set at set-up and not read
// here: step 0, phase -1, counter_b 0, aux_d0 2.0.
#include "core/dispatch_stage4.h"

#include "core/map.h"
#include "core/objects.h"
#include "core/sight.h"
#include "core/view.h"
#include "enemies/stage4/area39.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/shake.h"

constexpr int32_t BLOCK_HALF = 48;     // half the block's side in pixels
constexpr int32_t CRACK_SHAKE = 16;

// Terrain chips of a block's open edges, top row first.
static const int32_t LEFT_EDGE_CHIPS[3] = {126, 127, 143};
static const int32_t RIGHT_EDGE_CHIPS[3] = {175, 191, 207};

enum { CRACK_WHOLE = 0, CRACK_NOW = 1, CRACK_DONE = 2 };

static bool inside_map(int32_t column, int32_t row)
{
    return column >= 0 && row >= 0 && column < map_width_tiles && row < map_height_tiles &&
           column < MAP_MAX_COLUMNS && row < MAP_MAX_ROWS;
}

// A block counts only on the columns 0, 3, ..., 15; elsewhere it has no count.
static int16_t* block_count_of(const ObjectRecord* o)
{
    if (o->column < 0 || o->column % 3 != 0) return nullptr;
    return area39_block_count(o->column / 3);
}

// One column of the block's edge drawn open in the terrain layer; cells
// outside the map are skipped.
static void draw_edge(int32_t column, int32_t top_row, const int32_t chips[3])
{
    for (int32_t i = 0; i < 3; i++)
        if (inside_map(column, top_row + i)) map_main_layer[top_row + i][column] = chips[i];
}

static bool holds_tile(int32_t column, int32_t row)
{
    return inside_map(column, row) && map_main_layer[row][column] >= 0;
}

static void crack_block(ObjectRecord* o)
{
    int32_t c = o->column, top = o->row - 1;
    start_screen_shake(CRACK_SHAKE);
    o->counter_a = CRACK_DONE;
    draw_edge(c - 1, top, LEFT_EDGE_CHIPS);
    draw_edge(c + 1, top, RIGHT_EDGE_CHIPS);
    // The neighbours show their own edges toward the crack.
    if (holds_tile(c - 2, top)) draw_edge(c - 2, top, RIGHT_EDGE_CHIPS);
    if (holds_tile(c + 2, top)) draw_edge(c + 2, top, LEFT_EDGE_CHIPS);
    burst_explosion_alt_small(2, 0, o->x - BLOCK_HALF, o->y);
    burst_explosion_alt_small(2, 0, o->x + BLOCK_HALF, o->y);
}

static void set_up_block(ObjectRecord* o)
{
    o->frame = -1;
    o->hp = o->max_hp = -1;
    o->hit_mode = HIT_SHOT_ONLY;
    o->obj_class = 1;
    o->push_speed = 0.0;
    o->aux_d0 = 2.0;
    o->step = 0;
    o->angle_f = 0.0;
    o->phase = -1;
    o->angle = 0;
    o->ticks = 0;
    o->view_margin = BLOCK_HALF;
    o->map_half_w = o->map_up = o->map_down = BLOCK_HALF;
    o->body_half_w = o->body_up = o->body_down = BLOCK_HALF;
    o->stance_width = BLOCK_HALF;
    o->counter_a = CRACK_WHOLE;
    o->counter_b = 0;
    o->state = STATE_ACTIVE;
    for (int32_t row = o->row - 1; row <= o->row + 1; row++)
        for (int32_t column = o->column - 1; column <= o->column + 1; column++)
            if (inside_map(column, row)) map_collision[row][column] = 1;
}

void enemy_area39_kind25(ObjectRecord* o)
{
    switch (o->state) {
    case STATE_NEW:
        set_up_block(o);
        break;
    case STATE_ACTIVE: {
        int16_t* count = block_count_of(o);
        if (count) {
            if (*count >= 2)
                o->state = STATE_DYING;
            else if (o->counter_a == CRACK_WHOLE && *count == 1)
                o->counter_a = CRACK_NOW;
        }
        if (o->counter_a == CRACK_NOW) crack_block(o);
        break;
    }
    case STATE_DYING:
        start_screen_shake(CRACK_SHAKE);
        if (!is_off_screen(o->parallax, o->x, o->y, o->view_margin * 2)) {
            burst_explosion_alt_medium(1, 0, o->x, o->y);
            burst_explosion_alt_small(1, 0, o->x - BLOCK_HALF, o->y);
            burst_explosion_alt_small(1, 0, o->x + BLOCK_HALF, o->y);
        }
        o->state = 4;
        request_se(SE_WALL_BREAK1);
        for (int32_t row = o->row - 1; row <= o->row + 1; row++)
            for (int32_t column = o->column - 1; column <= o->column + 1; column++)
                if (inside_map(column, row)) map_main_layer[row][column] = -1;
        break;
    case 4:
        for (int32_t row = o->row - 1; row <= o->row + 1; row++)
            for (int32_t column = o->column - 1; column <= o->column + 1; column++)
                if (inside_map(column, row)) set_map_tile(0, column, row);
        o->state = STATE_FREE;
        request_se(SE_WALL_BREAK1);
        break;
    default:
        break;
    }
}
