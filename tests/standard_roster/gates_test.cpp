// The gate: parameter decoding, the camera hold, opening once the arena is
// cleared, closing behind the player, the no-lock gate and the beacon.
#include <gtest/gtest.h>

#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "front/sound.h"
#include "player/indicators.h"
#include "player/player.h"
#include "standard_world.h"
#include "support/run.h"

constexpr int32_t GATE_COL = 20, GATE_ROW = 6;   // x 656, y 208
// Cell centres: a column or row times the 32-px cell size, plus half a cell.
constexpr double GATE_X = GATE_COL * 32 + 16.0, GATE_Y = GATE_ROW * 32 + 16.0;
// Object slot passed to spawn_at_cell; the two-gate test also uses slot 201, after this one.
constexpr int32_t GATE_SLOT = 200;

class Gates : public ::testing::Test {
protected:
    void SetUp() override { reset_standard_world(); }

    // Spawns a kind-12 object on the gate row and runs one update, so the gate has already decoded
    // its parameter and set itself up.
    ObjectRecord* gate(int16_t parameter, int32_t slot = GATE_SLOT, int32_t col = GATE_COL)
    {
        ObjectRecord* g = spawn_at_cell(slot, 12, col, GATE_ROW, parameter);
        run_object(g, 1);
        return g;
    }
    // The gate writes its three cells alone: the cell above them stays
    // empty, the floor below them solid.
    static bool column_blocked(int32_t col)
    {
        return map_collision[GATE_ROW - 1][col] == 1 && map_collision[GATE_ROW][col] == 1 &&
               map_collision[GATE_ROW + 1][col] == 1 && map_collision[GATE_ROW - 2][col] == 0 &&
               map_collision[GATE_ROW + 2][col] == 1;
    }
    // The floor check below the gate's three cells shows that opening clears only those three
    // cells and leaves the floor solid.
    static bool column_open(int32_t col)
    {
        return map_collision[GATE_ROW - 1][col] == 0 && map_collision[GATE_ROW][col] == 0 &&
               map_collision[GATE_ROW + 1][col] == 0 && map_collision[GATE_ROW - 2][col] == 0 &&
               map_collision[GATE_ROW + 2][col] == 1;
    }
    // Checks the map box and the body box together. The 16 by 48 box is half of one 32-px cell and
    // half of three cells; it is expected while the gate moves, and 0 by 0 while it rests on its
    // tiles.
    static void expect_box(const ObjectRecord* g, int16_t w, int16_t h)
    {
        EXPECT_EQ(g->map_half_w, w);
        EXPECT_EQ(g->map_up, h);
        EXPECT_EQ(g->map_down, h);
        EXPECT_EQ(g->stance_width, w);
        EXPECT_EQ(g->body_half_w, w);
        EXPECT_EQ(g->body_up, h);
        EXPECT_EQ(g->body_down, h);
    }
    static void clear_arena()
    {
        // The gate reads a clear only as no children alive plus a death flagged.
        children_alive = 0;
        child_died = 1;
    }
};

TEST_F(Gates, SetUpDecodesSideLockAndStartingState)
{
    struct Case {
        int16_t parameter;
        int32_t side, no_lock, gate_state;
    };
    // Bit 0 gives the side, bit 2 a gate that starts opening and bit 3 the no-lock gate; bit 1 is
    // ignored. For example, 13 = 8 + 4 + 1 sets all three, and 3 decodes like 1.
    const Case cases[] = {{0, 0, 0, 0}, {1, 1, 0, 0}, {3, 1, 0, 0}, {4, 0, 0, 1},
                          {5, 1, 0, 1}, {8, 0, 1, 0}, {13, 1, 1, 1}};
    for (const Case& c : cases) {
        reset_standard_world();
        ObjectRecord* g = gate(c.parameter);
        EXPECT_EQ(g->phase, c.side) << c.parameter;
        EXPECT_EQ(g->step, c.no_lock) << c.parameter;
        EXPECT_EQ(g->counter_b, c.gate_state) << c.parameter;
        EXPECT_EQ(g->state, STATE_ACTIVE);
        EXPECT_EQ(g->hp, -1);
        EXPECT_EQ(g->max_hp, -1);
        EXPECT_EQ(g->obj_class, CLASS_SOLID);
        EXPECT_GE(g->solid_index, 0);
        EXPECT_EQ(g->view_margin, 48.0);
        EXPECT_EQ(g->cull_margin, -1.0);
        // The closed and open heights: the open height is three cells, 96 px, above the closed
        // one.
        EXPECT_EQ(g->aux_d1, GATE_Y);
        EXPECT_EQ(g->aux_d2, GATE_Y - 96.0);
        EXPECT_EQ(g->frame, 0);
        expect_box(g, 16, 48);
    }
    // In area 26 the gate shows frame 1 instead of 0.
    area_number = 26;
    EXPECT_EQ(gate(0)->frame, 1);
}

