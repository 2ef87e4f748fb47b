// Decoding of map files into the world tables, and the per-area settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/balance.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "front/sound.h"
#include "map_files.h"
#include "player/aim.h"

namespace {

// Each test runs in a fresh scratch folder with difficulty forced to 2, a level at which area 5 is
// expected to read map.fmf, not map_e.fmf. The global difficulty is saved and restored so that
// other suites see their own value.
class MapLoad : public ::testing::Test {
  protected:
    void SetUp() override
    {
        scratch_enter(&dir);
        saved_difficulty = difficulty;
        difficulty = 2;
    }
    void TearDown() override
    {
        difficulty = saved_difficulty;
        scratch_leave(&dir);
    }
    ScratchFolder dir;
    int16_t saved_difficulty;
};

// One map holding every kind of map code (area 7 reads only map.fmf).
SmallMap every_code_map()
{
    // The layers are used as the assertions read them: 0 for background chips, 1 for main chips, 2
    // for spawn codes, 3 for collision and marker codes, and 4 for wave and navigation codes.
    SmallMap m = small_map(48, 10, 5);
    for (int c = 0; c < 48; c++) set_chip(&m, 3, c, 9, c);  // shapes 0..47
    // Codes 130 here and 131 at (30,2) bound the scroll. The expected limits are left 0, top 0,
    // right 31*32 and bottom 3*32, the far edges of cell (30,2).
    set_chip(&m, 3, 0, 0, 130);
    set_chip(&m, 3, 1, 0, 128);
    // Codes 148 to 155 set start points 1 to 8. Start k sits in column k+1, so its x is the cell
    // centre (k+1)*32+16; start 1, for example, is at 80.
    for (int k = 0; k < 8; k++) set_chip(&m, 3, 2 + k, 0, 148 + k);
    // Start 0 also appears at (1,0). The expected y, 6*32+16 = 208, is the centre of this later
    // cell.
    set_chip(&m, 3, 0, 6, 128);  // the later start 0 wins
    set_chip(&m, 3, 30, 2, 131);
    for (int i = 0; i < 6; i++) {
        // Each rectangle is a code at its top-left cell and the next code at its bottom-right
        // cell. Here rectangle i covers column i, rows 1 to 2, so the expected x runs from 32i to
        // 32(i+1) and y from 32 to 96. The groups starting at 132, 196, 212 and 228 fill the wave,
        // event, cull and cull-all tables.
        set_chip(&m, 3, i, 1, 132 + 2 * i);
        set_chip(&m, 3, i, 2, 133 + 2 * i);
        set_chip(&m, 3, 6 + i, 1, 196 + 2 * i);
        set_chip(&m, 3, 6 + i, 2, 197 + 2 * i);
        set_chip(&m, 3, 12 + i, 1, 212 + 2 * i);
        set_chip(&m, 3, 12 + i, 2, 213 + 2 * i);
        set_chip(&m, 3, 18 + i, 1, 228 + 2 * i);
    }
    // Cull-all rectangles get only their top-left cells in the loop. Closing rectangle 0 here
    // leaves rectangle 1's far corner at -1, as checked below.
    set_chip(&m, 3, 18, 2, 229);  // only cull-all 0 is closed
    // Codes 145 and 159 bound the goal zone, expected as 24*32 to 26*32 across and 32 to 96 down,
    // with scroll_unlock_direction at 256.
    set_chip(&m, 3, 24, 1, 145);  // goal, exit down
    set_chip(&m, 3, 25, 2, 159);
    // Attributes on row 3.
    set_chip(&m, 3, 0, 3, 113);
    // Both of these cells carry wave code 3 on layer 4, and both are expected with attribute 103.
    // Only the cell with code 113 gets collision 1.
    set_chip(&m, 3, 1, 3, 129);
    set_chip(&m, 4, 0, 3, 3);
    set_chip(&m, 4, 1, 3, 3);
    // Code 160+k is expected to give attribute k*1000 with no collision. Codes 176+k below give
    // the same thousands and also collision 1.
    for (int k = 0; k < 16; k++) set_chip(&m, 3, 2 + k, 3, 160 + k);
    for (int k = 0; k < 4; k++) set_chip(&m, 3, 18 + k, 3, 176 + k);
    const int pairs[] = {180, 181, 182, 183, 184, 185, 186, 187, 192, 193, 194, 195};
    // These twelve codes give the thousands in the test's table, in the same order; for example,
    // 180 gives 4000 and 192 gives 16000.
    for (int k = 0; k < 12; k++) set_chip(&m, 3, 22 + k, 3, pairs[k]);
    // Codes outside the handled sets are expected to leave both attribute and collision at 0.
    const int unlisted[] = {50, 156, 188, 208, 242};
    for (int k = 0; k < 5; k++) set_chip(&m, 3, 34 + k, 3, unlisted[k]);
    // After the load, codes 240 and 241 are expected to leave map_layer_flag_d and
    // map_layer_flag_b at 0.
    set_chip(&m, 3, 39, 3, 240);
    set_chip(&m, 3, 40, 3, 241);
    // Wave and navigation codes on row 4.
    for (int k = 0; k < 6; k++) {
        // Layer 4 codes 1 to 6, 9 to 14 and 25 to 30 come back as the attribute unchanged. For
        // wave 3, the cells with codes 3, 11 and 27 join the two code-3 cells of row 3 in one
        // list.
        set_chip(&m, 4, k, 4, 1 + k);
        set_chip(&m, 4, 6 + k, 4, 9 + k);
        set_chip(&m, 4, 12 + k, 4, 25 + k);
    }
    set_chip(&m, 4, 18, 4, 17);
    set_chip(&m, 4, 19, 4, 40);
    // The layer 3 code 161 would add 1000 elsewhere, but the navigation code 40 is expected to
    // come back as 40.
    set_chip(&m, 3, 19, 4, 161);
    set_chip(&m, 4, 20, 4, 50);
    set_chip(&m, 3, 20, 4, 113);
    // The facing codes are 17 at column 18 and 18 here. aim_angle is cleared before the load, so
    // the expected 512 can only come from the code read later.
    set_chip(&m, 4, 21, 4, 18);     // the later facing wins
    set_raw(&m, 4, 22, 4, 0x0030);  // low byte 48: taken as it stands
    // Tile chips and spawn codes on row 5.
    set_raw(&m, 0, 0, 5, 0x0203);
    // Raw values skip fmf_chip_value: 0x0203 at column 0 is expected as background chip 35, and
    // this 0x0210 as no chip (-1).
    set_raw(&m, 0, 1, 5, 0x0210);
    // Chip 511 starts a downward strip whose value rises by one per row, so rows 6, 8 and 9 are
    // expected as 512, 514 and 515. The chip at row 7 replaces the 513.
    set_chip(&m, 1, 5, 5, 511);
    set_chip(&m, 1, 5, 7, 100);  // overwrites the strip below 511
    // Spawn codes come back one lower, so 89 gives 88. Code 0, code 300 and empty cells all give
    // -1.
    set_chip(&m, 2, 0, 5, 89);
    set_chip(&m, 2, 1, 5, 0);
    set_chip(&m, 2, 2, 5, 300);  // no such spawn code
    return m;
}

TEST_F(MapLoad, DecodesEveryMapCodeKind)
{
    write_area_map(every_code_map(), 7, "map");
    // aim_angle is cleared so that the expected 512 can only come from the map's facing code.
    aim_angle = 0;
    ASSERT_TRUE(load_area_map_data(7)) << area_load_error;
    EXPECT_EQ(map_width_tiles, 48);
    EXPECT_EQ(map_height_tiles, 10);

    // Collision shapes come back as their own codes.
    for (int c = 0; c < 48; c++) EXPECT_EQ(map_collision[9][c], c) << c;
    EXPECT_EQ(start_point_x[0], 16.0);
    EXPECT_EQ(start_point_y[0], 6 * 32 + 16.0);
    for (int k = 1; k <= 8; k++) EXPECT_EQ(start_point_x[k], (k + 1) * 32 + 16.0) << k;
    EXPECT_EQ(scroll_limit_left, 0);
    EXPECT_EQ(scroll_limit_top, 0);
    EXPECT_EQ(scroll_limit_right, 31 * 32);
    EXPECT_EQ(scroll_limit_bottom, 3 * 32);
    EXPECT_EQ(scroll_target_right, 31 * 32);
    EXPECT_EQ(camera_bottom_init, 3 * 32);
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(spawn_wave_area_x[i][0], 32 * i);
        EXPECT_EQ(spawn_wave_area_x[i][1], 32 * (i + 1));
        EXPECT_EQ(spawn_wave_area_y[i][0], 32);
        EXPECT_EQ(spawn_wave_area_y[i][1], 96);
        EXPECT_EQ(event_area_x[i][0], 32 * (6 + i));
        EXPECT_EQ(cull_area_x[i][1], 32 * (13 + i));
        EXPECT_EQ(cull_all_area_x[i][0], 32 * (18 + i));
    }
    EXPECT_EQ(cull_all_area_x[1][1], -1);  // a rectangle with only its top-left cell
    EXPECT_EQ(cull_all_area_y[1][1], -1);
    EXPECT_EQ(goal_zone_left, 24 * 32);
    EXPECT_EQ(goal_zone_top, 32);
    EXPECT_EQ(goal_zone_right, 26 * 32);
    EXPECT_EQ(goal_zone_bottom, 96);
    EXPECT_EQ(scroll_unlock_direction, 256);

