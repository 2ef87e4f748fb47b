// Image handle tables (common, standard enemy set, current area) with their
// loaders and releases; a handle of 0 holds nothing and draws nothing.
#pragma once

#include <cstdint>

constexpr int IMAGE_KIND_ROWS = 35;           // object and part kinds: 0..23 standard, 24..34 area
constexpr int IMAGE_AREA_ROW_FIRST = 24;
constexpr int IMAGE_FRAMES = 16;
constexpr int BULLET_IMAGE_ROWS = 26;         // 0..15 standard set, 16..25 area
constexpr int BULLET_AREA_ROW_FIRST = 16;
constexpr int BULLET_IMAGE_FRAMES = 12;       // 0..3 muzzle flash, 4..7 flight, 8..11 end glow
constexpr int MISSILE_IMAGE_ROWS = 6;
constexpr int EFFECT_IMAGE_ROWS = 33;
constexpr int EFFECT_SET_ROW_FIRST = 16;      // 16..17 the standard set's blasts
constexpr int EFFECT_SET_ROW_END = 18;
constexpr int EFFECT_AREA_ROW_FIRST = 30;     // 30..32 the area's own effects
constexpr int EFFECT_IMAGE_FRAMES = 12;
constexpr int SHOT_IMAGE_ROWS = 17;
constexpr int SHOT_SET_BLAST_ROW = 3;         // the standard set's blast sheets
constexpr int SHOT_SET_BLAST_ROW2 = 15;
constexpr int SHOT_IMAGE_FRAMES = 12;
constexpr int INFO_IMAGE_ROWS = 5;
constexpr int INFO_IMAGE_FRAMES = 8;
constexpr int FONT_GLYPHS = 96;               // by character code, tile 0 = code 0
constexpr int STANDARD_EXTRA_IMAGES = 10;
constexpr int PAUSE_HELP_ITEMS = 6;
constexpr int PAUSE_HELP_LINES = 4;
constexpr int TRAPPED_TEXT_LINES = 3;
constexpr int TEXT_LINE_SIZE = 65;            // 64 characters and the terminator

extern int32_t enemy_image_table[IMAGE_KIND_ROWS][IMAGE_FRAMES];
extern int32_t part_image_table[IMAGE_KIND_ROWS][IMAGE_FRAMES];
extern int32_t bullet_image_table[BULLET_IMAGE_ROWS][BULLET_IMAGE_FRAMES];
extern int32_t missile_image_table[MISSILE_IMAGE_ROWS][IMAGE_FRAMES];
extern int32_t effect_image_table[EFFECT_IMAGE_ROWS][EFFECT_IMAGE_FRAMES];
extern int32_t shot_image_table[SHOT_IMAGE_ROWS][SHOT_IMAGE_FRAMES];
extern int32_t info_image_table[INFO_IMAGE_ROWS][INFO_IMAGE_FRAMES];
extern int32_t cursor_images[4];
extern int32_t font_images[FONT_GLYPHS];      // large font, highlighted
extern int32_t font2_images[FONT_GLYPHS];     // large font, normal
extern int32_t font_small_images[FONT_GLYPHS];
extern int32_t font_small2_images[FONT_GLYPHS];
extern int32_t font_mini_images[FONT_GLYPHS];
extern int32_t player_body_images[4];
extern int32_t player_head_images[2];
extern int32_t player_jet_images[4];
extern int32_t booster_jet_images[4];
extern int32_t arm_weapon_images[24];         // level x 8 + weapon
extern int32_t arm_images[2];
extern int32_t player_leg_images[26];
extern int32_t item_weapon_images[27];        // 0..23 weapon items, 24..26 life packs
extern int32_t weapon_status_images[24];
extern int32_t weapon_label_images[24];
extern int32_t boss_gauge_images[2];          // 0 bar, 1 frame
extern int32_t standard_extra_images[STANDARD_EXTRA_IMAGES];  // beams and alarm strips
extern int32_t aim_sight_image, booster_image, direct_image, save_select_image;
extern int32_t laser_beam_image, rail_trail_image;
extern int32_t hud_frame_image, hud_frame1_image, hud_cursor_frame_image;
extern int32_t trapped_window_image;

extern int16_t area_images_loaded;            // 1 while the area rows are loaded

