// The world-to-screen mapping with its off-screen and cull tests.
#include <gtest/gtest.h>

#include "core/camera.h"
#include "core/map.h"
#include "core/view.h"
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

}  // namespace
