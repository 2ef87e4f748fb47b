#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/angles.h"
#include "core/balance.h"
#include "core/camera.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/objects.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/missiles/missile_flight.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "player/shots.h"
#include "tests/effects/fx_world.h"

class Missiles : public ::testing::Test {
protected:
    void SetUp() override { reset_fx_world(); }
};

// Launched at (x0, y0), set up, then flown `frames` frames. The player's
// first hit circle is at (320, 184), straight ahead of the missiles launched
// at y 184 with angle 0.
TEST_F(Missiles, EveryKindFliesItsCourse)
{
    // Speeds scale by the balance factor of entry 4 over 850, x 1.25: 800 on
    // NORMAL, 890 in the blended row the fourth set takes.
    const double s40 = 4.0 * 800 / 850 * 1.25;   // 4.7059
    const double s32 = 3.2 * 890 / 850 * 1.25;   // 4.1882
    const double g = 3 * (double)0.24f / 5.0;   // the bomb's gravity on NORMAL
    struct Case {
        const char* name;
        int16_t set;
        int32_t kind;
        double x0, y0, angle;
        int frames;
        double x, y;
    } cases[] = {
        {"homing missile", 0, 0, 100, 184, 0, 2, 100 + s40 * 1.975, 184},
        {"falling bomb", 0, 1, 100, 100, 0, 3, 100, 100 + 3 * g},
        {"rising mine", 0, 2, 100, 300, 0, 3, 100, 300 - 3 * 1.6},
        {"swerving homer", 0, 3, 100, 100, 128, 1, 100 + 5.6 * cos_table[136],
         100 + 5.6 * sin_table[136]},
        {"pop-up dart", 2, 4, 100, 300, 0, 3, 100, 300 - 3 * 3.6},
        {"swerving homer, kind 5", 1, 5, 100, 100, 128, 1, 100 + 5.6 * cos_table[136],
         100 + 5.6 * sin_table[136]},
        {"flare", 1, 0, 100, 300, 640, 1, 100 + 6.25 * cos_table[640],
         300 + 5.0 * sin_table[640]},
        {"torpedo, set 2", 1, 1, 100, 184, 0, 2, 100 + 4.8 + 4.75, 184},
        {"set 3 kind 0", 2, 0, 100, 100, 0, 0, 100, 100},
        {"torpedo, set 3", 2, 1, 100, 184, 0, 2, 100 + 4.8 + 4.75, 184},
        {"set 3 kind 2 (half speed at first)", 2, 2, 100, 184, 0, 2, 100 + 4.0 + 3.92, 184},
        {"homing missile, set 4", 3, 0, 100, 184, 0, 2, 100 + s32 * 1.975, 184},
        {"cluster missile", 3, 1, 100, 184, 0, 3, 100 + 3 * 5.6, 184},
        {"set 4 kind 2", 3, 2, 100, 100, 128, 1, 100 + 4.8 * cos_table[136],
         100 + 4.8 * sin_table[136]},
        {"set 4 kind 3", 3, 3, 100, 100, 128, 1, 100 + 5.6 * cos_table[136],
         100 + 5.6 * sin_table[136]},
    };
    for (const Case& c : cases) {
        reset_fx_world();
        standard_set = c.set;
        EnemyMissileRecord* m = launch_test_missile(c.kind, c.x0, c.y0, c.angle);
        ASSERT_NE(m, nullptr) << c.name;
        EXPECT_EQ(m->state, 2) << c.name;
        EXPECT_DOUBLE_EQ(m->x, c.x0) << c.name;   // set up without moving
        for (int f = 0; f < c.frames; f++) update_missile(m);
        EXPECT_EQ(m->state, 2) << c.name;
        EXPECT_NEAR(m->x, c.x, 1e-9) << c.name;
        EXPECT_NEAR(m->y, c.y, 1e-9) << c.name;
    }
}

namespace {

// One value of a missile's record, read after a frame of its flight.
enum class Reading { TURN, SPEED, HEADING, COLLIDES, CULL, X, Y, FRAME };
const char* const READING_NAMES[] = {"turn", "speed", "heading", "collides", "culling margin",
                                     "x", "y", "frame"};

double read_missile(const EnemyMissileRecord& m, Reading r)
{
    switch (r) {
    case Reading::TURN: return m.turn;
    case Reading::SPEED: return m.speed;
    case Reading::HEADING: return m.angle;
    case Reading::COLLIDES: return m.collides;
    case Reading::CULL: return m.cull_margin;
    case Reading::X: return m.x;
    case Reading::Y: return m.y;
    case Reading::FRAME: return m.frame;
    }
    return 0.0;
}

}  // namespace

