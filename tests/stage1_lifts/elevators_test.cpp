// The elevators of areas 4, 9 and 10: set-up as a solid platform, the ride
// started by the player, arrival, the fall ordered by the dying boss, the
// published floor and phase, and the camera's bottom limit.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/balance.h"
#include "core/dispatch_stage1.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "stage1_lifts/lifts_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t ELEVATOR_SLOT = 400;

class Elevators : public LiftWorld {
protected:
    // The elevator of the area, set up from a map point, with the player
    // standing on it.
    ObjectRecord* boarded(int16_t area, double x, double y)
    {
        enter_area(area);
        ObjectRecord* o = set_up_at(ELEVATOR_SLOT, area == 10 ? 25 : 24, x, y);
        place_player(o->x, o->y - 64);
        return o;
    }
    // Runs until the phase changes (at most `limit` frames); the frames run.
    int32_t run_until_phase_leaves(ObjectRecord* o, int32_t phase, int32_t limit)
    {
        int32_t n = 0;
        while (o->phase == phase && n < limit) {
            run_object(o, 1);
            n++;
        }
        return n;
    }
};

TEST_F(Elevators, Area4SetUpIsARegisteredPlatform)
{
    enter_area(4);
    ObjectRecord* o = set_up_at(ELEVATOR_SLOT, 24, 1000, 1000);
    ASSERT_EQ(o->state, STATE_ACTIVE);
    EXPECT_DOUBLE_EQ(o->x, 1016.0);
    EXPECT_DOUBLE_EQ(o->y, 984.0);
    EXPECT_DOUBLE_EQ(o->vy, -0.8);
    EXPECT_DOUBLE_EQ(o->aux_d1, 448.0);
    EXPECT_DOUBLE_EQ(o->view_margin, 192.0);
    EXPECT_EQ(o->map_half_w, 192);
    EXPECT_EQ(o->map_up, 32);
    EXPECT_EQ(o->map_down, 32);
    EXPECT_EQ(o->stance_width, 192);
    EXPECT_EQ(o->body_half_w, 192);
    EXPECT_EQ(o->body_up, 32);
    EXPECT_EQ(o->body_down, 32);
    EXPECT_EQ(o->obj_class, CLASS_SOLID);
    EXPECT_EQ(o->hp, SOLID_OBJECT_HP);
    ASSERT_GE(o->solid_index, 0);
    EXPECT_EQ(solid_object_list[o->solid_index], ELEVATOR_SLOT);
    EXPECT_DOUBLE_EQ(o->known_x, 1016.0);
    EXPECT_DOUBLE_EQ(o->known_y, 984.0);
}

TEST_F(Elevators, Area4StartsWithThePlayerAboardAndRisesToItsTarget)
{
    enter_area(4);
    ObjectRecord* o = set_up_at(ELEVATOR_SLOT, 24, 1000, 1000);
    place_player(o->x + 176, 900);
    run_object(o, 3);
    EXPECT_EQ(o->phase, 0);
    EXPECT_DOUBLE_EQ(o->y, 984.0);
    EXPECT_DOUBLE_EQ(lift_height, 952.0);
    EXPECT_EQ(area_event_flag, 0);

    place_player(o->x - 175, 900);
    run_object(o, 1);
    EXPECT_EQ(o->phase, 1);
    EXPECT_TRUE(take_se_request(SE_GEAR_START));
    EXPECT_EQ(shake_active, 1);
    EXPECT_EQ(shake_length, 4);
    run_object(o, 1);
    EXPECT_NEAR(o->known_y - o->y, 0.8, 1e-9);   // carries what stands on it

    // 536 px up at 0.8 a frame, one move made above: 669 more, and one more
    // still, since 670 steps of 0.8 leave it a hair above 448 (448.00000000003).
    int32_t frames = run_until_phase_leaves(o, 1, 1000);
    EXPECT_EQ(frames, 670);
    EXPECT_EQ(o->phase, 2);
    EXPECT_DOUBLE_EQ(o->y, 448.0);
    EXPECT_DOUBLE_EQ(o->vy, 0.0);
    EXPECT_DOUBLE_EQ(o->aux_d1, 0.0);
    EXPECT_EQ(area_event_state, 0);
    EXPECT_EQ(area_event_flag, 2);
    EXPECT_TRUE(take_se_request(SE_GEAR_STOP));
    run_object(o, 5);
    EXPECT_DOUBLE_EQ(o->y, 448.0);
    EXPECT_DOUBLE_EQ(lift_height, 416.0);
}

