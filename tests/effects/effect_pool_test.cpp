#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "platform/kit.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "tests/effects/fx_world.h"

class EffectPool : public ::testing::Test {
protected:
    void SetUp() override { reset_fx_world(); }
    // Area pieces (kind 30) in layer 1, from x 100 a step apart, after their
    // set-up step: the pictures they start on, slot by slot from 256.
    static std::vector<int16_t> start_area_pieces(int16_t area, int count, double step, double y)
    {
        area_number = area;
        for (int i = 0; i < count; i++) spawn_effect(30, 1, 100 + step * i, y, 0, 0, 0, 1.0);
        run_effect_layer(1);
        std::vector<int16_t> first;
        for (int i = 0; i < count; i++) first.push_back(effect_pool[256 + i].frame);
        return first;
    }
};

TEST_F(EffectPool, LayersTakeTheirOwnSlotsAndFillUp)
{
    // Layer 2 has only 40 slots.
    for (int i = 0; i < 40; i++) EXPECT_EQ(spawn_effect(0, 2, 10, 10, 0, 0, 0, 1.0), 600 + i);
    EXPECT_EQ(spawn_effect(0, 2, 10, 10, 0, 0, 0, 1.0), -1);
    EXPECT_EQ(find_free_effect(2), -1);
    EXPECT_EQ(spawn_effect(0, 1, 10, 10, 0, 0, 0, 1.0), 256);
    // Any other layer number is layer 0.
    EXPECT_EQ(spawn_effect(0, 7, 10, 10, 0, 0, 0, 1.0), 0);
    EXPECT_EQ(spawn_effect(0, -1, 10, 10, 0, 0, 0, 1.0), 1);
    for (int s = 2; s < 256; s++) effect_pool[s].state = 2;
    EXPECT_EQ(spawn_effect(0, 0, 10, 10, 0, 0, 0, 1.0), -1);
}

TEST_F(EffectPool, SpawnSetsTheRecordAndAKindAbove100Decelerates)
{
    int32_t slot = spawn_effect(103, 1, 50, 60, 3.2, 256, 100, 0.5);
    ASSERT_GE(slot, 0);
    const EffectRecord& e = effect_pool[slot];
    EXPECT_EQ(e.state, 1);
    EXPECT_EQ(e.kind, 3);
    EXPECT_EQ(e.decelerating, 1);
    EXPECT_DOUBLE_EQ(e.decel, 0.1);
    EXPECT_DOUBLE_EQ(e.vx, 0.0);
    EXPECT_DOUBLE_EQ(e.vy, 3.2);
    EXPECT_EQ(e.rotation, 100);
    EXPECT_EQ(e.size, 60);
    EXPECT_EQ(e.alpha, 255);
    EXPECT_DOUBLE_EQ(e.scale, 0.5);

    // A slot given back and taken again does not keep the old deceleration.
    effect_pool[slot].state = 0;
    ASSERT_EQ(spawn_effect(2, 1, 50, 60, 3.2, 0, 0, 1.0), slot);
    EXPECT_EQ(effect_pool[slot].decelerating, 0);
    EXPECT_DOUBLE_EQ(effect_pool[slot].decel, 0.0);

    int32_t fixed = spawn_effect_screen_fixed(26, 1, 2, 0, 5);
    ASSERT_GE(fixed, 256);
    EXPECT_EQ(effect_pool[fixed].no_drift, 1);
    int32_t framed = spawn_effect_at_frame(23, 3, 1, 2, 1.0, 640, 0);
    ASSERT_GE(framed, 256);
    EXPECT_EQ(effect_pool[framed].frame, 3);
}

