// Walking, slopes, jumping with its release and booster, and one-way
// platforms, driven frame by frame over small hand-built maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/player_move.h"
#include "player/aim.h"
#include "player/player.h"
#include "support/movement_world.h"

namespace {

TEST(Walking, AcceleratesFromAStopAndStopsAtOnceOnRelease)
{
    flat_floor_world();
    // A fresh press stops the mech, then 0.8 per frame up to 3.0. A frame
    // without a direction leaves a ground speed of 0 for the next frame, so
    // the next walk starts one frame later.
    struct Frame { Pad pad; double vx, x; };
    const Frame frames[] = {
        {PAD_RIGHT_HELD, 0.8, 200.8}, {PAD_RIGHT_HELD, 1.6, 202.4},
        {PAD_RIGHT_HELD, 2.4, 204.8}, {PAD_RIGHT_HELD, 3.0, 207.8},
        {PAD_RIGHT_HELD, 3.0, 210.8}, {NO_PAD, 0.0, 210.8},
        {PAD_LEFT_HELD, 0.0, 210.8},  {PAD_LEFT_HELD, -0.8, 210.0},
        {PAD_LEFT_HELD, -1.6, 208.4},
    };
    for (size_t i = 0; i < std::size(frames); i++) {
        const Frame &f = frames[i];
        SCOPED_TRACE(testing::Message() << "frame " << i + 1);
        step_player(f.pad);
        EXPECT_NEAR(player_vx, f.vx, 1e-9);
        EXPECT_NEAR(player_x, f.x, 1e-9);
        EXPECT_EQ(player_y, stand_y_on_row(FLOOR_ROW));
        EXPECT_EQ(player_motion, 0);
    }
}

TEST(Walking, LeftWinsWhenBothDirectionsAreHeld)
{
    flat_floor_world();
    const Pad both = {true, true, false, false, false};
    for (int i = 0; i < 6; i++) step_player(both);
    EXPECT_NEAR(player_vx, -3.0, 1e-9);
    EXPECT_LT(player_x, 200.0);
}

TEST(Walking, NoControlDuringTheFirstThirtyFramesOfAnArea)
{
    flat_floor_world();
    frame_counter = 0;
    for (int i = 0; i < 29; i++) step_player(PAD_RIGHT_HELD);
    EXPECT_EQ(player_x, 200.0);
    step_player(PAD_RIGHT_HELD);   // frame 30
    EXPECT_GT(player_x, 200.0);
}

TEST(Walking, AfterTheClearTheMechWalksToTheOpeningByItself)
{
    struct Case { int16_t opening; double vx; };
    for (const Case &c : {Case{512, -3.0}, Case{0, 3.0}, Case{-1, 0.0}}) {
        flat_floor_world();
        clear_timer = 1;
        scroll_unlock_direction = c.opening;
        for (int i = 0; i < 8; i++) step_player(PAD_LEFT_HELD);
        EXPECT_NEAR(player_vx, c.vx, 1e-9) << "opening " << c.opening;
    }
}

TEST(Walking, ClimbsASlopeOntoTheUpperLevelWithoutLeavingTheGround)
{
    reset_movement_world(40, 20);
    set_tiles(0, 39, FLOOR_ROW, 1);
    set_tiles(10, 10, FLOOR_ROW - 1, 2);    // 45 degrees rising to the right
    set_tiles(11, 39, FLOOR_ROW - 1, 1);    // the upper level
    place_player(250.0, stand_y_on_row(FLOOR_ROW), 0);
    double last_y = player_y;
    bool slowed = false;
    for (int i = 0; i < 80; i++) {
        double x0 = player_x;
        step_player(PAD_RIGHT_HELD);
        ASSERT_EQ(player_motion, 0) << "frame " << i;
        EXPECT_LE(player_y, last_y);
        if (player_x > 322.0 && player_x < 350.0 && player_x - x0 < 3.0 - 1e-9) slowed = true;
        last_y = player_y;
    }
    EXPECT_TRUE(slowed) << "the slope should slow the walk";
    EXPECT_GT(player_x, 11 * 32.0 + 8.0);
    EXPECT_EQ(player_y, stand_y_on_row(FLOOR_ROW - 1));
}

// Turning round mid-walk sets the legs to their standing phases, front 256
// and back 768, and the walk rolls both on from there: the back leg stays
// half a turn behind the front.
TEST(Walking, TurningMidWalkKeepsTheLegsHalfATurnApart)
{
    flat_floor_world();
    for (int i = 0; i < 10; i++) step_player(PAD_RIGHT_HELD);
    aim_angle = 512;  // aimed behind the mech: it turns left
    int turning_frames = 0;
    for (int i = 0; i < 8; i++) {
        step_player(PAD_RIGHT_HELD);
        turning_frames += player_facing == 1 || player_facing == 2;
        EXPECT_EQ(player_wheel_angle, (player_leg_angle + 512) % 1024) << "frame " << i + 1;
    }
    EXPECT_GT(turning_frames, 0) << "the mech never turned";
}

TEST(Walking, WalksOffAnEdgeAndFalls)
{
    reset_movement_world(40, 20);
    set_tiles(0, 8, FLOOR_ROW, 1);
    place_player(280.0, stand_y_on_row(FLOOR_ROW), 0);
    for (int i = 0; i < 10; i++) step_player(PAD_RIGHT_HELD);
    EXPECT_EQ(player_motion, 3);
    EXPECT_GT(player_y, stand_y_on_row(FLOOR_ROW));
}

TEST(Jumping, HeldJumpLosesSingleFloatGravityAndReleaseCutsTheRise)
{
    flat_floor_world();
    step_player(NO_PAD);  // a frame standing: the legs leave the air pose at 0
    double y = player_y;
    double vy = (double)-6.8f;
    // Three frames held: the rise slows by 0.24 (as a float) per frame.
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(testing::Message() << "held frame " << i + 1);
        step_player(PAD_JUMP_HELD);
        y += vy;
        vy += (double)0.24f;
        EXPECT_EQ(player_motion, 1);
        EXPECT_DOUBLE_EQ(player_y, y);
        EXPECT_DOUBLE_EQ(player_vy, vy);
        EXPECT_EQ(player_leg_frames[0], 0) << "the legs' air pose counts 1, 2, 3 from 0";
    }
    // Released: the rise is cut by 1.2 per frame, then the mech falls.
    step_player(NO_PAD);
    EXPECT_EQ(player_motion, 2);
    EXPECT_EQ(player_leg_frames[0], 1) << "the air pose's fourth step";
    EXPECT_DOUBLE_EQ(player_vy, vy + (double)1.2f);
    int frames = 0;
    while (player_motion != 3 && frames++ < 10) step_player(NO_PAD);
    EXPECT_EQ(player_motion, 3);
    EXPECT_EQ(player_vy, 0.0);
    frames = 0;
    while (player_motion != 0 && frames++ < 100) step_player(NO_PAD);
    EXPECT_EQ(player_motion, 0);
    EXPECT_EQ(player_y, stand_y_on_row(FLOOR_ROW));
    EXPECT_EQ(player_land_timer, 20);
    EXPECT_EQ(player_leg_angle, 512);

