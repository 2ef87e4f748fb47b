// The distant troops of area 38: drift, volleys, lifetime and the falling
// wreck, their jet flames, and the shots that burst at the lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "core/camera.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "enemies/stage4/area38.h"
#include "support/area38_world.h"
#include "support/run.h"

namespace {

constexpr int32_t TROOP_ENEMY = 25, ENEMY_SHOT = 27, ALLIED_SHOT = 28;
constexpr int32_t JET = 27;

class Area38Troops : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_area38_world();
        area_scratch_a[0] = 0;
        area_scratch_a[1] = 640;
    }
    // A trooper with its lifetime in the fine angle, as the wave leaves it.
    ObjectRecord* trooper(int slot, int32_t kind, double x, int16_t variant, int32_t lifetime)
    {
        ObjectRecord* t = new_area38_object(slot, kind, x, 200, variant);
        t->angle_f = lifetime;
        return t;
    }
};

// The shots of the side's kind that stand new in layer 0, freed once counted.
int take_new_shots(int32_t kind)
{
    int n = 0;
    for (int s = 0; s < AREA38_LAYER0_SPLIT; s++) {
        ObjectRecord& o = object_pool[s];
        if (o.state != STATE_NEW || o.kind != kind) continue;
        n++;
        o.state = STATE_FREE;
    }
    return n;
}

TEST_F(Area38Troops, EnemySetUpByVariant)
{
    struct Case {
        int16_t variant;
        double margin, speed;
        bool jet;
        double jet_dx, jet_dy, jet_scale;
    };
    const Case cases[] = {{0, 24, 0.8, true, 7, -2, 30}, {2, 96, 1.4, true, 52, 10, 100},
                          {1, 96, 0.8, false, 0, 0, 0}};
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << "enemy variant " << tc.variant);
        reset_area38_world();
        ObjectRecord* t = trooper(20, TROOP_ENEMY, 400, tc.variant, 10000);
        run_object(t, 2);
        EXPECT_EQ(t->state, STATE_ACTIVE);
        EXPECT_DOUBLE_EQ(t->view_margin, tc.margin);
        EXPECT_DOUBLE_EQ(t->aux_d0, tc.speed);
        EXPECT_EQ(t->counter_c, 10000);
        EXPECT_EQ(t->parallax, AREA38_DEPTH);
        EXPECT_EQ(t->frame, tc.variant);
        EXPECT_DOUBLE_EQ(t->x, 400 - tc.speed);
        ASSERT_EQ(t->list_b_count, tc.jet ? 1 : 0);
        if (!tc.jet) continue;
        const PartRecord& p = part_pool[t->list_b[0]];
        EXPECT_EQ(p.kind, JET);
        EXPECT_DOUBLE_EQ(p.offset_x, tc.jet_dx);
        EXPECT_DOUBLE_EQ(p.offset_y, tc.jet_dy);
        EXPECT_DOUBLE_EQ(p.scale, tc.jet_scale);
        EXPECT_EQ(p.blend, 1);
    }
}

TEST_F(Area38Troops, AlliedSetUpByVariant)
{
    struct Case {
        int16_t variant;
        double margin, speed, jet_dx, jet_dy, jet_scale;
    };
    const Case cases[] = {{0, 24, 0.8, -4, 1, 30},
                          {2, 40, 1.4, -19, 1, 45},
                          {4, 108, 1.4, -50, 5, 100},
                          {1, 108, 0.8, -50, 5, 100}};
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << "allied variant " << tc.variant);
        reset_area38_world();
        ObjectRecord* t = trooper(20, 26, 400, tc.variant, 10000);
        run_object(t);
        EXPECT_DOUBLE_EQ(t->view_margin, tc.margin);
        EXPECT_DOUBLE_EQ(t->aux_d0, tc.speed);
        ASSERT_EQ(t->list_b_count, 1);
        const PartRecord& p = part_pool[t->list_b[0]];
        EXPECT_DOUBLE_EQ(p.offset_x, tc.jet_dx);
        EXPECT_DOUBLE_EQ(p.offset_y, tc.jet_dy);
        EXPECT_DOUBLE_EQ(p.scale, tc.jet_scale);
    }
}

