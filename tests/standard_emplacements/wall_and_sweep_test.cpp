// The wall gun of the second set (hidden in the wall, out while the alarm
// runs, never removed) and the sweeping guns, run through the real
// dispatchers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/progress.h"
#include "core/random.h"
#include "front/sound.h"
#include "gun_world.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

constexpr int32_t WALL_GUN = 18;
constexpr double OUT_X = 400.0;
constexpr double OUT_Y = 208.0;

class WallGun : public ::testing::Test {
protected:
    void SetUp() override { reset_gun_world(1, 13, 150.0, 200.0); }
    void TearDown() override { reset_gun_world(0, 1, -1000.0, 0.0); }

    // Facing left (spawn parameter 2): it hides 64 px to the right.
    ObjectRecord* wall_gun() { return place_body(WALL_GUN, OUT_X, OUT_Y, 2); }

    static void raise_alarm()
    {
        alarm_timer = 1;
        alarm_counter = 1;
        player_known_x = player_x;
        player_known_y = player_y;
    }
};

TEST_F(WallGun, StartsHiddenAndUnhittable)
{
    ObjectRecord* o = wall_gun();
    ASSERT_EQ(o->state, STATE_ACTIVE);
    EXPECT_EQ(o->angle, 512);
    EXPECT_DOUBLE_EQ(o->x, OUT_X + 64.0);
    EXPECT_DOUBLE_EQ(o->y, OUT_Y);
    EXPECT_EQ(o->hit_mode, HIT_NEITHER);
    EXPECT_EQ(o->hp, 80);
    EXPECT_EQ(o->facing_row, 0);
    PartRecord* gun = part_in_list(o, false, 0);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->kind, 20);
    EXPECT_DOUBLE_EQ(gun->view_margin, 40.0);
    EXPECT_EQ(gun->bright, 255);
    run_object(o, 200);   // no alarm: it stays in the wall
    EXPECT_EQ(o->phase, 0);
    EXPECT_DOUBLE_EQ(o->x, OUT_X + 64.0);
}

TEST_F(WallGun, ComesOutOnTheFirstAlarmFrameAndFiresOnlyWhenOut)
{
    ObjectRecord* o = wall_gun();
    PartRecord* gun = part_in_list(o, false, 0);
    raise_alarm();
    run_object(o, 1);
    EXPECT_EQ(o->phase, 1);
    for (int32_t frame = 1; frame <= 16; frame++) {
        run_object(o, 1);
        EXPECT_EQ(o->hit_mode, HIT_TOUCH_AND_SHOT);
        EXPECT_EQ(gun->aux_s1, 0) << frame;
    }
    EXPECT_DOUBLE_EQ(o->x, OUT_X);
    EXPECT_EQ(o->phase, 2);

    ASSERT_TRUE(run_until(o, 1500, [&] { return gun->aux_s1 == 2; }));
    // In a burst the gun follows the player at half its idle turn rate.
    place_player(150.0, 40.0);
    double before = gun->base_angle;
    run_object(o, 1);
    EXPECT_NEAR(std::fabs(wrap_angle_f(gun->base_angle - before + 512.0) - 512.0), 3.2, 1e-6)
        << "the turn within a burst";
    place_player(150.0, 200.0);
    // Seed 39 draws 165, 923, 29813, 23402: each % 33 less 16 gives both
    // ends of the spread. Each shot leaves along the barrel of its frame,
    // on commands 8, 12, 16 and 20.
    game_srand(39);
    std::vector<int32_t> shots_at, spread;
    for (int32_t f = 0; f < 19; f++) {
        const int32_t before = count_bullets(1);
        const int32_t barrel = (int32_t)gun->base_angle;
        run_object(o, 1);
        if (count_bullets(1) > before) {
            shots_at.push_back(gun->aux_s1);
            spread.push_back(angle_diff(last_bullet(1)->angle, barrel));
        }
    }
    EXPECT_EQ(shots_at, (std::vector<int32_t>{8, 12, 16, 20}));
    EXPECT_EQ(spread, (std::vector<int32_t>{-16, 16, -2, -11}));
    EXPECT_EQ(gun->aux_s1, 0);
    EXPECT_EQ(count_bullets(1), 4);
    const EnemyBulletRecord* b = last_bullet(1);
    EXPECT_DOUBLE_EQ(b->base_speed, 3.2);
    EXPECT_EQ(b->cull_armed, 0);

    // The alarm ends: back into the wall, ready to come out at once.
    alarm_timer = 0;
    run_object(o, 1);
    EXPECT_EQ(o->phase, 0);
    EXPECT_EQ(o->counter_a, 160);
    run_object(o, 20);
    EXPECT_DOUBLE_EQ(o->x, OUT_X + 64.0);
    EXPECT_EQ(o->hit_mode, HIT_NEITHER);
}

