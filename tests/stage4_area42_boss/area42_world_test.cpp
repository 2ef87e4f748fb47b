// The first form in an area 42 as the core loads it from a map file whose
// shaft is shorter than the boss's arena: it stands, walks and collapses
// there without a fault, and what it clears of the map stays on the map.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "a42_world.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/collision.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/map.h"
#include "core/progress.h"
#include "enemies/stage4/area42_boss.h"
#include "front/sound.h"
#include "player/player.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "tools/standin/standin.h"

namespace {

// A bare shaft 60 rows high: the arena's floor rows (89-96) lie below it.
const char SHORT_SHAFT[] = "size 40 60; ground 56; start 4; waves 6 12; nogoal";

class Area42World : public ::testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/area42_boss_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        path = folder;
        old_cwd = std::filesystem::current_path().string();
        std::filesystem::current_path(path);
        ASSERT_TRUE(standin_write_area_map("data", 42, SHORT_SHAFT));
        reset_area42(DIFFICULTY_HARD, 0.0);   // pools, sounds and effects cleared
        area_number = 42;
        ASSERT_TRUE(load_area_map_data(42)) << area_load_error;
        reset_area_state(42);
        place_player_at_area_start();
    }
    void TearDown() override
    {
        std::filesystem::current_path(old_cwd);
        std::filesystem::remove_all(path);
        reset_area42(DIFFICULTY_HARD, 300.0);
    }
    std::string path, old_cwd;
};

TEST_F(Area42World, FirstFormFightsAndCollapsesInTheLoadedArea)
{
    ASSERT_LT(map_height_tiles, 89);
    for (int32_t r = map_height_tiles; r < MAP_MAX_ROWS; r++)
        for (int32_t c = 0; c < MAP_MAX_COLUMNS; c++) map_collision[r][c] = 77;
    double ground = find_ground_below(nullptr, false, player_x + 500.0, player_y - 64.0, 8, 32);
    ObjectRecord* o = spawn_at(A42_FIRST_SLOT, A42_FIRST_FORM, player_x + 500.0,
                               ground - 32.0 - 584.0, 0);
    update_object(o, A42_FIRST_SLOT);
    ASSERT_EQ(o->state, STATE_ACTIVE);
    area_event_value = AREA42_LIFT_ARRIVED;
    run_world_frames(600);
    EXPECT_EQ(o->state, STATE_ACTIVE);
    EXPECT_GT(o->x, 0.0);
    EXPECT_LT(o->x, 32.0 * map_width_tiles);
    EXPECT_LT(o->y, 32.0 * map_height_tiles);

    damage_part(listed(o, false, 9), 26000);
    for (int32_t i = 0; i < 1500 && !(o->state == 4 && o->step == 1); i++) run_world_frames(1);
    EXPECT_EQ(o->step, 1);
    EXPECT_EQ(object_pool[A42_SECOND_FORM_SLOT].kind, A42_SECOND_FORM);
    run_world_frames(200);
    for (int32_t r = map_height_tiles; r < MAP_MAX_ROWS; r++)
        for (int32_t c = 0; c < MAP_MAX_COLUMNS; c++)
            ASSERT_EQ(map_collision[r][c], 77) << "written off the map at " << c << "," << r;
}

}  // namespace
