// The world tables of the current area and checked access to their cells.
#include "core/map.h"

#include <cstdio>

#include "core/balance.h"

// Both grids cover the largest background file read_map_file accepts (32 x 28), and
// decode_bg_grids sets every cell, so cells beyond a smaller file stay -1.
int32_t map_bg_grid_a[BG_GRID_ROWS][BG_GRID_COLUMNS];
int32_t map_bg_grid_b[BG_GRID_ROWS][BG_GRID_COLUMNS];
int16_t map_bg_width, map_bg_height;

int16_t map_width_tiles, map_height_tiles;
int32_t map_bg_layer[MAP_MAX_ROWS][MAP_MAX_COLUMNS];
int32_t map_main_layer[MAP_MAX_ROWS][MAP_MAX_COLUMNS];
int32_t map_spawn_codes[MAP_MAX_ROWS][MAP_MAX_COLUMNS];
int16_t map_collision[MAP_MAX_ROWS][MAP_MAX_COLUMNS];
int16_t map_attribute[MAP_MAX_ROWS][MAP_MAX_COLUMNS];
int16_t map_aux_a[SPAWN_WAVES][SPAWN_WAVE_CELLS];
int16_t map_aux_b[SPAWN_WAVES][SPAWN_WAVE_CELLS];

double start_point_x[START_POINTS], start_point_y[START_POINTS];
int16_t start_point_index;
int32_t scroll_limit_left, scroll_limit_top, scroll_limit_right, scroll_limit_bottom;
int32_t scroll_target_left, scroll_target_right;
int32_t scroll_init_left, scroll_init_right, camera_bottom_init;
int32_t goal_zone_left, goal_zone_top, goal_zone_right, goal_zone_bottom;
int16_t scroll_unlock_direction;
int32_t spawn_wave_area_x[TRIGGER_RECTS][2], spawn_wave_area_y[TRIGGER_RECTS][2];
int32_t event_area_x[TRIGGER_RECTS][2], event_area_y[TRIGGER_RECTS][2];
int32_t cull_area_x[TRIGGER_RECTS][2], cull_area_y[TRIGGER_RECTS][2];
int32_t cull_all_area_x[TRIGGER_RECTS][2], cull_all_area_y[TRIGGER_RECTS][2];

// Start values; reset_area_map_state does not touch them.
int16_t parallax_divisors[3] = {8, 6, 4};
int16_t scroll_direction;
double scroll_speed;
// With tile chips limited to 0..511, a split of 512 leaves the range split..510 empty, so no
// terrain chip stands behind objects.
int16_t map_chip_split = 512;
int16_t map_overlay_a, map_overlay_b;
int16_t map_draw_mode;
int16_t map_type;
uint8_t final_scene_flag;
// reset_area_map_state sets all of these back to 1 before a map is decoded; map codes 240 and 241
// then clear d and b.
uint8_t map_layer_flag_a = 1, map_layer_flag_b = 1, map_layer_flag_c = 1;
uint8_t map_layer_flag_d = 1, map_fg_visible = 1;

int16_t area_track = -1;
char area_load_error[512];

// Checking the table capacity as well as the loaded size keeps a width or height given to
// reset_area_map_state above 400 x 100 from indexing past the arrays.
bool map_cell_on_map(int32_t column, int32_t row)
{
    return column >= 0 && row >= 0 && column < map_width_tiles && row < map_height_tiles &&
           column < MAP_MAX_COLUMNS && row < MAP_MAX_ROWS;
}

// Off-map reads give 0, the value reset_area_map_state gives every empty cell.
int16_t map_collision_at(int32_t column, int32_t row)
{
    return map_cell_on_map(column, row) ? map_collision[row][column] : 0;
}

void set_map_collision(int32_t column, int32_t row, int16_t value)
{
    if (map_cell_on_map(column, row)) map_collision[row][column] = value;
}

void set_map_attribute(int32_t column, int32_t row, int16_t value)
{
    if (map_cell_on_map(column, row)) map_attribute[row][column] = value;
}

// For example area 7 and "map" give "data/map/stage07/map.fmf"; snprintf cuts the path to size
// bytes, always ending it with a terminator when size is above 0.
void area_map_path(char *out, int size, int16_t area, const char *name)
{
    snprintf(out, (size_t)size, "data/map/stage%02d/%s.fmf", area, name);
}

// A fixed list: any area not named here has only the normal map file.
bool area_has_easy_map(int16_t area)
{
    switch (area) {
    case 2: case 3: case 4: case 5: case 6: case 8: case 10: case 14: case 16: case 18:
    case 19: case 20: case 23: case 25: case 26: case 27: case 30: case 31: case 32:
    case 33: case 34: case 38: case 40: case 41:
        return true;
    default:
        return false;
    }
}

bool uses_easy_map(int16_t area)
{
    // Difficulty 0 or 1 reads the easy file; for example area 3 on difficulty 1 gives true, area 7
    // gives false on any difficulty.
    return (difficulty == 0 || difficulty == 1) && area_has_easy_map(area);
}
