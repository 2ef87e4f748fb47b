// The walker guns, each on a bare owner that stands still and sees the
// player: aim sectors, fire gates and timing, volleys, lance thrusts and the
// body gunner's barrel.
#include <gtest/gtest.h>

#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/progress.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "standard_walkers/walker_world.h"
#include "support/hazards_world.h"
#include "support/world.h"

class Guns : public WalkerWorld {
protected:
    ObjectRecord* owner = nullptr;

    PartRecord* mount(int16_t set, int32_t kind, double dx, double dy, int32_t image = 0,
                      bool right = true)
    {
        standard_set = set;
        owner = gun_owner(200, 300.0, 216.0, right);
        return attached_part(attach_part_to_list_b(1, kind, owner, dx, dy, 0.0, nullptr, image));
    }

    // Runs the part for n frames and returns the frames in which bullets of
    // the kind appeared (one entry per bullet).
    std::vector<int32_t> fire_frames(PartRecord* part, int32_t kind, int32_t frames)
    {
        std::vector<int32_t> at;
        for (int32_t f = 0; f < frames; f++) {
            int32_t before = count_bullets(kind);
            update_part(part);
            for (int32_t n = count_bullets(kind) - before; n > 0; n--) at.push_back(f);
        }
        return at;
    }
};

static const EnemyBulletRecord* last_bullet(int32_t kind)
{
    const EnemyBulletRecord* found = nullptr;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == kind) found = &b;
    return found;
}

TEST_F(Guns, AimedGunsFireOneShotPerIntervalAtAPlayerAhead)
{
    struct Case {
        int16_t set;
        int32_t kind;
        bool casing;
    };
    const Case cases[] = {{0, 1, true}, {1, 1, false}, {3, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set);
        reset_hazard_world(40, 10);
        stand_player(550.0);
        PartRecord* gun = mount(c.set, c.kind, 3.0, -19.0);
        ASSERT_NE(gun, nullptr) << "the gun was not attached";
        int32_t interval = scale_by_difficulty(0, 64, 0);
        int32_t effects = count_live_effects();
        std::vector<int32_t> at = fire_frames(gun, 1, 3 * interval + 40);
        ASSERT_GE(at.size(), 2u);
        // The attack starts (and counts its first step) when the timer
        // reaches the interval; the shot leaves at step 16.
        EXPECT_EQ(at[0], interval + 14);
        EXPECT_EQ(at[1] - at[0], interval);
        const EnemyBulletRecord* b = last_bullet(1);
        EXPECT_EQ(b->base_speed, 2.5);
        EXPECT_EQ(b->speed, 2.0 * scale_speed_by_difficulty(2.5, 0));
        EXPECT_EQ(b->cull_armed, 1);
        EXPECT_LT(std::abs(angle_diff(b->angle, 0)), 16) << "toward the player on the right";
        EXPECT_EQ(count_live_effects() > effects, c.casing) << "a casing flies out";
    }
}

TEST_F(Guns, AimedGunHoldsFireAtAPlayerBehindAndWhileTheAreaIsCleared)
{
    for (int variant = 0; variant < 3; variant++) {
        reset_hazard_world(40, 10);
        stand_player(variant == 0 ? 50.0 : 550.0);
        PartRecord* gun = mount(0, 1, 3.0, -19.0);
        ASSERT_NE(gun, nullptr) << "the gun was not attached";
        if (variant == 1) area_cleared = 1;
        if (variant == 2) owner->facing_row = 2;   // turning
        EXPECT_TRUE(fire_frames(gun, 1, 400).empty()) << variant;
        if (variant == 1) {
            EXPECT_LE(gun->aux_s1, 1) << "an attack does not count on after the clear";
        }
    }
}

TEST_F(Guns, AimedGunTurnsWithinItsSectorOnly)
{
    // The player far above: the barrel stops 128 short of straight up.
    stand_player(310.0);
    player_y = -400.0;
    PartRecord* gun = mount(0, 1, 3.0, -19.0);
    ASSERT_NE(gun, nullptr) << "the gun was not attached";
    for (int i = 0; i < 200; i++) update_part(gun);
    EXPECT_NEAR(gun->base_angle, 896.0, 0.001);
    EXPECT_NEAR(gun->angle, 896.0, 0.001) << "drawn as aimed while facing right";
}

TEST_F(Guns, HeavyGunFiresAVolleyOfTenUnlessAirborneOrBlocked)
{
    difficulty = DIFFICULTY_INSANE;
    for (int variant = 0; variant < 3; variant++) {
        reset_hazard_world(40, 10);
        difficulty = DIFFICULTY_INSANE;
        stand_player(550.0);
        PartRecord* gun = mount(0, 5, 4.0, -22.0);
        ASSERT_NE(gun, nullptr) << "the gun was not attached";
        if (variant == 1) owner->airborne = 1;
        if (variant == 2) {
            owner->dir_x = 1;
            owner->wall_right = 1;
        }
        std::vector<int32_t> at = fire_frames(gun, 3, 180);
        if (variant != 0) {
            EXPECT_TRUE(at.empty()) << variant;
            continue;
        }
        // Timer 17 (mod 150) starts it; shots at commands 35 .. 80.
        ASSERT_EQ(at.size(), 10u);
        EXPECT_EQ(at[0], 17 + 33);
        for (size_t i = 1; i < at.size(); i++) EXPECT_EQ(at[i] - at[i - 1], 5);
        EXPECT_EQ(last_bullet(3)->base_speed, 2.9);
        EXPECT_EQ(last_bullet(3)->cull_armed, 0);
    }
}

