// Scripted rides (the script's jump button, its crouch, the arm turned along
// the ride, speeds left to the script), the arm held by a blade swing, the
// limits of flight and walking, knockback against a vertical speed, the
// lagging trails and the small timers of the frame start.
#include <gtest/gtest.h>

#include <cmath>

#include "core/angles.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/player_move.h"
#include "core/progress.h"
#include "front/input.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "player/player.h"
#include "player/shake.h"
#include "player/weapons.h"
#include "support/movement_world.h"

namespace {

TEST(Ride, TheScriptsPhaseIsTheJumpButtonAndTheHopIsHalfAJump)
{
    flat_floor_world();
    ride_mode = 1;
    step_player(PAD_JUMP_HELD);            // the pad's button means nothing on a ride
    EXPECT_EQ(player_motion, 0);
    player_motion_phase = 1;               // the script presses
    step_player(NO_PAD);
    EXPECT_EQ(player_motion, 1);
    EXPECT_EQ(player_jump_anim, 1);
    double vy = (double)-3.4f + (double)0.24f;
    EXPECT_DOUBLE_EQ(player_vy, vy);
    player_motion_phase = 2;               // and holds
    step_player(NO_PAD);
    EXPECT_EQ(player_motion, 1);
    EXPECT_DOUBLE_EQ(player_vy, vy + (double)0.24f);
    player_motion_phase = 0;               // and lets go: the rise is cut
    step_player(NO_PAD);
    EXPECT_EQ(player_motion, 2);

    // A carried mech never jumps, whatever is held.
    flat_floor_world();
    ride_mode = 2;
    for (int i = 0; i < 3; i++) step_player(PAD_JUMP_HELD);
    EXPECT_EQ(player_motion, 0);
    EXPECT_EQ(player_vy, 0.0);
}

TEST(Ride, CrouchingWhereTheAreaAsksAndNeverAfterTheClear)
{
    struct Case { const char *what; int16_t ride; uint8_t option; int16_t clear; Pad pad; int16_t crouch; };
    const Case cases[] = {
        {"DOWN on foot", 0, 0, 0, PAD_DOWN_HELD, 21},
        {"DOWN once the area is cleared", 0, 0, 5, PAD_DOWN_HELD, 0},
        {"a ride that asks for it", 1, 1, 0, NO_PAD, 21},
        {"a ride that does not", 1, 0, 0, PAD_DOWN_HELD, 0},
    };
    for (const Case &c : cases) {
        flat_floor_world();
        ride_mode = c.ride;
        event_mode_option = c.option;
        clear_timer = c.clear;
        for (int i = 0; i < 4; i++) step_player(c.pad);
        EXPECT_EQ(player_crouch, c.crouch) << c.what;
    }
}

TEST(Ride, ArmTurnsAlongTheRideByAtMost32AFrame)
{
    struct Case { int16_t area; double vx; int16_t aim; };
    const Case cases[] = {
        {2, -2.0, 132},   // toward 512
        {2, 2.0, 68},     // toward 0
        {42, -2.0, 68},   // area 42 always toward 0
        {2, 0.0, 100},    // standing: left alone
    };
    for (const Case &c : cases) {
        flat_floor_world();
        area_number = c.area;
        ride_mode = 1;
        player_vx = c.vx;
        aim_angle = 100;
        step_player(NO_PAD);
        EXPECT_EQ(aim_angle, c.aim) << "area " << c.area << " vx " << c.vx;
    }
}

TEST(Ride, TheScriptsSpeedIsKeptUncappedAndUnlimited)
{
    // In the air, past the right scroll limit and faster than a walk: the
    // scripted speed neither coasts down nor is capped or clamped.
    reset_movement_world(40, 20);
    scroll_limit_right = 800;
    place_player(795.0, 200.0, 3);
    ride_mode = 1;
    player_vx = 5.0;
    step_player(NO_PAD);
    EXPECT_EQ(player_vx, 5.0);
    EXPECT_EQ(player_x, 800.0);
    step_player(NO_PAD);
    EXPECT_EQ(player_x, 805.0);

    // Below the bottom limit a ride is not a fall.
    reset_movement_world(40, 20);
    scroll_limit_bottom = 400;
    place_player(300.0, 430.0, 3);
    ride_mode = 1;
    step_player(NO_PAD);
    EXPECT_EQ(player_hp, PLAYER_HP_MAX);

    // A carried mech's own speed in the air still coasts down by 0.4 while
    // its carrier moves it, a direction held or not: it does not walk.
    for (bool right_held : {false, true}) {
        reset_movement_world(40, 20);
        place_player(300.0, 200.0, 3);
        ride_mode = 2;
        player_vx = 2.0;
        pad_hold_counts[PAD_RIGHT] = right_held ? 10 : 0;
        frame_counter += 1;
        player_frame_start();
        player_x += 4.0;                   // the carrier's move of this frame
        move_player();
        EXPECT_DOUBLE_EQ(player_vx, 1.6) << (right_held ? "RIGHT held" : "nothing held");
    }
    pad_hold_counts[PAD_RIGHT] = 0;
}

// The pointer put so that the mech aims along about the angle; the arm
// starts at the angle the pointer gives.
void aim_along(int16_t angle)
{
    KitSetMousePoint((int)std::lround(320 + 150 * cos_at(angle)),
                     (int)std::lround(200 + 150 * sin_at(angle)));
    aim_angle = angle_to(320, 200, (int)std::lround(320 + 150 * cos_at(angle)),
                         (int)std::lround(200 + 150 * sin_at(angle)));
}

TEST(Ride, ABladeSwingHoldsTheArmWithinItsArc)
{
    // held: the angle the arm keeps; -1 where the aim is inside the arc
    // and stays, -2 where it is mirrored (512 - aim) onto the swing's side.
    struct Case { int16_t direction, aim, held; };
    const Case cases[] = {
        {1, 230, 192},    // swung right: at most 192
        {1, 100, -1},
        {1, 600, 0},      // the left half is mirrored first (936), then the nearer end
        {-1, 300, 320},   // swung left: at least 320
        {-1, 400, -1},
        {-1, 100, -2},    // mirrored onto the left
    };
    for (const Case &c : cases) {
        flat_floor_world();
        blade_direction = c.direction;
        aim_along(c.aim);
        int16_t aimed = aim_angle;
        step_player(NO_PAD);
        int16_t held = c.held == -1 ? aimed : (c.held == -2 ? (int16_t)(512 - aimed) : c.held);
        EXPECT_EQ(aim_angle, held) << "swing " << c.direction << " aim " << c.aim;
    }
}

TEST(Flight, HeldTwoPixelsInsideTheSidesAnd32AboveTheBottomUntilTheClear)
{
    struct Case { const char *what; double x, y; Pad pad; double x_after, y_after; };
    const Case cases[] = {
        {"left", 103.0, 300.0, PAD_LEFT_HELD, 102.0, 300.0},
        {"right", 797.0, 300.0, PAD_RIGHT_HELD, 798.0, 300.0},
        {"bottom", 400.0, 567.0, PAD_DOWN_HELD, 400.0, 568.0},
    };
    for (const Case &c : cases) {
        reset_movement_world(60, 30);
        scroll_limit_left = 100;
        scroll_limit_right = 800;
        scroll_limit_bottom = 600;
        flight_mode = 1;
        place_player(c.x, c.y, 1);
        for (int i = 0; i < 3; i++) step_player(c.pad);
        EXPECT_EQ(player_x, c.x_after) << c.what;
        EXPECT_EQ(player_y, c.y_after) << c.what;
    }
    // Once the area is cleared the mech may leave.
    reset_movement_world(60, 30);
    scroll_limit_right = 800;
    flight_mode = 1;
    place_player(797.0, 300.0, 1);
    player_vx = 3.0;
    clear_timer = 1;
    step_player(NO_PAD);
    EXPECT_GT(player_x, 798.0);
}

TEST(Walking, StopsTwoPixelsInsideTheRightScrollLimit)
{
    flat_floor_world();
    scroll_limit_right = 400;
    place_player(390.0, stand_y_on_row(FLOOR_ROW), 0);
    for (int i = 0; i < 8; i++) step_player(PAD_RIGHT_HELD);
    EXPECT_EQ(player_x, 398.0);
}

TEST(Jumping, RefusedUntilTheLandingTimerIsBelow18AndAfterTheClear)
{
    struct Case { int16_t land_timer, clear; int16_t motion; };
    for (const Case &c : {Case{18, 0, 0}, Case{17, 0, 1}, Case{0, 3, 0}}) {
        flat_floor_world();
        player_land_timer = c.land_timer;
        clear_timer = c.clear;
        step_player(PAD_JUMP_HELD);
        EXPECT_EQ(player_motion, c.motion) << "land timer " << c.land_timer << " clear " << c.clear;
    }
}

TEST(Jumping, InTheAirTheSpeedChangesByFourTenthsAndCoastsWhenReleased)
{
    flat_floor_world();
    const Pad jump_right = {false, true, false, false, true};
    const double held[] = {0.4, 0.8, 1.2, 1.6};
    for (double vx : held) {
        step_player(jump_right);
        EXPECT_NEAR(player_vx, vx, 1e-9);
    }
    // Released: the speed coasts down rather than stopping at once (the
    // walk's speed factor of 0 then holds the mech from the next frame on).
    step_player(PAD_JUMP_HELD);
    EXPECT_NE(player_motion, 0);
    EXPECT_NEAR(player_vx, 1.2, 1e-9);
}

TEST(Jumping, TheJumpPictureRunsTwelveFrames)
{
    flat_floor_world();
    step_player(PAD_JUMP_HELD);
    EXPECT_EQ(player_jump_anim, 1);
    int shown = 0;
    while (player_jump_anim != 0 && shown < 40) {
        shown++;
        step_player(PAD_JUMP_HELD);
    }
    EXPECT_EQ(shown, 12);
}

TEST(Knockback, AVerticalPushStopsARiseAgainstItButNotAFall)
{
    // Pushed down while rising: the rise stops, the push moves the mech.
    reset_movement_world(40, 40);
    place_player(300.0, 400.0, 1);
    player_vy = -5.0;
    knockback_speed = 2.0;
    knockback_angle = 256;
    step_player(NO_PAD);
    EXPECT_DOUBLE_EQ(player_vy, (double)0.24f) << "the rise stopped: falling";
    EXPECT_NEAR(player_y, 402.0, 1e-9);

    // Pushed up while falling: the fall goes on.
    reset_movement_world(40, 40);
    place_player(300.0, 400.0, 3);
    player_vy = 2.0;
    knockback_speed = 2.0;
    knockback_angle = 768;
    step_player(NO_PAD);
    EXPECT_DOUBLE_EQ(player_vy, 2.0 + (double)0.24f);
    EXPECT_NEAR(player_y, 400.0, 1e-9);

    // The contact push along x adds to the step.
    flat_floor_world();
    knockback_vx = 2.5;
    step_player(NO_PAD);
    EXPECT_NEAR(player_x, 202.5, 1e-9);
}

TEST(FrameStart, TrailsJumpToTheMechOnce8And32PixelsBehind)
{
    struct Case { double moved, near_x, far_x; };
    const Case cases[] = {
        {7.5, 100.0, 100.0}, {8.0, 108.0, 100.0}, {-8.0, 92.0, 100.0},
        {31.5, 131.5, 100.0}, {32.0, 132.0, 132.0},
    };
    for (const Case &c : cases) {
        reset_movement_world(40, 20);
        place_player(100.0, 100.0, 0);
        player_x = 100.0 + c.moved;
        player_frame_start();
        EXPECT_EQ(player_trail_near_x, c.near_x) << c.moved;
        EXPECT_EQ(player_trail_far_x, c.far_x) << c.moved;
    }
}

TEST(FrameStart, WeaponNameFadesByEightAndTheDeadMechHoldsThePointer)
{
    flat_floor_world();
    weapon_popup_alpha = 255;
    step_player(NO_PAD);
    EXPECT_EQ(weapon_popup_alpha, 247);

    // Without control the pointer rides on the shaken mech.
    player_hp = 0;
    shake_dy = 3;
    step_player(NO_PAD);
    EXPECT_EQ(cursor_y, (int32_t)(view_offset_y + player_y + 3));
    int mx = 0, my = 0;
    KitGetMousePoint(&mx, &my);
    EXPECT_EQ(my, cursor_y);
    shake_dy = 0;
}

}  // namespace
