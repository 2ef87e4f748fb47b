// Reading an area's two map files and decoding their layers into the world
// tables: tile chips, spawn codes, collision shapes, attributes, wave lists,
// start points, scroll limits and trigger rectangles.
#include <cstdio>
#include <cstring>

#include "core/fmf.h"
#include "core/frame.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "player/aim.h"

// Reads one map file, whose cells must fit the tables they go to (checked
// from its header), and checks that it holds cells. A file without a cell
// (no columns, no rows or no layers) is no map: the area would start with
// nothing to stand on.
static bool read_map_file(FmfReader *rd, const char *path, uint32_t max_columns,
                          uint32_t max_rows)
{
    // read_fmf is given the table limits, so a file wider or taller than the tables is refused
    // here, with its own reason added to the message.
    if (!read_fmf(rd, path, max_columns, max_rows)) {
        snprintf(area_load_error, sizeof area_load_error, "cannot load map file %s: %s",
                 path, fmf_last_error());
        return false;
    }
    // The read succeeded, so its buffer must be freed before failing.
    if (rd->width == 0 || rd->height == 0 || rd->layer_count == 0) {
        snprintf(area_load_error, sizeof area_load_error,
                 "cannot load map file %s: %ux%u cells in %u layers, none to play on", path,
                 (unsigned)rd->width, (unsigned)rd->height, (unsigned)rd->layer_count);
        free_map_buffer(rd);
        return false;
    }
    return true;
}

// A raw background grid value, or -1 when it names no background image.
static int32_t bg_grid_value(int32_t v) { return v >= 0 && v < BG_IMAGE_COUNT ? v : -1; }

// The whole grid is cleared first so that cells beyond a file smaller than 32 x 28 read as empty;
// layer 0 fills the far grid, layer 1 the near one.
static void decode_bg_grids(const FmfReader *rd)
{
    for (int r = 0; r < BG_GRID_ROWS; r++)
        for (int c = 0; c < BG_GRID_COLUMNS; c++) map_bg_grid_a[r][c] = map_bg_grid_b[r][c] = -1;
    // These casts cannot lose range, as read_map_file capped the file at 32 x 28.
    map_bg_width = (int16_t)rd->width;
    map_bg_height = (int16_t)rd->height;
    for (int32_t r = 0; r < map_bg_height; r++)
        for (int32_t c = 0; c < map_bg_width; c++) {
            map_bg_grid_a[r][c] = bg_grid_value(fmf_cell(rd, 0, c, r));
            map_bg_grid_b[r][c] = bg_grid_value(fmf_cell(rd, 1, c, r));
        }
}

// -1 in every corner marks each rectangle as absent until map codes place its corners.
static void fill_rects(int32_t rx[TRIGGER_RECTS][2], int32_t ry[TRIGGER_RECTS][2])
{
    for (int i = 0; i < TRIGGER_RECTS; i++) rx[i][0] = rx[i][1] = ry[i][0] = ry[i][1] = -1;
}

