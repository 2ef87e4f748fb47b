// The image handle tables with their loaders and releases: each group is
// loaded by running its image list and released by deleting its rows.
#include "front/images.h"

#include <cstdio>
#include <string>

#include "core/game_state.h"
#include "front/draw_world.h"
#include "front/image_steps.h"
#include "platform/kit.h"

// Each table holds image handles by kind row and frame entry. As globals they start at 0, and 0
// means nothing loaded. The releases put 0 back after deleting a handle.
int32_t enemy_image_table[IMAGE_KIND_ROWS][IMAGE_FRAMES];
int32_t part_image_table[IMAGE_KIND_ROWS][IMAGE_FRAMES];
int32_t bullet_image_table[BULLET_IMAGE_ROWS][BULLET_IMAGE_FRAMES];
int32_t missile_image_table[MISSILE_IMAGE_ROWS][IMAGE_FRAMES];
int32_t effect_image_table[EFFECT_IMAGE_ROWS][EFFECT_IMAGE_FRAMES];
int32_t shot_image_table[SHOT_IMAGE_ROWS][SHOT_IMAGE_FRAMES];
int32_t info_image_table[INFO_IMAGE_ROWS][INFO_IMAGE_FRAMES];
int32_t cursor_images[4];
int32_t font_images[FONT_GLYPHS];
int32_t font2_images[FONT_GLYPHS];
int32_t font_small_images[FONT_GLYPHS];
int32_t font_small2_images[FONT_GLYPHS];
int32_t font_mini_images[FONT_GLYPHS];
int32_t player_body_images[4];
int32_t player_head_images[2];
int32_t player_jet_images[4];
int32_t booster_jet_images[4];
int32_t arm_weapon_images[24];
int32_t arm_images[2];
int32_t player_leg_images[26];
int32_t item_weapon_images[27];
int32_t weapon_status_images[24];
int32_t weapon_label_images[24];
int32_t boss_gauge_images[2];
int32_t standard_extra_images[STANDARD_EXTRA_IMAGES];
int32_t aim_sight_image, booster_image, direct_image, save_select_image;
int32_t laser_beam_image, rail_trail_image;
int32_t hud_frame_image, hud_frame1_image, hud_cursor_frame_image;
int32_t trapped_window_image;

// Set by load_area_images and cleared by release_area_images. While it is 0, release_area_images
// deletes nothing.
int16_t area_images_loaded;

// Filled by load_common_images. Each PauseMenuN.txt, with N counting from 1, fills the block of
// lines at index N-1.
char pause_help_texts[PAUSE_HELP_ITEMS][PAUSE_HELP_LINES][TEXT_LINE_SIZE];
char trapped_texts[TRAPPED_TEXT_LINES][TEXT_LINE_SIZE];

// Where each table lives and its shape.
struct ImageTableShape {
    // First handle of the table. Row r, entry e sits at base + r x entries + e.
    int32_t* base;
    int16_t rows, entries;
};

