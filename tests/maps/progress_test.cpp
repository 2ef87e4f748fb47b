// Area progress: trigger rectangles, wave spawning, camera sides, drift,
// the boss exit and area 14's waves.
#include <gtest/gtest.h>

#include "core/angles.h"
#include "core/balance.h"
#include "core/camera.h"
#include "core/collision.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "front/hud.h"
#include "front/images.h"
#include "map_files.h"
#include "player/player.h"

namespace {

void rect(SmallMap* m, int first_code, int c0, int r0, int c1, int r1)
{
    set_chip(m, 3, c0, r0, first_code);
    set_chip(m, 3, c1, r1, first_code + 1);
}

// Adds a cell to a wave's list with its attribute and spawn code.
void wave_cell(int wave, int column, int row, int16_t attribute, int code)
{
    int k = 0;
    while (k < SPAWN_WAVE_CELLS - 1 && map_aux_b[wave - 1][k] >= 0) k++;
    map_aux_b[wave - 1][k] = (int16_t)column;
    map_aux_a[wave - 1][k] = (int16_t)row;
    map_attribute[row][column] = attribute;
    map_spawn_codes[row][column] = code;
}

const ObjectRecord* spawned_from(int column, int row)
{
    for (const ObjectRecord& o : object_pool)
        if (o.state == STATE_NEW && o.column == column && o.row == row) return &o;
    return nullptr;
}

int spawned_count()
{
    int n = 0;
    for (const ObjectRecord& o : object_pool) n += o.state == STATE_NEW;
    return n;
}

class Progress : public ::testing::Test {
  protected:
    void SetUp() override
    {
        scratch_enter(&dir);
        saved_difficulty = difficulty;
        difficulty = 2;
        clear_object_pool();
        player_hp = 200;
        player_death_timer = 0;
        flight_mode = 0;
        ride_mode = 0;
        frame_counter = 5;
        area_cleared = 0;
    }
    void TearDown() override
    {
        clear_object_pool();
        difficulty = saved_difficulty;
        area_number = 0;
        scratch_leave(&dir);
    }
    // Loads a 30 x 10 map of area 7 with these rectangles.
    void load_rect_map()
    {
        SmallMap m = small_map(30, 10, 5);
        rect(&m, 132, 2, 0, 3, 9);    // wave 1
        rect(&m, 136, 6, 0, 7, 9);    // wave 3
        rect(&m, 138, 10, 0, 10, 9);  // wave 4, one tile wide
        rect(&m, 140, 14, 0, 15, 9);  // waves 5 and 6 on the same place
        rect(&m, 142, 14, 1, 15, 8);
        rect(&m, 196, 18, 0, 19, 9);  // event 0
        rect(&m, 214, 20, 0, 21, 9);  // cull 1
        rect(&m, 232, 22, 0, 23, 9);  // cull-all 2
        set_chip(&m, 3, 26, 0, 144);  // goal, exit right
        set_chip(&m, 3, 29, 9, 159);
        write_area_map(m, 7, "map");
        ASSERT_TRUE(load_area_map_data(7)) << area_load_error;
        area_number = 7;
    }
    void step_at(double x, double y = 100)
    {
        player_x = x;
        player_y = y;
        update_area_progress();
    }
    ScratchFolder dir;
    int16_t saved_difficulty;
};

TEST_F(Progress, RectanglesRaiseWavesAndSpawnOnlyTheNewOne)
{
    load_rect_map();
    wave_cell(1, 3, 5, 1, 5);
    wave_cell(3, 5, 5, 2103, 70);   // counted, parameter 2
    wave_cell(3, 6, 5, 17003, 75);  // parameter 17: 1 in the reserved top
    wave_cell(3, 7, 5, 3, -1);      // no object code: skipped
    wave_cell(3, 4, 5, 16003, 75);  // parameter 16: 0 in the reserved top
    wave_cell(5, 8, 5, 5, 66);
    wave_cell(6, 9, 5, 6, 67);

    step_at(20);
    EXPECT_EQ(spawn_wave, -1);
    EXPECT_EQ(spawned_count(), 0);

    step_at(7 * 32);  // wave 3 first
    EXPECT_EQ(spawn_wave, 3);
    EXPECT_EQ(spawn_wave_area_x[2][0], -1);  // fired once, switched off
    const ObjectRecord* a = spawned_from(5, 5);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->kind, 6);
    EXPECT_EQ(a->counted, 1);
    EXPECT_EQ(a->frame, 2);
    EXPECT_EQ(a->x, 5 * 32 + 16);
    EXPECT_EQ(children_alive, 1);
    const ObjectRecord* b = spawned_from(6, 5);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->frame, 1);
    EXPECT_GE(b->slot, layer1_reserve);
    EXPECT_EQ(b->counted, 0);
    const ObjectRecord* r = spawned_from(4, 5);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->frame, 0);
    EXPECT_GE(r->slot, layer1_reserve);
    EXPECT_EQ(spawned_count(), 3);

    step_at(3 * 32);  // wave 1's rectangle no longer spawns
    EXPECT_EQ(spawn_wave, 3);
    EXPECT_EQ(spawned_from(3, 5), nullptr);

    step_at(335);  // a one-tile rectangle fires only at its centre
    step_at(337);
    EXPECT_EQ(spawn_wave, 3);
    step_at(336);
    EXPECT_EQ(spawn_wave, 4);

    step_at(15 * 32);  // two rectangles in one frame: the higher wave only
    EXPECT_EQ(spawn_wave, 6);
    EXPECT_NE(spawned_from(9, 5), nullptr);
    EXPECT_EQ(spawned_from(8, 5), nullptr);
}

