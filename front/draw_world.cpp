// The world's backdrop: the two background grids (or the sky strip), the
// smoke layer, the back and terrain tile passes with the spotlight blocks,
// the chasing wall, and the map images they draw.
#include "front/draw_world.h"

#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "front/image_steps.h"
#include "front/screen.h"
#include "platform/kit.h"
#include "player/shake.h"

int32_t map_back_tile_images[MAP_TILE_IMAGES];
int32_t map_front_tile_images[MAP_TILE_IMAGES];
int32_t far_background_images[BACKGROUND_IMAGES];
int32_t near_background_images[BACKGROUND_IMAGES];
int32_t smoke_image;
// Set by either load routine and cleared only by release_map_images; while it is set, a second
// load does nothing.
uint8_t map_images_loaded;
// Chooses the background scrolling: 0 or more scrolls by the view offset, -1 uses the per-layer
// scroll values. Special loads leave it unchanged.
int16_t map_stage = -1;

// ---------------------------------------------------------------- map images

static constexpr ImageStep map_stage_images[] = {
    img_tiles(IT_MAP_BACK, 0, 0, "map/stage%02d/haikei", 16, 32, 32, 32),
    img_tiles(IT_MAP_FRONT, 0, 0, "map/stage%02d/chikei", 16, 32, 32, 32),
    img_replace(IT_MAP_FRONT, 0, MAP_SPOTLIGHT_CHIP, "map/stage%02d/spotlight"),
    img_tiles(IT_FAR_BACKGROUND, 0, 0, "map/stage%02d/mapb", 16, 16, 64, 64),
    img_tiles(IT_NEAR_BACKGROUND, 0, 0, "map/stage%02d/mapb2", 16, 16, 64, 64),
    img_whole(IT_SMOKE, 0, 0, "map/stage%02d/smoke"),
};
// The generic set: the third step puts the spotlight picture at front chip MAP_SPOTLIGHT_CHIP; no
// special set has that step.
const ImageList map_stage_image_list = image_list(map_stage_images);

static constexpr ImageStep special_area19_images[] = {
    img_tiles(IT_MAP_BACK, 0, 0, "map/stage%02d/haikei", 16, 32, 32, 32),
    img_tiles(IT_MAP_FRONT, 0, 0, "map/stage%02d/chikei", 16, 32, 32, 32),
    img_tiles(IT_FAR_BACKGROUND, 0, 0, "map/stage%02d/mapb", 16, 16, 64, 64),
    img_tiles(IT_NEAR_BACKGROUND, 0, 0, "map/stage%02d/mapb2", 16, 16, 64, 64),
    img_whole(IT_SMOKE, 0, 0, "map/stage%02d/smoke"),
};
static constexpr ImageStep special_area25_images[] = {
    img_tiles(IT_MAP_BACK, 0, 0, "map/stage%02d/haikei", 16, 32, 32, 32),
    img_tiles(IT_MAP_FRONT, 0, 0, "map/stage%02d/chikei", 16, 32, 32, 32),
    img_tiles(IT_FAR_BACKGROUND, 0, 0, "map/stage%02d/cloudb", 16, 7, 64, 64),
    img_tiles(IT_NEAR_BACKGROUND, 0, 0, "map/stage%02d/cloud", 16, 7, 64, 64),
    img_whole(IT_SMOKE, 0, 0, "map/stage%02d/smoke"),
};
static constexpr ImageStep special_area37_images[] = {
    img_tiles(IT_MAP_BACK, 0, 0, "map/stage%02d/haikei", 16, 32, 32, 32),
    img_tiles(IT_MAP_FRONT, 0, 0, "map/stage37/cloud", 16, 10, 32, 32),
    img_tiles(IT_FAR_BACKGROUND, 0, 0, "map/stage%02d/mapb", 16, 16, 64, 64),
    img_tiles(IT_NEAR_BACKGROUND, 0, 0, "map/stage%02d/mapb2", 16, 16, 64, 64),
    img_whole(IT_SMOKE, 0, 0, "map/stage%02d/smoke"),
};
// Area 42 uses a far background of one column of two 640 x 256 pictures, which is what
// draw_sky_strip draws.
static constexpr ImageStep special_area42_images[] = {
    img_tiles(IT_MAP_BACK, 0, 0, "map/stage%02d/haikei", 16, 32, 32, 32),
    img_tiles(IT_MAP_FRONT, 0, 0, "map/stage%02d/chikei", 16, 32, 32, 32),
    img_tiles(IT_FAR_BACKGROUND, 0, 0, "enemy/stage42/sora", 1, 2, 640, 256),
    img_tiles(IT_NEAR_BACKGROUND, 0, 0, "enemy/stage42/mapb2_42", 16, 6, 64, 64),
    img_whole(IT_SMOKE, 0, 0, "map/stage%02d/smoke"),
};

