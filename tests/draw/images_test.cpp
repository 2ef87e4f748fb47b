// Image lists and their loading and release by group.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "core/game_state.h"
#include "front/draw_world.h"
#include "front/images.h"
#include "platform/kit.h"
#include "tests/draw/draw_fixture.h"

namespace {

// Gathers every list: the common, shared standard and map-stage lists, each standard set, the area
// lists from 0 to one past LAST_AREA so both empty ends are included, and each area's special map
// list.
std::vector<ImageList> every_list()
{
    std::vector<ImageList> lists = {common_image_list, standard_shared_image_list,
                                    map_stage_image_list};
    for (const ImageList& l : standard_set_image_lists) lists.push_back(l);
    for (int area = 0; area <= LAST_AREA + 1; area++) lists.push_back(area_image_list(area));
    for (int area = 1; area <= LAST_AREA; area++) {
        int32_t stage;
        lists.push_back(special_map_image_list(area, &stage));
    }
    return lists;
}

// Every handle of every table, with its place.
struct Held {
    int table, row, entry, handle;
};

// Scans each table by its row and entry counts and keeps every nonzero slot, so a failed load's -1
// counts as held as well as a live handle; 0 is an empty slot.
std::vector<Held> held_handles()
{
    std::vector<Held> out;
    for (int t = 0; t < IT_COUNT; t++)
        for (int r = 0; r < image_table_rows(t); r++)
            for (int e = 0; e < image_table_entries(t); e++)
                if (int h = image_at(t, r, e); h != 0) out.push_back({t, r, e, h});
    return out;
}

// A handle is alive while the kit can still give its size; the width and height are not used.
bool handle_alive(int handle)
{
    int w, h;
    return KitGetImageSize(handle, &w, &h) == 0;
}

} // namespace

TEST(ImageLists, EveryStepFitsItsTableAndCutsHaveTheirSheet)
{
    for (const ImageList& list : every_list())
        for (int i = 0; i < list.count; i++) {
            const ImageStep& s = list.steps[i];
            // The last entry a step fills: a tile sheet fills columns x rows entries from its
            // first, so a 16 by 32 sheet at entry 0 ends at 511; other steps fill one entry.
            int last = s.entry + (s.op == IMAGE_TILES ? s.columns * s.rows - 1 : 0);
            // Both ends must fall inside the table, so a sheet whose tiles overrun its row fails
            // the second check.
            EXPECT_NE(image_table_slot(s.table, s.row, s.entry), nullptr) << i;
            EXPECT_NE(image_table_slot(s.table, s.row, last), nullptr) << (s.path ? s.path : "cut");
            if (s.op != IMAGE_CUT) continue;
            bool sheet = false;
            // Only steps before the cut count: the sheet at IMAGE_CUT_SOURCE_ENTRY of the same
            // table and row must be loaded before anything is cut from it.
            for (int j = 0; j < i; j++)
                sheet |= list.steps[j].table == s.table && list.steps[j].row == s.row &&
                         list.steps[j].entry == IMAGE_CUT_SOURCE_ENTRY;
            EXPECT_TRUE(sheet) << "cut of row " << s.row << " without its sheet";
        }
    EXPECT_EQ(area_image_list(0).count, 0);
    EXPECT_EQ(area_image_list(44).count, 0);
}

// The map's tile sheets, behind ("haikei") and in front ("chikei"), are 16
// tiles across and 32 down, each tile one 32-px map cell: every list that
// loads one fills the 512 tile images a map's cells draw from.
TEST(ImageLists, MapTileSheetsCutTheirTilesAtTheCellSize)
{
    int sheets = 0;
    for (const ImageList& list : every_list())
        for (int i = 0; i < list.count; i++) {
            const ImageStep& s = list.steps[i];
            // Steps without a path are skipped before the string checks; only paths under map/
            // naming a haikei or chikei sheet are checked.
            if (!s.path || strncmp(s.path, "map/", 4) != 0 ||
                (!strstr(s.path, "/haikei") && !strstr(s.path, "/chikei")))
                continue;
            sheets++;
            SCOPED_TRACE(testing::Message() << s.path << " on line " << s.line);
            EXPECT_EQ(s.op, IMAGE_TILES);
            EXPECT_EQ(s.entry, 0);
            EXPECT_EQ(s.columns * s.rows, MAP_TILE_IMAGES);
            EXPECT_EQ(s.columns, 16);
            EXPECT_EQ(s.w, 32);
            EXPECT_EQ(s.h, 32);
        }
    ASSERT_GT(sheets, 0) << "no map tile sheet in any list";
}

