// Sight lines, traces and segment tests over small maps.
#include <gtest/gtest.h>

#include "core/map.h"
#include "core/sight.h"
#include "player/player.h"
#include "support/world.h"

class Sight : public ::testing::Test {
protected:
    void SetUp() override { reset_world(); }
};

TEST_F(Sight, LinesThroughTilesAndSolidObjects)
{
    struct Case {
        const char* name;
        int16_t tile;        // placed at column 6, row 3 (x 192..223, y 96..127)
        bool solid_between;  // a solid object at x 300
        double x1, x2;       // along y = 100
        int32_t blocked;
    };
    const Case cases[] = {
        {"clear line", 0, false, 40, 400, 0},
        {"full block between", 1, false, 40, 400, 1},
        {"breakable wall between", 1001, false, 40, 400, 1},
        {"one-way platform is no wall", 33, false, 40, 400, 0},
        {"target nearer than a step sees through a wall", 1, false, 180, 200, 0},
        {"solid object between", 0, true, 40, 400, 1},
        {"looking back the other way", 1, false, 400, 40, 1},
    };
    for (const Case& c : cases) {
        reset_world();
        put_tile(6, 3, c.tile);
        if (c.solid_between) make_solid(400, 300, 100, 16, 300, 100);
        EXPECT_EQ(sight_blocked(c.x1, 100, c.x2, 100), c.blocked) << c.name;
    }
}

TEST_F(Sight, SetMapTileWritesOnlyShapesOnTheMap)
{
    struct Case {
        int16_t code;
        int32_t col, row;
        int16_t stored;  // what the cell at (col, row) holds afterwards (when on the map)
    };
    const Case cases[] = {{1047, 2, 2, 1047}, {5, 2, 2, 5}, {48, 2, 2, 0}, {1048, 2, 2, 0}};
    for (const Case& c : cases) {
        reset_world();
        EXPECT_EQ(set_map_tile(c.code, c.col, c.row), c.code) << c.code;
        EXPECT_EQ(map_collision[c.row][c.col], c.stored) << c.code;
    }
    // Cells off the map (or off the tables) are never written.
    reset_world();
    set_map_tile(1, -1, 0);
    set_map_tile(1, 20, 0);
    set_map_tile(1, 0, 10);
    set_map_tile(1, 500, 200);
    EXPECT_EQ(map_collision[0][19], 0);
    EXPECT_EQ(map_collision[1][0], 0);
    EXPECT_EQ(map_collision[0][20], 0);
    EXPECT_EQ(map_collision[10][0], 0);
}

TEST_F(Sight, BeamStopsAtWallsButPassesBreakableOnes)
{
    // Full block at column 10: samples every 16 px from x 40; the first
    // inside the wall (x >= 320) is at distance 288.
    put_tile(10, 3, 1);
    double length = 1000, x = 40, y = 100;
    trace_beam(&length, 0, &x, &y);
    EXPECT_EQ(length, 288.0);
    EXPECT_EQ(x, 328.0);

    // A breakable wall lets the beam through; leaving the map keeps the length.
    put_tile(10, 3, 1001);
    length = 1000;
    x = 40;
    trace_beam(&length, 0, &x, &y);
    EXPECT_EQ(length, 1000.0);
    EXPECT_EQ(x, 648.0) << "the first sample off the 640 px map";
}

TEST_F(Sight, AimLineReportsWhatItHit)
{
    // A slope rising to the right at column 10, row 4 (its top at y 480 - x):
    // the raw tile code, at the first 16 px sample under it (328 is 2 px
    // above it, 344 is inside).
    put_tile(10, 4, 2);
    double x = 40, y = 150;
    EXPECT_EQ(trace_aim_line(0, 1, 0, &x, &y), 2);
    EXPECT_EQ(x, 344.0);

    // A flat top surface reports 9999; without the report flag, 0.
    reset_world();
    put_tile(10, 4, 1);
    x = 330;
    y = 40;
    EXPECT_EQ(trace_aim_line(0, 1, 256, &x, &y), TRACE_OFF_SCREEN);
    EXPECT_EQ(y, 136.0) << "the first sample past the top at 128";
    x = 330;
    y = 40;
    EXPECT_EQ(trace_aim_line(0, 0, 256, &x, &y), 0);

    // A line down and to the right (angle 128, steps of 11.31 px each way)
    // from (290, 110) passes beside a wall's top corner (column 10, top at
    // y 128) and meets its side at its third step (323.9, 143.9): the step
    // before it (312.6, 132.6) lies left of the wall and below its top, so
    // this is a side hit, which reports the raw tile code.
    reset_world();
    for (int r = 4; r < 10; r++) put_tile(10, r, 1);
    x = 290;
    y = 110;
    EXPECT_EQ(trace_aim_line(0, 1, 128, &x, &y), 1);
    EXPECT_NEAR(x, 290 + 3 * 16 * 0.70711, 0.01);

    // In screen mode the trace stops at the screen's edge.
    reset_world(40, 10);
    x = 600;
    y = 100;
    EXPECT_EQ(trace_aim_line(1, 1, 0, &x, &y), TRACE_OFF_SCREEN);
    EXPECT_EQ(x, 648.0) << "the first sample past the screen's x 641";
}

