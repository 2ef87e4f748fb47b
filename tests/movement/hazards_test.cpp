// Falls below the map, the wreck and the game-over count, squeezing,
// knockback, riding platforms and free flight.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/player_move.h"
#include "core/progress.h"
#include "player/player.h"
#include "support/movement_world.h"

namespace {

// The mech starts in mid-air at y 430, 30 below a bottom limit of 400. With no invulnerability it
// is destroyed on the first step; with 5 frames left it is destroyed on the fifth, once that count
// has run out. Either way the fall sets the fell facing, starts the death timer at 1, gives full
// invulnerability and clears the no-damage flag.
TEST(FallKill, BelowTheBottomLimitDestroysOnceInvulnerabilityHasRunOut)
{
    struct Case { int16_t invulnerable; int kill_frame; };
    const Case cases[] = {{0, 1}, {5, 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "invulnerable " << c.invulnerable);
        reset_movement_world(40, 20);
        scroll_limit_bottom = 400;
        place_player(300.0, 430.0, 3);
        player_invulnerable = c.invulnerable;
        int killed_at = 0;
        // The loop stops at the first frame where HP reads 0. The checks after it therefore see
        // the state of the kill frame itself.
        for (int frame = 1; frame <= 10 && killed_at == 0; frame++) {
            step_player(NO_PAD);
            if (player_hp == 0) killed_at = frame;
        }
        EXPECT_EQ(killed_at, c.kill_frame) << "invulnerable " << c.invulnerable;
        EXPECT_EQ(player_facing, PLAYER_FACING_FELL) << "a fall leaves no wreck to draw";
        EXPECT_EQ(player_death_timer, 1);
        EXPECT_EQ(player_invulnerable, PLAYER_INVULNERABLE_FRAMES);
        EXPECT_EQ(area_no_damage, 0);
    }
}

// After the fall kill, exactly 64 more steps pass before quit_requested is set and the game-over
// end reason is recorded. The 200-frame cap only ends the loop if that never happens.
TEST(FallKill, GameOverComesSixtyFourFramesAfterTheFall)
{
    reset_movement_world(40, 20);
    scroll_limit_bottom = 400;
    place_player(300.0, 430.0, 3);
    step_player(NO_PAD);
    ASSERT_EQ(player_hp, 0);
    int frames = 0;
    while (quit_requested == 0 && frames < 200) {
        step_player(NO_PAD);
        frames++;
    }
    EXPECT_EQ(frames, 64);
    EXPECT_EQ(area_end_reason, AREA_END_GAME_OVER);
}

// The same drop below the limit is no death when a clear timer is running and the scroll is
// unlocked toward 256. Five steps leave HP full.
TEST(FallKill, ADownwardExitAfterTheClearIsNoDeath)
{
    reset_movement_world(40, 20);
    scroll_limit_bottom = 400;
    place_player(300.0, 430.0, 3);
    clear_timer = 5;
    scroll_unlock_direction = 256;
    for (int i = 0; i < 5; i++) step_player(NO_PAD);
    EXPECT_EQ(player_hp, PLAYER_HP_MAX);
}

// A kill on the floor leaves a wreck, facing 3 and motion 3, that stays at x 300 even with RIGHT
// held. On frame 66 it blows up and switches to the fell facing. Game over follows 64 frames
// later, at 130, the same count as after a fall.
TEST(Wreck, LiesSixtyFiveGroundedFramesThenBlowsUpAndTheCountRuns)
{
    reset_movement_world(40, 20);
    set_tiles(0, 39, FLOOR_ROW, 1);
    place_player(300.0, stand_y_on_row(FLOOR_ROW), 0);
    damage_player(DAMAGE_KILL);
    ASSERT_EQ(player_death_timer, 1);
    EXPECT_EQ(player_facing, 3);
    EXPECT_EQ(player_motion, 3);
    int blown_at = 0, over_at = 0;
    for (int frame = 1; frame <= 200 && over_at == 0; frame++) {
        step_player(PAD_RIGHT_HELD);   // no control over a wreck
        if (blown_at == 0 && player_facing == PLAYER_FACING_FELL) blown_at = frame;
        if (quit_requested) over_at = frame;
        EXPECT_EQ(player_x, 300.0);
    }
    EXPECT_EQ(blown_at, 66);
    EXPECT_EQ(over_at, 66 + 64);
    // After the blow-up, the first hit circle still sits at player_wreck_x.
    EXPECT_EQ(player_hit_circle_x(0), player_wreck_x);
}

// With no floor beneath it, the wreck's vertical speed grows by 0.12 each frame. The float
// constant is widened to double so the running sum matches bit for bit. Holding jump never starts
// the booster.
TEST(Wreck, FallsAtHalfGravityAndTheBoosterDoesNotLiftIt)
{
    reset_movement_world(40, 40);
    place_player(300.0, 200.0, 3);
    damage_player(DAMAGE_KILL);
    double vy = 0.0;
    for (int i = 0; i < 10; i++) {
        step_player(PAD_JUMP_HELD);
        vy += (double)0.12f;
        EXPECT_DOUBLE_EQ(player_vy, vy) << "frame " << i + 1;
        EXPECT_EQ(player_boost_frames, 0) << "frame " << i + 1;
    }
}

// A solid object of size 24 sits exactly on the mech. In area 2 one step destroys the mech. In
// area 17 HP stays full and the event flag is raised, the same outcome as a direct kill there.
TEST(Squeeze, InsideASolidObjectDestroysTheMechExceptInArea17)
{
    struct Case { int16_t area; int32_t hp; int16_t event_flag; };
    const Case cases[] = {{2, 0, 0}, {17, PLAYER_HP_MAX, 1}};
    for (const Case &c : cases) {
        reset_movement_world(40, 20);
        area_number = c.area;
        place_player(300.0, 200.0, 3);
        add_solid_object(200, 300.0, 200.0, 24, 24, 24);
        step_player(NO_PAD);
        EXPECT_EQ(player_hp, c.hp) << "area " << c.area;
        EXPECT_EQ(area_event_flag, c.event_flag) << "area " << c.area;
    }
}

// A push of speed 5 at angle 512 moves the mech left. Each frame's push is capped at 3, so speeds
// 5, 4.5, 4, 3.5 and 3 all show as 3. Then come 2.5 down to 1.0, then 0.8, 0.75 and 0.7 as the
// slower decay takes over. RIGHT held is cancelled to vx 0 throughout.
TEST(Knockback, PushesAgainstControlCappedAtThreePixelsAndDecays)
{
    reset_movement_world(60, 20);
    set_tiles(0, 59, FLOOR_ROW, 1);
    place_player(1000.0, stand_y_on_row(FLOOR_ROW), 0);
    knockback_speed = 5.0;
    knockback_angle = 512;   // to the left
    // The push: 5 -> 0.8 by 0.5 per frame, then toward 0 by 0.05.
    const double pushes[] = {3.0, 3.0, 3.0, 3.0, 3.0, 2.5, 2.0, 1.5, 1.0, 0.8, 0.75, 0.7};
    for (size_t i = 0; i < std::size(pushes); i++) {
        SCOPED_TRACE(testing::Message() << "frame " << i + 1);
        double x0 = player_x;
        step_player(PAD_RIGHT_HELD);
        EXPECT_NEAR(player_x - x0, -pushes[i], 1e-6);
        EXPECT_EQ(player_vx, 0.0) << "walking against the push is cancelled";
    }
    // With the push, walking never moves the mech more than 3 px a frame.
    place_player(1000.0, stand_y_on_row(FLOOR_ROW), 0);
    knockback_speed = 5.0;
    // The second run starts from a fresh push of 5 and holds LEFT, walking with the push. Walk and
    // push added together still move the mech at most 3 per frame.
    for (int i = 0; i < 8; i++) {
        double x0 = player_x;
        step_player(PAD_LEFT_HELD);
        EXPECT_GE(player_x - x0, -3.0 - 1e-9) << "frame " << i + 1;
    }
}

// The rider stands on the lift's top at 600 - 8 - 32, which is 560, with player_platform set to
// the lift's slot, 200. One step settles it there. The loop then either raises the lift by 3 a
// frame or frees its record.
TEST(Platforms, ALivePlatformCarriesTheRiderAndAFreedOneDoesNotSnapIt)
{
    for (bool freed : {false, true}) {
        SCOPED_TRACE(freed ? "freed lift" : "rising lift");
        reset_movement_world(40, 40);
        ObjectRecord *lift = add_solid_object(200, 500.0, 600.0, 32, 8, 8);
        const double stand = 600.0 - 8 - 32;
        place_player(500.0, stand, 0);
        player_platform = 200;
        step_player(NO_PAD);   // settle on the lift
        ASSERT_EQ(player_platform, 200);
        ASSERT_EQ(player_y, stand);

        if (freed) {
            // The lift's record is freed and reset in this frame; its
            // list entry is only given back at its next dispatch.
            init_object(lift);
            lift->slot = 200;
        } else {
            lift->vy = -3.0;
        }
        for (int i = 0; i < 3; i++) {
            SCOPED_TRACE(testing::Message() << "frame " << i + 1);
            double y0 = player_y;
            if (!freed) {
                // Each frame stores the lift's previous y in known_y before moving it by vy.
                // step_player then sees both the old top and the new one.
                lift->known_y = lift->y;
                lift->y += lift->vy;
            }
            step_player(NO_PAD);
            // When the lift is freed, the rider's platform becomes -1. The rider may sink by less
            // than 2 a frame, but never moves up toward the reset record.
            if (freed) {
                EXPECT_EQ(player_platform, -1);
                EXPECT_GE(player_y, y0) << "no snap toward the reset record";
                EXPECT_LT(player_y, y0 + 2.0);
            } else {
                EXPECT_EQ(player_platform, 200);
                EXPECT_EQ(player_motion, 0);
                // Stood on the lift's top plus its speed: 557 - 3, then 3 a frame.
                const double carried_y[] = {554.0, 551.0, 548.0};
                EXPECT_EQ(player_y, carried_y[i]) << "the rising lift carries the rider";
            }
        }
    }
}

// In flight, RIGHT takes vx from 0 to 3 in one frame, and a released pad brakes by 1 a frame. LEFT
// builds only -2, then -3. Vertically, up gives -2 then -3, while down jumps from -3 to 1 and then
// to 3. Each frame's move equals its new speed.
TEST(Flight, AcceleratesRightAndDownFasterThanLeftAndUpAndBrakesByOne)
{
    reset_movement_world(60, 30);
    flight_mode = 1;
    place_player(1000.0, 400.0, 1);
    // This pad sets only its fifth field, the one the jump-held pads also set; here it drives the
    // climb.
    const Pad up = {false, false, false, false, true};
    struct Frame { Pad pad; double vx, vy; };
    const Frame frames[] = {
        {PAD_RIGHT_HELD, 3.0, 0.0}, {NO_PAD, 2.0, 0.0}, {NO_PAD, 1.0, 0.0}, {NO_PAD, 0.0, 0.0},
        {PAD_LEFT_HELD, -2.0, 0.0}, {PAD_LEFT_HELD, -3.0, 0.0}, {up, -2.0, -2.0},
        {up, -1.0, -3.0}, {PAD_DOWN_HELD, 0.0, 1.0}, {PAD_DOWN_HELD, 0.0, 3.0},
    };
    for (size_t i = 0; i < std::size(frames); i++) {
        const Frame &f = frames[i];
        SCOPED_TRACE(testing::Message() << "frame " << i + 1);
        double x0 = player_x, y0 = player_y;
        step_player(f.pad);
        EXPECT_EQ(player_vx, f.vx);
        EXPECT_EQ(player_vy, f.vy);
        EXPECT_EQ(player_x - x0, f.vx);
        EXPECT_EQ(player_y - y0, f.vy);
        EXPECT_EQ(player_motion, 1) << "a flying mech neither lands nor falls";
        EXPECT_EQ(player_facing, 3);
    }
    // Held within the scroll limits: 24 below the top.
    place_player(1000.0, 30.0, 1);
    // Climbing from y 30 for five frames stops exactly at the top scroll limit plus 24, never
    // above it.
    for (int i = 0; i < 5; i++) step_player(up);
    EXPECT_EQ(player_y, scroll_limit_top + 24.0);
}

}  // namespace