TEST_F(WallGun, ShotDownItRetractsAndNeedsAWholeWarmUp)
{
    ObjectRecord* o = wall_gun();
    PartRecord* gun = part_in_list(o, false, 0);
    raise_alarm();
    run_object(o, 20);
    ASSERT_EQ(o->phase, 2);
    gun->base_angle = 536.0;   // turned off its wall gun's direction
    o->hp = 0;
    o->state = STATE_DYING;
    run_object(o, 1);
    EXPECT_EQ(se_requests[SE_ENEMY_DEATH1], 1);
    EXPECT_EQ(o->phase, 0);
    EXPECT_EQ(gun->state, STATE_DYING);
    ASSERT_TRUE(run_until(o, 30, [&] { return o->state == STATE_ACTIVE; }));
    EXPECT_DOUBLE_EQ(gun->base_angle, 512.0) << "turned back to its wall gun's direction";
    EXPECT_DOUBLE_EQ(o->x, OUT_X + 64.0);
    EXPECT_EQ(o->hit_mode, HIT_NEITHER);
    run_object(o, 1);
    EXPECT_EQ(gun->state, STATE_ACTIVE);
    EXPECT_EQ(gun->owner, o);

    // Under a running alarm: 160 frames counted from 0 (one already passed).
    run_object(o, 158);
    EXPECT_EQ(o->phase, 0);
    run_object(o, 1);
    EXPECT_EQ(o->phase, 1);
    EXPECT_EQ(o->hp, 80);
    EXPECT_EQ(o->max_hp, 80);
}

TEST_F(WallGun, OnlyCountsAlarmNearWhereItWasRaised)
{
    ObjectRecord* o = wall_gun();
    raise_alarm();
    player_known_x = OUT_X + 64.0 + 960.0;
    run_object(o, 300);
    EXPECT_EQ(o->phase, 0);
    EXPECT_EQ(o->counter_a, 160);
}

// The sweeping gun of the large walker variant, on a stand-in owner that
// never moves and is kept alerted.
class SweepingGun : public ::testing::Test {
protected:
    void SetUp() override { reset_gun_world(0, 1, 150.0, 200.0); }
    void TearDown() override { reset_gun_world(0, 1, -1000.0, 0.0); }
};

TEST_F(SweepingGun, BurstSweepsAcrossTheAimAndEndsAtTheFarSide)
{
    ObjectRecord* owner = make_object(GUN_BODY_SLOT, 400.0, 200.0);
    owner->kind = 20;   // no routine of its own
    PartRecord* gun = attach_part_to_list_b(0, 20, owner, 0, 0, 512, nullptr, 1) >= 0
                          ? &part_pool[owner->list_b[0]]
                          : nullptr;
    ASSERT_NE(gun, nullptr);
    auto frame = [&] {
        alert_to_player(owner);
        update_object(owner, owner->slot);
    };
    frame();
    EXPECT_DOUBLE_EQ(gun->view_margin, 32.0);
    frame();
    EXPECT_DOUBLE_EQ(gun->view_margin, 48.0);
    int32_t n = 0;
    while (gun->aux_s1 != 2 && n++ < 2000) frame();
    ASSERT_EQ(gun->aux_s1, 2);
    EXPECT_GT(gun->aux_d1, 63.0);   // idle it swung to one side; the burst has begun

    double first_offset = 999.0, last_offset = 999.0;
    std::vector<int32_t> shot_counts;   // the burst's frame count at each shot
    while (gun->aux_s1 != 0 && n++ < 4000) {
        int32_t before = count_bullets(3);
        double drawn = gun->angle;
        frame();
        if (count_bullets(3) > before) {
            EXPECT_EQ(last_bullet(3)->angle, angle_index(drawn));
            double offset = angle_diff_f(drawn, gun->base_angle);
            if (shot_counts.empty()) first_offset = offset;
            last_offset = offset;
            shot_counts.push_back(gun->aux_s1);
        }
    }
    EXPECT_EQ(gun->aux_s1, 0) << "the burst ends once the sweep reaches the far side";
    // On NORMAL a shot every 15 x 2560 / 1000 = 38 frames of the burst; the
    // sweep runs down by 1.5 x 1000 / 2560 = 0.586 a frame, 128 in 219
    // frames.
    EXPECT_EQ(shot_counts, (std::vector<int32_t>{38, 76, 114, 152, 190}));
    EXPECT_GT(first_offset, 30.0);
    EXPECT_LT(last_offset, -30.0);
    EXPECT_LE(gun->aux_d1, -64.0 + 1e-9);
}

