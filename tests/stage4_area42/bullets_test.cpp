// Area 42 enemy bullets through the real bullet dispatcher: fire blasts,
// shells, cluster shells and their bomblets, growing blasts, homing shots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/progress.h"
#include "enemies/stage4/area42.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shots.h"
#include "support/area42_world.h"
#include "support/hazards_world.h"
#include "support/world.h"

namespace {

constexpr int16_t SHOOTER = 300;
constexpr int32_t SHOT_BLAST = 3;

class Area42Bullets : public ::testing::Test {
protected:
    void SetUp() override { reset_area42_world(); }
    void TearDown() override { reset_hazard_world(40, 10); }
};

// A bullet of the kind at the spawn speed as given, run for its set-up frame.
EnemyBulletRecord* fire(int32_t kind, double x, double y, double speed, int32_t heading)
{
    EnemyBulletRecord* b = spawn_bullet(kind, SHOOTER, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED,
                                        BULLET_ARMED, 0, x, y, speed, heading, -1.0);
    if (b) run_area42_bullets();
    return b;
}

double centre_x() { return AREA42_VIEW_LEFT + 320.0; }
double centre_y() { return AREA42_VIEW_TOP + 100.0; }

TEST_F(Area42Bullets, FireBlastDriftsThroughItsFramesOrFadesPastTheArenaWall)
{
    EnemyBulletRecord* b = fire(AREA42_BULLET_FIRE_BLAST, 800.0, 2900.0, 1.6, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->damage, 64);
    EXPECT_EQ(b->hit_radius[0], 5);
    EXPECT_EQ(b->blend, 1);
    EXPECT_EQ(b->map_mode, BULLET_MAP_PASS);
    for (int32_t n = 1; n < 48; n++) run_area42_bullets();
    EXPECT_EQ(b->state, STATE_ACTIVE);
    EXPECT_EQ(b->frame, 7);
    EXPECT_NEAR(b->x, 800.0 + 1.6 * 47, 1e-9);
    run_area42_bullets();  // the eighth step of its frames ends it
    EXPECT_EQ(b->state, STATE_FREE);

    // Sliding left, it starts fading on the frame it passes x 192.
    b = fire(AREA42_BULLET_FIRE_BLAST, 200.0, 2900.0, 4.8, 512);
    run_area42_bullets();
    EXPECT_EQ(b->state, STATE_ACTIVE);
    run_area42_bullets();
    EXPECT_EQ(b->state, STATE_DYING);
    EXPECT_EQ(b->frame, 0);
    int32_t frames = 0;
    while (b->state != STATE_FREE && frames < 40) {
        run_area42_bullets();
        frames++;
    }
    EXPECT_EQ(frames, 16);
}

TEST_F(Area42Bullets, ShellsAreHarmlessToTouchAndLeaveOneBlastInTheShotSlots)
{
    struct Case {
        int32_t kind;
        double blast_size;
    };
    const Case cases[] = {{AREA42_BULLET_SHELL, 1.6},
                          {AREA42_BULLET_CLUSTER, -1.0},
                          {AREA42_BULLET_BOMBLET, 1.1}};
    for (const Case& c : cases) {
        SetUp();
        EnemyBulletRecord* b = fire(c.kind, centre_x() + 60.0, centre_y(), 0.0, 0);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->damage, 0);
        place_player(b->x, b->y + 16.0);
        run_area42_bullets();
        EXPECT_EQ(b->state, STATE_DYING) << c.kind;
        EXPECT_EQ(player_hp, PLAYER_HP_MAX) << c.kind;
        area_cleared = 1;  // the cluster shell's bomblets would end on the player too
        run_area42_bullets();
        run_area42_bullets();
        EXPECT_EQ(count_enemy_shots(SHOT_BLAST), c.blast_size > 0 ? 1 : 0) << c.kind;
        for (int32_t s = SHOT_ENEMY_FIRST; s < SHOT_SLOT_COUNT; s++)
            if (shot_state[s] != 0) { EXPECT_DOUBLE_EQ(shot_size[s], c.blast_size) << c.kind; }
    }
}

