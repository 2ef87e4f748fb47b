// A whole play in code on the stand-in maps: each area is started, the mech
// is put into the area's goal zone (an area without one ends by its own
// rule, which nobody fights or rides here: it is ended as the end request
// of its boss or script ends it), and the area loop goes from area 1 to the
// end of area 43, where the play is handed to the ending. The whole-game
// runs play each area's own rule.
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "front/input.h"
#include "front/scenes.h"
#include "loop_fixture.h"
#include "platform/kit.h"
#include "player/player.h"

namespace {

constexpr int MAX_FRAMES_PER_AREA = 2000;
constexpr int32_t CLEAR_BLACKOUT = 9920;        // where the blacked-out screen resumes the timer

// Taps RETURN in every scene the play passes through (the area results after
// areas 12, 24 and 36), so each closes as soon as it accepts a press.
void tap_return_in_scenes(int32_t)
{
    static int frames;
    KitTestSetKey(SCAN_RETURN, ++frames % 2);
}

bool has_goal_zone() { return goal_zone_right > goal_zone_left; }

// Stands the mech in the middle of the goal zone, where there is one.
void move_player_to_goal()
{
    if (!has_goal_zone()) return;
    player_x = (goal_zone_left + goal_zone_right) / 2.0;
    player_y = (goal_zone_top + goal_zone_bottom) / 2.0;
}

// An area without a goal zone waits for its boss, ride or scene: it is ended
// at once through the end request that their end makes.
void end_area_without_goal()
{
    if (has_goal_zone() || area_cleared) return;
    scroll_unlock_pending = 1;
    open_scroll_when_cleared();
}

// One running frame with the mech at the goal; gives the frames booked in it.
// The area progress is what notices the goal; it is run here too while the
// frame has not done so.
int32_t play_frame_at_goal()
{
    move_player_to_goal();
    run_area_frame();
    int32_t booked = clear_timer == CLEAR_TIMER_BOOK ? frame_counter : 0;
    if (!quit_requested && !area_cleared && has_goal_zone()) {
        move_player_to_goal();
        update_area_progress();
    }
    if (clear_timer > CLEAR_TIMER_BOOK + 1 && clear_timer < CLEAR_BLACKOUT)
        clear_timer = CLEAR_BLACKOUT;
    return booked;
}

TEST_F(LoopTest, PlayRunsFromTheFirstAreaToTheEnding)
{
    scene_frame_script = tap_return_in_scenes;
    area_number = 1;
    int areas_played = 0;
    int32_t frames_booked = 0;
    while (area_number > 0) {
        int16_t entry = area_number;
        ASSERT_TRUE(start_area()) << "area " << entry;
        ASSERT_EQ(area_number, entry);
        int frames = 0;
        end_area_without_goal();
        while (!quit_requested && frames < MAX_FRAMES_PER_AREA) {
            frames_booked += play_frame_at_goal();
            frames++;
        }
        ASSERT_LT(frames, MAX_FRAMES_PER_AREA) << "area " << entry << " never ended";
        ASSERT_EQ(game_running, 1) << "area " << entry;
        EXPECT_EQ(last_cleared_area, entry);
        end_area_frames(entry);
        areas_played++;
        if (area_number > 0) {
            ASSERT_EQ(area_number, entry + 1);
        }
    }
    scene_frame_script = nullptr;
    EXPECT_EQ(areas_played, 43);
    EXPECT_EQ(area_end_reason, AREA_END_ALL_DONE);
    EXPECT_EQ(last_cleared_area, 43);
    EXPECT_EQ(total_time, frames_booked);
    EXPECT_EQ(continue_used, 0);
}

}  // namespace