TEST_F(Gates, FullSolidListFreesTheGate)
{
    // Every slot of the solid list is held by another object, so the gate finds none and frees
    // itself during set-up.
    for (int e = 0; e < SOLID_OBJECT_LIST_SIZE; e++)
        make_solid(100 + e, 0, 0, 8, 0, 0)->solid_index = (int16_t)e;
    ObjectRecord* g = gate(0);
    EXPECT_EQ(g->state, STATE_FREE);
}

TEST_F(Gates, ClosedGateHoldsTheCameraOnItsSide)
{
    struct Case {
        const char* what;
        int16_t parameter;
        int32_t col;
        double view_offset_x;
        int32_t target_left, target_right, limit_left, limit_right;
    };
    // Side 0 puts the right limit at the gate's x, but at least 640. Col 10 has x 336, so the
    // limit is 640. The hard limit is also never left of the camera's right edge: at offset -200
    // that edge is 840. Side 1 puts the left target at the gate's x, but no further right than
    // 2560 - 640 = 1920. Col 70 has x 2256, so the target is 1920.
    const Case cases[] = {
        {"right limit at the gate", 0, 20, 0, 0, 656, 0, 656},
        {"never closer than a screen", 0, 10, 0, 0, 640, 0, 640},
        {"limit not past the camera", 0, 20, -200, 0, 656, 0, 840},
        {"left limit at the gate", 1, 40, -1000, 1296, 2560, 1000, 2560},
        {"left limit a screen off the right", 1, 70, -1000, 1920, 2560, 1000, 2560},
    };
    for (const Case& c : cases) {
        reset_standard_world();
        view_offset_x = c.view_offset_x;
        ObjectRecord* g = gate(c.parameter, GATE_SLOT, c.col);
        // gate() ran only the set-up frame; this frame applies the hold.
        run_object(g, 1);
        EXPECT_EQ(scroll_target_left, c.target_left) << c.what;
        EXPECT_EQ(scroll_target_right, c.target_right) << c.what;
        EXPECT_EQ(scroll_limit_left, c.limit_left) << c.what;
        EXPECT_EQ(scroll_limit_right, c.limit_right) << c.what;
        EXPECT_TRUE(column_blocked(c.col)) << c.what;
        // While closed, the gate blocks by its collision tiles and its box is empty.
        expect_box(g, 0, 0);
    }
}

