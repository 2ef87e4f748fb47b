// The weapon change: wheel, NEXT/PREVIOUS, select keys, the fallback to the
// HANDGUN, the popup and the delays before firing again.
#include "core/game_state.h"
#include "front/input.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "player/weapons.h"
#include "weapons/weapons_fixture.h"

using WeaponChange = WeaponWorld;

// Holds a pad binding as a fresh press (count 1) for exactly one frame, then releases it so the
// next frame sees no held button.
static void press(int32_t binding)
{
    WeaponWorld::hold(binding, 1);
    WeaponWorld::frame();
    WeaponWorld::hold(binding, 0);
}

// Feeds a scripted wheel turn to the headless kit, lets the kit process that message, then runs
// one weapon frame so the change is applied before the caller checks current_weapon.
static void wheel(int notches)
{
    KitTestWheel(notches);
    KitProcessMessage();
    WeaponWorld::frame();
}

TEST_F(WeaponChange, CyclingSkipsWeaponsWithoutAmmunition)
{
    // The shotgun is owned but empty, while the grenade and railgun are loaded; every other weapon
    // but the HANDGUN stays not owned from SetUp, so NEXT from the HANDGUN must pass over the
    // shotgun.
    weapon_ammo[WEAPON_SHOTGUN] = 0;
    weapon_ammo[WEAPON_GRENADE] = 5;
    weapon_ammo[WEAPON_RAILGUN] = 3;
    // Each step pairs a captureless lambda, stored as a function pointer, with the weapon expected
    // after it; the steps run in order, each starting from the weapon the previous one left.
    struct { void (*input)(); int16_t expected; } steps[] = {
        {[] { press(PADB_NEXT_WEAPON); }, WEAPON_GRENADE},
        {[] { press(PADB_NEXT_WEAPON); }, WEAPON_RAILGUN},
        {[] { press(PADB_NEXT_WEAPON); }, WEAPON_HANDGUN},    // 7 wraps to 0
        {[] { press(PADB_PREVIOUS_WEAPON); }, WEAPON_RAILGUN},
        {[] { wheel(1); }, WEAPON_GRENADE},                     // away from the user: previous
        {[] { wheel(-2); }, WEAPON_RAILGUN},
    };
    for (auto step : steps) {
        step.input();
        EXPECT_EQ(current_weapon, step.expected);
    }
}

TEST_F(WeaponChange, SearchEndsWhenNoWeaponHasAmmunition)
{
    // A damaged save left even the HANDGUN empty: the search looks once round.
    weapon_ammo[WEAPON_HANDGUN] = 0;
    // Only the HANDGUN and the ROCKET are owned here, and both hold 0 rounds.
    weapon_ammo[WEAPON_ROCKET] = 0;
    press(PADB_NEXT_WEAPON);
    EXPECT_EQ(current_weapon, WEAPON_HANDGUN);
    // A popup state still at 0 shows that no change was started.
    EXPECT_EQ(weapon_popup_state, 0);
    // Three notches of the wheel give the same result as NEXT.
    wheel(3);
    EXPECT_EQ(current_weapon, WEAPON_HANDGUN);
}

TEST_F(WeaponChange, EmptyWeaponFallsBackToTheHandgun)
{
    // Rocket with 0 rounds at level 1; arm also recomputes the muzzle offset for it.
    arm(WEAPON_ROCKET, 0, 1);
    frame();
    EXPECT_EQ(current_weapon, WEAPON_HANDGUN);
    // This fallback raises popup state 2 rather than 1, and previous_weapon is expected to be the
    // emptied weapon plus 8.
    EXPECT_EQ(weapon_popup_state, 2);
    EXPECT_EQ(previous_weapon, WEAPON_ROCKET + 8);
    EXPECT_EQ(fire_lockout, FIRE_LOCKOUT_CHANGE);
}

TEST_F(WeaponChange, EmptyLightningWaitsForItsHeatToGo)
{
    arm(WEAPON_LIGHTNING, 0, 0);
    lightning_heat = 10;
    int frames = 0;
    // The 100-frame cap ends the loop if the weapon never falls back, so a failure reports a count
    // instead of hanging.
    while (current_weapon == WEAPON_LIGHTNING && frames < 100) {
        frame();
        frames++;
    }
    // Cooling by 2 per frame: the heat is gone on the fifth frame, which falls back.
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(current_weapon, WEAPON_HANDGUN);
}

TEST_F(WeaponChange, WeaponOutsideTheTableFallsBack)
{
    // 11 is an index the weapon table does not cover; one frame is enough to put back the HANDGUN,
    // and previous_weapon becomes the HANDGUN too.
    current_weapon = 11;
    frame();
    EXPECT_EQ(current_weapon, WEAPON_HANDGUN);
    EXPECT_EQ(previous_weapon, WEAPON_HANDGUN);
}

