// The menu cursor's mouse model, the arm's aim and its limits, and the
// small shared helpers of the aim.
#include <cstdlib>

#include "core/camera.h"
#include "core/progress.h"
#include "front/input.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "player/player.h"
#include "player/shake.h"
#include "player/shots.h"
#include "player/weapons.h"
#include "weapons/weapons_fixture.h"

using Aim = WeaponWorld;

TEST_F(Aim, MenuCursorSettlesOnThePointerAtEverySensitivity)
{
    const int gaps[] = {1, 2, 3, 4, 7, 50, 333, -1, -6, -400};
    for (int sensitivity = 1; sensitivity <= 12; sensitivity++) {
        for (int gap : gaps) {
            int32_t at = 320, pointer = 320 + gap;
            int frames = 0;
            while (at != pointer && frames < 200) {
                int32_t next = menu_cursor_step(at, pointer, sensitivity);
                // Every step comes strictly nearer: no endless swing, no stall.
                EXPECT_LT(std::abs(pointer - next), std::abs(pointer - at))
                    << "sensitivity " << sensitivity << " gap " << gap;
                at = next;
                frames++;
            }
            EXPECT_EQ(at, pointer) << "sensitivity " << sensitivity << " gap " << gap;
        }
    }
}

TEST_F(Aim, MenuCursorKeepsItsFeel)
{
    EXPECT_EQ(menu_cursor_step(100, 150, 5), 150);    // follows exactly
    EXPECT_EQ(menu_cursor_step(100, 150, 1), 110);    // lags
    EXPECT_EQ(menu_cursor_step(100, 150, 8), 180);    // overshoots
    EXPECT_EQ(menu_cursor_step(180, 150, 8), 132);    // and swings back, less
    EXPECT_EQ(menu_cursor_step(100, 150, 10), 190);   // swings past by four fifths at most
    EXPECT_EQ(menu_cursor_step(190, 150, 10), 118);
}

TEST_F(Aim, MenuCursorHandsOverToTheKeysOnceTheMouseRests)
{
    cursor_x = 100;
    cursor_y = 100;
    mouse_sensitivity = 10;
    KitSetMousePoint(300, 250);
    update_menu_cursor();
    EXPECT_EQ(mouse_mode, 1);
    for (int f = 0; f < 60; f++) update_menu_cursor();
    EXPECT_EQ(cursor_x, 300);
    EXPECT_EQ(cursor_y, 250);
    pad_hold_counts[pad_direction_bindings[1]] = 1;   // UP held, mouse still
    update_menu_cursor();
    EXPECT_EQ(mouse_mode, 0);
    EXPECT_EQ(cursor_hidden, 1);
    mouse_sensitivity = 5;
}

TEST_F(Aim, CursorIsHeldInsideThePlayField)
{
    KitSetMousePoint(700, 470);
    update_aim();
    EXPECT_EQ(cursor_x, 636);
    EXPECT_EQ(cursor_y, 396);
    int mx = 0, my = 0;
    KitGetMousePoint(&mx, &my);
    EXPECT_EQ(mx, 636);
    EXPECT_EQ(my, 396);
}

TEST_F(Aim, ArmTurnsAtMost32AFrame)
{
    aim_angle = 0;
    player_facing = 3;
    KitSetMousePoint(320, 4);                        // straight above the player
    update_aim();
    EXPECT_EQ(aim_target, 769);                      // never exactly up
    EXPECT_EQ(aim_angle, 1024 - 32);
    int frames = 1;
    while (aim_angle != 769 && frames < 50) {
        update_aim();
        frames++;
    }
    EXPECT_EQ(frames, 8);
}

TEST_F(Aim, ArmDropsDuringAWeaponChange)
{
    // A mech turning counts by its facing: 1 and below as left. The arm
    // starts level on the far side, so it has to turn to get there.
    struct { int16_t facing, pose, target; } cases[] = {
        {3, 16, 192}, {0, 0, 320}, {1, 8, 320}, {2, 8, 192},
    };
    for (auto c : cases) {
        SetUp();
        weapon_popup_state = 2;
        KitSetMousePoint(320, 4);
        aim_angle = c.target == 192 ? 512 : 0;
        player_facing = c.facing;
        player_pose_frame = c.pose;
        for (int f = 0; f < 20; f++) update_aim();
        EXPECT_EQ(aim_angle, c.target) << "facing " << c.facing;
    }
}

// Aims with the pointer at (x, y) for 20 frames, from an arm level on the
// facing side, and gives where the arm came to rest.
static int16_t aim_settles_at(int16_t facing, int32_t x, int32_t y)
{
    player_facing = facing;
    player_pose_frame = facing == 3 ? 16 : 0;
    aim_angle = facing == 3 ? 0 : 512;
    KitSetMousePoint(x, y);
    for (int f = 0; f < 20; f++) update_aim();
    return aim_angle;
}