// A wave's cell codes: the wave number itself, 8 above it (the object keeps
// to the map) or 24 above it (the object waits); other codes belong to
// other waves.
// A wave raised by the flight (not by a rectangle) while the mech is
// destroyed places none of its cells; the same wave raised alive does.
TEST_F(Progress, AWaveRaisedOverTheWreckSpawnsNothing)
{
    for (int32_t hp : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "hp " << hp);
        load_rect_map();
        wave_cell(1, 3, 5, 1, 5);
        spawn_wave = -1;
        flight_mode = 1;
        player_hp = hp;
        step_at(20);
        EXPECT_EQ(spawn_wave, 1);
        EXPECT_EQ(spawned_count(), hp > 0 ? 1 : 0);
        flight_mode = 0;
        clear_object_pool();
    }
}

TEST_F(Progress, WaveSixCellCodesSetTheMapFlagOrTheWait)
{
    load_rect_map();
    wave_cell(6, 9, 5, 14, 67);
    wave_cell(6, 10, 5, 30, 68);
    wave_cell(6, 11, 5, 6, 69);
    wave_cell(6, 12, 5, 15, 70);
    wave_cell(6, 13, 5, 31, 71);
    wave_cell(6, 14, 5, 22, 72);
    step_at(15 * 32);
    ASSERT_EQ(spawn_wave, 6);
    const struct {
        int column;
        bool spawned;
        uint8_t map_flag, waiting;
    } cells[] = {{9, true, 1, 0}, {10, true, 0, 1}, {11, true, 0, 0},
                 {12, false, 0, 0}, {13, false, 0, 0}, {14, false, 0, 0}};
    for (const auto& c : cells) {
        const ObjectRecord* o = spawned_from(c.column, 5);
        EXPECT_EQ(o != nullptr, c.spawned) << "column " << c.column;
        if (!o) continue;
        EXPECT_EQ(o->map_flag, c.map_flag) << "column " << c.column;
        EXPECT_EQ(o->waiting, c.waiting) << "column " << c.column;
    }
}

TEST_F(Progress, EventCullGoalAndTheDeadPlayer)
{
    load_rect_map();
    player_hp = 0;
    step_at(19 * 32);
    EXPECT_EQ(event_area_hit, 0);
    EXPECT_EQ(event_area_x[0][0], 18 * 32);  // still armed

    player_hp = 200;
    step_at(19 * 32);
    EXPECT_EQ(event_area_hit, 1);
    step_at(19 * 32);
    EXPECT_EQ(event_area_hit, 0);
    step_at(21 * 32);
    EXPECT_EQ(cull_wave, 2);
    EXPECT_EQ(cull_wave_all, -1);
    step_at(23 * 32);
    EXPECT_EQ(cull_wave, 3);
    EXPECT_EQ(cull_wave_all, 3);
    EXPECT_EQ(area_cleared, 0);
    step_at(27 * 32, 0);  // y strictly inside
    EXPECT_EQ(area_cleared, 0);
    step_at(27 * 32);
    EXPECT_EQ(area_cleared, 1);
}

