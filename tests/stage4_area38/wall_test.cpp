// The fortified wall of area 38: shut camera in wave 3, grenadier schedule,
// the call for the strike, and the burst that clears its cells and opens
// the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "support/area38_world.h"
#include "support/run.h"
#include "support/walk_speed.h"
#include "support/world.h"

namespace {

// WALL is the kind the fixture spawns; GRENADIER is the kind the tests count and free. COL and ROW
// are the wall's cell, at pixel 4800, 480.
constexpr int32_t WALL = 32, GRENADIER = 33;
constexpr int WALL_SLOT = 200;
constexpr int32_t COL = 150, ROW = 15;

// Each test starts from a fresh area 38 world with the wall already spawned in wave 2, so the wall
// waits until a test raises spawn_wave to 3.
class Area38Wall : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_area38_world();
        spawn_wave = 2;
        scroll_limit_bottom = 960;
        // A view_offset_x of -4000 puts the view's left edge at x 4000, which the left-limit check
        // below relies on.
        view_offset_x = -4000;
        wall = new_area38_object(WALL_SLOT, WALL, COL * 32, ROW * 32, 0);
        wall->column = COL;
        wall->row = ROW;
        // Makes a solid block three cells wide and four high at the wall's cell. These are the
        // cells the burst later clears.
        for (int c = COL; c < COL + 3; c++)
            for (int r = ROW; r < ROW + 4; r++) put_tile(c, r, 1);
    }
    // Frees every grenadier so that each frame's count holds only those sent that frame.
    void grenadiers_off() { free_area38_objects(GRENADIER); }
    ObjectRecord* wall = nullptr;
};

TEST_F(Area38Wall, SetsUpWithThreeCannonsAndShutsTheRight)
{
    run_object(wall);
    EXPECT_EQ(wall->state, STATE_ACTIVE);
    // Set-up moves the wall from its cell corner to 4800 + 112 and 480 + 160. It also adds three
    // kind 26 cannons, stacked by offset_y, with the middle one showing image 1.
    EXPECT_DOUBLE_EQ(wall->x, COL * 32 + 112.0);
    EXPECT_DOUBLE_EQ(wall->y, ROW * 32 + 160.0);
    EXPECT_EQ(scroll_limit_right, 4864);
    EXPECT_EQ(scroll_target_right, 4864);
    ASSERT_EQ(wall->list_a_count, 3);
    const double dy[] = {-96, -32, 32};
    const int32_t image[] = {0, 1, 0};
    for (int i = 0; i < 3; i++) {
        const PartRecord& p = part_pool[wall->list_a[i]];
        EXPECT_EQ(p.kind, 26);
        EXPECT_DOUBLE_EQ(p.offset_y, dy[i]);
        EXPECT_EQ(p.image, image[i]);
    }
}

TEST_F(Area38Wall, WaitsForWaveThreeThenShutsTheLeftWithoutGoingBack)
{
    // In wave 2 the clock holds at 1 over 50 frames, so nothing in the schedule starts before wave
    // 3.
    run_object(wall, 50);
    EXPECT_EQ(wall->ticks, 1);
    EXPECT_EQ(wall->phase, 0);
    spawn_wave = 3;
    scroll_limit_left = 0;
    run_object(wall);
    EXPECT_EQ(wall->phase, 1);
    EXPECT_EQ(scroll_target_left, 4192);
    // In both runs the left limit is the smaller of 4192 and the view's left edge: min(4192, 4000)
    // here and min(4192, 4500) below.
    EXPECT_EQ(scroll_limit_left, 4000);  // the view's left edge, left of 4192
    EXPECT_EQ(wall->wave, 3);

    reset_area38_world();
    spawn_wave = 3;
    scroll_limit_bottom = 960;
    view_offset_x = -4500;
    ObjectRecord* w = new_area38_object(WALL_SLOT, WALL, COL * 32, ROW * 32, 0);
    run_object(w, 2);
    EXPECT_EQ(scroll_limit_left, 4192);
}

TEST_F(Area38Wall, SendsGrenadiersOnScheduleAndCallsTheStrike)
{
    spawn_wave = 3;
    run_object(wall);  // set-up
    // Each grenadier is stamped with the wall's tick from before the run that sent it. The gaps
    // are 500 frames at first, then 60, 30, 30, 20 and 30.
    std::vector<int32_t> sent;  // the wall's frame of each grenadier
    int call_tick = -1;
    for (int f = 0; f < 1510; f++) {
        int32_t tick = wall->ticks;
        run_object(wall);
        int now = count_area38_objects(GRENADIER, OBJECT_LAYER_FIRST[1], OBJECT_LAYER_FIRST[2]);
        for (int n = 0; n < now; n++) sent.push_back(tick);
        // Freeing right after counting keeps each grenadier counted once.
        grenadiers_off();
        // area_event_state turning 1 marks the call for the strike.
        if (call_tick < 0 && area_event_state == 1) call_tick = tick;
    }
    EXPECT_EQ(sent, (std::vector<int32_t>{320, 820, 1320, 1380, 1410, 1440, 1460, 1490}));
    EXPECT_EQ(call_tick, 1501);
}

