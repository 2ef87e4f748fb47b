// Emplacements, turrets and their guns, run through the real object and part
// dispatchers: set-up, turning, the scatter and heavy bursts, the wrecks and
// the fourth set's fixed emplacements.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "core/random.h"
#include "front/screen.h"
#include "front/sound.h"
#include "gun_world.h"
#include "player/effects/effects.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

constexpr double BODY_X = 400.0;
constexpr double BODY_Y = 208.0;
constexpr double PLAYER_LEFT_X = 150.0;
constexpr double PLAYER_Y = 200.0;

class Emplacements : public ::testing::Test {
protected:
    void SetUp() override { reset_gun_world(0, 1, PLAYER_LEFT_X, PLAYER_Y); }
    void TearDown() override { reset_gun_world(0, 1, -1000.0, 0.0); }
};

TEST_F(Emplacements, SetUpFollowsTheBodyTable)
{
    struct Case {
        int16_t set;
        int32_t kind;
        int32_t hp, score;
        double y_shift;
        bool gun_in_b;
        int32_t gun_kind, gun_image;
        double gun_radius;
        int32_t gun_bright;
        int16_t first_radius;
    } cases[] = {
        {0, 6, 204, 1400, -32, false, 10, 0, 48, 192, 34},
        {1, 6, 128, 1100, -16, true, 10, 0, 32, 255, 18},
        {0, 16, 320, 1700, 16, false, 20, 0, 32, 255, 24},
        {1, 16, 320, 1700, 16, true, 20, 1, 32, 255, 18},
        {3, 5, 128, 1100, -15, false, 6, 0, 32, 192, 26},
        {3, 6, 640, 2500, -13, false, 7, 0, 64, 192, 34},
    };
    for (const Case& c : cases) {
        reset_gun_world(c.set, 1, PLAYER_LEFT_X, PLAYER_Y);
        ObjectRecord* o = place_body(c.kind, BODY_X, BODY_Y);
        SCOPED_TRACE(testing::Message() << "set " << c.set << " kind " << c.kind);
        ASSERT_EQ(o->state, STATE_ACTIVE);
        EXPECT_EQ(o->hp, c.hp);
        EXPECT_EQ(o->max_hp, c.hp);
        EXPECT_EQ(o->score, c.score);
        EXPECT_DOUBLE_EQ(o->y, BODY_Y + c.y_shift);
        EXPECT_EQ(o->hit_r[0], c.first_radius);
        EXPECT_EQ(o->body_half_w, o->map_half_w);
        EXPECT_EQ(o->body_down, o->map_down);
        PartRecord* gun = part_in_list(o, c.gun_in_b, 0);
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->kind, c.gun_kind);
        EXPECT_EQ(gun->image, c.gun_image);
        // The gun sets itself up on the same frame, after its body.
        EXPECT_EQ(gun->state, STATE_ACTIVE);
        EXPECT_DOUBLE_EQ(gun->view_margin, c.gun_radius);
        EXPECT_EQ(gun->bright, c.gun_bright);
    }
}

TEST_F(Emplacements, FacesThePlayersSideAtSetUp)
{
    ObjectRecord* left = place_body(6, BODY_X, BODY_Y);
    EXPECT_EQ(left->facing_row, 0);
    place_player(BODY_X + 100, PLAYER_Y);
    ObjectRecord* right = spawn_at(GUN_BODY_SLOT + 1, 6, BODY_X, BODY_Y, 0);
    update_object(right, right->slot);
    EXPECT_EQ(right->facing_row, 3);
}