// Each volley is one shot from one of the variant's muzzles, on every 16th
// count of the volley clock: enemies aim left (500-524), allies right (-8 to
// 15). Each shot bursts a random -128 to 127 past the other line.
TEST_F(Area38Troops, VolleysLeaveFromTheMuzzlesAlongTheirSidesAim)
{
    struct Case {
        int32_t kind;
        int16_t variant;
        std::vector<std::pair<int, int>> muzzles;
        int32_t kind_of_shot, aim_low, aim_high;
    };
    const Case cases[] = {
        {TROOP_ENEMY, 0, {{-13, -8}, {-7, 6}}, ENEMY_SHOT, 500, 524},
        {TROOP_ENEMY, 2, {{-30, -14}, {-5, -17}, {21, -20}, {-24, 16}}, ENEMY_SHOT, 500, 524},
        {26, 0, {{13, 0}}, ALLIED_SHOT, -8, 15},
        {26, 2, {{-1, -6}, {4, 6}}, ALLIED_SHOT, -8, 15},
        {26, 4, {{-18, -24}, {27, -18}, {33, 11}}, ALLIED_SHOT, -8, 15},
    };
    // The clock set to 0 after set-up counts to k on frame k: volleys on 16, 32, ... 336.
    std::vector<int32_t> volley_ticks;
    for (int32_t tick = 16; tick <= 340; tick += 16) volley_ticks.push_back(tick);
    int jitter_low = 999, jitter_high = -999;  // over every row's shots
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << tc.kind << ", variant " << tc.variant);
        reset_area38_world();
        // Each starts where its drift keeps it on the screen for the whole run.
        ObjectRecord* t = trooper(20, tc.kind, tc.kind == TROOP_ENEMY ? 600 : 100, tc.variant, 10000);
        run_object(t);
        t->counter_b = 0;
        std::set<std::pair<int, int>> used;
        std::vector<int32_t> fired;
        int low = 9999, high = -9999;
        for (int f = 0; f < 340; f++) {
            ASSERT_EQ(t->state, STATE_ACTIVE) << "frame " << f;
            int32_t tick = t->ticks;
            run_object(t);
            for (int s = 0; s < AREA38_LAYER0_SPLIT; s++) {
                ObjectRecord& o = object_pool[s];
                if (o.state != STATE_NEW || o.kind != tc.kind_of_shot) continue;
                fired.push_back(tick);
                used.insert({(int)std::lround(o.x - t->x), (int)std::lround(o.y - t->y)});
                int a = o.angle > 512 + 256 ? o.angle - 1024 : o.angle;
                low = std::min(low, a);
                high = std::max(high, a);
                run_object(&o);
                jitter_low = std::min<int>(jitter_low, o.phase);
                jitter_high = std::max<int>(jitter_high, o.phase);
                o.state = STATE_FREE;
            }
        }
        EXPECT_EQ(fired, volley_ticks);
        const std::set<std::pair<int, int>> muzzles(tc.muzzles.begin(), tc.muzzles.end());
        EXPECT_EQ(used, muzzles);
        EXPECT_GE(low, tc.aim_low);
        EXPECT_LE(high, tc.aim_high);
        EXPECT_LE(low, tc.aim_low + 4);
        EXPECT_GE(high, tc.aim_high - 4);
    }
    EXPECT_GE(jitter_low, -128);
    EXPECT_LE(jitter_high, 127);
    EXPECT_LT(jitter_low, -100);
    EXPECT_GT(jitter_high, 100);
}

// A trooper puffs smoke on the beat its slot picks, between its frames 16
// and 280, leaning away from the middle of the field.
TEST_F(Area38Troops, SmokePuffsComeOnTheSlotsBeatAndLeanAwayFromTheMiddle)
{
    struct Case {
        double x, middle;
        int low, high;
    };
    const Case cases[] = {{300, 800, 492, 496}, {300, 100, 528, 532}};
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << "trooper at " << tc.x << ", middle " << tc.middle);
        reset_area38_world();
        area_scratch_a[0] = -9999;
        area_scratch_a[1] = 9999;
        area_scratch_b[0] = tc.middle;
        ObjectRecord* t = trooper(21, 26, tc.x, 1, 10000);  // variant 1: no volleys
        std::vector<int32_t> beats;
        for (int f = 0; f < 300; f++) {
            int32_t tick = t->ticks;
            run_object(t);
            for (int s = 0; s < OBJECT_POOL_SIZE; s++) {
                ObjectRecord& o = object_pool[s];
                if (o.state == STATE_FREE || (o.kind != 17 && o.kind != 18)) continue;
                beats.push_back(tick);
                EXPECT_GE(o.angle, tc.low) << tick;
                EXPECT_LE(o.angle, tc.high) << tick;
                EXPECT_EQ(o.frame, 2) << tick;  // standing smoke
                o.state = STATE_FREE;
            }
        }
        std::vector<int32_t> expected;
        for (int32_t tick = 31; tick < 280; tick += 32) expected.push_back(tick);  // 21 * 3 % 32
        EXPECT_EQ(beats, expected);
    }
}

// Enemies speed up from frame 401 (variant 0) or 433 (variant 2).
TEST_F(Area38Troops, EnemiesSpeedUpLateByVariant)
{
    for (int16_t variant : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "enemy variant " << variant);
        reset_area38_world();
        ObjectRecord* t = trooper(20, TROOP_ENEMY, 2000, variant, 10000);
        double speed = variant == 0 ? 0.8 : 1.4;
        int32_t from = variant == 0 ? 401 : 433;
        run_object(t, from);
        EXPECT_DOUBLE_EQ(t->aux_d0, speed);
        run_object(t);
        EXPECT_NEAR(t->aux_d0, speed + 0.02, 1e-12);
    }
}