// Pieces with no routine in the current area, and kinds outside the table,
// give their slots back on their first run; the others are set up and run.
TEST_F(EffectPool, RecordsWithoutARoutineAreFreed)
{
    struct Case {
        int16_t area;
        int32_t kind;
        bool lives;
    } cases[] = {
        {2, 30, false}, {2, 31, false}, {10, 32, false}, {1, 30, true},
        {35, 31, true}, {43, 32, true}, {2, 0, true},
    };
    for (const Case& c : cases) {
        reset_fx_world();
        area_number = c.area;
        int32_t slot = spawn_effect(c.kind, 1, 100, 100, 0, 0, 0, 1.0);
        ASSERT_GE(slot, 0);
        run_effect_layer(1);
        EXPECT_EQ(effect_pool[slot].state, c.lives ? 2 : 0) << c.area << " " << c.kind;
    }
    reset_fx_world();
    int32_t slot = spawn_effect(40, 1, 100, 100, 0, 0, 0, 1.0);
    effect_pool[slot + 1] = effect_pool[slot];
    effect_pool[slot + 1].kind = -3;
    run_effect_layer(1);
    EXPECT_EQ(effect_pool[slot].state, 0);
    EXPECT_EQ(effect_pool[slot + 1].state, 0);
}

// What each kind's first step sets: its culling margin, blend and alpha.
TEST_F(EffectPool, EachKindSetsUpItsLook)
{
    struct Row {
        int32_t kind;
        int16_t size, blend, alpha;
        int16_t frame = 0;   // the picture the spawner gave it
        int16_t area = 2;
    } rows[] = {
        {13, 48, EFFECT_ALPHA, 255},   // the large debris
        {14, 32, EFFECT_ALPHA, 255},
        {15, 24, EFFECT_ALPHA, 255},
        {21, 40, EFFECT_ALPHA, 255},   // the thrown fragment
        {8, 8, 0, 255, 2},             // a casing of picture 2
        {30, 19, EFFECT_ALPHA, 255, 0, 18},      // area 18's falling piece
        {31, 32, EFFECT_ADDITIVE, 255, 0, 35},   // area 35's blast pieces
        {32, 12, 0, 255, 0, 35},
    };
    for (const Row& r : rows) {
        reset_fx_world();
        area_number = r.area;
        int32_t slot = spawn_effect(r.kind, 1, 100, 100, 0, 0, 0, 1.0);
        ASSERT_GE(slot, 0);
        effect_pool[slot].frame = r.frame;
        run_effect_layer(1);
        const EffectRecord& e = effect_pool[slot];
        EXPECT_EQ(e.size, r.size) << "kind " << r.kind << " in area " << r.area << ", frame "
                                  << r.frame << ": its culling margin";
        EXPECT_EQ(e.blend, r.blend) << "kind " << r.kind << " in area " << r.area
                                    << ": its blend";
        EXPECT_EQ(e.alpha, r.alpha) << "kind " << r.kind << " in area " << r.area
                                    << ": its alpha";
    }
}

// How many steps each kind lives, put on screen at rest: the step that
// frees it counts. A frame advancing every n ticks reaches frame c at step
// c x n.
TEST_F(EffectPool, EachKindLivesItsFrames)
{
    struct Row {
        const char* what;
        int16_t area;
        int32_t kind;
        double speed, angle;
        int steps;
    } rows[] = {
        // Given a speed, the flash plays frames 6-11 instead of 0-5.
        {"flash, frames 6-11 of 2 ticks", 1, 25, 1, 0, 12},
        {"area 1 piece, past frame 6 at 9 ticks", 1, 30, 0, 0, 63},
        // The slow particles: 12 frames of 6 ticks.
        {"large smoke", 2, 10, 0, 0, 72},
        {"smoke", 2, 11, 0, 0, 72},
        {"small smoke", 2, 12, 0, 0, 72},
        {"area 42 floor smoke, past frame 5 at 11 ticks", 42, 31, 0, 255, 66},
        // Smoke puffs, with or without the ride's drift, and area 35's blast
        // pieces: 6 frames of 4 ticks.
        {"smoke puff", 2, 26, 0, 0, 24},
        {"smoke puff drifting with a ride", 2, 26, 0, 1, 24},
        {"area 35 blast piece", 35, 31, 0, 0, 24},
        // A shot's hit flash plays frames 0-5 at 3 ticks, the blade's (given
        // an angle) frames 6-10 at 4.
        {"shot's hit flash, past frame 5 at 3 ticks", 2, 29, 0, 0, 18},
        {"blade's hit flash, frames 6-10 at 4 ticks", 2, 29, 0, 300, 20},
    };
    for (const Row& r : rows) {
        reset_fx_world();
        area_number = r.area;
        int32_t slot = spawn_effect(r.kind, 1, 200, 200, r.speed, (int32_t)r.angle, 0, 1.0);
        ASSERT_GE(slot, 0);
        int steps = 0;
        while (effect_pool[slot].state != 0 && steps < 400) {
            run_effect_layer(1);
            steps++;
        }
        EXPECT_EQ(steps, r.steps) << "kind " << r.kind << " (" << r.what << ") in area "
                                  << r.area << ": steps it lives";
    }
}