// Indexed by ImageTable, so the order must follow that enum entry for entry. A single array or a
// single handle is registered as one row of its length.
static const ImageTableShape image_tables[IT_COUNT] = {
    {&enemy_image_table[0][0], IMAGE_KIND_ROWS, IMAGE_FRAMES},
    {&part_image_table[0][0], IMAGE_KIND_ROWS, IMAGE_FRAMES},
    {&bullet_image_table[0][0], BULLET_IMAGE_ROWS, BULLET_IMAGE_FRAMES},
    {&missile_image_table[0][0], MISSILE_IMAGE_ROWS, IMAGE_FRAMES},
    {&effect_image_table[0][0], EFFECT_IMAGE_ROWS, EFFECT_IMAGE_FRAMES},
    {&shot_image_table[0][0], SHOT_IMAGE_ROWS, SHOT_IMAGE_FRAMES},
    {&info_image_table[0][0], INFO_IMAGE_ROWS, INFO_IMAGE_FRAMES},
    {standard_extra_images, 1, STANDARD_EXTRA_IMAGES},
    {cursor_images, 1, 4},
    {font_images, 1, FONT_GLYPHS},
    {font2_images, 1, FONT_GLYPHS},
    {font_small_images, 1, FONT_GLYPHS},
    {font_small2_images, 1, FONT_GLYPHS},
    {font_mini_images, 1, FONT_GLYPHS},
    {player_body_images, 1, 4},
    {player_head_images, 1, 2},
    {player_jet_images, 1, 4},
    {booster_jet_images, 1, 4},
    {arm_weapon_images, 1, 24},
    {arm_images, 1, 2},
    {player_leg_images, 1, 26},
    {item_weapon_images, 1, 27},
    {weapon_status_images, 1, 24},
    {weapon_label_images, 1, 24},
    {boss_gauge_images, 1, 2},
    {&aim_sight_image, 1, 1},
    {&booster_image, 1, 1},
    {&direct_image, 1, 1},
    {&save_select_image, 1, 1},
    {&laser_beam_image, 1, 1},
    {&rail_trail_image, 1, 1},
    {&hud_frame_image, 1, 1},
    {&hud_frame1_image, 1, 1},
    {&hud_cursor_frame_image, 1, 1},
    {&trapped_window_image, 1, 1},
    {map_back_tile_images, 1, MAP_TILE_IMAGES},
    {map_front_tile_images, 1, MAP_TILE_IMAGES},
    {far_background_images, 1, BACKGROUND_IMAGES},
    {near_background_images, 1, BACKGROUND_IMAGES},
    {&smoke_image, 1, 1},
};

// Gives 0 for a table number outside the enum. That makes release loops over such a table's rows
// or entries run no times.
int32_t image_table_rows(int32_t table)
{
    return table >= 0 && table < IT_COUNT ? image_tables[table].rows : 0;
}

int32_t image_table_entries(int32_t table)
{
    return table >= 0 && table < IT_COUNT ? image_tables[table].entries : 0;
}

// Row and entry are checked against this table's own shape, so an entry past a row's end is
// refused rather than reaching into the next row. Example: enemy row 25, entry 3 gives base + 25 x
// 16 + 3 = base + 403.
int32_t* image_table_slot(int32_t table, int32_t row, int32_t entry)
{
    if (table < 0 || table >= IT_COUNT) return nullptr;
    const ImageTableShape& t = image_tables[table];
    if (row < 0 || row >= t.rows || entry < 0 || entry >= t.entries) return nullptr;
    return t.base + row * t.entries + entry;
}

// An out-of-range index gives 0, the same value as an empty slot, so drawing treats both alike.
int32_t image_at(int32_t table, int32_t row, int32_t entry)
{
    const int32_t* slot = image_table_slot(table, row, entry);
    return slot ? *slot : 0;
}

// Areas up to 21 go to the first half, which gives an empty list for 0 or below. Every number
// above 21 goes to the second half.
ImageList area_image_list(int32_t area)
{
    return area <= 21 ? area_image_list_first(area) : area_image_list_second(area);
}

// Only the first "%02d" is replaced. Example: "enemy/stage%02d/a" with stage 7 becomes
// "data/enemy/stage07/a.png". The result is cut to fit size, terminator included.
void image_file_path(char* out, int32_t size, const char* path, int32_t stage)
{
    char stage_text[16];
    snprintf(stage_text, sizeof stage_text, "%02d", (int)stage);
    std::string p = std::string("data/") + path + ".png";
    size_t at = p.find("%02d");
    if (at != std::string::npos) p.replace(at, 4, stage_text);
    snprintf(out, (size_t)size, "%s", p.c_str());
}

// Deletes a handle and leaves 0 behind.
static void drop_image(int32_t* slot)
{
    // A slot already at 0 calls no delete, so releasing a row twice, or a row never filled,
    // deletes nothing.
    if (*slot != 0) KitDeleteImage(*slot, 0);
    *slot = 0;
}

