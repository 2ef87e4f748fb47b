// The leaderboard object: finds answered inside the callback pump, uploads
// only to a known board, dropped answers, and a missing store.
#include "core/game_state.h"
#include "front/achievements.h"
#include "platform/store.h"
#include "tests/achievements/store_scratch.h"

namespace {

const int32_t zeros[4] = {0, 0, 0, 0};

class Boards : public StoreTest {
protected:
    CSteamLeaderboards board;
    void SetUp() override
    {
        StoreTest::SetUp();
        construct_leaderboards(&board);
        total_score = 0;
    }
    int32_t best(int32_t difficulty_index)
    {
        int32_t score = -1;
        return store_board_best(leaderboard_names[difficulty_index], &score) ? score : -1;
    }
};

TEST_F(Boards, TheFoundBoardArrivesInTheCallbacksAndTakesTheBestScore)
{
    EXPECT_EQ(board.current_board, 0u);
    board.find_leaderboard(leaderboard_names[2]);
    EXPECT_EQ(board.current_board, 0u);            // not before the answer
    total_score = 700;
    EXPECT_FALSE(board.upload_score(zeros));       // nothing to send to yet
    EXPECT_EQ(board.upload_request.call, 0u);
    SteamAPI_RunCallbacks();
    ASSERT_NE(board.current_board, 0u);
    EXPECT_EQ(board.find_request.call, 0u);

    EXPECT_TRUE(board.upload_score(zeros));
    EXPECT_NE(board.upload_request.call, 0u);
    SteamAPI_RunCallbacks();
    EXPECT_EQ(board.upload_request.call, 0u);      // free for the next upload
    total_score = 500;
    EXPECT_TRUE(board.upload_score(zeros));        // a lower score
    SteamAPI_RunCallbacks();
    EXPECT_EQ(best(2), 700);
    EXPECT_EQ(best(1), -1);
}

TEST_F(Boards, OnlyTheNewestFindIsAnswered)
{
    // NEW GAME searches the empty name, then a difficulty is chosen before
    // the store has answered.
    board.find_leaderboard("");
    board.find_leaderboard(leaderboard_names[3]);
    SteamAPI_RunCallbacks();
    SteamAPI_RunCallbacks();
    SteamLeaderboard_t insane = board.current_board;
    ASSERT_NE(insane, 0u);

    // A newer search forgets the board at once; the empty name finds none.
    board.find_leaderboard("");
    EXPECT_EQ(board.current_board, 0u);
    SteamAPI_RunCallbacks();
    EXPECT_EQ(board.current_board, 0u);

    // An answer after unregistering is dropped.
    board.find_leaderboard(leaderboard_names[3]);
    SteamAPI_UnregisterCallResult(&board.find_request, board.find_request.call);
    SteamAPI_RunCallbacks();
    EXPECT_EQ(board.current_board, 0u);
    board.find_leaderboard(nullptr);
    SteamAPI_RunCallbacks();
    EXPECT_EQ(board.current_board, 0u);
}

TEST_F(Boards, FailedOrUnfoundAnswersLeaveNoBoard)
{
    LeaderboardFindResult_t result = {42, 1};
    board.on_leaderboard_found(&result, true);    // I/O failure
    EXPECT_EQ(board.current_board, 0u);
    result.found = 0;
    board.on_leaderboard_found(&result, false);
    EXPECT_EQ(board.current_board, 0u);
    board.on_leaderboard_found(nullptr, false);
    board.on_score_uploaded(nullptr, true);
    EXPECT_EQ(board.current_board, 0u);
}

TEST_F(Boards, WithoutTheStoreNothingIsSentAndNothingBreaks)
{
    SteamAPI_Shutdown();
    board.find_leaderboard(leaderboard_names[0]);
    EXPECT_EQ(board.find_request.call, 0u);
    SteamAPI_RunCallbacks();
    EXPECT_FALSE(board.upload_score(zeros));
    unlock_achievement(ACH_FALLMISS);
    count_kill_stats(0, 1, 13, 1);
    update_weapon_level_stat(4, 1);
    update_detect_stat();
    EXPECT_EQ(stats_unsaved, 0);
    store_unsaved_stats();
    EXPECT_FALSE(file_exists(STORE_FILE));
}

}  // namespace