TEST_F(Aim, CrouchingKeepsTheArmLevel)
{
    player_crouch = 21;
    struct { int16_t facing; int32_t x, y; int16_t aim; } cases[] = {
        {3, 320, 4, 960},     // straight up: the nearer end of the right arc
        {3, 400, 300, 64},    // down and right
        {0, 240, 300, 448},   // down and left
        {0, 240, 100, 576},   // up and left
    };
    for (auto c : cases)
        EXPECT_EQ(aim_settles_at(c.facing, c.x, c.y), c.aim) << c.x << "," << c.y;
}

TEST_F(Aim, ABladeSlashKeepsTheArmOffTheUpperBackSide)
{
    blade_state = 0;
    struct { int16_t facing; int32_t x, y; int16_t aim; } cases[] = {
        {3, 200, 100, 0},     // up and behind: level forward
        {0, 440, 100, 512},
        {3, 100, 200, 512},   // level behind is left alone
    };
    for (auto c : cases)
        EXPECT_EQ(aim_settles_at(c.facing, c.x, c.y), c.aim) << "facing " << c.facing << " at "
                                                              << c.x << "," << c.y;
    blade_state = -1;
}

TEST_F(Aim, AimsFromTheMechsShakenScreenPoint)
{
    shake_dx = 4;
    shake_dy = 4;
    KitSetMousePoint(324, 100);
    update_aim();
    EXPECT_EQ(aim_target, 769) << "straight above the shaken mech";
    KitSetMousePoint(400, 204);
    update_aim();
    EXPECT_EQ(aim_target, 0) << "level with the shaken mech";
    shake_dx = shake_dy = 0;
}

TEST_F(Aim, AfterTheClearTheArmTakesTheFacingOrFlight)
{
    area_cleared = 1;
    struct { double vx; int16_t facing; uint8_t flight; int16_t aim; } cases[] = {
        {0, 1, 0, 0},      // standing, turning from the left
        {0, 0, 0, 512},
        {-3, 3, 1, 0},     // free flight: forward whatever the walk
    };
    for (auto c : cases) {
        player_vx = c.vx;
        player_facing = c.facing;
        flight_mode = c.flight;
        aim_angle = 256;
        for (int f = 0; f < 20; f++) update_aim();
        EXPECT_EQ(aim_angle, c.aim) << "vx " << c.vx << " facing " << c.facing;
    }
    flight_mode = 0;
}

TEST_F(Aim, AfterTheClearTheArmFollowsTheWalk)
{
    area_cleared = 1;
    cursor_x = 200;
    cursor_y = 100;
    KitSetMousePoint(50, 50);
    player_vx = -3;
    aim_angle = 0;
    for (int f = 0; f < 20; f++) update_aim();
    EXPECT_EQ(aim_angle, 512);
    EXPECT_EQ(cursor_x, 200);
    int mx = 0, my = 0;
    KitGetMousePoint(&mx, &my);
    EXPECT_EQ(mx, 200);                              // the pointer is held on the cursor
}

TEST_F(Aim, ClampKeepsTheArmOnTheTurningSideAndSignsTheBlade)
{
    struct { int16_t facing, pose, blade, in, out; int16_t blade_dy0; } cases[] = {
        {0, 4, 0, 900, 767, 55},
        {0, 4, 0, 100, 257, 55},
        {3, 12, 0, 600, 769, -55},
        {3, 12, 0, 400, 255, -55},
        {3, 16, 0, 768, 769, -55},
        {1, 16, 0, 256, 257, 55},
        {3, 16, 0, 600, 600, -55},
        {3, 12, 0, 512, 769, -55},
        {2, 8, -1, 900, 767, -55},   // a blade swung left while turning
        {0, 4, 0, 768, 767, 55},     // never resting on straight up or down
        {0, 4, 0, 256, 257, 55},
        {1, 8, 1, 600, 769, 55},     // a blade swung right while turning from the left
        {1, 8, 0, 768, 767, 55},     // turning from the left without a blade
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << ", pose " << c.pose
                                        << ", blade " << c.blade << ", aim " << c.in);
        player_facing = c.facing;
        player_pose_frame = c.pose;
        blade_direction = c.blade;
        aim_angle = c.in;
        clamp_aim_angle();
        EXPECT_EQ(aim_angle, c.out);
        EXPECT_EQ(blade_table[2 * BLADE_POINTS], c.blade_dy0);
    }
    player_facing = 0;
    clamp_aim_angle();
}