TEST_F(Progress, CameraSidesEaseTowardTheirTargets)
{
    ASSERT_EQ(approach_int(16, 0, 100), 16) << "the camera sides need approach_int to step";
    load_rect_map();
    scroll_limit_left = 0, scroll_target_left = 40;
    scroll_limit_right = 960, scroll_target_right = 900;
    const int left[] = {16, 32, 40, 40}, right[] = {944, 928, 912, 900};
    for (int f = 0; f < 4; f++) {
        step_at(100);
        EXPECT_EQ(scroll_limit_left, left[f]);
        EXPECT_EQ(scroll_limit_right, right[f]);
    }
}

TEST_F(Progress, DriftAndRideScrollWrap)
{
    load_rect_map();
    scroll_speed = 4.8;
    bg_scroll_vx = -4.8, bg_scroll_vy = 0;
    parallax_divisors[2] = 4;
    smoke_scroll_x = -510;  // the background grid is 2 wide: wraps at -512
    step_at(100);
    EXPECT_DOUBLE_EQ(smoke_scroll_x, -511.2);
    step_at(100);
    EXPECT_EQ(smoke_scroll_x, 0);

    ride_speed_target = 12.8;
    ride_vx = -12.8, ride_vy = 0;
    layer_scroll_x[2] = -950;  // 30 tiles: wraps at -960
    layer_scroll_x[0] = layer_scroll_x[1] = 0;
    parallax_divisors[0] = 1;
    parallax_divisors[1] = 2;
    step_at(100);
    EXPECT_EQ(layer_scroll_x[2], 0);
    // The back layers drift with the ride too, each by its divisor.
    EXPECT_DOUBLE_EQ(layer_scroll_x[0], -12.8);
    EXPECT_DOUBLE_EQ(layer_scroll_x[1], -6.4);
    layer_scroll_x[2] = 0;
    map_layer_flag_d = 0;  // not repeating across: no wrap
    step_at(100);
    EXPECT_DOUBLE_EQ(layer_scroll_x[2], -12.8);
    EXPECT_EQ(wrap_scroll_offset(0.5, 100), -99);
}

TEST_F(Progress, BossExitOpensOnceNoCountedChildLives)
{
    load_rect_map();
    view_offset_x = -1000, view_offset_y = -50;
    scroll_unlock_direction = 0;

    open_scroll_when_cleared();  // not pending: nothing
    EXPECT_EQ(goal_zone_left, 26 * 32);

    children_alive = 1;
    scroll_unlock_pending = 1;
    open_scroll_when_cleared();
    EXPECT_EQ(scroll_unlock_pending, 1);  // kept while a counted object lives
    EXPECT_EQ(goal_zone_left, 26 * 32);

    children_alive = 0;  // the last one goes: the way opens
    goal_zone_top = 64;
    open_scroll_when_cleared();
    EXPECT_EQ(goal_zone_left, 0);
    EXPECT_EQ(goal_zone_top, 0);
    EXPECT_EQ(goal_zone_right, 30 * 32);
    EXPECT_EQ(goal_zone_bottom, 10 * 32);
    EXPECT_EQ(scroll_limit_right, 1640);
    EXPECT_EQ(scroll_target_right, 1640);
    EXPECT_EQ(area_cleared, 0);

    scroll_unlock_direction = -1;
    scroll_unlock_pending = 1;
    open_scroll_when_cleared();
    EXPECT_EQ(area_cleared, 1);
}

// A boss's exit opens the side its direction names; the other sides keep
// their limits.
TEST_F(Progress, BossExitsOpenTheSideTheyName)
{
    const struct {
        int16_t direction;
        int32_t left, right, top, bottom;
    } exits[] = {
        {0, 100, 1640, 20, 500},     // right: the field's right edge
        {512, 1000, 900, 20, 500},   // left
        {256, 100, 900, 20, 450},    // down
        {768, 100, 900, 50, 500},    // up
        {128, 100, 900, 20, 500},    // no such side: only the goal zone opens
    };
    for (const auto& e : exits) {
        SCOPED_TRACE(testing::Message() << "direction " << e.direction);
        load_rect_map();
        view_offset_x = -1000, view_offset_y = -50;
        scroll_limit_left = scroll_target_left = 100;
        scroll_limit_right = scroll_target_right = 900;
        scroll_limit_top = 20;
        scroll_limit_bottom = 500;
        children_alive = 0;
        scroll_unlock_direction = e.direction;
        scroll_unlock_pending = 1;
        open_scroll_when_cleared();
        EXPECT_EQ(scroll_unlock_pending, 0);
        EXPECT_EQ(goal_zone_left, 0);
        EXPECT_EQ(goal_zone_right, 30 * 32);
        EXPECT_EQ(scroll_limit_left, e.left);
        EXPECT_EQ(scroll_target_left, e.left);
        EXPECT_EQ(scroll_limit_right, e.right);
        EXPECT_EQ(scroll_target_right, e.right);
        EXPECT_EQ(scroll_limit_top, e.top);
        EXPECT_EQ(scroll_limit_bottom, e.bottom);
        EXPECT_EQ(area_cleared, 0);
    }
}