TEST_F(Sight, SegmentTestsClampToTheEndsAndTreatAPointAsAPoint)
{
    // The nearest point of a segment is clamped to its ends.
    EXPECT_TRUE(segment_near_point(0, 0, 100, 0, 50, 10, 10));
    EXPECT_FALSE(segment_near_point(0, 0, 100, 0, 50, 10.5, 10));
    EXPECT_TRUE(segment_near_point(0, 0, 100, 0, 107, 0, 8));
    EXPECT_FALSE(segment_near_point(0, 0, 100, 0, 110, 0, 8));

    // A segment of zero length is a point test, not a division by zero.
    EXPECT_TRUE(segment_near_point(5, 5, 5, 5, 8, 9, 5));
    EXPECT_FALSE(segment_near_point(5, 5, 5, 5, 8, 9, 4.9));
    double px = 5, py = 5;
    EXPECT_TRUE(segment_hits_circle(&px, &py, 5, 5, 8, 9, 5));
    EXPECT_EQ(px, 5.0);
    EXPECT_EQ(py, 5.0);
    EXPECT_FALSE(segment_hits_circle(&px, &py, 5, 5, 20, 20, 5));

    // A hit moves the first point to the point nearest the centre.
    px = 0;
    py = 0;
    EXPECT_TRUE(segment_hits_circle(&px, &py, 100, 0, 40, 6, 8));
    EXPECT_DOUBLE_EQ(px, 40.0);
    EXPECT_DOUBLE_EQ(py, 0.0);
    px = 0;
    EXPECT_FALSE(segment_hits_circle(&px, &py, 100, 0, 40, 9, 8));
    EXPECT_EQ(px, 0.0);
}

TEST_F(Sight, FireGatesNeedAnAlertedShooterWithAClearView)
{
    place_player(400, 100);
    ObjectRecord* o = make_object(200, 100, 100);
    struct Case {
        int16_t awareness;
        int16_t wall;
        int32_t blocked;
    };
    const Case cases[] = {{AWARE_UNAWARE, 0, 1}, {AWARE_AWARE, 0, 1}, {AWARE_ALERTED, 0, 0},
                          {AWARE_ALERTED, 1, 1}};
    for (const Case& c : cases) {
        put_tile(8, 3, c.wall);
        o->awareness = c.awareness;
        o->fire_timer = 50;
        EXPECT_EQ(object_fire_blocked(0, o), c.blocked) << c.awareness << " " << c.wall;
        EXPECT_EQ(o->fire_timer, c.blocked ? 0 : 50) << c.awareness << " " << c.wall;
    }

    // A part reads its owner's awareness and its own angle; a negative fire
    // timer (a part holding its fire) is left alone.
    put_tile(8, 3, 0);
    PartRecord* p = make_part(0, o, 100, 100);
    p->angle = 0.0;
    o->awareness = AWARE_ALERTED;
    p->fire_timer = 20;
    EXPECT_EQ(part_fire_blocked(-1, p), 0);
    EXPECT_EQ(p->fire_timer, 20);
    put_tile(1, 3, 1);  // a wall behind the part, where it now looks
    p->angle = 512.0;
    EXPECT_EQ(part_fire_blocked(-1, p), 1);
    EXPECT_EQ(p->fire_timer, 0);
    o->awareness = AWARE_UNAWARE;
    p->fire_timer = -5;
    EXPECT_EQ(part_fire_blocked(0, p), 1);
    EXPECT_EQ(p->fire_timer, -5);
    p->fire_timer = 7;
    EXPECT_EQ(part_fire_blocked(0, p), 1);
    EXPECT_EQ(p->fire_timer, 0);
}