// Each kind put at (x0, 200) and stepped n times, one coordinate read.
// RIDING: the scenery drifts 1 px down a frame and the carried player moves
// 2 px right (scroll_dy, ride_vx); FLYING: the player flies freely, carried
// 2 px right a frame.
TEST_F(EffectPool, EachKindMovesAsItSteps)
{
    enum class Reading { X, Y };
    using R = Reading;
    enum World { PLAIN, RIDING, FLYING };
    struct Row {
        const char* what;
        int16_t area;
        int32_t kind;
        double speed, angle;
        World world;
        int steps;
        Reading reading;
        double expected;
        double x0 = 200;
    } rows[] = {
        // The large burst neither falls nor drifts with the scenery.
        {"large burst", 1, 27, 0, 0, RIDING, 3, R::Y, 200},
        // A smoke puff given angle 1 moves with the carried player.
        {"smoke puff drifting with a ride", 1, 26, 0, 1, RIDING, 3, R::X, 206},
        // Area 42's floor smoke: kind 31 goes left 6 a step and stops at
        // x 192, kind 32 goes right and does not stop there.
        {"area 42 floor smoke", 42, 31, 0, 255, PLAIN, 3, R::X, 192},
        {"area 42 floor smoke", 42, 32, 0, 0, PLAIN, 3, R::X, 168, 150},
        // Area 6's pieces fall faster by the single-precision 0.16 a step,
        // from rest: 0 + 0.16 + 0.32 after three steps.
        {"area 6 falling piece", 6, 30, 0, 0, PLAIN, 3, R::Y, 200 + 3 * (double)0.16f},
        // The flash stays where it was put, though given a speed.
        {"flash given a speed", 1, 25, 1, 0, PLAIN, 3, R::X, 200},
        // A casing given no speed drifts with the carried player only in
        // free flight.
        {"casing", 1, 8, 0, 0, FLYING, 3, R::X, 206},
        {"casing", 1, 8, 0, 0, RIDING, 3, R::X, 200},
    };
    for (const Row& r : rows) {
        reset_fx_world();
        area_number = r.area;
        ride_vx = r.world == PLAIN ? 0.0 : 2.0;
        flight_mode = r.world == FLYING ? 1 : 0;
        scroll_dx = 0.0;
        scroll_dy = r.world == RIDING ? 1.0 : 0.0;
        int32_t slot = spawn_effect(r.kind, 1, r.x0, 200, r.speed, (int32_t)r.angle, 0, 1.0);
        ASSERT_GE(slot, 0);
        for (int s = 0; s < r.steps; s++) run_effect_layer(1);
        const EffectRecord& e = effect_pool[slot];
        double position = r.reading == R::X ? e.x : e.y;
        EXPECT_NEAR(position, r.expected, 1e-9)
            << "kind " << r.kind << " (" << r.what << ") in area " << r.area
            << (r.world == RIDING ? ", riding" : r.world == FLYING ? ", flying" : "") << ": "
            << (r.reading == R::X ? "x" : "y") << " after step " << r.steps;
    }
    ride_vx = scroll_dy = 0.0;
    flight_mode = 0;
}

TEST_F(EffectPool, BlastsOfKind3AlternateBlendingBySlot)
{
    spawn_effect(3, 1, 100, 100, 0, 0, 0, 1.0);
    spawn_effect(3, 1, 100, 100, 0, 0, 0, 1.0);
    run_effect_layer(1);
    EXPECT_EQ(effect_pool[256].blend, EFFECT_ADDITIVE);
    EXPECT_EQ(effect_pool[257].blend, EFFECT_ALPHA);
}

