// The stand-in data set, written whole into a scratch folder, holds every
// file of every table the game loads from, and each loads through the game's
// own loaders: images and tile sheets give handles, the sheets divide into
// their tiles, the maps read, the sounds decode and the texts have lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/balance.h"
#include "core/fmf.h"
#include "core/game_state.h"
#include "core/map.h"
#include "front/draw_world.h"
#include "front/images.h"
#include "front/scenes.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "tools/standin/standin.h"

namespace {

void release_every_table()
{
    for (int32_t t = 0; t < IT_COUNT; t++) release_image_rows(t, 0, image_table_rows(t));
}

// Per tile sheet: whether one of the splits the game uses on it divides it
// into whole tiles (a sheet may also be cut smaller elsewhere, e.g. the top
// of each frame).
std::map<std::string, bool> sheet_divided;

// The file of a step loads and a tile sheet holds its columns x rows tiles;
// then the game's loader runs the step and every entry it fills holds a
// handle.
void check_step(const ImageStep& s, int32_t stage)
{
    if (s.op == IMAGE_TILES || s.op == IMAGE_WHOLE || s.op == IMAGE_REPLACE) {
        char path[256];
        image_file_path(path, sizeof path, s.path, stage);
        SCOPED_TRACE(path);
        int32_t sheet = KitLoadImage(path, 0);
        ASSERT_GT(sheet, 0);
        int w = 0, h = 0;
        KitGetImageSize(sheet, &w, &h);
        KitDeleteImage(sheet, 0);
        if (s.op == IMAGE_TILES) {
            EXPECT_GE(w, s.columns * s.w);
            EXPECT_GE(h, s.rows * s.h);
            sheet_divided[path] = sheet_divided[path] || (w % s.w == 0 && h % s.h == 0);
        }
    }
    load_image_list(ImageList{&s, 1}, stage);
    for (int32_t k = 0; k < image_step_entries(s) && s.op != IMAGE_BLANK; k++) {
        const int32_t* slot = image_table_slot(s.table, s.row, s.entry + k);
        if (slot) {
            EXPECT_GT(*slot, 0) << "table " << (int)s.table << " row " << s.row << " entry "
                                << s.entry + k;
        }
    }
}

void check_list(const ImageList& list, int32_t stage)
{
    for (int32_t i = 0; i < list.count; i++) check_step(list.steps[i], stage);
    release_every_table();
}

void check_image_lists()
{
    check_list(common_image_list, 0);
    check_list(standard_shared_image_list, 0);
    for (const ImageList& l : standard_set_image_lists) check_list(l, 0);
    for (int32_t area = 1; area <= LAST_AREA; area++) {
        SCOPED_TRACE("area " + std::to_string(area));
        check_list(area_image_list(area), 0);
        int32_t stage = 0;
        ImageList special = special_map_image_list(area, &stage);
        check_list(special, stage);
    }
    for (int32_t stage : {1, 13, 25, 37}) check_list(map_stage_image_list, stage);
    EXPECT_FALSE(sheet_divided.empty());
    for (const auto& [path, divided] : sheet_divided) EXPECT_TRUE(divided) << path;
}

// The scenes' and screens' pictures come at their stated size and split.
void check_scene_images()
{
    for (int32_t i = 0; i < SCENE_IMAGE_COUNT; i++) {
        const SceneImageFile& f = scene_image_files[i];
        SCOPED_TRACE(f.path);
        int32_t whole = load_scene_image(i);
        ASSERT_GT(whole, 0);
        int w = 0, h = 0;
        KitGetImageSize(whole, &w, &h);
        KitDeleteImage(whole, 0);
        EXPECT_EQ(w, f.w * f.columns);
        EXPECT_EQ(h, f.h * f.rows);
        std::vector<int32_t> tiles((size_t)(f.columns * f.rows), 0);
        load_scene_tiles(i, tiles.data());
        for (int32_t t : tiles) {
            EXPECT_GT(t, 0);
            KitDeleteImage(t, 0);
        }
    }
}

void check_sound(const char* path)
{
    if (!path) return;
    SCOPED_TRACE(path);
    int32_t handle = KitLoadSound(path, 1, 0);
    EXPECT_GT(handle, 0);
    KitDeleteSound(handle);
}

void check_sounds()
{
    for (const char* path : se_common_files) check_sound(path);
    for (const AreaSoundRow& row : area_sound_table)
        for (const char* path : row.files) check_sound(path);
    for (const MusicTrack& track : music_tracks)
        for (const char* path : track.files) check_sound(path);
}

void check_texts()
{
    static char lines[STORY_MAX_LINES][SCENE_TEXT_LINE_SIZE];
    std::vector<std::string> stories = {"data/demo/demo43_1.txt", "data/demo/demo43_2.txt"};
    for (int area : {1, 6, 11, 13, 18, 22, 25, 27, 35, 37, 40, 42})
        stories.push_back("data/demo/demo" + std::to_string(area) + ".txt");
    for (const std::string& path : stories)
        EXPECT_GT(read_text_lines(path.c_str(), lines, STORY_MAX_LINES), 0) << path;

    static StaffRoll roll;
    read_staff_roll("data/end/staff.txt", &roll);
    EXPECT_GT(roll.line_count, roll.head_lines);

    load_common_images();   // reads the pause help and the area 3 message
    for (int32_t item = 0; item < PAUSE_HELP_ITEMS; item++)
        EXPECT_NE(pause_help_texts[item][0][0], 0) << "pause help " << item + 1;
    EXPECT_GT(trapped_text_length, 0);
    release_images();

    balance_blend = 0;
    load_balance();
    EXPECT_EQ(balance_blend, BALANCE_DEFAULT_BLEND);
}

void check_maps()
{
    char path[64];
    for (int16_t area = 1; area <= LAST_AREA; area++) {
        for (const char* name : {"mapbg", "map", "map_e"}) {
            if (name[3] == '_' && !area_has_easy_map(area)) continue;
            area_map_path(path, sizeof path, area, name);
            FmfReader rd = {};
            bool grid = name[3] == 'b';
            EXPECT_TRUE(read_fmf(&rd, path, grid ? BG_GRID_COLUMNS : MAP_MAX_COLUMNS,
                                 grid ? BG_GRID_ROWS : MAP_MAX_ROWS))
                << path << ": " << fmf_last_error();
            free_map_buffer(&rd);
        }
        EXPECT_TRUE(load_area_map_files(area, nullptr)) << area_load_error;
    }
}

}  // namespace

TEST(StandinData, EveryFileTheGameLoadsIsWrittenAndLoads)
{
    char scratch[] = "/tmp/standin_test_XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    std::filesystem::path old_cwd = std::filesystem::current_path();
    std::filesystem::current_path(scratch);

    ASSERT_TRUE(standin_write_all("data"));
    KitSetHeadless(1);
    ASSERT_EQ(KitInit(), 0);
    {
        SCOPED_TRACE("image lists");
        check_image_lists();
    }
    {
        SCOPED_TRACE("scene images");
        check_scene_images();
    }
    check_sounds();
    check_texts();
    check_maps();
    KitEnd();

    std::filesystem::current_path(old_cwd);
    std::filesystem::remove_all(scratch);
}
