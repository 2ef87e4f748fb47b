// The leaderboard object: finds the board of the run's difficulty and sends
// the total score to it. The store answers through call results delivered
// inside SteamAPI_RunCallbacks; a newer request drops the older one's answer.
#include "core/game_state.h"
#include "front/achievements.h"

static void leaderboard_found(void* object, LeaderboardFindResult_t* result, bool io_failure)
{
    static_cast<CSteamLeaderboards*>(object)->on_leaderboard_found(result, io_failure);
}

static void score_uploaded(void* object, LeaderboardScoreUploaded_t* result, bool io_failure)
{
    static_cast<CSteamLeaderboards*>(object)->on_score_uploaded(result, io_failure);
}

void construct_leaderboards(CSteamLeaderboards* board)
{
    if (!board) return;
    board->current_board = 0;
    board->find_request = LeaderboardFindCallResult{0, board, leaderboard_found};
    board->upload_request = LeaderboardScoreUploadedCallResult{0, board, score_uploaded};
}

void CSteamLeaderboards::find_leaderboard(const char* name)
{
    current_board = 0;   // no score is sent until the answer has come
    SteamAPICall_t call = SteamUserStats()->FindLeaderboard(name ? name : "");
    if (find_request.call != 0) SteamAPI_UnregisterCallResult(&find_request, find_request.call);
    find_request = LeaderboardFindCallResult{call, this, leaderboard_found};
    if (call != 0) SteamAPI_RegisterCallResult(&find_request, call);
}

bool CSteamLeaderboards::upload_score(const int32_t* details)
{
    if (current_board == 0) return false;
    SteamAPICall_t call = SteamUserStats()->UploadLeaderboardScore(
        current_board, k_ELeaderboardUploadScoreMethodKeepBest, total_score, details, 4);
    if (upload_request.call != 0)
        SteamAPI_UnregisterCallResult(&upload_request, upload_request.call);
    upload_request = LeaderboardScoreUploadedCallResult{call, this, score_uploaded};
    if (call != 0) {
        SteamAPI_RegisterCallResult(&upload_request, call);
        stats_unsaved = 1;   // the board's best reaches the file with the next write
    }
    return true;
}

void CSteamLeaderboards::on_leaderboard_found(LeaderboardFindResult_t* result, bool io_failure)
{
    if (result && result->found && !io_failure) current_board = result->leaderboard;
}

void CSteamLeaderboards::on_score_uploaded(LeaderboardScoreUploaded_t* result, bool io_failure)
{
    // Nothing is taken from the answer; the registration is free again.
    upload_request.call = 0;
}