    // Attributes: counted, parameters, and codes that do nothing.
    EXPECT_EQ(map_attribute[3][0], 103);
    EXPECT_EQ(map_collision[3][0], 1);
    EXPECT_EQ(map_attribute[3][1], 103);
    EXPECT_EQ(map_collision[3][1], 0);
    for (int k = 0; k < 16; k++) EXPECT_EQ(map_attribute[3][2 + k], k * 1000) << k;
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(map_attribute[3][18 + k], k * 1000);
        EXPECT_EQ(map_collision[3][18 + k], 1);
    }
    const int thousands[] = {4, 5, 0, 1, 12, 13, 8, 9, 16, 17, 18, 19};
    for (int k = 0; k < 12; k++) EXPECT_EQ(map_attribute[3][22 + k], thousands[k] * 1000) << k;
    for (int k = 0; k < 5; k++) {
        EXPECT_EQ(map_attribute[3][34 + k], 0);
        EXPECT_EQ(map_collision[3][34 + k], 0);
    }
    EXPECT_EQ(map_layer_flag_d, 0);
    EXPECT_EQ(map_layer_flag_b, 0);

    // Waves and navigation.
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(map_attribute[4][k], 1 + k);
        EXPECT_EQ(map_attribute[4][6 + k], 9 + k);
        EXPECT_EQ(map_attribute[4][12 + k], 25 + k);
    }
    // Wave 3's list (index 2) is in scan order: row 3 columns 0 and 1, then row 4 columns 2, 8 and
    // 14, ended by -1. Columns go into map_aux_b and rows into map_aux_a.
    const int16_t wave2_cols[] = {0, 1, 2, 8, 14, -1};
    const int16_t wave2_rows[] = {3, 3, 4, 4, 4, -1};
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(map_aux_b[2][k], wave2_cols[k]) << k;
        EXPECT_EQ(map_aux_a[2][k], wave2_rows[k]) << k;
    }
    EXPECT_EQ(map_attribute[4][19], 40);  // the navigation code drops the thousand
    EXPECT_EQ(map_attribute[4][20], 50);
    EXPECT_EQ(map_collision[4][20], 1);
    EXPECT_EQ(map_attribute[4][22], 0);
    EXPECT_EQ(aim_angle, 512);

    // Chips and spawn codes.
    EXPECT_EQ(map_bg_layer[5][0], 35);
    EXPECT_EQ(map_bg_layer[5][1], -1);
    EXPECT_EQ(map_main_layer[5][5], 511);
    EXPECT_EQ(map_main_layer[6][5], 512);
    EXPECT_EQ(map_main_layer[7][5], 100);
    EXPECT_EQ(map_main_layer[8][5], 514);
    EXPECT_EQ(map_main_layer[9][5], 515);  // the strip stops at the last row
    EXPECT_EQ(map_spawn_codes[5][0], 88);
    EXPECT_EQ(map_spawn_codes[5][1], -1);
    EXPECT_EQ(map_spawn_codes[5][2], -1);
    EXPECT_EQ(map_spawn_codes[5][3], -1);
    EXPECT_EQ(map_spawn_codes[0][0], -1);

    // The background grid file.
    EXPECT_EQ(map_bg_width, 2);
    // The grids come from the default mapbg.fmf that write_area_map wrote. A column past its 2
    // columns reads -1.
    EXPECT_EQ(map_bg_grid_a[1][1], 4);
    EXPECT_EQ(map_bg_grid_b[0][0], 5);
    EXPECT_EQ(map_bg_grid_a[0][2], -1);
}

