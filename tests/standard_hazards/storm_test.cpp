// The thunderstorm controller, its lightning flashes and the smoke clouds,
// run through the object dispatcher in draw layer 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "core/random.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

// Slot for the storm controller in tests that don't place it at slot 0; the full-layer test skips
// exactly this slot when filling layer 0, so the controller is never overwritten.
constexpr int32_t CONTROLLER_SLOT = 150;

class Storm : public ::testing::Test {
protected:
    // Every test starts from a reset world in standard set 2 with divisors 8, 2, 2; the travelling
    // tests expect the storm's parallax and the flash's drift to follow divisor 0, so changing 8
    // changes their numbers.
    void SetUp() override
    {
        reset_hazard_world();
        standard_set = 2;
        parallax_divisors[0] = 8;
        parallax_divisors[1] = 2;
        parallax_divisors[2] = 2;
        ride_vx = 0.0;
    }
    void TearDown() override { reset_hazard_world(); }

    // Live kind-16 objects in layer 0, in ascending slot order, which the tests index by; any live
    // kind-16 object is counted, whatever the set.
    static std::vector<ObjectRecord*> flashes()
    {
        std::vector<ObjectRecord*> found;
        for (int i = 0; i < layer0_reserve; i++)
            if (object_pool[i].state != STATE_FREE && object_pool[i].kind == 16)
                found.push_back(&object_pool[i]);
        return found;
    }
};

TEST_F(Storm, TravellingStormFlashesEvery160Frames)
{
    for (int16_t area : {25, 29}) {
        reset_hazard_world();
        standard_set = 2;
        area_number = area;
        scroll_limit_right = 1000;
        view_offset_x = -200.0;
        view_offset_y = -30.0;
        ObjectRecord* storm = spawn_at(0, 0, 500.0, 300.0, 0);
        run_object(storm, 1);
        EXPECT_EQ(storm->state, STATE_ACTIVE);
        EXPECT_EQ(storm->frame, -1);
        EXPECT_EQ(storm->parallax, parallax_divisors[0]);
        EXPECT_DOUBLE_EQ(storm->y, 70.0);
        // Set-up plus 159 frames make no flash; the 161st run, 160 frames after set-up, makes the
        // first.
        run_object(storm, 159);
        EXPECT_TRUE(flashes().empty());
        EXPECT_DOUBLE_EQ(storm->x, area == 29 ? 840.0 : 680.0);

        // Reseeding before the spawning run and again before the check replays the draw: the
        // flash's y is expected to take the first draw after seeding, 70 plus -48..48, since
        // game_rand() % 97 gives 0..96.
        game_srand(77);
        run_object(storm, 1);
        ASSERT_EQ(flashes().size(), 1u) << area;
        ObjectRecord* flash = flashes()[0];
        game_srand(77);
        EXPECT_DOUBLE_EQ(flash->x, storm->x);
        EXPECT_DOUBLE_EQ(flash->y, 70.0 + game_rand() % 97 - 48);
        EXPECT_EQ(flash->slot, 1);      // the first free slot of layer 0
        EXPECT_EQ(layer0_high, 2);      // raised past it
    }
}

TEST_F(Storm, FullLayerSpawnsNothingAndTriesAgainLater)
{
    area_number = 25;
    ObjectRecord* storm = spawn_at(CONTROLLER_SLOT, 0, 0.0, 0.0, 0);
    // Every other layer-0 slot gets a kind-20 object, which flashes() ignores, so the controller
    // finds no free slot on its 161st run.
    for (int i = 0; i < layer0_reserve; i++) {
        if (i == CONTROLLER_SLOT) continue;
        make_object(i, 0.0, 0.0)->kind = 20;
    }
    run_object(storm, 161);
    EXPECT_TRUE(flashes().empty());
    // A freed slot brings no retry the next frame: runs up to 320 still add nothing, and run 321,
    // 160 frames after the failed attempt, makes the flash.
    object_pool[7].state = STATE_FREE;
    run_object(storm, 159);
    EXPECT_TRUE(flashes().empty());
    run_object(storm, 1);
    EXPECT_EQ(flashes().size(), 1u);
}