// Each routine flown over its life. A row launches a missile (set up by its
// first update), flies it n frames and reads one value. The frames are
// counted from the set-up (the frame after it runs at age 1, so frame n runs
// at age n), or from the frame its homing begins (a swerve reaching its
// second waypoint, a braking missile stopping). The player's first hit
// circle is at (320, 184), its third at y 221.
TEST_F(Missiles, EachRoutineFliesItsLife)
{
    // The fourth set takes the blended balance row; on NORMAL its entry 1 is
    // 1858 (turns are divided by it over 1000) and its entry 4 is 890
    // (speeds are scaled by it over 850, x 1.25).
    const double t4 = 4.8 * 1000 / 1858;         // 2.5834
    const double s4 = 3.2 * 890 / 850 * 1.25;    // 4.1882
    using R = Reading;
    // PLAYER_DOWN: no HP left, so nothing homes; WAVE3, WAVE4: the area's
    // spawn waves have reached 3 or 4.
    enum World { PLAIN, PLAYER_DOWN, WAVE3, WAVE4 };
    enum Clock { LAUNCH, HOMING };
    struct Row {
        const char* name;
        int16_t set;
        int32_t kind;
        double x0, y0, angle;
        World world;
        Clock from;
        int frames;
        Reading reading;
        double expected;
    } rows[] = {
        // The fourth set's homing missile: its turn fades from age 8 over 64
        // frames, and it slows to half its launch speed over 20.
        {"set 4 homing missile", 3, 0, 100, 184, 0, PLAIN, LAUNCH, 8, R::TURN, t4},
        {"set 4 homing missile", 3, 0, 100, 184, 0, PLAIN, LAUNCH, 9, R::TURN, t4 * 63 / 64},
        {"set 4 homing missile", 3, 0, 100, 184, 0, PLAIN, LAUNCH, 40, R::TURN, t4 * 0.5},
        {"set 4 homing missile", 3, 0, 100, 184, 0, PLAIN, LAUNCH, 72, R::TURN, 0.0},
        {"set 4 homing missile", 3, 0, 100, 184, 0, PLAIN, LAUNCH, 20, R::SPEED, s4 * 0.5},
        {"set 4 homing missile", 3, 0, 100, 184, 256, PLAIN, LAUNCH, 20, R::HEADING,
         256 - t4 * (20 - 78.0 / 64)},
        // The first set's homing missile steps its pictures on every third
        // age from 0: 0-7 once (7 at age 21), then 4-7.
        {"homing missile", 0, 0, 100, 184, 0, PLAIN, LAUNCH, 2, R::FRAME, 0},
        {"homing missile", 0, 0, 100, 184, 0, PLAIN, LAUNCH, 3, R::FRAME, 1},
        {"homing missile", 0, 0, 100, 184, 0, PLAIN, LAUNCH, 24, R::FRAME, 4},
        // The swerving homer and the second set's torpedo cycle 4-7 the same way.
        {"swerving homer", 0, 3, 200, 50, 131, PLAIN, LAUNCH, 21, R::FRAME, 7},
        {"torpedo, set 2", 1, 1, 100, 184, 0, PLAIN, LAUNCH, 24, R::FRAME, 4},
        // The rising mine passes through walls until it has risen 48 px
        // (1.6 px a frame).
        {"rising mine", 0, 2, 100, 300, 0, PLAIN, LAUNCH, 29, R::COLLIDES, 0},
        {"rising mine", 0, 2, 100, 300, 0, PLAIN, LAUNCH, 33, R::COLLIDES, 1},
        // Dashing, it cycles frames 6-11: past 11 (frame 30 counted from its
        // braking) it returns to 6, not to the 4 it passed on the way.
        {"rising mine", 0, 2, 100, 300, 0, PLAIN, HOMING, 36, R::FRAME, 7},
        // A flare thrown straight up sways rightward first. Rising, it
        // slows by the single-precision 0.048 a frame.
        {"flare", 1, 0, 100, 300, 768, PLAIN, LAUNCH, 107, R::X, 100 + 2 * sin_table[4]},
        {"flare", 1, 0, 100, 300, 768, PLAIN, LAUNCH, 50, R::Y,
         300 - 5.0 * 50 + (double)0.048f * 50 * 49 / 2},
        // Rising, it steps its pictures 2..4 on every third age and stays at 4.
        {"flare", 1, 0, 100, 300, 768, PLAIN, LAUNCH, 2, R::FRAME, 2},
        {"flare", 1, 0, 100, 300, 768, PLAIN, LAUNCH, 3, R::FRAME, 3},
        {"flare", 1, 0, 100, 300, 768, PLAIN, LAUNCH, 9, R::FRAME, 4},
        // The third set's kind 0 does not home: after its waypoints its
        // heading is pulled into the arc of 128 either side of angle 0 and
        // stays on its edge. Launched up, the seeded draw's waypoints leave
        // it at 720, above the arc; launched down, at 208, below it. With the
        // player down its heading is left alone.
        {"set 3 kind 0", 2, 0, 300, 380, 768, PLAIN, HOMING, 0, R::HEADING, 720},
        {"set 3 kind 0", 2, 0, 300, 380, 768, PLAIN, HOMING, 80, R::HEADING, 896},
        {"set 3 kind 0", 2, 0, 300, -50, 256, PLAIN, HOMING, 30, R::HEADING, 128},
        {"set 3 kind 0", 2, 0, 300, -50, 256, PLAYER_DOWN, HOMING, 30, R::HEADING, 208},
        // The swerving homer's turn fades over 240 frames; then its culling
        // margin shrinks to its size. The fourth set's kind 2 keeps its own.
        {"swerving homer", 0, 3, 200, 50, 131, PLAIN, HOMING, 239, R::CULL, 320},
        {"swerving homer", 0, 3, 200, 50, 131, PLAIN, HOMING, 240, R::CULL, 16},
        {"set 4 kind 2", 3, 2, 200, 50, 131, PLAIN, HOMING, 81, R::CULL, 256},
        // The third set's kind 2 chases 240 frames, then leaves with a
        // culling margin of 128, speeding up from the chase's 3.2.
        {"set 3 kind 2", 2, 2, 100, 250, 0, PLAIN, HOMING, 239, R::CULL, 512},
        {"set 3 kind 2", 2, 2, 100, 250, 0, PLAIN, HOMING, 240, R::CULL, 128},
        {"set 3 kind 2", 2, 2, 100, 250, 0, PLAIN, HOMING, 240, R::SPEED, 3.25},
        // Leaving, it turns toward angle 0 by 2 a frame.
        {"set 3 kind 2", 2, 2, -150, 100, 20, PLAYER_DOWN, HOMING, 242, R::HEADING, 14},
        // The third set's torpedo of variant 2 chases 70 frames, then
        // leaves with a culling margin of 128.
        {"torpedo, set 3", 2, 1, 100, 184, 2, PLAIN, HOMING, 69, R::CULL, 512},
        {"torpedo, set 3", 2, 1, 100, 184, 2, PLAIN, HOMING, 70, R::CULL, 128},
        // The variant is the launch angle modulo 4: 6 is variant 2 as well.
        {"torpedo, set 3, variant 2 from angle 6", 2, 1, 100, 184, 6, PLAIN, HOMING, 69, R::CULL,
         512},
        {"torpedo, set 3, variant 2 from angle 6", 2, 1, 100, 184, 6, PLAIN, HOMING, 70, R::CULL,
         128},
        // It chases only while the spawn waves are below 4; from wave 4 it
        // leaves as soon as it has braked.
        {"torpedo, set 3", 2, 1, 100, 184, 0, WAVE3, HOMING, 1, R::CULL, 512},
        {"torpedo, set 3", 2, 1, 100, 184, 0, WAVE4, HOMING, 1, R::CULL, 128},
    };
    for (const Row& r : rows) {
        reset_fx_world();
        standard_set = r.set;
        if (r.world == PLAYER_DOWN) player_hp = 0;
        if (r.world == WAVE3) spawn_wave = 3;
        if (r.world == WAVE4) spawn_wave = 4;
        EnemyMissileRecord* m = launch_test_missile(r.kind, r.x0, r.y0, r.angle);
        ASSERT_NE(m, nullptr) << r.name;
        if (r.from == HOMING) {
            int wait = 0;
            for (; wait < 1000 && m->waypoint_step < 2 && m->phase < 1; wait++) update_missile(m);
            ASSERT_LT(wait, 1000) << r.name << ": never began homing";
        }
        for (int f = 0; f < r.frames; f++) update_missile(m);
        EXPECT_NEAR(read_missile(*m, r.reading), r.expected, 1e-9)
            << r.name << (r.world == PLAYER_DOWN ? ", the player down" : "")
            << (r.world == WAVE3 ? ", wave 3" : r.world == WAVE4 ? ", wave 4" : "") << ": "
            << READING_NAMES[(int)r.reading] << " after frame " << r.frames
            << (r.from == HOMING ? " of its homing" : "");
    }
}

