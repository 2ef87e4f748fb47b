// The walker guns, each on a bare owner that stands still and sees the
// player: aim sectors, fire gates and timing, volleys, lance thrusts and the
// body gunner's barrel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    // On NORMAL the interval is 64 x 3610 / 1000 = 231 frames (2435 in the
    // fourth set's blended row: 155), and the speed twice 2.5 scaled by the
    // speed factor, 700 per mille (835): 2 x 2.5 x factor / 850 x 1.25.
    struct Case {
        int16_t set;
        int32_t kind;
        bool casing;
        int32_t interval;
        double speed;
    };
    const Case cases[] = {{0, 1, true, 231, 5.147059},
                          {1, 1, false, 231, 5.147059},
                          {3, 1, true, 155, 6.139706}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set);
        reset_hazard_world(40, 10);
        stand_player(550.0);
        PartRecord* gun = mount(c.set, c.kind, 3.0, -19.0);
        ASSERT_NE(gun, nullptr) << "the gun was not attached";
        const int32_t interval = c.interval;
        int32_t effects = count_live_effects();
        std::vector<int32_t> at = fire_frames(gun, 1, 3 * interval + 40);
        // The attack starts (and counts its first step) when the timer
        // reaches the interval; the shot leaves at step 16.
        EXPECT_EQ(at, (std::vector<int32_t>{interval + 14, 2 * interval + 14, 3 * interval + 14}));
        ASSERT_FALSE(at.empty());
        const EnemyBulletRecord* b = last_bullet(1);
        EXPECT_EQ(b->base_speed, 2.5);
        EXPECT_NEAR(b->speed, c.speed, 1e-6);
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
        int32_t effects = count_live_effects();
        double kick = 0.0;
        for (int f = 0; f < 400; f++) {
            update_part(gun);
            kick = std::fmax(kick, gun->recoil);
        }
        EXPECT_EQ(count_bullets(1), 0) << variant;
        EXPECT_EQ(kick, 0.0) << "no recoil: " << variant;
        EXPECT_EQ(count_live_effects(), effects) << "no casing: " << variant;
        if (variant == 1) {
            EXPECT_LE(gun->aux_s1, 1) << "an attack does not count on after the clear";
        }
    }
}

TEST_F(Guns, AimedGunTurnsWithinItsSectorOnly)
{
    // The player far above: the barrel stops 128 short of straight up, on
    // either side; once the owner is unaware it turns back straight ahead.
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "facing right" : "facing left");
        reset_hazard_world(40, 10);
        stand_player(right ? 310.0 : 290.0);
        player_y = -400.0;
        PartRecord* gun = mount(0, 1, 0.0, -19.0, 0, right);
        ASSERT_NE(gun, nullptr) << "the gun was not attached";
        for (int i = 0; i < 200; i++) update_part(gun);
        EXPECT_NEAR(gun->base_angle, right ? 896.0 : 640.0, 0.001);
        EXPECT_NEAR(gun->angle, right ? 896.0 : 128.0, 0.001)
            << "drawn as aimed facing right, half a turn round facing left";
        owner->awareness = AWARE_UNAWARE;
        for (int i = 0; i < 60; i++) update_part(gun);
        EXPECT_NEAR(gun->base_angle, right ? 0.0 : 512.0, 0.001);
    }
}