// Sets the map size first, then returns every progress value to zero or its -1 "none" value, so
// nothing carries over from the previous area.
void reset_area_map_state(int16_t width, int16_t height)
{
    map_width_tiles = width;
    map_height_tiles = height;

    children_alive = 0;
    child_died = 0;
    bullet_purge_timer = 0;
    area_scratch_a[0] = area_scratch_a[1] = 0;
    area_scratch_b[0] = area_scratch_b[1] = 0;
    area_scratch_c[0] = area_scratch_c[1] = 0;
    chasing_wall_direction = chasing_wall_margin = 0;
    goal_zone_left = goal_zone_top = goal_zone_right = goal_zone_bottom = 0;
    scroll_limit_left = scroll_limit_top = scroll_limit_right = scroll_limit_bottom = 0;
    scroll_target_left = scroll_target_right = 0;
    scroll_init_left = scroll_init_right = camera_bottom_init = 0;
    solid_object_count = 0;
    start_point_index = 0;
    event_area_hit = 0;
    scroll_dx = scroll_dy = 0;
    ride_speed = ride_vx = ride_vy = ride_speed_target = 0;
    bg_scroll_vx = bg_scroll_vy = 0;
    scroll_speed = 0;
    ride_direction = ride_direction_b = 0;
    scroll_direction = 0;
    scroll_unlock_pending = 0;

    kill_line_x = kill_line_y = -1;
    area_event_state = area_event_flag = area_event_counter = -1;
    area_event_speed = area_event_value = area_event_aux = -1;
    chasing_wall_kind = -1;
    fill_rects(spawn_wave_area_x, spawn_wave_area_y);
    fill_rects(event_area_x, event_area_y);
    fill_rects(cull_area_x, cull_area_y);
    fill_rects(cull_all_area_x, cull_all_area_y);
    for (int i = 0; i < SOLID_OBJECT_LIST_SIZE; i++) solid_object_list[i] = -1;
    for (int i = 0; i < START_POINTS; i++) start_point_x[i] = -1;
    cull_wave = cull_wave_all = -1;
    scroll_unlock_direction = -1;
    spawn_wave = -1;

    // Object layers are reset before the tables so the new map starts with no objects from the old
    // one.
    reset_object_layers();

    // The full table capacity is cleared, not only width x height, so a smaller map cannot keep an
    // old area's chips or shapes outside its bounds.
    for (int r = 0; r < MAP_MAX_ROWS; r++)
        for (int c = 0; c < MAP_MAX_COLUMNS; c++) {
            map_bg_layer[r][c] = map_main_layer[r][c] = map_spawn_codes[r][c] = -1;
            map_collision[r][c] = map_attribute[r][c] = 0;
        }
    for (int w = 0; w < SPAWN_WAVES; w++)
        for (int k = 0; k < SPAWN_WAVE_CELLS; k++) map_aux_a[w][k] = map_aux_b[w][k] = -1;

    map_layer_flag_a = map_layer_flag_b = map_layer_flag_c = map_layer_flag_d = 1;
    map_fg_visible = 1;
}

// Chip 511 on the terrain layer anchors a spotlight block: a 3 x 3 block in
// the areas of stages 2 and 3, a strip of five below it elsewhere.
static void place_spotlight_block(int16_t area, int32_t c, int32_t r)
{
    // In areas 13..36 the block gets chips 520..522 on the left, 524 and 525 below the anchor and
    // 526..528 on the right; rows past the map's bottom end the block, and side columns off the
    // map are skipped. Cells written below the anchor are later overwritten when decode_area_map
    // reaches them and the file has a chip there.
    if (area >= 13 && area <= 36) {
        static const int32_t left_col[3] = {520, 521, 522};
        static const int32_t right_col[3] = {526, 527, 528};
        for (int k = 0; k < 3; k++) {
            if (r + k >= map_height_tiles) break;
            if (c >= 1) map_main_layer[r + k][c - 1] = left_col[k];
            if (k > 0) map_main_layer[r + k][c] = 523 + k;
            if (c + 1 < map_width_tiles) map_main_layer[r + k][c + 1] = right_col[k];
        }
    } else {
        // Elsewhere the five cells below the anchor get chips 512..516, stopping at the map's
        // bottom.
        for (int k = 1; k <= 5 && r + k < map_height_tiles; k++)
            map_main_layer[r + k][c] = 511 + k;
    }
}

static void add_attribute(int32_t c, int32_t r, int32_t amount)
{
    // Adds rather than sets, so codes from layers 3 and 4 combine in one cell: wave code 3 and map
    // code 161 give 1003. The sum is cut to 16 bits.
    map_attribute[r][c] = (int16_t)(map_attribute[r][c] + amount);
}

// Wave codes and navigation codes of layer 4.
static void apply_wave_code(int32_t code, int32_t c, int32_t r)
{
    // The three groups share waves: 1..6, 9..14 and 25..30 all reduce to waves 0..5 through (code
    // - 1) % 8, e.g. code 10 is wave 1, while the attribute gains 10. The cell goes into the
    // wave's first free slot; once all 600 slots are used it is only counted in the attribute.
    if ((code >= 1 && code <= 6) || (code >= 9 && code <= 14) || (code >= 25 && code <= 30)) {
        add_attribute(c, r, code);
        int w = (code - 1) % 8;
        for (int k = 0; k < SPAWN_WAVE_CELLS; k++)
            if (map_aux_b[w][k] < 0) {
                map_aux_b[w][k] = (int16_t)c;
                map_aux_a[w][k] = (int16_t)r;
                break;
            }
    } else if (code == 17) {
        // Codes 17 and 18 change the global aim_angle instead of the cell.
        aim_angle = 0;
    } else if (code == 18) {
        aim_angle = 512;
    } else if ((code >= 33 && code <= 45) || (code >= 49 && code <= 61) ||
               (code >= 65 && code <= 78) || (code >= 81 && code <= 94)) {
        // Navigation codes replace the attribute outright instead of adding to it.
        map_attribute[r][c] = (int16_t)code;
    }
}