// A shot's point of radius 1 against a missile just set up, launched at
// angle 0: a point half a pixel inside the reach of its circles (their
// radius + 1) hits, one half a pixel outside misses.
TEST_F(Missiles, EachRoutineIsHitWithinItsCircles)
{
    struct Row {
        const char* name;
        int16_t set;
        int32_t kind;
        double dx, dy;   // from the missile's position
        bool hits;
    } rows[] = {
        // Circles of radius 8 at 0 and 8 px along the heading.
        {"homing missile", 0, 0, 16.5, 0, true},
        {"homing missile", 0, 0, 17.5, 0, false},
        // Radius 11 at 5 px up, radius 9 at 11 px down.
        {"rising mine", 0, 2, 0, -16.5, true},
        {"rising mine", 0, 2, 0, -17.5, false},
        {"rising mine", 0, 2, 0, 20.5, true},
        {"rising mine", 0, 2, 0, 21.5, false},
        // The pop-up dart, nose up: radius 5 at 2 px ahead (above) and 8 px
        // behind (below).
        {"pop-up dart", 0, 4, 0, -7.5, true},
        {"pop-up dart", 0, 4, 0, -8.5, false},
        {"pop-up dart", 0, 4, 0, 13.5, true},
        {"pop-up dart", 0, 4, 0, 14.5, false},
        // The fourth set's homing missile: one circle of radius 8.
        {"set 4 homing missile", 3, 0, 8.5, 0, true},
        {"set 4 homing missile", 3, 0, 9.5, 0, false},
    };
    for (const Row& r : rows) {
        reset_fx_world();
        standard_set = r.set;
        EnemyMissileRecord* m = launch_test_missile(r.kind, 200, 300, 0);
        ASSERT_NE(m, nullptr) << r.name;
        int32_t hit = circle_hits_missile(1, m->x + r.dx, m->y + r.dy, m, nullptr, nullptr,
                                          nullptr);
        EXPECT_EQ(hit != NO_HIT, r.hits)
            << r.name << ": a point at (" << r.dx << ", " << r.dy << ") from it "
            << (r.hits ? "should hit" : "should miss");
    }
}