TEST_F(Progress, Area14WavesStopAtTheLastAndTheWallStaysOpen)
{
    SmallMap m = small_map(160, 12, 5);
    for (int c = 0; c < 160; c++)
        for (int r = 6; r < 12; r++) set_chip(&m, 3, c, r, 1);
    write_area_map(m, 14, "map");
    ASSERT_TRUE(load_area_map_data(14)) << area_load_error;
    area_number = 14;
    for (int w = 4; w <= 6; w++) wave_cell(w, w, 2, (int16_t)w, 5);
    spawn_wave = 3;
    trapped_text_length = 128;
    trapped_text_progress = 0;
    step_at(100);
    EXPECT_EQ(spawn_wave, 3);
    EXPECT_EQ(map_collision[8][150], 1);

    trapped_text_progress = 192;  // the message has been shown in full
    for (int f = 0; f < 10; f++) step_at(100);
    EXPECT_EQ(spawn_wave, 6);
    EXPECT_EQ(spawned_count(), 3);
    for (int r = 6; r <= 10; r++)
        for (int c = 147; c <= 157; c++) EXPECT_EQ(map_collision[r][c], 0) << c << "," << r;
    EXPECT_EQ(map_collision[11][150], 1);
    EXPECT_EQ(map_collision[8][146], 1);
    EXPECT_EQ(map_collision[8][158], 1);
}

TEST_F(Progress, RideAreasStartTheirRidesAndEvents)
{
    build_trig_tables();
    write_area_map(small_map(30, 10, 5), 19, "map");
    ASSERT_TRUE(load_area_map_data(19));
    area_number = 19;
    step_at(100);
    EXPECT_EQ(ride_speed_target, 12.8);
    EXPECT_NEAR(ride_vx, -12.8, 1e-9);
    EXPECT_NEAR(ride_vy, 0, 1e-9);
    EXPECT_EQ(kill_line_y, 608);
    EXPECT_EQ(parallax_divisors[0] * 100 + parallax_divisors[1] * 10 + parallax_divisors[2], 822);

    // Area 29 steps its event every 960 frames, never below counter + 1, up to 8.
    write_area_map(small_map(30, 10, 5), 29, "map");
    ASSERT_TRUE(load_area_map_data(29));
    area_number = 29;
    frame_counter = 960;
    step_at(100);
    EXPECT_EQ(kill_line_y, 704);
    EXPECT_EQ(area_event_state, 1);
    EXPECT_EQ(area_event_flag, 1);
    area_event_counter = 4;
    area_event_flag = 0;
    frame_counter = 1000;
    step_at(100);
    EXPECT_EQ(area_event_state, 1);
    frame_counter = 1920;
    step_at(100);
    EXPECT_EQ(area_event_state, 5);
    EXPECT_EQ(area_event_flag, 1);
    area_event_state = 8;
    frame_counter = 2880;
    step_at(100);
    EXPECT_EQ(area_event_state, 8);
}

