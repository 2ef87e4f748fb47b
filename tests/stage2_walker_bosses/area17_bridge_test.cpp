// Area 17's bridge and shells: the bridge gives way 40 frames after the
// player stands on it and comes back after 720; shells bounce along the
// ground line except over the open gap; cluster shells burst into a fan,
// upward on landing and downward when ended in the air.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/balance.h"
#include "core/bullets.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/scenery_world.h"
#include "support/walker_bosses_world.h"
#include "support/world.h"

constexpr int32_t BRIDGE_SLOT = 390;
constexpr int32_t FLOOR_ROW = 19;          // below the ground line of the shells
constexpr double VIEW_TOP = 200.0;

static ObjectRecord* start_bridge()
{
    reset_walker_world(17, FLOOR_ROW, VIEW_TOP, 100.0);
    area_event_flag = -1;
    ObjectRecord* bridge = spawn_at(BRIDGE_SLOT, 25, 400.0, 560.0, 0);
    run_walker_frames(2);
    return bridge;
}

TEST(Area17Bridge, SetsUpPlatformAndGapBand)
{
    ObjectRecord* bridge = start_bridge();
    EXPECT_EQ(bridge->state, STATE_ACTIVE);
    EXPECT_EQ(bridge->x, 416.0);
    EXPECT_EQ(bridge->obj_class, CLASS_SOLID);
    EXPECT_GE(bridge->solid_index, 0);
    EXPECT_EQ(bridge->hp, SOLID_OBJECT_HP);
    EXPECT_EQ(bridge->map_half_w, 96);
    EXPECT_EQ(area_scratch_a[0], 320.0);
    EXPECT_EQ(area_scratch_a[1], 512.0);
    EXPECT_EQ(area_scratch_b[0], 560.0);
    EXPECT_EQ(area_event_flag, 0);
    EXPECT_EQ(area_event_state, 0);
    ASSERT_EQ(bridge->list_b_count, 2);
    EXPECT_EQ(boss_list_b(bridge, 0)->kind, 29);
    EXPECT_EQ(boss_list_b(bridge, 0)->image, 0);
    EXPECT_EQ(boss_list_b(bridge, 1)->image, 2);
}

TEST(Area17Bridge, GivesWayAfterWarningAndComesBack)
{
    ObjectRecord* bridge = start_bridge();
    PartRecord* left = boss_list_b(bridge, 0);
    PartRecord* right = boss_list_b(bridge, 1);
    player_platform = bridge->slot;
    run_walker_frame();
    player_platform = -1;
    EXPECT_EQ(bridge->phase, 1);
    // The warning: the pieces shake, the bridge still holds. The frames of
    // the warning on which each piece shows its shaking image.
    std::vector<int32_t> left_shaking, right_shaking;
    int32_t frames = 1;
    while (area_event_state == 0 && frames < 100) {
        if (left->image == 1) left_shaking.push_back(frames);
        if (right->image == 3) right_shaking.push_back(frames);
        EXPECT_EQ(bridge->map_half_w, 96) << "warning frame " << frames;
        run_walker_frame();
        frames++;
    }
    EXPECT_EQ(frames, 40);
    // Each piece flips between its two images every fourth frame: shaking
    // on frames 4-7, 12-15, 20-23, 28-31 and 36-39 of the warning.
    std::vector<int32_t> stretches;
    for (int32_t first : {4, 12, 20, 28, 36})
        for (int32_t f = first; f < first + 4; f++) stretches.push_back(f);
    EXPECT_EQ(left_shaking, stretches) << "the left piece's shaking frames";
    EXPECT_EQ(right_shaking, stretches) << "the right piece's shaking frames";
    EXPECT_EQ(bridge->map_half_w, 0);
    EXPECT_EQ(bridge->body_half_w, 0);
    run_walker_frames(20);
    frames += 20;
    EXPECT_EQ(left->angle, 256.0);
    EXPECT_EQ(right->angle, 768.0);
    // Down until its count passes 720, then the pieces swing back up.
    while (area_event_state == 1 && frames < 1000) {
        run_walker_frame();
        frames++;
    }
    EXPECT_EQ(frames, 722);   // the count passes 720, the pieces put it back up
    EXPECT_EQ(bridge->map_half_w, 96);
    run_walker_frames(20);
    EXPECT_EQ(left->angle, 0.0);
    EXPECT_EQ(left->image, 0);
    EXPECT_EQ(right->image, 2);
    EXPECT_EQ(bridge->phase, 0);
}

TEST(Area17Bridge, EventFlagKeepsItOpenWithoutCountingAsDown)
{
    ObjectRecord* bridge = start_bridge();
    area_event_flag = 1;
    run_walker_frame();
    EXPECT_EQ(bridge->map_half_w, 0);
    EXPECT_EQ(area_event_state, 0);
}

