// The statistics: what one kill raises by shot kind, the kill milestones,
// the caps, the two "raise to" statistics and ALLACHIEVEMENTS.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/bullet_kinds.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/objects.h"
#include "front/achievements.h"
#include "tests/achievements/store_scratch.h"

namespace {

using Indices = std::vector<int32_t>;

// The achievements whose statistics are 1 (all others 0) after one kill.
Indices stats_at_one()
{
    // Skips achievements whose cap is 0. Any value other than 0 or 1 fails the check, so a double
    // count or a negative count after one kill shows up. The list comes out in ascending index
    // order, which is why each row's expected list is sorted before comparing.
    Indices list;
    for (int32_t i = 0; i < ACHIEVEMENT_COUNT; i++) {
        if (achievement_stat_cap(i) == 0) continue;
        int32_t v = stat_of(i);
        EXPECT_TRUE(v == 0 || v == 1) << achievement_names[i] << " " << v;
        if (v == 1) list.push_back(i);
    }
    return list;
}

TEST_F(StoreTest, OneKillRaisesTheStatisticsOfItsShotKind)
{
    // The kill counter, raised by every kill that counts.
    const int32_t K = ACH_DESTROY_5000;
    struct Row {
        int32_t shot_kind, level, object_kind;
        uint8_t airborne;
        Indices raised;
    };
    // Each row is one kill in a wiped store: shot kind, level, object kind, airborne flag and the
    // statistics expected at 1. Kinds 2, 3, 13, 15 and -1 raise nothing, while kind 14 on an
    // airborne object raises four. The handgun adds L3HAND only at level 3, and object kind 13
    // adds the crate count.
    const Row rows[] = {
        {0, 1, 3, 0, {K, ACH_DESTROY_100_RIFLE}},
        {1, 1, 3, 0, {K, ACH_DESTROY_100_GRENADE}},
        {2, 1, 3, 1, {}},                     // a blast counts nothing at all
        {3, 1, 13, 0, {}},
        {15, 1, 3, 0, {}},
        {13, 1, 3, 0, {}},
        {-1, -1, 3, 1, {}},                   // no shot
        {4, 1, 3, 0, {K, ACH_DESTROY_100_SHOTGUN}},
        {5, 1, 3, 0, {K, ACH_DESTROY_100_LASER}},
        {6, 1, 3, 0, {K, ACH_DESTROY_100_LASER}},
        {7, 1, 3, 1, {K, ACH_DESTROY_100_ROCKET, ACH_DESTROY_100_AERIAL}},
        {8, 1, 3, 0, {K, ACH_DESTROY_100_RAILGUN}},
        {9, 1, 3, 0, {K, ACH_DESTROY_100_RAILGUN}},
        {10, 1, 3, 0, {K, ACH_DESTROY_100_BLADE}},
        {14, 1, 3, 1,
         {K, ACH_DESTROY_100_BLADE, ACH_DESTROY_100_AERIAL, ACH_DESTROY_25_AERIAL_BLADE}},
        {11, 1, 3, 0, {K, ACH_DESTROY_100_MISSILE}},
        {12, 2, 3, 0, {K, ACH_DESTROY_100_HANDGUN}},
        {12, 3, 3, 0, {K, ACH_DESTROY_100_HANDGUN, ACH_DESTROY_50_L3HAND}},
        {0, 3, 13, 0, {K, ACH_DESTROY_100_RIFLE, ACH_DESTROY_50_CRATES}},
    };
    for (const Row& row : rows) {
        // Wiped per row so one row's counts cannot carry into the next.
        wipe_store();
        count_kill_stats(row.shot_kind, row.level, row.object_kind, row.airborne);
        Indices raised = row.raised;
        std::sort(raised.begin(), raised.end());
        SCOPED_TRACE(testing::Message() << "shot kind " << row.shot_kind << ", level "
                                        << row.level << ", object kind " << row.object_kind
                                        << ", airborne " << (int)row.airborne);
        EXPECT_EQ(stats_at_one(), raised);
        // One kill brings no statistic to its cap, so nothing unlocks.
        EXPECT_TRUE(achieved_list().empty());
    }
}

TEST_F(StoreTest, KillMilestonesAndCaps)
{
    struct Row {
        int32_t kills_before, kills_after;
        Indices unlocked;
    };
    // Kill counter before and after one handgun kill on object kind 13. Milestones 100, 500, 1000
    // and 5000 unlock cumulatively, so 499 to 500 unlocks DESTROY_100 as well. At 5000 the counter
    // stays put, INT32_MAX is kept as is, and -7 only rises to -6.
    const Row rows[] = {
        {0, 1, {}},
        {98, 99, {}},
        {99, 100, {ACH_DESTROY_100}},
        {499, 500, {ACH_DESTROY_100, ACH_DESTROY_500}},
        {998, 999, {ACH_DESTROY_100, ACH_DESTROY_500}},
        {999, 1000, {ACH_DESTROY_100, ACH_DESTROY_500, ACH_DESTROY_1000}},
        {4999, 5000, {ACH_DESTROY_100, ACH_DESTROY_500, ACH_DESTROY_1000, ACH_DESTROY_5000}},
        {5000, 5000, {ACH_DESTROY_100, ACH_DESTROY_500, ACH_DESTROY_1000, ACH_DESTROY_5000}},
        // A damaged store: a value past the cap is kept, and does not overflow.
        {INT32_MAX, INT32_MAX,
         {ACH_DESTROY_100, ACH_DESTROY_500, ACH_DESTROY_1000, ACH_DESTROY_5000}},
        {-7, -6, {}},
    };
    for (const Row& row : rows) {
        wipe_store();
        set_stat_of(ACH_DESTROY_5000, row.kills_before);
        // Crates already at their cap must stay at 50, and the handgun count at 99 must reach its
        // cap of 100.
        set_stat_of(ACH_DESTROY_50_CRATES, 50);
        set_stat_of(ACH_DESTROY_100_HANDGUN, 99);
        count_kill_stats(12, 1, 13, 0);
        SCOPED_TRACE(testing::Message() << "kills before: " << row.kills_before);
        EXPECT_EQ(stat_of(ACH_DESTROY_5000), row.kills_after);
        EXPECT_EQ(achieved_list(), row.unlocked);
        EXPECT_EQ(stat_of(ACH_DESTROY_50_CRATES), 50);     // at its cap
        EXPECT_EQ(stat_of(ACH_DESTROY_100_HANDGUN), 100);  // reaches it
    }
}

TEST_F(StoreTest, KillsInQuietAreasCountNothing)
{
    ObjectRecord o;
    for (int16_t area : {1, 12, 13, 24, 28, 36, 43, 2}) {
        memset(&o, 0, sizeof o);
        o.state = STATE_ACTIVE;
        o.kind = 3;
        o.hp = 1;
        area_number = area;
        damage_object(&o, 5, 0, 1);
    }
    EXPECT_EQ(stat_of(ACH_DESTROY_5000), 1);   // area 2 only
    EXPECT_EQ(stat_of(ACH_DESTROY_100_RIFLE), 1);
}

TEST_F(StoreTest, WeaponLevelAndDetectionStatisticsRiseToTheCountUpToTheirCap)
{
    // The second argument picks LV2 (0) or LV3 (1). Values only rise: 2 after 3 is ignored, as is
    // -4, and 9 is cut to the cap of 8.
    update_weapon_level_stat(3, 0);
    update_weapon_level_stat(1, 1);
    EXPECT_EQ(stat_of(ACH_ALLWEAPONS_LV2), 3);
    EXPECT_EQ(stat_of(ACH_ALLWEAPONS_LV3), 1);
    update_weapon_level_stat(2, 0);    // never down
    update_weapon_level_stat(-4, 1);
    EXPECT_EQ(stat_of(ACH_ALLWEAPONS_LV2), 3);
    EXPECT_EQ(stat_of(ACH_ALLWEAPONS_LV3), 1);
    update_weapon_level_stat(9, 0);
    update_weapon_level_stat(8, 1);
    EXPECT_EQ(stat_of(ACH_ALLWEAPONS_LV2), 8);
    EXPECT_EQ(stat_of(ACH_ALLWEAPONS_LV3), 8);

    // Detection keeps the highest count up to its cap: 2, 1, 10 and 3 leave 6.
    for (int32_t count : {2, 1, 10, 3}) {
        detected_count = count;
        update_detect_stat();
    }
    EXPECT_EQ(stat_of(ACH_ALLDETECT), 6);
    EXPECT_TRUE(achieved_list().empty());   // statistics only
}

// Everything the game can award, but one achievement left (and KILLBOSS_4-C
// and KILLBOSS_2-C, which nothing awards); statistic achievements count at
// their cap.
void earn_all_but(int32_t left_out)
{
    // Stops before ALLACHIEVEMENTS, so it is never set directly. Statistic achievements are filled
    // to their cap, and the rest are set through the store interface instead of
    // unlock_achievement. The kill counter is unlocked outright rather than capped, because its
    // achievement comes from the milestone.
    for (int32_t i = 0; i < ACH_ALLACHIEVEMENTS; i++) {
        if (i == left_out || i == ACH_KILLBOSS_4_C || i == ACH_KILLBOSS_2_C) continue;
        int32_t cap = achievement_stat_cap(i);
        if (cap > 0 && i != ACH_DESTROY_5000) set_stat_of(i, cap);
        else ASSERT_TRUE(SteamUserStats()->SetAchievement(achievement_names[i]));
    }
}

TEST_F(StoreTest, AllAchievementsFollowsTheLastOneEarned)
{
    // The last one an unlock: any of them, up to the one just before
    // ALLACHIEVEMENTS.
    for (int32_t last : {ACH_KILLBOSS_1_2, ACH_FALLMISS, ACH_LANDMINE_MISS}) {
        wipe_store();
        earn_all_but(last);
        // Unlocking NODETECT again, already earned, must not complete the set while one
        // achievement is still missing.
        unlock_achievement(ACH_NODETECT);
        EXPECT_FALSE(achieved(ACH_ALLACHIEVEMENTS)) << achievement_names[last] << " not earned";
        unlock_achievement(last);
        EXPECT_TRUE(achieved(ACH_ALLACHIEVEMENTS)) << achievement_names[last] << " earned last";
        EXPECT_FALSE(achieved(ACH_KILLBOSS_4_C));
        EXPECT_FALSE(achieved(ACH_KILLBOSS_2_C));
    }

    // The last one a statistic reaching its cap.
    wipe_store();
    // A detection count of 5 is below the cap of 6, so ALLACHIEVEMENTS waits until the count
    // reaches 6.
    earn_all_but(ACH_ALLDETECT);
    detected_count = 5;
    update_detect_stat();
    EXPECT_FALSE(achieved(ACH_ALLACHIEVEMENTS));
    detected_count = 6;
    update_detect_stat();
    EXPECT_TRUE(achieved(ACH_ALLACHIEVEMENTS));

    // The kill counter's own achievement comes from its milestone.
    wipe_store();
    earn_all_but(ACH_DESTROY_5000);
    set_stat_of(ACH_DESTROY_5000, 4999);
    // Shot kind 2 is a blast and is not counted, so the counter stays at 4999. The kind 0 kill
    // that follows reaches 5000 and unlocks both achievements.
    count_kill_stats(2, 1, 3, 0);          // a blast: not counted
    EXPECT_FALSE(achieved(ACH_ALLACHIEVEMENTS));
    count_kill_stats(0, 1, 3, 0);
    EXPECT_TRUE(achieved(ACH_DESTROY_5000));
    EXPECT_TRUE(achieved(ACH_ALLACHIEVEMENTS));
}

}  // namespace