// A shell meets the mech by a circle of 4: level with the mech's middle
// circle (12, 2 below its centre) it bursts on it from 4 + 12 = 16 px off,
// just inside, and flies on at 16.
TEST_F(Area42Bullets, ShellsMeetTheMechByACircleOfFour)
{
    struct Case { int32_t kind; double off; bool bursts; } cases[] = {
        {AREA42_BULLET_SHELL, 15.9, true},   {AREA42_BULLET_SHELL, 16.0, false},
        {AREA42_BULLET_CLUSTER, 15.9, true}, {AREA42_BULLET_CLUSTER, 16.0, false},
        {AREA42_BULLET_BOMBLET, 15.9, true}, {AREA42_BULLET_BOMBLET, 16.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.off << " px off");
        SetUp();
        ASSERT_EQ(player_hit_circle_dy(1), 2) << "the mech stands upright";
        EnemyBulletRecord* b = fire(c.kind, centre_x(), centre_y(), 0.0, 0);
        ASSERT_NE(b, nullptr);
        place_player(b->x - c.off, b->y - 2.0);
        run_area42_bullets();
        EXPECT_EQ(b->state, c.bursts ? STATE_DYING : STATE_ACTIVE);
    }
}

// Once seen, a shell off the view's right edge lives on up to its cull
// margin; once the boss is beaten it goes as soon as it is past its drawn
// margin.
TEST_F(Area42Bullets, ShellsAreFreedPastTheirMarginsOffTheView)
{
    struct Case { int32_t kind; double cull, view; } cases[] = {
        {AREA42_BULLET_SHELL, 192.0, 37.0},
        {AREA42_BULLET_CLUSTER, 192.0, 48.0},
        {AREA42_BULLET_BOMBLET, 192.0, 32.0},
        {AREA42_BULLET_GROWING_BLAST, 512.0, 48.0},
        {AREA42_BULLET_HOMING, 160.0, 37.0},
    };
    for (const Case& c : cases) {
        for (uint8_t beaten : {0, 1}) {
            for (double beyond : {-6.0, 6.0}) {
                SetUp();
                boss_cleanup = beaten;
                double margin = beaten ? c.view : c.cull;
                // Seen in the view first, then moved out past the right edge.
                EnemyBulletRecord* b = fire(c.kind, AREA42_VIEW_LEFT + 600.0, centre_y(), 0.0, 0);
                ASSERT_NE(b, nullptr);
                for (int32_t n = 0; n < 10; n++) run_area42_bullets();   // past its muzzle flash
                b->x = AREA42_VIEW_LEFT + 640.0 + margin + beyond;
                run_area42_bullets();
                EXPECT_EQ(b->state != STATE_FREE, beyond < 0.0)
                    << "kind " << c.kind << (beaten ? ", boss beaten" : "") << ", " << beyond
                    << " px from its margin";
            }
        }
    }
}

TEST_F(Area42Bullets, ShellTrailsSmokeBehindItEverySecondFrame)
{
    EnemyBulletRecord* b = fire(AREA42_BULLET_SHELL, centre_x(), centre_y(), 3.0, 0);
    int32_t before = count_live_effects();
    for (int32_t n = 0; n < 10; n++) run_area42_bullets();
    EXPECT_EQ(count_live_effects() - before, 5);
    for (const EffectRecord& e : effect_pool)  // behind it, 15 px back from its centre
        if (e.state != 0) { EXPECT_LT(e.x, b->x - 12.0); }
    EXPECT_GE(b->frame, 4);
    EXPECT_LE(b->frame, 7);
}

TEST_F(Area42Bullets, ClusterShellBurstsIntoSevenBombletsUnlessTheAreaIsCleared)
{
    for (uint8_t cleared : {0, 1}) {
        SetUp();
        EnemyBulletRecord* b = fire(AREA42_BULLET_CLUSTER, 1000.0, 2800.0, 6.4, 0);
        area_cleared = cleared;
        b->state = STATE_DYING;
        run_area42_bullets();
        std::vector<EnemyBulletRecord*> bomblets = area42_bullets(AREA42_BULLET_BOMBLET);
        ASSERT_EQ(bomblets.size(), cleared ? 0u : 7u);
        std::vector<int16_t> headings;
        for (EnemyBulletRecord* m : bomblets) {
            EXPECT_DOUBLE_EQ(m->muzzle_x, 1008.0);
            EXPECT_DOUBLE_EQ(m->base_speed, 6.4);
            EXPECT_EQ(m->owner_slot, SHOOTER);
            headings.push_back(m->angle);
        }
        std::sort(headings.begin(), headings.end());
        if (!cleared) {
            EXPECT_EQ(headings, (std::vector<int16_t>{528, 768, 816, 864, 912, 960, 1008}));
        }
    }
}

TEST_F(Area42Bullets, BombletFallsInAnArcAndPointsAlongItsFlight)
{
    EnemyBulletRecord* b = fire(AREA42_BULLET_BOMBLET, centre_x(), centre_y(), 2.0, 0);
    const double x = b->x, y = b->y;
    for (int32_t n = 0; n < 10; n++) run_area42_bullets();
    EXPECT_NEAR(b->vy, 1.2, 1e-6);  // 0.12 a frame pulls it down
    EXPECT_NEAR(b->y - y, 6.6, 1e-5);
    EXPECT_NEAR(b->x - x, 20.0, 1e-9);
    // Along (2, 1.2): atan2 gives 30.96 degrees, 88.07 of 1024.
    EXPECT_EQ(b->draw_angle, 88);
}