TEST_F(MapLoad, MissingLayersReadAsEmpty)
{
    // Only layers 0 and 1 exist, so layers 2 to 4 are expected to read as if empty.
    SmallMap m = small_map(3, 2, 2);  // no spawn, collision or wave layer
    set_chip(&m, 1, 1, 1, 7);
    write_area_map(m, 7, "map");
    ASSERT_TRUE(load_area_map_data(7));
    EXPECT_EQ(map_main_layer[1][1], 7);
    // A missing spawn layer fills with -2, unlike the -1 of an empty cell in a layer that is
    // present.
    EXPECT_EQ(map_spawn_codes[0][0], -2);  // spawning skips negative codes
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 3; c++) EXPECT_EQ(map_collision[r][c], 0);
}

TEST_F(MapLoad, OverfullWavesAndOutOfRangeValuesAreCut)
{
    // List index 599 is the 600th cell in row-major order. 599 = 19*31 + 10, so it is row 19,
    // column 10. Cells past the end of the list still get their attribute, as (30,19) shows.
    SmallMap m = small_map(31, 20, 5);  // 620 cells of wave 1: 600 fit
    for (int r = 0; r < 20; r++)
        for (int c = 0; c < 31; c++) set_chip(&m, 4, c, r, 1);
    // Chip values of 512 and above are expected to become -1 on both chip layers.
    set_chip(&m, 0, 0, 0, 600);  // chips past the 512 images
    set_chip(&m, 1, 1, 0, 512);
    write_area_map(m, 7, "map");
    SmallMap bg = small_map(2, 1, 2);
    set_raw(&bg, 0, 0, 0, 255);
    set_raw(&bg, 0, 1, 0, 256);  // past the 256 background images
    // Writing mapbg here replaces the default background that the previous call wrote. The
    // existence check then finds this file and writes nothing over it.
    write_area_map(bg, 7, "mapbg");
    ASSERT_TRUE(load_area_map_data(7));
    EXPECT_EQ(map_aux_b[0][599], 10);  // cell 600 is (10, 19)
    EXPECT_EQ(map_aux_a[0][599], 19);
    EXPECT_EQ(map_attribute[19][30], 1);
    EXPECT_EQ(map_bg_layer[0][0], -1);
    EXPECT_EQ(map_main_layer[0][1], -1);
    // Background chips keep 255, but 256 becomes -1.
    EXPECT_EQ(map_bg_grid_a[0][0], 255);
    EXPECT_EQ(map_bg_grid_a[0][1], -1);
}

