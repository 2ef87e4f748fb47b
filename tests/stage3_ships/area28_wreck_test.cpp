// The end of the area-28 scene: the wreck halves, their large explosions and
// the escaping flyer with its engine flames.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "stage3_ships/ships.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t WRECK_KIND = 28, EXPLOSION_KIND = 29, FLYER_KIND = 30;

class Area28End : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_hazard_world(60, 20);
        area_number = 28;
        standard_set = 2;
        area_event_state = 0;
        area_cleared = 0;
        view_offset_x = 0.0;
        view_offset_y = 0.0;
        scroll_limit_bottom = 400;
        shake_active = 0;
        place_player(100.0, 100.0);
        game_srand(1);
    }
    void TearDown() override { reset_hazard_world(40, 10); }
};

struct Explosion {
    double x, y;
};

// Runs the half alone until it has burst (or the frame budget ends) and
// gives the explosions it made, as placed.
std::vector<Explosion> run_until_burst(ObjectRecord* half, int32_t budget)
{
    std::vector<Explosion> made;
    for (int32_t i = 0; i < budget && half->step != 2; i++) {
        update_object(half, half->slot);
        for (ObjectRecord& o : object_pool)
            if (o.state == STATE_NEW && o.kind == EXPLOSION_KIND) {
                made.push_back({o.x, o.y});
                o.state = STATE_FREE;
            }
    }
    return made;
}

TEST_F(Area28End, LeftHalfTiltsBreaksAwaySinksAndBurstsAtTheBottom)
{
    ObjectRecord* left = start(300, WRECK_KIND, 500.0, 150.0, 0);
    EXPECT_DOUBLE_EQ(left->aux_d2, 628.0);
    EXPECT_DOUBLE_EQ(left->vx, -0.8);
    // The tilt speed is set on the first active frame: 64 more frames of
    // tilting by 0.25 bring it to 16.
    for (int32_t i = 0; i < 64; i++) update_object(left, 300);
    EXPECT_EQ(left->step, 0);
    update_object(left, 300);
    EXPECT_EQ(left->step, 1);
    EXPECT_DOUBLE_EQ(left->vx, -1.6);
    EXPECT_EQ(shake_length, 64);
    EXPECT_EQ(left->angle, 1024 - 16);

    std::vector<Explosion> made = run_until_burst(left, 2000);
    ASSERT_EQ(left->step, 2);
    EXPECT_GE(left->y, 400.0 - 32.0);
    EXPECT_DOUBLE_EQ(left->vx, 0.0);
    EXPECT_DOUBLE_EQ(left->vy, 0.0);
    EXPECT_EQ(shake_length, 32);
    ASSERT_EQ(made.size(), 3u);
    const double dx[3] = {-64, 0, 64}, dy[3] = {0, -8, 4};
    for (int32_t i = 0; i < 3; i++) {
        EXPECT_DOUBLE_EQ(made[i].x, left->x + dx[i]);
        EXPECT_DOUBLE_EQ(made[i].y, left->y + dy[i]);
    }

    // A burst half stays still.
    double x = left->x, y = left->y;
    for (int32_t i = 0; i < 20; i++) update_object(left, 300);
    EXPECT_DOUBLE_EQ(left->x, x);
    EXPECT_DOUBLE_EQ(left->y, y);
}

TEST_F(Area28End, RightHalfCarriesTheHatchAndSwingsBackTheOtherWay)
{
    ObjectRecord* right = start(301, WRECK_KIND, 700.0, 150.0, 1);
    ASSERT_EQ(right->list_a_count, 1);
    PartRecord* hatch = &part_pool[right->list_a[0]];
    EXPECT_EQ(hatch->kind, 26);
    EXPECT_DOUBLE_EQ(hatch->base_angle, 32.0);
    EXPECT_DOUBLE_EQ(right->vx, 0.8);
    for (int32_t i = 0; i < 65; i++) update_object(right, 301);
    EXPECT_EQ(right->step, 1);
    EXPECT_DOUBLE_EQ(right->aux_d1, -1.0);
    EXPECT_DOUBLE_EQ(right->vx, 1.6);

    std::vector<Explosion> made = run_until_burst(right, 2000);
    ASSERT_EQ(right->step, 2);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_DOUBLE_EQ(made[1].y, right->y);
    // Swung back past 0 and slowed down between 768 and 992.
    EXPECT_DOUBLE_EQ(right->aux_d1, 0.0);
    EXPECT_GT(right->angle_f, 768.0);
    EXPECT_LE(right->angle_f, 992.0);
}