// The fall of 128 px, the braking by 3.2 a frame, by difficulty.
TEST_F(Elevators, Area4FallsWhenTheBossOrdersItAndBrakes)
{
    for (int16_t d : {DIFFICULTY_NORMAL, DIFFICULTY_HARD}) {
        SetUp();
        SCOPED_TRACE(testing::Message() << "difficulty " << d);
        difficulty = d;
        ObjectRecord* o = boarded(4, 1000, 600);
        run_until_phase_leaves(o, 0, 10);
        run_until_phase_leaves(o, 1, 1000);
        ASSERT_EQ(o->phase, 2);
        double start_y = o->y;

        lift_height = -999.0;
        o->ticks = 0;   // the fall's frame f runs on tick f - 1
        int32_t falling = 0;
        std::vector<int32_t> spark_frames, odd_frames;
        for (; falling < 200 && (falling == 0 || o->phase == 3); falling++) {
            int32_t sparks = count_live_effects();
            run_object(o, 1);
            if (falling == 0) {
                EXPECT_EQ(o->phase, 3);
                EXPECT_EQ(area_event_flag, 3);
                EXPECT_GT(lift_height, 0.0);   // the order lasts one frame
            }
            if (count_live_effects() == sparks + 2) spark_frames.push_back(falling + 1);
            if (falling % 2 == 0) odd_frames.push_back(falling + 1);
        }
        double top = o->vy;
        double braking_y = o->y;
        EXPECT_DOUBLE_EQ(top, d == DIFFICULTY_HARD ? 6.4 : 4.8);
        // The distance fallen passes 128 px: on NORMAL 0.24 x (1 + ... + 20) =
        // 50.4 up to full speed, then 17 frames of 4.8 (132); on HARD
        // 0.24 x (1 + ... + 26) = 84.24, then 7 frames of 6.4 (129.04).
        EXPECT_EQ(falling, d == DIFFICULTY_HARD ? 33 : 37) << "frames of the fall";
        EXPECT_EQ(spark_frames, odd_frames) << "two sparks on every even tick";
        EXPECT_EQ(o->phase, 4);
        int32_t braking = run_until_phase_leaves(o, 4, 10);
        EXPECT_EQ(braking, 2);
        EXPECT_EQ(o->phase, 5);
        EXPECT_EQ(area_event_flag, 5);
        EXPECT_TRUE(take_se_request(SE_WALL_BREAK1));
        double rest_y = o->y;
        EXPECT_GT(rest_y - start_y, 128.0);
        // Two frames of braking by 3.2: at full speed, then 3.2 slower.
        EXPECT_DOUBLE_EQ(rest_y, braking_y + top + (top - 3.2));
        run_object(o, 10);
        EXPECT_DOUBLE_EQ(o->y, rest_y);
    }
}

// An order that comes while it still rises makes it fall from where it is.
TEST_F(Elevators, Area4OrderedToFallOnTheWayUpStillFalls)
{
    ObjectRecord* o = boarded(4, 1000, 1000);
    run_object(o, 101);
    ASSERT_EQ(o->phase, 1);
    double start_y = o->y;
    lift_height = -999.0;
    run_object(o, 200);
    EXPECT_EQ(o->phase, 5);
    EXPECT_GT(o->y - start_y, 128.0);
}

// The walkers that ride the area-4 elevator die the moment it starts to fall.
TEST_F(Elevators, Area4RidersDieWhenTheFallBegins)
{
    ObjectRecord* o = boarded(4, 1000, 1000);
    ObjectRecord* walker = set_up_at(200, 29, o->x + 100, o->y - 72);
    ASSERT_EQ(walker->state, STATE_ACTIVE);
    run_object(o, 10);
    run_object(walker, 1);
    EXPECT_EQ(walker->state, STATE_ACTIVE);
    lift_height = -999.0;
    run_object(o, 1);
    run_object(walker, 1);
    EXPECT_EQ(walker->state, STATE_DYING);
}

