// The achievement names, the leaderboard names by difficulty, and the rules
// by which the game raises statistics and unlocks achievements in the store.
#include <cstdio>

#include "core/bullet_kinds.h"
#include "front/achievements.h"

const char* const achievement_names[ACHIEVEMENT_COUNT] = {
    "KILLBOSS_1-2", "KILLBOSS_1-4",
    "KILLBOSS_1-6", "KILLBOSS_1-8",
    "KILLBOSS_1-C", "KILLBOSS_2-2",
    "KILLBOSS_2-3", "KILLBOSS_2-5",
    "KILLBOSS_2-7", "KILLBOSS_2-9",
    "KILLBOSS_2-C", "KILLBOSS_3-6",
    "KILLBOSS_3-C", "KILLBOSS_4-1",
    "KILLBOSS_4-4", "KILLBOSS_4-5",
    "KILLBOSS_4-C", "GAMECLEAR_EASY",
    "GAMECLEAR_NORMAL", "DESTROY_100",
    "DESTROY_500", "DESTROY_1000",
    "DESTROY_5000", "DESTROY_100_BLADE",
    "DESTROY_100_HANDGUN", "DESTROY_50_L3HAND",
    "DESTROY_100_RIFLE", "DESTROY_100_SHOTGUN",
    "DESTROY_100_GRENADE", "DESTROY_100_ROCKET",
    "DESTROY_100_LASER", "DESTROY_100_RAILGUN",
    "DESTROY_100_MISSILE", "ALLWEAPONS_LV2",
    "ALLWEAPONS_LV3", "NODETECT",
    "ALLDETECT", "DESTROYSHIELD",
    "NOMISS_BOSS", "NOMISS_SECTION",
    "DESTROY_100_AERIAL", "DESTROY_25_AERIAL_BLADE",
    "DESTROY_50_CRATES", "FALLMISS",
    "SECTION_BLADEONLY", "SECTION_RIFLEONLY",
    "SECTION_HANDGUNONLY", "LANDMINE_SURVIVE",
    "LANDMINE_MISS", "ALLACHIEVEMENTS",
};

const char* const leaderboard_names[LEADERBOARD_COUNT] = {
    "All Stages - Easy", "All Stages - Normal", "All Stages - Hard", "All Stages - Insane",
};

uint8_t stats_unsaved;

int32_t achievement_stat_cap(int32_t index)
{
    switch (index) {
    case ACH_DESTROY_5000: return 5000;                 // the kill counter
    case ACH_DESTROY_100_BLADE: case ACH_DESTROY_100_HANDGUN: case ACH_DESTROY_100_RIFLE:
    case ACH_DESTROY_100_SHOTGUN: case ACH_DESTROY_100_GRENADE: case ACH_DESTROY_100_ROCKET:
    case ACH_DESTROY_100_LASER: case ACH_DESTROY_100_RAILGUN: case ACH_DESTROY_100_MISSILE:
    case ACH_DESTROY_100_AERIAL:
        return 100;
    case ACH_DESTROY_50_L3HAND: case ACH_DESTROY_50_CRATES: return 50;
    case ACH_DESTROY_25_AERIAL_BLADE: return 25;
    case ACH_ALLWEAPONS_LV2: case ACH_ALLWEAPONS_LV3: return 8;
    case ACH_ALLDETECT: return 6;
    default: return 0;
    }
}

// ---------------------------------------------------------------- reading

static void stat_name(int32_t index, char* out, size_t size)
{
    snprintf(out, size, "STAT_%s", achievement_names[index]);
}

// The statistic of an achievement; 0 when the store cannot answer.
static int32_t read_stat(int32_t index)
{
    char name[48];
    stat_name(index, name, sizeof name);
    int32_t value = 0;
    if (!SteamUserStats()->GetStat(name, &value)) value = 0;
    return value;
}

// Whether the store has the achievement set; not set when it cannot answer.
static bool achievement_set(int32_t index)
{
    bool achieved = false;
    if (!SteamUserStats()->GetAchievement(achievement_names[index], &achieved)) return false;
    return achieved;
}

// ---------------------------------------------------------------- ALLACHIEVEMENTS

// Earned: set in the store, or, for an achievement that the store grants by
// its statistic, that statistic at its cap.
static bool achievement_earned(int32_t index)
{
    if (achievement_set(index)) return true;
    int32_t cap = achievement_stat_cap(index);
    return cap > 0 && read_stat(index) >= cap;
}

// Achievements that nothing in the game can award, and so are not required:
// KILLBOSS_4-C is awarded nowhere; KILLBOSS_2-C would follow the break of an
// area-32 blade arm, which takes no damage.
static bool achievement_unawardable(int32_t index)
{
    return index == ACH_KILLBOSS_4_C || index == ACH_KILLBOSS_2_C;
}

