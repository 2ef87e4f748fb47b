// What reaches "option/store.dat" and when: one write for all a frame
// changed, nothing when nothing changed, a failed write tried again, and a
// damaged file read as an empty store.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "front/achievements.h"
#include "platform/store.h"
#include "tests/achievements/store_scratch.h"

namespace {

TEST_F(StoreTest, OneWriteCarriesEverythingThroughARestart)
{
    count_kill_stats(14, 1, 13, 1);       // five statistics at once
    unlock_achievement(ACH_NOMISS_BOSS);
    update_weapon_level_stat(5, 0);
    EXPECT_FALSE(file_exists(STORE_FILE));   // nothing written until the frame ends
    EXPECT_EQ(stats_unsaved, 1);
    store_unsaved_stats();
    ASSERT_TRUE(file_exists(STORE_FILE));
    EXPECT_EQ(stats_unsaved, 0);

    // Nothing changed since: nothing is written.
    std::filesystem::remove(STORE_FILE);
    store_unsaved_stats();
    count_kill_stats(2, 1, 3, 0);
    update_weapon_level_stat(4, 0);
    update_weapon_level_stat(5, 0);        // the value it holds
    unlock_achievement(ACH_NOMISS_BOSS);
    store_unsaved_stats();
    EXPECT_FALSE(file_exists(STORE_FILE));

    count_kill_stats(0, 1, 3, 0);
    store_unsaved_stats();
    start_store();
    EXPECT_EQ(stat_of(ACH_DESTROY_5000), 2);
    EXPECT_EQ(stat_of(ACH_DESTROY_100_BLADE), 1);
    EXPECT_EQ(stat_of(ACH_DESTROY_100_RIFLE), 1);
    EXPECT_EQ(stat_of(ACH_DESTROY_25_AERIAL_BLADE), 1);
    EXPECT_EQ(stat_of(ACH_DESTROY_100_AERIAL), 1);
    EXPECT_EQ(stat_of(ACH_DESTROY_50_CRATES), 1);
    EXPECT_EQ(stat_of(ACH_ALLWEAPONS_LV2), 5);
    EXPECT_EQ(achieved_list(), std::vector<int32_t>{ACH_NOMISS_BOSS});

    // Unwritten changes are lost with the store; the file keeps the last write.
    unlock_achievement(ACH_FALLMISS);
    start_store();
    EXPECT_FALSE(achieved(ACH_FALLMISS));
    EXPECT_TRUE(achieved(ACH_NOMISS_BOSS));
}

// Each write is flushed to the disk: a kill on every frame writes the file
// once every STORE_WRITE_INTERVAL frames, the first change at once.
TEST_F(StoreTest, FrameEndsWriteAtMostOncePerInterval)
{
    reset_store_write_interval();
    store_stats_at_frame_end();                // nothing changed: nothing written
    EXPECT_FALSE(file_exists(STORE_FILE));
    count_kill_stats(0, 1, 3, 0);
    store_stats_at_frame_end();
    EXPECT_TRUE(file_exists(STORE_FILE));
    std::filesystem::remove(STORE_FILE);
    for (int32_t f = 1; f < STORE_WRITE_INTERVAL; f++) {
        count_kill_stats(0, 1, 3, 0);
        store_stats_at_frame_end();
    }
    EXPECT_FALSE(file_exists(STORE_FILE));
    store_stats_at_frame_end();
    EXPECT_TRUE(file_exists(STORE_FILE));
    start_store();
    EXPECT_EQ(stat_of(ACH_DESTROY_5000), STORE_WRITE_INTERVAL);
}

TEST_F(StoreTest, AFailedWriteIsTriedAgain)
{
    std::filesystem::remove_all("option");
    std::ofstream("option") << "a file where the folder should be";
    start_store();                         // no folder: the store cannot write
    unlock_achievement(ACH_FALLMISS);
    store_unsaved_stats();
    EXPECT_EQ(stats_unsaved, 1);
    std::filesystem::remove("option");
    std::filesystem::create_directory("option");
    store_unsaved_stats();
    EXPECT_EQ(stats_unsaved, 0);
    start_store();
    EXPECT_TRUE(achieved(ACH_FALLMISS));
}

TEST_F(StoreTest, ADamagedFileReadsAsAnEmptyStoreAndIsReplaced)
{
    const char* damaged[] = {
        "stat 40 STAT_DESTROY_5000\n",                        // no header line
        "# store v1\nstat 4x STAT_DESTROY_5000\nach 7 FALLMISS\n\x01\x02\xff",
        "",
    };
    for (int i = 0; i < (int)std::size(damaged); i++) {
        SCOPED_TRACE(testing::Message() << "damaged file " << i);
        const char* text = damaged[i];
        SteamAPI_Shutdown();
        write_file(STORE_FILE, text);
        start_store();
        EXPECT_EQ(stat_of(ACH_DESTROY_5000), 0);
        EXPECT_TRUE(achieved_list().empty());
        count_kill_stats(0, 1, 3, 0);
        store_unsaved_stats();
        start_store();
        EXPECT_EQ(stat_of(ACH_DESTROY_5000), 1);
    }
}

}  // namespace
