// Achievements and statistics sent to the store, and the one leaderboard
// object that finds the difficulty's board and uploads total scores.
#pragma once

#include <cstdint>

#include "platform/store.h"

constexpr int ACHIEVEMENT_COUNT = 50;
constexpr int LEADERBOARD_COUNT = 4;          // one per difficulty

// Achievement indices; the statistic of an achievement is "STAT_" + its name.
enum : int32_t {
    ACH_KILLBOSS_1_2 = 0,
    ACH_KILLBOSS_1_4 = 1,
    ACH_KILLBOSS_1_6 = 2,
    ACH_KILLBOSS_1_8 = 3,
    ACH_KILLBOSS_1_C = 4,
    ACH_KILLBOSS_2_2 = 5,
    ACH_KILLBOSS_2_3 = 6,
    ACH_KILLBOSS_2_5 = 7,
    ACH_KILLBOSS_2_7 = 8,
    ACH_KILLBOSS_2_9 = 9,
    ACH_KILLBOSS_2_C = 10,
    ACH_KILLBOSS_3_6 = 11,
    ACH_KILLBOSS_3_C = 12,
    ACH_KILLBOSS_4_1 = 13,
    ACH_KILLBOSS_4_4 = 14,
    ACH_KILLBOSS_4_5 = 15,
    ACH_KILLBOSS_4_C = 16,
    ACH_GAMECLEAR_EASY = 17,
    ACH_GAMECLEAR_NORMAL = 18,
    ACH_DESTROY_100 = 19,
    ACH_DESTROY_500 = 20,
    ACH_DESTROY_1000 = 21,
    ACH_DESTROY_5000 = 22,
    ACH_DESTROY_100_BLADE = 23,
    ACH_DESTROY_100_HANDGUN = 24,
    ACH_DESTROY_50_L3HAND = 25,
    ACH_DESTROY_100_RIFLE = 26,
    ACH_DESTROY_100_SHOTGUN = 27,
    ACH_DESTROY_100_GRENADE = 28,
    ACH_DESTROY_100_ROCKET = 29,
    ACH_DESTROY_100_LASER = 30,
    ACH_DESTROY_100_RAILGUN = 31,
    ACH_DESTROY_100_MISSILE = 32,
    ACH_ALLWEAPONS_LV2 = 33,
    ACH_ALLWEAPONS_LV3 = 34,
    ACH_NODETECT = 35,
    ACH_ALLDETECT = 36,
    ACH_DESTROYSHIELD = 37,
    ACH_NOMISS_BOSS = 38,
    ACH_NOMISS_SECTION = 39,
    ACH_DESTROY_100_AERIAL = 40,
    ACH_DESTROY_25_AERIAL_BLADE = 41,
    ACH_DESTROY_50_CRATES = 42,
    ACH_FALLMISS = 43,
    ACH_SECTION_BLADEONLY = 44,
    ACH_SECTION_RIFLEONLY = 45,
    ACH_SECTION_HANDGUNONLY = 46,
    ACH_LANDMINE_SURVIVE = 47,
    ACH_LANDMINE_MISS = 48,
    ACH_ALLACHIEVEMENTS = 49,
};

extern const char* const achievement_names[ACHIEVEMENT_COUNT];
extern const char* const leaderboard_names[LEADERBOARD_COUNT];

// Achievements, statistics and board scores changed since the store last
// wrote them; they are written at the end of a frame (and at shut-down), so
// that one kill that raises several statistics writes the store file once.
extern uint8_t stats_unsaved;

// Sets the achievement unless it is already set (indices outside 0..49 are
// ignored); ALLACHIEVEMENTS follows once every awardable one is earned.
void unlock_achievement(int32_t index);
// Raises the kill statistics of one destroyed object (shot kind -1: no shot).
void count_kill_stats(int32_t shot_kind, int32_t shot_level, int32_t object_kind,
                      uint8_t airborne);
// Raises ALLWEAPONS_LV3 (level flag above 0) or ALLWEAPONS_LV2 to count, at most 8.
void update_weapon_level_stat(int32_t count, int32_t level_flag);
// Raises ALLDETECT to detected_count, at most 6.
void update_detect_stat();
// Writes the store when anything changed since its last write (shut-down);
// a failed write is tried again on the next call.
void store_unsaved_stats();
// The same at the end of a frame, but at most once every
// STORE_WRITE_INTERVAL frames: each write is flushed to the disk, which
// takes milliseconds, so a stream of kills writes twice a second, not on
// every frame. The first change after a quiet spell is written at once.
constexpr int32_t STORE_WRITE_INTERVAL = 30;
void store_stats_at_frame_end();
// Lets the next change be written at once (the store has just started).
void reset_store_write_interval();
// The largest value the game writes to the statistic of an achievement; 0
// for an achievement without a statistic.
int32_t achievement_stat_cap(int32_t index);

// The leaderboard object. At most one find and one upload wait for the
// store's answer, which arrives inside SteamAPI_RunCallbacks.
class CSteamLeaderboards {
public:
    SteamLeaderboard_t current_board;         // 0 while no board is known
    LeaderboardFindCallResult find_request;   // pending find: call 0 when none
    LeaderboardScoreUploadedCallResult upload_request;

    // Forgets the current board and asks the store for the named one.
    void find_leaderboard(const char* name);
    // Sends total_score to the current board; false when no board is known.
    bool upload_score(const int32_t* details);
    void on_leaderboard_found(LeaderboardFindResult_t* result, bool io_failure);
    void on_score_uploaded(LeaderboardScoreUploaded_t* result, bool io_failure);
};

// Board 0 and no pending call.
void construct_leaderboards(CSteamLeaderboards* board);