TEST_F(Gates, OpensOnceTheArenaIsClearedThenStandsOpen)
{
    ObjectRecord* g = gate(0);
    run_object(g, 1);
    // A death with children still alive does not open the gate, and child_died survives until the
    // count is zero.
    children_alive = 1;
    child_died = 1;
    run_object(g, 3);
    EXPECT_EQ(g->counter_b, 0);
    EXPECT_EQ(child_died, 1);   // kept for the frame the count reaches 0
    EXPECT_EQ(count_info_indicators(), 0);

    children_alive = 0;
    run_object(g, 1);
    EXPECT_EQ(g->counter_b, 1);
    EXPECT_EQ(child_died, 0);
    ASSERT_EQ(count_info_indicators(), 2);
    // The cursor and the go sign at the gate, upright, tied to nothing.
    int32_t kind = INFO_BOSS_CURSOR;
    for (const InfoIndicatorRecord& r : info_indicators) {
        if (r.state == 0) continue;
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(r.kind, kind++);
        EXPECT_DOUBLE_EQ(r.x, GATE_X);
        EXPECT_DOUBLE_EQ(r.y, GATE_Y);
        EXPECT_EQ(r.angle, 0);
        EXPECT_EQ(r.owner, nullptr);
        EXPECT_EQ(r.part, nullptr);
        EXPECT_EQ(r.follow_x, 0);
        EXPECT_EQ(r.follow_y, 0);
    }
    EXPECT_EQ(se_requests[SE_GATE_OPEN], 1);
    EXPECT_EQ(scroll_target_right, STANDARD_WORLD_MAP_RIGHT);   // the map's limit is back
    // The opening frame already lifts the gate 2 px. At 2 px a frame, the 96 px take 48 frames.
    EXPECT_EQ(g->y, GATE_Y - 2.0);

    // 48 frames of opening in all: no tiles, the box pushes, and the solid
    // list reads where the gate stood at the frame's start, 2 px lower.
    for (int f = 2; f <= 47; f++) {
        run_object(g, 1);
        ASSERT_EQ(g->counter_b, 1) << f;
        ASSERT_TRUE(column_open(GATE_COL)) << f;
        expect_box(g, 16, 48);
        ASSERT_DOUBLE_EQ(g->known_y, g->y + 2.0) << f;
    }
    run_object(g, 1);
    EXPECT_EQ(g->y, GATE_Y - 96.0);
    // A counter_b of 2 is the resting open state: 0 is closed and 1 is opening.
    EXPECT_EQ(g->counter_b, 2);
    EXPECT_TRUE(column_open(GATE_COL));
    expect_box(g, 0, 0);
    run_object(g, 10);   // the player has not come through: it stays open
    EXPECT_EQ(g->y, GATE_Y - 96.0);
    EXPECT_EQ(g->counter_a, 0);
}

TEST_F(Gates, OnlyTheFirstGateUpdatedConsumesTheClear)
{
    ObjectRecord* first = gate(0, 200, 20);
    ObjectRecord* second = gate(0, 201, 30);
    clear_arena();
    // Gates update in slot order. The first gate clears child_died, so the second sees no death
    // that frame.
    run_object(first, 1);
    run_object(second, 1);
    EXPECT_EQ(first->counter_b, 1);
    EXPECT_EQ(second->counter_b, 0);
}

TEST_F(Gates, ClosesBehindThePlayerAndStaysClosed)
{
    scroll_target_right = scroll_init_right = 5000;
    // A starting-open gate skips the open sound and camera release that follow a cleared arena.
    ObjectRecord* g = gate(4);   // starts opening: no sound, camera left alone
    run_object(g, 48);
    EXPECT_EQ(g->counter_b, 2);
    EXPECT_EQ(se_requests[SE_GATE_OPEN], 0);
    EXPECT_EQ(scroll_target_left, 0);

    // 31 px past the gate is one short of the distance that closes it.
    place_player(GATE_X + 31.0, 200.0);
    run_object(g, 1);
    EXPECT_EQ(g->counter_a, 0);
    place_player(GATE_X + 32.0, 200.0);   // exactly 32 px beyond counts
    run_object(g, 1);
    EXPECT_EQ(g->counter_a, 1);
    EXPECT_EQ(se_requests[SE_GATE_CLOSE], 1);
    // A side-0 gate locks the left target at its own x, 656, behind a player going right.
    EXPECT_EQ(scroll_target_left, 656);
    // Closing moves 16 px a frame, so 96 px take 6 frames: this one, 4 more, then the last.
    EXPECT_EQ(g->y, GATE_Y - 80.0);

    place_player(GATE_X - 100.0, 200.0);   // going back changes nothing
    run_object(g, 4);
    EXPECT_EQ(g->y, GATE_Y - 16.0);
    // Like opening, the moving gate pushes with its box and writes no tiles.
    expect_box(g, 16, 48);
    run_object(g, 1);
    EXPECT_EQ(g->y, GATE_Y);
    EXPECT_TRUE(column_blocked(GATE_COL));
    expect_box(g, 0, 0);
    // The closing latch in counter_a keeps it shut for good.
    run_object(g, 20);
    EXPECT_EQ(g->counter_b, 2);
    EXPECT_EQ(g->y, GATE_Y);
}