    // Straight after landing a fresh press is refused; a few frames later not.
    step_player(PAD_JUMP_HELD);
    EXPECT_EQ(player_motion, 0);
    step_player(NO_PAD);
    step_player(NO_PAD);
    step_player(PAD_JUMP_HELD);
    EXPECT_EQ(player_motion, 1);
}

// A scripted hop gives a rising speed to a mech that stands on the ground
// (motion 0): it brakes by 1.2 per frame as a released jump does, then
// falls back, instead of rising at the same speed for ever.
TEST(Jumping, HopFromTheGroundBrakesLikeAReleasedJump)
{
    flat_floor_world();
    double y = player_y, vy = (double)-6.8f;
    player_vy = vy;
    for (int i = 0; vy < 0.0; i++) {
        ASSERT_LT(i, 6) << "the hop is still rising";
        step_player(NO_PAD);
        y += vy;
        vy = std::min(vy + (double)1.2f, 0.0);
        EXPECT_DOUBLE_EQ(player_y, y);
        EXPECT_DOUBLE_EQ(player_vy, vy);
    }
    EXPECT_EQ(player_motion, 3);
    int frames = 0;
    while (player_motion != 0 && frames++ < 100) step_player(NO_PAD);
    EXPECT_EQ(player_y, stand_y_on_row(FLOOR_ROW));
}