// The shot leaves the muzzle, L px along the barrel and k px to the side the
// owner faces; the attack ends 16 frames after the shot. The barrel is drawn
// half a turn round while the owner faces left or turns from the left.
TEST_F(Guns, AimedGunsShootFromTheirMuzzleOnEitherSide)
{
    struct Case {
        int16_t set;
        double length, side;
    };
    const Case cases[] = {{0, 51.0, 11.0}, {1, 40.0, 10.0}, {3, 50.0, 9.0}};
    for (const Case& c : cases) {
        for (bool right : {true, false}) {
            SCOPED_TRACE(testing::Message() << "set " << c.set << (right ? " right" : " left"));
            reset_hazard_world(40, 10);
            stand_player(right ? 550.0 : 50.0);
            PartRecord* gun = mount(c.set, 1, 3.0, -19.0, 0, right);
            ASSERT_NE(gun, nullptr) << "the gun was not attached";
            for (int f = 0; f < 400 && count_bullets(1) == 0; f++) update_part(gun);
            const EnemyBulletRecord* b = last_bullet(1);
            ASSERT_NE(b, nullptr) << "no shot";
            double s = right ? c.side : -c.side;
            EXPECT_NEAR(b->x, rotate_x(gun->x, c.length, s, gun->base_angle), 1e-9);
            EXPECT_NEAR(b->y, rotate_y(gun->y + gun->body_dy, c.length, s, gun->base_angle),
                        1e-9);
            int32_t rest = 0;
            while (gun->aux_s1 != 0 && rest < 100) {
                update_part(gun);
                rest++;
            }
            EXPECT_EQ(rest, 16);
            for (int16_t row : {0, 1, 2, 3}) {
                owner->facing_row = row;
                update_part(gun);
                EXPECT_EQ(gun->angle,
                          row <= 1 ? wrap_angle_f(gun->base_angle + 512.0) : gun->base_angle)
                    << "row " << row;
            }
        }
    }
}

// An attack starts only while the barrel lies less than 64 from its aim. The
// player far above holds the aim at the sector's upper edge, 896 exactly;
// the barrel is set off it, either way, just before the gun's moment.
TEST_F(Guns, AimedGunStartsOnlyNearItsAim)
{
    struct Case {
        double off;
        bool starts;
    } cases[] = {{0, true},    {63, true},   {64, false},  {65, false},
                 {-63, true},  {-64, false}, {-65, false}};
    const int32_t interval = scale_by_difficulty(0, 64, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.off << " off the aim");
        reset_hazard_world(40, 10);
        stand_player(310.0);
        player_y = -400.0;
        PartRecord* gun = mount(0, 1, 3.0, -19.0);
        ASSERT_NE(gun, nullptr) << "the gun was not attached";
        for (int32_t f = 0; f < interval; f++) update_part(gun);
        ASSERT_EQ(gun->aux_s1, 0);
        gun->base_angle = 896.0 + c.off;
        update_part(gun);
        EXPECT_EQ(gun->aux_s1 > 0, c.starts);
    }
}

// A walker in a slot with id % 5 == 2 times its attacks by balance entry 1
// (a shorter interval on NORMAL), still not before the entry-0 readiness.
TEST_F(Guns, FifthSlotGunsKeepTheirOwnCadence)
{
    standard_set = 0;
    owner = gun_owner(202, 300.0, 216.0, true);
    PartRecord* gun = attached_part(attach_part_to_list_b(1, 1, owner, 3.0, -19.0, 0.0, nullptr, 0));
    ASSERT_NE(gun, nullptr) << "the gun was not attached";
    stand_player(550.0);
    // On NORMAL its moments come every 64 x 2560 / 1000 = 163 frames, but
    // it is ready only 64 x 3610 / 1000 = 231 frames after its last attack:
    // the first moment it takes is 326, the next after 326 + 231 is 652;
    // each shot leaves 14 frames after its moment.
    std::vector<int32_t> at = fire_frames(gun, 1, 924);
    EXPECT_EQ(at, (std::vector<int32_t>{326 + 14, 652 + 14}));
}