// ALLACHIEVEMENTS is set once every achievement the game can award is earned.
static void check_all_achievements()
{
    if (achievement_set(ACH_ALLACHIEVEMENTS)) return;
    for (int32_t i = 0; i < ACH_ALLACHIEVEMENTS; i++) {
        if (achievement_unawardable(i)) continue;
        if (!achievement_earned(i)) return;
    }
    if (SteamUserStats()->SetAchievement(achievement_names[ACH_ALLACHIEVEMENTS]))
        stats_unsaved = 1;
}

// ---------------------------------------------------------------- raising

// Raises the statistic of an achievement by one (by_one) or to count, never
// past its cap and never down. Gives the statistic's value in the store now.
static int32_t raise_stat(int32_t index, bool by_one, int32_t count)
{
    int32_t cap = achievement_stat_cap(index);
    int32_t v = read_stat(index);
    int32_t w;
    if (by_one) w = v < cap ? v + 1 : cap;   // no overflow from a huge stored value
    else w = count < cap ? count : cap;
    if (w <= v) return v;
    char name[48];
    stat_name(index, name, sizeof name);
    if (!SteamUserStats()->SetStat(name, w)) return v;
    stats_unsaved = 1;
    if (w == cap) check_all_achievements();
    return w;
}

void unlock_achievement(int32_t index)
{
    if (index < 0 || index >= ACHIEVEMENT_COUNT) return;
    if (!achievement_set(index) && SteamUserStats()->SetAchievement(achievement_names[index]))
        stats_unsaved = 1;
    if (index != ACH_ALLACHIEVEMENTS) check_all_achievements();
}

// The weapon statistic that a kill by a shot kind raises; -1 for the kinds
// that count nothing (blasts 2, 3 and 15, kind 13, no shot).
static int32_t weapon_stat_of(int32_t shot_kind)
{
    switch (shot_kind) {
    case 0: return ACH_DESTROY_100_RIFLE;
    case 1: return ACH_DESTROY_100_GRENADE;
    case 4: return ACH_DESTROY_100_SHOTGUN;
    case 5: case 6: return ACH_DESTROY_100_LASER;
    case 7: return ACH_DESTROY_100_ROCKET;
    case 8: case 9: return ACH_DESTROY_100_RAILGUN;
    case 10: case 14: return ACH_DESTROY_100_BLADE;
    case 11: return ACH_DESTROY_100_MISSILE;
    case 12: return ACH_DESTROY_100_HANDGUN;
    default: return -1;
    }
}

void count_kill_stats(int32_t shot_kind, int32_t shot_level, int32_t object_kind,
                      uint8_t airborne)
{
    int32_t weapon_stat = weapon_stat_of(shot_kind);
    if (weapon_stat < 0) return;
    int32_t kills = raise_stat(ACH_DESTROY_5000, true, 0);
    static const int32_t milestones[4][2] = {
        {ACH_DESTROY_100, 100}, {ACH_DESTROY_500, 500},
        {ACH_DESTROY_1000, 1000}, {ACH_DESTROY_5000, 5000},
    };
    for (const auto& m : milestones)
        if (kills >= m[1] && !achievement_set(m[0])) unlock_achievement(m[0]);
    if (object_kind == 13) raise_stat(ACH_DESTROY_50_CRATES, true, 0);
    if (airborne != 0) raise_stat(ACH_DESTROY_100_AERIAL, true, 0);
    raise_stat(weapon_stat, true, 0);
    if (shot_kind == 12 && shot_level >= 3) raise_stat(ACH_DESTROY_50_L3HAND, true, 0);
    if (weapon_stat == ACH_DESTROY_100_BLADE && airborne != 0)
        raise_stat(ACH_DESTROY_25_AERIAL_BLADE, true, 0);
}

void update_weapon_level_stat(int32_t count, int32_t level_flag)
{
    raise_stat(level_flag > 0 ? ACH_ALLWEAPONS_LV3 : ACH_ALLWEAPONS_LV2, false, count);
}

void update_detect_stat()
{
    raise_stat(ACH_ALLDETECT, false, detected_count);
}

void store_unsaved_stats()
{
    if (!stats_unsaved) return;
    if (SteamUserStats()->StoreStats()) stats_unsaved = 0;
}

static int32_t frames_since_store_write = STORE_WRITE_INTERVAL;

void store_stats_at_frame_end()
{
    if (frames_since_store_write < STORE_WRITE_INTERVAL) frames_since_store_write++;
    if (!stats_unsaved || frames_since_store_write < STORE_WRITE_INTERVAL) return;
    store_unsaved_stats();
    frames_since_store_write = 0;
}

void reset_store_write_interval() { frames_since_store_write = STORE_WRITE_INTERVAL; }