// A shot seen on the screen is freed once it is 32 past its edge.
TEST_F(Area38Troops, ShotIsFreedThirtyTwoPastTheScreensEdge)
{
    area_scratch_a[1] = 99999;
    ObjectRecord* s = new_area38_object(30, ALLIED_SHOT, 600, 200, 0, 0);
    run_object(s);
    double last_x = s->x;
    ASSERT_TRUE(wait_until(
        100, "the shot never left", [&] { return s->state != STATE_ACTIVE; },
        [&] {
            last_x = s->x;
            run_object(s);
        }));
    EXPECT_EQ(s->state, STATE_FREE);
    EXPECT_LE(last_x, 640 + 32);
    EXPECT_GT(last_x + 9.6, 640 + 32);
}

TEST_F(Area38Troops, AlliedTrooperDriftsRightAndFiresAllied)
{
    ObjectRecord* t = trooper(20, 26, 300, 0, 10000);
    run_area38_trooper(t, false);
    t->counter_b = 0;  // volleys on its counts 16, 32, 48, 64 of 79
    for (int f = 0; f < 79; f++) run_area38_trooper(t, false);
    EXPECT_DOUBLE_EQ(t->aux_d0, 0.8);
    EXPECT_NEAR(t->x, 300 + 79 * 0.8, 1e-9);
    EXPECT_EQ(count_area38_objects(ALLIED_SHOT, 0, AREA38_LAYER0_SPLIT), 4);
    EXPECT_EQ(count_area38_objects(ENEMY_SHOT), 0);
}

// An enemy fires while its frame is below 364: a volley that falls on frame
// 363 leaves, one that falls on 364 does not.
TEST_F(Area38Troops, EnemyWithoutLimitStopsFiringThenRushesOff)
{
    struct Case {
        int32_t clock;       // the volley clock after set-up: it reads clock + k on frame k
        int32_t first, last; // the frames of its first and last volley
    };
    const Case cases[] = {{5, 11, 363}, {4, 12, 348}};
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << "clock " << tc.clock);
        reset_area38_world();
        ObjectRecord* t = trooper(20, TROOP_ENEMY, 600, 0, 10000);
        run_object(t);
        t->counter_b = tc.clock;
        std::vector<int32_t> fired, expected;
        for (int32_t tick = tc.first; tick <= tc.last; tick += 16) expected.push_back(tick);
        for (int f = 1; f < 400; f++) {
            ASSERT_EQ(t->state, STATE_ACTIVE) << "frame " << f;
            int32_t tick = t->ticks;
            run_object(t);
            if (take_new_shots(ENEMY_SHOT)) fired.push_back(tick);
        }
        EXPECT_EQ(fired, expected);
        EXPECT_EQ(t->state, STATE_ACTIVE);
        EXPECT_DOUBLE_EQ(t->aux_d0, 0.8);
        run_object(t, 11);  // frames 400-410: faster from 401 on
        EXPECT_NEAR(t->aux_d0, 0.8 + 0.2, 1e-9);
        EXPECT_EQ(t->counter_c, 10000);
        // Rushing left it leaves the screen once seen and is freed, jet and all.
        int jet = t->list_b[0];
        ASSERT_TRUE(wait_until(
            400, "the trooper never left", [&] { return t->state == STATE_FREE; },
            [&] { run_object(t); }));
        EXPECT_EQ(part_pool[jet].state, STATE_FREE);
    }
}

TEST_F(Area38Troops, TrooperOffScreenIsKeptUntilSeenOnce)
{
    ObjectRecord* t = trooper(20, TROOP_ENEMY, 1400, 2, 10000);
    run_object(t, 100);
    EXPECT_EQ(t->state, STATE_ACTIVE);
    EXPECT_DOUBLE_EQ(t->cull_margin, -1.0);
}