TEST_F(Missiles, SwervingHomerTurnsThroughItsWaypointsThenHomes)
{
    player_x = 600;
    player_y = 60;
    EnemyMissileRecord* m = launch_test_missile(5, 200, 50, 131);   // pattern 3
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->pattern, 3);
    EXPECT_DOUBLE_EQ(m->angle, 128.0);
    EXPECT_DOUBLE_EQ(m->turn, 275.0);
    EXPECT_DOUBLE_EQ(m->turn_decay, 83.0);
    for (int f = 0; f < 19; f++) update_missile(m);
    EXPECT_EQ(m->waypoint_step, 1);
    EXPECT_DOUBLE_EQ(m->angle, 275.0);
    for (int f = 0; f < 23; f++) update_missile(m);
    EXPECT_EQ(m->waypoint_step, 1);
    double x = m->x;
    update_missile(m);
    EXPECT_EQ(m->waypoint_step, 2);
    EXPECT_DOUBLE_EQ(m->x, x);   // no move on the frame it starts homing
    update_missile(m);
    EXPECT_GT(m->x, x);
    EXPECT_EQ(m->state, 2);
}

// The swerving homer takes its waypoint pattern from the launch angle's low
// six bits and its waypoints from the angle itself, wrapped.
TEST_F(Missiles, EachPatternSetsItsWaypoints)
{
    struct Row {
        int32_t angle;
        double w1, w2;
    } rows[] = {
        {256, 256 + 128, 256 - 128},   // pattern 0
        {257, 257 - 64, 257 + 32},     // 1
        {258, 258 + 64, 258 - 192},    // 2
        {259, 259 + 144, 259 - 48},    // 3
        {260, 260 + 96, 260 - 16},     // 4
        {261, 261 + 256, 261 - 64},    // 5
        {262, 262 + 16, 262 - 48},     // 6, as every other
        {319, 319 + 16, 319 - 48},     // 63
        {960, 64, 832},                // pattern 0, W1 wrapped past 1024
        {64 + 2, 130, 898},            // pattern 2, W2 wrapped below 0
    };
    for (const Row& r : rows) {
        reset_fx_world();
        EnemyMissileRecord* m = launch_test_missile(5, 200, 100, r.angle);
        ASSERT_NE(m, nullptr) << "launched at " << r.angle;
        EXPECT_EQ(m->pattern, r.angle % 64) << "launched at " << r.angle;
        EXPECT_EQ(m->turn, r.w1) << "launched at " << r.angle << ": its first waypoint";
        EXPECT_EQ(m->turn_decay, r.w2) << "launched at " << r.angle << ": its second waypoint";
    }
}