TEST_F(Storm, StillStormPlacesFourFlashesAndGoes)
{
    struct Case {
        int16_t area;
        double dx, dy;
    } cases[] = {{30, -240.0, -120.0}, {34, 0.0, -160.0}, {35, -240.0, -180.0}};
    for (const Case& c : cases) {
        reset_hazard_world();
        standard_set = 2;
        area_number = c.area;
        // Each still area shifts the four flashes by its own (dx, dy); for area 30 they land at
        // (760, 380), (1080, 428), (1400, 396) and (1720, 428).
        ObjectRecord* storm = spawn_at(CONTROLLER_SLOT, 0, 1000.0, 500.0, 0);
        run_object(storm, 1);
        EXPECT_EQ(storm->state, STATE_FREE);
        std::vector<ObjectRecord*> found = flashes();
        ASSERT_EQ(found.size(), 4u) << c.area;
        // Matching found[i] to offsets[i] needs the flashes in ascending slots in this order,
        // since flashes() scans upward; none has run yet, so all are STATE_NEW.
        const double offsets[4][2] = {{0, 0}, {320, 48}, {640, 16}, {960, 48}};
        for (int i = 0; i < 4; i++) {
            EXPECT_DOUBLE_EQ(found[i]->x, 1000.0 + c.dx + offsets[i][0]);
            EXPECT_DOUBLE_EQ(found[i]->y, 500.0 + c.dy + offsets[i][1]);
            EXPECT_EQ(found[i]->state, STATE_NEW);
        }
    }
}

// A flash fires once per period at its offset: 8 frames up, 8 down to
// half, 4 up, 32 out.
TEST_F(Storm, FlashCycle)
{
    // Set-up gives the flash a period drawn in 200..279 and an offset under 198; the test then
    // pins period 100 and offset 20 so that the firing frame is known.
    area_number = 30;
    ObjectRecord* flash = spawn_at(10, 16, 100.0, 100.0, 0);
    run_object(flash, 1);
    EXPECT_EQ(flash->blend, 1);
    EXPECT_LT(flash->cull_margin, 0.0);
    EXPECT_GE(flash->counter_a, 200);
    EXPECT_LT(flash->counter_a, 280);
    EXPECT_LT(flash->phase, 198);
    flash->counter_a = 100;
    flash->phase = 20;
    ASSERT_TRUE(wait_until(
        100, "the flash's ticks never came to 20 of a hundred",
        [&] { return flash->ticks % 100 == 20; }, [&] { run_object(flash, 1); }));
    // seen[i] is the blend value i frames after ticks reached 20 of 100: 0-7 rise to 255, 8-15
    // fall to 128, 16-19 climb back to 255, 20-51 fade to 0, where it stays.
    std::vector<int16_t> seen;
    for (int i = 0; i < 60; i++) {
        run_object(flash, 1);
        seen.push_back(flash->blend_param);
    }
    EXPECT_EQ(seen[0], 32);
    EXPECT_EQ(seen[7], 255);
    EXPECT_EQ(seen[15], 128);
    EXPECT_EQ(seen[19], 255);
    EXPECT_EQ(seen[50], 7);
    EXPECT_EQ(seen[51], 0);
    EXPECT_EQ(flash->step, 0);
    for (int i = 51; i < 60; i++) EXPECT_EQ(seen[i], 0);
}

TEST_F(Storm, OffsetIsBelowThePeriod)
{
    for (int16_t area : {25, 33}) {
        area_number = area;
        // Fifty fresh draws per area into the same slot: area 25 keeps the offset under 32, area
        // 33 under 198, and each offset stays under its own period so it falls inside every cycle.
        for (int n = 0; n < 50; n++) {
            ObjectRecord* flash = spawn_at(10, 16, 100.0, 100.0, 0);
            run_object(flash, 1);
            EXPECT_LT(flash->phase, area == 25 ? 32 : 198);
            EXPECT_LT(flash->phase, flash->counter_a);
        }
    }
}

TEST_F(Storm, TravellingFlashDriftsAndGoesOffTheLeft)
{
    area_number = 29;
    ride_vx = -16.0;
    view_offset_x = -100.0;
    ObjectRecord* flash = spawn_at(10, 16, 60.0, 100.0, 0);
    run_object(flash, 1);
    run_object(flash, 1);
    EXPECT_DOUBLE_EQ(flash->x, 58.0);   // ride_vx over the far divisor 8
    // Screen x = x - 100 / 8: freed once below -240.
    int frames = 0;
    // At 2 px a frame from x 58 the flash goes 144 frames later at x -230 (screen -242.5,
    // truncated -242), inside the 500-frame cap; at x -228 the truncated -240.5 is still -240.
    while (flash->state == STATE_ACTIVE && frames < 500) {
        run_object(flash, 1);
        frames++;
    }
    EXPECT_EQ(flash->state, STATE_FREE);
    EXPECT_LT((int32_t)(flash->x - 12.5), -240);
    EXPECT_GE((int32_t)(flash->x + 2.0 - 12.5), -240);   // the frame before was still in
}

