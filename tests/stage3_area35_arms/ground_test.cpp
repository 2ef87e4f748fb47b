// Area 35 scenery: ground pieces thrown up by the rising boss, the blasts
// they leave and the sinking buildings, run through update_object.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/angles.h"

#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/stage3/area35.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/shake.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t GROUND_COLS = 60, GROUND_ROWS = 40;
constexpr int32_t PIECE_SLOT = 250;

class Area35Ground : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_hazard_world(GROUND_COLS, GROUND_ROWS);
        fill_row(HAZARD_FLOOR_ROW, 0, GROUND_COLS - 1, 0);
        area_number = 35;
        standard_set = 2;
        area_cleared = 0;
        final_scene_flag = 1;
        view_offset_x = 0.0;
        view_offset_y = 0.0;
        place_player(100.0, 100.0);
        game_srand(1);
    }
    void TearDown() override { reset_hazard_world(40, 10); }
};

int32_t count_kind(int32_t kind)
{
    int32_t n = 0;
    for (int32_t s = OBJECT_LAYER_FIRST[1]; s < OBJECT_LAYER_FIRST[2]; s++)
        if (object_pool[s].state != STATE_FREE && object_pool[s].kind == kind) n++;
    return n;
}

ObjectRecord* find_kind(int32_t kind)
{
    for (int32_t s = OBJECT_LAYER_FIRST[1]; s < OBJECT_LAYER_FIRST[2]; s++)
        if (object_pool[s].state != STATE_FREE && object_pool[s].kind == kind)
            return &object_pool[s];
    return nullptr;
}

ObjectRecord* throw_piece(int16_t variant, double angle)
{
    ObjectRecord* o = spawn_at(PIECE_SLOT, AREA35_GROUND_PIECE, 320.0, 380.0, variant);
    o->angle_f = angle;
    update_object(o, PIECE_SLOT);
    return o;
}

