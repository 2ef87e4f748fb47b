/*
 * Tests for nozzle objects, kind 30, spawned at cell (10, 5) and updated as slot 400. Variants 0-3
 * pick the orientation, which sets the jet angle and the solid cells around the nozzle. Variants
 * 4, 8 and 12 pick the beat mode: group 1 fires on count 1 and group 0 half a beat later. A jet is
 * tracked through counter_b: nonzero while it runs and back to 0 when it ends, so the tests detect
 * starts as a 0-to-nonzero change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/balance.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "front/sound.h"
#include "player/shots.h"
#include "stage3_press/press_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"

namespace {

using Nozzles = PressWorks;

constexpr int NOZZLE_SLOT = 400;

// The update here is the set-up frame. The default cell matches the 5x5 window scanned below.
ObjectRecord* make_nozzle(int16_t variant, int32_t col = 10, int32_t row = 5)
{
    ObjectRecord* o = spawn_at_cell(NOZZLE_SLOT, 30, col, row, variant);
    update_object(o, NOZZLE_SLOT);
    return o;
}

TEST_F(Nozzles, OrientationWallsItInAndAimsTheJet)
{
    // Expected solid rectangle, columns c0-c1 and rows r0-r1, plus the jet angle. Variant 0 fills
    // columns 9-11 by rows 4-5, and variant 2 fills columns 9-10 by rows 4-6: six cells either
    // way.
    struct Case {
        int16_t variant;
        int32_t c0, c1, r0, r1;
        double angle;
    } cases[] = {
        {0, 9, 11, 4, 5, 256}, {1, 9, 11, 5, 6, 768}, {2, 9, 10, 4, 6, 0}, {3, 10, 11, 4, 6, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        reset_press_world();
        ObjectRecord* o = make_nozzle(c.variant);
        EXPECT_DOUBLE_EQ(o->angle_f, c.angle);
        EXPECT_EQ(o->frame, -1);
        EXPECT_EQ(o->hit_mode, HIT_NEITHER);
        EXPECT_EQ(o->hp, -1);
        int32_t solid = 0;
        // Scans columns 8-12 by rows 3-7 around the nozzle, so both the cells that should be solid
        // and their neighbours are checked.
        for (int32_t r = 3; r <= 7; r++)
            for (int32_t col = 8; col <= 12; col++) {
                bool inside = col >= c.c0 && col <= c.c1 && r >= c.r0 && r <= c.r1;
                EXPECT_EQ(map_collision[r][col] == 1, inside) << col << "," << r;
                solid += map_collision[r][col] == 1;
            }
        EXPECT_EQ(solid, 6);
    }
}

// A jet lasts 26 + 3 x difficulty frames and puffs every 4 frames from its
// first (frame 1 here).
TEST_F(Nozzles, JetLengthByDifficulty)
{
    struct Case { int16_t difficulty; int32_t length; };
    for (const Case& c : {Case{DIFFICULTY_EASY, 26}, Case{DIFFICULTY_NORMAL, 29},
                          Case{DIFFICULTY_HARD, 32}, Case{DIFFICULTY_INSANE, 35}}) {
        SCOPED_TRACE(c.difficulty);
        reset_press_world();
        difficulty = c.difficulty;
        ObjectRecord* o = make_nozzle(4);   // beat group 1: the jet starts on count 1
        clear_sounds();
        std::vector<int32_t> puffs;
        int32_t frames = 0;
        // Runs until counter_b returns to 0. The cap of 100 stops a jet that never ends.
        do {
            const int32_t shots = count_enemy_shots(SHOT_WALL_JET);
            update_object(o, NOZZLE_SLOT);
            frames++;
            if (count_enemy_shots(SHOT_WALL_JET) > shots) puffs.push_back(frames);
            if (frames == 1) {
                EXPECT_EQ(se_requests[SE_FLAME], 1);
            }
        } while (o->counter_b != 0 && frames < 100);
        // The fixture's default difficulty of 1 gives 26 + 3 = 29 here, the NORMAL row.
        EXPECT_EQ(frames, c.length);
        // For NORMAL this is every(1, 4, 30): puffs on 1, 5, ..., 29, the last on the jet's final
        // frame.
        EXPECT_EQ(puffs, every(1, 4, c.length + 1));
    }
}

// Group 1 blows on count 1 of each beat of 96 (scaled by the second balance
// entry: 528, 245, 153 and 96 frames), group 0 half a beat (264, 122, 76 and
// 48) later; modes 2 and 3 pick their group by the difficulty.
TEST_F(Nozzles, BeatGroups)
{
    // first and second are the frames of the first two jet starts. On NORMAL, group 1 starts on 1
    // and 1 + 245 = 246, and group 0 on 1 + 122 = 123 and 123 + 245 = 368.
    struct Case {
        int16_t variant, difficulty, group;
        int32_t first, second;
    } cases[] = {
        {0, DIFFICULTY_NORMAL, 0, 123, 368}, {4, DIFFICULTY_NORMAL, 1, 1, 246},
        {8, DIFFICULTY_NORMAL, 0, 123, 368}, {8, DIFFICULTY_HARD, 1, 1, 154},
        {12, DIFFICULTY_EASY, 1, 1, 529},    {12, DIFFICULTY_INSANE, 0, 49, 145},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << ", difficulty " << c.difficulty);
        reset_press_world();
        difficulty = c.difficulty;
        ObjectRecord* o = make_nozzle(c.variant);
        // counter_a holds the group chosen at set-up.
        EXPECT_EQ(o->counter_a, c.group);
        std::vector<int32_t> starts;
        // Runs one frame past the second start so it is seen.
        for (int32_t f = 1; f <= c.second + 1; f++) {
            bool idle = o->counter_b == 0;
            update_object(o, NOZZLE_SLOT);
            if (idle && o->counter_b != 0) starts.push_back(f);
        }
        EXPECT_EQ(starts, (std::vector<int32_t>{c.first, c.second}));
    }
}

// A nozzle more than 560 px off the view (its screen x below -560 or above
// 640 + 560) starts no jet; one that started runs to its end.
TEST_F(Nozzles, FarOffTheViewStartsNoJetButFinishesOne)
{
    ObjectRecord* o = make_nozzle(4);
    // Group 1's jet starts on this first running frame.
    update_object(o, NOZZLE_SLOT);
    ASSERT_GT(o->counter_b, 0);
    // Moves the view so the nozzle's screen x becomes -561, beyond the limit, while its jet is
    // already running.
    view_offset_x = -(o->x + 561);
    int32_t frames = 1;
    ASSERT_TRUE(wait_until(
        100, "the jet never ended", [&] { return o->counter_b == 0; },
        [&] { update_object(o, NOZZLE_SLOT); }, &frames));
    // The full NORMAL jet length is still reached despite the nozzle now being off the view.
    EXPECT_EQ(frames + 1, 29);

    struct Case { double screen_x; bool starts; };
    // Both limits are inclusive: -560 and 1200 still start, while -561 and 1201 do not.
    for (const Case& c : {Case{-561.0, false}, Case{-560.0, true}, Case{1200.0, true},
                          Case{1201.0, false}}) {
        SCOPED_TRACE(c.screen_x);
        reset_press_world();
        o = make_nozzle(4);   // its beats fall on counts 1, 246, ...
        view_offset_x = c.screen_x - o->x;
        int32_t started = 0;
        // 490 frames include the starts on counts 1 and 246 but end before the third.
        for (int32_t f = 0; f < 2 * 245; f++) {
            bool idle = o->counter_b == 0;
            update_object(o, NOZZLE_SLOT);
            started += idle && o->counter_b != 0;
        }
        EXPECT_EQ(started, c.starts ? 2 : 0);
    }
}

}  // namespace
