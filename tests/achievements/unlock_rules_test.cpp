// Every place in the game that unlocks an achievement, driven by the state
// its rule reads: after the event, exactly the expected achievements are set.
#include <cstring>
#include <functional>

#include "core/game_state.h"
#include "core/hits.h"
#include "core/objects.h"
#include "core/parts.h"
#include "front/achievements.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "tests/achievements/store_scratch.h"

namespace {

// These records live at namespace scope so they outlive the call that damages them. Each helper
// zeroes its record first, so no field carries over from an earlier row.
ObjectRecord object;
PartRecord part;

// Sets the area the unlock rule reads, then gives an active object of the kind exactly 10 hp and
// deals 10 damage, enough to bring hp to 0.
void kill_object(int32_t kind, int16_t area)
{
    area_number = area;
    memset(&object, 0, sizeof object);
    object.state = STATE_ACTIVE;
    object.kind = kind;
    object.hp = 10;
    damage_object(&object, 10, -1, -1);
}

// The part counterpart of kill_object: 10 hp and 10 damage.
void kill_part(int32_t kind, int16_t area)
{
    area_number = area;
    memset(&part, 0, sizeof part);
    part.state = STATE_ACTIVE;
    part.kind = kind;
    part.hp = 10;
    damage_part(&part, 10);
}

// The flags of a finished area: detection, the two no-damage flags, and the
// single-weapon flags given as "BRH" letters for blade, rifle, handgun.
void finish_area(int16_t area, uint8_t undetected, uint8_t boss_clean, uint8_t area_clean,
                 const char* only)
{
    // Every flag is written on each call, so a row never inherits the flags of the row before it.
    game_running = 1;
    area_number = area;
    area_undetected = undetected;
    boss_no_damage = boss_clean;
    area_no_damage = area_clean;
    // Each letter is looked up in the string: "BRH" sets all three flags and "" sets none.
    area_blade_only = strchr(only, 'B') != nullptr;
    area_rifle_only = strchr(only, 'R') != nullptr;
    area_handgun_only = strchr(only, 'H') != nullptr;
    finish_cleared_area();
}

// Clears the effect pool, the invulnerability and the death timer so that each row starts from a
// living player who can be hit. A positive damage hits the player, and 0 or less makes a fall kill
// instead. landmine_blast marks the hit as coming after a mine's blast.
void hurt_player(int16_t area, int32_t hp, uint8_t blast, int16_t damage)
{
    area_number = area;
    memset(effect_pool, 0, sizeof effect_pool);
    player_hp = hp;
    player_invulnerable = 0;
    player_death_timer = 0;
    landmine_blast = blast;
    if (damage > 0) damage_player(damage);
    else kill_player_by_fall();
}

using Achievements = std::vector<int32_t>;

// achieved_list walks the indices upward, so a row that expects several achievements must list
// them in ascending index order to compare equal.
TEST_F(StoreTest, EveryUnlockRuleByTheStateItReads)
{
    // what labels the row in failure output, event runs the game code under test, and expected
    // holds the achievement indices.
    struct Row {
        const char* what;
        std::function<void()> event;
        Achievements expected;
    };
    // Positive rows sit beside negative ones. For example, kind 25 in area 4 unlocks
    // ACH_KILLBOSS_1_2, while kind 24 in the same area must unlock nothing.
    const Row rows[] = {
        // Bosses destroyed, by object kind and area.
        {"kind 25 in area 4", [] { kill_object(25, 4); }, {ACH_KILLBOSS_1_2}},
        {"the area-4 elevator (kind 24)", [] { kill_object(24, 4); }, {}},
        {"kind 25 in area 8", [] { kill_object(25, 8); }, {ACH_KILLBOSS_1_8}},
        {"kind 24 in area 11", [] { kill_object(24, 11); }, {ACH_KILLBOSS_1_C}},
        {"kind 24 in area 15", [] { kill_object(24, 15); }, {ACH_KILLBOSS_2_2}},
        {"kind 24 in area 17", [] { kill_object(24, 17); }, {ACH_KILLBOSS_2_3}},
        {"kind 26 in area 19", [] { kill_object(26, 19); }, {ACH_KILLBOSS_2_5}},
        {"kind 24 in area 21", [] { kill_object(24, 21); }, {ACH_KILLBOSS_2_7}},
        {"kind 25 in area 32", [] { kill_object(25, 32); }, {ACH_KILLBOSS_3_6}},
        {"kind 25 in area 37", [] { kill_object(25, 37); }, {ACH_KILLBOSS_4_1}},
        {"kind 28 in area 40", [] { kill_object(28, 40); }, {ACH_KILLBOSS_4_5}},
        {"kind 24 in area 5", [] { kill_object(24, 5); }, {}},
        // Boss parts destroyed, by part kind and area.
        {"any part in area 7", [] { kill_part(3, 7); }, {ACH_KILLBOSS_1_4}},
        {"any part in area 9", [] { kill_part(0, 9); }, {ACH_KILLBOSS_1_6}},
        {"part of kind 29 in area 22", [] { kill_part(29, 22); }, {ACH_KILLBOSS_2_9}},
        {"part of kind 29 in area 32", [] { kill_part(29, 32); }, {ACH_KILLBOSS_2_C}},
        {"part of kind 26 in area 35", [] { kill_part(26, 35); }, {ACH_KILLBOSS_3_C}},
        {"part of kind 30 in area 39", [] { kill_part(30, 39); }, {ACH_KILLBOSS_4_4}},
        {"part of kind 29 in area 21", [] { kill_part(29, 21); }, {}},
        {"part of kind 26 in area 32", [] { kill_part(26, 32); }, {}},
        // The end of an area.
        {"undetected in area 18", [] { finish_area(18, 1, 0, 0, "BRH"); }, {ACH_NODETECT}},
        {"undetected in area 20", [] { finish_area(20, 1, 0, 0, ""); }, {ACH_NODETECT}},
        {"undetected in area 19", [] { finish_area(19, 1, 0, 0, ""); }, {}},
        {"boss unhurt", [] { finish_area(5, 0, 1, 0, ""); }, {ACH_NOMISS_BOSS}},
        {"area unhurt", [] { finish_area(5, 0, 0, 1, ""); }, {ACH_NOMISS_SECTION}},
        {"blade only", [] { finish_area(5, 0, 0, 0, "B"); }, {ACH_SECTION_BLADEONLY}},
        {"rifle only", [] { finish_area(5, 0, 0, 0, "R"); }, {ACH_SECTION_RIFLEONLY}},
        {"handgun only", [] { finish_area(5, 0, 0, 0, "H"); }, {ACH_SECTION_HANDGUNONLY}},
        {"blade and rifle", [] { finish_area(5, 0, 0, 0, "BR"); }, {}},
        {"all clean in quiet area 28", [] { finish_area(28, 1, 1, 1, "B"); }, {}},
        {"all clean in area 18", [] { finish_area(18, 1, 1, 1, "H"); },
         {ACH_NODETECT, ACH_NOMISS_BOSS, ACH_NOMISS_SECTION, ACH_SECTION_HANDGUNONLY}},
        // The player's damage after a land mine's blast, and falls.
        {"mine blast survived", [] { hurt_player(5, 200, 1, 50); }, {ACH_LANDMINE_SURVIVE}},
        {"mine blast fatal", [] { hurt_player(5, 30, 1, 50); }, {ACH_LANDMINE_MISS}},
        {"mine blast in quiet area 13", [] { hurt_player(13, 30, 1, 50); }, {}},
        {"hit without a blast", [] { hurt_player(5, 30, 0, 50); }, {}},
        {"fall", [] { hurt_player(5, 200, 0, 0); }, {ACH_FALLMISS}},
        {"fall after a blast", [] { hurt_player(5, 200, 1, 0); },
         {ACH_FALLMISS, ACH_LANDMINE_MISS}},
        {"fall in quiet area 1", [] { hurt_player(1, 200, 0, 0); }, {}},
    };
    for (const Row& row : rows) {
        // Deletes the file and restarts the client, so the list compared holds only what this one
        // event set.
        wipe_store();
        row.event();
        EXPECT_EQ(achieved_list(), row.expected) << row.what;
    }
}

// Setting an achievement that is already set must not count as an unsaved change. The indices -1
// and ACHIEVEMENT_COUNT, one past each end, must be ignored.
TEST_F(StoreTest, UnlockingIsOnceAndIgnoresIndicesOutOfRange)
{
    unlock_achievement(ACH_KILLBOSS_4_5);
    EXPECT_TRUE(achieved(ACH_KILLBOSS_4_5));
    // The first unlock marks one unsaved change. store_unsaved_stats is expected to bring the
    // count back to 0, which is the baseline the ten repeats are checked against.
    ASSERT_EQ(stats_unsaved, 1);
    store_unsaved_stats();
    // Asked again every frame by the closing scene: nothing changes, nothing
    // is written.
    for (int i = 0; i < 10; i++) unlock_achievement(ACH_KILLBOSS_4_5);
    EXPECT_EQ(stats_unsaved, 0);
    unlock_achievement(-1);
    unlock_achievement(ACHIEVEMENT_COUNT);
    // Only the one achievement is set, so neither out-of-range call set anything.
    EXPECT_EQ(achieved_list(), Achievements{ACH_KILLBOSS_4_5});
}

}  // namespace