// Each half by its side, through its whole fall: the drift it loses while
// tilting, its two flames (kind 1 and kind 3) on every eighth tick, the left
// half's burst where the ship broke (no debris), the sinking speeds, the
// angle where its tilt starts to slow, and its three explosions once 32 px
// above the scroll bottom. Seeded with 1 before each frame, the first flame
// of a frame jitters by (+2, +6) and the second by (-7, -8); the first
// flames rise at tick 8, the left half drawn at angle 1023 and the right at
// 1021, from their points of the hull turned by it.
TEST_F(Area28End, HalvesBurnDriftSlowAndBurstBySide)
{
    struct Side {
        int16_t variant;
        double x0, vx_after_first;
        double first_flame_x[2], first_flame_y[2];   // kind 1, kind 3, off the half
        bool break_burst;
        double slows_at, slowed_tilt;
        double burst_dx[3], burst_dy[3];
    };
    const Side sides[] = {
        {0, 500.0, -0.75, {119.102, 72.219}, {22.282, 27.515}, true, 64.25, 0.225,
         {-64, 0, 64}, {0, -8, 4}},
        {1, 700.0, 0.785, {-114.667, -50.440}, {25.151, 22.805}, false, 992.0, -0.95,
         {-64, 0, 64}, {0, 0, 0}},
    };
    for (const Side& c : sides) {
        SCOPED_TRACE(c.variant);
        SetUp();
        scroll_limit_bottom = 480;   // deep enough for the tilt to slow
        ObjectRecord* half = start(300, WRECK_KIND, c.x0, 150.0, c.variant);
        update_object(half, 300);
        EXPECT_DOUBLE_EQ(half->vx, c.vx_after_first) << "drift brake while tilting";
        int32_t broke = -1, slowed = -1, last = 0;
        std::vector<int32_t> flame_frames;
        double prev_y = half->y, prev_vx = 0.0, prev_vy = 0.0, prev_tilt = 0.0;
        std::vector<Explosion> made;
        for (int32_t f = 1; f < 2000 && half->step != 2; f++) {
            last = f;
            const int16_t step = half->step;
            prev_y = half->y;
            prev_vx = half->vx;
            prev_vy = half->vy;
            prev_tilt = half->aux_d1;
            for (EffectRecord& e : effect_pool) e.state = 0;
            game_srand(1);
            update_object(half, 300);
            int32_t flames[2] = {0, 0};
            for (const EffectRecord& e : effect_pool) {
                if (e.state == 0 || e.decelerating || (e.kind != 1 && e.kind != 3)) continue;
                const int32_t k = e.kind == 1 ? 0 : 1;
                flames[k]++;
                if (half->ticks - 1 == 8) {
                    EXPECT_NEAR(e.x - half->x, c.first_flame_x[k], 0.001) << "flame " << k << " x";
                    EXPECT_NEAR(e.y - half->y, c.first_flame_y[k], 0.001) << "flame " << k << " y";
                }
            }
            if (flames[0] + flames[1] > 0) {
                EXPECT_EQ(flames[0], 1) << "frame " << f;
                EXPECT_EQ(flames[1], 1) << "frame " << f;
                flame_frames.push_back(f);
            }
            if (step == 0 && half->step == 1) {
                broke = f;
                int32_t blasts = 0, debris = 0;
                for (const EffectRecord& e : effect_pool) {
                    if (e.state == 0) continue;
                    if (e.kind == 0 && !e.decelerating && e.x == c.x0 + 128.0 && e.y == half->y)
                        blasts++;
                    if (e.decelerating && e.kind >= 5 && e.kind <= 7) debris++;
                }
                EXPECT_EQ(blasts, c.break_burst ? 1 : 0) << "burst where the ship broke";
                EXPECT_EQ(debris, 0);
            } else if (step == 1 && half->step == 1 && f == broke + 2) {
                EXPECT_NEAR(half->vy - prev_vy, 0.01, 1e-6) << "sinking speed-up";
                EXPECT_NEAR(std::fabs(prev_vx) - std::fabs(half->vx), 0.01, 1e-9) << "drift brake";
            }
            if (step == 1 && slowed < 0 && half->aux_d1 != prev_tilt) {
                slowed = f;
                EXPECT_DOUBLE_EQ(half->angle_f, c.slows_at) << "tilt slows from here";
                EXPECT_DOUBLE_EQ(half->aux_d1, c.slowed_tilt) << "tilt slowing rate";
            }
            for (ObjectRecord& o : object_pool)
                if (o.state == STATE_NEW && o.kind == EXPLOSION_KIND) {
                    made.push_back({o.x, o.y});
                    o.state = STATE_FREE;
                }
        }
        ASSERT_EQ(half->step, 2);
        // The set-up frame was tick 0 and the frame before the loop tick 1:
        // frame f is tick f + 1, and the frame it bursts shows none.
        EXPECT_EQ(flame_frames, every(7, 8, last));
        EXPECT_GT(broke, 0);
        EXPECT_GT(slowed, broke);
        EXPECT_GE(half->y, 480.0 - 32.0);
        EXPECT_LT(prev_y, 480.0 - 32.0) << "bursts on the first frame 32 px above the bottom";
        ASSERT_EQ(made.size(), 3u);
        for (int32_t i = 0; i < 3; i++) {
            EXPECT_DOUBLE_EQ(made[i].x, half->x + c.burst_dx[i]) << "explosion " << i;
            EXPECT_DOUBLE_EQ(made[i].y, half->y + c.burst_dy[i]) << "explosion " << i;
        }
    }
}