TEST_F(Area38Wall, NoGrenadiersOnceTheAreaIsCleared)
{
    spawn_wave = 3;
    area_cleared = 1;
    // 400 frames runs past tick 320, so without the cleared flag a grenadier would have come.
    run_object(wall, 400);
    EXPECT_EQ(count_area38_objects(GRENADIER), 0);
}

TEST_F(Area38Wall, BurstsWhenTheStrikeHitsThenClearsCellsAndOpens)
{
    spawn_wave = 3;
    run_object(wall, 10);
    // A state of 2 means the strike has hit.
    area_event_state = 2;
    run_object(wall);
    EXPECT_EQ(wall->state, STATE_DYING);
    run_object(wall, 96);
    EXPECT_EQ(wall->state, 4);
    EXPECT_EQ(wall->list_a_count, 0);
    EXPECT_EQ(wall->list_b_count, 0);
    // After 96 dying frames the parts are gone but the cells still block. They clear one frame
    // later, when state 5 begins.
    EXPECT_EQ(map_collision[ROW + 1][COL], 1);
    run_object(wall);
    EXPECT_EQ(wall->state, 5);
    EXPECT_EQ(wall->frame, 1);
    // Eight of the twelve cells clear: rows ROW+1 to ROW+3, apart from (COL+2, ROW+3). The top row
    // stays solid.
    const int cleared[][2] = {{0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}, {0, 3}, {1, 3}};
    for (const auto& c : cleared) EXPECT_EQ(map_collision[ROW + c[1]][COL + c[0]], 0);
    EXPECT_EQ(map_collision[ROW + 3][COL + 2], 1);
    EXPECT_EQ(map_collision[ROW][COL], 1);
    run_object(wall, 10);
    // The right limit opens gradually, 240 in ten frames, then stops at 7520.
    EXPECT_EQ(scroll_limit_right, 4864 + 240);
    run_object(wall, 200);
    EXPECT_EQ(scroll_limit_right, 7520);
    EXPECT_EQ(scroll_target_right, 7520);
    EXPECT_EQ(wall->state, 5);
}

}  // namespace

namespace {

class Area38Grenadier : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_area38_world();
        scroll_limit_bottom = 960;
        // Floor row 20 spans columns 0 to 259. The grenadier spawns right of the player at 4800.
        fill_row(20, 0, 259, 1);  // floor top at y 640
        view_offset_x = -4700;
        place_player(4800, 600);
        spawn_wave = 3;
    }
};

TEST_F(Area38Grenadier, SetsUpAndWalksWhileTheWallStands)
{
    ObjectRecord* g = new_area38_object(200, GRENADIER, 4960, 608, 0);
    run_object(g);
    EXPECT_EQ(g->state, STATE_ACTIVE);
    EXPECT_EQ(g->hp, 96);
    EXPECT_EQ(g->score, 900);
    // Set-up lifts the grenadier by 24, from 608 to 584.
    EXPECT_DOUBLE_EQ(g->y, 608 + 16 - 40);
    EXPECT_EQ(g->list_a_count, 1);
    EXPECT_EQ(g->list_b_count, 2);
    EXPECT_EQ(part_pool[g->list_b[1]].kind, 13);
    double x = g->x;
    run_object(g, 30);
    EXPECT_EQ(g->state, STATE_ACTIVE);
    EXPECT_LT(g->x, x);  // heads for the player's side
}

// Each grenadier walks at 1.6 give or take 0.4 by its slot, so a pack
// spreads out on its way.
TEST_F(Area38Grenadier, WalkSpeedVariesBySlot)
{
    // Slots 201 to 203 give 1.2, 1.6 and 2.0. The lambda calls SetUp so that each slot starts in a
    // fresh world.
    expect_walk_speeds({{201, 1.2}, {202, 1.6}, {203, 2.0}}, 60, 30, [&](int32_t slot) {
        SetUp();
        ObjectRecord* g = new_area38_object(slot, GRENADIER, 4960, 608, 0);
        run_object(g);
        return g;
    });
}

// Gone at once when the strike has hit or the allied fire has passed it: the
// furthest shell beyond its x, not level with it.
TEST_F(Area38Grenadier, GoesWhenTheStrikeHitsOrTheAlliedFirePasses)
{
    struct Case {
        int16_t event;
        double past;  // the furthest shell's x less the grenadier's; -999: no shell
        bool gone;
    };
    // A shell exactly level with the grenadier (0.0) leaves it standing; half a pixel past it
    // removes it.
    const Case cases[] = {{1, -999, false}, {2, -999, true}, {1, 0.5, true}, {1, 0.0, false}};
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << "event " << tc.event << ", shell past by " << tc.past);
        SetUp();
        ObjectRecord* g = new_area38_object(200, GRENADIER, 4960, 608, 0);
        run_object(g);
        area_event_state = tc.event;
        // A shell x of 0.0 lies far left of 4960, so it counts as no shell past the grenadier.
        area_scratch_c[1] = tc.past == -999 ? 0.0 : g->x + tc.past;
        run_object(g);
        EXPECT_EQ(g->state, tc.gone ? STATE_DYING : STATE_ACTIVE);
        // The first run marks the grenadier dying; this one frees it.
        run_object(g);
        EXPECT_EQ(g->state == STATE_FREE, tc.gone);
    }
}

}  // namespace