TEST_F(Guns, HeavyGunFiresAVolleyOfTenUnlessAirborneOrBlocked)
{
    difficulty = DIFFICULTY_INSANE;
    for (int variant = 0; variant < 4; variant++) {
        SCOPED_TRACE(testing::Message() << "variant " << variant);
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
        if (variant == 3) {
            // Taking off as its moment comes: the timer stands at the moment
            // while the walker is in the air.
            for (int f = 0; f < 17; f++) update_part(gun);
            owner->airborne = 1;
        }
        int32_t effects = count_live_effects();
        int32_t top_image = 0;
        std::vector<int32_t> at;
        for (int32_t f = 0; f < 180; f++) {
            int32_t before = count_bullets(3);
            update_part(gun);
            if (count_bullets(3) > before) at.push_back(f);
            top_image = std::max(top_image, gun->image);
        }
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
        EXPECT_EQ(top_image, 3) << "the barrel spins through its four frames";
        EXPECT_EQ(count_live_effects() - effects, 10) << "a casing per shot";
        EXPECT_EQ(gun->angle, wrap_angle_f(gun->base_angle + 512.0))
            << "drawn half a turn round facing right";
    }
}

// In a slot with id % 5 == 2 the heavy gun's cycle and moment come from
// balance entry 1; on NORMAL the first moment lies before the readiness, so
// the first volley waits a whole cycle: the cycle is 150 x 2560 / 1000 =
// 384 frames, the moment 17 x 2560 / 1000 = 43, before the readiness at
// 15 x 3610 / 1000 = 54; the first shot leaves 33 frames after the moment.
TEST_F(Guns, FifthSlotHeavyGunWaitsForItsMoment)
{
    standard_set = 0;
    owner = gun_owner(202, 300.0, 216.0, true);
    PartRecord* gun = attached_part(attach_part_to_list_b(1, 5, owner, 4.0, -22.0, 0.0, nullptr, 0));
    ASSERT_NE(gun, nullptr) << "the gun was not attached";
    stand_player(550.0);
    std::vector<int32_t> at = fire_frames(gun, 3, 384 + 43 + 40);
    ASSERT_FALSE(at.empty());
    EXPECT_EQ(at[0], 384 + 43 + 33);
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
    const int32_t interval = 115;   // 32 x 3610 / 1000 on NORMAL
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
    // At once, in the first frame of contact; the timer is 1 then and counts
    // on: the next thrust starts when it is a multiple of the interval again,
    // and the timer is set back to 1, so they come 114 frames apart.
    EXPECT_EQ(starts, (std::vector<int32_t>{0, 114, 228}));
    EXPECT_EQ(max_image, 5);
    EXPECT_EQ(out_frames, 16 * (int32_t)starts.size()) << "out 16 frames per thrust";
    EXPECT_EQ(lance->contact_value, 32);
    EXPECT_EQ(lance->hit_r[0], 16);
    EXPECT_EQ(lance->hit_r[1], 10);
    EXPECT_EQ(lance->hit_dx[1], -16);
    EXPECT_EQ(lance->hit_r[2], -1);
}

// Drawn back one image on every fourth tick of the lance: from fully out
// (image 5) five steps, four ticks apart.
TEST_F(Guns, LanceDrawsBackSlowly)
{
    stand_player(345.0);
    PartRecord* lance = mount(0, 9, 3.0, -19.0);
    ASSERT_NE(lance, nullptr) << "the lance was not attached";
    std::vector<int32_t> step_ticks;
    for (int32_t f = 0; f < 80; f++) {
        const int16_t image = lance->image;
        const int32_t tick = lance->ticks;   // the tick its routine sees
        update_part(lance);
        if (lance->image < image) step_ticks.push_back(tick);
    }
    ASSERT_EQ(step_ticks.size(), 5u) << "five images back from fully out";
    for (size_t i = 0; i < step_ticks.size(); i++) {
        EXPECT_EQ(step_ticks[i] % 4, 0) << i;
        if (i > 0) {
            EXPECT_EQ(step_ticks[i] - step_ticks[i - 1], 4) << i;
        }
    }
}