TEST_F(Area28End, AHalfThatNeverReachesTheBottomKeepsBurning)
{
    scroll_limit_bottom = 100000;
    ObjectRecord* left = start(300, WRECK_KIND, 500.0, 150.0, 0);
    EXPECT_TRUE(run_until_burst(left, 250).empty());
    EXPECT_EQ(left->state, STATE_ACTIVE);
    EXPECT_EQ(left->step, 1);
}

TEST_F(Area28End, OnceClearedHalvesStillStopAndShakeButMakeNoExplosions)
{
    ObjectRecord* left = start(300, WRECK_KIND, 500.0, 150.0, 0);
    area_cleared = 1;
    std::vector<Explosion> made = run_until_burst(left, 2000);
    EXPECT_EQ(left->step, 2);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(shake_length, 32);
}

TEST_F(Area28End, LargeExplosionRisesGrowsAndEndsInIts89thUpdate)
{
    ObjectRecord* e = start(300, EXPLOSION_KIND, 500.0, 300.0);
    EXPECT_EQ(e->parallax, 4);
    EXPECT_EQ(e->frame, 1);
    EXPECT_DOUBLE_EQ(e->scale, 21.0);
    EXPECT_EQ(e->bright, 128);
    for (int32_t i = 1; i < 88; i++) update_object(e, 300);
    ASSERT_EQ(e->state, STATE_ACTIVE);
    EXPECT_EQ(e->frame, 11);
    EXPECT_DOUBLE_EQ(e->scale, 100.0);
    EXPECT_DOUBLE_EQ(e->y, 300.0 - 2 * 88);
    update_object(e, 300);
    EXPECT_EQ(e->state, STATE_FREE);
}

TEST_F(Area28End, FlyerClimbsLevelsInTwelveFramesAndLeavesWithItsFlamesSwitching)
{
    ObjectRecord* f = start(310, FLYER_KIND, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(f->x, 448.0);
    EXPECT_DOUBLE_EQ(f->y, 416.0);
    ASSERT_EQ(f->list_b_count, 2);
    PartRecord* thrust = &part_pool[f->list_b[0]];
    PartRecord* lift = &part_pool[f->list_b[1]];
    update_object(f, 310);
    EXPECT_EQ(thrust->blend_param, 0);
    EXPECT_EQ(lift->blend_param, 255);

    int32_t images_seen_thrust = 0, images_seen_lift = 0;
    ASSERT_TRUE(wait_until(
        200, "the flyer never ended its rise", [&] { return f->step != 0; },
        [&] {
            update_object(f, 310);
            images_seen_thrust |= 1 << thrust->image;
            images_seen_lift |= 1 << lift->image;
        }));
    EXPECT_LT(f->y, 256.0);
    EXPECT_EQ(images_seen_thrust, 0x0f);   // both loop all the time
    EXPECT_EQ(images_seen_lift, 0xf0);
    int32_t levelling = 0;
    ASSERT_TRUE(wait_until(
        100, "the flyer never levelled out", [&] { return f->step != 1; },
        [&] { update_object(f, 310); }, &levelling));
    EXPECT_EQ(levelling, 12);
    EXPECT_DOUBLE_EQ(f->vy, -0.4);
    update_object(f, 310);
    EXPECT_EQ(lift->blend_param, 255 - 14 * 8);   // fading out from the frame it levels
    EXPECT_EQ(thrust->blend_param, 16);   // two frames of fading in
    double vx = f->vx;
    for (int32_t i = 0; i < 400 && f->state != STATE_FREE; i++) update_object(f, 310);
    EXPECT_EQ(f->state, STATE_FREE);
    EXPECT_NEAR(vx, 0.8 + 0.1, 1e-9);   // one frame of leaving: 0.1 gained
}

}  // namespace
