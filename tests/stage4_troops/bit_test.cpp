#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/progress.h"
#include "enemies/stage4/bit_drone.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "support/world.h"

namespace {

constexpr int BIT_SLOT = 200;

class Bit : public ::testing::Test {
protected:
    ObjectRecord* bit = nullptr;
    int32_t saved_balance[2][2];

    void SetUp() override
    {
        for (int row = 0; row < 2; row++)
            for (int e = 1; e <= 2; e++) {
                saved_balance[row][e - 1] = balance_table[row][DIFFICULTY_INSANE][e];
                balance_table[row][DIFFICULTY_INSANE][e] = 1000;
            }
        start();
    }
    // A fresh world with the boss alive and the bit launched at 832.
    void start()
    {
        reset_world(40, 12);
        area_number = 37;
        standard_set = 3;
        clear_bullet_pool();
        children_alive = 1;  // the boss
        boss_bar_visible = 1;
        boss_bar_length = 150;
        area_event_speed = 0;
        area_scratch_a[0] = 500.0;
        area_scratch_a[1] = 150.0;
        place_player(600.0, 300.0);
        difficulty = DIFFICULTY_INSANE;
        bit = make_object(BIT_SLOT, 500.0, 150.0);
        bit->state = STATE_NEW;
        bit->kind = 26;
        bit->angle = 832;
        bit->map_flag = 1;
    }
    void TearDown() override
    {
        for (int row = 0; row < 2; row++)
            for (int e = 1; e <= 2; e++)
                balance_table[row][DIFFICULTY_INSANE][e] = saved_balance[row][e - 1];
        children_alive = 0;
        boss_bar_visible = 0;
        boss_bar_length = 0;
        area_event_speed = -1;
        clear_bullet_pool();
    }
    void frame() { update_object(bit, BIT_SLOT); }
    int shots()
    {
        int n = 0;
        for (auto& b : enemy_bullet_pool)
            if (b.state != STATE_FREE && b.kind == 3) n++;
        return n;
    }
};

TEST_F(Bit, LaunchGlidesThenPicksAStopNearThePlayer)
{
    frame();
    EXPECT_EQ(bit->state, STATE_ACTIVE);
    EXPECT_EQ(bit->hp, 6000);
    EXPECT_EQ(bit->score, 7700);
    EXPECT_EQ(bit->frame, 2);
    EXPECT_EQ(bit->contact_damage, 0);
    EXPECT_DOUBLE_EQ(bit->cull_margin, -1.0);
    EXPECT_DOUBLE_EQ(bit->aux_d0, 6.4);
    int frames = 0;
    while (bit->step == 0 && frames < 100) {
        frame();
        frames++;
    }
    EXPECT_EQ(frames, 32);  // 6.4 braked by 0.2 a frame
    EXPECT_EQ(bit->step, 1);
    EXPECT_EQ(bit->phase, 1);  // one target chosen
    // Pattern 0 with the player to the right: past the player, 60-140 px above.
    EXPECT_GE(bit->aux_d1, 600.0 + (100 - 60) * 1.2);
    EXPECT_LE(bit->aux_d1, 600.0 + (100 + 60) * 1.2);
    EXPECT_GE(bit->aux_d2, 300.0 - 140.0);
    EXPECT_LE(bit->aux_d2, 300.0 - 80.0);
    // The frames play 2, 3, then loop 4-7.
    EXPECT_GE(bit->frame, 4);
    EXPECT_LE(bit->frame, 7);
}

// At a stop the bit fires on frames 8, 12 and 16 and moves on after 32.
TEST_F(Bit, StopFiresThreeAimedShots)
{
    frame();
    bit->step = 3;
    bit->aux_d0 = 0.0;
    bit->counter_a = 0;
    std::vector<int> fired;
    for (int f = 1; f <= 40 && bit->step == 3; f++) {
        int before = shots();
        frame();
        if (shots() > before) fired.push_back(bit->counter_a);
    }
    EXPECT_EQ(fired, (std::vector<int>{8, 12, 16}));
    EXPECT_EQ(bit->step, 1);
    EXPECT_EQ(bit->counter_a, 33);
    for (auto& b : enemy_bullet_pool) {
        if (b.state == STATE_FREE) continue;
        EXPECT_EQ(b.owner_slot, BIT_SLOT);
        EXPECT_DOUBLE_EQ(b.base_speed, 2.9);
    }

    // Nothing leaves while the area is cleared.
    clear_bullet_pool();
    area_cleared = 1;
    bit->step = 3;
    bit->counter_a = 0;
    for (int f = 0; f < 20; f++) frame();
    EXPECT_EQ(shots(), 0);
}

// After its 600th frame the bit heads home, docks out of reach of the shots
// and rides on the docking point; a relaunch request sends it out at once.
TEST_F(Bit, ReturnsDocksAndRelaunches)
{
    frame();
    // A stop reached on its 600th frame still fires; on the 601st it heads home.
    for (int32_t out : {600, 601}) {
        bit->ticks = out;
        bit->step = 2;
        bit->aux_d0 = 1.0;
        frame();
        EXPECT_EQ(bit->step, out == 600 ? 3 : 4) << "stopped on frame " << out;
    }
    bit->ticks = 700;
    bit->step = 2;
    bit->aux_d0 = 1.0;
    frame();
    EXPECT_EQ(bit->step, 4);
    for (int f = 0; f < 200 && bit->step == 4; f++) frame();
    ASSERT_EQ(bit->step, 5);
    EXPECT_EQ(bit->hit_mode, HIT_NEITHER);
    area_scratch_a[0] = 540.0;
    frame();
    EXPECT_DOUBLE_EQ(bit->x, 540.0);
    EXPECT_DOUBLE_EQ(bit->y, 150.0);
    EXPECT_EQ(bit->state, STATE_ACTIVE);

    area_event_speed = 1;
    frame();
    EXPECT_EQ(bit->step, 0);
    EXPECT_EQ(bit->hit_mode, HIT_TOUCH_AND_SHOT);
    EXPECT_EQ(bit->angle, 832);  // the player is to the right
    EXPECT_EQ(area_event_speed, 0);
    EXPECT_EQ(bit->ticks, 1);
    frame();
    EXPECT_EQ(bit->step, 1);  // no glide from the dock
}

// The bit bursts when the fight is over (the bar gone, or nothing counted
// left) and when it runs into the terrain, docked or not.
TEST_F(Bit, DiesWithTheFightOrInTheTerrain)
{
    struct Case {
        const char* name;
        int16_t alive, bar_visible, bar_length;
        bool wall;
    } cases[] = {
        {"bar hidden", 1, 0, 150, false},
        {"bar empty", 1, 1, 0, false},
        {"nothing counted", 0, 1, 150, false},
        {"terrain", 1, 1, 150, true},
    };
    for (const Case& c : cases) {
        start();
        frame();
        bit->step = 5;  // docked
        if (c.wall) put_tile(15, 4, 1);  // under the docking point (500, 150)
        children_alive = c.alive;
        boss_bar_visible = c.bar_visible;
        boss_bar_length = c.bar_length;
        frame();
        if (!c.wall) {
            EXPECT_EQ(bit->state, STATE_DYING) << c.name;
        }
        frame();
        EXPECT_EQ(bit->state, STATE_FREE) << c.name;
        put_tile(15, 4, 0);
    }
}

// Heading home the bit turns at most 8 a frame; its images step every third
// frame and, once through, loop over 4-7.
TEST_F(Bit, ReturnTurnsEightAFrameAndItsImagesLoopFourToSeven)
{
    frame();
    bit->ticks = 700;
    bit->step = 2;
    bit->aux_d0 = 1.0;
    bit->x = 300.0;  // the dock lies to the right; the bit faces left
    bit->angle = 512;
    frame();
    ASSERT_EQ(bit->step, 4);
    EXPECT_DOUBLE_EQ(bit->aux_d0, 0.0);
    frame();
    EXPECT_NEAR(bit->aux_d0, 0.4, 1e-9);  // speeding home 0.4 a frame
    frame();
    EXPECT_NEAR(bit->aux_d0, 0.8, 1e-9);
    double turn = 0.0;
    for (int f = 0; f < 10 && bit->step == 4; f++) {
        int16_t before = bit->angle;
        frame();
        int d = std::abs(bit->angle - before);
        turn = std::max<double>(turn, std::min(d, 1024 - d));
    }
    EXPECT_DOUBLE_EQ(turn, 8.0);
    bool looped = false;
    int16_t last = bit->frame;
    for (int f = 0; f < 40; f++) {
        frame();
        if (last == 7 && bit->frame != 7) {
            EXPECT_EQ(bit->frame, 4);
            looped = true;
        }
        last = bit->frame;
    }
    EXPECT_TRUE(looped);
}

// At a stop the bit brakes 1.5 a frame before it fires.
TEST_F(Bit, BrakesAtAStopOneAndAHalfAFrame)
{
    frame();
    bit->ticks = 100;
    bit->step = 2;
    bit->aux_d0 = 4.0;
    frame();
    EXPECT_NEAR(bit->aux_d0, 2.5, 1e-9);
    EXPECT_EQ(bit->step, 2);
    frame();
    frame();
    EXPECT_EQ(bit->step, 3);
}

// The shared dash: 1.5 a frame faster up to the top speed, a trail puff on
// every second frame, arrived within 8 on both axes.
TEST(BitDrone, DashSpeedsUpLeavesATrailAndArrivesWithin8)
{
    reset_world(40, 12);
    ObjectRecord o{};
    o.aux_d0 = 0.0;
    o.aux_d1 = 100.0;
    o.aux_d2 = 100.0;
    o.x = 108.0;
    o.y = 92.0;
    std::vector<double> speeds;
    int puffs = 0;
    for (int32_t tick = 0; tick < 6; tick++) {
        o.ticks = tick;
        int before = 0;
        for (const EffectRecord& e : effect_pool) before += e.state != 0;
        EXPECT_TRUE(dash_bit_drone(&o)) << "within 8 on both axes";
        int after = 0;
        for (const EffectRecord& e : effect_pool) after += e.state != 0;
        puffs += after - before;
        speeds.push_back(o.aux_d0);
    }
    EXPECT_EQ(speeds, (std::vector<double>{1.5, 3.0, 4.5, 6.0, 6.4, 6.4})) << "dash speed";
    EXPECT_EQ(puffs, 3) << "trail every second frame";
    o.x = 109.0;
    EXPECT_FALSE(dash_bit_drone(&o));
}

}  // namespace