TEST_F(Storm, SmokeDriftsAndFadesIn32Frames)
{
    struct Case {
        int32_t kind;
        int16_t parameter;
        double margin;
        int16_t parallax;
        bool moves;
    } cases[] = {
        {14, 0, 64.0, 2, true}, {16, 1, 48.0, 4, true}, {17, 2, 24.0, 2, false}, {18, 0, 16.0, 2, true}};
    standard_set = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", parameter " << c.parameter);
        ObjectRecord* smoke = spawn_at(20, c.kind, 300.0, 200.0, c.parameter);
        run_object(smoke, 1);
        ASSERT_EQ(smoke->state, STATE_ACTIVE);
        // In every case here the cull margin is twice the view margin, and only parameter 1 takes
        // parallax 4.
        EXPECT_DOUBLE_EQ(smoke->view_margin, c.margin);
        EXPECT_DOUBLE_EQ(smoke->cull_margin, 2 * c.margin);
        EXPECT_EQ(smoke->parallax, c.parallax);
        EXPECT_EQ(smoke->frame, 0);
        double speed = std::sqrt(smoke->vx * smoke->vx + smoke->vy * smoke->vy);
        if (c.moves) {
            // The 1e-9 slack covers rounding in the square root; parameter 1 drifts at 2 to 3 px a
            // frame, the other moving cases at 5 to 7.
            EXPECT_GE(speed, c.parameter == 1 ? 2.0 - 1e-9 : 5.0 - 1e-9);
            EXPECT_LE(speed, c.parameter == 1 ? 3.0 + 1e-9 : 7.0 + 1e-9);
        } else {
            EXPECT_DOUBLE_EQ(speed, 0.0);
        }
        double x0 = smoke->x;
        int lived = 1;
        while (smoke->state == STATE_ACTIVE && lived < 100) {
            run_object(smoke, 1);
            lived++;
            if (lived == 2) {
                EXPECT_DOUBLE_EQ(smoke->x, x0 + smoke->vx);
            }
        }
        EXPECT_EQ(lived, 33);   // set-up, then 8 images of 4 frames
    }
}

// Smoke drifts in any direction at 5 to 7 px a frame, the far smoke at half
// that (2 or 3), and moves along both axes.
TEST_F(Storm, SmokeDriftSpreadsOverEveryDirectionAndItsSpeeds)
{
    standard_set = 3;
    for (int16_t parameter : {0, 1}) {
        SCOPED_TRACE(parameter);
        double slowest = 100.0, fastest = 0.0;
        bool up = false, down = false, left = false, right = false;
        for (int32_t n = 0; n < 200; n++) {
            ObjectRecord* smoke = spawn_at(20, 14, 300.0, 200.0, parameter);
            run_object(smoke, 1);
            double speed = std::hypot(smoke->vx, smoke->vy);
            slowest = std::min(slowest, speed);
            fastest = std::max(fastest, speed);
            up |= smoke->vy < -1.0;
            down |= smoke->vy > 1.0;
            left |= smoke->vx < -1.0;
            right |= smoke->vx > 1.0;
            run_object(smoke, 1);
            EXPECT_DOUBLE_EQ(smoke->x, 300.0 + smoke->vx);
            EXPECT_DOUBLE_EQ(smoke->y, 200.0 + smoke->vy);
            smoke->state = STATE_FREE;
        }
        // Coming within 1e-6 of both ends in 200 draws needs those end speeds to turn up exactly
        // among the drawn speeds.
        EXPECT_NEAR(slowest, parameter == 1 ? 2.0 : 5.0, 1e-6);
        EXPECT_NEAR(fastest, parameter == 1 ? 3.0 : 7.0, 1e-6);
        EXPECT_TRUE(up && down && left && right);
    }
}

TEST_F(Storm, SmokeOfParameterTwoOffScreenNeverShows)
{
    standard_set = 3;
    ObjectRecord* smoke = spawn_at(20, 14, 2000.0, 200.0, 2);
    run_object(smoke, 1);
    EXPECT_EQ(smoke->state, STATE_FREE);
}
