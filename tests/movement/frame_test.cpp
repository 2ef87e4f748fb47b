// The real frame driver, headless: the time limit and its drain, the purge
// timer, the ride drift, and the paused redraw that changes nothing.
#include <gtest/gtest.h>

#include "core/angles.h"
#include "core/camera.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "support/movement_world.h"

namespace {

// The fixture stands the mech at x 300 on a floor across row 10 of a 40 by 20 map. It puts each
// trigger rectangle and the goal zone at -1, so none of them covers the mech. Frame counter 7 and
// a time count of 3 line the drain up on frame 10.
class FrameDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_movement_world(40, 20);
        set_tiles(0, 39, 10, 1);
        place_player(300.0, stand_y_on_row(10), 0);
        for (int i = 0; i < TRIGGER_RECTS; i++)
            for (int k = 0; k < 2; k++)
                spawn_wave_area_x[i][k] = spawn_wave_area_y[i][k] = event_area_x[i][k] =
                    event_area_y[i][k] = cull_area_x[i][k] = cull_area_y[i][k] =
                        cull_all_area_x[i][k] = cull_all_area_y[i][k] = -1;
        goal_zone_left = goal_zone_top = goal_zone_right = goal_zone_bottom = -1;
        frame_counter = 7;
        area_time_left = 3;
    }
    // Each test frame bumps frame_counter, then runs the driver once. The drain below takes its
    // points on counter values 10, 20 and so on.
    void run_frame()
    {
        frame_counter += 1;
        frame_driver();
    }
};

// The count of 3 falls by one on frames 8, 9 and 10. On frame 10 it reaches 0, and that frame
// already drains a point. After that, HP drops only on frames that are multiples of 10, while the
// flash counter rises on each frame.
TEST_F(FrameDriver, TimeLimitDrainStartsWhenTheCountReachesZero)
{
    run_frame();   // frame 8
    run_frame();   // frame 9
    EXPECT_EQ(area_time_left, 1);
    EXPECT_EQ(player_hp, PLAYER_HP_MAX);
    run_frame();   // frame 10: reaches 0 and drains at once
    EXPECT_EQ(area_time_left, 0);
    EXPECT_EQ(player_hp, PLAYER_HP_MAX - 1);
    EXPECT_EQ(hud_flash_counter, 1);
    for (int i = 0; i < 9; i++) run_frame();
    EXPECT_EQ(player_hp, PLAYER_HP_MAX - 1);
    EXPECT_EQ(hud_flash_counter, 10) << "the panel flashes every frame";
    run_frame();   // frame 20
    EXPECT_EQ(player_hp, PLAYER_HP_MAX - 2);
    EXPECT_EQ(player_invulnerable, 0) << "the drain leaves the mech hittable";
    // The panel's flash runs through 64 counts and starts again.
    for (int i = 0; i < 52; i++) run_frame();
    // After frame 20 the flash counter stands at 11. Fifty-two more frames bring it to 63, and the
    // next frame wraps it to 0, so it counts modulo 64.
    EXPECT_EQ(hud_flash_counter, 63) << "panel flash counter after 63 drained frames";
    run_frame();
    EXPECT_EQ(hud_flash_counter, 0) << "panel flash counter after 64 drained frames, wrapped";
    run_frame();
    EXPECT_EQ(hud_flash_counter, 1) << "panel flash counter after 65 drained frames";
}

// A running clear timer freezes the count at 3, and so does a ride mode. Only with both back at 0
// does the count tick down to 2.
TEST_F(FrameDriver, TimeLimitStandsStillDuringTheClearAndScriptedRides)
{
    clear_timer = 1;
    run_frame();
    EXPECT_EQ(area_time_left, 3);
    clear_timer = 0;
    ride_mode = 1;
    run_frame();
    EXPECT_EQ(area_time_left, 3);
    ride_mode = 0;
    run_frame();
    EXPECT_EQ(area_time_left, 2);
}

// With the count already at 0, frame 10 still advances the flash counter. Twenty frames of
// invulnerability keep that frame's drain point from being taken.
TEST_F(FrameDriver, TimeLimitFlashesButAnInvulnerableMechLosesNothing)
{
    area_time_left = 0;
    frame_counter = 9;
    player_invulnerable = 20;
    run_frame();   // frame 10
    EXPECT_EQ(player_hp, PLAYER_HP_MAX);
    EXPECT_EQ(hud_flash_counter, 1);
}

// Direction 512 drifts along x only: scroll_dx is the speed times cos_at(512), and scroll_dy is
// exactly 0. Starting from 2, the purge timer reaches 0 and is still 0 after a third frame.
TEST_F(FrameDriver, CountsDownThePurgeTimerAndSetsTheRideDrift)
{
    bullet_purge_timer = 2;
    ride_speed = 2.0;
    ride_direction_b = 512;
    run_frame();
    EXPECT_EQ(bullet_purge_timer, 1);
    EXPECT_DOUBLE_EQ(scroll_dx, 2.0 * cos_at(512));
    EXPECT_EQ(scroll_dy, 0.0);
    run_frame();
    run_frame();
    EXPECT_EQ(bullet_purge_timer, 0);
}

// redraw_world is checked against a snapshot taken after one real frame. Position, speed, camera
// offset, time count, purge timer, and a live effect's age and state must all be unchanged.
TEST_F(FrameDriver, ThePausedRedrawMovesAgesAndCountsNothing)
{
    run_frame();
    bullet_purge_timer = 4;
    effect_pool[300].state = 2;
    effect_pool[300].kind = 1;
    effect_pool[300].age = 7;
    const double x = player_x, y = player_y, vx = player_vx, view_x = view_offset_x;
    const int16_t time_left = area_time_left;
    redraw_world();
    EXPECT_EQ(player_x, x);
    EXPECT_EQ(player_y, y);
    EXPECT_EQ(player_vx, vx);
    EXPECT_EQ(view_offset_x, view_x);
    EXPECT_EQ(area_time_left, time_left);
    EXPECT_EQ(bullet_purge_timer, 4);
    EXPECT_EQ(effect_pool[300].age, 7);
    EXPECT_EQ(effect_pool[300].state, 2);
}

}  // namespace