TEST_F(Missiles, LaunchPicksTheHalfAndAimsOnRequest)
{
    // Slots 0-31 taken: a low launcher goes to the upper half.
    for (int i = 0; i < MISSILE_HALF; i++) enemy_missile_pool[i].state = 2;
    spawn_missile(0, 100, 50, 60, 0);
    EXPECT_EQ(enemy_missile_pool[MISSILE_HALF].state, 1);
    // Launchers from slot 288 (draw layers 2 and 3) take the upper half first.
    clear_missile_pool();
    spawn_missile(0, 287, 50, 60, 0);
    EXPECT_EQ(enemy_missile_pool[0].state, 1) << "the launcher in slot 287";
    spawn_missile(0, 288, 50, 60, 0);
    EXPECT_EQ(enemy_missile_pool[MISSILE_HALF].state, 1) << "the launcher in slot 288";
    clear_missile_pool();
    for (int i = MISSILE_HALF; i < ENEMY_MISSILE_POOL_SIZE; i++) enemy_missile_pool[i].state = 2;
    spawn_missile(0, 288, 50, 60, 0);
    EXPECT_EQ(enemy_missile_pool[0].state, 1);

    // A negative angle aims at the player's first circle (the wreck's once
    // destroyed); the low bits of any other angle are kept.
    clear_missile_pool();
    spawn_missile(0, 0, 320, 84, -1);
    // Straight below: the zero dx counts as 0.0001, one step short of 256.
    EXPECT_DOUBLE_EQ(enemy_missile_pool[0].angle, 255.0);
    player_death_timer = 5;
    player_wreck_x = 200;
    player_wreck_y = 100;
    spawn_missile(0, 0, 320, 84, -1.0);
    EXPECT_DOUBLE_EQ(enemy_missile_pool[1].angle, 512.0);
    spawn_missile(0, 0, 320, 84, 1024 + 131);
    EXPECT_DOUBLE_EQ(enemy_missile_pool[2].angle, 131.0);
    EXPECT_DOUBLE_EQ(enemy_missile_pool[2].size, 32.0);
    EXPECT_DOUBLE_EQ(enemy_missile_pool[2].cull_margin, -1.0);

    area_cleared = 1;
    spawn_missile(0, 0, 320, 84, 0);
    EXPECT_EQ(enemy_missile_pool[3].state, 0);
}

// A launcher later in the frame may take the slot of a missile that ended
// earlier in it, with no run of the pool between: the new missile starts
// afresh. A rising mine (which passes through walls at first) ends; a homing
// missile takes its slot 8 px above the floor, heading down, and is stopped
// by the floor on its second frame (y 376 + 4.7 + 4.7).
TEST_F(Missiles, ASlotTakenAgainInTheFrameItWasFreedStartsAfresh)
{
    EnemyMissileRecord* mine = launch_test_missile(2, 200, 300, 0);
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(mine->collides, 0);
    mine->flash = MISSILE_FLASH;
    for (int f = 0; f < 5; f++) update_missile(mine);
    mine->state = 3;
    update_missile(mine);
    ASSERT_EQ(mine->state, 0);
    EnemyMissileRecord* m = launch_test_missile(0, 200, FX_FLOOR_Y - 8, 256);
    ASSERT_EQ(m, mine) << "the homing missile takes the freed slot";
    EXPECT_EQ(m->age, 1) << "its age counts from its own launch";
    EXPECT_EQ(m->flash, 0) << "it does not flash as the mine did";
    update_missile(m);
    EXPECT_EQ(m->state, 2) << "frame 1, above the floor";
    update_missile(m);
    EXPECT_EQ(m->state, 3) << "frame 2: the floor stops it";
}

TEST_F(Missiles, MissilesThatCannotFlyGiveTheirSlotBack)
{
    // Too far off screen for the routine's margin (in x alone): freed at
    // once, without its launch sound.
    se_volume = 100;
    se_handles[SE_ENEMY_MISSILE] = 1;
    se_cooldowns[SE_ENEMY_MISSILE] = 0;
    se_requests[SE_ENEMY_MISSILE] = 0;
    EXPECT_EQ(launch_test_missile(0, -200, 100, 0), nullptr);
    EXPECT_EQ((int)se_requests[SE_ENEMY_MISSILE], 0) << "the launch sound of a missile freed at once";
    EXPECT_NE(launch_test_missile(0, -100, 100, 0), nullptr);
    EXPECT_EQ((int)se_requests[SE_ENEMY_MISSILE], 1) << "the launch sound";
    // Kinds with no routine in the set, and kinds outside the table.
    standard_set = 1;
    EXPECT_EQ(launch_test_missile(2, 100, 100, 0), nullptr);
    EXPECT_EQ(launch_test_missile(3, 100, 100, 0), nullptr);
    EXPECT_EQ(launch_test_missile(9, 100, 100, 0), nullptr);
    standard_set = -1;   // no standard set loaded
    EXPECT_EQ(launch_test_missile(0, 100, 100, 0), nullptr);
    int live = 0;
    for (const EnemyMissileRecord& r : enemy_missile_pool) live += r.state != 0;
    EXPECT_EQ(live, 1);
}