TEST(Jumping, BoosterClimbsForFortyEightFramesAtMostTwoPointFourPerFrame)
{
    flat_floor_world();
    int16_t most_boost = 0;
    double fastest_climb = 0.0;
    bool boosting_seen = false;
    int frames = 0;
    do {
        step_player(PAD_JUMP_HELD);
        if (player_motion == 3 && player_boost_frames > 0 && player_boost_frames < 48) {
            boosting_seen = true;
            EXPECT_GE(player_vy, -2.4 - 1e-9);
            if (player_vy < fastest_climb) fastest_climb = player_vy;
        }
        if (player_boost_frames > most_boost) most_boost = player_boost_frames;
    } while (player_motion != 0 && ++frames < 600);
    EXPECT_TRUE(boosting_seen);
    EXPECT_EQ(most_boost, 48);
    EXPECT_LT(fastest_climb, -0.5);
    EXPECT_EQ(player_motion, 0);
    EXPECT_EQ(player_boost_frames, 0) << "landing refills the booster";
}

// A booster climb slower than the hillside ahead rises into the slope (a
// rising mech meets no floor); on the first frame it falls, it lands on the
// slope if it is within 5 px of the floor under where each probe column
// was, not under where it goes.
TEST(Jumping, BoosterClimbIntoAHillsideLandsOnItsSlopeAsItStartsToFall)
{
    // A 45 degree hill from column 10 (x 320) up seven tiles, solid below:
    // its ground line is x + y = 640, so a column at x stands the mech at
    // y = 608 - x.
    reset_movement_world(40, 20);
    set_tiles(0, 39, FLOOR_ROW, 1);
    for (int k = 0; k < 7; k++) {
        set_tiles(10 + k, 10 + k, FLOOR_ROW - 1 - k, 2);
        for (int r = FLOOR_ROW - k; r < FLOOR_ROW; r++) set_tiles(10 + k, 10 + k, r, 1);
    }
    for (int r = FLOOR_ROW - 7; r < FLOOR_ROW; r++) set_tiles(17, 39, r, 1);
    place_player(310.0, stand_y_on_row(FLOOR_ROW), 0);
    const Pad right_and_jump = {false, true, false, false, true};
    int frame = 0;
    while (++frame <= 100) {
        step_player(frame <= 62 ? right_and_jump : PAD_RIGHT_HELD);
        if (frame > 1 && player_motion == 0) break;
    }
    // Frame 74: from (493.6, 121.04) to x 496.6, falling 0.24. The rear
    // column moved from 491.6 (floor 116.4) to 494.6 (floor 113.4); the mech
    // was 4.64 px below the old floor, so it lands on the new one. Measured
    // against the new floor (4.64 + 3 > 5) it would sink into the hill.
    EXPECT_EQ(frame, 74) << "the landing frame";
    EXPECT_NEAR(player_x, 496.6, 1e-9);
    EXPECT_NEAR(player_y, 113.4, 1e-9);
}

TEST(Jumping, PassesUpThroughAOneWayPlatformAndLandsOnIt)
{
    flat_floor_world();
    const int platform_row = FLOOR_ROW - 2;
    set_tiles(0, 39, platform_row, 33);
    bool above = false;
    step_player(PAD_JUMP_HELD);
    for (int i = 0; i < 120 && player_motion != 0; i++) {
        step_player(i < 20 ? PAD_JUMP_HELD : NO_PAD);
        if (player_y < stand_y_on_row(platform_row)) above = true;
    }
    EXPECT_TRUE(above) << "the rise passes through the platform";
    EXPECT_EQ(player_motion, 0);
    EXPECT_EQ(player_y, stand_y_on_row(platform_row));
}

TEST(Crouching, DownOnTheGroundSinksTheBodyAndStopsTheWalk)
{
    flat_floor_world();
    // The body sinks 7 px a frame; the legs fold deep once past 12 px.
    const int16_t sinks[] = {7, 14, 21, 21};
    const int16_t front_legs[] = {12, 13, 13, 13}, back_legs[] = {14, 15, 15, 15};
    for (int i = 0; i < 4; i++) {
        step_player(PAD_DOWN_HELD);
        EXPECT_EQ(player_crouch, sinks[i]) << "frame " << i + 1;
        EXPECT_EQ(player_leg_frames[0], front_legs[i]) << "frame " << i + 1;
        EXPECT_EQ(player_leg_frames[1], back_legs[i]) << "frame " << i + 1;
    }
    EXPECT_EQ(player_crouch, 21);
    EXPECT_EQ(player_weapon_pose, 64) << "facing right, the crouch tilts the body to 64";
    EXPECT_EQ(player_vx, 0.0);
    EXPECT_EQ(player_body_offset(), 21 + 0) << "a crouching mech ignores the bob";
    for (int i = 0; i < 4; i++) step_player(NO_PAD);
    EXPECT_EQ(player_crouch, 0);
}

}  // namespace
