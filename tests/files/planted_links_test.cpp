// Every file the game writes goes through the one write path: a symlink
// planted where an earlier build put its temporary file (the target's name
// and ".tmp") points at a file outside, and no writer writes through it.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/balance.h"
#include "files_fixture.h"
#include "front/input.h"
#include "front/options.h"
#include "front/records.h"
#include "front/saves.h"
#include "front/sound.h"
#include "platform/store.h"

namespace {

class PlantedLinks : public ScreenFilesTest {
  protected:
    void SetUp() override
    {
        ScreenFilesTest::SetUp();
        victim = scratch + "/victim";
        plant(victim, "precious");
        std::filesystem::create_directories("option/sav");
        std::filesystem::create_directories("ScreenShots");
    }
    void plant_link(const std::string& target_file)
    {
        ASSERT_EQ(symlink(victim.c_str(), (target_file + ".tmp").c_str()), 0) << target_file;
    }
    std::string victim;
};

TEST_F(PlantedLinks, NoWriterWritesThroughThem)
{
    for (const char* f : {"option/volumese.dat", "option/score1.dat", "option/sav/save04.dat",
                          "option/store.dat", "ScreenShots/SS0000.bmp"})
        plant_link(f);

    se_volume = 50;
    save_options();
    difficulty = 1;
    save_score_record();
    EXPECT_TRUE(save_slot_write(4));
    store_set_file_path("option/store.dat");
    ASSERT_TRUE(SteamAPI_Init());
    ASSERT_TRUE(SteamUserStats()->RequestCurrentStats());
    EXPECT_TRUE(SteamUserStats()->SetStat("STAT_A", 3));
    EXPECT_TRUE(SteamUserStats()->StoreStats());
    SteamAPI_Shutdown();
    screenshot_counter = 0;
    pad_hold_counts[pad_bindings[PADB_SCREEN_SHOT]] = 1;
    save_screenshot();

    EXPECT_EQ(slurp(victim), "precious");
    EXPECT_EQ(slurp("option/volumese.dat"), "50\r\n");
    EXPECT_TRUE(is_file("option/sav/save04.dat"));
    EXPECT_EQ(slurp("option/store.dat"), "# store v1\nstat 3 STAT_A\n");
    EXPECT_TRUE(is_file("ScreenShots/SS0000.bmp"));
    EXPECT_EQ(screenshot_counter, 1);
    // Those names are not of the game's temporary pattern (they may be a
    // player's): they stay as they were.
    EXPECT_EQ(folder_listing("ScreenShots"), "SS0000.bmp SS0000.bmp.tmp ");
    EXPECT_EQ(folder_listing("option/sav"), "save04.dat save04.dat.tmp ");
}

}  // namespace