// Each routine that may fly is heard at its launch, but the falling bomb.
TEST_F(Missiles, LaunchesAreHeardButTheFallingBombs)
{
    struct Row {
        const char* name;
        int32_t kind;
        int heard;
    } rows[] = {{"homing missile", 0, 1}, {"falling bomb", 1, 0}, {"pop-up dart", 4, 1}};
    se_volume = 100;
    se_handles[SE_ENEMY_MISSILE] = 1;
    for (const Row& r : rows) {
        reset_fx_world();
        se_cooldowns[SE_ENEMY_MISSILE] = 0;
        se_requests[SE_ENEMY_MISSILE] = 0;
        ASSERT_NE(launch_test_missile(r.kind, 200, 100, 0), nullptr) << r.name;
        EXPECT_EQ((int)se_requests[SE_ENEMY_MISSILE], r.heard) << r.name << ": its launch sound";
    }
}

TEST_F(Missiles, AShotDownMissileExplodes)
{
    EnemyMissileRecord* m = launch_test_missile(0, 200, 300, 0);
    ASSERT_NE(m, nullptr);
    place_test_shot(5, 200, 300, 20, 30);
    update_missile(m);
    EXPECT_EQ(m->state, 3);
    EXPECT_EQ(m->hp, -10);
    EXPECT_EQ(shot_state[5], SHOT_SPENT);
    EXPECT_EQ(shot_pending_state[5], SHOT_PENDING_SPENT);
    ASSERT_EQ(count_effects(1), 1);
    EXPECT_EQ(effect_pool[256].kind, 29);
    EXPECT_EQ(effect_pool[256].angle, 0);   // a shot's flash, not the blade's
    update_missile(m);                      // the end: a tiny burst, then free
    EXPECT_EQ(m->state, 0);
    EXPECT_EQ(count_effects(1), 1 + 6);

    // A weaker shot leaves it flying, flashing.
    m = launch_test_missile(0, 200, 300, 0);
    place_test_shot(5, 200, 300, 5, 30);
    update_missile(m);
    EXPECT_EQ(m->state, 2);
    EXPECT_EQ(m->hp, 5);
    EXPECT_EQ(m->flash, MISSILE_FLASH);
}

// A shot one short of a missile's hit points leaves it flying; one of
// exactly its hit points destroys it.
TEST_F(Missiles, EachRoutineTakesItsHitPoints)
{
    struct Row {
        const char* name;
        int16_t set;
        int32_t kind;
        int32_t hp;
    } rows[] = {
        {"homing missile", 0, 0, 10},
        {"pop-up dart", 0, 4, 10},
        {"torpedo, set 2", 1, 1, 192},
        {"torpedo, set 3", 2, 1, 32},
    };
    for (const Row& r : rows) {
        for (int32_t damage : {r.hp - 1, r.hp}) {
            reset_fx_world();
            standard_set = r.set;
            EnemyMissileRecord* m = launch_test_missile(r.kind, 200, 300, 0);
            ASSERT_NE(m, nullptr) << r.name;
            place_test_shot(5, 200, 300, damage, 30);
            update_missile(m);
            EXPECT_EQ(m->state, damage < r.hp ? 2 : 3) << r.name << " shot for " << damage;
        }
    }
}

// A destroyed missile's end on screen: the tiny burst (three outer flames,
// two inner and the blast, all on effect layer 1), then the slot is free.
TEST_F(Missiles, ADestroyedMissileEndsInATinyBurst)
{
    struct Row {
        const char* name;
        int16_t set;
        int32_t kind;
    } rows[] = {
        {"set 4 homing missile", 3, 0},
    };
    for (const Row& r : rows) {
        reset_fx_world();
        standard_set = r.set;
        EnemyMissileRecord* m = launch_test_missile(r.kind, 200, 300, 0);
        ASSERT_NE(m, nullptr) << r.name;
        m->state = 3;
        update_missile(m);
        EXPECT_EQ(m->state, 0) << r.name;
        EXPECT_EQ(count_effects(1), 6) << r.name << ": the pieces of its burst";
    }
}