// The scatter-burst guns: five shots, 8 frames apart, each up to 32 either
// side of the barrel by a draw of the random numbers, then idle at 44.
TEST_F(Emplacements, ScatterGunsFireFiveShotBursts)
{
    struct Case {
        int16_t set;
        int32_t kind;
        bool gun_in_b;
        double body_y, player_y;
    } cases[] = {
        {1, 6, true, BODY_Y, PLAYER_Y},
        {1, 16, true, 144.0, 120.0},
        {0, 16, false, 144.0, 120.0},
    };
    for (const Case& c : cases) {
        reset_gun_world(c.set, 1, PLAYER_LEFT_X, c.player_y);
        SCOPED_TRACE(testing::Message() << "set " << c.set << " kind " << c.kind);
        ObjectRecord* o = place_body(c.kind, BODY_X, c.body_y);
        PartRecord* gun = part_in_list(o, c.gun_in_b, 0);
        ASSERT_NE(gun, nullptr);
        // The burst counter starts at 1 and counts on the same frame.
        ASSERT_TRUE(run_until(o, 2000, [&] { return gun->aux_s1 == 2; }));
        EXPECT_EQ(o->awareness, AWARE_ALERTED);
        EXPECT_EQ(count_bullets(1), 0);
        // Seed 267 draws 910, 26728, 6844, 4813, 10334: each % 65 less 32
        // gives both ends of the spread.
        game_srand(267);
        std::vector<int32_t> shots_at, spread;
        for (int32_t frame = 0; frame < 42; frame++) {
            const int32_t before = count_bullets(1);
            const int32_t barrel = (int32_t)gun->base_angle;
            update_object(o, o->slot);
            if (count_bullets(1) > before) {
                shots_at.push_back(gun->aux_s1);
                spread.push_back(angle_diff(last_bullet(1)->angle, barrel));
            }
        }
        EXPECT_EQ(shots_at, (std::vector<int32_t>{8, 16, 24, 32, 40}));
        EXPECT_EQ(spread, (std::vector<int32_t>{-32, -19, -13, -29, 32}));
        EXPECT_EQ(gun->aux_s1, 0);
        EXPECT_EQ(count_bullets(1), 5);
        const EnemyBulletRecord* b = last_bullet(1);
        EXPECT_DOUBLE_EQ(b->base_speed, 1.9);
        // Twice 1.9 scaled by NORMAL's 700 per mille: 2 x 1.9 x 700 / 850 x 1.25.
        EXPECT_NEAR(b->speed, 3.911765, 1e-6);
        EXPECT_EQ(b->cull_armed, 0);
    }
}

TEST_F(Emplacements, BurstStopsWhereItWasWhenTheAreaIsCleared)
{
    reset_gun_world(1, 1, PLAYER_LEFT_X, PLAYER_Y);
    ObjectRecord* o = place_body(6, BODY_X, BODY_Y);
    PartRecord* gun = part_in_list(o, true, 0);
    ASSERT_TRUE(run_until(o, 2000, [&] { return gun->aux_s1 == 10; }));
    int32_t fired = count_bullets(1);
    area_cleared = 1;
    run_object(o, 60);
    EXPECT_EQ(gun->aux_s1, 10);
    EXPECT_EQ(count_bullets(1), fired);
}

TEST_F(Emplacements, LostShotsKeepRecoilAndTiming)
{
    reset_gun_world(1, 1, PLAYER_LEFT_X, PLAYER_Y);
    ObjectRecord* o = place_body(6, BODY_X, BODY_Y);
    PartRecord* gun = part_in_list(o, true, 0);
    ASSERT_TRUE(run_until(o, 2000, [&] { return gun->aux_s1 == 2; }));
    fill_bullet_pool();
    run_object(o, 6);
    EXPECT_EQ(gun->aux_s1, 8);
    EXPECT_DOUBLE_EQ(gun->recoil, 5.5);   // 6 at the shot, eased by 0.5 after it
    run_object(o, 36);
    EXPECT_EQ(gun->aux_s1, 0);
}

