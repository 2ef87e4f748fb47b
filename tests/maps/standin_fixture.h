// The stand-in maps written into a scratch folder, for the tests that load
// them through the core's own loader.
#pragma once
#include <gtest/gtest.h>

#include "core/area_events.h"
#include "core/balance.h"
#include "core/game_state.h"
#include "map_files.h"
#include "tools/standin/standin.h"

class StandinMaps : public ::testing::Test {
  protected:
    void SetUp() override
    {
        scratch_enter(&dir);
        saved_difficulty = difficulty;
        ASSERT_TRUE(standin_write_maps("data"));
    }
    void TearDown() override
    {
        difficulty = saved_difficulty;
        area_number = 0;
        scratch_leave(&dir);
    }
    ScratchFolder dir;
    int16_t saved_difficulty;
};

// Area 14's wall opens once its trapped message has run: the tests that go
// past it open it as its event does.
inline void open_area14_wall(int16_t area)
{
    if (area != 14) return;
    trapped_text_length = 0;
    trapped_text_progress = 64;
    run_area_event(14);
}
