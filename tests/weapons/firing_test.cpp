// Firing each weapon at each level, bursts, the blade, and the conditions
// under which a pull fires nothing.
#include <vector>

#include "core/game_state.h"
#include "front/draw_player.h"
#include "front/input.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shots.h"
#include "player/weapons.h"
#include "weapons/weapons_fixture.h"

using Firing = WeaponWorld;

// What one pull of each weapon puts into the slots, and what its shot is
// after its first run.
struct WeaponCase {
    // level counts from 0: each shot records level + 1, and the cooldown is read at index weapon +
    // WEAPON_COUNT * level.
    int16_t weapon, level;
    // Grenade and rocket rows start at slot 48. The other weapons start at 0.
    int32_t slot;                 // first slot used
    int pellets;                  // shots put
    int32_t kind;
    // It is 0 for the rifle and the missile. Their pace comes from fire_lockout instead, which
    // matches the 4- and 8-frame spacing inside their bursts.
    int16_t cooldown;             // weapon_cooldown right after the pull
    int16_t lockout;
    double speed;                 // -1: drawn at random (pellets)
    // Both speed and damage are read only after the shots' first run, not at the pull. Grenade,
    // rocket and lightning rows expect 0.
    int32_t damage;
};

// One row per weapon and level, eight weapons times three levels. Cooldowns shrink with level, for
// example 16, 13 and 10 for the handgun, while each level-1 speed or damage grows.
static const WeaponCase weapon_cases[] = {
    {WEAPON_HANDGUN, 0, 0, 1, SHOT_HANDGUN, 16, 0, 13, 36},
    {WEAPON_HANDGUN, 1, 0, 1, SHOT_HANDGUN, 13, 0, 13, 40},
    {WEAPON_HANDGUN, 2, 0, 1, SHOT_HANDGUN, 10, 0, 13, 44},
    {WEAPON_AS_RIFLE, 0, 0, 1, SHOT_RIFLE, 0, 4, 15, 53},
    {WEAPON_AS_RIFLE, 1, 0, 1, SHOT_RIFLE, 0, 4, 15, 58},
    {WEAPON_AS_RIFLE, 2, 0, 1, SHOT_RIFLE, 0, 4, 15, 63},
    {WEAPON_SHOTGUN, 0, 0, 6, SHOT_PELLET, 28, 0, -1, 34},
    {WEAPON_SHOTGUN, 1, 0, 8, SHOT_PELLET, 24, 0, -1, 34},
    {WEAPON_SHOTGUN, 2, 0, 10, SHOT_PELLET, 20, 0, -1, 34},
    {WEAPON_GRENADE, 0, 48, 1, SHOT_GRENADE, 44, 0, 8.4, 0},
    {WEAPON_GRENADE, 1, 48, 1, SHOT_GRENADE, 38, 0, 8.4, 0},
    {WEAPON_GRENADE, 2, 48, 1, SHOT_GRENADE, 32, 0, 8.4, 0},
    {WEAPON_ROCKET, 0, 48, 1, SHOT_ROCKET, 40, 0, 7.2, 0},
    {WEAPON_ROCKET, 1, 48, 1, SHOT_ROCKET, 36, 0, 8.0, 0},
    {WEAPON_ROCKET, 2, 48, 1, SHOT_ROCKET, 32, 0, 8.8, 0},
    {WEAPON_MISSILE, 0, 0, 1, SHOT_HOMING, 0, 8, 6.4, 210},
    {WEAPON_MISSILE, 1, 0, 1, SHOT_HOMING, 0, 8, 7.2, 210},
    {WEAPON_MISSILE, 2, 0, 1, SHOT_HOMING, 0, 8, 8.0, 210},
    {WEAPON_LIGHTNING, 0, 0, 1, SHOT_LIGHTNING, 128, 0, 0, 0},
    {WEAPON_LIGHTNING, 1, 0, 1, SHOT_LIGHTNING, 114, 0, 0, 0},
    {WEAPON_LIGHTNING, 2, 0, 1, SHOT_LIGHTNING, 100, 0, 0, 0},
    {WEAPON_RAILGUN, 0, 0, 1, SHOT_RAIL_SLUG, 64, 0, 64, 1062},
    {WEAPON_RAILGUN, 1, 0, 1, SHOT_RAIL_SLUG, 56, 0, 64, 1152},
    {WEAPON_RAILGUN, 2, 0, 1, SHOT_RAIL_SLUG, 48, 0, 64, 1242},
};

