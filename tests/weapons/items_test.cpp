// Picking up supply items: life packs, new weapons, upgrades and refills.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "front/achievements.h"
#include "front/hud.h"
#include "front/sound.h"
#include "core/angles.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "platform/store.h"
#include "player/items.h"
#include "player/player.h"
#include "player/weapons.h"
#include "weapons/weapons_fixture.h"

using Items = WeaponWorld;

// An item under the player's body circle, run for one frame; its slot.
static int offer(int32_t kind)
{
    spawn_item(kind, player_x, player_y, 0);
    for (int s = 0; s < ITEM_POOL_SIZE; s++)
        if (item_pool[s].state == 1) {
            run_item(s);
            return s;
        }
    return -1;
}

TEST_F(Items, LifePacksHealUpToTheCapAndWaitAtFullHealth)
{
    struct { int32_t kind; int32_t hp_before, hp_after; bool taken; } cases[] = {
        {ITEM_LIFE_50, 100, 150, true},
        {ITEM_LIFE_100, 150, 200, true},
        {ITEM_LIFE_25, 60, 85, true},
        {30, 60, 85, true},                          // any higher kind gives 25
        {ITEM_LIFE_50, 199, 200, true},
        {ITEM_LIFE_50, 200, 200, false},
    };
    for (auto c : cases) {
        SetUp();
        player_hp = c.hp_before;
        int s = offer(c.kind);
        ASSERT_GE(s, 0);
        EXPECT_EQ(player_hp, c.hp_after) << "kind " << c.kind << " at " << c.hp_before << " HP";
        EXPECT_EQ(item_pool[s].state, c.taken ? 0 : 2)
            << "kind " << c.kind << " at " << c.hp_before << " HP";
    }
    // The waiting pack is taken once the player is hurt.
    player_hp = 190;
    run_item(0);
    EXPECT_EQ(player_hp, 200);
    EXPECT_EQ(item_pool[0].state, 0);
}