TEST_F(Area42Bullets, BombletOnTheFloorSendsSixFireBlastsSlidingBothWays)
{
    struct Case {
        double y;
        size_t blasts;
    };
    for (const Case& c : {Case{3000.0, 0}, Case{3087.0, 0}, Case{3088.0, 6}, Case{3090.0, 6}}) {
        SCOPED_TRACE(testing::Message() << "bomblet at y " << c.y);
        SetUp();
        EnemyBulletRecord* b = fire(AREA42_BULLET_BOMBLET, 1000.0, c.y, 0.0, 0);
        double y = b->y;
        b->state = STATE_DYING;
        run_area42_bullets();
        EXPECT_EQ(count_enemy_shots(SHOT_BLAST), 1);
        std::vector<EnemyBulletRecord*> fires = area42_bullets(AREA42_BULLET_FIRE_BLAST);
        ASSERT_EQ(fires.size(), c.blasts) << y;
        std::vector<double> velocities;
        for (EnemyBulletRecord* f : fires) {
            EXPECT_DOUBLE_EQ(f->muzzle_y, AREA42_FLOOR_Y);
            velocities.push_back(std::round(f->base_speed * 10.0) * (f->angle == 0 ? 1 : -1));
        }
        std::sort(velocities.begin(), velocities.end());
        if (c.blasts) {
            EXPECT_EQ(velocities, (std::vector<double>{-48, -32, -16, 16, 32, 48}));
        }
    }
}

TEST_F(Area42Bullets, GrowingBlastGrowsToFullSizeThenShrinksAway)
{
    EnemyBulletRecord* b = fire(AREA42_BULLET_GROWING_BLAST, 1000.0, 2800.0, 3.0, 0);
    EXPECT_EQ(b->hit_radius[0], 28);
    EXPECT_DOUBLE_EQ(b->speed, 0.0);
    std::vector<int16_t> radii;
    for (int32_t n = 0; n < 9; n++) {
        run_area42_bullets();
        radii.push_back(b->hit_radius[0]);
    }
    EXPECT_EQ(radii, (std::vector<int16_t>{9, 12, 15, 18, 21, 23, 26, 28, 28}));
    for (int32_t n = 9; n < 99; n++) run_area42_bullets();
    EXPECT_LT(b->speed, 3.0);
    run_area42_bullets();
    EXPECT_NEAR(b->speed, 3.0, 1e-9);

    b->state = STATE_DYING;
    int32_t frames = 0;
    while (b->state != STATE_FREE && frames < 40) {
        run_area42_bullets();
        EXPECT_EQ(b->hit_radius[0], 28);
        frames++;
    }
    EXPECT_EQ(frames, 20);
}

TEST_F(Area42Bullets, HomingShotTurnsTowardThePlayerForAWhileAndSpeedsUpToTwiceItsWholeSpeed)
{
    place_player(centre_x() - 200.0, centre_y() + 16.0);
    EnemyBulletRecord* b = fire(AREA42_BULLET_HOMING, centre_x(), centre_y(), 1.6, 768);
    // 3.2 divided by entry 0's factor, 1495 for HARD on the blended row.
    EXPECT_DOUBLE_EQ(b->work_d, 3.2 * 1000.0 / 1495.0);
    EXPECT_DOUBLE_EQ(b->work_m, 2.0);
    for (int32_t n = 0; n < 30; n++) run_area42_bullets();
    EXPECT_DOUBLE_EQ(b->speed, 2.0);
    EXPECT_GT(b->angle, 256);
    EXPECT_LT(b->angle, 768);  // it has turned to the player's side
    place_player(-5000.0, -5000.0);  // far away, so that it never reaches it
    b->cull_margin = -1.0;
    for (int32_t n = 30; n < 135; n++) run_area42_bullets();
    EXPECT_GT(b->work_d, 0.01);
    run_area42_bullets();  // the 16th step down (the sums leave a hair)
    EXPECT_NEAR(b->work_d, 0.0, 1e-9);
    run_area42_bullets();
    EXPECT_DOUBLE_EQ(b->work_d, 0.0);
    double heading = b->heading;
    for (int32_t n = 0; n < 10; n++) run_area42_bullets();
    EXPECT_DOUBLE_EQ(b->heading, heading);
}

}  // namespace