// The kill lines of the ride and chase areas destroy a mech that is past
// them by more than 2 px (area 27's only while the mech walks or jumps).
TEST_F(Progress, KillLinesDestroyTheMechPastThem)
{
    build_trig_tables();
    const struct {
        int16_t area;
        double line_y, line_x, player_x, player_y;
        int16_t ride;
        bool killed;
    } cases[] = {
        {19, 608, -1, 100, 606, 0, false},
        {19, 608, -1, 100, 606.5, 0, true},
        {29, 704, -1, 100, 702, 0, false},
        {29, 704, -1, 100, 702.5, 0, true},
        {23, 300, -1, 100, 298, 0, false},
        {23, 300, -1, 100, 298.5, 0, true},
        {27, -1, 400, 398, 100, 1, false},
        {27, -1, 400, 397.5, 100, 1, true},
        {27, -1, 400, 397.5, 100, 2, false},   // carried: out of its reach
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " at " << c.player_x << ", "
                                        << c.player_y << " ride " << c.ride);
        write_area_map(small_map(30, 10, 5), c.area, "map");
        ASSERT_TRUE(load_area_map_data(c.area));
        area_number = c.area;
        step_at(c.player_x, 0);   // the ride areas start their rides and lines
        if (c.line_y >= 0) kill_line_y = c.line_y;
        if (c.line_x >= 0) kill_line_x = c.line_x;
        player_hp = 200;
        player_death_timer = 0;
        player_invulnerable = 0;
        player_motion = 1;
        ride_mode = c.ride;
        step_at(c.player_x, c.player_y);
        EXPECT_EQ(player_death_timer > 0 || player_hp <= 0, c.killed);
        if (c.killed && c.area != 19 && c.area != 29) {
            EXPECT_EQ(player_motion, 0);
        }
    }
    ride_mode = 0;
}

// Area 7's event clock (the mortar's shells read it) counts up once started.
TEST_F(Progress, Area7EventCountsOnceStarted)
{
    load_rect_map();
    for (int16_t start : {-1, 0, 1, 5}) {
        area_event_state = start;
        step_at(100);
        EXPECT_EQ(area_event_state, start > 0 ? start + 1 : start) << "from " << start;
    }
}

// A destroyed mech's wreck rides on with the scroll while the kill line lies
// at or above the ground below it (it falls into the void), else it stays.
TEST_F(Progress, WreckRidesOnOverTheVoid)
{
    build_trig_tables();
    write_area_map(small_map(30, 10, 5), 19, "map");
    ASSERT_TRUE(load_area_map_data(19));
    area_number = 19;
    step_at(100, 0);
    double ground = find_ground_below(nullptr, true, 100, 50, 0, 0);
    for (double line : {ground, ground + 1}) {
        kill_line_y = line;
        player_hp = 0;
        player_death_timer = 5;
        step_at(100, 50);
        EXPECT_NEAR(player_x, line <= ground ? 100 + ride_vx : 100, 1e-9) << "kill line " << line;
    }
}

TEST_F(Progress, Area25FlightFollowsTheScrollIntoTheArena)
{
    ASSERT_EQ(approach_int(8, 0, 100), 8) << "the flight's scroll needs approach_int to step";
    build_trig_tables();
    SmallMap m = small_map(60, 12, 5);
    for (int i = 1; i <= 3; i++) rect(&m, 132 + 2 * i, 10 * i, 0, 10 * i + 1, 11);
    rect(&m, 140, 40, 1, 59, 10);  // rectangle 4: the arena
    write_area_map(m, 25, "map");
    ASSERT_TRUE(load_area_map_data(25));
    area_number = 25;
    step_at(20);  // the ride and the flight begin
    EXPECT_EQ(flight_mode, 1);
    EXPECT_EQ(area_event_state, 0);
    step_at(20);
    EXPECT_EQ(spawn_wave, 1);  // in flight the rectangles are not tested

    area_scratch_a[0] = 320;  // the flight speed the area's objects set
    const int16_t waves[] = {2, 3, 4, 5};
    for (int16_t w : waves) {
        update_area_progress();
        EXPECT_EQ(spawn_wave, w);
    }
    EXPECT_EQ(player_x, 20 + 4 * 320);
    EXPECT_EQ(scroll_limit_left, 1280 + 32);
    EXPECT_EQ(flight_mode, 0);
    EXPECT_EQ(area_event_speed, 40 * 32);
    EXPECT_EQ(area_event_value, 60 * 32);
    EXPECT_EQ(area_event_flag, 32);
    EXPECT_EQ(area_event_counter, 11 * 32);
    bool shot = false;
    for (const ObjectRecord& o : object_pool) shot = shot || (o.state == STATE_NEW && o.kind == 24);
    EXPECT_TRUE(shot);

    update_area_progress();  // the limits close in on the arena by 8
    EXPECT_EQ(scroll_limit_left, 1312 - 8);
    EXPECT_EQ(scroll_limit_top, 8);
    EXPECT_EQ(scroll_limit_bottom, 8);  // from 0 toward 352
}

}  // namespace
