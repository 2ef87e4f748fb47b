// The destructible wall (object kind 13 in every set): one tile or a block of
// 2 x 2 tiles that blocks through the tile map until it is shot to pieces or
// the ground under it goes; then it clears its cells, throws debris and
// crumbles with a sound. Its variant (0 and 2 one tile, 1 and 3 the block;
// 2 and 3 are the images of areas 26 and 27) stays its image index.
//
// Fields used:
//   step       0 from set-up (not read)
#include "core/dispatch_standard.h"

#include "core/enemy_basics.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/random.h"
#include "core/sight.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/effects/effects.h"

constexpr int16_t WALL_TILE = BREAKABLE_TILE_BASE + 1;   // a breakable solid block
constexpr int16_t LEDGE_HINT_BESIDE = 72;
constexpr int16_t LEDGE_HINT_BELOW = 65;
constexpr int32_t EFFECT_LARGE_DEBRIS = 11;
constexpr int32_t EFFECT_SMALL_DEBRIS = 12;

struct WallVariant {
    int32_t size;           // tiles per side: 1 or 2
    int32_t hp;
    double view_margin;
    int16_t circles[5][3];  // radius, dx, dy
    int16_t box;            // half width, up and down of both boxes
};

static const WallVariant wall_variants[4] = {
    {1, 256, 16.0, {{8, -8, -8}, {8, -8, 8}, {8, 8, -8}, {8, 8, 8}, {16, 0, 0}}, 16},
    {2, 1024, 32.0, {{16, -16, -16}, {16, -16, 16}, {16, 16, -16}, {16, 16, 16}, {32, 0, 0}}, 32},
    {1, 256, 16.0, {{8, -8, -8}, {8, -8, 8}, {8, 8, -8}, {8, 8, 8}, {16, 0, 0}}, 16},
    {2, 1024, 32.0, {{16, -16, -16}, {16, -16, 16}, {16, 16, -16}, {16, 16, 16}, {32, 0, 0}}, 32},
};

// The wall's size in tiles, 0 for a variant that is none of the four.
static int32_t wall_size(const ObjectRecord* wall)
{
    return (wall->frame >= 0 && wall->frame < 4) ? wall_variants[wall->frame].size : 0;
}

static void fill_wall_cells(const ObjectRecord* wall, int32_t size, int16_t code)
{
    for (int32_t r = 0; r < size; r++)
        for (int32_t c = 0; c < size; c++) set_map_tile(code, wall->column + c, wall->row + r);
}

static void set_up_wall(ObjectRecord* wall)
{
    wall->push_speed = 0.0;
    wall->step = 0;
    wall->state = STATE_ACTIVE;
    wall->hit_mode = HIT_SHOT_ONLY;
    wall->obj_class = CLASS_CRUSHABLE;
    wall->ticks = 0;
    wall->angle = 0;
    if (area_number == 26 || area_number == 27) wall->frame += 2;
    int32_t size = wall_size(wall);
    if (size == 0) return;

    const WallVariant& v = wall_variants[wall->frame];
    set_enemy_hp(wall, v.hp);
    wall->view_margin = v.view_margin;
    set_object_circles(wall, v.circles, 5);
    int16_t reach = (int16_t)(v.box + 1);
    set_object_boxes(wall, v.box, reach, reach, v.box, reach, reach);
    fill_wall_cells(wall, size, WALL_TILE);

    // Tell walking enemies about the ledges beside the wall.
    int32_t c = wall->column, r = wall->row;
    set_map_attribute(c - 1, r + 1, LEDGE_HINT_BESIDE);
    set_map_attribute(c + size, r + 1, LEDGE_HINT_BESIDE);
    if (size == 2) {
        set_map_attribute(c - 1, r + 2, LEDGE_HINT_BELOW);
        set_map_attribute(c + 2, r + 2, LEDGE_HINT_BELOW);
        wall->x += 16.0;
        wall->y += 16.0;
    }
}

// A wall breaks once one of its cells was cleared or the ground under it went.
static bool wall_lost_hold(const ObjectRecord* wall, int32_t size)
{
    for (int32_t r = 0; r < size; r++)
        for (int32_t c = 0; c < size; c++)
            if (map_collision_at(wall->column + c, wall->row + r) != WALL_TILE) return true;
    for (int32_t c = 0; c < size; c++)
        if (map_collision_at(wall->column + c, wall->row + size) == 0) return true;
    return false;
}

static void throw_debris(const ObjectRecord* wall, int32_t kind, double dx, double dy)
{
    spawn_effect(kind, 1, wall->x + dx, wall->y + dy, 0.0, 0, game_rand() % 1024, 1.0);
}

static void break_wall(ObjectRecord* wall)
{
    int32_t size = wall_size(wall);
    bool on_screen = !is_off_screen(1, wall->x, wall->y, wall->view_margin);
    if (size == 1) {
        if (on_screen) throw_debris(wall, EFFECT_SMALL_DEBRIS, 0, 0);
        request_se(SE_WALL_BREAK2);
    } else if (size == 2) {
        if (on_screen) {
            throw_debris(wall, EFFECT_LARGE_DEBRIS, 0, 0);
            throw_debris(wall, EFFECT_SMALL_DEBRIS, -32, 0);
            throw_debris(wall, EFFECT_SMALL_DEBRIS, 32, 0);
            throw_debris(wall, EFFECT_SMALL_DEBRIS, -16, -32);
            throw_debris(wall, EFFECT_SMALL_DEBRIS, 16, -32);
        }
        request_se(SE_WALL_BREAK1);
    }
    fill_wall_cells(wall, size, 0);
    wall->state = STATE_FREE;
}

void enemy_kind13(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        set_up_wall(record);
        return;
    }
    if (record->state == STATE_ACTIVE) {
        int32_t size = wall_size(record);
        if (size > 0 && wall_lost_hold(record, size)) record->state = STATE_DYING;
    }
    if (record->state == STATE_DYING) break_wall(record);
}
