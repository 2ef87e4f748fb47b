// The distant troops of area 38: drift, volleys, lifetime and the falling
// wreck, their jet flames, and the shots that burst at the lines.
#include <gtest/gtest.h>

#include "core/camera.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "enemies/stage4/area38.h"
#include "support/area38_world.h"
#include "support/run.h"

namespace {

constexpr int32_t ENEMY = 25, ENEMY_SHOT = 27, ALLIED_SHOT = 28;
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

TEST_F(Area38Troops, EnemySetUpByVariant)
{
    struct Case {
        int16_t variant;
        double margin, speed;
        bool jet;
        double jet_dx, jet_scale;
    };
    const Case cases[] = {{0, 24, 0.8, true, 7, 30}, {2, 96, 1.4, true, 52, 100},
                          {1, 96, 0.8, false, 0, 0}};
    for (const Case& tc : cases) {
        reset_area38_world();
        ObjectRecord* t = trooper(20, ENEMY, 400, tc.variant, 10000);
        run_object(t, 2);
        EXPECT_EQ(t->state, STATE_ACTIVE);
        EXPECT_DOUBLE_EQ(t->view_margin, tc.margin);
        EXPECT_DOUBLE_EQ(t->aux_d0, tc.speed);
        EXPECT_EQ(t->counter_c, 10000);
        EXPECT_EQ(t->parallax, AREA38_DEPTH);
        EXPECT_EQ(t->frame, tc.variant);
        EXPECT_DOUBLE_EQ(t->x, 400 - tc.speed);
        EXPECT_EQ(t->list_b_count, tc.jet ? 1 : 0);
        if (tc.jet) {
            const PartRecord& p = part_pool[t->list_b[0]];
            EXPECT_EQ(p.kind, JET);
            EXPECT_DOUBLE_EQ(p.offset_x, tc.jet_dx);
            EXPECT_DOUBLE_EQ(p.scale, tc.jet_scale);
            EXPECT_EQ(p.blend, 1);
        }
    }
}

TEST_F(Area38Troops, AlliedTrooperDriftsRightAndFiresAllied)
{
    ObjectRecord* t = trooper(20, 26, 300, 0, 10000);
    for (int f = 0; f < 80; f++) run_area38_trooper(t, false);
    EXPECT_DOUBLE_EQ(t->aux_d0, 0.8);
    EXPECT_NEAR(t->x, 300 + 79 * 0.8, 1e-9);
    int shots = count_area38_objects(ALLIED_SHOT, 0, AREA38_LAYER0_SPLIT);
    EXPECT_GE(shots, 4);
    EXPECT_LE(shots, 5);
    EXPECT_EQ(count_area38_objects(ENEMY_SHOT), 0);
}

TEST_F(Area38Troops, EnemyWithoutLimitStopsFiringThenRushesOff)
{
    ObjectRecord* t = trooper(20, ENEMY, 600, 0, 10000);
    run_object(t, 365);
    int shots = count_area38_objects(ENEMY_SHOT);
    EXPECT_GE(shots, 21);
    free_area38_objects(ENEMY_SHOT);
    run_object(t, 36);  // tick 400
    EXPECT_EQ(count_area38_objects(ENEMY_SHOT), 0);
    EXPECT_EQ(t->state, STATE_ACTIVE);
    EXPECT_DOUBLE_EQ(t->aux_d0, 0.8);
    run_object(t, 10);
    EXPECT_NEAR(t->aux_d0, 0.8 + 0.2, 1e-9);
    EXPECT_EQ(t->counter_c, 10000);
    // Rushing left it leaves the screen once seen and is freed, jet and all.
    int jet = t->list_b[0];
    for (int f = 0; f < 400 && t->state != STATE_FREE; f++) run_object(t);
    EXPECT_EQ(t->state, STATE_FREE);
    EXPECT_EQ(part_pool[jet].state, STATE_FREE);
}

TEST_F(Area38Troops, TrooperOffScreenIsKeptUntilSeenOnce)
{
    ObjectRecord* t = trooper(20, ENEMY, 1400, 2, 10000);
    run_object(t, 100);
    EXPECT_EQ(t->state, STATE_ACTIVE);
    EXPECT_DOUBLE_EQ(t->cull_margin, -1.0);
}

TEST_F(Area38Troops, LifetimeEndsInAFallingSmokingWreck)
{
    ObjectRecord* t = trooper(20, ENEMY, 300, 0, 50);
    run_object(t, 50);
    EXPECT_EQ(t->state, STATE_ACTIVE);
    run_object(t);
    EXPECT_EQ(t->state, STATE_DYING);
    free_area38_objects(17);
    free_area38_objects(18);
    run_object(t);
    EXPECT_EQ(t->counter_b, -1);
    EXPECT_EQ(count_area38_objects(16, 0, OBJECT_LAYER_FIRST[1], 2), 1);
    double y = t->y;
    run_object(t, 40);
    EXPECT_GT(t->y, y);
    EXPECT_GT(t->vy, 0.5);
    EXPECT_EQ(count_area38_objects(16), 1);  // only once
    EXPECT_GE(count_area38_objects(17) + count_area38_objects(18), 19);
    for (int f = 0; f < 400 && t->state != STATE_FREE; f++) run_object(t);
    EXPECT_EQ(t->state, STATE_FREE);
}

TEST_F(Area38Troops, JetFlameFadesOnceItsTrooperFalls)
{
    ObjectRecord* t = trooper(20, ENEMY, 300, 0, 5);
    run_object(t, 3);
    PartRecord& jet = part_pool[t->list_b[0]];
    EXPECT_EQ(jet.state, STATE_ACTIVE);
    run_object(t, 10);
    EXPECT_EQ(t->state, STATE_DYING);
    EXPECT_EQ(jet.state, STATE_DYING);
    EXPECT_LT(jet.blend_param, 255);
    EXPECT_GE(jet.image, 0);
    EXPECT_LE(jet.image, 3);
}

// Shots burst at the other side's line, spread by their jitter.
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
        reset_area38_world();
        area_scratch_a[0] = 200;
        area_scratch_a[1] = 440;
        ObjectRecord* s = new_area38_object(30, tc.kind, tc.x, 200, 0, tc.angle);
        run_object(s);
        int frames = 0;
        while (s->state == STATE_ACTIVE && frames < 200) {
            run_object(s);
            frames++;
        }
        ASSERT_EQ(s->state, STATE_DYING) << tc.kind << " " << tc.x << " " << frames;
        if (tc.first_frame) {
            EXPECT_EQ(frames, 1);
        }
        int32_t r = s->phase;
        double line = tc.kind == ENEMY_SHOT ? (int)(s->x - r) : (int)(s->x + r);
        if (tc.kind == ENEMY_SHOT) EXPECT_LT(line, 200);
        else EXPECT_GT(line, 440);
        // The burst stands still and steps its frame every fourth frame.
        double x = s->x;
        int burst = 0;
        int16_t last = s->frame;
        while (s->state != STATE_FREE && burst < 100) {
            last = s->frame;
            run_object(s);
            burst++;
            EXPECT_DOUBLE_EQ(s->x, x);
        }
        EXPECT_EQ(last, 11);
        if (!tc.first_frame) {
            EXPECT_EQ(burst, 33);
        }
    }
}

}  // namespace