TEST_F(Firing, EachWeaponAndLevelFiresItsShot)
{
    for (const WeaponCase& c : weapon_cases) {
        SCOPED_TRACE(testing::Message() << weapon_names[c.weapon] << " LEVEL" << c.level + 1);
        // SetUp is called again so each row starts from a fresh world. Otherwise the previous
        // row's shots, cooldown and ammo would carry over into this one.
        SetUp();
        // The handgun is given 10 and still has 10 after the pull, since its ammo is never spent.
        // Every other weapon drops from 20 to 19.
        int16_t ammo = c.weapon == WEAPON_HANDGUN ? 10 : 20;
        arm(c.weapon, ammo, c.level);
        hold(PADB_SHOT, 5);
        frame();

        // For example, a level-2 shotgun reads its cooldown at WEAPON_SHOTGUN + 2 * WEAPON_COUNT.
        int16_t wl = c.weapon + WEAPON_COUNT * c.level;
        // The count spans every slot, so a pull must put exactly c.pellets shots and nothing more
        // anywhere.
        EXPECT_EQ(used_shot_slots(0, SHOT_SLOT_COUNT), c.pellets);
        EXPECT_EQ(weapon_ammo[c.weapon], c.weapon == WEAPON_HANDGUN ? 10 : 19);
        EXPECT_EQ(weapon_cooldown[wl], c.cooldown);
        EXPECT_EQ(fire_lockout, c.lockout);
        EXPECT_EQ(arm_recoil, 6.0);
        for (int p = 0; p < c.pellets; p++) {
            EXPECT_EQ(shot_state[c.slot + p], SHOT_NEW);
            EXPECT_EQ(shot_kind[c.slot + p], c.kind);
            EXPECT_EQ(shot_level[c.slot + p], c.level + 1);
        }

        // The first run turns SHOT_NEW shots into moving ones and gives them their speed and
        // damage. Before it, only state, kind and level are set.
        run_shots(0, SHOT_PLAYER_END);
        int32_t s = c.slot;
        if (c.speed >= 0) EXPECT_NEAR(shot_speed[s], c.speed, 1e-9);
        else EXPECT_TRUE(shot_speed[s] >= 12.0 && shot_speed[s] < 15.0) << shot_speed[s];
        EXPECT_EQ(shot_damage[s], c.damage);
        if (c.weapon == WEAPON_LIGHTNING) {
            EXPECT_EQ(lightning_heat, LIGHTNING_HEAT_SHOT);
            // The beam widens by 4 per level: 16 at level 0 and 24 at level 2.
            EXPECT_EQ(shot_beam_width[s], (c.level + 4) * 4);
        }
    }
}

TEST_F(Firing, ShotgunSpreadWidensWithLevel)
{
    // Each pellet's angle offset lies in its range; level 3 adds the widest pair.
    arm(WEAPON_SHOTGUN, 20, 2);
    hold(PADB_SHOT, 5);
    frame();
    // Pellet p's offset must lie in [lo[p], lo[p] + span[p]). For example, pellet 0 falls in
    // -41..-29, and pellet 6 in -27..-1.
    const int lo[10] = {-41, 29, -27, 15, -13, 1, -27, 1, -41, 15};
    const int span[10] = {13, 13, 13, 13, 13, 13, 27, 27, 27, 27};
    for (int p = 0; p < 10; p++) {
        int offset = shot_flash_spin[p];
        EXPECT_GE(offset, lo[p]) << p;
        EXPECT_LT(offset, lo[p] + span[p]) << p;
        // The angle is the offset wrapped into 0..1023. An offset of -41 gives 983.
        EXPECT_EQ(shot_angle[p], (offset + 1024) % 1024) << p;
    }
}