TEST_F(SweepingGun, DestroyedItLeavesTwoBlasts)
{
    ObjectRecord* owner = make_object(GUN_BODY_SLOT, 400.0, 200.0);
    owner->kind = 20;
    ASSERT_GE(attach_part_to_list_b(0, 20, owner, 0, 0, 512, nullptr, 1), 0);
    PartRecord* gun = &part_pool[owner->list_b[0]];
    run_object(owner, 3);
    owner->state = 4;   // a falling wreck keeps running its parts
    run_object(owner, 1);
    EXPECT_EQ(gun->state, STATE_DYING);
    const double x = gun->x, y = gun->y;
    ASSERT_DOUBLE_EQ(gun->base_angle, 512.0);
    run_object(owner, 1);
    EXPECT_EQ(gun->state, STATE_FREE);
    // One at the muzzle end, 32 px along the barrel, one at the mount; both
    // in the middle effect layer.
    std::vector<int32_t> slots;
    for (int32_t i = 0; i < EFFECT_POOL_SIZE; i++)
        if (effect_pool[i].state != 0) slots.push_back(i);
    ASSERT_EQ(slots.size(), 2u);
    for (int32_t i : slots) {
        EXPECT_GE(i, EFFECT_LAYER_FIRST[1]) << i;
        EXPECT_LT(i, EFFECT_LAYER_FIRST[2]) << i;
    }
    EXPECT_DOUBLE_EQ(effect_pool[slots[0]].x, x - 32.0);
    EXPECT_DOUBLE_EQ(effect_pool[slots[1]].x, x);
    EXPECT_DOUBLE_EQ(effect_pool[slots[0]].y, y);
    EXPECT_DOUBLE_EQ(effect_pool[slots[1]].y, y);
}

// The fourth set's cannon keeps sweeping after the area is cleared until its
// sweep ends, without a bullet.
TEST(SweepingCannon, FinishesItsSweepWithoutBulletsOnceCleared)
{
    reset_gun_world(3, 37, 250.0, 230.0);
    ObjectRecord* o = place_body(6, 400.0, 48.0);
    PartRecord* gun = part_in_list(o, false, 0);
    ASSERT_TRUE(run_until(o, 3000, [&] { return count_bullets(3) == 1; }));
    EXPECT_DOUBLE_EQ(last_bullet(3)->base_speed, 2.4);
    area_cleared = 1;
    int32_t command = gun->aux_s1;
    ASSERT_TRUE(run_until(o, 2000, [&] { return gun->aux_s1 == 0; }));
    EXPECT_GT(command, 0);
    EXPECT_EQ(count_bullets(3), 1);
    EXPECT_LE(gun->aux_d1, -80.0 + 1e-9);
    reset_gun_world(0, 1, -1000.0, 0.0);
}

// The cannon's sweep starts on the far side of its aim from the player's side
// when the burst begins: the first shot leaves turned away from where the
// last one goes, mirrored for a player on the other side.
TEST(SweepingCannon, SweepStartsFromThePlayersSide)
{
    for (double player : {250.0, 550.0}) {
        SCOPED_TRACE(player);
        reset_gun_world(3, 37, player, 230.0);
        ObjectRecord* o = place_body(6, 400.0, 48.0);
        PartRecord* gun = part_in_list(o, false, 0);
        ASSERT_TRUE(run_until(o, 3000, [&] { return count_bullets(3) == 1; }));
        double first = angle_diff_f(gun->angle, gun->base_angle);
        ASSERT_TRUE(run_until(o, 2000, [&] { return gun->aux_s1 == 0; }));
        double last = angle_diff_f(gun->angle, gun->base_angle);
        if (player < 400.0) {
            EXPECT_GT(first, 30.0);
            EXPECT_LT(last, -30.0);
        } else {
            EXPECT_LT(first, -30.0);
            EXPECT_GT(last, 30.0);
        }
    }
    reset_gun_world(0, 1, -1000.0, 0.0);
}
