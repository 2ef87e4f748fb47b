// The carrier's launch of the mech and the flight it hands over, driven with
// the area's real flight script; the spent booster and the scenery ship.
#include "stage3_flight/flight_fixture.h"

#include "core/area_events.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "support/run.h"

constexpr int32_t KIND_BOOSTER = 24;
constexpr int32_t KIND_CARRIER = 25;
constexpr int32_t KIND_SHIP = 26;

class Launch : public Flight {
protected:
    void SetUp() override
    {
        Flight::SetUp();
        spawn_wave = -1;            // no wave rectangles: the flight never ends here
        ride_speed_target = 0.0;    // the flight script starts on its first run
        ride_mode = 0;
        player_crouch = 0;
        player_air_pose = 0;
    }
    // One frame of the area: the carrier, then the flight script.
    void frame(ObjectRecord* carrier)
    {
        if (carrier->state != STATE_FREE) update_object(carrier, carrier->slot);
        run_area_event(25);
    }
};

static int32_t count_effects()
{
    int32_t n = 0;
    for (const EffectRecord& e : effect_pool)
        if (e.state != 0) n++;
    return n;
}

TEST_F(Launch, CarrierSetUpTakesTheControlsAndMovesToItsDeck)
{
    ObjectRecord* c = launch(KIND_CARRIER, 300.0, 300.0);
    EXPECT_EQ(c->state, STATE_ACTIVE);
    EXPECT_EQ(ride_mode, 1);
    EXPECT_DOUBLE_EQ(c->x, 60.0);
    EXPECT_DOUBLE_EQ(c->y, 268.0);
    EXPECT_EQ(c->hit_mode, HIT_NEITHER);
    EXPECT_DOUBLE_EQ(c->view_margin, 480.0);
    EXPECT_DOUBLE_EQ(c->cull_margin, 512.0);
    EXPECT_EQ(c->phase, -1);
}

// The whole launch: the lift raises the crouched mech 1 px a frame to the
// deck, the run speeds the scroll to 9.6 with sparks, the throw waits for
// x 432, the scroll falls back to 2.0 and the controls come back straight.
TEST_F(Launch, LiftRunThrowAndHandOver)
{
    ObjectRecord* c = launch(KIND_CARRIER, 300.0, 300.0);
    frame(c);  // placed on the lift
    EXPECT_DOUBLE_EQ(player_x, 100.0);
    EXPECT_DOUBLE_EQ(player_y, 300.0);
    frame(c);
    EXPECT_DOUBLE_EQ(player_y, 267.0);  // lifted to the carrier's y - 1 at once
    EXPECT_EQ(area_event_state, 0);
    int32_t lift_frames = 1;
    while (c->phase == 0 && lift_frames < 200) frame(c), lift_frames++;
    EXPECT_EQ(lift_frames, 85);  // 267 down to 183
    EXPECT_DOUBLE_EQ(player_y, 183.0);
    EXPECT_EQ(area_event_state, 1);
    EXPECT_EQ(se_requests[SE_LAUNCH], 1);
    EXPECT_EQ(player_crouch, 11);  // the flight script crouched the mech on the lift

    // The run: at 9.6 the mech is still short of x 432, so the run goes on.
    for (int i = 0; i < 12; i++) frame(c);
    EXPECT_DOUBLE_EQ(area_scratch_a[0], 9.6);
    EXPECT_LT(player_x, 432.0);
    EXPECT_EQ(c->phase, 1);
    EXPECT_GT(count_effects(), 0);
    ASSERT_TRUE(wait_until(
        100, "the run never ended", [&] { return c->phase != 1; }, [&] { frame(c); }));
    EXPECT_EQ(c->phase, 2);
    EXPECT_EQ(area_event_state, 2);
    EXPECT_GE(player_x, 432.0 + 9.6);  // launched in the frame it passed 432
    EXPECT_EQ(player_air_pose, 4);

    ASSERT_TRUE(wait_until(
        200, "the throw never ended", [&] { return c->phase != 2; }, [&] { frame(c); }));
    EXPECT_DOUBLE_EQ(area_scratch_a[0], 2.0);
    EXPECT_EQ(player_air_pose, 19);
    ASSERT_TRUE(wait_until(
        300, "the controls never came back", [&] { return c->phase != 3; }, [&] { frame(c); }));
    EXPECT_EQ(c->phase, 4);
    EXPECT_EQ(ride_mode, 0);
    EXPECT_LT(player_crouch, 6);
}