TEST_F(Firing, ShotgunTakesTheFirstFreeBlockOfTen)
{
    arm(WEAPON_SHOTGUN, 20, 0);
    // A single busy slot disqualifies the whole block 0..9. The six level-1 pellets therefore land
    // in 10..15, and 16..19 stay empty.
    shot_state[3] = SHOT_ACTIVE;                 // block 0..9 is not free
    hold(PADB_SHOT, 5);
    frame();
    EXPECT_EQ(used_shot_slots(10, 16), 6);
    EXPECT_EQ(used_shot_slots(16, 20), 0);

    // The last block starts at 40 and reaches slot 49.
    SetUp();
    arm(WEAPON_SHOTGUN, 20, 2);
    // This marks slots 9, 19, 29 and 39 busy. That leaves only the block at 40, which the ten
    // level-3 pellets fill exactly.
    for (int s = 0; s < 40; s += 10) shot_state[s + 9] = SHOT_ACTIVE;
    hold(PADB_SHOT, 5);
    frame();
    EXPECT_EQ(used_shot_slots(40, 50), 10) << "shotgun pellets in the block at 40";
}

// The casing flies from 8 px behind the mech (toward its back), up and back.
TEST_F(Firing, CasingLeavesFromTheMechsBack)
{
    struct { int16_t facing; double dx; int16_t direction; int16_t weapon; } cases[] = {
        {0, 8, 832, WEAPON_HANDGUN}, {3, -8, 704, WEAPON_HANDGUN},
        {1, -8, 832, WEAPON_HANDGUN},    // turning from the left: behind a right-facing mech
        {3, -8, 704, WEAPON_SHOTGUN},
    };
    for (auto c : cases) {
        SetUp();
        player_facing = c.facing;
        // SetUp alone leaves the handgun ready to fire, which the handgun rows rely on. Only other
        // weapons are armed.
        if (c.weapon != WEAPON_HANDGUN) arm(c.weapon, 10, 0);
        hold(PADB_SHOT, 5);
        frame();
        int casings = 0;
        // Only the first effect layer is scanned. Live records of kind 8 are counted as casings,
        // and each pull must leave exactly one.
        for (int e = EFFECT_LAYER_FIRST[0]; e < EFFECT_LAYER_FIRST[1]; e++) {
            const EffectRecord& r = effect_pool[e];
            if (r.state == 0 || r.kind != 8) continue;
            casings++;
            EXPECT_EQ(r.x, player_x + c.dx) << "casing facing " << c.facing;
            // The angle may vary by up to 8 either way from the row's direction, so the casing's
            // direction carries a small jitter.
            EXPECT_GE(r.angle, c.direction - 8) << "casing facing " << c.facing;
            EXPECT_LE(r.angle, c.direction + 8) << "casing facing " << c.facing;
            EXPECT_DOUBLE_EQ(r.speed, 3.6);
        }
        EXPECT_EQ(casings, 1) << "casing facing " << c.facing;
    }
}

// The arm kicks back 6 px with a shot and eases by half a pixel a frame.
TEST_F(Firing, ArmRecoilEasesByHalfAPixelAFrame)
{
    hold(PADB_SHOT, 5);
    frame();
    EXPECT_EQ(arm_recoil, 6.0);
    // Releasing the trigger keeps further shots from resetting the recoil. After four frames it
    // reads 6 - 4 * 0.5 = 4.
    hold(PADB_SHOT, 0);
    for (int f = 0; f < 4; f++) frame();
    EXPECT_EQ(arm_recoil, 4.0);
}

// Frames (from the first held one) on which a shot went out (the shots
// are not run, so each keeps its slot).
static std::vector<int> fire_frames(int frames)
{
    std::vector<int> out;
    for (int f = 0; f < frames; f++) {
        // Counting stops below SHOT_BLADE_SLOT, so a slash is never taken for a shot. Because
        // shots are not run, a new one stays put and raises the count.
        int before = WeaponWorld::used_shot_slots(0, SHOT_BLADE_SLOT);
        WeaponWorld::frame();
        if (WeaponWorld::used_shot_slots(0, SHOT_BLADE_SLOT) > before) out.push_back(f);
    }
    return out;
}