TEST_F(Guns, HeavyGunTimerStandsStillInTheAir)
{
    stand_player(550.0);
    PartRecord* gun = mount(0, 5, 4.0, -22.0);
    ASSERT_NE(gun, nullptr) << "the gun was not attached";
    for (int i = 0; i < 10; i++) update_part(gun);
    int32_t timer = gun->fire_timer;
    owner->airborne = 1;
    for (int i = 0; i < 10; i++) update_part(gun);
    EXPECT_EQ(gun->fire_timer, timer);
}

TEST_F(Guns, HeavyGunKeepsItsVolleyTimingWithoutBulletsAfterTheClear)
{
    difficulty = DIFFICULTY_INSANE;
    stand_player(550.0);
    PartRecord* gun = mount(0, 5, 4.0, -22.0);
    ASSERT_NE(gun, nullptr) << "the gun was not attached";
    for (int i = 0; i < 18; i++) update_part(gun);
    ASSERT_GT(gun->aux_s1, 0);
    area_cleared = 1;
    EXPECT_TRUE(fire_frames(gun, 3, 100).empty());
    EXPECT_EQ(gun->aux_s1, 0) << "the volley ran out";
}

TEST_F(Guns, LanceThrustsAtATouchingPlayerThenWaitsTheInterval)
{
    // The player stands within the lance's reach ahead of the walker.
    stand_player(345.0);
    PartRecord* lance = mount(0, 9, 3.0, -19.0);
    ASSERT_NE(lance, nullptr) << "the lance was not attached";
    int32_t interval = scale_by_difficulty(0, 32, 0);
    std::vector<int32_t> starts;
    int32_t out_frames = 0;
    int32_t max_image = 0;
    for (int32_t f = 0; f < 2 * interval + 60; f++) {
        int16_t before = lance->aux_s1;
        update_part(lance);
        if (before == 0 && lance->aux_s1 >= 2) starts.push_back(f);
        if (lance->hit_mode == HIT_TOUCH_ONLY) out_frames++;
        if (lance->image > max_image) max_image = lance->image;
    }
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(starts[0], 0) << "at once, in the first frame of contact";
    // The timer is 1 in the first frame of contact and counts on: the next
    // thrust starts when it is a multiple of the interval again.
    EXPECT_EQ(starts[1] - starts[0], interval - 1);
    EXPECT_EQ(max_image, 5);
    EXPECT_EQ(out_frames, 16 * (int32_t)starts.size()) << "out 16 frames per thrust";
    EXPECT_EQ(lance->contact_value, 32);
}

TEST_F(Guns, LanceWaitsForAPlayerInReach)
{
    stand_player(600.0);
    PartRecord* lance = mount(0, 9, 3.0, -19.0);
    ASSERT_NE(lance, nullptr) << "the lance was not attached";
    for (int i = 0; i < 300; i++) update_part(lance);
    EXPECT_EQ(lance->aux_s1, 0);
    EXPECT_EQ(lance->fire_timer, 1) << "held while nothing touches";
}

TEST_F(Guns, DashingLanceReachesFar)
{
    // About 140 px ahead: beyond the plain lance, within the dashing one.
    for (bool dashing : {false, true}) {
        reset_hazard_world(40, 10);
        stand_player(445.0);
        PartRecord* lance = mount(3, 9, 3.0, -20.0);
        ASSERT_NE(lance, nullptr) << "the lance was not attached";
        owner->walk_flag[0] = dashing ? 1 : 0;
        for (int i = 0; i < 3; i++) update_part(lance);
        EXPECT_EQ(lance->aux_s1 != 0, dashing);
        EXPECT_EQ(lance->hit_r[5], 8) << "the long reach is only for the test";
        EXPECT_EQ(lance->contact_value, 48);
    }
}

TEST_F(Guns, BodyBarrelFollowsTheBodyAngleAndRecoilsOnItsShots)
{
    standard_set = 2;
    owner = gun_owner(200, 300.0, 216.0, false);
    PartRecord* barrel = attach_part_to_list_a(2, 1, owner, -9.0, -6.0, 512.0, nullptr, 0);
    ASSERT_NE(barrel, nullptr) << "the barrel was not attached";
    owner->angle = 1000;   // aimed 24 up from straight ahead (left)
    update_part(barrel);
    EXPECT_EQ(barrel->base_angle, 488.0);
    EXPECT_EQ(barrel->recoil, 0.0);
    owner->phase = 1;
    update_part(barrel);
    EXPECT_GT(barrel->recoil, 0.0);
}
