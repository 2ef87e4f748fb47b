// The world-to-screen mapping with its off-screen tests, the aspect
// correction, the frame pacing on a fake clock, and the frame end run on the
// headless kit.
#include <gtest/gtest.h>

#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "front/screen.h"
#include "platform/kit.h"
#include "player/player.h"
#include "player/shake.h"

namespace {

class ScreenMapping : public ::testing::Test {
  protected:
    void SetUp() override
    {
        view_offset_x = -1000.0;
        view_offset_y = -300.0;
        shake_dx = shake_dy = 0;
        layer_scroll_x[2] = layer_scroll_y[2] = 0;
        map_width_tiles = 100;
        map_height_tiles = 20;
    }
    void TearDown() override { view_offset_x = view_offset_y = 0; }
};

TEST_F(ScreenMapping, ScreenPositionAddsOffsetOverDivisorAndShake)
{
    shake_dx = 3;
    EXPECT_EQ(screen_x_of(1, 1100.9), 103);       // -1000 + 1100.9 + 3, truncated
    EXPECT_EQ(screen_x_of(2, 600.0), 103);        // -500 + 600 + 3
    EXPECT_EQ(screen_x_of(1, 996.5), 0);          // -0.5 truncates toward zero
}

TEST_F(ScreenMapping, OffScreenEdges)
{
    struct Case {
        double x, y, margin;
        bool off, off_x, off_y, sides_or_below;
    } cases[] = {
        {1640, 700, 0, false, false, false, false},   // screen (640, 400): still on
        {1641, 500, 0, true, true, false, true},      // one past the right edge
        {1300, 701, 0, true, false, true, true},      // one below the field
        {1300, 299, 0, true, false, true, false},     // above: not counted by sides_or_below
        {1300, 299, 1, false, false, false, false},
        {990, 500, 10, false, false, false, false},   // x -10 with margin 10
        {989, 500, 10, true, true, false, true},
        {-50000, -50000, -1, false, false, false, false},  // negative margin: never off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " m" << c.margin);
        EXPECT_EQ(is_off_screen(1, c.x, c.y, c.margin), c.off);
        EXPECT_EQ(is_off_screen_x(1, c.x, c.margin), c.off_x);
        EXPECT_EQ(is_off_screen_y(1, c.y, c.margin), c.off_y);
        EXPECT_EQ(is_off_screen_box(c.x, c.y, c.margin, c.margin), c.off);
        EXPECT_EQ(is_off_screen_sides_or_below(c.x, c.y, c.margin), c.sides_or_below);
    }
    EXPECT_FALSE(is_off_screen_box(-50000, 500, -1, 5));
    EXPECT_TRUE(is_off_screen_box(1300, 720, 100, 5));
}

TEST_F(ScreenMapping, OutsideMapIgnoresTheCamera)
{
    EXPECT_FALSE(is_outside_map(3200, 640, 0));
    EXPECT_TRUE(is_outside_map(3201, 0, 0));
    EXPECT_TRUE(is_outside_map(0, -17, 16));
    EXPECT_FALSE(is_outside_map(-1e6, -1e6, -1));
}

TEST_F(ScreenMapping, WrappedPositionMovesAtMostOneMapLength)
{
    map_width_tiles = 30;                          // 960 px
    layer_scroll_x[2] = -100;
    EXPECT_EQ(wrap_screen_x(-300, 0), 560);        // -400 moves right by one map width
    EXPECT_EQ(wrap_screen_x(50, 0), -50);          // -50: right to 910, then back left
    EXPECT_EQ(wrap_screen_x(1800, 0), 740);        // 1700: back by one map width only
    EXPECT_EQ(wrap_screen_x(400, 0), 300);
    map_width_tiles = 10;                          // 320 px: less than the field
    EXPECT_EQ(wrap_screen_x(-500, 0), -280);       // -600 + 320, still left: moved once
    EXPECT_TRUE(is_off_screen_wrapped(-500, 100, 0));
    EXPECT_FALSE(is_off_screen_wrapped(-500, 100, -1));
    map_height_tiles = 20;                         // 640 px
    layer_scroll_y[2] = -500;
    EXPECT_EQ(wrap_screen_y(100, 0), 240);         // -400 + 640
    EXPECT_FALSE(is_off_screen_wrapped(500, 100, 0));
}

TEST(ScreenAngles, RadiansOfAnAngle)
{
    EXPECT_DOUBLE_EQ(angle_to_radians(-1), angle_to_radians(1023));
    EXPECT_DOUBLE_EQ(angle_to_radians(1024), 0.0);
    EXPECT_DOUBLE_EQ(angle_to_radians(256), 256 * 0.006135);
    EXPECT_NEAR(angle_to_radians(1023), 6.276, 0.001);
    EXPECT_DOUBLE_EQ(angle_to_radians(-2049), angle_to_radians(1023));
}

TEST(ScreenAspect, StretchRectangleByModeAndAspect)
{
    struct Case {
        uint8_t resolution;
        int16_t aspect;
        int32_t left, right;
    } cases[] = {
        {0, 0, 0, 640}, {0, 1, 53, 587}, {0, 2, 80, 560},
        {1, 0, 0, 1024}, {1, 1, 85, 939}, {1, 2, 128, 896},
    };
    for (const Case& c : cases) {
        resolution_mode = c.resolution;
        aspect_mode = c.aspect;
        int32_t w = c.resolution ? 1024 : 640;
        EXPECT_EQ(aspect_correct_x(0), c.left) << int(c.resolution) << " " << c.aspect;
        EXPECT_EQ(aspect_correct_x(w), c.right) << int(c.resolution) << " " << c.aspect;
    }
    resolution_mode = 0;
    aspect_mode = 0;
}

TEST(ScreenAspect, DisplaySettingsOutOfRangeFallBackToDefaults)
{
    resolution_mode = 7;
    aspect_mode = 5;
    sanitize_display_options();
    EXPECT_EQ(resolution_mode, 0);
    EXPECT_EQ(aspect_mode, 0);
    resolution_mode = 1;
    aspect_mode = 2;
    sanitize_display_options();
    EXPECT_EQ(resolution_mode, 1);
    EXPECT_EQ(aspect_mode, 2);
    resolution_mode = 0;
    aspect_mode = 0;
}

TEST(FramePacing, WaitLeftOnAFakeClock)
{
    constexpr int32_t top = 0x7fffffff;            // the last reading before the wrap
    struct Case {
        int32_t last, now, left;
    } cases[] = {
        {1000, 1000, 17}, {1000, 1010, 7}, {1000, 1016, 1}, {1000, 1017, 0},
        {1000, 5000, 0},                           // a long frame waits no more
        {top - 5, top, 12},
        {top - 5, 3, 8},                           // 9 ms passed across the wrap
        {top - 5, 11, 0},                          // 17 ms passed across the wrap
        {top, 16, 0},
        {0, top, 0},                               // last wait long ago
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame_wait_left(c.last, c.now, 17), c.left) << c.last << " -> " << c.now;
}

// ---------------------------------------------------------------- the frame end

class FrameEnd : public ::testing::Test {
  protected:
    void SetUp() override
    {
        KitSetHeadless(1);
        ASSERT_EQ(KitInit(), 0);
        frame_buffer_screen = KitMakeScreen(640, 480, 0);
        resolution_mode = 0;
        aspect_mode = 0;
        screen_mode_change = 0;
        frame_ms = 17;
        last_frame_ms = KitGetNowMs();
        player_death_timer = 0;
    }
    void TearDown() override
    {
        KitDeleteImage(frame_buffer_screen, 0);
        frame_buffer_screen = 0;
        resolution_mode = 0;
        aspect_mode = 0;
        drawing_offscreen = 0;
        player_death_timer = 0;
        KitEnd();
    }
};

TEST_F(FrameEnd, PacesSeventeenMillisecondsAcrossTheClockWrap)
{
    KitTestSetClock(0x7fffffffLL - 20);
    last_frame_ms = KitGetNowMs();
    for (int i = 0; i < 4; i++) {
        int32_t before = KitGetNowMs();
        ASSERT_EQ(end_frame(), 1);
        EXPECT_EQ(frame_wait_left(before, KitGetNowMs(), 17), 0);
        EXPECT_EQ(last_frame_ms, KitGetNowMs());
    }
    EXPECT_LT(KitGetNowMs(), 1000);                // the clock wrapped and the frames went on
}

TEST_F(FrameEnd, DrawsStraightAt4By3AndStretchesOtherwise)
{
    select_frame_target();
    EXPECT_EQ(drawing_offscreen, 0);

    aspect_mode = 2;                               // 16:9 at 640 x 480
    select_frame_target();
    EXPECT_EQ(drawing_offscreen, 1);
    ASSERT_EQ(end_frame(), 1);
    EXPECT_EQ(drawing_offscreen, 1);               // the next frame goes off screen again
}

TEST_F(FrameEnd, ClosedWindowStillFinishesTheFrame)
{
    KitTestQuit();
    int32_t before = KitGetNowMs();
    EXPECT_EQ(end_frame(), 0);
    EXPECT_EQ(player_death_timer, 1);
    EXPECT_GE(KitGetNowMs() - before, 17);         // presented and waited for
}

TEST_F(FrameEnd, PendingScreenModeChangeLeavesAtOnce)
{
    screen_mode_change = 1;
    int32_t before = KitGetNowMs();
    EXPECT_EQ(end_frame(), 0);
    EXPECT_EQ(KitGetNowMs(), before);
    screen_mode_change = 0;
}

}  // namespace