TEST_F(WeaponChange, SelectKeysChooseOwnedWeaponsOnly)
{
    // Missile loaded, shotgun empty, rocket left not owned from SetUp.
    weapon_ammo[WEAPON_MISSILE] = 4;
    weapon_ammo[WEAPON_SHOTGUN] = 0;
    struct { int16_t key_weapon; int16_t expected; } cases[] = {
        {WEAPON_SHOTGUN, WEAPON_HANDGUN},    // empty
        {WEAPON_ROCKET, WEAPON_HANDGUN},     // not owned
        {WEAPON_MISSILE, WEAPON_MISSILE},
        {WEAPON_MISSILE, WEAPON_MISSILE},    // already current: no change
    };
    for (auto c : cases) {
        // Select keys are bindings laid out from KEY_SELECT_HANDGUN in weapon order; the bound
        // key's hold count is set for one frame only.
        int32_t key = key_bindings[KEY_SELECT_HANDGUN + c.key_weapon];
        key_hold_counts[key] = 1;
        frame();
        key_hold_counts[key] = 0;
        EXPECT_EQ(current_weapon, c.expected) << c.key_weapon;
    }
    // A select key bound outside the key table is ignored.
    key_bindings[KEY_SELECT_HANDGUN + WEAPON_SHOTGUN] = 4000;
    key_bindings[KEY_SELECT_HANDGUN + WEAPON_ROCKET] = -3;
    frame();
    EXPECT_EQ(current_weapon, WEAPON_MISSILE);
}

TEST_F(WeaponChange, ChangeHoldsFireThroughThePopupAndThenSomeMore)
{
    weapon_ammo[WEAPON_AS_RIFLE] = 50;
    hold(PADB_NEXT_WEAPON, 1);
    frame();
    ASSERT_EQ(current_weapon, WEAPON_AS_RIFLE);
    // Count 2 is a held NEXT, not a press, so it does not cycle again; SHOT held at 5 asks to fire
    // on every frame of the loop.
    hold(PADB_NEXT_WEAPON, 2);
    hold(PADB_SHOT, 5);
    int popup_shown = -1, popup_ended = -1, first_shot = -1;
    // Frames are counted from 1 after the change; the loop records the first frame the popup
    // shows, the first it ends after showing, and the first the rifle loses a round, stopping at
    // that shot or after 80 frames.
    for (int f = 1; f <= 80 && first_shot < 0; f++) {
        int16_t before = weapon_ammo[WEAPON_AS_RIFLE];
        frame();
        if (popup_shown < 0 && weapon_popup_state == 1) popup_shown = f;
        if (popup_ended < 0 && popup_shown > 0 && weapon_popup_state == 0) popup_ended = f;
        if (weapon_ammo[WEAPON_AS_RIFLE] < before) first_shot = f;
    }
    EXPECT_EQ(popup_shown, 24);      // the new weapon shows at fire_lockout 8
    EXPECT_EQ(popup_ended, 32);
    EXPECT_EQ(first_shot, 63);       // 32 more frames of fire_hold_delay after the popup
    // After the change the muzzle offset is 43, not the 32 SetUp gave the HANDGUN.
    EXPECT_EQ(muzzle_offset[0], 43);
}

TEST_F(WeaponChange, ASecondChangeDuringThePopupKeepsTheFirstWeaponShown)
{
    weapon_ammo[WEAPON_AS_RIFLE] = 50;
    weapon_ammo[WEAPON_SHOTGUN] = 20;
    press(PADB_NEXT_WEAPON);
    ASSERT_EQ(current_weapon, WEAPON_AS_RIFLE);
    // The second press lands on the very next frame, while the popup of the first change is still
    // up.
    press(PADB_NEXT_WEAPON);
    ASSERT_EQ(current_weapon, WEAPON_SHOTGUN);
    EXPECT_EQ(previous_weapon, WEAPON_HANDGUN) << "the weapon the popup turns away from";
}

TEST_F(WeaponChange, AHeldSelectKeyChoosesOnlyOnItsPress)
{
    weapon_ammo[WEAPON_AS_RIFLE] = 50;
    weapon_ammo[WEAPON_SHOTGUN] = 20;
    int32_t key = key_bindings[KEY_SELECT_HANDGUN + WEAPON_AS_RIFLE];
    key_hold_counts[key] = 1;
    frame();
    ASSERT_EQ(current_weapon, WEAPON_AS_RIFLE);
    // A hold count above 1 is not a press, so the select key does not pull the weapon back to the
    // rifle while NEXT moves on.
    key_hold_counts[key] = 2;                 // still held while NEXT is pressed
    press(PADB_NEXT_WEAPON);
    EXPECT_EQ(current_weapon, WEAPON_SHOTGUN);
    key_hold_counts[key] = 0;
}

TEST_F(WeaponChange, NoCyclingOnceTheAreaIsClearedAndAChangeIsHeard)
{
    weapon_ammo[WEAPON_AS_RIFLE] = 50;
    // While clear_timer runs, cycling is blocked and the HANDGUN stays current.
    clear_timer = 5;
    press(PADB_NEXT_WEAPON);
    EXPECT_EQ(current_weapon, WEAPON_HANDGUN);
    clear_timer = 0;

    // The sound state is saved, then set so that a change can queue SE_WEAPON_CHANGE: volume up, a
    // nonzero handle, no pending request and no cooldown.
    int16_t volume = se_volume;
    se_volume = 100;
    se_handles[SE_WEAPON_CHANGE] = 1;
    se_requests[SE_WEAPON_CHANGE] = se_cooldowns[SE_WEAPON_CHANGE] = 0;
    press(PADB_NEXT_WEAPON);
    EXPECT_EQ(current_weapon, WEAPON_AS_RIFLE);
    EXPECT_EQ(se_requests[SE_WEAPON_CHANGE], 1);
    // The handle, request, cooldown and volume are put back so nothing leaks into later tests.
    se_handles[SE_WEAPON_CHANGE] = 0;
    se_requests[SE_WEAPON_CHANGE] = se_cooldowns[SE_WEAPON_CHANGE] = 0;
    se_volume = volume;
}