TEST_F(Missiles, BeamsAndTrailShotsPassOnlyThroughWhatTheyDestroy)
{
    struct Case {
        int32_t kind, set, damage;
        bool beam;
        int32_t hp_after;
        bool shot_passes;
    } cases[] = {
        {0, 0, 5, true, 5, false},     // the beam is cut at the missile
        {0, 0, 20, true, -10, true},   // destroyed: the beam passes on
        {0, 0, 30, false, -20, true},  // a trail shot passes through hp 10
        {1, 1, 30, false, 162, false}, // and stops at the torpedo's 192
        {1, 2, 30, false, 2, false},   // and at the third set's torpedo's 32
    };
    for (const Case& c : cases) {
        reset_fx_world();
        standard_set = (int16_t)c.set;
        EnemyMissileRecord* m = launch_test_missile(c.kind, 200, 300, 0);
        ASSERT_NE(m, nullptr);
        if (c.beam) {
            place_test_shot(7, 100, 300, c.damage, 2);
            shot_is_beam[7] = 1;
            shot_origin_x[7] = 400;
            shot_origin_y[7] = 300;
            shot_beam_length[7] = 300;
        } else {
            place_test_shot(7, 200, 300, c.damage, 30);
            shot_trail_on[7] = 1;
        }
        update_missile(m);
        EXPECT_EQ(m->hp, c.hp_after) << "set " << c.set + 1 << " kind " << c.kind << ", damage "
                                     << c.damage;
        EXPECT_EQ(m->state, c.hp_after > 0 ? 2 : 3) << c.damage;
        if (c.beam) {
            EXPECT_EQ(shot_origin_x[7] == 400.0, c.shot_passes) << c.damage;
            if (!c.shot_passes) {
                // Cut at the point of the beam nearest the missile's first
                // circle, its centre. Set up at x 200, the missile flies one
                // frame before the test: from heading 0 it turns 8 x 1000 /
                // 2560 = 3.125 toward the player (angle 899, up and right),
                // to index 1020, and moves 4.7059 x cos(4 steps) = 4.70446.
                // A step of the heading would move the cut by 0.0006.
                EXPECT_NEAR(shot_origin_x[7], 204.704465, 1e-6) << c.damage;
                EXPECT_EQ(shot_origin_y[7], 300.0) << c.damage;
                EXPECT_NEAR(shot_beam_length[7], 104.704465, 1e-6) << c.damage;
            }
        } else {
            EXPECT_EQ(shot_state[7] == SHOT_ACTIVE, c.shot_passes) << c.damage;
        }
    }
}

TEST_F(Missiles, TouchingThePlayerHurtsAndDestroysTheMissile)
{
    struct Case {
        int16_t set;
        int32_t kind;
        int32_t player_hp, hp_after;
        int16_t state_after;
    } cases[] = {
        // A destroyed missile plays its end in the same run.
        {0, 0, PLAYER_HP_MAX, PLAYER_HP_MAX - 32, 0},
        {0, 1, PLAYER_HP_MAX, PLAYER_HP_MAX, 0},   // the bomb only bursts on contact
        {0, 0, 0, 0, 2},                           // nothing while the player has no HP
        {3, 0, PLAYER_HP_MAX, PLAYER_HP_MAX - 32, 0},   // the fourth set's homing missile
    };
    for (const Case& c : cases) {
        reset_fx_world();
        standard_set = c.set;
        player_hp = c.player_hp;
        EnemyMissileRecord* m = launch_test_missile(c.kind, 320, 184, 0);
        ASSERT_NE(m, nullptr);
        m->y = 184;   // back onto the player
        run_missiles(0, MISSILE_HALF);
        EXPECT_EQ(player_hp, c.hp_after) << "set " << c.set + 1 << " kind " << c.kind;
        EXPECT_EQ(m->state, c.state_after) << "set " << c.set + 1 << " kind " << c.kind;
    }
    // The bomb's end puts a blast that can hurt the player into the shot slots.
    reset_fx_world();
    EnemyMissileRecord* m = launch_test_missile(1, 320, 184, 0);
    m->state = 3;
    update_missile(m);
    EXPECT_EQ(shot_state[SHOT_ENEMY_FIRST], SHOT_NEW);
    EXPECT_EQ(shot_kind[SHOT_ENEMY_FIRST], SHOT_ENEMY_BLAST);
    EXPECT_DOUBLE_EQ(shot_size[SHOT_ENEMY_FIRST], 0.4);
    // On HARD and INSANE the bomb's blast is twice as large.
    reset_fx_world();
    difficulty = DIFFICULTY_HARD;
    m = launch_test_missile(1, 320, 184, 0);
    m->state = 3;
    update_missile(m);
    EXPECT_DOUBLE_EQ(shot_size[SHOT_ENEMY_FIRST], 0.8) << "the bomb's blast on HARD";

    // With every enemy shot slot taken the blast is left out: no live shot
    // is overwritten.
    reset_fx_world();
    for (int s = SHOT_ENEMY_FIRST; s < SHOT_SLOT_COUNT; s++) place_test_shot(s, 10, 10, 7, 2);
    m = launch_test_missile(1, 320, 184, 0);
    m->state = 3;
    update_missile(m);
    EXPECT_EQ(m->state, 0);
    for (int s = SHOT_ENEMY_FIRST; s < SHOT_SLOT_COUNT; s++) {
        EXPECT_EQ(shot_kind[s], SHOT_RIFLE) << s;
        EXPECT_EQ(shot_damage[s], 7) << s;
    }
}