ImageList special_map_image_list(int32_t area, int32_t* stage)
{
    // Areas 29 and 19 share a list but fill "%02d" with different stages (25 and 13); area 42 uses
    // stage 37's paths; any other area gets an empty list and stage -1.
    switch (area) {
    case 19: *stage = 13; return image_list(special_area19_images);
    case 25: *stage = 25; return image_list(special_area25_images);
    case 29: *stage = 25; return image_list(special_area19_images);
    case 37: *stage = 37; return image_list(special_area37_images);
    case 42: *stage = 37; return image_list(special_area42_images);
    default: *stage = -1; return ImageList{nullptr, 0};
    }
}

void release_map_images()
{
    if (!map_images_loaded) return;
    static const uint8_t tables[] = {IT_MAP_BACK, IT_MAP_FRONT, IT_FAR_BACKGROUND,
                                     IT_NEAR_BACKGROUND, IT_SMOKE};
    for (uint8_t t : tables) release_image_rows(t, 0, 1);
    map_images_loaded = 0;
    map_stage = -1;
}

void load_map_images(int32_t map_stage_number)
{
    // A stage below 0 loads nothing, but map_stage takes the number even when the load is skipped.
    if (!map_images_loaded && map_stage_number >= 0) {
        load_image_list(map_stage_image_list, map_stage_number);
        map_images_loaded = 1;
    }
    map_stage = (int16_t)map_stage_number;
}

void load_special_map_images(int32_t area)
{
    // An unknown area loads the empty list and still marks the images as loaded.
    if (map_images_loaded) return;
    int32_t stage = -1;
    ImageList list = special_map_image_list(area, &stage);
    load_image_list(list, stage);
    map_images_loaded = 1;
}

// ---------------------------------------------------------------- backgrounds

// Image v of a background table; values of 256 and more name nothing.
static int32_t background_image(const int32_t* images, int32_t v)
{
    // Any value outside 0..255 draws image handle 0.
    return v >= 0 && v < BACKGROUND_IMAGES ? images[v] : 0;
}