// A turret does not start a turn while its gun is busy, hides the gun while
// it turns, and finishes a turn it has begun even if the gun became busy.
TEST_F(Emplacements, TurretTurnsOnlyBetweenBursts)
{
    reset_gun_world(1, 1, PLAYER_LEFT_X, 120.0);
    ObjectRecord* o = place_body(16, BODY_X, 144.0);
    PartRecord* gun = part_in_list(o, true, 0);
    ASSERT_EQ(o->facing_row, 0);
    ASSERT_TRUE(run_until(o, 2000, [&] { return gun->aux_s1 == 2; }));
    place_player(BODY_X + 150, 120.0);
    run_object(o, 30);
    EXPECT_EQ(o->facing_row, 0);   // still mid-burst

    ASSERT_TRUE(run_until(o, 60, [&] { return o->facing_row == 1 || o->facing_row == 2; }));
    EXPECT_EQ(gun->image, -1);
    EXPECT_EQ(gun->aux_s1, 0);
    ASSERT_TRUE(run_until(o, 10, [&] { return o->facing_row == 2; }));
    EXPECT_EQ(gun->image, -1) << "hidden through the whole turn";
    gun->aux_s1 = 5;               // busy again halfway through the turn
    run_object(o, 3);
    EXPECT_EQ(o->facing_row, 3);
    EXPECT_EQ(gun->image, 1);
    EXPECT_EQ(gun->aux_s1, 8);     // the burst ran on through the turn
}

TEST_F(Emplacements, FirstSetEmplacementNeverTurnsInArea6)
{
    reset_gun_world(0, 6, PLAYER_LEFT_X, PLAYER_Y);
    ObjectRecord* o = place_body(6, BODY_X, BODY_Y);
    ASSERT_EQ(o->facing_row, 0);
    place_player(BODY_X + 150, PLAYER_Y);
    run_object(o, 300);
    EXPECT_EQ(o->facing_row, 0);

    reset_gun_world(0, 1, PLAYER_LEFT_X, PLAYER_Y);
    o = place_body(6, BODY_X, BODY_Y);
    place_player(BODY_X + 150, PLAYER_Y);
    run_object(o, 300);
    EXPECT_EQ(o->facing_row, 3);
}

// The fixed forward gun fires one heavy shot 8 frames into its burst, from a
// muzzle that must be on screen; in area 6 it holds fire while the player is
// to its right.
TEST_F(Emplacements, FixedGunFiresOneHeavyShot)
{
    ObjectRecord* o = place_body(6, BODY_X, BODY_Y);
    PartRecord* gun = part_in_list(o, false, 0);
    ASSERT_TRUE(run_until(o, 2000, [&] { return gun->aux_s1 == 2; }));
    run_object(o, 6);
    ASSERT_EQ(count_bullets(12), 1);
    const EnemyBulletRecord* b = last_bullet(12);
    EXPECT_EQ(b->angle, 512);
    EXPECT_EQ(b->cull_armed, 1);
    EXPECT_DOUBLE_EQ(b->x, gun->x - 45.0);
    EXPECT_DOUBLE_EQ(gun->recoil, 15.5);
    run_object(o, 8);
    EXPECT_EQ(gun->aux_s1, 0);
    EXPECT_EQ(count_bullets(12), 1);

    reset_gun_world(0, 6, BODY_X + 150, PLAYER_Y);
    o = place_body(6, BODY_X, BODY_Y);
    gun = part_in_list(o, false, 0);
    ASSERT_EQ(o->facing_row, 3);
    EXPECT_FALSE(run_until(o, 1500, [&] { return gun->aux_s1 != 0; }));
    EXPECT_EQ(count_bullets(12), 0);
}