// One corner of a trigger rectangle: even offsets give the top-left cell,
// odd ones the bottom-right.
static void set_rect_corner(int32_t rx[TRIGGER_RECTS][2], int32_t ry[TRIGGER_RECTS][2],
                            int32_t offset, int32_t c, int32_t r)
{
    // Two codes per rectangle: offset / 2 picks it and offset % 2 the corner, so code 135 (offset
    // 3) sets rectangle 1's bottom-right. That corner is the cell's far edge, so the rectangle
    // covers both corner cells whole.
    int i = offset / 2;
    if (offset % 2 == 0) {
        rx[i][0] = 32 * c;
        ry[i][0] = 32 * r;
    } else {
        rx[i][1] = 32 * (c + 1);
        ry[i][1] = 32 * (r + 1);
    }
}

static void set_start_point(int i, int32_t c, int32_t r)
{
    // The centre of the cell: column 2 gives x = 80.
    start_point_x[i] = 32.0 * c + 16;
    start_point_y[i] = 32.0 * r + 16;
}

// Map codes of layer 3.
static void apply_map_code(int32_t code, int32_t c, int32_t r)
{
    if (code < 0) return;  // a missing layer: the cell stays empty
    // Codes 0..47 are the tile shapes themselves.
    if (code <= 47) {
        map_collision[r][c] = (int16_t)code;
    } else if (code == 113) {
        add_attribute(c, r, 100);
        map_collision[r][c] = 1;
    } else if (code == 128) {
        set_start_point(0, c, r);
    } else if (code == 129) {
        add_attribute(c, r, 100);
    } else if (code == 130) {
        // Code 130 marks the top-left scroll limit, code 131 the bottom-right, whose limits are
        // the far pixel edge of their cell.
        scroll_limit_left = scroll_target_left = scroll_init_left = 32 * c;
        scroll_limit_top = 32 * r;
    } else if (code == 131) {
        scroll_limit_right = scroll_target_right = scroll_init_right = 32 * (c + 1);
        scroll_limit_bottom = camera_bottom_init = 32 * (r + 1);
    } else if (code >= 132 && code <= 143) {
        set_rect_corner(spawn_wave_area_x, spawn_wave_area_y, code - 132, c, r);
    } else if (code >= 144 && code <= 147) {
        goal_zone_left = 32 * c;
        goal_zone_top = 32 * r;
        // Codes 144..147 give the exit directions 0, 256, 512 and 768.
        scroll_unlock_direction = (int16_t)((code - 144) * 256);
    } else if (code >= 148 && code <= 155) {
        // Codes 148..155 place start points 1..8; code 128 places point 0.
        set_start_point(code - 147, c, r);
    } else if (code == 159) {
        goal_zone_right = 32 * (c + 1);
        goal_zone_bottom = 32 * (r + 1);
    } else if (code >= 160 && code <= 175) {
        // Each of these adds a thousands value to the attribute: 160..175 give 0..15000, 180 and
        // 181 give 4000 and 5000, 182 and 183 0 and 1000, 184 and 185 12000 and 13000, 186 and 187
        // 8000 and 9000, 192..195 16000..19000.
        add_attribute(c, r, (code - 160) * 1000);
    } else if (code >= 176 && code <= 179) {
        map_collision[r][c] = 1;
        add_attribute(c, r, (code - 176) * 1000);
    } else if (code == 180 || code == 181) {
        add_attribute(c, r, (code - 176) * 1000);
    } else if (code == 182 || code == 183) {
        add_attribute(c, r, (code - 182) * 1000);
    } else if (code == 184 || code == 185) {
        add_attribute(c, r, (code - 172) * 1000);
    } else if (code == 186 || code == 187) {
        add_attribute(c, r, (code - 178) * 1000);
    } else if (code >= 192 && code <= 195) {
        add_attribute(c, r, (code - 176) * 1000);
    } else if (code >= 196 && code <= 207) {
        set_rect_corner(event_area_x, event_area_y, code - 196, c, r);
    } else if (code >= 212 && code <= 223) {
        set_rect_corner(cull_area_x, cull_area_y, code - 212, c, r);
    } else if (code >= 228 && code <= 239) {
        set_rect_corner(cull_all_area_x, cull_all_area_y, code - 228, c, r);
    } else if (code == 240) {
        // Codes 240 and 241 turn off the background grids' repeat across and downward.
        map_layer_flag_d = 0;
    } else if (code == 241) {
        map_layer_flag_b = 0;
    }
}

