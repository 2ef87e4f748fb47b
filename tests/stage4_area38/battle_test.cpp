// The distant battle of area 38: batteries, burning points and the front line
// that sends the troop waves, with the shells and blasts they make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "core/camera.h"
#include "core/objects.h"
#include "core/progress.h"
#include "support/area38_world.h"
#include "support/run.h"

namespace {

// Object kinds as this test sees them: the controller that acts as battery, burning point or front
// line by its variant, the two troop sides of a wave, and the shell and blast they make.
constexpr int32_t CONTROLLER = 24, ENEMY = 25, ALLY = 26, SHELL = 30, BLAST = 31;
// Fixed slot for the controller under test; the pool scan below skips it so only spawned objects
// are counted.
constexpr int CONTROLLER_SLOT = 10;

class Area38Battle : public ::testing::Test {
protected:
    // Each test starts from a reset world, so pool slots, the view offset and the area scratch
    // values never carry over from the test before.
    void SetUp() override { reset_area38_world(); }
};

TEST_F(Area38Battle, FirstBatteryLaysOutTheLineAndMovesOntoTheBackdrop)
{
    // Variant 0 is the first battery; its first run lays out six more batteries and moves itself
    // onto the backdrop.
    ObjectRecord* c = new_area38_object(CONTROLLER_SLOT, CONTROLLER, 600, 120, 0);
    run_object(c);
    EXPECT_EQ(c->state, STATE_ACTIVE);
    EXPECT_EQ(c->frame, -1);
    EXPECT_EQ(c->step, 0);
    EXPECT_EQ(c->parallax, AREA38_DEPTH);
    // Map coordinates shrink by 6 for the backdrop: x 600 becomes 100 + 211 = 311, and y 120
    // becomes 20 + 173 + 160 = 353.
    EXPECT_DOUBLE_EQ(c->x, 600.0 / 6 + 211);
    EXPECT_DOUBLE_EQ(c->y, 120.0 / 6 + 173 + 160);
    EXPECT_DOUBLE_EQ(c->angle_f, 672.0);
    EXPECT_EQ(c->phase, 9);
    EXPECT_EQ(c->counter_a, 16);

    // The six spawned batteries sit 1200 to 7200 to the right (k times 6) at the same height, each
    // with its own firing angle.
    const int k[] = {200, 400, 600, 800, 1000, 1200};
    const int16_t angles[] = {666, 640, 688, 666, 656, 704};
    int found = 0;
    for (int s = 0; s < 150; s++) {
        const ObjectRecord& o = object_pool[s];
        // Spawned batteries are still new because they have not run yet; any other new object
        // found here must also be a controller.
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

// A battery fires on the 4-frame steps s of its 160-frame cycle with
// first < s < last, by its angle, and only while near the screen.
TEST_F(Area38Battle, BatteryFiresInItsWindowOnlyWhileNearTheScreen)
{
    struct Case {
        int16_t angle;
        int first, last;
    };
    // Firing steps lie strictly between first and last. For example, angle 672 (9, 16) fires on
    // steps 10 to 15, which are ticks 40, 44, ..., 60.
    const Case cases[] = {{640, 0, 8},  {656, 32, 40}, {672, 9, 16}, {688, 6, 12},
                          {704, 20, 28}, {666, 15, 23}, {700, 15, 23}};
    for (const Case& tc : cases) {
        for (double view : {0.0, -6000.0}) {
            SCOPED_TRACE(testing::Message() << "angle " << tc.angle << ", view " << view);
            reset_area38_world();
            // A view of -6000 puts the battery far from the screen, so for that view the expected
            // list stays empty.
            view_offset_x = view;
            ObjectRecord* c = new_area38_object(CONTROLLER_SLOT, CONTROLLER, 300, 0, 1, tc.angle);
            run_object(c);
            std::vector<int32_t> fired, expected;
            if (view == 0.0)
                for (int step = tc.first + 1; step < tc.last; step++) expected.push_back(4 * step);
            for (int f = 0; f < 160; f++) {
                // The tick is read before the run, so each shell is filed under the tick its
                // battery had when it fired.
                int32_t tick = c->ticks;
                run_object(c);
                for (int s = 0; s < OBJECT_LAYER_FIRST[1]; s++) {
                    ObjectRecord& o = object_pool[s];
                    if (o.state == STATE_NEW && o.kind == SHELL) {
                        fired.push_back(tick);
                        EXPECT_DOUBLE_EQ(o.x, c->x);
                        EXPECT_LE(std::abs(o.angle - tc.angle), 10);
                        EXPECT_DOUBLE_EQ(o.angle_f, o.angle);
                        // The shell is reset once counted, so the same slot is not counted again
                        // on a later frame.
                        init_object(&o);
                    }
                }
            }
            EXPECT_EQ(fired, expected);
        }
    }
    // Over many volleys the shells spread evenly 10 either side.
    reset_area38_world();
    ObjectRecord* c = new_area38_object(CONTROLLER_SLOT, CONTROLLER, 300, 0, 1, 640);
    run_object(c);
    int spread_low = 0, spread_high = 0;
    // 3200 frames are twenty 160-frame cycles of seven shots each for angle 640, enough for the
    // random spread to reach near both ends.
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
    // These two checks require the spread to reach at least 7 each way, which rules out shells
    // that all keep the battery's angle.
    EXPECT_LE(spread_low, -7);
    EXPECT_GE(spread_high, 7);
}

TEST_F(Area38Battle, BurningPointsThrowUpBlastsEveryTwelveFrames)
{
    ObjectRecord* c = new_area38_object(CONTROLLER_SLOT, CONTROLLER, 300, 60, 2);
    run_object(c);
    // The burning point also moves onto the backdrop: 300/6 + 129 = 179 and 60/6 + 91 = 101.
    EXPECT_DOUBLE_EQ(c->x, 300.0 / 6 + 129);
    EXPECT_DOUBLE_EQ(c->y, 60.0 / 6 + 91);
    EXPECT_EQ(count_area38_objects(CONTROLLER, 0, OBJECT_LAYER_FIRST[1], 3), 3);
    EXPECT_EQ(count_area38_objects(BLAST), 0);
    std::vector<int32_t> blasts;
    for (int f = 0; f < 40; f++) {
        int32_t tick = c->ticks;
        run_object(c);
        // Only blasts in the reserved top of layer 0 count; the next check makes sure none land
        // below the split.
        if (count_area38_objects(BLAST, AREA38_LAYER0_SPLIT, OBJECT_LAYER_FIRST[1]) == 0) continue;
        blasts.push_back(tick);
        EXPECT_EQ(count_area38_objects(BLAST, 0, AREA38_LAYER0_SPLIT), 0) << "in the reserved top";
        free_area38_objects(BLAST);
    }
    // With the tick read before each run, blasts come on ticks 12, 24 and 36 of the 40 frames.
    EXPECT_EQ(blasts, (std::vector<int32_t>{12, 24, 36}));
}

TEST_F(Area38Battle, FrontLineRaisesTheAircraftAndSendsWavesEveryThousandFrames)
{
    // The front line accepts other variants and keeps the value it was given in step.
    for (int16_t variant : {4, 7, -1}) {
        SCOPED_TRACE(testing::Message() << "variant " << variant);
        reset_area38_world();
        ObjectRecord* c = new_area38_object(CONTROLLER_SLOT, CONTROLLER, 1200, 600, variant);
        run_object(c);
        EXPECT_EQ(c->step, variant);
        // 1200/6 + 232 = 432 and 600/6 + 173 = 273.
        EXPECT_DOUBLE_EQ(c->x, 1200.0 / 6 + 232);
        EXPECT_DOUBLE_EQ(c->y, 600.0 / 6 + 173);
        // The front line raises one ally with value 6, the aircraft, in the reserved top.
        EXPECT_EQ(count_area38_objects(ALLY, AREA38_LAYER0_SPLIT, OBJECT_LAYER_FIRST[1], 6), 1);

        // No troops in the first 64 frames after set-up; the wave appears on the next one.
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
        // Both lists are sorted before comparing, so slot order does not matter, only each troop's
        // kind and offset from the line.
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
        // The line's x, truncated, less and plus 340 becomes the two lines the troops fight at.
        // For x 432 these are 92 and 772.
        EXPECT_DOUBLE_EQ(area_scratch_a[0], (int)(c->x - 340));
        EXPECT_DOUBLE_EQ(area_scratch_a[1], (int)(c->x + 340));

        // Enemies are freed so the count after the wait sees only the next wave.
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
    // On screen the backdrop moves by a sixth of the view offset. Moving the view by -600 shifts
    // that by -100, so x must grow by 100 for the screen place to hold.
    double screen = c->x + view_offset_x / 6;
    view_offset_x = -600;
    run_object(c);
    EXPECT_DOUBLE_EQ(c->x + view_offset_x / 6, screen);
}

TEST_F(Area38Battle, ShellSlowsDownAndEndsInSmoke)
{
    std::set<double> speeds;
    // Each fresh shell draws its start speed at random; 60 draws are enough to see every value.
    for (int k = 0; k < 60; k++) {
        ObjectRecord* other = new_area38_object(21, SHELL, 300, 300, 0, 672);
        run_object(other);
        speeds.insert(other->aux_d0);
        init_object(other);
    }
    EXPECT_EQ(speeds, (std::set<double>{6, 7, 8, 9, 10})) << "(rand() % 6 x 2 + 20) / 3, whole";
    ObjectRecord* s = new_area38_object(20, SHELL, 300, 300, 0, 672);
    run_object(s);
    ASSERT_EQ(s->state, STATE_ACTIVE);
    // The speed is forced to 6 so the frame count below can be worked out.
    s->aux_d0 = 6.0;
    int16_t last = 0;
    int frames = 0;
    double x = s->x;
    // The 200-frame bound ends the loop if the shell is never freed.
    while (s->state != STATE_FREE && frames < 200) {
        run_object(s);
        frames++;
        if (s->state == STATE_FREE) break;
        EXPECT_GE(s->frame, last);
        EXPECT_LE(s->frame, 15);
        // Above 3.5 the shell keeps image 0; below that its image steps as the next test shows.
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
    // 6 less 0.1 a frame stays above 0 for 60 frames; from the 61st it is
    // smoke, picture 8 on, one up on every second frame: 16 on the 76th frame,
    // where it is freed.
    EXPECT_EQ(frames, 60 + 16);
}

// The shell's image steps once for each half below 4 its speed falls.
TEST_F(Area38Battle, ShellImageFollowsItsSpeed)
{
    const double speeds[][2] = {{3.6, 0}, {3.1, 1}, {2.6, 2}, {2.1, 3},
                                {1.6, 4}, {1.1, 5}, {0.6, 6}, {0.1, 7}};
    for (const auto& row : speeds) {
        // SetUp is called directly so each row starts from a clean world.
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
    // At a view of -3000, x 300 is far off the screen, so both objects are freed on their first
    // run.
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
    // Forty fresh blasts in another slot sample the random heading between 699 and 709.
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
        // The fade only ever falls, and it stays at full 255 until the blast reaches image 8.
        EXPECT_LE(b->blend_param, fade);
        fade = b->blend_param;
        if (b->frame < 8) {
            EXPECT_EQ(b->blend_param, 255);
        }
    }
    EXPECT_EQ(b->state, STATE_FREE);
    EXPECT_EQ(fade, 0);
    EXPECT_LT(b->y, 300);
    // Frames 0-7 eight frames each, then the fade: 255 toward 192 by 8 ... to 0.
    EXPECT_EQ(frames, 96);
}

}  // namespace