TEST_F(Area35Ground, PieceRisesBurstsAndCrumblesByItsVariant)
{
    struct Case {
        int16_t variant;
        double vy;
        int16_t last_frame;
    };
    const Case cases[] = {{0, -6.6, 3}, {1, -5.7, 4}, {2, -4.8, 5}, {3, -3.9, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        SetUp();
        ObjectRecord* o = throw_piece(c.variant, 64.0);
        EXPECT_EQ(o->state, STATE_ACTIVE);
        EXPECT_DOUBLE_EQ(o->vy, c.vy);
        EXPECT_EQ(o->phase, c.variant);
        EXPECT_EQ(o->frame, 0);
        EXPECT_EQ(o->angle, 64);
        EXPECT_EQ(o->hit_mode, HIT_NEITHER);
        ObjectRecord* blast = find_kind(AREA35_BLAST);
        ASSERT_NE(blast, nullptr);
        EXPECT_DOUBLE_EQ(blast->x, 320.0);

        // Up until the throw is spent, then one burst frame.
        int32_t frames = 0;
        while (o->state == STATE_ACTIVE && frames++ < 200) update_object(o, PIECE_SLOT);
        ASSERT_EQ(o->state, STATE_DYING);
        EXPECT_DOUBLE_EQ(o->vy, 0.0);
        se_requests[SE_WALL_BREAK0] = 0;
        se_cooldowns[SE_WALL_BREAK0] = 0;
        update_object(o, PIECE_SLOT);
        EXPECT_EQ(o->state, 4);
        EXPECT_EQ(se_requests[SE_WALL_BREAK0], 1);

        // Crumbling steps one frame on every 18th tick from the burst (its
        // tick 0), up to three past the variant; the view is moved so that
        // the fall stays on screen long enough.
        // A cloud puffs from it on every 16th tick.
        view_offset_y = -(o->y - 60.0);
        std::vector<int32_t> step_ticks, cloud_ticks;
        ASSERT_TRUE(wait_until(
            200, "the crumbling piece never reached tick 120",
            [&] { return o->state != 4 || o->ticks >= 120; },
            [&] {
                const int16_t frame = o->frame;
                const int32_t tick = o->ticks;
                for (EffectRecord& e : effect_pool) e.state = 0;
                update_object(o, PIECE_SLOT);
                if (o->frame > frame) step_ticks.push_back(tick);
                for (const EffectRecord& e : effect_pool)
                    if (e.state != 0 && e.kind == 11 && e.x == o->x) cloud_ticks.push_back(tick);
            }));
        EXPECT_EQ(cloud_ticks, (std::vector<int32_t>{16, 32, 48, 64, 80, 96, 112}));
        EXPECT_EQ(o->frame, c.last_frame);
        std::vector<int32_t> beats;
        for (int32_t t = 18; t <= 18 * c.last_frame; t += 18) beats.push_back(t);
        EXPECT_EQ(step_ticks, beats) << "crumble image beat";
        frames = 0;
        while (o->state != STATE_FREE && frames++ < 2000) update_object(o, PIECE_SLOT);
        EXPECT_EQ(o->state, STATE_FREE);
        EXPECT_GT(o->y, 400.0 - view_offset_y + 48.0);  // freed once below the view
    }
}

TEST_F(Area35Ground, NoBlastOnceTheAreaIsCleared)
{
    area_cleared = 1;
    ObjectRecord* o = throw_piece(0, 0.0);
    EXPECT_EQ(o->state, STATE_ACTIVE);
    EXPECT_EQ(count_kind(AREA35_BLAST), 0);
}

TEST_F(Area35Ground, BlastGrowsAndLasts192Frames)
{
    ObjectRecord* o = spawn_at(PIECE_SLOT, AREA35_BLAST, 300.0, 200.0, 0);
    update_object(o, PIECE_SLOT);
    EXPECT_DOUBLE_EQ(o->y, 216.0);
    EXPECT_DOUBLE_EQ(o->scale, 50.0);
    EXPECT_EQ(o->bright, 192);
    int32_t frames = 0;
    while (o->state == STATE_ACTIVE) {
        update_object(o, PIECE_SLOT);
        frames++;
        if (frames == 30) {
            EXPECT_DOUBLE_EQ(o->scale, 75.0);
        }
        ASSERT_LE(frames, 300);
    }
    EXPECT_EQ(frames, 192);
}

TEST_F(Area35Ground, BuildingWaitsThenSinksAndTiltsWithShakes)
{
    // From tick 80 it sinks 8 px on every fifth tick and, while above the
    // ground line (y 576), turns 3 toward its lean on every twelfth: ticks
    // 84, 96 and 108 (by 120 it has sunk to 592).
    struct Case {
        int16_t angle;
        int32_t target;
        int16_t turned;
    };
    for (const Case& c : {Case{1, 64, 10}, Case{1023, 960, 1014}}) {
        SCOPED_TRACE(c.angle);
        SetUp();
        ObjectRecord* o = spawn_at(PIECE_SLOT, AREA35_BUILDING, 576.0, 520.0, 0);
        o->angle = c.angle;
        update_object(o, PIECE_SLOT);
        EXPECT_EQ(o->phase, c.target);
        // The flag does not matter during the first 80 frames.
        final_scene_flag = 0;
        for (int i = 0; i < 79; i++) update_object(o, PIECE_SLOT);
        EXPECT_EQ(o->state, STATE_ACTIVE);
        EXPECT_DOUBLE_EQ(o->y, 520.0);
        final_scene_flag = 1;
        shake_active = 0;
        update_object(o, PIECE_SLOT);   // tick 80: sinks and shakes
        EXPECT_DOUBLE_EQ(o->y, 528.0);
        EXPECT_EQ(shake_active, 1);
        EXPECT_EQ(shake_length, 8);
        for (int i = 0; i < 40; i++) update_object(o, PIECE_SLOT);
        EXPECT_DOUBLE_EQ(o->y, 528.0 + 8 * 8);
        EXPECT_EQ(o->angle, c.turned);
        final_scene_flag = 0;
        update_object(o, PIECE_SLOT);
        EXPECT_EQ(o->state, STATE_FREE);
    }
}

TEST_F(Area35Ground, BuildingIsFreedOnceSunk)
{
    ObjectRecord* o = spawn_at(PIECE_SLOT, AREA35_BUILDING, 800.0, 384.0, 0);
    o->angle = 1;
    // Gone on the step that takes it to y 832 (384 + 56 x 8), not before.
    ASSERT_TRUE(wait_until(
        1000, "the building was never freed", [&] { return o->state == STATE_FREE; },
        [&] {
            const double y = o->y;
            update_object(o, PIECE_SLOT);
            if (o->state == STATE_FREE) {
                EXPECT_DOUBLE_EQ(y, 824.0);
            }
        }));
    EXPECT_DOUBLE_EQ(o->y, 832.0);
}

}  // namespace
