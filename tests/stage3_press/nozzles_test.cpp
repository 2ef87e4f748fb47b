#include <gtest/gtest.h>

#include "core/balance.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "front/sound.h"
#include "player/shots.h"
#include "stage3_press/press_fixture.h"
#include "support/hazards_world.h"

namespace {

using Nozzles = PressWorks;

constexpr int SLOT = 400;

ObjectRecord* make_nozzle(int16_t variant, int32_t col = 10, int32_t row = 5)
{
    ObjectRecord* o = spawn_at_cell(SLOT, 30, col, row, variant);
    update_object(o, SLOT);
    return o;
}

TEST_F(Nozzles, OrientationWallsItInAndAimsTheJet)
{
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
        for (int32_t r = 3; r <= 7; r++)
            for (int32_t col = 8; col <= 12; col++) {
                bool inside = col >= c.c0 && col <= c.c1 && r >= c.r0 && r <= c.r1;
                EXPECT_EQ(map_collision[r][col] == 1, inside) << col << "," << r;
                solid += map_collision[r][col] == 1;
            }
        EXPECT_EQ(solid, 6);
    }
}

// A jet lasts 26 + 3 x difficulty frames and puffs every 4 frames from its first.
TEST_F(Nozzles, JetLengthByDifficulty)
{
    const int32_t puffs[] = {7, 8, 8, 9};
    for (int16_t d = DIFFICULTY_EASY; d <= DIFFICULTY_INSANE; d++) {
        SCOPED_TRACE(d);
        reset_press_world();
        difficulty = d;
        ObjectRecord* o = make_nozzle(4);   // beat group 1: the jet starts on count 1
        clear_sounds();
        update_object(o, SLOT);
        EXPECT_EQ(se_requests[SE_FLAME], 1);
        int32_t frames = 1;
        while (o->counter_b != 0 && frames < 100) {
            update_object(o, SLOT);
            frames++;
        }
        EXPECT_EQ(frames, 26 + 3 * d);
        EXPECT_EQ(count_enemy_shots(SHOT_WALL_JET), puffs[d]);
    }
}

// Group 0 blows half a beat after group 1; modes 2 and 3 pick their group by
// the difficulty.
TEST_F(Nozzles, BeatGroups)
{
    struct Case {
        int16_t variant, difficulty, group;
    } cases[] = {
        {0, DIFFICULTY_NORMAL, 0}, {4, DIFFICULTY_NORMAL, 1},
        {8, DIFFICULTY_NORMAL, 0}, {8, DIFFICULTY_HARD, 1},
        {12, DIFFICULTY_EASY, 1},  {12, DIFFICULTY_INSANE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant * 10 + c.difficulty);
        reset_press_world();
        difficulty = c.difficulty;
        ObjectRecord* o = make_nozzle(c.variant);
        EXPECT_EQ(o->counter_a, c.group);
        int32_t beat = scale_by_difficulty(1, 96, 0);
        int32_t offset = c.group == 1 ? 0 : scale_by_difficulty(1, 48, 0);
        int32_t started = -1, second = -1;
        for (int32_t f = 1; f <= 2 * beat + offset + 1; f++) {
            bool idle = o->counter_b == 0;
            update_object(o, SLOT);
            if (!idle || o->counter_b == 0) continue;
            if (started < 0) started = f;
            else if (second < 0) second = f;
        }
        EXPECT_EQ(started, offset + 1);
        EXPECT_EQ(second, offset + 1 + beat);
    }
}

TEST_F(Nozzles, FarOffTheViewStartsNoJetButFinishesOne)
{
    ObjectRecord* o = make_nozzle(4);
    update_object(o, SLOT);
    ASSERT_GT(o->counter_b, 0);
    view_offset_x = -(o->x + 320 + 561);   // the nozzle is now 561 left of the view
    int32_t frames = 1;
    while (o->counter_b != 0 && frames < 100) {
        update_object(o, SLOT);
        frames++;
    }
    EXPECT_EQ(frames, 26 + 3 * difficulty);
    int32_t beat = scale_by_difficulty(1, 96, 0);
    for (int32_t f = 0; f < 2 * beat; f++) {
        update_object(o, SLOT);
        ASSERT_EQ(o->counter_b, 0);
    }
}

}  // namespace
