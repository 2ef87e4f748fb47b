// Save slots played: the slot's sums take the area's frames without
// overflowing, and the next area's automatic save loads again.
#include <string>

#include "core/game_state.h"
#include "feed_test.h"
#include "front/saves.h"

namespace {

const char weapons[] = " 0 10 -1 -1 -1 -1 -1 -1 -1 0 0 0 0 0 0 0 0";

std::string slot(int area, int32_t time, int32_t stage_time)
{
    return "2024 5 17 13 45 1 " + std::to_string(area) + " 5000 " + std::to_string(time) +
           " 200" + weapons + " 0 " + std::to_string(time) + " 200" + weapons + " 0 " +
           std::to_string(stage_time) + "\r\n";
}

// Found in play: a slot whose time lay just short of 2^31 frames loaded, and
// clearing its area wrapped the time negative (undefined behaviour), so the
// automatic save written next could not be loaded and the run was lost. The
// longest time kept now loads, stays there, and so does the next save.
TEST_F(FeedTest, SlotAtTheLongestTimePlaysAndItsAutosaveLoads)
{
    feed_bytes(feed_save_slot_play, slot(2, PLAY_TIME_CAP, PLAY_TIME_CAP));
    total_time = 0;
    ASSERT_TRUE(save_slot_read(0));            // area 3's automatic save
    EXPECT_EQ(area_number, 3);
    EXPECT_EQ(total_time, PLAY_TIME_CAP);
    EXPECT_EQ(stage_time, PLAY_TIME_CAP);
}

TEST_F(FeedTest, SlotsOfEveryKindOfAreaPlay)
{
    feed_bytes(feed_save_slot_play, slot(2, 2147483547, 100));  // refused: nothing played
    EXPECT_FALSE(save_slot_read(0));
    for (int area : {1, 12, 13, 42, 43}) {
        SCOPED_TRACE(area);
        feed_bytes(feed_save_slot_play, slot(area, 1000, 500));
    }
}

}  // namespace