static EnemyBulletRecord* launch(int32_t kind, double x, double y, double vx, double vy)
{
    EnemyBulletRecord* b = spawn_bullet(kind, 300, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED,
                                        BULLET_ARMED, 0, x, y, 1.0, 0, -1.0);
    b->vx = vx;
    b->vy = vy;
    return b;
}

// Reaching the ground line a shell bounces, unless it comes down strictly
// inside the band of a bridge that is down.
TEST(Area17Shells, ShellBouncesExceptThroughOpenGap)
{
    struct Case {
        double x;
        int16_t bridge_down;
        bool drops;
    };
    for (Case c : {Case{400.0, 1, true}, Case{320.0, 1, false}, Case{321.0, 1, true},
                   Case{512.0, 1, false}, Case{511.0, 1, true}, Case{400.0, 0, false},
                   Case{200.0, 1, false}}) {
        SCOPED_TRACE(::testing::Message() << "x " << c.x << ", bridge down " << c.bridge_down);
        reset_walker_world(17, FLOOR_ROW, VIEW_TOP, 100.0);
        area_scratch_a[0] = 320.0;
        area_scratch_a[1] = 512.0;
        area_event_state = c.bridge_down;
        EnemyBulletRecord* b = launch(16, c.x, 560.0, 0.0, 9.0);
        run_walker_frame();
        EXPECT_EQ(b->cull_margin, c.drops ? 16.0 : 640.0);
        EXPECT_EQ(b->work_a, c.drops ? 1 : 0);
        if (c.drops) {
            EXPECT_GT(b->y, 568.0);
        } else {
            EXPECT_EQ(b->y, 568.0);
            EXPECT_LT(b->vy, -9.0);
        }
    }
}

// The plain shell falls at 0.08 a frame, the cluster shell at 0.1; each
// is launched with the shot sound and is hit within 4 px. Every second tick
// it shows its next image (4-7, round again), and every fifth tick it leaves
// a spark of its own kind on layer 1 (the silent spark shell too, with the
// cluster shell's sparks).
TEST(Area17Shells, ShellsFallAndLeaveSparksAtTheirOwnRates)
{
    struct Case {
        int32_t kind;
        double gravity;
        int32_t spark;
    };
    for (Case c : {Case{16, (double)0.08f, 16}, Case{17, (double)0.1f, 17}, Case{18, 0.0, 17}}) {
        SCOPED_TRACE(::testing::Message() << "shell kind " << c.kind);
        reset_walker_world(17, FLOOR_ROW, VIEW_TOP, 100.0);
        double start_vy = c.kind == 18 ? 0.0 : -2.0;
        EnemyBulletRecord* b = launch(c.kind, 200.0, 300.0, 1.5, start_vy);
        // The frames (counted from the launch) on which a spark appears, and
        // the image shown after each frame.
        std::vector<int32_t> spark_frames, images;
        for (int32_t f = 1; f <= 20; f++) {
            int32_t before = count_layer_effects(1, c.spark);
            run_walker_frame();
            for (int32_t n = count_layer_effects(1, c.spark) - before; n > 0; n--)
                spark_frames.push_back(f);
            images.push_back(b->frame);
            if (f == 10) {
                EXPECT_NEAR(b->y, 300.0 + 10 * start_vy + 55 * c.gravity, 1e-9);
                EXPECT_DOUBLE_EQ(b->x, 215.0);
            }
        }
        EXPECT_EQ(b->hit_radius[0], 4);
        EXPECT_EQ(se_request_count(SE_ENEMY_SHOT1), c.kind == 18 ? 0 : 1) << "launch sound";
        EXPECT_EQ(spark_frames, (std::vector<int32_t>{1, 6, 11, 16})) << "ticks 0, 5, 10, 15";
        EXPECT_EQ(count_live_effects(), 4) << "sparks of another kind or layer";
        EXPECT_EQ(images, (std::vector<int32_t>{5, 5, 6, 6, 7, 7, 4, 4, 5, 5,
                                                 6, 6, 7, 7, 4, 4, 5, 5, 6, 6}))
            << "launched with image 4, the next on every even tick";
    }
}

// A landing cluster shell's fan flies at 2.4 scaled by the difficulty
// (x 0.55, 0.7 or 1 over 0.85, and x 1.25); one ended in the air throws its
// fan at the shell's own sideways speed.
TEST(Area17Shells, ClusterFansFlyAtTheirSpeeds)
{
    struct Case {
        int16_t difficulty;
        double y, vx;   // where the shell starts and its sideways speed
        bool lands;
        double speed;
    };
    for (Case c : {Case{DIFFICULTY_EASY, 560.0, 1.0, true, 1.9411765},
                   Case{DIFFICULTY_NORMAL, 560.0, 1.0, true, 2.4705882},
                   Case{DIFFICULTY_INSANE, 560.0, 1.0, true, 3.5294118},
                   Case{DIFFICULTY_HARD, 400.0, -3.0, false, 3.0}}) {
        SCOPED_TRACE(::testing::Message() << "difficulty " << c.difficulty);
        reset_walker_world(17, FLOOR_ROW, VIEW_TOP, 100.0);
        difficulty = c.difficulty;
        EnemyBulletRecord* b = launch(17, 200.0, c.y, c.vx, c.lands ? 9.0 : 0.0);
        run_walker_frame();
        if (!c.lands) {
            b->state = 3;
            run_walker_frame();
        }
        int32_t n = 0;
        for (const EnemyBulletRecord& f : enemy_bullet_pool) {
            if (f.state == 0 || f.kind != 1) continue;
            n++;
            EXPECT_NEAR(std::hypot(f.vx, f.vy), c.speed, 1e-6) << "fan shot " << n;
        }
        EXPECT_EQ(n, 5);
    }
}

