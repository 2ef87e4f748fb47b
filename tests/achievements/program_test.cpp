// Through the program's own start and end: the result and game-over screens
// upload and unlock, and what a run earned is in the store file once the
// program has ended, with or without a leaderboard object.
#include "core/balance.h"
#include "core/game_state.h"
#include "front/achievements.h"
#include "front/scenes.h"
#include "platform/kit.h"
#include "platform/store.h"
#include "tests/achievements/store_scratch.h"

namespace {

class Program : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        KitSetHeadless(1);
        ASSERT_EQ(start_program(), 0);
        ASSERT_EQ(store_running, 1);
        ASSERT_NE(leaderboards, nullptr);
    }
    void TearDown() override
    {
        if (store_running) end_program();
        StoreTest::TearDown();
    }
    // Chooses the difficulty's board as the title does and lets it arrive.
    void choose(int16_t d)
    {
        difficulty = d;
        leaderboards->find_leaderboard(leaderboard_names[d]);
        SteamAPI_RunCallbacks();
    }
};

TEST_F(Program, TheTotalResultClearsTheGameByDifficulty)
{
    const int32_t expected[4] = {ACH_GAMECLEAR_EASY, ACH_GAMECLEAR_NORMAL, ACH_GAMECLEAR_NORMAL,
                                 ACH_GAMECLEAR_NORMAL};
    for (int16_t d = 0; d < 4; d++) {
        wipe_store();
        choose(d);
        total_score = 1000 + d;
        KitTestQuit();   // the screen's first frame does the work, then it closes
        EXPECT_EQ(show_total_result(), 0);
        EXPECT_EQ(achieved_list(), std::vector<int32_t>{expected[d]}) << d;
        int32_t best = 0;
        EXPECT_TRUE(store_board_best(leaderboard_names[d], &best));
        EXPECT_EQ(best, 1000 + d);
    }
}

TEST_F(Program, TheRunsLastStatisticsAndUploadReachTheFileAtTheEnd)
{
    choose(3);
    total_score = 4321;
    int16_t restart = -1;
    KitTestQuit();
    EXPECT_FALSE(file_exists(STORE_FILE));
    EXPECT_EQ(show_game_over(&restart), 0);
    EXPECT_TRUE(file_exists(STORE_FILE));     // the upload, written by its frame's end
    // Changes after the last frame end reach the file at shut-down.
    count_kill_stats(10, 1, 13, 1);
    unlock_achievement(ACH_FALLMISS);
    end_program();

    start_store();
    EXPECT_EQ(stat_of(ACH_DESTROY_5000), 1);
    EXPECT_EQ(stat_of(ACH_DESTROY_50_CRATES), 1);
    EXPECT_EQ(stat_of(ACH_DESTROY_25_AERIAL_BLADE), 1);
    EXPECT_TRUE(achieved(ACH_FALLMISS));
    int32_t best = 0;
    EXPECT_TRUE(store_board_best(leaderboard_names[3], &best));
    EXPECT_EQ(best, 4321);
}

TEST_F(Program, NoLeaderboardObjectIsNoHarm)
{
    CSteamLeaderboards* kept = leaderboards;
    leaderboards = nullptr;
    total_score = 99;
    int16_t restart = -1;
    KitTestQuit();
    EXPECT_EQ(show_game_over(&restart), 0);
    EXPECT_EQ(show_total_result(), 0);
    EXPECT_EQ(show_area_result(0), 0);
    leaderboards = kept;
    EXPECT_TRUE(achieved(ACH_GAMECLEAR_NORMAL));
}

}  // namespace
