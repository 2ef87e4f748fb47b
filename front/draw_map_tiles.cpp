// The tile passes of the map (back tiles, terrain behind and in front of the
// objects, spotlight blocks) and the wall that chases the player.
#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "core/view.h"
#include "front/draw_world.h"
#include "front/screen.h"
#include "platform/kit.h"
#include "player/shake.h"

// The visible window of the tile layers: 21 columns and 14 rows from (c0, r0).
struct TileWindow {
    int32_t c0, r0;
};

static TileWindow tile_window()
{
    double ox = map_stage >= 0 ? view_offset_x : layer_scroll_x[2];
    double oy = map_stage >= 0 ? view_offset_y : layer_scroll_y[2];
    return TileWindow{-((int32_t)ox / MAP_TILE), -((int32_t)oy / MAP_TILE)};
}

static double tile_centre(int32_t index) { return MAP_TILE * (double)index + 16; }

// Draws a 32-pixel tile image at a cell; on a looping map at its wrapped place.
static void draw_tile(int32_t column, int32_t row, int32_t image)
{
    double cx = tile_centre(column), cy = tile_centre(row);
    if (map_stage >= 0) {
        if (is_off_screen(1, cx, cy, 16)) return;
        KitDrawImage((int32_t)(cx + view_offset_x + shake_dx) - 16,
                     (int32_t)(cy + view_offset_y + shake_dy) - 16, image, 1);
    } else {
        if (is_off_screen_wrapped(cx, cy, 16)) return;
        KitDrawImage(wrap_screen_x(cx, 16) - 16, wrap_screen_y(cy, 16) - 16, image, 1);
    }
}

static int32_t tile_image(const int32_t* images, int32_t chip)
{
    return chip >= 0 && chip < MAP_TILE_IMAGES ? images[chip] : 0;
}

// Visits the visible cells of a layer: fn(column, row, chip) for every cell
// whose chip is 0 or more. Cells outside the map's tables are never read.
template <typename Fn>
static void for_visible_cells(const int32_t (*layer)[MAP_MAX_COLUMNS], Fn fn)
{
    int32_t width = map_width_tiles < MAP_MAX_COLUMNS ? map_width_tiles : MAP_MAX_COLUMNS;
    int32_t height = map_height_tiles < MAP_MAX_ROWS ? map_height_tiles : MAP_MAX_ROWS;
    if (width <= 0 || height <= 0) return;
    TileWindow w = tile_window();
    for (int32_t c = w.c0; c <= w.c0 + 20; c++) {
        if (c < 0) continue;
        int32_t column = c % width;
        for (int32_t r = w.r0; r <= w.r0 + 13; r++) {
            if (r < 0) continue;
            int32_t row = r % height;
            int32_t chip = layer[row][column];
            if (chip >= 0) fn(column, row, chip);
        }
    }
}

// Terrain chips from the split to 510: the part that stands behind objects.
static void draw_split_terrain()
{
    for_visible_cells(map_main_layer, [](int32_t column, int32_t row, int32_t chip) {
        if (chip >= map_chip_split && chip <= 510)
            draw_tile(column, row, map_front_tile_images[chip]);
    });
}

void draw_map_back_tiles()
{
    KitSetBlendMode(KIT_BLEND_NONE, 100);
    for_visible_cells(map_bg_layer, [](int32_t column, int32_t row, int32_t chip) {
        draw_tile(column, row, tile_image(map_back_tile_images, chip));
    });
    if (map_chip_split != MAP_TILE_IMAGES) draw_split_terrain();
}

// ---------------------------------------------------------------- spotlights

static bool cell_off_screen(int32_t column, int32_t row)
{
    return is_off_screen(1, tile_centre(column), tile_centre(row), 32);
}

// The cell above hides the block's image from this one unless it is off
// screen or above the first row drawn; a row above 0 never gives way.
static bool above_gives_way(int32_t column, int32_t row, int32_t first_row)
{
    if (row - 1 < 0) return false;
    return row - 1 < first_row || cell_off_screen(column, row - 1);
}

static bool left_gives_way(int32_t column, int32_t first_column)
{
    if (column - 1 < 0) return false;
    return column - 1 < first_column || is_off_screen_x(1, tile_centre(column - 1), 32);
}

// The spotlight image with its top-left dx, dy from the drawing cell's own
// tile position.
static void draw_spotlight_from(int32_t column, int32_t row, int32_t dx, int32_t dy)
{
    double cx = tile_centre(column), cy = tile_centre(row);
    KitDrawImage((int32_t)(cx + view_offset_x + shake_dx) - 16 + dx,
                 (int32_t)(cy + view_offset_y + shake_dy) - 16 + dy,
                 map_front_tile_images[MAP_SPOTLIGHT_CHIP], 1);
}