TEST_F(Elevators, CameraBottomFollowsTheFloorWhileThePlayerIsAboard)
{
    ObjectRecord* o = boarded(4, 1000, 1000);   // floor at 984 + 32
    scroll_limit_top = 0;
    scroll_limit_bottom = 1100;
    run_object(o, 1);
    EXPECT_EQ(scroll_limit_bottom, 1085);
    run_object(o, 10);
    EXPECT_EQ(scroll_limit_bottom, (int32_t)(o->y + 32));
    // Never above the top limit plus the view's height.
    scroll_limit_top = 700;
    run_object(o, 1);
    EXPECT_EQ(scroll_limit_bottom, 1100);
    // The player off the platform: back toward the map's limit.
    place_player(o->x + 300, 900);
    run_object(o, 1);
    EXPECT_EQ(scroll_limit_bottom, 1115);
    // Aboard means over the platform's width, its edges not included.
    scroll_limit_top = 0;
    for (double dx : {-192.0, -191.0, 191.0, 192.0}) {
        place_player(o->x + dx, 900);
        scroll_limit_bottom = 1100;
        run_object(o, 1);
        EXPECT_EQ(scroll_limit_bottom, std::abs(dx) < 192.0 ? 1085 : 1115) << "player at dx " << dx;
    }
    // Falling, the limit goes back even with the player aboard.
    place_player(o->x, 900);
    lift_height = -999.0;
    run_object(o, 1);
    EXPECT_EQ(scroll_limit_bottom, 1130);
}

TEST_F(Elevators, Area9SinksToItsTargetAndCrashesWhenOrdered)
{
    ObjectRecord* o = boarded(9, 1000, 2500);
    EXPECT_DOUBLE_EQ(o->y, 2484.0);
    EXPECT_DOUBLE_EQ(o->vy, 0.8);
    EXPECT_DOUBLE_EQ(o->aux_d1, 3008.0);
    run_object(o, 1);
    EXPECT_EQ(o->phase, 1);
    EXPECT_EQ(area_event_state, 0);
    run_object(o, 1);
    EXPECT_DOUBLE_EQ(area_scratch_a[0], 0.8);
    run_until_phase_leaves(o, 1, 1000);
    EXPECT_EQ(o->phase, 2);
    EXPECT_DOUBLE_EQ(o->y, 3008.0);
    EXPECT_EQ(area_event_state, 1);
    EXPECT_DOUBLE_EQ(area_scratch_a[0], 0.0);
    EXPECT_DOUBLE_EQ(o->aux_d1, 3008.0);   // the target is kept
    EXPECT_TRUE(take_se_request(SE_GEAR_STOP));

    lift_height = -999.0;
    run_until_phase_leaves(o, 2, 2);
    EXPECT_EQ(o->phase, 3);
    EXPECT_GT(area_scratch_a[0], 0.0);
    memset(effect_pool, 0, sizeof effect_pool);
    run_until_phase_leaves(o, 3, 200);
    EXPECT_EQ(o->phase, 4);
    EXPECT_EQ(area_event_flag, 4);
    EXPECT_GE(o->y, 3136.0);
    EXPECT_EQ(shake_length, 12);
    EXPECT_TRUE(take_se_request(SE_WALL_BREAK1));
    int32_t blasts = 0;
    for (const EffectRecord& e : effect_pool) blasts += e.state != 0 && e.kind == 11;
    EXPECT_EQ(blasts, 5);
    double rest_y = o->y;
    run_object(o, 10);
    EXPECT_DOUBLE_EQ(o->y, rest_y);
}