// A kind-0 particle given as 100 lives 12 frames of 5 ticks: it slows by
// 1/32 of its speed per frame, rests 24 frames, then comes back faster and
// faster along its line.
TEST_F(EffectPool, DeceleratingParticleStopsRestsAndReturns)
{
    int32_t slot = spawn_effect(100, 1, 100, 100, 3.2, 0, 0, 1.0);
    const EffectRecord& e = effect_pool[slot];
    int steps = 0, stopped_at = -1, returning_at = -1;
    double furthest = 0;
    while (e.state != 0 && steps < 100) {
        run_effect_layer(1);
        steps++;
        if (e.state == 0) break;
        if (e.x > furthest) furthest = e.x;
        if (stopped_at < 0 && e.speed == 0.0) stopped_at = steps;
        if (returning_at < 0 && e.speed < 0.0) returning_at = steps;
    }
    EXPECT_EQ(steps, 60);
    EXPECT_EQ(stopped_at, 32);      // 3.2 lost 0.1 at a time
    EXPECT_EQ(returning_at - stopped_at, 24);
    // Its first step moves at the launch speed, then 3.2, 3.1, ... 0.1:
    // 100 + 3.2 + 52.8.
    EXPECT_NEAR(furthest, 156.0, 1e-9);
    EXPECT_NEAR(e.x, 156.0 - 0.05 - 0.1, 1e-9);   // it came back: half the slowing
    // It fell by the single-precision 0.03 gathered over 58 steps:
    // 0.03 x (1 + 2 + ... + 58).
    EXPECT_NEAR(e.y, 100.0 + 1711 * (double)0.03f, 1e-9);
    EXPECT_EQ(e.alpha, 255 - 5 * 16 - 5 * 16);   // faded over its last two frames
}

TEST_F(EffectPool, CasingHopsOnceWithTheSpinReversed)
{
    int32_t slot = spawn_effect(8, 0, 200, 370, 1.0, 0, 0, 1.0);
    const EffectRecord& e = effect_pool[slot];
    int steps = 0;
    while (e.state != 0 && e.phase == 0 && steps < 50) {
        run_effect_layer(0);
        steps++;
    }
    ASSERT_EQ(e.phase, 1);
    EXPECT_DOUBLE_EQ(e.vy, -1.9);
    EXPECT_DOUBLE_EQ(e.vx, 0.0);
    EXPECT_EQ(e.angle, 8);          // was -8 while flying right
    EXPECT_EQ(e.rotation, 960);
    EXPECT_DOUBLE_EQ(e.y, FX_FLOOR_Y);
    for (steps = 0; e.state != 0 && steps < 50; steps++) {
        run_effect_layer(0);
        EXPECT_EQ(e.phase, 1) << "step " << steps + 1 << " after the hop";
        EXPECT_LE(e.y, FX_FLOOR_Y) << "step " << steps + 1 << " after the hop";
    }
    EXPECT_EQ(e.state, 0);
    // It rose and fell back to the floor, where it went: -1.9 k + 0.24 k (k + 1) / 2
    // first comes back to 0 at step k = 15.
    EXPECT_EQ(steps, 15);

    // With the floor gone after its hop it falls on until its speed
    // -1.9 + 0.24 k reaches 1.9: 1.70 at step 15, 1.94 at step 16.
    ASSERT_EQ(spawn_effect(8, 0, 200, 370, 1.0, 0, 0, 1.0), slot);
    for (steps = 0; e.state != 0 && e.phase == 0 && steps < 50; steps++) run_effect_layer(0);
    ASSERT_EQ(e.phase, 1);
    map_collision[12][200 / 32] = 0;
    for (steps = 1; steps <= 15; steps++) {
        run_effect_layer(0);
        ASSERT_EQ(e.state, 2) << "step " << steps << " after the hop, falling at " << e.vy;
    }
    run_effect_layer(0);
    EXPECT_EQ(e.state, 0) << "step 16 after the hop, falling at " << e.vy;
}