TEST_F(Firing, BurstsOfRifleAndMissile)
{
    struct { int16_t weapon; int shots, every, pause; } cases[] = {
        {WEAPON_AS_RIFLE, 12, 4, 36},
        {WEAPON_MISSILE, 8, 8, 100},
    };
    for (auto c : cases) {
        SetUp();
        arm(c.weapon, 40, 0);
        hold(PADB_SHOT, 5);
        std::vector<int> expected;
        // The rifle expects frames 0, 4, ..., 44 and then 80 (44 + 36). The missile expects 0, 8,
        // ..., 56 and then 156.
        for (int i = 0; i < c.shots; i++) expected.push_back(i * c.every);
        int last = (c.shots - 1) * c.every;
        expected.push_back(last + c.pause);        // the next burst after the cooldown
        // The run goes one frame past the pause so the next burst's first shot is seen, and
        // nothing after it.
        std::vector<int> got = fire_frames(last + c.pause + 1);
        EXPECT_EQ(got, expected) << weapon_names[c.weapon];
    }
}

TEST_F(Firing, HeldShotRefiresWhenTheCooldownEnds)
{
    arm(WEAPON_HANDGUN, 10, 0);
    hold(PADB_SHOT, 5);
    std::vector<int> got = fire_frames(40);
    // With a cooldown of 16, a held trigger fires on frames 0, 16 and 32 of the 40.
    EXPECT_EQ(got, (std::vector<int>{0, 16, 32}));
    EXPECT_EQ(weapon_ammo[WEAPON_HANDGUN], 10);  // never spent
}

TEST_F(Firing, APullJustBeforeTheCooldownEndsStillFires)
{
    arm(WEAPON_GRENADE, 5, 0);
    hold(PADB_SHOT, 5);
    frame();                                      // fires, cooldown 44
    hold(PADB_SHOT, 0);
    for (int f = 0; f < 34; f++) frame();         // released
    hold(PADB_SHOT, 1);                           // a tap 10 frames early
    frame();
    hold(PADB_SHOT, 0);
    std::vector<int> got = fire_frames(12);
    // fire_frames starts on frame 36 after the first pull, so index 8 is frame 44, just as the
    // grenade's cooldown of 44 ends. The early tap is kept until then, though the trigger is up.
    EXPECT_EQ(got, (std::vector<int>{8}));
}

