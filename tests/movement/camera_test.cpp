// The camera between the mech and the pointer within the scroll limits,
// its parallax layers, the turn of the mech, and the pad stick's pointer.
#include <gtest/gtest.h>

#include "core/camera.h"
#include "core/map.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/movement_world.h"

namespace {

void camera_world()
{
    reset_movement_world(100, 40);
    scroll_limit_left = scroll_target_left = 0;
    scroll_limit_right = scroll_target_right = 2000;
    scroll_limit_top = 0;
    scroll_limit_bottom = 1000;
}

void pose_step(int32_t stick_x = 0, int32_t stick_y = 0)
{
    update_pose_and_camera(0, stick_x, stick_y, 0, player_x, player_y);
}

TEST(Camera, CentresBetweenMechAndPointerWithinTheScrollLimits)
{
    struct Case { int32_t right; double px, py; int32_t cx, cy; double view_x, view_y; };
    const Case cases[] = {
        {2000, 1000, 500, 320, 200, -680, -300},    // pointer on the mech: centred
        {2000, 1000, 500, 640, 200, -840, -300},    // pointer at the right edge: 160 further
        {2000, 100, 500, 320, 200, 0, -300},        // left limit
        {2000, 1900, 900, 320, 200, -1360, -600},   // right and bottom limits
        {2000, 1000, 100, 320, 0, -680, 0},         // top limit
        {2000, 1000, 500, 320, 400, -680, -400},    // pointer at the bottom: 100 lower
        {400, 200, 500, 320, 200, 0, -300},         // narrower than the view: left wins
    };
    for (const Case &c : cases) {
        camera_world();
        scroll_limit_right = scroll_target_right = c.right;
        player_x = c.px;
        player_y = c.py;
        cursor_x = c.cx;
        cursor_y = c.cy;
        for (int i = 0; i < 3; i++) pose_step();
        EXPECT_EQ(view_offset_x, c.view_x) << "player " << c.px << " pointer " << c.cx;
        EXPECT_EQ(view_offset_y, c.view_y) << "player " << c.py << " pointer " << c.cy;
    }
}

TEST(Camera, AJumpBeyond640TakesTwoFramesAndTheLayersFollowByTheirDivisors)
{
    camera_world();
    parallax_divisors[0] = 2;
    parallax_divisors[1] = 4;
    parallax_divisors[2] = 8;
    for (int i = 0; i < 3; i++) layer_scroll_x[i] = layer_scroll_y[i] = 0.0;
    smoke_scroll_x = smoke_scroll_y = 0.0;
    player_x = 1000.0;
    player_y = 500.0;
    cursor_x = 320;
    cursor_y = 200;
    view_offset_x = 0.0;
    view_offset_y = -100.0;
    pose_step();
    EXPECT_EQ(view_offset_x, -640.0);
    EXPECT_EQ(layer_scroll_x[0], -320.0);
    EXPECT_EQ(layer_scroll_x[1], -160.0);
    EXPECT_EQ(smoke_scroll_x, -80.0);
    EXPECT_EQ(layer_scroll_x[2], -640.0);
    EXPECT_EQ(view_offset_y, -300.0);
    EXPECT_EQ(layer_scroll_y[0], -100.0);
    EXPECT_EQ(layer_scroll_y[1], -50.0);
    EXPECT_EQ(smoke_scroll_y, -25.0);
    EXPECT_EQ(layer_scroll_y[2], -200.0);
    pose_step();
    EXPECT_EQ(view_offset_x, -680.0);
    EXPECT_EQ(layer_scroll_x[2], -680.0);
}

TEST(Pose, TurningReadsTwoOneOneZeroAndBack)
{
    camera_world();
    player_x = 1000.0;
    player_y = 500.0;
    aim_angle = 512;
    player_arm_shift = 48;
    const int16_t to_left[] = {2, 1, 1, 0};
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(testing::Message() << "frame " << i + 1 << " turning left");
        pose_step();
        EXPECT_EQ(player_facing, to_left[i]);
        if (to_left[i] == 1 || to_left[i] == 2) {
            EXPECT_EQ(player_weapon_pose, 0) << "upright while turning";
            EXPECT_EQ(player_leg_angle, 256);
        }
    }
    // The arm's shift leans toward the facing side by one a frame.
    EXPECT_EQ(player_arm_shift, 48 - 3) << "three frames facing left";
    aim_angle = 0;
    const int16_t to_right[] = {1, 2, 2, 3};
    for (int i = 0; i < 4; i++) {
        pose_step();
        EXPECT_EQ(player_facing, to_right[i]) << "frame " << i + 1 << " turning right";
    }
}

// Holds the stick for 100 frames from a pointer on the mech and gives where
// the pointer came to rest, measured from the mech's screen point.
void settle_pointer_with_stick(int32_t stick_x, int32_t stick_y, int *dx, int *dy)
{
    camera_world();
    scroll_limit_right = scroll_target_right = 3200;
    player_x = 1500.0;
    player_y = 500.0;
    KitSetMousePoint(320, 200);
    for (int i = 0; i < 100; i++) pose_step(stick_x, stick_y);
    int mx = 0, my = 0;
    KitGetMousePoint(&mx, &my);
    *dx = mx - (int32_t)(view_offset_x + player_x);
    *dy = my - (int32_t)(view_offset_y + player_y);
}

TEST(PadPointer, StepsAFifthOfTheWayFromTheShakenMech)
{
    camera_world();
    player_x = 1000.0;
    player_y = 500.0;
    view_offset_x = -680.0;
    view_offset_y = -300.0;
    shake_dx = 3;
    shake_dy = -2;
    KitSetMousePoint(100, 300);
    pose_step(0, -800);   // the stick names (323, 198 - 230) from the shaken mech at (323, 198)
    int mx = 0, my = 0;
    KitGetMousePoint(&mx, &my);
    EXPECT_EQ(mx, (323 + 4 * 100) / 5) << "across";
    EXPECT_EQ(my, (198 - 230 + 4 * 300) / 5) << "down";
    shake_dx = shake_dy = 0;
}

TEST(PadPointer, EachAxisReachesByItsOwnDeflection)
{
    // Reach: 0.32 px across and 0.24 px down per unit of the stick scaled by
    // 1.5 times its length in thousandths. The pointer closes a fifth of the
    // gap each frame in whole pixels, so it comes to rest where that fifth
    // truncates to nothing: up to 4 px short of the reach (1 px past it
    // upward, where the mech's screen point truncates the other way).
    struct Case { int32_t ax, ay, reach_x, reach_y, rest_x, rest_y; };
    const Case cases[] = {
        {1000, 0, 480, 0, 480, 0},          // full right
        {0, -800, 0, -230, 0, -231},        // up
        {0, 600, 0, 129, 0, 129},           // down
        {600, -300, 192, -72, 192, -72},    // up and right, more across than up
        {-400, 800, -171, 257, -171, 253},  // down and left, more down than across
        {707, 707, 339, 254, 339, 250},     // the full diagonal
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.ax << "," << c.ay << ", reach "
                                        << c.reach_x << "," << c.reach_y);
        int dx = 0, dy = 0;
        settle_pointer_with_stick(c.ax, c.ay, &dx, &dy);
        EXPECT_EQ(dx, c.rest_x) << "horizontal rest";
        EXPECT_EQ(dy, c.rest_y) << "vertical rest";
    }
}

}  // namespace
