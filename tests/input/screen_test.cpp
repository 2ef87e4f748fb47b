// Angles in radians, the aspect correction, the frame pacing on a fake clock,
// and the frame end run on the headless kit.
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "front/screen.h"
#include "platform/kit.h"
#include "player/player.h"

namespace {

// Angles wrap at 1024 per turn, at 0.006135 rad per step. -1 and -2049 (-2049+3072) both wrap to
// 1023, which is 1023*0.006135 ≈ 6.276. 1024 wraps to 0.
TEST(ScreenAngles, RadiansOfAnAngle)
{
    EXPECT_DOUBLE_EQ(angle_to_radians(-1), angle_to_radians(1023));
    EXPECT_DOUBLE_EQ(angle_to_radians(1024), 0.0);
    EXPECT_DOUBLE_EQ(angle_to_radians(256), 256 * 0.006135);
    EXPECT_NEAR(angle_to_radians(1023), 6.276, 0.001);
    EXPECT_DOUBLE_EQ(angle_to_radians(-2049), angle_to_radians(1023));
}

// aspect_correct_x places picture x inside the stretch rectangle. Aspect 0 spans the full width.
// Aspect 2 spans 480 of 640 (80..560) and 768 of 1024 (128..896); aspect 1 sits between the two.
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
    // resolution_mode and aspect_mode are globals, so they are reset for the other tests.
    resolution_mode = 0;
    aspect_mode = 0;
}

// Invalid values (7, 5) fall back to 0, while valid ones (1, 2) are kept unchanged.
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

// The result is the milliseconds left until 17 have passed since last, and 0 once they have.
// Across the wrap, top-5 → 3 counts 5, then 1, then 3, giving 9 ms passed and 8 left. From 0 to
// top is far past 17.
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
    // last_frame_ms is set to now, so the first end_frame waits a full 17 ms from here. The 640 x
    // 480 buffer matches resolution_mode 0.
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

// The clock starts 20 ms before the top, and four 17 ms frames carry it over the wrap. Each
// end_frame returns 1, waits out its 17 ms and stores the new reading in last_frame_ms.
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

// Aspect 0 at 640 x 480 draws straight to the screen. Aspect 2 draws off screen, and end_frame
// leaves drawing_offscreen at 1.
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

// After a quit, end_frame returns 0 and sets player_death_timer to 1. It still presents and waits
// out the 17 ms.
TEST_F(FrameEnd, ClosedWindowStillFinishesTheFrame)
{
    KitTestQuit();
    int32_t before = KitGetNowMs();
    EXPECT_EQ(end_frame(), 0);
    EXPECT_EQ(player_death_timer, 1);
    EXPECT_GE(KitGetNowMs() - before, 17);         // presented and waited for
}

// With a screen mode change pending, end_frame returns 0 without waiting: the clock reads the same
// before and after.
TEST_F(FrameEnd, PendingScreenModeChangeLeavesAtOnce)
{
    screen_mode_change = 1;
    int32_t before = KitGetNowMs();
    EXPECT_EQ(end_frame(), 0);
    EXPECT_EQ(KitGetNowMs(), before);
    screen_mode_change = 0;
}

}  // namespace
