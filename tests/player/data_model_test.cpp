// Values of the player and combat data that the game relies on before any
// routine runs: the fixed tables and the new-game state.
#include <gtest/gtest.h>

#include <cstring>

#include "player/effects/effects.h"
#include "player/items.h"
#include "player/missiles/missile_flight.h"
#include "player/player.h"
#include "player/shots.h"
#include "player/weapons.h"

TEST(PlayerDataModel, WeaponNamesAreTheDisplayedTexts)
{
    // Listed in weapon index order, so entry w is the name shown for weapon w.
    const char* expected[WEAPON_COUNT] = {"HANDGUN", "AS RIFLE", "SHOTGUN", "GRENADE",
                                          "ROCKET",  "MISSILE",  "LIGHTNING", "RAILGUN"};
    for (int w = 0; w < WEAPON_COUNT; w++) EXPECT_STREQ(weapon_names[w], expected[w]) << w;
}

TEST(PlayerDataModel, ItemMessagesKeepTheirPadding)
{
    // The two leading and three trailing spaces are part of the text, which makes it 26 characters
    // against the other message's 27.
    EXPECT_STREQ(item_message_new_weapon, "  YOU GOT A NEW WEAPON!   ");
    EXPECT_STREQ(item_message_upgraded, "YOU GOT AN UPGRADED WEAPON!");
    EXPECT_EQ(std::strlen(item_message_new_weapon), 26u);
}

TEST(PlayerDataModel, NewGameCarriesOnlyTheHandgun)
{
    // These checks read the state as the program starts, with no new-game routine called in this
    // test.
    EXPECT_EQ(current_weapon, WEAPON_HANDGUN);
    EXPECT_EQ(weapon_ammo[WEAPON_HANDGUN], 10);
    // Starts at 1 because the handgun, index 0, is the only weapon owned.
    for (int w = 1; w < WEAPON_COUNT; w++) EXPECT_EQ(weapon_ammo[w], WEAPON_NOT_OWNED) << w;
    for (int w = 0; w < WEAPON_COUNT; w++) {
        EXPECT_EQ(weapon_level[w], 0) << w;
        EXPECT_EQ(weapon_max_ammo[w], weapon_default_max_ammo[w]) << w;
    }
    EXPECT_EQ(blade_state, -1);
    EXPECT_EQ(previous_weapon, -1);
}

TEST(PlayerDataModel, CooldownTableIsIndexedByWeaponPlusEightTimesLevel)
{
    struct { int weapon, level, frames; } cases[] = {
        {WEAPON_HANDGUN, 0, 16}, {WEAPON_HANDGUN, 2, 10}, {WEAPON_AS_RIFLE, 1, 28},
        {WEAPON_MISSILE, 0, 100}, {WEAPON_LIGHTNING, 1, 114}, {WEAPON_RAILGUN, 2, 48},
    };
    // With 8 weapons the entry is weapon + 8 * level, so the railgun, eighth in the names, at
    // level 2 reads entry 7 + 16 = 23.
    for (auto c : cases)
        EXPECT_EQ(weapon_cooldown_table[c.weapon + WEAPON_COUNT * c.level], c.frames)
            << c.weapon << " level " << c.level;
}

TEST(PlayerDataModel, PlayerHitShapesAndHealth)
{
    // Three hit circles stacked down the mech, from 16 above its origin to 21 below, all centred
    // on its x.
    const int16_t radius[3] = {10, 12, 10}, dy[3] = {-16, 2, 21}, scale[3] = {2, 1, 0};
    for (int i = 0; i < PLAYER_HIT_CIRCLES; i++) {
        EXPECT_EQ(player_hit_radius[i], radius[i]);
        EXPECT_EQ(player_hit_dx[i], 0);
        EXPECT_EQ(player_hit_dy[i], dy[i]);
        EXPECT_EQ(player_hit_dy_scale[i], scale[i]);
    }
    EXPECT_EQ(player_bounds, 32);
    EXPECT_EQ(player_hp, 200);
    EXPECT_EQ(arm_pivot[0], 3);
    EXPECT_EQ(arm_pivot[1], -12);
}

TEST(PlayerDataModel, BladeTableHoldsRadiiThenOffsets)
{
    const int16_t expected[BLADE_POINTS][3] = {{16, -7, 55}, {16, 21, 54}, {16, 49, 45},
                                               {16, 74, 31}, {16, 81, 16}, {16, 79, 0},
                                               {38, 20, 34}, {30, 48, 16}};
    // Three runs of BLADE_POINTS values: the radii, then each point's first offset, then its
    // second, so point j sits at j, BLADE_POINTS + j and 2 * BLADE_POINTS + j.
    for (int j = 0; j < BLADE_POINTS; j++) {
        EXPECT_EQ(blade_table[j], expected[j][0]) << j;
        EXPECT_EQ(blade_table[BLADE_POINTS + j], expected[j][1]) << j;
        EXPECT_EQ(blade_table[2 * BLADE_POINTS + j], expected[j][2]) << j;
    }
}

TEST(PlayerDataModel, SharedKindRoutines)
{
    // Several kinds share one routine: kinds 23 and 24 both run the routine named for 22, and kind
    // 7 runs the one named for 6.
    EXPECT_EQ(shot_kind_table[SHOT_BLADE_RIGHT], shot_kind10);
    EXPECT_EQ(shot_kind_table[SHOT_ENEMY_BLAST_B], shot_kind03);
    EXPECT_EQ(effect_kind_table[7], effect_kind06);
    EXPECT_EQ(effect_kind_table[23], effect_kind22);
    EXPECT_EQ(effect_kind_table[24], effect_kind22);
    EXPECT_EQ(effect_kind_table[17], effect_kind17);
}

TEST(PlayerDataModel, AmbientEffectRoutineByArea)
{
    // Area -> the area its kind-30 routine is named after, 0 none.
    struct { int area, routine; } cases[] = {
        {1, 1}, {12, 1}, {36, 1}, {5, 5}, {6, 6}, {7, 6}, {8, 6}, {35, 6}, {18, 18},
        {32, 32}, {42, 42}, {43, 43}, {2, 0}, {13, 0}, {37, 0},
    };
    // Areas count from 1, so area n reads entry n - 1; several areas share routine 1 or routine 6.
    for (auto c : cases) EXPECT_EQ(area_effect_table[c.area - 1], c.routine) << c.area;
}

TEST(PlayerDataModel, MissileFlightTableLeavesKindsThatNeverFly)
{
    // The first index is the kind and the second the set counted from 0; a nullptr entry marks a
    // kind that never flies in that set.
    EXPECT_EQ(missile_flight_table[2][1], nullptr);  // set 2, kind 2
    EXPECT_EQ(missile_flight_table[3][1], nullptr);  // sets 2 and 3, kind 3
    EXPECT_EQ(missile_flight_table[3][2], nullptr);
    EXPECT_EQ(missile_flight_table[3][0], missile_kind05);
    EXPECT_EQ(missile_flight_table[3][3], missile_set4_kind03);
    // Kinds 4 and 5 each use one routine in every set.
    for (int set = 0; set < MISSILE_SET_COUNT; set++) {
        EXPECT_EQ(missile_flight_table[4][set], missile_kind04) << set;
        EXPECT_EQ(missile_flight_table[5][set], missile_kind05) << set;
    }
}
