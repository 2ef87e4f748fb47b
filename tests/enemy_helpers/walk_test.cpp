// The shared walk over small maps: slopes, edges, navigation codes, push-out,
// crushing, falling out, and the fall of a wreck.
#include <gtest/gtest.h>

#include <functional>

#include "core/collision.h"
#include "core/enemy_walk.h"
#include "core/progress.h"
#include "player/player.h"
#include "support/run.h"
#include "support/world.h"

// Ground: full blocks on row 6 (top y 192); a walker standing on it has y 176.
constexpr double STAND_Y = 176.0;
constexpr double GRAVITY = (double)0.24f;

class Walk : public ::testing::Test {
protected:
    void SetUp() override { reset_world(); }
};

// One frame of a walker as the object dispatcher runs it around the walk.
static void walk_frame(ObjectRecord* o, double w, double h, int32_t group = 1,
                       uint8_t ceiling = WALK_ON_FLOOR)
{
    o->prev_x = o->x;
    o->prev_y = o->y;
    if (o->timer > 0) o->timer--;
    walk_with_map_collision(o, group, o->dir_x, 0, WALK_FREE, WALK_ANY_GROUND, ceiling,
                            WALK_MAY_TURN, w, h);
    o->wall_left = o->wall_left_now;
    o->wall_right = o->wall_right_now;
    o->wall_left_now = o->wall_right_now = 0;
    o->ticks++;
}

static ObjectRecord* make_walker(double x, int16_t awareness, int16_t dir_x)
{
    ObjectRecord* o = make_object(200, x, STAND_Y);
    o->awareness = awareness;
    o->dir_x = dir_x;
    o->stance_width = 16;
    return o;
}