static bool in_range(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Navigation codes replace the hundreds and thousands of the attribute.
static void keep_navigation_code(int32_t c, int32_t r)
{
    // Only the last two digits are tested: if they form a navigation code the attribute becomes
    // that code alone. Because layer 4 is applied before layer 3, a navigation code 40 followed by
    // map code 162 gives 2040, which is cut back to 40 here.
    int32_t m = map_attribute[r][c] % 100;
    if (in_range(m, 33, 45) || in_range(m, 65, 78)) map_attribute[r][c] = (int16_t)m;
    m = map_attribute[r][c] % 100;
    if (in_range(m, 49, 61) || in_range(m, 81, 94)) map_attribute[r][c] = (int16_t)m;
}

static void decode_area_map(const FmfReader *rd, int16_t area)
{
    // Per cell the layers are handled as 0, 1, 2, 4, 3, so layer 4's wave or navigation code is in
    // the attribute before layer 3's additions and the final trim.
    for (int32_t r = 0; r < map_height_tiles; r++)
        for (int32_t c = 0; c < map_width_tiles; c++) {
            int32_t v = fmf_cell(rd, 0, c, r);
            if (!fmf_cell_is_empty(v)) {
                int32_t chip = decode_chip(v);
                // Chips from 512 up are stored as -1; empty cells keep the -1 set by the reset.
                map_bg_layer[r][c] = chip < MAP_CHIP_COUNT ? chip : -1;
            }
            v = fmf_cell(rd, 1, c, r);
            if (!fmf_cell_is_empty(v)) {
                int32_t chip = decode_chip(v);
                // Chips from 512 up are dropped, leaving the reset's -1.
                if (chip < MAP_CHIP_COUNT) {
                    map_main_layer[r][c] = chip;
                    if (chip == 511) place_spotlight_block(area, c, r);
                }
            }
            v = fmf_cell(rd, 2, c, r);
            if (!fmf_cell_is_empty(v)) {
                // Spawn codes are stored one below the decoded chip, so chip 1 is spawn code 0;
                // codes of 256 and up become -1.
                int32_t code = decode_chip(v) - 1;
                map_spawn_codes[r][c] = code < SPAWN_CODE_COUNT ? code : -1;
            }
            v = fmf_cell(rd, 4, c, r);
            // Layer 4 values whose low byte is below 16 are decoded as chips; others are passed on
            // as they stand.
            apply_wave_code(v % 256 < 16 ? decode_chip(v) : v, c, r);
            v = fmf_cell(rd, 3, c, r);
            if (!fmf_cell_is_empty(v)) apply_map_code(decode_chip(v), c, r);
            keep_navigation_code(c, r);
        }
}

bool load_area_map_files(int16_t area, void (*after_read)())
{
    // Cleared first so a successful load leaves an empty message.
    area_load_error[0] = '\0';
    FmfReader rd = {};
    char path[64];

    // The background file is read, decoded and freed before the main file is opened, so a failure
    // on the main file comes after the background grids have already been replaced.
    area_map_path(path, sizeof path, area, "mapbg");
    if (!read_map_file(&rd, path, BG_GRID_COLUMNS, BG_GRID_ROWS)) return false;
    decode_bg_grids(&rd);
    free_map_buffer(&rd);

    area_map_path(path, sizeof path, area, uses_easy_map(area) ? "map_e" : "map");
    if (!read_map_file(&rd, path, MAP_MAX_COLUMNS, MAP_MAX_ROWS)) return false;
    // Runs after the main file has been read but before the reset, so it still sees the previous
    // area's state.
    if (after_read) after_read();
    // The size comes from the file header, already capped at 400 x 100 by read_map_file.
    reset_area_map_state((int16_t)rd.width, (int16_t)rd.height);
    decode_area_map(&rd, area);
    free_map_buffer(&rd);
    return true;
}

bool load_area_map_data(int16_t area)
{
    if (!load_area_map_files(area, nullptr)) return false;
    // View settings are set only once both files loaded.
    set_area_view_settings(area);
    return true;
}