TEST_F(EffectPool, ThrownFragmentFliesTenFramesAtMostThenRollsOrGoes)
{
    // In the air: gone once its age passes 9.
    int32_t slot = spawn_effect(21, 0, 200, 100, 2.0, 128, 0, 1.0);
    run_effect_frames(0, 9);
    EXPECT_EQ(effect_pool[slot].state, 2);
    EXPECT_EQ(effect_pool[slot].frame, 11);
    run_effect_frames(0, 1);
    EXPECT_EQ(effect_pool[slot].state, 0);

    // Against a wall: gone on the frame after the hit.
    for (int r = 0; r < 12; r++) map_collision[r][10] = 1;   // x 320..351
    slot = spawn_effect(21, 0, 300, 200, 16.0, 0, 0, 1.0);
    run_effect_frames(0, 2);
    EXPECT_EQ(effect_pool[slot].phase, 2);
    EXPECT_DOUBLE_EQ(effect_pool[slot].x, 316.0);
    run_effect_frames(0, 1);
    EXPECT_EQ(effect_pool[slot].state, 0);

    // On the floor: it lands and rolls right along it for 24 ticks (on flat
    // ground at the height where it landed).
    slot = spawn_effect(21, 0, 100, 360, 8.0, 64, 0, 1.0);
    const EffectRecord& e = effect_pool[slot];
    int steps = 0;
    while (e.phase == 0 && e.state != 0 && steps < 10) {
        run_effect_layer(0);
        steps++;
    }
    ASSERT_EQ(e.phase, 1);
    EXPECT_EQ(e.frame, 0);
    run_effect_frames(0, 1);
    double x = e.x, y = e.y;
    run_effect_frames(0, 2);
    EXPECT_DOUBLE_EQ(e.y, y);
    EXPECT_LT(e.y, FX_FLOOR_Y);
    EXPECT_DOUBLE_EQ(e.x, x + 2 * 6.4);
    run_effect_frames(0, 20);
    EXPECT_EQ(e.state, 2);   // the 24th tick after landing ends it
    run_effect_frames(0, 1);
    EXPECT_EQ(e.state, 0);
}

// Area 6's falling pieces start on one of six pictures at random and step
// on every fifth tick, back to the first after the sixth.
TEST_F(EffectPool, AreaPiecesOf6CycleSixPicturesEveryFiveTicks)
{
    const int pieces = 24;
    const std::vector<int16_t> first = start_area_pieces(6, pieces, 20, 50);
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{0, 1, 2, 3, 4, 5}))
        << "the pictures the pieces start on";
    std::vector<int> steps_stepping;
    for (int step = 2; step <= 36; step++) {
        int16_t before = effect_pool[256].frame;
        run_effect_layer(1);
        if (effect_pool[256].frame != before) steps_stepping.push_back(step);
    }
    EXPECT_EQ(steps_stepping, (std::vector<int>{5, 10, 15, 20, 25, 30, 35}))
        << "steps on which the first piece changes its picture";
    for (int i = 0; i < pieces; i++) {
        ASSERT_EQ(effect_pool[256 + i].state, 2) << "piece " << i;
        EXPECT_EQ(effect_pool[256 + i].frame, (first[i] + 7) % 6) << "piece " << i
                                                                   << " after 7 pictures";
    }
}

// Area 18's falling pieces each show one of four pictures, drawn at their
// set-up, and keep it while the debris step under it cycles its frames.
TEST_F(EffectPool, AreaPiecesOf18KeepOneOfFourPictures)
{
    const int pieces = 32;
    const std::vector<int16_t> first = start_area_pieces(18, pieces, 10, 100);
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{0, 1, 2, 3}))
        << "the pictures the pieces show";
    run_effect_frames(1, 12);   // the debris step's frame moves at ages 4, 8 and 12
    for (int i = 0; i < pieces; i++) {
        ASSERT_EQ(effect_pool[256 + i].state, 2) << "piece " << i;
        EXPECT_EQ(effect_pool[256 + i].frame, first[i]) << "piece " << i << " after 13 steps";
    }
}

