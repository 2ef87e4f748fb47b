// Where the arm and the gun hang from the mech each frame, and what a
// destruction leaves: the wreck's facing and the land-mine achievements
// as the store records them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "front/achievements.h"
#include "platform/store.h"
#include "player/aim.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"

namespace {

TEST(ArmPoints, JointRocksWithTheWheelAndTheGunRecoilsAlongTheAim)
{
    build_trig_tables();
    struct Case {
        const char *what;
        int16_t facing, wheel, aim, pose, crouch;
        double arm_dx, arm_dy, gun_dx, gun_dy;   // from the mech, recoil 6
    };
    // Aim runs 1024 steps to a turn with y pointing down: 0 points right, 256 down, 512 left and
    // 768 up. The gun sits 6 (the recoil) from the arm joint, on the side away from the aim.
    // Aiming right with the joint at (-1, -12) puts the gun at (-7, -12); aiming at 256 with the
    // joint at (-3, -16) puts it at (-3, -22).
    const Case cases[] = {
        {"facing right, aiming right", 3, 768, 0, 0, 0, -1, -12, -7, -12},
        {"facing left, aiming left", 0, 768, 512, 0, 0, 1, -12, 7, -12},
        {"turning from the left", 1, 768, 0, 0, 0, -5, -12, -11, -12},
        {"turning from the right counts as facing right", 2, 768, 0, 0, 0, -1, -12, -7, -12},
        {"wheel a quarter on", 3, 0, 256, 0, 0, -3, -16, -3, -22},
        {"aiming straight up counts as the left half", 3, 768, 768, 0, 0, 5, -12, 5, -6},
        // One step past straight down and up: the gun 6 x (cos, sin) of that
        // step back from the joint.
        {"aiming just past straight down counts as the left half", 3, 768, 257, 0, 0, 5, -12,
         5.0368153, -17.9998871},
        {"aiming just past straight up counts as the right half", 3, 768, 769, 0, 0, -1, -12,
         -1.0368153, -6.0001129},
        {"body tilted a quarter", 3, 768, 0, 256, 0, 14, -3, 8, -3},
        {"crouching sinks the joint", 3, 768, 0, 0, 21, -1, 9, -7, 9},
    };
    // Each case sets every input the test gives update_arm_points, with the landing timer and bob
    // at 0, so no case carries over into the next.
    for (const Case &c : cases) {
        player_x = 100.0;
        player_y = 200.0;
        player_facing = c.facing;
        player_wheel_angle = c.wheel;
        aim_angle = c.aim;
        player_weapon_pose = c.pose;
        player_crouch = c.crouch;
        player_land_timer = 0;
        player_bob = 0.0;
        arm_recoil = 6.0;
        update_arm_points();
        EXPECT_NEAR(arm_x, 100.0 + c.arm_dx, 1e-6) << c.what;
        EXPECT_NEAR(arm_y, 200.0 + c.arm_dy, 1e-6) << c.what;
        EXPECT_NEAR(gun_x, 100.0 + c.gun_dx, 1e-6) << c.what;
        EXPECT_NEAR(gun_y, 200.0 + c.gun_dy, 1e-6) << c.what;
    }
    // These globals are shared by all the tests in the process, so the values changed here are put
    // back.
    player_crouch = 0;
    player_weapon_pose = 0;
    arm_recoil = 0.0;
}

TEST(Damage, AHitShakesTheScreenSixteenFramesAndThrowsDebris)
{
    build_trig_tables();
    // The pool is cleared so that only the effects this hit makes are counted.
    std::memset(effect_pool, 0, sizeof effect_pool);
    shake_active = shake_length = 0;
    player_hp = PLAYER_HP_MAX;
    player_invulnerable = 0;
    player_death_timer = 0;
    area_number = 2;
    damage_player(50);
    EXPECT_EQ(shake_active, 1);
    EXPECT_EQ(shake_length, 16);
    int debris = 0;
    // Debris counts as the live records (state not 0) of kind 6 or 7.
    for (const EffectRecord &e : effect_pool)
        if (e.state != 0 && (e.kind == 6 || e.kind == 7)) debris++;
    EXPECT_EQ(debris, 6) << "the small burst with its debris";

    // A hit that leaves one point leaves the mech standing.
    player_hp = 51;
    player_invulnerable = 0;
    // 51 - 50 leaves 1 point, and a hit down to 1 point does not start the death timer.
    damage_player(50);
    EXPECT_EQ(player_hp, 1);
    EXPECT_EQ(player_death_timer, 0);
    // Health, the shake and the pool are restored for the tests that follow.
    player_hp = PLAYER_HP_MAX;
    player_invulnerable = 0;
    shake_active = 0;
    std::memset(effect_pool, 0, sizeof effect_pool);
}

// With the time limit out: the panel's flash counter runs 1..63 and back to
// 0 on every 64th call, and a point is lost on each frame whose counter is
// a multiple of 10.
TEST(Damage, TheTimeLimitTakesAPointEveryTenthFrameAndFlashesInCyclesOf64)
{
    player_hp = PLAYER_HP_MAX;
    player_invulnerable = 0;
    player_death_timer = 0;
    hud_flash_counter = 0;
    area_number = 2;
    std::vector<int> losses, dark, every_tenth;
    // 130 frames cover two full flash cycles of 64, plus two more calls.
    for (int f = 1; f <= 130; f++) {
        // frame_counter is set to the frame number before each call, because the losses are
        // checked against its multiples of 10.
        frame_counter = f;
        int32_t hp = player_hp;
        drain_player_hp();
        if (player_hp < hp) losses.push_back(f);
        if (hud_flash_counter == 0) dark.push_back(f);
        if (f % 10 == 0) every_tenth.push_back(f);
    }
    EXPECT_EQ(losses, every_tenth) << "frames on which a point is lost";
    // Frames 10, 20 and so on up to 130 make 13 frames, so 13 points are lost.
    EXPECT_EQ(player_hp, PLAYER_HP_MAX - 13);
    EXPECT_EQ(player_invulnerable, 0);
    EXPECT_EQ(dark, (std::vector<int>{64, 128})) << "calls that bring the counter back to 0";
    player_hp = PLAYER_HP_MAX;
    hud_flash_counter = 0;
    frame_counter = 0;
}

TEST(Destruction, TheWreckFacesTheSideTheTurnWasNearer)
{
    struct Case { int16_t facing, wreck; };
    // Facings 0 and 1 end as a wreck facing 0, and facings 2 and 3 as one facing 3.
    for (const Case &c : {Case{0, 0}, Case{1, 0}, Case{2, 3}, Case{3, 3}}) {
        // 10 points against a 50-point hit destroys the mech, so every case reaches the wreck.
        player_hp = 10;
        player_invulnerable = 0;
        player_death_timer = 0;
        player_facing = c.facing;
        area_number = 2;
        damage_player(50);
        EXPECT_EQ(player_facing, c.wreck) << "facing " << c.facing;
    }
    player_hp = PLAYER_HP_MAX;
    player_death_timer = 0;
    player_facing = 3;
}

// The store started on a scratch file for one test.
class StoreScratch : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override
    {
        // mkdtemp fills in the Xs in place, so the template must be a writable array.
        char tmpl[] = "/tmp/player_store_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // The path is set before SteamAPI_Init so that the store starts on the scratch file.
        store_set_file_path((dir + "/store.dat").c_str());
        SteamAPI_Init();
        SteamUserStats()->RequestCurrentStats();
    }
    void TearDown() override
    {
        SteamAPI_Shutdown();
        // stats_unsaved is cleared and the default path restored for later tests, and then the
        // scratch folder is removed.
        stats_unsaved = 0;
        store_set_file_path("option/store.dat");
        std::filesystem::remove_all(dir);
    }
    static bool achieved(int32_t index)
    {
        bool a = false;
        // True only when the achievement name is known and the achievement is set.
        return SteamUserStats()->GetAchievement(achievement_names[index], &a) && a;
    }
};

TEST_F(StoreScratch, ABlastThatLeavesNoHitPointIsALandMineMiss)
{
    // 50 points against a 50-point blast leaves exactly 0, which makes the blast a miss and not a
    // survival.
    player_hp = 50;
    player_invulnerable = 0;
    player_death_timer = 0;
    area_number = 5;
    landmine_blast = 1;
    damage_player(50);
    EXPECT_EQ(player_hp, 0);
    EXPECT_TRUE(achieved(ACH_LANDMINE_MISS));
    EXPECT_FALSE(achieved(ACH_LANDMINE_SURVIVE));
    player_hp = PLAYER_HP_MAX;
    player_death_timer = 0;
}

}  // namespace