// The lance aims within 64 of straight ahead, or straight ahead at a player
// behind it, and turns only while its owner sees the player; it is drawn
// half a turn round facing left.
TEST_F(Guns, LanceAimsNarrowlyAhead)
{
    struct Case {
        const char* name;
        bool right;
        double player_x, player_y;
        int16_t awareness;
        double aim;
    };
    const Case cases[] = {
        {"far above, right", true, 420.0, -300.0, AWARE_ALERTED, 960.0},
        {"far below, right", true, 420.0, 700.0, AWARE_ALERTED, 64.0},
        {"far above, left", false, 180.0, -300.0, AWARE_ALERTED, 576.0},
        {"behind, right", true, 100.0, -300.0, AWARE_ALERTED, 0.0},
        {"behind, left", false, 500.0, -300.0, AWARE_ALERTED, 512.0},
        {"above, unseen", true, 420.0, -300.0, AWARE_AWARE, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_hazard_world(40, 10);
        place_player(c.player_x, c.player_y);
        PartRecord* lance = mount(0, 9, 3.0, -19.0, 0, c.right);
        ASSERT_NE(lance, nullptr) << "the lance was not attached";
        owner->awareness = c.awareness;
        for (int i = 0; i < 100; i++) update_part(lance);
        EXPECT_NEAR(lance->base_angle, c.aim, 0.001);
        EXPECT_NEAR(lance->angle, c.right ? c.aim : wrap_angle_f(c.aim + 512.0), 0.001);
        EXPECT_EQ(lance->aux_s1, 0) << "no thrust: nothing touches";
    }
}

TEST_F(Guns, LanceWaitsForAPlayerInReach)
{
    stand_player(600.0);
    PartRecord* lance = mount(0, 9, 3.0, -19.0);
    ASSERT_NE(lance, nullptr) << "the lance was not attached";
    for (int i = 0; i < 300; i++) update_part(lance);
    EXPECT_EQ(lance->aux_s1, 0);
    EXPECT_EQ(lance->fire_timer, 1) << "held while nothing touches";

    // Touching, but its owner in the air: no thrust either.
    reset_hazard_world(40, 10);
    stand_player(345.0);
    lance = mount(0, 9, 3.0, -19.0);
    ASSERT_NE(lance, nullptr) << "the lance was not attached";
    owner->airborne = 1;
    for (int i = 0; i < 100; i++) {
        update_part(lance);
        ASSERT_EQ(lance->aux_s1, 0) << "no thrust in the air";
    }
}

TEST_F(Guns, DashingLanceReachesFar)
{
    // About 140 px ahead: beyond the plain lance, within the dashing one.
    for (bool dashing : {false, true}) {
        SCOPED_TRACE(dashing ? "dashing" : "walking");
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
    EXPECT_EQ(barrel->angle, 488.0) << "drawn as aimed facing left";
    owner->phase = 1;
    update_part(barrel);
    EXPECT_GT(barrel->recoil, 0.0);
    owner->facing_row = 3;
    owner->angle = 24;
    update_part(barrel);
    EXPECT_EQ(barrel->base_angle, 24.0);
    EXPECT_EQ(barrel->angle, 536.0) << "drawn half a turn round facing right";
}

// The guns ride the owner's stride: 2 px along the bob (the body gunner's
// barrel not at all). With the stride phase at 0 that is 4 px up.
TEST_F(Guns, GunsBobWithTheStride)
{
    struct Case {
        int16_t set;
        int32_t kind, image;
        double bob;
    };
    const Case cases[] = {{0, 1, 0, 2.0}, {1, 1, 0, 2.0}, {3, 1, 0, 2.0}, {0, 5, 0, 2.0},
                          {0, 9, 0, 2.0}, {3, 9, 0, 2.0}, {2, 1, 0, 0.0}, {0, 13, 0, 2.0},
                          {1, 13, 0, 2.0}, {3, 13, 0, 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " kind " << c.kind);
        reset_hazard_world(40, 10);
        stand_player(550.0);
        PartRecord* gun = mount(c.set, c.kind, 0.0, 0.0, c.image);
        ASSERT_NE(gun, nullptr) << "the gun was not attached";
        owner->bob_phase = 0;
        update_part(gun);
        update_part(gun);
        EXPECT_DOUBLE_EQ(gun->y, 216.0 - 2.0 * c.bob);
        EXPECT_NEAR(gun->x, 300.0, 1e-9);
    }
}