// One step of a list; steps that do not fit their table change nothing.
static void load_image_step(const ImageStep& s, int32_t stage)
{
    char path[256];
    switch (s.op) {
    // Both the first and the last tile entry must lie inside the row. Example: 3 x 2 tiles at
    // entry 0 need entries 0..5 of a 16-entry row; at entry 12 the last tile would be entry 17,
    // and the step loads nothing.
    case IMAGE_TILES: {
        int32_t count = image_step_entries(s);
        int32_t* first = image_table_slot(s.table, s.row, s.entry);
        if (!first || count <= 0 || !image_table_slot(s.table, s.row, s.entry + count - 1))
            return;
        image_file_path(path, sizeof path, s.path, stage);
        KitLoadImageTiles(path, count, s.columns, s.rows, s.w, s.h, first, 0);
        return;
    }
    // IMAGE_WHOLE writes over the slot without deleting what it held. Only IMAGE_REPLACE deletes
    // the old handle first.
    case IMAGE_WHOLE:
    case IMAGE_REPLACE: {
        int32_t* slot = image_table_slot(s.table, s.row, s.entry);
        if (!slot) return;
        if (s.op == IMAGE_REPLACE) drop_image(slot);
        image_file_path(path, sizeof path, s.path, stage);
        *slot = KitLoadImage(path, 0);
        return;
    }
    case IMAGE_CUT: {
        int32_t* slot = image_table_slot(s.table, s.row, s.entry);
        // The source is read from entry 15 of the row when the step runs, so the step that loads
        // that sheet has to come earlier in the list.
        int32_t source = image_at(s.table, s.row, IMAGE_CUT_SOURCE_ENTRY);
        if (!slot) return;
        *slot = KitDeriveImage(s.x, s.y, s.w, s.h, source);
        return;
    }
    case IMAGE_BLANK: {
        int32_t* slot = image_table_slot(s.table, s.row, s.entry);
        // Sets 0 without deleting the handle that was there.
        if (slot) *slot = 0;
        return;
    }
    case IMAGE_NONE: return;
    }
}

void load_image_list(const ImageList& list, int32_t stage)
{
    // Steps run in list order. This matters for cuts and replacements, which read or delete what
    // earlier steps loaded.
    for (int32_t i = 0; i < list.count; i++) load_image_step(list.steps[i], stage);
}

void release_image_rows(int32_t table, int32_t first, int32_t end)
{
    // Every entry of every row in the range is released. Rows outside the table give null slots
    // and are passed over.
    for (int32_t r = first; r < end; r++)
        for (int32_t e = 0; e < image_table_entries(table); e++) {
            int32_t* slot = image_table_slot(table, r, e);
            if (slot) drop_image(slot);
        }
}

// Reads up to max_lines lines of up to 64 characters; stops at the first
// read that gives an empty line or nothing. Gives the lines read.
static int32_t read_text_lines(const char* path, char (*lines)[TEXT_LINE_SIZE], int32_t max_lines)
{
    // Lines are emptied first, so every line after the last one read stays an empty string.
    for (int32_t i = 0; i < max_lines; i++) lines[i][0] = 0;
    int32_t file = KitFileOpen(path, 0);
    int32_t read = 0;
    while (read < max_lines && KitFileReadLine(lines[read], TEXT_LINE_SIZE, file) > 0) read++;
    if (file != 0) KitFileClose(file);
    return read;
}

void load_common_images()
{
    load_image_list(common_image_list, 0);
    char path[64];
    for (int32_t n = 1; n <= PAUSE_HELP_ITEMS; n++) {
        snprintf(path, sizeof path, "data/demo/PauseMenu%d.txt", (int)n);
        read_text_lines(path, pause_help_texts[n - 1], PAUSE_HELP_LINES);
    }
    // The length is the number of lines read times 64. Three lines give 192, and no line read
    // gives 0.
    trapped_text_length = read_text_lines("data/demo/trapped.txt", trapped_texts,
                                          TRAPPED_TEXT_LINES) * 64;
}