TEST_F(Elevators, Area10RisesOnceThePlayerHasPassedItsLine)
{
    enter_area(10);
    ObjectRecord* o = set_up_at(ELEVATOR_SLOT, 25, 6500, 600);
    EXPECT_DOUBLE_EQ(o->y, 600.0);
    EXPECT_EQ(o->map_half_w, 48);
    EXPECT_EQ(o->map_up, 16);
    EXPECT_EQ(o->map_down, 12);
    EXPECT_EQ(o->hp, SOLID_OBJECT_HP);
    scroll_limit_top = 0;
    scroll_limit_bottom = 700;
    place_player(6336, 500);
    run_object(o, 20);
    EXPECT_DOUBLE_EQ(o->y, 600.0);
    EXPECT_DOUBLE_EQ(lift_height, 584.0);
    EXPECT_EQ(scroll_limit_bottom, 632);   // by 5 a frame toward the floor

    place_player(6337, 500);
    run_object(o, 1);
    EXPECT_DOUBLE_EQ(o->vy, -0.9);
    EXPECT_TRUE(take_se_request(SE_GEAR_START));
    run_object(o, 1);
    EXPECT_FALSE(take_se_request(SE_GEAR_START));
    EXPECT_DOUBLE_EQ(o->y, 599.1);
    int32_t frames = 0;
    while (o->vy != 0.0 && frames < 1000) {
        run_object(o, 1);
        frames++;
    }
    EXPECT_LE(o->y, 240.0);
    EXPECT_GT(o->y, 239.0);
    EXPECT_TRUE(take_se_request(SE_GEAR_STOP));
    run_object(o, 5);
    EXPECT_DOUBLE_EQ(o->vy, 0.0);
    EXPECT_EQ(area_event_flag, -1);   // it publishes no phase

    // Up to the ride's end x the limit still follows the floor.
    scroll_limit_top = -300;
    scroll_limit_bottom = 500;
    camera_bottom_init = 1000;
    place_player(6816, 200);
    run_object(o, 1);
    EXPECT_EQ(scroll_limit_bottom, 495);
    place_player(6817, 200);
    run_object(o, 1);
    EXPECT_EQ(scroll_limit_bottom, 500);
    scroll_limit_top = 0;

    // Beyond the ride's end the limit goes back to the map's own.
    place_player(6900, 200);
    int32_t before = scroll_limit_bottom;
    run_object(o, 1);
    EXPECT_EQ(scroll_limit_bottom, std::min(before + 5, camera_bottom_init));
}

TEST_F(Elevators, DronesAreKeptAboveTheFloor)
{
    struct Case {
        int16_t area;
        int32_t kind;
        double speed;
    };
    const Case cases[] = {{4, 27, 1.6}, {4, 28, 1.6}, {10, 27, 2.2}, {10, 28, 2.2}};
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << "area " << c.area << " kind " << c.kind);
        enter_area(c.area);
        place_player(300, 100);
        ObjectRecord* o = set_up_at(200, c.kind, 300, 400);
        ASSERT_EQ(o->state, STATE_ACTIVE);
        lift_height = 500.0;
        o->y = lift_height - o->map_down + 10;
        run_object(o, 1);
        EXPECT_DOUBLE_EQ(o->y, lift_height - o->map_down - 3);
        EXPECT_DOUBLE_EQ(o->aux_d0, c.speed);
        EXPECT_DOUBLE_EQ(o->angle_f, 768.0);
    }
}

// The hold alone: a drone is caught once its box comes within 2 px of the
// floor; the suicide drone still while it hovers or turns (steps 0 and 1).
TEST_F(Elevators, DroneHoldCatchesWithinTwoPixelsOfTheFloor)
{
    struct Case {
        int32_t kind;
        int16_t step;
        double gap;   // from the box's bottom to the floor
        bool held;
    };
    const Case cases[] = {{27, 0, 2.0, true}, {27, 0, 2.5, false}, {28, 1, 2.0, true},
                          {28, 2, 0.0, false}};
    enter_area(4);
    place_player(300, 100);
    lift_height = 500.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " step " << c.step << " gap "
                                        << c.gap);
        ObjectRecord* o = set_up_at(200, c.kind, 300, 400);
        ASSERT_EQ(o->state, STATE_ACTIVE);
        o->step = c.step;
        o->aux_d0 = 0.5;
        o->y = lift_height - o->map_down - c.gap;
        if (c.kind == 27) enemy_area04_kind27(o);
        else enemy_area04_kind28(o);
        EXPECT_EQ(o->aux_d0 == 1.6, c.held);
    }
}

TEST_F(Elevators, DivingSuicideDroneIsLeftAlone)
{
    enter_area(4);
    place_player(300, 100);
    ObjectRecord* o = set_up_at(200, 28, 300, 400);
    lift_height = 500.0;
    o->step = 2;
    o->y = lift_height - o->map_down + 10;
    run_object(o, 1);
    EXPECT_NE(o->y, lift_height - o->map_down - 3);
}

}  // namespace