TEST_F(Aim, WheelRollAndSectorFrames)
{
    int16_t a = 1020;
    roll_wheel_angle(9, 3, &a);
    EXPECT_EQ(a, 17);                                // 21 units, wrapped
    roll_wheel_angle(9, -3, &a);
    EXPECT_EQ(a, 1020);
    roll_wheel_angle(9, 0, &a);
    EXPECT_EQ(a, 1020);

    // The sectors' edges from both sides; facing 1 (turning) counts as left,
    // facing 2 as right.
    struct Row {
        int16_t frame, angle, facing, leg_mode, expected;
    } rows[] = {
        // Leg mode 1, facing right: ahead 8, behind 11, the diagonals 9
        // and 10, around straight down 6; facing left 8 and 11, 9 and 10
        // change places.
        {0, 50, 0, 1, 11}, {0, 50, 1, 1, 11}, {0, 50, 2, 1, 8}, {0, 50, 3, 1, 8},
        {0, 95, 3, 1, 8}, {0, 96, 3, 1, 9}, {0, 928, 3, 1, 9}, {0, 929, 3, 1, 8},
        {0, 416, 3, 1, 10}, {0, 417, 3, 1, 11}, {0, 500, 0, 1, 8}, {0, 607, 3, 1, 11},
        {0, 608, 3, 1, 10}, {0, 150, 3, 1, 9}, {0, 170, 3, 1, 9}, {0, 191, 3, 1, 9},
        {0, 192, 3, 1, 6}, {0, 832, 3, 1, 6}, {0, 833, 3, 1, 9}, {0, 256, 3, 1, 6},
        {0, 320, 3, 1, 6}, {0, 321, 3, 1, 10}, {0, 350, 0, 1, 9}, {0, 410, 3, 1, 10},
        {0, 703, 3, 1, 10}, {0, 704, 3, 1, 6},
        // Other modes: near the horizon the frame after (facing left) or
        // before, on the diagonals the frame itself, around straight down
        // the frame before (facing left) or after.
        {5, 100, 0, 0, 6}, {5, 100, 1, 0, 6}, {5, 100, 2, 0, 4}, {5, 191, 3, 0, 4},
        {5, 192, 3, 0, 5}, {5, 256, 0, 0, 5}, {5, 320, 3, 0, 5}, {5, 321, 3, 0, 6},
        {5, 512, 3, 0, 6}, {5, 703, 3, 0, 6}, {5, 704, 3, 0, 5}, {5, 832, 3, 0, 5},
        {5, 833, 3, 0, 4}, {5, 835, 3, 0, 4},
    };
    for (const Row& r : rows)
        EXPECT_EQ(frame_for_angle(r.frame, r.angle, r.facing, r.leg_mode), r.expected)
            << "frame " << r.frame << ", angle " << r.angle << ", facing " << r.facing
            << ", leg mode " << r.leg_mode;
}

TEST_F(Aim, MenuCursorSeesAMoveOnEitherAxisAndTheStickHidesIt)
{
    mouse_sensitivity = 5;
    struct { int mx, my; } moves[] = {{100, 140}, {130, 140}};   // down only, then right only
    cursor_x = 100;
    cursor_y = 100;
    KitSetMousePoint(100, 100);
    for (auto m : moves) {
        mouse_mode = 0;
        cursor_hidden = 1;
        KitSetMousePoint(m.mx, m.my);
        update_menu_cursor();
        EXPECT_EQ(mouse_mode, 1) << m.mx << "," << m.my;
        EXPECT_EQ(cursor_hidden, 0) << m.mx << "," << m.my;
        EXPECT_EQ(cursor_x, m.mx);
        EXPECT_EQ(cursor_y, m.my);
    }
    // A deflected stick hides the pointer even while the mouse moves.
    KitTestSetPadConnected(1);
    KitTestSetPadAxis(0, 32767);
    KitProcessMessage();
    KitSetMousePoint(200, 200);
    update_menu_cursor();
    EXPECT_EQ(cursor_hidden, 1);
    KitTestSetPadAxis(0, 0);
    KitTestSetPadConnected(0);
    KitProcessMessage();
}

TEST_F(Aim, CursorLeavingOnOneAxisIsPutBackOnIt)
{
    struct { int mx, my, cx, cy; } cases[] = {
        {-20, 200, 4, 200},    // off the left edge
        {300, 470, 300, 396},  // below the field only: the pointer is still put back
        // Each edge from just inside and just outside: the field less 4 px.
        {4, 4, 4, 4},          {3, 3, 4, 4},
        {636, 396, 636, 396},  {637, 397, 636, 396},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer at " << c.mx << "," << c.my);
        KitSetMousePoint(c.mx, c.my);
        update_aim();
        EXPECT_EQ(cursor_x, c.cx);
        EXPECT_EQ(cursor_y, c.cy);
        int mx = 0, my = 0;
        KitGetMousePoint(&mx, &my);
        EXPECT_EQ(mx, c.cx);
        EXPECT_EQ(my, c.cy);
    }
}

TEST_F(Aim, EachAxisOfTheShakeMovesItsOwnCoordinate)
{
    shake_dx = 0;
    shake_dy = 6;
    KitSetMousePoint(400, 206);
    update_aim();
    EXPECT_EQ(aim_target, 0) << "level with the mech shaken 6 px down";
    shake_dx = shake_dy = 0;
}