// Texts loaded with the common images.
extern char pause_help_texts[PAUSE_HELP_ITEMS][PAUSE_HELP_LINES][TEXT_LINE_SIZE];
extern char trapped_texts[TRAPPED_TEXT_LINES][TEXT_LINE_SIZE];

// The image lists. Each group (common, standard set, area, map stage) is one
// list of steps; the loaders run the lists and the stand-in data generator
// walks the same lists, so every file the game loads appears exactly here.
enum ImageTable : uint8_t {
    IT_ENEMY, IT_PART, IT_BULLET, IT_MISSILE, IT_EFFECT, IT_SHOT, IT_INFO, IT_EXTRA,
    IT_CURSOR, IT_FONT, IT_FONT2, IT_FONT_SMALL, IT_FONT_SMALL2, IT_FONT_MINI,
    IT_PLAYER_BODY, IT_PLAYER_HEAD, IT_PLAYER_JET, IT_BOOSTER_JET, IT_ARM_WEAPON, IT_ARM,
    IT_PLAYER_LEG, IT_ITEM_WEAPON, IT_WEAPON_STATUS, IT_WEAPON_LABEL, IT_BOSS_GAUGE,
    IT_AIM_SIGHT, IT_BOOSTER, IT_DIRECT, IT_SAVE_SELECT, IT_LASER_BEAM, IT_RAIL_TRAIL,
    IT_HUD_FRAME, IT_HUD_FRAME1, IT_HUD_CURSOR_FRAME, IT_TRAPPED_WINDOW,
    IT_MAP_BACK, IT_MAP_FRONT, IT_FAR_BACKGROUND, IT_NEAR_BACKGROUND, IT_SMOKE,
    IT_COUNT
};

enum ImageOp : uint8_t {
    IMAGE_TILES,    // a sheet cut into columns x rows tiles of w x h, into consecutive entries
    IMAGE_WHOLE,    // one whole image
    IMAGE_CUT,      // rectangle (x, y, w, h) of the image in entry 15 of the same row
    IMAGE_BLANK,    // the entry is set to 0
    IMAGE_REPLACE,  // a whole image; the handle it replaces is deleted first
    IMAGE_NONE,     // the row's kind draws no picture of its own: nothing is loaded
};
constexpr int32_t IMAGE_CUT_SOURCE_ENTRY = 15;

struct ImageStep {
    uint8_t op;
    uint8_t table;
    int16_t row, entry;
    const char* path;           // under "data/" without ".png"; "%02d" takes the map stage
    int16_t columns, rows;
    int16_t x, y;
    int16_t w, h;
    int32_t line;               // the step's line in its list's source, for the build's messages
};

// The entries of its row a step fills, from its entry on: a sheet's tiles,
// none for IMAGE_NONE, else one.
constexpr int32_t image_step_entries(const ImageStep& s)
{
    return s.op == IMAGE_TILES ? s.columns * s.rows : s.op == IMAGE_NONE ? 0 : 1;
}

struct ImageList {
    const ImageStep* steps;
    int32_t count;
};

constexpr int32_t LAST_AREA = 43;
extern const ImageList common_image_list;
extern const ImageList standard_shared_image_list;             // loaded for every set
extern const ImageList standard_set_image_lists[4];
// The list of an area 1..43; an empty list for any other number.
ImageList area_image_list(int32_t area);

// The handle at (row, entry) of a table, or null outside the table.
int32_t* image_table_slot(int32_t table, int32_t row, int32_t entry);
int32_t image_table_rows(int32_t table);
int32_t image_table_entries(int32_t table);
// "data/<path>.png" with "%02d" replaced by the two-digit stage.
void image_file_path(char* out, int32_t size, const char* path, int32_t stage);
// Runs a list; a step that does not fit its table is skipped.
void load_image_list(const ImageList& list, int32_t stage);
// Deletes and zeroes rows [first, end) of a table.
void release_image_rows(int32_t table, int32_t first, int32_t end);

// An image handle of a table, or 0 when the row or entry lies outside it;
// drawing checks every index taken from record data this way.
int32_t image_at(int32_t table, int32_t row, int32_t entry);

void load_common_images();
void release_images();
void load_standard_images(int32_t area);
void release_standard_images();
void load_area_images(int32_t area);
void release_area_images();