TEST_F(Items, WeaponItemRules)
{
    struct Case {
        const char* what;
        int16_t weapon, ammo, level;                 // the carried weapon before
        int16_t current;
        int32_t kind;                                // item: weapon + 8 x level
        bool taken;
        int16_t ammo_after, level_after, current_after;
        int16_t message, hint;                       // crate_message_timer, crate_hint_pending
    };
    const Case cases[] = {
        {"new weapon", WEAPON_ROCKET, -1, 0, WEAPON_HANDGUN, WEAPON_ROCKET, true, 20, 0,
         WEAPON_ROCKET, 160, 1},
        {"new weapon at level 3", WEAPON_ROCKET, -1, 0, WEAPON_HANDGUN, WEAPON_ROCKET + 16, true, 20,
         2, WEAPON_ROCKET, 160, 0},
        {"refill of another weapon", WEAPON_SHOTGUN, 10, 0, WEAPON_HANDGUN, WEAPON_SHOTGUN, true, 50,
         0, WEAPON_HANDGUN, 0, 1},
        {"refill capped", WEAPON_SHOTGUN, 70, 0, WEAPON_SHOTGUN, WEAPON_SHOTGUN, true, 80, 0,
         WEAPON_SHOTGUN, 0, 1},
        {"full and no higher", WEAPON_SHOTGUN, 80, 1, WEAPON_HANDGUN, WEAPON_SHOTGUN + 8, false, 80,
         1, WEAPON_HANDGUN, 0, 1},
        {"full but an upgrade", WEAPON_SHOTGUN, 80, 0, WEAPON_HANDGUN, WEAPON_SHOTGUN + 8, true, 80,
         1, WEAPON_SHOTGUN, 160, 0},
        {"handgun upgrade of the current", WEAPON_HANDGUN, 10, 0, WEAPON_HANDGUN,
         WEAPON_HANDGUN + 8, true, 10, 1, WEAPON_HANDGUN, 160, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        current_weapon = c.current;
        weapon_ammo[c.weapon] = c.ammo;
        weapon_level[c.weapon] = c.level;
        int s = offer(c.kind);
        EXPECT_EQ(item_pool[s].state, c.taken ? 0 : 2);
        EXPECT_EQ(weapon_ammo[c.weapon], c.ammo_after);
        EXPECT_EQ(weapon_level[c.weapon], c.level_after);
        EXPECT_EQ(current_weapon, c.current_after);
        EXPECT_EQ(crate_message_timer, c.message);
        EXPECT_EQ(crate_hint_pending, c.hint);
        bool changed = c.current_after != c.current;
        EXPECT_EQ(weapon_popup_state, changed ? 2 : 0);
        EXPECT_EQ(fire_lockout, changed ? FIRE_LOCKOUT_CHANGE : 0);
    }
}

TEST_F(Items, UpgradeOfTheCurrentWeaponRenewsItsMuzzle)
{
    arm(WEAPON_RAILGUN, 10, 0);
    // The change sound is heard although the weapon in hand stays the same.
    int16_t volume = se_volume;
    se_volume = 100;
    se_handles[SE_WEAPON_CHANGE] = 1;
    se_requests[SE_WEAPON_CHANGE] = se_cooldowns[SE_WEAPON_CHANGE] = 0;
    offer(WEAPON_RAILGUN + 16);
    EXPECT_EQ(muzzle_offset[0], 37);
    EXPECT_EQ(weapon_popup_alpha, 255);
    EXPECT_EQ(weapon_ammo[WEAPON_RAILGUN], 25);
    EXPECT_EQ(se_requests[SE_WEAPON_CHANGE], 1) << "the upgrade is heard";
    se_handles[SE_WEAPON_CHANGE] = 0;
    se_requests[SE_WEAPON_CHANGE] = se_cooldowns[SE_WEAPON_CHANGE] = 0;
    se_volume = volume;
}

TEST_F(Items, NothingIsPickedUpByAWreckOrFromAfar)
{
    player_hp = 50;
    player_death_timer = 3;
    player_wreck_x = player_x;
    player_wreck_y = player_y;
    int s = offer(ITEM_LIFE_100);
    EXPECT_EQ(item_pool[s].state, 2);
    EXPECT_EQ(player_hp, 50);

    // Beside the body circle (radius 12, 2 px below the mech's point) the
    // item's 16 px reach it while dx^2 + 2^2 < 28^2: at 27.9 px, not at 28.
    struct { double dx; bool taken; } rows[] = {{27.9, true}, {28, false}};
    for (auto r : rows) {
        SetUp();
        player_hp = 50;
        spawn_item(ITEM_LIFE_100, player_x + r.dx, player_y, 0);
        run_item(0);
        EXPECT_EQ(item_pool[0].state, r.taken ? 0 : 2) << "item " << r.dx << " px beside";
        EXPECT_EQ(player_hp, r.taken ? 150 : 50) << "item " << r.dx << " px beside";
    }
}

TEST_F(Items, PoolHoldsSixteenAndRefusesKindsOutsideTheTables)
{
    for (int i = 0; i < ITEM_POOL_SIZE + 1; i++) spawn_item(ITEM_LIFE_25, 10.0 * i, 0, 0);
    for (int i = 0; i < ITEM_POOL_SIZE; i++) EXPECT_EQ(item_pool[i].x, 10.0 * i);
    SetUp();
    spawn_item(-3, 0, 0, 0);
    EXPECT_EQ(item_pool[0].state, 0);
}

TEST_F(Items, WaitingItemsBobAndGoWithTheirWave)
{
    spawn_item(WEAPON_GRENADE, 100, 300, 2);
    run_item(0);
    EXPECT_EQ(item_pool[0].box_w, 64);
    EXPECT_EQ(item_pool[0].label, WEAPON_GRENADE);
    EXPECT_EQ(item_pool[0].label_dy, -8) << "the weapon's label is drawn 8 px above the item";
    EXPECT_EQ(item_pool[0].draw_y, 303);             // 3 cos(0) on its first frame
    for (int f = 0; f < 16; f++) run_item(0);
    EXPECT_NEAR(item_pool[0].draw_y, 300, 1e-9);     // a quarter period later

}

// While the waves up to cull_wave_all are culled, an item of one of them
// goes once its point 16 px below the stand is more than 64 px off screen.
TEST_F(Items, ItemsGoWithTheirWaveOnceOffScreen)
{
    struct Row {
        const char* what;
        int32_t section, cull;
        double x, y;
        bool gone;
    } rows[] = {
        {"64 px past the right", 2, 2, 704, 300, false},
        {"65 px past the right", 2, 2, 705, 300, true},
        {"64 px past the left", 2, 2, -64, 300, false},
        {"65 px past the left", 2, 2, -65, 300, true},
        {"its point 64 px below", 2, 2, 300, 448, false},
        {"its point 65 px below", 2, 2, 300, 449, true},
        {"off screen, wave 1 of 2 culled", 1, 2, 900, 300, true},
        {"off screen, a later wave", 3, 2, 900, 300, false},
        {"off screen, no culling", 2, 0, 900, 300, false},
    };
    for (const Row& r : rows) {
        SetUp();
        cull_wave_all = r.cull;
        spawn_item(WEAPON_GRENADE, r.x, r.y, r.section);
        run_item(0);
        EXPECT_EQ(item_pool[0].state, r.gone ? 0 : 2) << "item " << r.what;
    }
}

// The store's statistic of one achievement, -1 when it gives none.
static int32_t store_stat(int32_t index)
{
    std::string name = std::string("STAT_") + achievement_names[index];
    int32_t v = -1;
    if (!SteamUserStats()->GetStat(name.c_str(), &v)) return -1;
    return v;
}

TEST_F(Items, InArea19AnItemOffItsStandsFalls)
{
    area_number = 19;
    put_wall(3, 18);                                 // a stand under x 96..127
    spawn_item(ITEM_LIFE_25, 100, 300, 0);
    spawn_item(ITEM_LIFE_25, 200, 300, 0);
    for (int f = 0; f < 3; f++) {
        run_item(0);
        run_item(1);
    }
    EXPECT_NEAR(item_pool[0].draw_y, 300 + 3 * cos_at(16 * 2), 1e-9) << "on a stand: it bobs";
    // The fall gathers 0.24 a frame: 0, 0.24, then 0.72 after three frames.
    EXPECT_NEAR(item_pool[1].draw_y, 3 * (double)0.24f, 1e-9);
    EXPECT_NEAR(item_pool[1].vy, 3 * (double)0.24f, 1e-9);
}

TEST_F(Items, UpgradesRaiseTheWeaponLevelStatisticsInTheStore)
{
    char tmpl[] = "/tmp/items_store_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string store_path = std::string(tmpl) + "/store.dat";
    store_set_file_path(store_path.c_str());
    SteamAPI_Init();
    SteamUserStats()->RequestCurrentStats();

    // Level 2 of the ROCKET (kind + 8), level 3 of the SHOTGUN and the
    // LIGHTNING (kind + 16): three weapons above the first level, two at the top.
    for (int32_t kind : {WEAPON_ROCKET + 8, WEAPON_SHOTGUN + 16, WEAPON_LIGHTNING + 16}) {
        int s = offer(kind);
        ASSERT_GE(s, 0);
        EXPECT_EQ(item_pool[s].state, 0) << kind;
    }
    EXPECT_EQ(store_stat(ACH_ALLWEAPONS_LV2), 3);
    EXPECT_EQ(store_stat(ACH_ALLWEAPONS_LV3), 2);

    SteamAPI_Shutdown();
    stats_unsaved = 0;
    store_set_file_path("option/store.dat");
    std::filesystem::remove_all(tmpl);
}
