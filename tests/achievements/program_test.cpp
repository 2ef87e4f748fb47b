// Through the program's own start and end: the result and game-over screens
// upload and unlock, and what a run earned is in the store file once the
// program has ended, with or without a leaderboard object; the title's
// difficulties choose their boards.
#include "core/balance.h"
#include "core/game_state.h"
#include "front/achievements.h"
#include "front/input.h"
#include "front/menus.h"
#include "front/scenes.h"
#include "platform/kit.h"
#include "platform/store.h"
#include "player/aim.h"
#include "support/input_state.h"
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

// The title's player: taps its keys in turn, each once the menu takes input,
// and closes the window after 600 frames.
std::vector<int> title_taps;
size_t title_next;
int title_key_down, title_frames;
void tap_title(int32_t)
{
    if (++title_frames == 600) KitTestQuit();
    if (title_key_down) {
        KitTestSetKey(title_key_down, 0);
        title_key_down = 0;
        return;
    }
    const TitleScreen& t = title_screen;
    bool ready = t.frames_in_state >= 2 && !t.state_changed && t.slide == 192;
    if (!ready || title_next >= title_taps.size()) return;
    title_key_down = title_taps[title_next++];
    KitTestSetKey(title_key_down, 1);
}

// A difficulty chosen on the title puts its own board in place: the score
// sent afterwards lands on that board.
TEST_F(Program, EachDifficultyOfTheTitleChoosesItsBoard)
{
    for (int16_t d = 0; d < 4; d++) {
        wipe_store();
        title_taps = {SCAN_RETURN};                       // NEW GAME
        for (int i = 0; i < d; i++) title_taps.push_back(SCAN_DOWN);
        title_taps.push_back(SCAN_RETURN);
        title_next = 0;
        title_key_down = 0;
        title_frames = 0;
        reset_input();
        mouse_mode = 0;                                   // the keys move the cursor
        scene_frame_script = tap_title;
        EXPECT_EQ(title_menu(), 1);
        scene_frame_script = nullptr;
        KitTestSetKey(SCAN_RETURN, 0);
        SteamAPI_RunCallbacks();
        total_score = 1000 + d;
        static const int32_t details[4] = {0, 0, 0, 0};
        EXPECT_TRUE(leaderboards->upload_score(details)) << "no board after difficulty " << d;
        SteamAPI_RunCallbacks();
        int32_t best = 0;
        EXPECT_TRUE(store_board_best(leaderboard_names[d], &best))
            << "nothing on the board of difficulty " << d;
        EXPECT_EQ(best, 1000 + d) << "difficulty " << d;
    }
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