TEST(ImageLoading, EachGroupLoadsAndReleasesWithoutLeavingAHandle)
{
    start_draw_fixture();
    load_common_images();
    load_standard_images(1);
    load_area_images(1);
    load_map_images(1);
    std::vector<Held> all = held_handles();
    // Every fixture file exists, so each held slot must be a positive handle and none the -1 of a
    // missing file.
    ASSERT_GT(all.size(), 900u);
    for (const Held& h : all) EXPECT_GT(h.handle, 0) << h.table << " " << h.row << "." << h.entry;

    // Releasing the area group empties the enemy and part rows from IMAGE_AREA_ROW_FIRST on and
    // effect row 30, while row 0 stays loaded.
    release_area_images();
    for (int r = IMAGE_AREA_ROW_FIRST; r < IMAGE_KIND_ROWS; r++)
        for (int e = 0; e < IMAGE_FRAMES; e++) {
            EXPECT_EQ(enemy_image_table[r][e], 0);
            EXPECT_EQ(part_image_table[r][e], 0);
        }
    EXPECT_EQ(effect_image_table[30][0], 0);
    EXPECT_NE(enemy_image_table[0][0], 0);

    release_map_images();
    release_images();
    EXPECT_TRUE(held_handles().empty());
    EXPECT_EQ(standard_set, -1);
    EXPECT_EQ(map_stage, -1);
    // The handles recorded before are gone from the kit too, so release deletes the images and
    // does not just zero the slots.
    for (const Held& h : all) EXPECT_FALSE(handle_alive(h.handle)) << h.table << " " << h.row;
}

TEST(ImageLoading, StandardSetChangesOnlyWithTheStage)
{
    start_draw_fixture();
    load_standard_images(12);
    // Row 23's first image stands for the loaded set: area 12 is in set 0, area 13 in set 1, and
    // switching deletes the old set's images.
    int set0_crate = enemy_image_table[23][0];
    EXPECT_EQ(standard_set, 0);
    load_standard_images(13);
    EXPECT_EQ(standard_set, 1);
    EXPECT_FALSE(handle_alive(set0_crate));
    int set1_crate = enemy_image_table[23][0];
    load_area_images(13);
    load_standard_images(14);
    load_area_images(14);
    // Area and standard loads inside set 1 leave the same handle in place: nothing of the set is
    // reloaded.
    EXPECT_EQ(enemy_image_table[23][0], set1_crate);
    EXPECT_TRUE(handle_alive(set1_crate));
    // Releasing the set also empties the area rows; the next area reloads them.
    release_standard_images();
    EXPECT_EQ(enemy_image_table[24][0], 0);
    EXPECT_EQ(area_images_loaded, 1);
    load_area_images(14);
    EXPECT_GT(enemy_image_table[24][0], 0);
    // Areas 3 and 16 leave the area rows empty.
    load_area_images(16);
    EXPECT_EQ(enemy_image_table[24][0], 0);
    release_all_images();
}

// Each stage's areas load its own standard set, from its first area to its
// last: 1-12 set 0, 13-24 set 1, 25-36 set 2, 37-43 set 3.
TEST(ImageLoading, EachAreaLoadsTheSetOfItsStage)
{
    start_draw_fixture();
    const struct {
        int32_t area;
        int16_t set;
    } cases[] = {{1, 0},  {12, 0}, {13, 1}, {24, 1}, {25, 2},
                 {36, 2}, {37, 3}, {43, 3}};
    // Each area loads over the one before with no release between, so the switches from set 0
    // through set 3 happen in turn.
    for (const auto& c : cases) {
        load_standard_images(c.area);
        EXPECT_EQ(standard_set, c.set) << "area " << c.area;
    }
    release_all_images();
}

TEST(ImageLoading, MissingFileGivesMinusOneAndDrawsNothing)
{
    start_draw_fixture();
    std::filesystem::path file = "data/enemy/stage41/elv.png";
    std::filesystem::path kept = "elv_kept.png";
    // Moves one of area 41's files aside; the checks until it is renamed back are EXPECTs, which
    // don't stop the test.
    std::filesystem::rename(file, kept);
    load_area_images(41);
    // A missing file leaves -1 in its slot, not 0.
    EXPECT_EQ(enemy_image_table[24][0], -1);
    clear_picture();
    // Plain and rotated drawing of the -1 handle both leave the black picture untouched.
    KitDrawImage(100, 100, enemy_image_table[24][0], 1);
    KitDrawImageRotated(100, 100, 1.0, 0.5, enemy_image_table[24][0], 1, 0);
    EXPECT_TRUE(picture_is_black());
    release_area_images();
    EXPECT_EQ(enemy_image_table[24][0], 0);
    std::filesystem::rename(kept, file);
    // The texts of a missing file stay empty.
    EXPECT_EQ(trapped_text_length, 0);
    EXPECT_EQ(pause_help_texts[0][0][0], 0);
}

TEST(ImageLoading, MapImagesLoadOncePerStageAndSpecialSetsByArea)
{
    start_draw_fixture();
    load_map_images(1);
    // Map images are held per stage: a second load of stage 1 keeps the same handle.
    int first = map_back_tile_images[5];
    EXPECT_GT(first, 0);
    EXPECT_GT(map_front_tile_images[MAP_SPOTLIGHT_CHIP], 0);
    load_map_images(1);                   // already loaded: kept
    EXPECT_EQ(map_back_tile_images[5], first);
    release_map_images();
    EXPECT_EQ(map_back_tile_images[5], 0);
    EXPECT_EQ(map_stage, -1);

    load_special_map_images(25);          // stage 25's tiles and the cloud layers
    EXPECT_EQ(map_images_loaded, 1);
    EXPECT_GT(map_back_tile_images[5], 0);
    EXPECT_GT(far_background_images[111], 0);
    EXPECT_EQ(far_background_images[112], 0);
    release_map_images();
    load_special_map_images(3);           // no special set: nothing, but marked loaded
    EXPECT_EQ(map_images_loaded, 1);
    EXPECT_EQ(map_back_tile_images[5], 0);
    release_map_images();
}