TEST_F(Firing, NothingFiresWhenItMayNot)
{
    struct { const char* why; void (*set)(); bool spends_flags; } cases[] = {
        {"all 48 front slots busy", [] { for (int s = 0; s < 48; s++) shot_state[s] = SHOT_ACTIVE; }, true},
        {"first 30 frames", [] { frame_counter = 10; }, false},
        {"riding", [] { ride_mode = 1; }, false},
        {"wreck", [] { player_death_timer = 1; }, false},
        {"menu press still held", [] { shot_input_armed = 1; }, false},
        {"area being cleared", [] { clear_timer = 5; }, false},
        {"no ammunition", [] { weapon_ammo[WEAPON_AS_RIFLE] = 0; lightning_heat = 0; }, false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        arm(WEAPON_AS_RIFLE, 20, 0);
        c.set();
        // Ammo is read after set() runs, so the no-ammunition case compares against 0.
        int16_t ammo = weapon_ammo[WEAPON_AS_RIFLE];
        hold(PADB_SHOT, 5);
        frame();
        EXPECT_EQ(used_shot_slots(48, SHOT_SLOT_COUNT), 0);
        EXPECT_EQ(weapon_ammo[WEAPON_AS_RIFLE], ammo);
        EXPECT_EQ(weapon_burst_count[WEAPON_AS_RIFLE], 0);
        // Only with the front slots full does the pull get far enough to clear area_handgun_only
        // without firing. Every other condition stops it while the flag is still 1.
        EXPECT_EQ(area_handgun_only, c.spends_flags ? 0 : 1);
    }
}

TEST_F(Firing, RidingConsumesTheWheel)
{
    ride_mode = 1;
    KitTestWheel(2);
    KitProcessMessage();
    frame();
    // The queued wheel turn of 2 is taken during the riding frame, so it is no longer there to
    // read afterwards.
    EXPECT_EQ(KitGetMouseWheel(0), 0);
}

TEST_F(Firing, OnlyFlagsFollowTheWeaponUsed)
{
    // The pull clears each flag its weapon does not match, and a matching one stays 1. The railgun
    // matches none, so it clears all three.
    struct { int16_t weapon; uint8_t blade, rifle, handgun; } cases[] = {
        {WEAPON_HANDGUN, 0, 0, 1},
        {WEAPON_AS_RIFLE, 0, 1, 0},
        {WEAPON_RAILGUN, 0, 0, 0},
    };
    for (auto c : cases) {
        SetUp();
        arm(c.weapon, 10, 0);
        hold(PADB_SHOT, 5);
        frame();
        EXPECT_EQ(area_blade_only, c.blade) << c.weapon;
        EXPECT_EQ(area_rifle_only, c.rifle) << c.weapon;
        EXPECT_EQ(area_handgun_only, c.handgun) << c.weapon;
    }
}

TEST_F(Firing, BladeSlashBlocksFiringAndThenLocksOut)
{
    arm(WEAPON_HANDGUN, 10, 0);
    player_facing = 0;
    hold(PADB_BLADE, 1);
    // The trigger is held too, but the slash takes the frame. No handgun shot goes out, and the
    // flags follow the blade instead.
    hold(PADB_SHOT, 5);
    frame();
    EXPECT_EQ(shot_state[SHOT_BLADE_SLOT], SHOT_NEW);
    EXPECT_EQ(shot_kind[SHOT_BLADE_SLOT], SHOT_BLADE_LEFT);
    // The timer starts at BLADE_SLASH_FRAMES and has already counted down once in this frame.
    EXPECT_EQ(blade_timer, BLADE_SLASH_FRAMES - 1);
    EXPECT_EQ(blade_state, 0);
    EXPECT_EQ(area_handgun_only, 0);
    EXPECT_EQ(area_blade_only, 1);
    hold(PADB_BLADE, 2);
    // blade_timer reaches 0 at index BLADE_SLASH_FRAMES - 2, and the held trigger fires 32 frames
    // later. The window of BLADE_SLASH_FRAMES + 32 frames ends one frame past that shot.
    std::vector<int> got = fire_frames(BLADE_SLASH_FRAMES - 1 + 33);
    // 23 more slash frames, then 32 frames of lockout before the held trigger fires.
    EXPECT_EQ(got, (std::vector<int>{BLADE_SLASH_FRAMES - 2 + 32}));
}

TEST_F(Firing, BladeFacingRightIsKind14)
{
    // Facings 2 and 3 slash right; facings 1 and, in the earlier test, 0 slash left.
    struct { int16_t facing; int32_t kind; } cases[] = {
        {3, SHOT_BLADE_RIGHT}, {2, SHOT_BLADE_RIGHT}, {1, SHOT_BLADE_LEFT}};
    for (auto c : cases) {
        SetUp();
        player_facing = c.facing;
        hold(PADB_BLADE, 1);
        frame();
        EXPECT_EQ(shot_kind[SHOT_BLADE_SLOT], c.kind) << "facing " << c.facing;
    }
}

TEST_F(Firing, NoSlashOnceTheAreaIsCleared)
{
    clear_timer = 5;
    hold(PADB_BLADE, 1);
    frame();
    // While clear_timer runs, the blade slot stays free and no slash timer starts.
    EXPECT_EQ(shot_state[SHOT_BLADE_SLOT], SHOT_FREE);
    EXPECT_EQ(blade_timer, 0);
}

TEST_F(Firing, ASlashHoldsTheCooldownAndCoolsTheLightningFaster)
{
    arm(WEAPON_LIGHTNING, 10, 0);
    weapon_cooldown[WEAPON_LIGHTNING] = 10;
    lightning_heat = 20;
    hold(PADB_BLADE, 1);
    frame();                                   // the cooldown runs, then the slash starts
    // On the first frame the cooldown still steps from 10 to 9, and the heat drops by the usual 2,
    // from 20 to 18.
    EXPECT_EQ(weapon_cooldown[WEAPON_LIGHTNING], 9);
    EXPECT_EQ(lightning_heat, 18);
    hold(PADB_BLADE, 2);
    frame();
    // While the slash is out, the cooldown stays at 9.
    EXPECT_EQ(weapon_cooldown[WEAPON_LIGHTNING], 9);
    EXPECT_EQ(lightning_heat, 13) << "5 a frame while the blade is out";
}

TEST_F(Firing, ARideCoolsTheLightningAndDropsAPendingPull)
{
    arm(WEAPON_AS_RIFLE, 20, 0);
    lightning_heat = 10;
    fire_request = FIRE_REQUEST_HOLD;
    ride_mode = 1;
    frame();
    // One riding frame halves this heat, from 10 to 5.
    EXPECT_EQ(lightning_heat, 5);
    ride_mode = 0;
    frame();                                   // no button held after the ride
    // The FIRE_REQUEST_HOLD set before the ride is gone, so the first frame after it spends no
    // ammo.
    EXPECT_EQ(weapon_ammo[WEAPON_AS_RIFLE], 20);
}

// Held from frame 26 on, the trigger first fires on frame 30 (and the
// HANDGUN's cooldown of 16 keeps it from firing again in this window).
TEST_F(Firing, TheWeaponsWakeOnTheThirtiethFrame)
{
    frame_counter = 26;
    hold(PADB_SHOT, 5);
    std::vector<int> fired;
    for (int f = 0; f < 8; f++) {
        // The counter is read before frame(), so the recorded value is the one that frame ran
        // with. Only 30 of 26..33 may appear.
        int32_t counter = frame_counter;
        int before = used_shot_slots(0, SHOT_SLOT_COUNT);
        frame();
        if (used_shot_slots(0, SHOT_SLOT_COUNT) > before) fired.push_back(counter);
    }
    EXPECT_EQ(fired, (std::vector<int>{30})) << "frame counters on which a shot went out";
}

TEST_F(Firing, MuzzleOffsetFollowsWeaponAndLevel)
{
    // Muzzle x by level (rows) and weapon (HANDGUN .. RAILGUN); y is always 6.
    const int16_t muzzle_x[3][WEAPON_COUNT] = {
        {34, 43, 38, 32, 32, 32, 36, 32},
        {34, 42, 37, 32, 38, 32, 37, 28},
        {34, 42, 37, 32, 38, 32, 32, 37},
    };
    for (int16_t level = 0; level < 3; level++) {
        for (int16_t weapon = 0; weapon < WEAPON_COUNT; weapon++) {
            // arm sets muzzle_offset at once, so no frame is run before the check.
            arm(weapon, 5, level);
            EXPECT_EQ(muzzle_offset[0], muzzle_x[level][weapon])
                << weapon_names[weapon] << " LEVEL" << level + 1 << ": muzzle x";
            EXPECT_EQ(muzzle_offset[1], 6) << weapon_names[weapon] << " LEVEL" << level + 1;
        }
    }
    // A level outside 0..2 (a damaged save) still reads the table.
    SetUp();
    arm(WEAPON_RAILGUN, 5, 7);
    // Level 7 reads 37, the railgun's entry in the level-3 row of the table.
    EXPECT_EQ(muzzle_offset[0], 37);
    EXPECT_EQ(weapon_level_index(WEAPON_RAILGUN), WEAPON_RAILGUN + 16);
    // An index past the weapons falls back to the handgun's, just as indexes 24 and -1 below fall
    // back to WEAPON_COOLDOWN_OTHER.
    EXPECT_EQ(weapon_level_index(12), WEAPON_HANDGUN);
    EXPECT_EQ(weapon_cooldown_frames(24), WEAPON_COOLDOWN_OTHER);
    EXPECT_EQ(weapon_cooldown_frames(-1), WEAPON_COOLDOWN_OTHER);
}

TEST_F(Firing, SpreadPutsTheShotAtTheMuzzleMirroredWhenAimingLeft)
{
    gun_x = 100;
    gun_y = 100;
    aim_angle = 0;
    put_player_shot_spread(5, SHOT_RIFLE, 1, 40, 6, 0);
    // Aiming at 0, the shot sits 40 along and 6 across from the gun at (100, 100), which puts it
    // at (140, 106).
    EXPECT_NEAR(shot_x[5], 140, 1e-9);
    EXPECT_NEAR(shot_y[5], 106, 1e-9);
    aim_angle = 512;                              // leftward: the offset across flips
    put_player_shot_spread(6, SHOT_RIFLE, 1, 40, 6, 0);
    // At 512 the 40 along turns to -40, giving x 60. The 6 across is mirrored, so y stays 106
    // while the flash's dy flips to -6.
    EXPECT_NEAR(shot_x[6], 60, 1e-9);
    EXPECT_NEAR(shot_y[6], 106, 1e-9);
    EXPECT_EQ(shot_flash_dy_raw[6], 6);
    EXPECT_EQ(shot_flash_dy[6], -6);
    aim_angle = 256;                              // straight down is not yet leftward
    put_player_shot_spread(8, SHOT_RIFLE, 1, 40, 6, 0);
    // At 256 the offsets turn a quarter: x is 100 - 6 = 94, and nothing is mirrored yet. Mirroring
    // begins from 257.
    EXPECT_NEAR(shot_x[8], 94, 1e-9);
    aim_angle = 257;
    put_player_shot_spread(9, SHOT_RIFLE, 1, 40, 6, 0);
    EXPECT_EQ(shot_flash_dy[9], -6);
    muzzle_clear = 0;
    put_player_shot_spread(7, SHOT_RIFLE, 1, 40, 6, 0);
    // The current muzzle_clear is copied into the shot's slot.
    EXPECT_EQ(shot_muzzle_clear[7], 0);
}

TEST_F(Firing, NoShotgunBlockFreeMeansNoShotAndNoCost)
{
    arm(WEAPON_SHOTGUN, 10, 0);
    // Slots 0..49 are all busy, so every block the shotgun could take has a busy slot.
    for (int32_t s = 0; s < 50; s++) shot_state[s] = SHOT_ACTIVE;
    hold(PADB_SHOT, 5);
    frame();
    EXPECT_EQ(weapon_ammo[WEAPON_SHOTGUN], 10);
    EXPECT_EQ(weapon_cooldown[WEAPON_SHOTGUN], 0);
}

TEST_F(Firing, LightningWaitsUntilItsHeatIsQuiteGone)
{
    arm(WEAPON_LIGHTNING, 10, 0);
    // The heat cools by 2 a frame, from 3 to 1. The lightning fires only once the heat is 0, which
    // takes one more frame.
    lightning_heat = 3;                       // cools to 1 this frame
    hold(PADB_SHOT, 5);
    frame();
    EXPECT_EQ(weapon_ammo[WEAPON_LIGHTNING], 10);
    frame();                                  // cooled to 0: fires
    EXPECT_EQ(weapon_ammo[WEAPON_LIGHTNING], 9);
}

TEST_F(Firing, ALevelBeyondTheTableFiresAsLevelThree)
{
    // Only a damaged save holds such a level.
    arm(WEAPON_ROCKET, 10, 3);
    hold(PADB_SHOT, 5);
    frame();
    // A level of 3 fires as the top level: the shot records 3 and takes 32, the level-3 rocket
    // cooldown from the table.
    EXPECT_EQ(shot_level[SHOT_HEAVY_FIRST], 3);
    EXPECT_EQ(weapon_cooldown[WEAPON_ROCKET + 16], 32);
    EXPECT_EQ(weapon_level[WEAPON_ROCKET], 3) << "nothing is written past the tables";
    EXPECT_EQ(weapon_ammo[WEAPON_ROCKET], 9);
}
