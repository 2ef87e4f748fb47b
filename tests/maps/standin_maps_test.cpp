// The generated stand-in maps: every area loads and meets what the game
// asks of it, and a mech walking right from the start reaches the goal.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "core/area_events.h"
#include "core/balance.h"
#include "core/collision.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "front/hud.h"
#include "front/images.h"
#include "map_files.h"
#include "reach.h"
#include "standin_fixture.h"
#include "tools/standin/area_layouts.h"
#include "tools/standin/standin.h"

namespace {

constexpr int W = 2, A = 24, B = 32;  // the mech's box against the map
constexpr double WALK = 3.0;

bool in_goal(double x, double y) { return zone_holds(goal_zone(), x, y); }

// Walks the mech right from (x, y) on the ground, falling where the ground
// ends, until it enters the goal zone; then, as after a clear, walks on 160
// frames past the scroll limit. Empty when it got there, else why not.
std::string walk_to_goal(double x, double y)
{
    bool airborne = false, cleared = false;
    double vy = 0;
    int clear_frames = 0, still = 0;
    for (int frame = 0; frame < 20000; frame++) {
        if (!cleared && in_goal(x, y)) cleared = true;
        if (cleared && ++clear_frames > 160) return "";
        double nx = x + WALK, ny = y + vy, factor = 1;
        if (!cleared) nx = std::min(nx, scroll_limit_right - 2.0);
        int16_t angle;
        int32_t wall;
        int32_t r = resolve_map_collision(&nx, &ny, airborne, false, &factor, &angle, &wall, false,
                                          W, A, B, x, y);
        if (r > 0) {
            airborne = false, vy = 0;
        } else if (r < 0) {
            vy = std::max(vy, 0.0);
        } else {
            airborne = true;
        }
        still = nx > x ? 0 : still + 1;
        x = nx, y = ny;
        if (airborne) vy += 0.24;
        std::ostringstream at;
        at << " at (" << x << ", " << y << ")";
        if (y >= scroll_limit_bottom + 24) return "fell out" + at.str();
        if (still > 60) return (cleared ? "stuck after the clear" : "stuck") + at.str();
    }
    return "never reached the goal";
}

TEST_F(StandinMaps, EveryAreaLoadsAndAWalkGoalIsReachedWalkingRight)
{
    std::set<int> shapes;
    for (int16_t area = 1; area <= 43; area++) {
        for (int16_t diff : {2, 0}) {
            if (diff == 0 && !area_has_easy_map(area)) continue;
            SCOPED_TRACE(testing::Message() << "area " << area << " difficulty " << diff);
            difficulty = diff;
            ASSERT_TRUE(load_area_map_data(area)) << area_load_error;
            EXPECT_GE(scroll_limit_right - scroll_limit_left, 640);
            EXPECT_GE(scroll_limit_bottom - scroll_limit_top, 400);
            EXPECT_GE(spawn_wave_area_x[0][0], 0);
            ASSERT_GE(start_point_x[0], 0);
            // Shapes are counted on every map; the walk only where the walk
            // is what ends the area.
            for (int r = 0; r < map_height_tiles; r++)
                for (int c = 0; c < map_width_tiles; c++) shapes.insert(map_collision[r][c]);
            if (!area_layout_walks_to_goal(area)) continue;
            EXPECT_GT(goal_zone_right, goal_zone_left);
            EXPECT_EQ(scroll_unlock_direction, 0);

            double x = start_point_x[0];
            double y = find_ground_below(nullptr, false, x, start_point_y[0] + 16 - 32, W, B);
            ASSERT_LT(y, 32.0 * map_height_tiles - B) << "no floor under the start";
            open_area14_wall(area);
            EXPECT_EQ(walk_to_goal(x, y), "");
        }
    }
    for (int s = 1; s <= 47; s++) {
        bool has_geometry = s != 16 && s != 17 && s != 32;
        EXPECT_TRUE(!has_geometry || shapes.count(s)) << "shape " << s << " unused";
    }
}

bool find_spawn(int code, int* column, int* row);
double ground_top(double x, double y);

TEST_F(StandinMaps, AreasMeetTheirOwnEvents)
{
    difficulty = 2;
    auto standing_y = [] {
        return find_ground_below(nullptr, false, start_point_x[0], start_point_y[0] - 16, W, B);
    };
    // The train and sky rides: standing clear above their kill lines (the
    // sky ride's start on the cell its first aircraft takes over), while
    // the sky ride's ground lies below its kill line: only its aircraft
    // carry the mech.
    ASSERT_TRUE(load_area_map_data(19));
    EXPECT_LT(standing_y(), 608 - 2);
    ASSERT_TRUE(load_area_map_data(29));
    EXPECT_LT(standing_y(), 704 - 2);
    EXPECT_GT(find_ground_below(nullptr, false, start_point_x[0] + 64, start_point_y[0] - 16, W, B),
              704 - 2);

    // Ride areas loop: their tiles repeat with the map's width.
    for (int16_t area : {19, 25, 29, 37}) {
        SCOPED_TRACE(area);
        ASSERT_TRUE(load_area_map_data(area));
        EXPECT_EQ(map_width_tiles % 8, 0);
        for (int r = 0; r < map_height_tiles; r++)
            for (int c = 0; c < map_width_tiles; c++) {
                int c8 = (c + 8) % map_width_tiles;
                EXPECT_EQ(map_main_layer[r][c], map_main_layer[r][c8]) << c << "," << r;
                EXPECT_EQ(map_bg_layer[r][c], map_bg_layer[r][c8]) << c << "," << r;
            }
    }

    // Area 25: the flight passes rectangles 1-4 left to right and ends in
    // rectangle 4, an arena of a screen or more holding the goal.
    ASSERT_TRUE(load_area_map_data(25));
    for (int i = 1; i < 5; i++) EXPECT_GT(spawn_wave_area_x[i][0], spawn_wave_area_x[i - 1][0]);
    EXPECT_GE(spawn_wave_area_x[4][1] - spawn_wave_area_x[4][0], 640);
    EXPECT_GE(spawn_wave_area_y[4][1] - spawn_wave_area_y[4][0], 400);
    EXPECT_GE(goal_zone_left, spawn_wave_area_x[4][0]);

    // Area 37: the carrier's deck is solid under the player's start, and
    // its fall to y 2256 stays inside the map.
    ASSERT_TRUE(load_area_map_data(37));
    EXPECT_GT(32 * map_height_tiles, 2256 + 64);
    EXPECT_GE(standing_y(), 576 - 64);
    EXPECT_LE(standing_y(), 576);

    // Area 39: the six floor blocks stand on the tiles whose columns give
    // their damage counts, their tops at the floor's y 576 where the shells
    // land.
    ASSERT_TRUE(load_area_map_data(39));
    for (int k = 0; k < 6; k++) EXPECT_EQ(map_spawn_codes[19][3 * k], 3 * 64 + 25) << k;
    EXPECT_EQ(map_collision[17][10], 0);
    EXPECT_EQ(map_collision[18][10], 1);

    // Area 40 reaches past 4480 px; area 42's shaft leaves room to climb.
    ASSERT_TRUE(load_area_map_data(40));
    EXPECT_GT(scroll_limit_right - 2, 4480);
    EXPECT_GT(goal_zone_right, 4480);
    // The elevator stops with its top (y 3088 - 16) flush with the floor
    // past the pit it stops over, at x 1888.
    EXPECT_EQ(map_collision[3072 / 32][1888 / 32 + 5], 1);
    EXPECT_EQ(map_collision[3072 / 32 - 1][1888 / 32 + 5], 0);
    ASSERT_TRUE(load_area_map_data(42));
    EXPECT_GT(standing_y() - 128, 1200);
    EXPECT_EQ(scroll_limit_top, 0);
    // Its boss takes the arena's floor at y 3104 and its left wall at x 192,
    // up the whole shaft. Nothing there is counted and there is no goal
    // zone: once the first form has landed, a counted object's end would
    // open the view and clear the area before the boss's own end.
    for (int r = 0; r < 97; r++) EXPECT_NE(map_collision[r][5], 0) << "wall row " << r;
    for (int c = 6; c < map_width_tiles; c++) EXPECT_NE(map_collision[97][c], 0) << "floor " << c;
    for (int r = 0; r < map_height_tiles; r++)
        for (int c = 0; c < map_width_tiles; c++)
            EXPECT_LT(map_attribute[r][c] % 1000, 100) << c << "," << r;
    EXPECT_EQ(goal_zone_right, goal_zone_left);

    // Area 17: the ground lies just under the shells' ground line (y 568)
    // but not under the bridge's gap band, where the shells fall through.
    auto floor_at = [](double x) { return find_ground_below(nullptr, false, x, 0, 0, 0); };
    ASSERT_TRUE(load_area_map_data(17));
    EXPECT_EQ(floor_at(200), 576);
    EXPECT_GT(floor_at(416), 576);

    // Area 18: the track carries the boss's landing (bottom at y 992 at x
    // 4608); the ride lines lie inside the camera's reach, the goal zone
    // begins short of its right limit, so the mech reaches it riding, and
    // the map runs on past where the cars leave (96 px beyond that limit).
    ASSERT_TRUE(load_area_map_data(18));
    EXPECT_EQ(floor_at(4608), 992);
    EXPECT_GT(scroll_limit_right - 2, 4512);
    EXPECT_LE(goal_zone_left + 16, scroll_limit_right - 2);
    EXPECT_LT(scroll_limit_right + 96, 32 * map_width_tiles);

    // Area 35: the boss (code 88, kind 24 on layer 1) waits in the ground.
    // Its set-up stands it 288 px above its cell's foot (y = cell centre + 16
    // - 288), and its picture reaches 128 px above that: the whole picture
    // must start below the ground. It then rises 4 px a frame and, from y
    // 560 on, eases off by 0.1 a frame (40 frames more): the rise must last
    // past its tick 64, when the last ground pieces are thrown.
    ASSERT_TRUE(load_area_map_data(35));
    int boss_column = 0, boss_row = 0;
    ASSERT_TRUE(find_spawn(64 + 24, &boss_column, &boss_row));
    double boss_y = 32.0 * boss_row + 16 + 16 - 288;
    EXPECT_GE(boss_y - 128, ground_top(32.0 * boss_column + 16, 0)) << "row " << boss_row;
    EXPECT_GT((boss_y - 560) / 4 + 40, 64) << "row " << boss_row;

    // Area 14's wall stands where its event opens it.
    ASSERT_TRUE(load_area_map_data(14));
    for (int r = AREA14_WALL_FIRST_ROW; r <= AREA14_WALL_LAST_ROW; r++)
        for (int c = AREA14_WALL_FIRST_COLUMN; c <= AREA14_WALL_LAST_COLUMN; c++)
            EXPECT_EQ(map_collision[r][c], 1);
}

// The cell of the first object of a spawn code, scanning rows from the top.
bool find_spawn(int code, int* column, int* row)
{
    for (int r = 0; r < map_height_tiles; r++)
        for (int c = 0; c < map_width_tiles; c++)
            if (map_spawn_codes[r][c] == code) {
                *column = c, *row = r;
                return true;
            }
    return false;
}

// The top of the first ground at or below y at x.
double ground_top(double x, double y) { return find_ground_below(nullptr, false, x, y, 0, 0); }

// The rides of areas 9 and 10 meet the ground where they start and end: the
// sinking elevator waits level with the ground and crashes level with the
// tunnel that holds the goal; the moving lifts leave level with the gap's
// edge and the far edge comes before they vanish; the end elevator waits
// level with the ground and stops level with the goal's ledge, which is
// higher than a jump.
TEST_F(StandinMaps, RidesMeetTheGroundWhereTheyStartAndEnd)
{
    constexpr int LAYER3 = 192;
    constexpr double JUMP = 160.0;
    int c = 0, r = 0;
    difficulty = 2;

    ASSERT_TRUE(load_area_map_data(9));
    ASSERT_TRUE(find_spawn(LAYER3 + 24, &c, &r));
    double x = 32 * c + 32, floor_y = 32 * r - 32;  // set-up moves it by (16, -16)
    EXPECT_EQ(ground_top(x - 224, 0), floor_y);
    EXPECT_GE(map_height_tiles * 32, 3136 + 32);
    double goal_x = (goal_zone_left + goal_zone_right) / 2.0;
    EXPECT_EQ(ground_top(goal_x, goal_zone_top), 3136 - 32);

    ASSERT_TRUE(load_area_map_data(10));
    ASSERT_TRUE(find_spawn(LAYER3 + 26, &c, &r));
    double line_y = 32 * r;  // a lift's floor: its y less 16
    EXPECT_EQ(ground_top(32 * c + 16, 0), line_y);
    EXPECT_EQ(ground_top(4464 - 48 - 8, 0), line_y);
    ASSERT_TRUE(find_spawn(LAYER3 + 25, &c, &r));
    x = 32 * c + 16;
    EXPECT_NEAR(x - 48, 6336.0, 16.0);  // it starts as the mech steps on
    EXPECT_EQ(ground_top(x - 64, 0), 32 * r);
    EXPECT_EQ(ground_top(x + 64, 0), 240 - 16);
    EXPECT_GT(32 * r - (240 - 16), JUMP);
    EXPECT_GE(goal_zone_left, x + 48);
    EXPECT_LE(goal_zone_bottom, 240 - 16 + 32);
}

// The layout language's placement commands reach the loaded map as the
// area code reads it.
TEST_F(StandinMaps, LayoutCommandsReachTheLoadedMap)
{
    difficulty = 2;
    const char* layout =
        "size 40 16; ground 12; startat 3 9; scroll 0 0 39 15; goalzone 36 1 37 2 256; "
        "event 10 2 12 4; clear 20 22 12 15; block 21 21 14 15; tiles 24 25 12 13; "
        "rise 27 45 2; solid 34 35 4 4; object 30 5 88 2 param 17 waiting; "
        "object 31 5 89 1 counted flag";
    ASSERT_TRUE(standin_write_area_map("data", 1, layout));
    ASSERT_TRUE(load_area_map_data(1)) << area_load_error;
    EXPECT_EQ(goal_zone_left, 36 * 32);
    EXPECT_EQ(goal_zone_bottom, 3 * 32);
    EXPECT_EQ(scroll_unlock_direction, 256);
    EXPECT_EQ(event_area_x[0][0], 10 * 32);
    EXPECT_EQ(event_area_y[0][1], 5 * 32);
    EXPECT_EQ(map_collision[13][20], 0);
    EXPECT_EQ(map_collision[14][21], 1);
    EXPECT_EQ(map_collision[12][24], 0);  // drawn, but no collision of its own
    EXPECT_EQ(map_main_layer[12][24], 1);
    EXPECT_GE(map_main_layer[13][25], 0);
    EXPECT_EQ(map_collision[14][25], 1);
    EXPECT_EQ(map_collision[11][27], 2);  // a rise of two rows: two 45-degree tiles
    EXPECT_EQ(map_collision[10][28], 2);
    EXPECT_EQ(map_collision[10][29], 1);
    EXPECT_EQ(map_collision[9][29], 0);
    EXPECT_EQ(map_collision[4][34], 1);  // solid, but no tile shown
    EXPECT_EQ(map_main_layer[4][34], -1);
    EXPECT_EQ(start_point_x[0], 3 * 32 + 16);
    EXPECT_EQ(map_spawn_codes[5][30], 88);
    EXPECT_EQ(map_attribute[5][30], 17000 + 24 + 2);  // reserved slot 17, waiting, wave 2
    EXPECT_EQ(map_attribute[5][31], 100 + 8 + 1);     // counted, raising the flag, wave 1

    ASSERT_TRUE(standin_write_area_map("data", 1, "size 40 16; ground 12; start 3; nogoal"));
    ASSERT_TRUE(load_area_map_data(1)) << area_load_error;
    EXPECT_EQ(goal_zone_right, goal_zone_left);

    for (const char* wrong :
         {"size 40 16; ground 12; start 3; goal 20; nogoal",
          "size 40 16; ground 12; start 3; nogoal; tunnel 3 4",
          "size 40 16; ground 12; start 3; nogoal; object 3 3 88 1 counted param 2"})
        EXPECT_FALSE(standin_write_area_map("data", 1, wrong)) << wrong;
}

}  // namespace
