// The world map of the current area: the tables decoded from its two FMF
// files, the points and rectangles its map codes place, the per-area view
// settings, and the area loader.
#pragma once
#include <cstdint>

// Table sizes. Indexing is [row][column] everywhere.
constexpr int MAP_MAX_COLUMNS = 400;
constexpr int MAP_MAX_ROWS = 100;
constexpr int MAP_TILE = 32;               // pixels per tile side
constexpr int BG_GRID_COLUMNS = 32;
constexpr int BG_GRID_ROWS = 28;
constexpr int BG_IMAGE_COUNT = 256;        // entries a background grid value can name
constexpr int MAP_CHIP_COUNT = 512;        // entries a tile chip can name
constexpr int SPAWN_CODE_COUNT = 256;      // spawn codes 0..255 (kind + 64 x layer)
constexpr int SPAWN_WAVES = 6;
constexpr int SPAWN_WAVE_CELLS = 600;
constexpr int START_POINTS = 9;
constexpr int TRIGGER_RECTS = 6;

// Background grid file.
extern int32_t map_bg_grid_a[BG_GRID_ROWS][BG_GRID_COLUMNS];  // far background, -1 empty
extern int32_t map_bg_grid_b[BG_GRID_ROWS][BG_GRID_COLUMNS];  // near background
extern int16_t map_bg_width, map_bg_height;

// Map file.
extern int16_t map_width_tiles, map_height_tiles;
extern int32_t map_bg_layer[MAP_MAX_ROWS][MAP_MAX_COLUMNS];     // back tile chips, -1 empty
extern int32_t map_main_layer[MAP_MAX_ROWS][MAP_MAX_COLUMNS];   // terrain chips, -1 empty
extern int32_t map_spawn_codes[MAP_MAX_ROWS][MAP_MAX_COLUMNS];  // spawn codes, negative none
extern int16_t map_collision[MAP_MAX_ROWS][MAP_MAX_COLUMNS];    // tile shapes 0..47 (+1000 object tiles)
extern int16_t map_attribute[MAP_MAX_ROWS][MAP_MAX_COLUMNS];    // wave/navigation code, counted, parameter
extern int16_t map_aux_a[SPAWN_WAVES][SPAWN_WAVE_CELLS];        // rows of each wave's cells, -1 end
extern int16_t map_aux_b[SPAWN_WAVES][SPAWN_WAVE_CELLS];        // columns of each wave's cells

// Points and rectangles placed by map codes (world pixels).
extern double start_point_x[START_POINTS], start_point_y[START_POINTS];
extern int16_t start_point_index;          // start point used by the placement
extern int32_t scroll_limit_left, scroll_limit_top, scroll_limit_right, scroll_limit_bottom;
extern int32_t scroll_target_left, scroll_target_right;
extern int32_t scroll_init_left, scroll_init_right, camera_bottom_init;
extern int32_t goal_zone_left, goal_zone_top, goal_zone_right, goal_zone_bottom;
extern int16_t scroll_unlock_direction;    // exit side after the boss, -1 none
// Trigger rectangles: [i][0] left/top, [i][1] right/bottom; -1 when absent.
extern int32_t spawn_wave_area_x[TRIGGER_RECTS][2], spawn_wave_area_y[TRIGGER_RECTS][2];
extern int32_t event_area_x[TRIGGER_RECTS][2], event_area_y[TRIGGER_RECTS][2];
extern int32_t cull_area_x[TRIGGER_RECTS][2], cull_area_y[TRIGGER_RECTS][2];
extern int32_t cull_all_area_x[TRIGGER_RECTS][2], cull_all_area_y[TRIGGER_RECTS][2];

// Per-area view settings.
extern int16_t parallax_divisors[3];       // far, near background, smoke drift
extern int16_t scroll_direction;           // direction of the automatic drift
extern double scroll_speed;                // speed of the automatic drift
extern int16_t map_chip_split;             // terrain chips split..510 stand behind objects
extern int16_t map_overlay_a, map_overlay_b;
extern int16_t map_draw_mode;              // -1 sky strip, 0 normal, 1 and 2 draw orders
extern int16_t map_type;                   // 0 normal, 1 and 14 move layer-0 objects
extern uint8_t final_scene_flag;
extern uint8_t map_layer_flag_a;           // near background shown
extern uint8_t map_layer_flag_b;           // background grids repeat downward
extern uint8_t map_layer_flag_c;           // far background shown
extern uint8_t map_layer_flag_d;           // background grids repeat across
extern uint8_t map_fg_visible;             // smoke layer (and sky strip) shown

extern int16_t area_track;                 // music track of the loaded area, -1 none

// Why the last load_area failed: one line naming the file ("" after success).
// The area loop prints it on stderr before ending the program.
extern char area_load_error[512];

// Loads the current area_number: maps, state, view settings, music, images
// and sounds. False when a map file is missing or malformed.
bool load_area();

// The map part of load_area without the kit: reads and decodes both map files
// of the area into the world tables and resets the area's progress state.
bool load_area_map_data(int16_t area);
// The two map files without the view settings; after_read (may be null) runs
// once both files are read and before any area state changes.
bool load_area_map_files(int16_t area, void (*after_read)());
// The area state the map loader resets before it decodes a map of width x
// height tiles: progress, triggers, scroll limits, the solid-object list,
// the object layers' splits and high-water levels, and the map tables
// emptied. Tests call it to set up an area without a map file.
void reset_area_map_state(int16_t width, int16_t height);

// True for the areas with an easier map file, read on EASY and NORMAL.
bool area_has_easy_map(int16_t area);
bool uses_easy_map(int16_t area);
int16_t set_area_view_settings(int16_t area);
int16_t area_music_track(int16_t area);

// Path of one of an area's map files: name is "mapbg", "map" or "map_e".
void area_map_path(char *out, int size, int16_t area, const char *name);

// Cell access with the map bounds checked: reads off the map give the
// table's empty value, writes off the map do nothing.
bool map_cell_on_map(int32_t column, int32_t row);
int16_t map_collision_at(int32_t column, int32_t row);
void set_map_collision(int32_t column, int32_t row, int16_t value);
void set_map_attribute(int32_t column, int32_t row, int16_t value);