// Its lifetime over, the trooper falls ever faster, trailing small smoke on
// frames that are multiples of 4 and medium smoke two frames later.
TEST_F(Area38Troops, LifetimeEndsInAFallingSmokingWreck)
{
    ObjectRecord* t = trooper(20, TROOP_ENEMY, 300, 0, 50);
    run_object(t, 50);
    EXPECT_EQ(t->state, STATE_ACTIVE);
    run_object(t);
    EXPECT_EQ(t->state, STATE_DYING);
    free_area38_objects(17);
    free_area38_objects(18);
    run_object(t);
    EXPECT_EQ(t->counter_b, -1);
    EXPECT_EQ(count_area38_objects(16, 0, OBJECT_LAYER_FIRST[1], 2), 1);
    free_area38_objects(17);
    free_area38_objects(18);
    double y = t->y;
    std::vector<std::pair<int32_t, int32_t>> puffs, expected;
    for (int f = 0; f < 40; f++) {
        int32_t tick = t->ticks;
        if (tick % 4 == 0) expected.push_back({tick, 18});
        if (tick % 4 == 2) expected.push_back({tick, 17});
        run_object(t);
        for (int32_t kind : {17, 18}) {
            if (count_area38_objects(kind) == 0) continue;
            puffs.push_back({tick, kind});
            free_area38_objects(kind);
        }
    }
    EXPECT_EQ(puffs, expected);
    EXPECT_GT(t->y, y);
    EXPECT_NEAR(t->vy, 41 * (double)0.015f, 1e-9);  // falling ever faster
    EXPECT_EQ(count_area38_objects(16), 1);  // only once
    ASSERT_TRUE(wait_until(
        400, "the wreck never fell out of view", [&] { return t->state == STATE_FREE; },
        [&] { run_object(t); }));
}

// The flame steps through its four pictures every second frame; once its
// trooper falls it fades by one a frame.
TEST_F(Area38Troops, JetFlameFadesOnceItsTrooperFalls)
{
    ObjectRecord* t = trooper(20, TROOP_ENEMY, 300, 0, 5);
    run_object(t, 3);
    PartRecord& jet = part_pool[t->list_b[0]];
    EXPECT_EQ(jet.state, STATE_ACTIVE);
    run_object(t, 10);
    EXPECT_EQ(t->state, STATE_DYING);
    EXPECT_EQ(jet.state, STATE_DYING);
    int16_t fading = jet.blend_param;
    EXPECT_LT(fading, 255);
    std::vector<int32_t> steps, expected;
    int16_t image = jet.image;
    for (int f = 0; f < 10; f++) {
        int32_t tick = jet.ticks;
        if (tick % 2 == 0) expected.push_back(tick);
        run_object(t);
        if (jet.image == image) continue;
        EXPECT_EQ(jet.image, (image + 1) % 4) << "frame " << tick;
        steps.push_back(tick);
        image = jet.image;
    }
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(jet.blend_param, fading - 10);  // one step a frame
}

// Shots burst at the other side's line, spread by their jitter: the first
// frame whose jittered x is past the line, not the one before.
TEST_F(Area38Troops, ShotsBurstAtTheOtherLine)
{
    struct Case {
        int32_t kind;
        int16_t angle;
        double x;
        bool first_frame;
    };
    const Case cases[] = {
        {ENEMY_SHOT, 512, 320, false},
        {ALLIED_SHOT, 0, 320, false},
        {ENEMY_SHOT, 512, 40, true},   // starts beyond the allied line
        {ALLIED_SHOT, 0, 600, true},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << tc.kind << " from " << tc.x);
        reset_area38_world();
        area_scratch_a[0] = 200;
        area_scratch_a[1] = 440;
        ObjectRecord* s = new_area38_object(30, tc.kind, tc.x, 200, 0, tc.angle);
        run_object(s);
        int32_t r = s->phase;
        // The line test's x of a position: jitter subtracted for enemy shots, added for allied.
        auto tested = [&](double x) { return tc.kind == ENEMY_SHOT ? (int)(x - r) : (int)(x + r); };
        auto past = [&](double x) {
            return tc.kind == ENEMY_SHOT ? tested(x) < 200 : tested(x) > 440;
        };
        int frames = 0;
        double before = s->x;
        ASSERT_TRUE(wait_until(
            200, "the shot never burst", [&] { return s->state != STATE_ACTIVE; },
            [&] {
                before = s->x;
                run_object(s);
            },
            &frames));
        ASSERT_EQ(s->state, STATE_DYING);
        EXPECT_TRUE(past(s->x)) << "burst at " << s->x << ", jitter " << r;
        if (tc.first_frame) EXPECT_EQ(frames, 1);
        else EXPECT_FALSE(past(before)) << "the frame before, at " << before << ", jitter " << r;
        // The burst stands still and steps its frame on every fourth of its
        // frames, from the flight frame it had to 12, where it is freed.
        double x = s->x;
        std::vector<int32_t> steps, expected;
        for (int32_t step = 0, frame = s->frame; frame < 12; step += 4, frame++)
            expected.push_back(step);
        int16_t frame = s->frame;
        for (int32_t f = 0; f < 100 && s->state != STATE_FREE; f++) {
            run_object(s);
            EXPECT_DOUBLE_EQ(s->x, x);
            if (s->frame != frame) steps.push_back(f);
            frame = s->frame;
        }
        EXPECT_EQ(s->state, STATE_FREE);
        EXPECT_EQ(steps, expected);
        EXPECT_EQ(frame, 12);
    }
}

}  // namespace