// Area 42's smoke falls 9 px a step and settles at y 3104 (on the step that
// reaches it exactly too), spreading there once, one piece each way.
TEST_F(EffectPool, AreaSmokeOf42SettlesAndSpreadsOnce)
{
    struct Row {
        double y0, y1;   // at its spawn, after its first step
    } rows[] = {{3086, 3095}, {3094.5, 3103.5}};
    for (const Row& r : rows) {
        reset_fx_world();
        area_number = 42;
        int32_t slot = spawn_effect(30, 1, 300, r.y0, 0, 200, 0, 1.0);
        run_effect_frames(1, 1);
        EXPECT_EQ(effect_pool[slot].alpha, 100);
        EXPECT_DOUBLE_EQ(effect_pool[slot].y, r.y1) << "from y " << r.y0 << ", step 1";
        EXPECT_EQ(count_effects(0), 0) << "from y " << r.y0 << ": spread on step 1";
        run_effect_frames(1, 1);
        EXPECT_DOUBLE_EQ(effect_pool[slot].y, 3104.0) << "from y " << r.y0 << ", step 2";
        EXPECT_EQ(count_effects(0), 2) << "from y " << r.y0 << ": pieces after step 2";
        run_effect_frames(1, 2);
        EXPECT_DOUBLE_EQ(effect_pool[slot].y, 3104.0) << "from y " << r.y0 << ", step 4";
        EXPECT_EQ(count_effects(0), 2) << "from y " << r.y0 << ": pieces after step 4";
        EXPECT_EQ(effect_pool[0].kind, 31);
        EXPECT_EQ(effect_pool[0].angle, 200);
        EXPECT_EQ(effect_pool[1].kind, 32);
    }
}

TEST_F(EffectPool, ShakeOffsetsStayWithinHalfTheAmplitude)
{
    start_screen_shake(30);
    const int32_t climb[] = {2, 4, 6, 8, 8};
    for (int f = 0; f < 30; f++) {
        update_screen_shake();
        EXPECT_EQ(shake_amplitude, climb[f < 4 ? f : 4]) << "shake frame " << f + 1;
        EXPECT_LE(std::abs(shake_dx), shake_amplitude / 2) << "shake frame " << f + 1;
        EXPECT_LE(std::abs(shake_dy), shake_amplitude / 2) << "shake frame " << f + 1;
        EXPECT_EQ(shake_active, 1) << "shake frame " << f + 1;
    }
    update_screen_shake();   // the frame past the length drops its offsets
    EXPECT_EQ(shake_active, 0);
    EXPECT_EQ(shake_dx, 0);
    EXPECT_EQ(shake_dy, 0);
    for (int f = 0; f < 3; f++) update_screen_shake();
    EXPECT_EQ(shake_amplitude, 5);
    for (int f = 0; f < 10; f++) update_screen_shake();
    EXPECT_EQ(shake_amplitude, 0) << "an idle shake dies away to nothing";

    // A shake restarted from an odd remainder climbs past 8 once.
    shake_amplitude = 7;
    start_screen_shake(5);
    update_screen_shake();
    EXPECT_EQ(shake_amplitude, 9);
    EXPECT_LE(std::abs(shake_dx), 4);

    // A shake of length 0 shows nothing but still raises the amplitude.
    shake_amplitude = 0;
    start_screen_shake(0);
    update_screen_shake();
    EXPECT_EQ(shake_amplitude, 2);
    EXPECT_EQ(shake_dx, 0);
    EXPECT_EQ(shake_dy, 0);
    EXPECT_EQ(shake_active, 0);
}

TEST_F(EffectPool, ShakeOffsetsSpreadBothWaysOverTheWholeRange)
{
    KitSrand(12345);
    int lo = 0, hi = 0;
    for (int n = 0; n < 200; n++) {
        shake_amplitude = 8;
        start_screen_shake(2);
        update_screen_shake();           // amplitude 8 (it stays at 8 once there)
        for (int32_t d : {shake_dx, shake_dy}) {
            if (d < lo) lo = d;
            if (d > hi) hi = d;
        }
    }
    // Truncation toward zero: -4 and 4 need a draw of exactly 0 or 10000.
    EXPECT_EQ(lo, -3);
    EXPECT_EQ(hi, 3);
    shake_active = shake_amplitude = shake_dx = shake_dy = 0;
}