struct ThrowCase {
    double player_at;
    double speed_after;
    int16_t pose_after;
};

// The slow-down and the pose wait for x 442, whatever the launch state says.
TEST_F(Launch, ThrowWaitsForX442)
{
    const ThrowCase cases[] = {{441.9, 9.6, 4}, {442.0, 9.4, 5}};
    for (const ThrowCase& k : cases) {
        SCOPED_TRACE(k.player_at);
        ObjectRecord* c = launch(KIND_CARRIER, 300.0, 300.0);
        c->phase = 2;
        area_scratch_a[0] = 9.6;
        player_air_pose = 4;
        player_x = k.player_at;
        update_object(c, c->slot);
        EXPECT_DOUBLE_EQ(area_scratch_a[0], k.speed_after);
        EXPECT_EQ(player_air_pose, k.pose_after);
        EXPECT_EQ(c->phase, 2);
    }
}

struct HandOverCase {
    int16_t crouch, pose;
    int16_t pose_after;
    int16_t ride_after;
    int32_t phase_after;
};

TEST_F(Launch, ControlsComeBackOnlyStraightAndAtPose19)
{
    const HandOverCase cases[] = {
        {6, 25, 25, 1, 3},   // still crouched: nothing happens
        {5, 17, 18, 1, 3},   // straight, pose rising
        {5, 18, 19, 0, 4},   // reaches 19 this frame
        {0, 25, 25, 0, 4},   // already past 19: at once
    };
    for (const HandOverCase& k : cases) {
        ObjectRecord* c = launch(KIND_CARRIER, 300.0, 300.0);
        c->phase = 3;
        player_crouch = k.crouch;
        player_air_pose = k.pose;
        update_object(c, c->slot);
        EXPECT_EQ(player_air_pose, k.pose_after) << k.crouch << "/" << k.pose;
        EXPECT_EQ(ride_mode, k.ride_after) << k.crouch << "/" << k.pose;
        EXPECT_EQ(c->phase, k.phase_after) << k.crouch << "/" << k.pose;
    }
}

// Far off screen the carrier stays until the launch is over.
TEST_F(Launch, CarrierFreedOffScreenOnlyOnceDone)
{
    ObjectRecord* c = launch(KIND_CARRIER, 300.0, 300.0);  // x 60: 940 px left of the view
    c->phase = 2;
    player_x = 0.0;
    run_object(c, 3);
    EXPECT_EQ(c->state, STATE_ACTIVE);
    c->phase = 4;
    run_object(c, 1);
    EXPECT_EQ(c->state, STATE_FREE);
}

TEST_F(Launch, BoosterFallsBackSpinningAndLeaves)
{
    ride_vx = -12.8;
    ObjectRecord* b = launch(KIND_BOOSTER, 1300.0, 200.0);
    EXPECT_DOUBLE_EQ(b->vx, -12.8);
    EXPECT_DOUBLE_EQ(b->vy, -1.2);
    EXPECT_EQ(b->hit_mode, HIT_NEITHER);
    EXPECT_DOUBLE_EQ(b->cull_margin, 48.0);
    run_object(b, 2);
    EXPECT_DOUBLE_EQ(b->x, 1300.0 - 25.6);
    EXPECT_DOUBLE_EQ(b->y, 200.0 - 1.2 + (-1.2 + 0.23999999463558197));
    EXPECT_EQ(b->angle, 1022);  // spawned at angle 0, one step back a frame
    run_object(b, 60);
    EXPECT_EQ(b->state, STATE_FREE);  // thrown off the left of the view
}

TEST_F(Launch, ShipStandsInTheScenery)
{
    ObjectRecord* s = launch(KIND_SHIP, 1000.0, 100.0);
    EXPECT_DOUBLE_EQ(s->x, 1352.0);
    EXPECT_DOUBLE_EQ(s->y, 148.0);
    EXPECT_DOUBLE_EQ(s->cull_margin, -1.0);
    EXPECT_EQ(s->hit_mode, HIT_NEITHER);
    run_object(s, 10);
    EXPECT_EQ(s->state, STATE_ACTIVE);
    EXPECT_DOUBLE_EQ(s->x, 1352.0);
}