TEST_F(MapLoad, SpotlightBlocksStayInsideTheMap)
{
    // Areas 13-36: a 3 x 3 block; column 0 has no left column.
    SmallMap m = small_map(5, 5, 2);
    // Area 20 is in the range 13 to 36, where chip 511 is expected to grow a 3 x 3 block. The
    // chips sit in column 0 and near the bottom edge, so the expectations cover block cells that
    // would fall outside the 5 x 5 map.
    set_chip(&m, 1, 0, 1, 511);
    set_chip(&m, 1, 4, 3, 511);
    write_area_map(m, 20, "map");
    ASSERT_TRUE(load_area_map_data(20));
    EXPECT_EQ(map_main_layer[2][0], 524);
    EXPECT_EQ(map_main_layer[3][0], 525);
    EXPECT_EQ(map_main_layer[1][1], 526);
    EXPECT_EQ(map_main_layer[3][1], 528);
    EXPECT_EQ(map_main_layer[3][3], 520);
    EXPECT_EQ(map_main_layer[4][3], 521);  // rows past the map are not written
    EXPECT_EQ(map_main_layer[4][4], 524);
}

TEST_F(MapLoad, EasyMapOnEasyAndNormalOnly)
{
    // Each area gets a 3-wide map.fmf and a 4-wide map_e.fmf, so the loaded width shows which file
    // was read. Area 5 reads map_e at difficulties 0 and 1; area 7 never does.
    write_area_map(small_map(3, 1, 1), 5, "map");
    write_area_map(small_map(4, 1, 1), 5, "map_e");
    write_area_map(small_map(3, 1, 1), 7, "map");
    write_area_map(small_map(4, 1, 1), 7, "map_e");
    const struct {
        int16_t area, difficulty, width;
    } cases[] = {{5, 0, 4}, {5, 1, 4}, {5, 2, 3}, {5, 3, 3}, {7, 0, 3}};
    for (const auto& c : cases) {
        // The global difficulty is changed inside the test, and TearDown restores the saved value.
        difficulty = c.difficulty;
        ASSERT_TRUE(load_area_map_data(c.area));
        EXPECT_EQ(map_width_tiles, c.width) << c.area << " " << c.difficulty;
    }
}