static std::vector<int16_t> fan_angles()
{
    int16_t angles[8];
    int32_t n = last_frame_launch_angles(1, angles, 8);
    std::vector<int16_t> v(angles, angles + n);
    std::sort(v.begin(), v.end());
    return v;
}

TEST(Area17Shells, ClusterShellLandingThrowsUpwardFanOnce)
{
    reset_walker_world(17, FLOOR_ROW, VIEW_TOP, 100.0);
    EnemyBulletRecord* b = launch(17, 200.0, 560.0, 1.0, 9.0);
    run_walker_frame();
    EXPECT_EQ(b->state, 3);
    EXPECT_EQ(b->y, 568.0);
    EXPECT_NEAR(b->vx, 2.4705882, 1e-6) << "2.4 x 0.7 / 0.85 x 1.25 on NORMAL";
    EXPECT_EQ(fan_angles(), (std::vector<int16_t>{0, 512, 640, 768, 866}));
    run_walker_frames(20);
    EXPECT_EQ(launched_bullets(1), 5);
    EXPECT_EQ(b->state, 0);
}

TEST(Area17Shells, ClusterShellEndedInAirThrowsDownwardFan)
{
    reset_walker_world(17, FLOOR_ROW, VIEW_TOP, 100.0);
    EnemyBulletRecord* b = launch(17, 200.0, 400.0, 3.0, 0.0);
    run_walker_frame();
    double x = b->x;
    b->state = 3;   // it hit something
    run_walker_frame();
    EXPECT_EQ(b->x, x + 8.0);
    EXPECT_EQ(fan_angles(), (std::vector<int16_t>{0, 128, 256, 738, 896}));
    run_walker_frames(20);
    EXPECT_EQ(launched_bullets(1), 5);
}

// A shell that falls through the open gap keeps falling once it drifts out
// from above the gap, and a cluster shell does not burst.
TEST(Area17Shells, ShellsFallingThroughTheOpenGapKeepFalling)
{
    for (int32_t kind : {16, 17}) {
        reset_walker_world(17, FLOOR_ROW, VIEW_TOP, 100.0);
        area_scratch_a[0] = 320.0;
        area_scratch_a[1] = 512.0;
        area_event_state = 1;
        EnemyBulletRecord* b = launch(kind, 505.0, 560.0, 3.0, 9.0);
        run_walker_frames(5);   // past x 512 from the third frame
        EXPECT_EQ(b->work_a, 1) << kind;
        EXPECT_GT(b->y, 600.0) << kind;
        EXPECT_GT(b->vy, 9.0) << kind;
        EXPECT_EQ(launched_bullets(1), 0) << "a fan over the gap";
    }
}

TEST(Area17Shells, NoFanWhileAreaCleared)
{
    reset_walker_world(17, FLOOR_ROW, VIEW_TOP, 100.0);
    EnemyBulletRecord* b = launch(17, 200.0, 560.0, 1.0, 9.0);
    area_cleared = 1;
    run_walker_frames(5);
    EXPECT_EQ(launched_bullets(1), 0);
    EXPECT_EQ(b->work_b, 1);
}

TEST(Area17Shells, SparkShellDriftsSideways)
{
    reset_walker_world(17, FLOOR_ROW, VIEW_TOP, 100.0);
    EnemyBulletRecord* b = launch(18, 200.0, 400.0, 2.0, 5.0);
    run_walker_frames(10);
    EXPECT_EQ(b->x, 220.0);
    EXPECT_EQ(b->y, 400.0);
    EXPECT_EQ(b->cull_margin, 640.0);
    EXPECT_GE(b->frame, 4);
    EXPECT_LE(b->frame, 7);
    // It leaves the cluster shell's sparks and is launched without a sound.
    int32_t cluster_sparks = 0, shell_sparks = 0;
    for (const EffectRecord& e : effect_pool) {
        if (e.state == 0) continue;
        if (e.kind == 17) cluster_sparks++;
        if (e.kind == 16) shell_sparks++;
    }
    EXPECT_GT(cluster_sparks, 0);
    EXPECT_EQ(shell_sparks, 0);
    EXPECT_EQ(se_request_count(SE_ENEMY_SHOT1), 0) << "spark shell launch sound";
}