TEST_F(Walk, OverSlopesEdgesAndNavigationCodes)
{
    struct Case {
        const char* name;
        std::function<void()> map;
        double x;
        int16_t awareness;
        double w, h;
        int32_t group;
        int frames;
        std::function<void(const ObjectRecord*, double max_x, double jump_vy)> check;
    };
    auto flat = [] { fill_row(6, 0, 19, 1); };
    auto cliff = [] {  // ground ends at column 9; the floor below is 64 px deeper
        fill_row(6, 0, 9, 1);
        fill_row(8, 10, 19, 1);
    };
    const Case cases[] = {
        {"flat ground: eases to its speed and keeps its height", flat, 100, AWARE_UNAWARE, 2, 0,
         1, 30,
         [](const ObjectRecord* o, double, double) {
             EXPECT_DOUBLE_EQ(o->x, 155.0);
             EXPECT_EQ(o->y, STAND_Y);
             EXPECT_EQ(o->airborne, 0);
         }},
        {"up a slope onto a higher floor",
         [] {
             fill_row(6, 0, 19, 1);
             put_tile(10, 5, 2);
             fill_row(5, 11, 19, 1);
         },
         200, AWARE_UNAWARE, 2, 0, 1, 150,
         [](const ObjectRecord* o, double, double) {
             EXPECT_GT(o->x, 400.0);
             EXPECT_EQ(o->y, STAND_Y - 32);
             EXPECT_EQ(o->airborne, 0);
         }},
        {"an edge it cannot jump: stops before it and turns", cliff, 250, AWARE_ALERTED, 2, 0, 1,
         60,
         [](const ObjectRecord* o, double max_x, double) {
             EXPECT_LT(max_x, 304.0);
             EXPECT_EQ(o->dir_x, -1);
             EXPECT_EQ(o->y, STAND_Y);
         }},
        {"jump code at an edge: over the drop",
         [&] {
             cliff();
             for (int c = 7; c <= 9; c++) put_code(c, 6, 34);
         },
         250, AWARE_ALERTED, 2, 5, 1, 120,
         [](const ObjectRecord* o, double, double jump_vy) {
             EXPECT_DOUBLE_EQ(jump_vy, -5.0 + GRAVITY);
             EXPECT_GT(o->x, 340.0);
             EXPECT_EQ(o->y, 240.0);
         }},
        {"code 36 at an edge ahead: a chase jump toward a player standing above",
         [&] {
             cliff();
             for (int c = 7; c <= 9; c++) put_code(c, 6, 36);
             place_player(300, 100);  // 76 px above the walker, standing
         },
         250, AWARE_ALERTED, 2, 5, 1, 120,
         [](const ObjectRecord*, double, double jump_vy) {
             EXPECT_DOUBLE_EQ(jump_vy, -5.0 + GRAVITY);
         }},
        {"code 36 at an edge ahead: over it when the player is not above",
         [&] {
             cliff();
             for (int c = 7; c <= 9; c++) put_code(c, 6, 36);
             place_player(300, 160);
         },
         250, AWARE_ALERTED, 2, 5, 1, 120,
         [](const ObjectRecord* o, double, double jump_vy) {
             EXPECT_GT(jump_vy, 0.0) << "it left the ground rising: a jump";
             EXPECT_EQ(o->y, 240.0) << "down on the lower floor";
         }},
        {"jump variant 65 jumps at 0.8",
         [&] {
             cliff();
             for (int c = 7; c <= 9; c++) put_code(c, 6, 65);
         },
         250, AWARE_ALERTED, 2, 5, 1, 120,
         [](const ObjectRecord*, double, double jump_vy) {
             EXPECT_DOUBLE_EQ(jump_vy, -4.0 + GRAVITY);
         }},
        {"code 64 is no jump variant: over the edge without a jump",
         [&] {
             cliff();
             for (int c = 7; c <= 9; c++) put_code(c, 6, 64);
         },
         250, AWARE_ALERTED, 2, 5, 1, 120,
         [](const ObjectRecord* o, double, double jump_vy) {
             EXPECT_GT(jump_vy, 0.0) << "it left the ground rising: a jump";
             EXPECT_EQ(o->y, 240.0) << "down on the lower floor";
         }},
        {"jump variant 72 jumps at 0.6",
         [&] {
             cliff();
             for (int c = 7; c <= 9; c++) put_code(c, 6, 72);
         },
         250, AWARE_ALERTED, 2, 5, 1, 120,
         [](const ObjectRecord*, double, double jump_vy) {
             EXPECT_DOUBLE_EQ(jump_vy, -3.0 + GRAVITY);
         }},
        {"code 39 sends it back left",
         [&] {
             flat();
             put_code(8, 6, 39);
             put_code(9, 6, 39);
         },
         200, AWARE_UNAWARE, 2, 0, 1, 80,
         [](const ObjectRecord* o, double max_x, double) {
             EXPECT_LT(max_x, 272.0);
             EXPECT_EQ(o->dir_x, -1);
             EXPECT_LT(o->x, max_x - 20);
         }},
        {"group 2 reads its codes 16 higher",
         [&] {
             flat();
             put_code(8, 6, 55);
             put_code(9, 6, 55);
         },
         200, AWARE_UNAWARE, 2, 0, 2, 80,
         [](const ObjectRecord* o, double max_x, double) {
             EXPECT_LT(max_x, 272.0);
             EXPECT_EQ(o->dir_x, -1);
         }},
        {"code 39 means nothing to group 2",
         [&] {
             flat();
             put_code(8, 6, 39);
         },
         200, AWARE_UNAWARE, 2, 0, 2, 80,
         [](const ObjectRecord* o, double, double) { EXPECT_GT(o->x, 300.0); }},
        {"code 45 jumps on flat ground",
         [&] {
             flat();
             put_code(8, 6, 45);
         },
         200, AWARE_UNAWARE, 2, 4, 1, 60,
         [](const ObjectRecord*, double, double jump_vy) {
             EXPECT_DOUBLE_EQ(jump_vy, -4.0 + GRAVITY);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_world();
        c.map();
        ObjectRecord* o = make_walker(c.x, c.awareness, 1);
        double max_x = o->x, jump_vy = 0.0;
        for (int i = 0; i < c.frames; i++) {
            uint8_t was = o->airborne;
            walk_frame(o, c.w, c.h, c.group);
            if (!was && o->airborne && jump_vy == 0.0) jump_vy = o->vy;
            if (o->x > max_x) max_x = o->x;
            ASSERT_EQ(o->state, STATE_ACTIVE);
        }
        c.check(o, max_x, jump_vy);
    }
}

// A ceiling walker walks along a flat ceiling as a floor walker along a flat
// floor, keeping its height (floor: feet on y 192; ceiling: head under y
// 128, rows 0-3 solid). From x 100 at 2 px a frame: the first frame takes
// no step (move factor 0, so vx falls back to 0), then it eases in by 0.5 a
// frame: 0.5 + 1 + 1.5 + 26 x 2 = 55 px in 30 frames.
TEST_F(Walk, FloorAndCeilingWalkersWalkAlongTheirSurface)
{
    struct Case {
        const char* name;
        uint8_t ceiling;
        double y;
    } cases[] = {{"floor", WALK_ON_FLOOR, STAND_Y}, {"ceiling", WALK_ON_CEILING, 144.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_world();
        if (c.ceiling) {
            for (int r = 0; r <= 3; r++) fill_row(r, 0, 19, 1);
        } else {
            fill_row(6, 0, 19, 1);
        }
        ObjectRecord* o = make_walker(100, AWARE_UNAWARE, 1);
        o->y = c.y;
        for (int i = 0; i < 30; i++) walk_frame(o, 2, 0, 1, c.ceiling);
        EXPECT_DOUBLE_EQ(o->x, 155.0);
        EXPECT_EQ(o->y, c.y);
        EXPECT_EQ(o->airborne, 0);
        EXPECT_EQ(o->dir_x, 1);
    }
}

// A ceiling walker knocked down off the ceiling at the foot of a slope
// that comes down ahead drifts under the slope while it still moves down;
// on the first frame it rises again it lands on the slope if its head is
// within 5 px of the ceiling over where each probe column was.
TEST_F(Walk, CeilingWalkerHopUnderASlopeLandsOnItAsItRisesAgain)
{
    // Solid down to row 3 (a walker hangs at y 144), then from column 10 a
    // 45 degree underside coming down to the right: a column at x hangs the
    // walker at y = x - 176.
    for (int r = 0; r <= 3; r++) fill_row(r, 0, 19, 1);
    for (int k = 0; k < 4; k++) {
        put_tile(10 + k, 4 + k, 18);
        for (int r = 4; r < 4 + k; r++) put_tile(10 + k, r, 1);
    }
    ObjectRecord* o = make_walker(312, AWARE_UNAWARE, 1);
    o->y = 144;
    o->airborne = 1;
    o->vy = 2.0;  // the hop, away from the ceiling
    for (int frame = 1; frame <= 9; frame++) {
        walk_frame(o, 2, 0, 1, WALK_ON_CEILING);
        ASSERT_EQ(o->airborne, 1) << "landed early, frame " << frame;
    }
    // Frame 10: from (325, 153.36) to x 327, rising 0.16. The front column
    // moved from 333 (hangs at 157) to 335 (hangs at 159): the walker was
    // 3.64 px off the old underside, so it lands on the new one. Measured
    // against the new one (5.64 > 5) it would rise on into the slope.
    walk_frame(o, 2, 0, 1, WALK_ON_CEILING);
    EXPECT_EQ(o->airborne, 0) << "frame 10";
    EXPECT_DOUBLE_EQ(o->x, 327.0);
    EXPECT_DOUBLE_EQ(o->y, 159.0);
}

// A ceiling spider's box (half width 2, 21 up, 4 down) hanging on through
// an 8 px step up in the ceiling: its rear column still under a bump that
// comes down to 136 at x 320, its front column under the ceiling at 128.
TEST_F(Walk, CeilingSpiderHangsOnWhereTheCeilingStepsUp)
{
    for (int r = 0; r <= 3; r++) fill_row(r, 0, 19, 1);
    put_tile(9, 4, 24);  // quarter slope: underside 128 at x 288 to 136 at x 320
    double x = 321, y = 157, factor = 1;
    int16_t angle = 0;
    int32_t wall = 0;
    // Rear column x 319: hangs at 128 + 7.75 + 21; front column x 323: at
    // 128 + 21, 8 px up, within the 16 px a walker keeps hold over. The
    // higher of the two wins.
    EXPECT_EQ(resolve_map_collision(&x, &y, false, false, &factor, &angle, &wall, true, 2, 21,
                                    4, 318, 157),
              1);
    EXPECT_EQ(y, 149.0);
    EXPECT_EQ(wall, 0);
}

// Code 40 gates the left: an unaware walker stepping left onto it stops
// when it and the player face opposite ways and turns back when they face
// the same way. The player faces right from facing 2 (mid-turn) up.
TEST_F(Walk, LeftGateStopsOrTurnsByWhichWayThePlayerFaces)
{
    struct Case {
        int16_t player_facing;
        int16_t facing_row;
        int16_t dir_x;  // after the frame: 0 stopped, 1 turned back
    } cases[] = {{1, 0, 1}, {2, 0, 0}, {3, 0, 0}, {0, 3, 0}, {1, 3, 0}, {2, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player facing " << c.player_facing << ", walker row "
                                        << c.facing_row);
        reset_world();
        fill_row(6, 0, 19, 1);
        for (int col = 4; col <= 7; col++) put_code(col, 6, 40);
        ObjectRecord* o = make_walker(200, AWARE_UNAWARE, -1);
        o->facing_row = c.facing_row;
        o->vx = -2.0;
        o->aux_d0 = 1.0;
        player_facing = c.player_facing;
        walk_frame(o, 2, 0);
        EXPECT_EQ(o->dir_x, c.dir_x);
        EXPECT_EQ(o->x, 200.0) << "it keeps its place this frame";
        EXPECT_EQ(o->aux_s8, -1) << "the gate blocks the left";
    }
}

// Knocked back (first byte of walk_flag) onto a tile of codes 33-37 (second
// byte), a walker does not walk: it brakes from the knock's 3 px a frame by
// 0.25 a frame to a stop, frame 12, even when the knock carries it the way
// it walks; then the knock is over and it walks on.
TEST_F(Walk, KnockedOntoANavigationTileItBrakesToAStop)
{
    fill_row(6, 0, 19, 1);
    for (int col = 0; col <= 19; col++) put_code(col, 6, 35);
    ObjectRecord* o = make_walker(400, AWARE_ALERTED, -1);
    o->walk_flag[0] = o->walk_flag[1] = 1;
    o->vx = -3.0;
    o->aux_d0 = 1.0;
    int32_t frames = 0;
    ASSERT_TRUE(wait_until(
        30, "the knocked walker never stopped", [&] { return o->vx == 0.0; },
        [&] { walk_frame(o, 2, 0); }, &frames));
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(o->walk_flag[0], 0) << "the knock is over";
    walk_frame(o, 2, 0);
    EXPECT_LT(o->vx, 0.0) << "it walks on to the left";
}

// A standing walker (speed 0) with a drop 64 px deep within its 16 px probe
// on one side steps 1 px away from it, takes that side as its side's wall
// (the flag walk_blocked reads as 1) and walks away from it. An alerted
// walker that can jump goes on with the step.
TEST_F(Walk, StandingBesideADropItStepsAway)
{
    struct Case {
        const char* name;
        int32_t high_first, high_last, low_first, low_last;
        double x, stepped_x;
        uint8_t wall_left, wall_right;
        int16_t dir_x;
    } cases[] = {
        {"drop on the right", 0, 9, 10, 19, 310, 309, 0, 1, -1},
        {"drop on the left", 10, 19, 0, 9, 330, 331, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_world();
        fill_row(6, c.high_first, c.high_last, 1);
        fill_row(8, c.low_first, c.low_last, 1);
        ObjectRecord* o = make_walker(c.x, AWARE_ALERTED, 0);
        walk_frame(o, 0, 1);
        EXPECT_EQ(o->x, c.stepped_x);
        EXPECT_EQ(o->wall_left, c.wall_left);
        EXPECT_EQ(o->wall_right, c.wall_right);
        EXPECT_EQ(o->dir_x, c.dir_x);
    }
}

TEST_F(Walk, TheSideItStoppedOnStaysBlockedFor64Frames)
{
    fill_row(6, 0, 9, 1);
    fill_row(8, 10, 19, 1);
    ObjectRecord* o = make_walker(250, AWARE_ALERTED, 1);
    int guard = 0;
    while (o->aux_s8 == 0 && guard++ < 100) walk_frame(o, 2, 0);
    ASSERT_EQ(o->aux_s8, 1);
    for (int i = 0; i < 63; i++) walk_frame(o, 2, 0);
    EXPECT_EQ(o->aux_s8, 1);
    walk_frame(o, 2, 0);
    EXPECT_EQ(o->aux_s8, 0);
    EXPECT_EQ(o->aux_s9, 0);
}

TEST_F(Walk, EmbeddedBodiesArePushedOutOfFullBlocks)
{
    fill_row(6, 0, 19, 1);
    put_tile(0, 5, 1);
    ObjectRecord* o = make_walker(36, AWARE_ALERTED, 0);
    o->push_out = 1;
    walk_frame(o, 2, 0);
    EXPECT_EQ(o->x, 38.0);  // pushed right at the walk speed
    EXPECT_EQ(o->awareness, AWARE_UNAWARE);
    EXPECT_EQ(o->push_out, 1);

    // Pushed the other way, left, with the block at its left probe.
    reset_world();
    fill_row(6, 0, 19, 1);
    put_tile(1, 5, 1);
    o = make_walker(60, AWARE_ALERTED, 0);
    o->push_out = -1;
    walk_frame(o, 2, 0);
    EXPECT_EQ(o->x, 58.0);
    EXPECT_EQ(o->push_out, -1);

    put_tile(0, 5, 1);
    put_tile(1, 5, 1);  // embedded on both sides: twice the speed
    o->x = 36;
    o->push_out = 1;
    EXPECT_TRUE(push_out_of_wall(2, o));
    EXPECT_EQ(o->push_out, 2);
    EXPECT_EQ(o->x, 40.0);

    // Free again: nothing to do, the count drops to 0.
    reset_world();
    o = make_walker(100, AWARE_ALERTED, 0);
    o->push_out = -1;
    EXPECT_FALSE(push_out_of_wall(2, o));
    EXPECT_EQ(o->push_out, 0);

    // Probes off the map (and off the tables) read as empty.
    const double spots[][2] = {{-100, 176}, {13000, 176}, {100, 4000}, {100, -500}};
    for (const auto& s : spots) {
        o->x = s[0];
        o->y = s[1];
        o->push_out = 1;
        EXPECT_FALSE(push_out_of_wall(2, o)) << s[0] << "," << s[1];
        o->push_out = 1;
        EXPECT_FALSE(push_out_of_floor(1, 2, o)) << s[0] << "," << s[1];
    }

    // A body embedded in a floor drops out of it in mode 1.
    fill_row(6, 0, 19, 1);
    o->x = 100;
    o->y = 190;
    o->push_out = 1;
    EXPECT_TRUE(push_out_of_floor(1, 2, o));
    EXPECT_EQ(o->on_floor, 1);
    EXPECT_DOUBLE_EQ(o->vy, 2.0 + GRAVITY);
}

TEST_F(Walk, BodySqueezedBetweenASolidObjectAndAWallIsCrushed)
{
    fill_row(6, 0, 19, 1);
    put_tile(1, 5, 1);                               // wall on the walker's left
    make_solid(400, 96, STAND_Y, 16, 100, STAND_Y);  // pushing left by 4 px
    ObjectRecord* o = make_walker(75, AWARE_ALERTED, 0);
    walk_frame(o, 0, 0);
    EXPECT_EQ(o->state, STATE_DYING);
    EXPECT_LE(o->hp, 0);
}

TEST_F(Walk, FallingOutOfTheMap)
{
    struct Case {
        const char* name;
        double kill_y, kill_x;
        int16_t wall_kind, margin;
        uint8_t counted;
        int32_t max_hp;
        bool dies;
    };
    const Case cases[] = {
        {"lands at a kill line", 200, -1, -1, 0, 0, 100, true},
        {"kill line far below", 400, -1, -1, 0, 0, 100, false},
        {"counted objects never fall out", 200, -1, -1, 0, 1, 100, false},
        {"objects without HP never fall out", 200, -1, -1, 0, 0, 0, false},
        {"the chasing wall from the left", -1, 100, 0, 50, 0, 100, true},
        {"a chasing wall behind it", -1, 50, 0, 20, 0, 100, false},
    };
    for (const Case& c : cases) {
        reset_world();
        fill_row(6, 0, 19, 1);
        kill_line_y = c.kill_y;
        kill_line_x = c.kill_x;
        chasing_wall_kind = c.wall_kind;
        chasing_wall_margin = c.margin;
        ObjectRecord* o = make_walker(120, AWARE_UNAWARE, 0);
        o->y = 150;
        o->airborne = 1;
        o->counted = c.counted;
        o->max_hp = c.max_hp;
        for (int i = 0; i < 40 && o->state == STATE_ACTIVE; i++) walk_frame(o, 0, 0);
        EXPECT_EQ(o->state == STATE_DYING, c.dies) << c.name;
        if (!c.dies) {
            EXPECT_EQ(o->y, STAND_Y) << c.name;
        }
    }
}

TEST_F(Walk, WreckTiltsAndFallsToTheGround)
{
    fill_row(6, 0, 19, 1);
    ObjectRecord* o = make_object(200, 100, 100);
    o->airborne = 1;
    o->angle = 100;
    o->aux_s4 = 64;
    o->body_dy = -40;
    o->leg_dy = -30;
    fall_as_wreck(0, o);
    EXPECT_EQ(o->angle, 92);
    EXPECT_EQ(o->body_dy, 0);
    EXPECT_EQ(o->leg_dy, 0);
    EXPECT_DOUBLE_EQ(o->vy, (double)0.12f);
    int frames = 0;
    while (o->airborne && frames++ < 200) fall_as_wreck(1, o);
    EXPECT_EQ(o->airborne, 0);
    EXPECT_EQ(o->y, STAND_Y);
    EXPECT_EQ(o->vy, 0.0);
    EXPECT_EQ(o->angle, 64);  // tilted onto the ground angle
}