TEST_F(Emplacements, DestroyedLeavesAWreckAndBurstsOnlyOnScreen)
{
    struct Case {
        int16_t set;
        int32_t kind;
        bool gun_in_b;
        int16_t wreck_frame;
        double x;
        bool bursts;
    } cases[] = {
        {0, 6, false, 4, BODY_X, true},
        {1, 6, true, 4, BODY_X, true},
        {0, 16, false, 4, 1000.0, false},
        {3, 6, false, 1, BODY_X, true},
        {3, 5, false, 1, 1000.0, false},
    };
    for (const Case& c : cases) {
        reset_gun_world(c.set, 1, PLAYER_LEFT_X, PLAYER_Y);
        SCOPED_TRACE(testing::Message() << "set " << c.set << " kind " << c.kind);
        ObjectRecord* o = place_body(c.kind, c.x, BODY_Y);
        PartRecord* gun = part_in_list(o, c.gun_in_b, 0);
        ASSERT_NE(gun, nullptr);
        ASSERT_EQ(gun->owner, o);
        o->state = STATE_DYING;
        update_object(o, o->slot);
        EXPECT_EQ(o->state, 5);
        EXPECT_EQ(o->frame, c.wreck_frame);
        EXPECT_EQ(c.gun_in_b ? o->list_b_count : o->list_a_count, 0);
        // The wreck no longer runs its gun: the gun's record is given back
        // to the part pool at once, not held until the area reloads.
        EXPECT_EQ(gun->state, STATE_FREE);
        EXPECT_EQ(gun->owner, nullptr);
        EXPECT_EQ(se_requests[SE_ENEMY_DEATH1], 1);
        EXPECT_EQ(count_live_effects() > 0, c.bursts);
        run_object(o, 5);
        EXPECT_EQ(o->state, 5);
        EXPECT_EQ(o->frame, c.wreck_frame);
    }
}

TEST_F(Emplacements, FourthSetEmplacementsPointDownAndWaitToBeSeen)
{
    struct Case {
        int16_t area;
        int32_t kind;
        int16_t angle;
        double dx, dy;
        double cull_after;
    } cases[] = {
        {1, 5, 256, 0, -15, 256},
        {1, 6, 256, 0, -13, 384},
        {40, 5, 384, 16, -16, 256},
        {40, 6, 384, 16, -16, 384},
    };
    for (const Case& c : cases) {
        reset_gun_world(3, c.area, PLAYER_LEFT_X, PLAYER_Y);
        SCOPED_TRACE(testing::Message() << "area " << c.area << " kind " << c.kind);
        ObjectRecord* o = place_body(c.kind, 1100.0, BODY_Y);
        EXPECT_EQ(o->angle, c.angle);
        EXPECT_DOUBLE_EQ(o->x, 1100.0 + c.dx);
        EXPECT_DOUBLE_EQ(o->y, BODY_Y + c.dy);
        PartRecord* gun = part_in_list(o, false, 0);
        ASSERT_NE(gun, nullptr);
        EXPECT_DOUBLE_EQ(gun->base_angle, c.angle);
        run_object(o, 20);   // far off screen: never culled
        EXPECT_EQ(o->state, STATE_ACTIVE);
        EXPECT_LT(o->cull_margin, 0.0);
        view_offset_x = -800.0;
        run_object(o, 1);
        EXPECT_DOUBLE_EQ(o->cull_margin, c.cull_after);
    }
}

TEST_F(Emplacements, FourthSetGunAimsBelowAndFiresSingleShots)
{
    reset_gun_world(3, 1, BODY_X - 100, 230.0);
    ObjectRecord* o = place_body(5, BODY_X, 48.0);
    PartRecord* gun = part_in_list(o, false, 0);
    ASSERT_TRUE(run_until(o, 3000, [&] { return count_bullets(1) == 1; }));
    const EnemyBulletRecord* b = last_bullet(1);
    EXPECT_DOUBLE_EQ(b->base_speed, 2.6);
    EXPECT_EQ(b->cull_armed, 1);
    // Aimed down and to the left, inside half a turn around straight down.
    EXPECT_GT(b->angle, 256);
    EXPECT_LT(b->angle, 512);
    EXPECT_EQ(gun->aux_s1, 8);
}