void release_images()
{
    static const uint8_t common_tables[] = {
        IT_CURSOR, IT_PLAYER_BODY, IT_PLAYER_JET, IT_BOOSTER_JET, IT_AIM_SIGHT,
        IT_PLAYER_HEAD, IT_ARM_WEAPON, IT_ARM, IT_PLAYER_LEG, IT_BOOSTER, IT_DIRECT,
        IT_SAVE_SELECT,
    };
    // Each of these tables holds a single row.
    for (uint8_t t : common_tables) release_image_rows(t, 0, 1);
    release_image_rows(IT_SHOT, 0, 16);
    release_image_rows(IT_LASER_BEAM, 0, 1);
    release_image_rows(IT_RAIL_TRAIL, 0, 1);
    release_image_rows(IT_EFFECT, 0, EFFECT_IMAGE_ROWS);
    static const uint8_t later_tables[] = {
        IT_INFO, IT_ITEM_WEAPON, IT_FONT, IT_FONT2, IT_FONT_SMALL, IT_FONT_SMALL2,
        IT_FONT_MINI, IT_HUD_FRAME, IT_HUD_FRAME1, IT_HUD_CURSOR_FRAME, IT_WEAPON_STATUS,
        IT_WEAPON_LABEL, IT_BOSS_GAUGE, IT_TRAPPED_WINDOW,
    };
    // These tables are released over all their rows.
    for (uint8_t t : later_tables) release_image_rows(t, 0, image_table_rows(t));
    release_standard_images();
}

static int16_t standard_set_of_area(int32_t area)
{
    // Areas 1-12 give set 0, 13-24 set 1, 25-36 set 2, and 37 and up set 3. Example: area 30 gives
    // set 2.
    if (area >= 37) return 3;
    if (area >= 25) return 2;
    if (area >= 13) return 1;
    return 0;
}

void load_standard_images(int32_t area)
{
    int16_t set = standard_set_of_area(area);
    // Moving between areas of one set keeps that set loaded, with its handles unchanged.
    if (standard_set == set) return;
    if (standard_set >= 0) release_standard_images();
    // The shared rows load before the set's own. The build checks each set list in the same order,
    // with the shared list as the rows loaded first.
    load_image_list(standard_shared_image_list, 0);
    load_image_list(standard_set_image_lists[set], 0);
    standard_set = set;
}

void release_standard_images()
{
    // A value below 0 means no set is loaded. Setting -1 at the end makes a second call return
    // here, and makes load_standard_images load again.
    if (standard_set < 0) return;
    release_image_rows(IT_SHOT, SHOT_SET_BLAST_ROW, SHOT_SET_BLAST_ROW + 1);
    release_image_rows(IT_SHOT, SHOT_SET_BLAST_ROW2, SHOT_SET_BLAST_ROW2 + 1);
    release_image_rows(IT_EFFECT, EFFECT_SET_ROW_FIRST, EFFECT_SET_ROW_END);
    release_image_rows(IT_ENEMY, 0, IMAGE_KIND_ROWS);
    release_image_rows(IT_MISSILE, 0, MISSILE_IMAGE_ROWS);
    release_image_rows(IT_PART, 0, IMAGE_KIND_ROWS);
    release_image_rows(IT_BULLET, 0, BULLET_IMAGE_ROWS);
    release_image_rows(IT_EXTRA, 0, 1);
    standard_set = -1;
}

void load_area_images(int32_t area)
{
    // The previous area's rows are deleted before the new list writes over the slots. The list is
    // run again even for the area already loaded.
    release_area_images();
    load_image_list(area_image_list(area), 0);
    area_images_loaded = 1;
}

void release_area_images()
{
    if (area_images_loaded == 0) return;
    release_image_rows(IT_ENEMY, IMAGE_AREA_ROW_FIRST, IMAGE_KIND_ROWS);
    release_image_rows(IT_PART, IMAGE_AREA_ROW_FIRST, IMAGE_KIND_ROWS);
    release_image_rows(IT_BULLET, BULLET_AREA_ROW_FIRST, BULLET_IMAGE_ROWS);
    release_image_rows(IT_EFFECT, EFFECT_AREA_ROW_FIRST, EFFECT_IMAGE_ROWS);
    area_images_loaded = 0;
}
