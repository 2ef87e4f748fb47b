// The store client: achievements, statistics and leaderboards, kept locally.
//
// Statistics, achievements and the best score of each leaderboard live in
// "option/store.dat", a small text file written only by StoreStats (through
// the kit's one write path: a temporary file, flushed and renamed). A
// missing or damaged file reads as empty, and so does one larger than
// KIT_STORE_MAX_BYTES, refused from its size.
// Leaderboard requests answer through call results that are delivered only
// inside SteamAPI_RunCallbacks, on the caller's thread.
#pragma once
#include <cstdint>

typedef uint64_t SteamAPICall_t;        // 0 = no call
typedef uint64_t SteamLeaderboard_t;    // 0 = no board

enum ELeaderboardUploadScoreMethod {
    k_ELeaderboardUploadScoreMethodNone = 0,
    k_ELeaderboardUploadScoreMethodKeepBest = 1,     // the board keeps the better score
    k_ELeaderboardUploadScoreMethodForceUpdate = 2,  // the board takes the new score
};

// Answer to FindLeaderboard.
struct LeaderboardFindResult_t {
    SteamLeaderboard_t leaderboard;  // the board found, 0 when none
    uint8_t found;                   // 1 when the board was found
};

// Answer to UploadLeaderboardScore.
struct LeaderboardScoreUploaded_t {
    uint8_t success;                 // 1 when the score reached the board
    SteamLeaderboard_t leaderboard;
    int32_t score;                   // the score sent
    uint8_t score_changed;           // 1 when the board's kept score changed
    int32_t rank_new, rank_previous; // always 1 and 0/1: there is one player
};

// A call-result registration: which call it waits for, and who hears it.
// The handler runs once, inside SteamAPI_RunCallbacks, and the registration
// is free again (call = 0) before the handler runs.
struct LeaderboardFindCallResult {
    SteamAPICall_t call;
    void* object;
    void (*handler)(void* object, LeaderboardFindResult_t* result, bool io_failure);
};
struct LeaderboardScoreUploadedCallResult {
    SteamAPICall_t call;
    void* object;
    void (*handler)(void* object, LeaderboardScoreUploaded_t* result, bool io_failure);
};

// At most one find and one upload wait for an answer; registering a newer
// call replaces the older one, whose answer is dropped.
void SteamAPI_RegisterCallResult(LeaderboardFindCallResult* registration, SteamAPICall_t call);
void SteamAPI_RegisterCallResult(LeaderboardScoreUploadedCallResult* registration,
                                 SteamAPICall_t call);
void SteamAPI_UnregisterCallResult(LeaderboardFindCallResult* registration, SteamAPICall_t call);
void SteamAPI_UnregisterCallResult(LeaderboardScoreUploadedCallResult* registration,
                                   SteamAPICall_t call);

// Makes the store file's folder when it is missing ("option/" on a first
// start); true, or false only when that folder cannot be made or written to.
bool SteamAPI_Init();
void SteamAPI_RunCallbacks();  // delivers the answers that are due
void SteamAPI_Shutdown();      // forgets everything not stored

struct ISteamUserStats {
    bool RequestCurrentStats();                       // reads the store file
    bool GetStat(const char* name, int32_t* value);   // false when the stats are not loaded
    bool SetStat(const char* name, int32_t value);
    bool GetAchievement(const char* name, bool* achieved);
    bool SetAchievement(const char* name);
    bool StoreStats();                                // writes the store file
    SteamAPICall_t FindLeaderboard(const char* name); // the empty name finds no board
    SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t board,
                                          ELeaderboardUploadScoreMethod method, int32_t score,
                                          const int32_t* details, int detail_count);
};
struct ISteamRemoteStorage {
    int unused;
};

ISteamUserStats* SteamUserStats();
ISteamRemoteStorage* SteamRemoteStorage();

// Store file path (default "option/store.dat"); for tests.
void store_set_file_path(const char* path);
// Best score kept on a board by name; false when the board has none. For tests.
bool store_board_best(const char* name, int32_t* score);