TEST_F(Gates, LeftSidedGateLocksTheRightLimitBehindThePlayer)
{
    view_offset_x = -1000.0;   // camera over 1000..1640
    place_player(1400.0, 200.0);   // inside the arena, right of the gate
    // Col 40 has x 1296. Parameter 5 = 4 + 1 gives a left-sided gate that starts opening.
    ObjectRecord* g = gate(5, GATE_SLOT, 40);   // x 1296, already opening
    run_object(g, 48);
    ASSERT_EQ(g->counter_b, 2) << "open";
    place_player(1296.0 - 31.0, 200.0);
    run_object(g, 1);
    EXPECT_EQ(g->counter_a, 0);
    place_player(1296.0 - 32.0, 200.0);   // exactly 32 px beyond counts
    run_object(g, 1);
    EXPECT_EQ(g->counter_a, 1);
    // The right target locks at the gate's x. The hard right limit stops at the camera's right
    // edge, 1000 + 640.
    EXPECT_EQ(scroll_target_right, 1296);
    EXPECT_EQ(scroll_limit_right, 1640);   // not inside the camera's view
    EXPECT_EQ(scroll_target_left, 0);
}

TEST_F(Gates, NoLockGateNeverTouchesTheCamera)
{
    scroll_limit_right = 2000;
    ObjectRecord* g = gate(8);
    // Five idle frames, then a cleared arena: the 48 frames open it and the 8 frames after the
    // player passes cover the 6 frames of closing.
    run_object(g, 5);
    clear_arena();
    run_object(g, 48);
    EXPECT_EQ(g->counter_b, 2);
    place_player(GATE_X + 40.0, 200.0);
    run_object(g, 8);
    EXPECT_EQ(g->y, GATE_Y);
    // The no-lock gate still plays both sounds; only the scroll values stay untouched.
    EXPECT_EQ(se_requests[SE_GATE_OPEN], 1);
    EXPECT_EQ(se_requests[SE_GATE_CLOSE], 1);
    EXPECT_EQ(scroll_target_left, 0);
    EXPECT_EQ(scroll_target_right, STANDARD_WORLD_MAP_RIGHT);
    EXPECT_EQ(scroll_limit_left, 0);
    EXPECT_EQ(scroll_limit_right, 2000);
}

TEST_F(Gates, BeaconShowsItsSignsOnceWhenItComesOnScreen)
{
    // Parameter 2 (bit 1) makes the beacon. Col 60 gives x 60 * 32 + 16 = 1936.
    ObjectRecord* b = spawn_at_cell(GATE_SLOT, 12, 60, GATE_ROW, 2);   // x 1936
    run_object(b, 1);
    EXPECT_EQ(b->frame, -1);
    EXPECT_EQ(b->hit_mode, HIT_NEITHER);
    EXPECT_EQ(b->state, STATE_ACTIVE);
    // The beacon takes no solid slot and never writes the column, as the checks after the runs
    // show.
    EXPECT_EQ(b->solid_index, -1);
    EXPECT_EQ(b->cull_margin, -1.0);
    run_object(b, 30);
    EXPECT_EQ(count_info_indicators(), 0);
    EXPECT_TRUE(column_open(60));

    // On screen within a margin of 1 px: 642 px into the field is still off
    // it, 641 px on it.
    view_offset_x = -1294.0;   // camera over 1294..1934
    run_object(b, 1);
    EXPECT_EQ(count_info_indicators(), 0);

    view_offset_x = -1295.0;   // camera over 1295..1935
    run_object(b, 1);
    EXPECT_EQ(count_info_indicators(), 2);
    // Once shown, the signs are not added again while the beacon stays on screen.
    run_object(b, 10);
    EXPECT_EQ(count_info_indicators(), 2);
    EXPECT_TRUE(column_open(60));
}