TEST_F(Missiles, OnlyObjectsOfTheTopLayerStopAMissile)
{
    struct Case {
        int32_t slot;
        int16_t hit_mode;
        bool stops;
    } cases[] = {{OBJECT_LAYER_FIRST[3], HIT_TOUCH_AND_SHOT, true},
                 {OBJECT_LAYER_FIRST[3], HIT_SHOT_ONLY, true},
                 {OBJECT_LAYER_FIRST[3], HIT_TOUCH_ONLY, false},
                 {200, HIT_TOUCH_AND_SHOT, false}};
    for (const Case& c : cases) {
        reset_fx_world();
        EnemyMissileRecord* m = launch_test_missile(0, 200, 300, 0);
        ASSERT_NE(m, nullptr);
        ObjectRecord* o = &object_pool[c.slot];
        o->slot = (int16_t)c.slot;
        init_object(o);
        raise_object_high_water(c.slot, 0);
        o->state = STATE_ACTIVE;
        o->x = 205;
        o->y = 300;
        o->hit_r[0] = 16;
        o->hit_mode = c.hit_mode;
        o->hp = 100;
        update_missile(m);
        EXPECT_EQ(m->state, c.stops ? 3 : 2) << c.slot << " " << c.hit_mode;
        EXPECT_EQ(o->hp, c.stops ? 100 - 32 : 100) << c.slot << " " << c.hit_mode;
    }
}

// Far along the map with the view moved there, a missile puffs its smoke
// and bursts on screen: the view's offset counts in full, whatever the
// layers' parallax.
TEST_F(Missiles, AMissileWhereTheViewHasMovedPuffsAndBursts)
{
    view_offset_x = -1200;   // the view spans x 1200..1840
    EnemyMissileRecord* m = launch_test_missile(0, 1300, 184, 0);
    ASSERT_NE(m, nullptr);
    for (int f = 0; f < 8; f++) update_missile(m);
    EXPECT_EQ(count_effects(1), 1) << "the smoke puff of age 8";
    m->state = 3;
    update_missile(m);
    EXPECT_EQ(m->state, 0);
    EXPECT_EQ(count_effects(1), 1 + 6) << "the smoke puff and the tiny burst";
}

TEST_F(Missiles, AClearedAreaEndsEveryFlyingMissile)
{
    EnemyMissileRecord* m = launch_test_missile(0, 200, 300, 0);
    ASSERT_NE(m, nullptr);
    area_cleared = 1;
    update_missile(m);
    EXPECT_EQ(m->state, 3);
    update_missile(m);
    EXPECT_EQ(m->state, 0);

    // So does the bullet purge, from its last frame on.
    reset_fx_world();
    m = launch_test_missile(0, 200, 300, 0);
    ASSERT_NE(m, nullptr);
    bullet_purge_timer = 1;
    update_missile(m);
    bullet_purge_timer = 0;
    EXPECT_EQ(m->state, 3) << "a flying missile while the purge timer is 1";

    // The cluster missile's bullet is not thrown either.
    reset_fx_world();
    standard_set = 3;
    m = launch_test_missile(1, 200, 300, 0);
    m->state = 3;
    update_missile(m);
    EXPECT_EQ(count_bullets(21), 1);
    m = launch_test_missile(1, 200, 300, 0);
    area_cleared = 1;
    update_missile(m);
    update_missile(m);
    EXPECT_EQ(m->state, 0);
    EXPECT_EQ(count_bullets(21), 1);
}