// A strip of six cells (stages of sets 0 and 3): the anchor and five below it.
static void draw_spotlight_strip(int32_t column, int32_t row, int32_t chip, TileWindow w)
{
    if (chip > 516 || cell_off_screen(column, row)) return;
    if (chip == MAP_SPOTLIGHT_CHIP) {
        draw_spotlight_from(column, row, 0, 0);
        return;
    }
    if (above_gives_way(column, row, w.r0))
        draw_spotlight_from(column, row, 0, -MAP_TILE * (chip - MAP_SPOTLIGHT_CHIP));
}

// A 3 x 3 block (stages of sets 1 and 2): anchor 511 at the top of the centre
// column; the left column is 520-522, the centre 511, 524, 525, the right 526-528.
static void draw_spotlight_block(int32_t column, int32_t row, int32_t chip, TileWindow w)
{
    int32_t dc, dr;
    if (chip == MAP_SPOTLIGHT_CHIP) dc = 0, dr = 0;
    else if (chip >= 520 && chip <= 522) dc = -1, dr = chip - 520;
    else if (chip == 524 || chip == 525) dc = 0, dr = chip - 523;
    else if (chip >= 526 && chip <= 528) dc = 1, dr = chip - 526;
    else return;
    if (cell_off_screen(column, row)) return;
    if (dc >= 0 && !left_gives_way(column, w.c0)) return;
    if (dr > 0 && !above_gives_way(column, row, w.r0)) return;
    // The image's place: (32 x anchor column - 16, 32 x anchor row - 16).
    int32_t ac = column - dc, ar = row - dr;
    draw_spotlight_from(column, row, MAP_TILE * (ac - column) - 16, MAP_TILE * (ar - row) - 16);
}

void draw_map_front_tiles(int32_t pass)
{
    if (map_chip_split == MAP_TILE_IMAGES && pass == 0) return;
    TileWindow w = tile_window();
    for_visible_cells(map_main_layer, [pass, w](int32_t column, int32_t row, int32_t chip) {
        bool take = pass == 1 ? chip < map_chip_split || chip >= MAP_SPOTLIGHT_CHIP
                              : chip >= map_chip_split && chip <= 510;
        if (!take) return;
        if (map_stage < 0) {
            if (chip <= MAP_SPOTLIGHT_CHIP) draw_tile(column, row, map_front_tile_images[chip]);
        } else if (chip < MAP_SPOTLIGHT_CHIP) {
            draw_tile(column, row, map_front_tile_images[chip]);
        } else if (standard_set == 1 || standard_set == 2) {
            draw_spotlight_block(column, row, chip, w);
        } else {
            draw_spotlight_strip(column, row, chip, w);
        }
    });
}

// ---------------------------------------------------------------- chasing wall

void draw_chasing_wall()
{
    if (chasing_wall_kind < 0) return;
    int32_t edge = image_at(IT_ENEMY, chasing_wall_kind, 1 + (frame_counter / 4) % 5);
    int32_t head = image_at(IT_ENEMY, chasing_wall_kind, 0);
    int32_t margin = chasing_wall_margin;
    if (chasing_wall_direction == 256) {
        int32_t top = (int32_t)(view_offset_y + kill_line_y + shake_dy);
        if (top < 400) KitDrawBox(0, top, 640, 400, KitGetColor(170, 70, 70), 1);
        if (top - 96 > -128 && top - 96 < 528) {
            int32_t e = -((int32_t)(-view_offset_x) % 160);
            for (int32_t k = 0; k < 3; k++)
                if (e + 160 * k > -160 && e + 160 * k < 800)
                    KitDrawImageRotated(e + 320 * k, top - 96, 1.0, 0.0, edge, 1, 0);
        }
        if (top > -margin && top < 400 + margin)
            KitDrawImageRotated((int32_t)(320 + shake_dx), top, 1.0, 0.0, head, 1, 0);
        return;
    }
    int32_t right = (int32_t)(kill_line_x + view_offset_x + shake_dx);
    if (right > 0) KitDrawBox(0, 0, right, 400, KitGetColor(170, 70, 70), 1);
    int32_t x = right + 96;
    if (x > -128 && x < 768) {
        int32_t e = -((int32_t)(-view_offset_y) % 160);
        for (int32_t k = 0; k < 3; k++)
            if (e + 160 * k > -128 && e + 320 * k < 528)
                KitDrawImageRotated(x, e + 320 * k, 1.0, angle_to_radians(256), edge, 1, 0);
    }
    if (right > -margin && right < 640 + margin)
        KitDrawImageRotated(right, (int32_t)(200 + shake_dy), 1.0, 1.57056, head, 1, 0);
}