static void draw_background_grid(const int32_t (*grid)[BG_GRID_COLUMNS], const int32_t* images,
                                 int16_t margin, int16_t divisor, int32_t layer)
{
    // The map's background size is clipped to the grid arrays so indexing stays inside them.
    int32_t width = map_bg_width < BG_GRID_COLUMNS ? map_bg_width : BG_GRID_COLUMNS;
    int32_t height = map_bg_height < BG_GRID_ROWS ? map_bg_height : BG_GRID_ROWS;
    if (width <= 0 || height <= 0) return;
    double ox, oy;
    if (map_stage >= 0) {
        // A divisor of 0 counts as 1; e.g. view offset -320 with divisor 2 scrolls the grid by
        // -160.
        int16_t d = divisor != 0 ? divisor : 1;
        ox = view_offset_x / d;
        oy = view_offset_y / d;
    } else {
        ox = layer_scroll_x[layer];
        oy = layer_scroll_y[layer];
    }
    // Rows and columns cover the 640 x 400 field in 64 px cells: oy = -100 gives rows 1 through 7
    // (i1 = 1 + 500 / 64 = 8).
    int32_t i0 = (int32_t)(-oy / 64), i1 = 1 + (int32_t)((400 - oy) / 64);
    int32_t j0 = (int32_t)(-ox / 64), j1 = 1 + (int32_t)((640 - ox) / 64);
    int32_t m = margin, m_abs = m < 0 ? -m : m;
    // A margin widens the column range on the side it shifts from: m = 70 starts two columns
    // earlier, and a negative margin adds columns at the end.
    if (m > 0) j0 -= 1 + m_abs / 64;
    if (m < 0) j1 += 1 + m_abs / 64;
    int32_t x0 = (int32_t)(ox + shake_dx + m), y0 = (int32_t)(oy + shake_dy);
    for (int32_t i = i0; i < i1; i++) {
        if (i < 0) continue;
        int32_t r = i;
        // With flag_b rows repeat; otherwise the first row past the grid ends the whole draw.
        if (map_layer_flag_b == 1) r = i % height;
        else if (r >= height) return;
        int32_t y = y0 + 64 * i;
        for (int32_t j = j0; j < j1; j++) {
            int32_t c = j;
            // A nonzero margin wraps the column by map_bg_width once; flag_d wraps it modulo the
            // clipped width; otherwise any column outside the grid ends that row.
            if (m != 0) {
                if (j < 0) c = j + map_bg_width;
                if (c >= map_bg_width) c -= map_bg_width;
            }
            if (map_layer_flag_d == 1) {
                c %= width;
                if (c < 0) c += width;
            } else if (c < 0 || c >= width) {
                break;
            }
            int32_t x = x0 + 64 * j;
            int32_t v = grid[r][c];
            // Negative cells are empty, and cells left of -64 or right of 640 are skipped.
            if (x >= -64 && x <= 640 && v >= 0) KitDrawImage(x, y, background_image(images, v), 1);
        }
    }
}

// Area 42's sky: two 640 x 256 images stacked, scrolled by area_scratch_b[1].
static void draw_sky_strip()
{
    if (!map_fg_visible) return;
    int32_t s = (int32_t)area_scratch_b[1];
    // The strip offset lies in -255..0: s = 300 gives 300 - 512 = -212, s = 1 gives -255 and s = 0
    // gives 0; rows are 256 px apart and those outside the field are skipped.
    int32_t o = s <= 0 ? s : s - 256 * (1 + (s - 1) / 256);
    for (int32_t k = 0; k < 3; k++) {
        int32_t y = o + 256 * k;
        if (y < -255 || y > 399) continue;
        int32_t image = 0;
        // Picture 1 lies below picture 0: e.g. s = 100 puts picture 0 at y -156 and 100 and
        // picture 1 at 356.
        if (k == 1 && s < 1) image = 1;
        if (k == 2 && s >= 1 && s <= 143) image = 1;
        KitDrawImage(0, y, far_background_images[image], 1);
    }
}

void draw_far_background(int16_t divisor)
{
    // A negative draw mode replaces the far grid with the sky strip; flag_c and flag_a gate the
    // two grids.
    if (map_draw_mode < 0) {
        draw_sky_strip();
        return;
    }
    if (!map_layer_flag_c) return;
    draw_background_grid(map_bg_grid_a, far_background_images, map_overlay_a, divisor, 0);
}

void draw_near_background(int16_t divisor)
{
    if (!map_layer_flag_a) return;
    draw_background_grid(map_bg_grid_b, near_background_images, map_overlay_b, divisor, 1);
}

void draw_smoke_layer()
{
    if (smoke_image == 0) return;
    double sx = smoke_scroll_x, sy = smoke_scroll_y;
    // Smoke cells are 256 px, each drawn 192 px up and left of its corner; e.g. sy = -100 runs
    // rows 0 through 3.
    int32_t i_end = 3 + (int32_t)((400 - sy) / 256), j_end = 3 + (int32_t)((640 - sx) / 256);
    for (int32_t i = (int32_t)(-sy / 256); i < i_end; i++) {
        int32_t y = (int32_t)(sy + shake_dy) + 256 * i;
        if (y < -192 || y > 592) continue;
        for (int32_t j = (int32_t)(-sx / 256); j < j_end; j++) {
            int32_t x = (int32_t)(sx + shake_dx) + 256 * j;
            if (x < -192 || x > 832) continue;
            KitDrawImage(x - 192, y - 192, smoke_image, 1);
        }
    }
}