TEST_F(MapLoad, FailedLoadNamesTheFileAndTouchesNoAreaState)
{
    const struct {
        const char* name;
        int w, h;
        bool bg;
        const char* file;
    } cases[] = {
        {"map wider than 400", 401, 1, false, "data/map/stage07/map.fmf"},
        {"map taller than 100", 1, 101, false, "data/map/stage07/map.fmf"},
        {"background wider than 32", 33, 1, true, "data/map/stage07/mapbg.fmf"},
        {"background taller than 28", 1, 29, true, "data/map/stage07/mapbg.fmf"},
        {"map of 0 x 0 cells", 0, 0, false, "data/map/stage07/map.fmf"},
        {"map of no columns", 0, 5, false, "data/map/stage07/map.fmf"},
        {"map of no layers", 4, 4, false, "data/map/stage07/map.fmf"},
        {"background of 0 x 0 cells", 0, 0, true, "data/map/stage07/mapbg.fmf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A valid map is rewritten each round, so only the file named in the case is bad.
        write_area_map(small_map(2, 2, 1), 7, "map");
        if (c.bg) {
            SmallMap bg = small_map(c.w, c.h, 2);
            write_area_map(bg, 7, "mapbg");
        } else {
            // The no-layers case is picked by its name and writes 4 x 4 cells with zero layers.
            int layers = strstr(c.name, "no layers") ? 0 : 1;
            write_area_map(small_map(c.w, c.h, layers), 7, "map");
        }
        // These sentinel values are expected to survive a failed load unchanged.
        map_width_tiles = 77;
        spawn_wave = 5;
        EXPECT_FALSE(load_area_map_data(7));
        // The error text must contain the bad file's path and no newline.
        EXPECT_NE(strstr(area_load_error, c.file), nullptr) << area_load_error;
        EXPECT_EQ(strchr(area_load_error, '\n'), nullptr);
        EXPECT_EQ(map_width_tiles, 77);
        EXPECT_EQ(spawn_wave, 5);
        // A default background is written only when no mapbg.fmf exists. The bad one from this
        // round must therefore be removed so that the next round gets a good one.
        std::remove("data/map/stage07/mapbg.fmf");
    }
    // Area 9 has no files at all, and the message is expected to name its background file.
    EXPECT_FALSE(load_area_map_data(9));  // no files at all
    EXPECT_NE(strstr(area_load_error, "data/map/stage09/mapbg.fmf"), nullptr);
}

TEST(AreaSettings, MapStageMusicAndLayerSplits)
{
    for (int16_t a = 1; a <= 43; a++) {
        // The expected stage base depends on the band of 12 areas: area 30, for example, falls in
        // 25 to 36 and gives 25. The five areas listed next are expected to return -1 instead.
        int16_t expect = a < 13 ? 1 : a < 25 ? 13 : a < 37 ? 25 : 37;
        if (a == 19 || a == 25 || a == 29 || a == 37 || a == 42) expect = -1;
        // The reserves are reset before each call because set_area_view_settings may change them,
        // as area 23 sets layer 3's to 568.
        layer0_reserve = OBJECT_LAYER_RESERVE_FIRST[0];
        layer3_reserve = OBJECT_LAYER_RESERVE_FIRST[3];
        EXPECT_EQ(set_area_view_settings(a), expect) << a;
    }
    layer3_reserve = OBJECT_LAYER_RESERVE_FIRST[3];
    set_area_view_settings(23);
    EXPECT_EQ(map_type, 1);
    EXPECT_EQ(parallax_divisors[1], 2);
    EXPECT_EQ(layer3_reserve, 568);
    EXPECT_EQ(scroll_speed, 2.0);
    set_area_view_settings(42);
    EXPECT_EQ(map_draw_mode, -1);
    EXPECT_EQ(map_chip_split, 384);
    EXPECT_EQ(scroll_direction, 256);
    EXPECT_EQ(scroll_speed, 0.0);

    // area_music_track returns the track and sets music_request: 0 with area 19's track 10, and -1
    // with area 42's track 13. Area 13 is expected to return -1 and set music_request to -1.
    EXPECT_EQ(area_music_track(19), 10);
    EXPECT_EQ(music_request, 0);
    EXPECT_EQ(area_music_track(42), 13);
    EXPECT_EQ(music_request, -1);
    EXPECT_EQ(area_music_track(13), -1);
    EXPECT_EQ(music_request, -1);
}

// Each area's view: parallax divisors, drift, chip split, draw mode and map
// type, overlays, reserved layer tops and the background flags it clears.
TEST(AreaSettings, EachAreaHasItsView)
{
    struct Row {
        int16_t area;
        int16_t divisors[3];
        int16_t direction;
        double speed;
        int16_t split, draw_mode, type, overlay_a, overlay_b, layer0, layer3;
        uint8_t flag_a, flag_c, fg;
    };
    const Row rows[] = {
        {1, {8, 6, 4}, 512, 4.8, 384, 0, 0, 0, 0, 188, 600, 1, 1, 1},
        {3, {2, 6, 4}, 512, 4.8, 384, 0, 0, 0, 0, 188, 600, 0, 1, 0},
        {4, {3, 2, 2}, 768, 0.0, 384, 0, 0, 40, 30, 188, 600, 1, 1, 1},
        {5, {3, 2, 4}, 512, 4.8, 384, 0, 0, 0, 0, 188, 568, 1, 1, 0},
        {8, {8, 6, 4}, 512, 4.8, 384, 0, 1, 0, 0, 150, 568, 1, 1, 1},
        {9, {3, 2, 2}, 768, 0.0, 384, 0, 0, 40, 30, 188, 600, 1, 1, 1},
        {10, {8, 6, 4}, 768, 1.6, 384, 0, 0, 0, 0, 188, 600, 1, 1, 1},
        {12, {8, 6, 4}, 512, 4.8, 384, 0, 0, 0, 0, 188, 600, 1, 1, 1},
        {13, {8, 4, 3}, 768, 2.0, 384, 0, 0, 0, 0, 188, 600, 1, 1, 1},
        {14, {8, 4, 3}, 768, 2.0, 384, 0, 14, 0, 0, 188, 600, 1, 1, 1},
        {18, {8, 2, 3}, 768, 2.0, 384, 0, 1, 0, 0, 188, 600, 1, 0, 0},
        {19, {8, 6, 4}, 512, 24.0, 512, 0, 0, 0, 0, 188, 600, 1, 1, 1},
        {22, {8, 2, 3}, 768, 2.0, 384, 0, 1, 0, 0, 188, 600, 1, 0, 0},
        {25, {8, 6, 4}, 512, 24.0, 512, 0, 0, 0, 0, 188, 600, 1, 1, 1},
        {26, {8, 2, 3}, 512, 2.6, 384, 0, 0, 0, 0, 188, 568, 1, 0, 0},
        {28, {8, 4, 3}, 512, 2.6, 384, 1, 0, 0, 0, 188, 600, 1, 1, 1},
        {31, {2, 4, 2}, 768, 0.8, 384, 0, 0, 0, 0, 188, 600, 0, 1, 1},
        {34, {8, 4, 3}, 512, 2.6, 384, 0, 0, 0, 0, 188, 568, 1, 1, 1},
        {37, {8, 6, 4}, 512, 24.0, 512, 0, 0, 0, 0, 188, 600, 1, 1, 1},
        {38, {8, 6, 4}, 512, 1.6, 384, 0, 0, 0, 0, 150, 600, 1, 1, 1},
        {40, {2, 2, 4}, 512, 1.6, 384, 0, 0, 0, 0, 188, 600, 1, 0, 0},
        {41, {2, 6, 4}, 512, 1.6, 384, 0, 0, 0, 0, 188, 600, 0, 1, 0},
        {42, {4, 2, 3}, 256, 0.0, 384, -1, 0, 0, 0, 188, 600, 1, 1, 0},
        {43, {8, 6, 4}, 512, 1.6, 384, 2, 0, 0, 0, 188, 600, 1, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "area " << r.area);
        // Before each area the reserves go back to their first values, the flags to 1 and the
        // overlays to 7. An expected 0 then shows the call cleared a value, and an expected
        // overlay shows the call wrote it.
        layer0_reserve = OBJECT_LAYER_RESERVE_FIRST[0];
        layer3_reserve = OBJECT_LAYER_RESERVE_FIRST[3];
        map_layer_flag_a = map_layer_flag_c = map_fg_visible = 1;
        map_overlay_a = map_overlay_b = 7;
        set_area_view_settings(r.area);
        EXPECT_EQ(parallax_divisors[0], r.divisors[0]);
        EXPECT_EQ(parallax_divisors[1], r.divisors[1]);
        EXPECT_EQ(parallax_divisors[2], r.divisors[2]);
        EXPECT_EQ(scroll_direction, r.direction);
        EXPECT_EQ(scroll_speed, r.speed);
        EXPECT_EQ(map_chip_split, r.split);
        EXPECT_EQ(map_draw_mode, r.draw_mode);
        EXPECT_EQ(map_type, r.type);
        EXPECT_EQ(map_overlay_a, r.overlay_a);
        EXPECT_EQ(map_overlay_b, r.overlay_b);
        EXPECT_EQ(layer0_reserve, r.layer0);
        EXPECT_EQ(layer3_reserve, r.layer3);
        EXPECT_EQ(map_layer_flag_a, r.flag_a);
        EXPECT_EQ(map_layer_flag_c, r.flag_c);
        EXPECT_EQ(map_fg_visible, r.fg);
    }
}

// Each area's music track and whether the area asks for it from its first
// frame (request 0) or leaves it to its boss (request -1).
TEST(AreaSettings, EachAreaHasItsTrackAndItsRequest)
{
    const struct {
        int16_t track;
        std::vector<int16_t> areas;
        int16_t request;
    } rows[] = {
        {1, {2, 6, 8}, 0},
        {2, {3, 4, 5, 10}, 0},
        {3, {14, 16}, 0},
        {4, {18, 20}, 0},
        {5, {26, 27}, 0},
        {6, {30, 34}, 0},
        {7, {31, 33}, 0},
        {8, {38}, 0},
        {9, {40, 41}, 0},
        {10, {19, 23, 25, 29, 37}, 0},
        {11, {7, 9, 15, 17, 21, 32, 39}, -1},
        {12, {11, 22, 35}, -1},
        {13, {42}, -1},
        {-1, {0, 1, 12, 13, 24, 28, 36, 43}, -1},
    };
    std::vector<int16_t> seen;
    for (const auto& row : rows) {
        for (int16_t area : row.areas) {
            // The sentinel 5 shows that music_request is written for every area, not carried over
            // from the previous one.
            music_request = 5;
            EXPECT_EQ(area_music_track(area), row.track) << "area " << area;
            EXPECT_EQ(music_request, row.request) << "area " << area;
            seen.push_back(area);
        }
    }
    // Every area from 0 to 43 has its row, once.
    std::sort(seen.begin(), seen.end());
    // Sorting seen and comparing it with 0 to 43 catches an area that is missing or listed twice.
    std::vector<int16_t> every_area(44);
    for (int16_t a = 0; a < 44; a++) every_area[a] = a;
    EXPECT_EQ(seen, every_area);
}

}  // namespace
