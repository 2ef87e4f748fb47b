// The distant battle of area 38: batteries, burning points and the front line
// that sends the troop waves, with the shells and blasts they make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/camera.h"
#include "core/objects.h"
#include "core/progress.h"
#include "support/area38_world.h"
#include "support/run.h"

namespace {

constexpr int32_t CONTROLLER = 24, ENEMY = 25, ALLY = 26, SHELL = 30, BLAST = 31;
constexpr int CONTROLLER_SLOT = 10;

class Area38Battle : public ::testing::Test {
protected:
    void SetUp() override { reset_area38_world(); }
};

TEST_F(Area38Battle, FirstBatteryLaysOutTheLineAndMovesOntoTheBackdrop)
{
    ObjectRecord* c = new_area38_object(CONTROLLER_SLOT, CONTROLLER, 600, 120, 0);
    run_object(c);
    EXPECT_EQ(c->state, STATE_ACTIVE);
    EXPECT_EQ(c->frame, -1);
    EXPECT_EQ(c->step, 0);
    EXPECT_EQ(c->parallax, AREA38_DEPTH);
    EXPECT_DOUBLE_EQ(c->x, 600.0 / 6 + 211);
    EXPECT_DOUBLE_EQ(c->y, 120.0 / 6 + 173 + 160);
    EXPECT_DOUBLE_EQ(c->angle_f, 672.0);
    EXPECT_EQ(c->phase, 9);
    EXPECT_EQ(c->counter_a, 16);

    const int k[] = {200, 400, 600, 800, 1000, 1200};
    const int16_t angles[] = {666, 640, 688, 666, 656, 704};
    int found = 0;
    for (int s = 0; s < 150; s++) {
        const ObjectRecord& o = object_pool[s];
        if (s == CONTROLLER_SLOT || o.state != STATE_NEW) continue;
        ASSERT_EQ(o.kind, CONTROLLER);
        EXPECT_EQ(o.frame, 1);
        EXPECT_DOUBLE_EQ(o.x, 600.0 + k[found] * 6);
        EXPECT_DOUBLE_EQ(o.y, 120.0);
        EXPECT_EQ(o.angle, angles[found]);
        EXPECT_DOUBLE_EQ(o.angle_f, angles[found]);
        found++;
    }
    EXPECT_EQ(found, 6);
}

// Shells fired in one 160-frame cycle by a battery of each angle, on screen.
TEST_F(Area38Battle, BatteryFiresInItsWindowOnlyWhileNearTheScreen)
{
    struct Case {
        int16_t angle;
        int shells;
    };
    const Case cases[] = {{640, 7}, {656, 7}, {672, 6}, {688, 5}, {704, 7}, {666, 7}, {700, 7}};
    for (const Case& tc : cases) {
        for (double view : {0.0, -6000.0}) {
            reset_area38_world();
            view_offset_x = view;
            ObjectRecord* c = new_area38_object(CONTROLLER_SLOT, CONTROLLER, 300, 0, 1, tc.angle);
            run_object(c);
            int fired = 0;
            for (int f = 0; f < 160; f++) {
                run_object(c);
                for (int s = 0; s < OBJECT_LAYER_FIRST[1]; s++) {
                    ObjectRecord& o = object_pool[s];
                    if (o.state == STATE_NEW && o.kind == SHELL) {
                        fired++;
                        EXPECT_DOUBLE_EQ(o.x, c->x);
                        EXPECT_LE(std::abs(o.angle - tc.angle), 10);
                        EXPECT_DOUBLE_EQ(o.angle_f, o.angle);
                        init_object(&o);
                    }
                }
            }
            EXPECT_EQ(fired, view == 0.0 ? tc.shells : 0) << "angle " << tc.angle;
        }
    }
    // Over many volleys the shells spread evenly 10 either side.
    reset_area38_world();
    ObjectRecord* c = new_area38_object(CONTROLLER_SLOT, CONTROLLER, 300, 0, 1, 640);
    run_object(c);
    int spread_low = 0, spread_high = 0;
    for (int f = 0; f < 3200; f++) {
        run_object(c);
        for (int s = 0; s < OBJECT_LAYER_FIRST[1]; s++) {
            ObjectRecord& o = object_pool[s];
            if (o.state == STATE_NEW && o.kind == SHELL) {
                spread_low = std::min(spread_low, o.angle - 640);
                spread_high = std::max(spread_high, o.angle - 640);
                init_object(&o);
            }
        }
    }
    EXPECT_GE(spread_low, -10);
    EXPECT_LE(spread_high, 10);
    EXPECT_LE(spread_low, -7);
    EXPECT_GE(spread_high, 7);
}

TEST_F(Area38Battle, BurningPointsThrowUpBlastsEveryTwelveFrames)
{
    ObjectRecord* c = new_area38_object(CONTROLLER_SLOT, CONTROLLER, 300, 60, 2);
    run_object(c);
    EXPECT_DOUBLE_EQ(c->x, 300.0 / 6 + 129);
    EXPECT_DOUBLE_EQ(c->y, 60.0 / 6 + 91);
    EXPECT_EQ(count_area38_objects(CONTROLLER, 0, OBJECT_LAYER_FIRST[1], 3), 3);
    EXPECT_EQ(count_area38_objects(BLAST), 0);
    run_object(c, 35);  // active frames 1-36: blasts at 12, 24, 36
    EXPECT_EQ(count_area38_objects(BLAST, AREA38_LAYER0_SPLIT, OBJECT_LAYER_FIRST[1]), 2);
    run_object(c);
    EXPECT_EQ(count_area38_objects(BLAST, AREA38_LAYER0_SPLIT, OBJECT_LAYER_FIRST[1]), 3);
    EXPECT_EQ(count_area38_objects(BLAST, 0, AREA38_LAYER0_SPLIT), 0);
}

TEST_F(Area38Battle, FrontLineRaisesTheAircraftAndSendsWavesEveryThousandFrames)
{
    for (int16_t variant : {4, 7, -1}) {
        reset_area38_world();
        ObjectRecord* c = new_area38_object(CONTROLLER_SLOT, CONTROLLER, 1200, 600, variant);
        run_object(c);
        EXPECT_EQ(c->step, variant);
        EXPECT_DOUBLE_EQ(c->x, 1200.0 / 6 + 232);
        EXPECT_DOUBLE_EQ(c->y, 600.0 / 6 + 173);
        EXPECT_EQ(count_area38_objects(ALLY, AREA38_LAYER0_SPLIT, OBJECT_LAYER_FIRST[1], 6), 1);

        run_object(c, 64);
        EXPECT_EQ(count_area38_objects(ENEMY), 0) << "variant " << variant;
        run_object(c);
        EXPECT_EQ(count_area38_objects(ENEMY, 0, AREA38_LAYER0_SPLIT), 8);
        EXPECT_EQ(count_area38_objects(ALLY, 0, AREA38_LAYER0_SPLIT), 8);
        EXPECT_EQ(count_area38_objects(ENEMY, 0, AREA38_LAYER0_SPLIT, 2), 1);
        EXPECT_EQ(count_area38_objects(ALLY, 0, AREA38_LAYER0_SPLIT, 4), 1);
        // Each troop of the wave at its place off the line.
        const double places[16][3] = {
            {ALLY, -440, -144},  {ALLY, -350, -3},    {ALLY, -740, -88},   {ALLY, -650, -104},
            {ALLY, -580, -4},    {ALLY, -370, -48},   {ALLY, -540, -14},   {ALLY, -580, -64},
            {ENEMY, 440, -36},   {ENEMY, 650, -121},  {ENEMY, 520, -44},   {ENEMY, 550, -20},
            {ENEMY, 780, -78},   {ENEMY, 370, -76},   {ENEMY, 790, -118},  {ENEMY, 680, -60}};
        std::vector<std::vector<double>> expected, placed;
        for (const auto& p : places) expected.push_back({p[0], p[1], p[2]});
        for (int s = 0; s < AREA38_LAYER0_SPLIT; s++) {
            const ObjectRecord& o = object_pool[s];
            if (o.state != STATE_FREE && (o.kind == ALLY || o.kind == ENEMY))
                placed.push_back({(double)o.kind, o.x - c->x, o.y - c->y});
        }
        std::sort(expected.begin(), expected.end());
        std::sort(placed.begin(), placed.end());
        EXPECT_EQ(placed, expected) << "wave troops' places";
        EXPECT_DOUBLE_EQ(area_scratch_a[0], (int)(c->x - 340));
        EXPECT_DOUBLE_EQ(area_scratch_a[1], (int)(c->x + 340));

        free_area38_objects(ENEMY);
        // The count restarts on the frame of tick 1000: the next wave comes
        // on the 64th frame after it.
        run_object(c, 998);
        EXPECT_EQ(count_area38_objects(ENEMY), 0);
        run_object(c);
        EXPECT_EQ(count_area38_objects(ENEMY), 8);
    }
}

TEST_F(Area38Battle, FrontLineKeepsItsPlaceOnTheScreen)
{
    ObjectRecord* c = new_area38_object(CONTROLLER_SLOT, CONTROLLER, 1200, 600, 4);
    run_object(c);
    double screen = c->x + view_offset_x / 6;
    view_offset_x = -600;
    run_object(c);
    EXPECT_DOUBLE_EQ(c->x + view_offset_x / 6, screen);
}

TEST_F(Area38Battle, ShellSlowsDownAndEndsInSmoke)
{
    ObjectRecord* s = new_area38_object(20, SHELL, 300, 300, 0, 672);
    run_object(s);
    ASSERT_EQ(s->state, STATE_ACTIVE);
    const double speed = s->aux_d0;
    EXPECT_TRUE(speed == 6 || speed == 7 || speed == 8 || speed == 9 || speed == 10);
    int16_t last = 0;
    int frames = 0;
    double x = s->x;
    while (s->state != STATE_FREE && frames < 200) {
        run_object(s);
        frames++;
        if (s->state == STATE_FREE) break;
        EXPECT_GE(s->frame, last);
        EXPECT_LE(s->frame, 15);
        if (s->aux_d0 > 3.5) {
            EXPECT_EQ(s->frame, 0);
        }
        if (s->aux_d0 == 0) {
            EXPECT_GE(s->frame, 8);
            EXPECT_DOUBLE_EQ(s->x, x);
        }
        x = s->x;
        last = s->frame;
    }
    EXPECT_EQ(last, 15);
    // About speed / 0.1 frames of flight, then 8 smoke frames of two each.
    EXPECT_NEAR(frames, speed * 10 + 16, 3);
}

// The shell's image steps once for each half below 4 its speed falls.
TEST_F(Area38Battle, ShellImageFollowsItsSpeed)
{
    const double speeds[][2] = {{3.6, 0}, {3.1, 1}, {2.6, 2}, {2.1, 3},
                                {1.6, 4}, {1.1, 5}, {0.6, 6}, {0.1, 7}};
    for (const auto& row : speeds) {
        SetUp();
        ObjectRecord* s = new_area38_object(20, SHELL, 300, 300, 0, 672);
        run_object(s);
        s->aux_d0 = row[0] + 0.1;
        run_object(s);
        EXPECT_EQ(s->frame, (int16_t)row[1]) << "shell image at speed " << row[0];
    }
}

TEST_F(Area38Battle, ShotsAndBlastsStartedOffScreenAreFreedAtOnce)
{
    view_offset_x = -3000;
    ObjectRecord* s = new_area38_object(20, SHELL, 300, 300, 0, 672);
    ObjectRecord* b = new_area38_object(21, BLAST, 300, 300, 0);
    run_object(s);
    run_object(b);
    EXPECT_EQ(s->state, STATE_FREE);
    EXPECT_EQ(b->state, STATE_FREE);
}

TEST_F(Area38Battle, BlastRisesAndFadesOut)
{
    ObjectRecord* b = new_area38_object(160, BLAST, 300, 300, 0);
    run_object(b);
    ASSERT_EQ(b->state, STATE_ACTIVE);
    EXPECT_EQ(b->blend, 2);
    EXPECT_NEAR(std::hypot(b->vx, b->vy), 0.8, 1e-9) << "blast's rise speed";
    for (int k = 0; k < 40; k++) {
        ObjectRecord* other = new_area38_object(161, BLAST, 300, 300, 0);
        run_object(other);
        EXPECT_GE(other->angle_f, 699) << "blast's heading";
        EXPECT_LE(other->angle_f, 709) << "blast's heading";
    }
    int frames = 0;
    int16_t fade = 255;
    while (b->state != STATE_FREE && frames < 200) {
        run_object(b);
        frames++;
        if (b->state == STATE_FREE) break;
        EXPECT_LT(b->vy, 0);
        EXPECT_LE(b->blend_param, fade);
        fade = b->blend_param;
        if (b->frame < 8) {
            EXPECT_EQ(b->blend_param, 255);
        }
    }
    EXPECT_EQ(b->state, STATE_FREE);
    EXPECT_EQ(fade, 0);
    EXPECT_LT(b->y, 300);
    EXPECT_NEAR(frames, 96, 2);
}

}  // namespace
