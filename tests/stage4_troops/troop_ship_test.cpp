#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/balance.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "player/player.h"
#include "support/world.h"

namespace {

constexpr int SHIP_SLOT = 300;

class TroopShip : public ::testing::Test {
protected:
    ObjectRecord* ship = nullptr;
    int32_t saved_balance[2];

    void SetUp() override
    {
        reset_world(80, 12);
        area_number = 37;
        standard_set = 3;
        difficulty = DIFFICULTY_INSANE;
        for (int row = 0; row < 2; row++) {
            saved_balance[row] = balance_table[row][DIFFICULTY_INSANE][1];
            balance_table[row][DIFFICULTY_INSANE][1] = 1000;
        }
        clear_bullet_pool();
        children_alive = 0;
        place_player(1000.0, 350.0);
        ship = make_object(SHIP_SLOT, 0.0, 100.0);
        ship->state = STATE_NEW;
        ship->kind = 29;
        frame();
    }
    void TearDown() override
    {
        for (int row = 0; row < 2; row++)
            balance_table[row][DIFFICULTY_INSANE][1] = saved_balance[row];
        children_alive = 0;
        clear_bullet_pool();
    }
    PartRecord* gun(int i) { return part_in_list(ship, true, i); }
    PartRecord* piece() { return part_in_list(ship, true, 3); }
    // One frame of the ship and then of its parts, list A before list B.
    void frame()
    {
        update_object(ship, SHIP_SLOT);
        for (int b = 0; b < 2; b++)
            for (int i = 0; i < 4; i++)
                if (PartRecord* p = part_in_list(ship, b == 1, i)) update_part(p);
    }
    int troopers()
    {
        int n = 0;
        for (int s = OBJECT_LAYER_FIRST[1]; s < OBJECT_LAYER_FIRST[2]; s++)
            if (object_pool[s].state != STATE_FREE && object_pool[s].kind == 31) n++;
        return n;
    }
    int shots()
    {
        int n = 0;
        for (auto& b : enemy_bullet_pool)
            if (b.state != STATE_FREE && b.kind == 1) n++;
        return n;
    }
    // Flies the ship until it hovers (or the frame budget runs out).
    void fly_to_hover()
    {
        for (int f = 0; f < 400 && ship->step != 2; f++) frame();
    }
};

TEST_F(TroopShip, SetsUpLeftOfTheViewWithItsGuns)
{
    EXPECT_EQ(ship->state, STATE_ACTIVE);
    EXPECT_EQ(ship->hp, -1);
    EXPECT_DOUBLE_EQ(ship->x, -272.0);
    EXPECT_DOUBLE_EQ(ship->vx, 4.8);
    EXPECT_DOUBLE_EQ(ship->vy, 100.0);  // the bob centre
    EXPECT_EQ(ship->push_dir_mode, 256);
    EXPECT_EQ(ship->list_a_count, 1);
    EXPECT_EQ(ship->list_b_count, 4);
    frame();
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(gun(i)->hp, 1600) << i;
        EXPECT_EQ(gun(i)->score, 4000) << i;
    }
    EXPECT_EQ(piece()->image, 7);  // nothing drawn while the ship lives
}

// The ship slows over the convoy, then drops troopers 60, 140 and 220
// frames into its hover (then 660, 740, 820); each one counts.
TEST_F(TroopShip, SlowsThenDropsCountedTroopers)
{
    for (int f = 0; f < 400 && ship->step == 0; f++) frame();
    EXPECT_EQ(ship->step, 1);
    EXPECT_GT(ship->x, 896.0);
    fly_to_hover();
    ASSERT_EQ(ship->step, 2);
    EXPECT_DOUBLE_EQ(ship->vx, 0.2);
    EXPECT_EQ(ship->phase, 0);
    int before = troopers();
    std::vector<int> drops;  // the frames of the hover a trooper dropped on
    for (int f = 1; f <= 221; f++) {
        int now = troopers();
        frame();
        if (troopers() > now) drops.push_back(f);
        if (f == 60) { EXPECT_EQ(children_alive, 1) << "the first trooper counts"; }
    }
    EXPECT_EQ(drops, (std::vector<int>{60, 140, 220}));
    EXPECT_EQ(troopers(), before + 3);
    EXPECT_LE(std::fabs(ship->y - 100.0), 8.0);  // it bobs about its centre
    // The hover ends after the ship's frame 1200: the later drops are lost.
    ship->ticks = 1200;
    frame();
    EXPECT_EQ(ship->step, 2);
    frame();
    EXPECT_EQ(ship->step, 3);
    double vx = ship->vx;
    frame();
    EXPECT_GT(ship->vx, vx);  // speeding up again
    for (int f = 0; f < 700 && ship->state == STATE_ACTIVE; f++) frame();
    EXPECT_EQ(ship->state, STATE_FREE);  // gone off screen
    EXPECT_EQ(troopers(), before + 3);
}

// The guns fire bursts of three only while the ship hovers, aiming only
// downward.
TEST_F(TroopShip, GunsFireOnlyWhileHovering)
{
    for (int f = 0; f < 150; f++) frame();
    EXPECT_EQ(shots(), 0);
    fly_to_hover();
    ASSERT_EQ(ship->step, 2);
    view_offset_x = 320.0 - ship->x;
    place_player(gun(0)->x, gun(0)->y + 150.0);
    // A gun starts a burst of three on its frames 64, 136, ... (72 and 64 at
    // factor 1000).
    std::vector<int32_t> starts;
    int16_t was = gun(0)->bend;
    for (int f = 0; f < 200; f++) {
        int32_t tick = gun(0)->ticks;
        frame();
        if (was == 0 && gun(0)->bend > 0) starts.push_back(tick);
        was = gun(0)->bend;
    }
    ASSERT_GE(starts.size(), 2u);
    for (int32_t t : starts) EXPECT_EQ(t % 72, 64) << "burst from frame " << t;
    EXPECT_EQ(starts[1] - starts[0], 72);
    EXPECT_GE(shots(), 3);
    EXPECT_EQ(shots() % 3, 0);
    // The player above the ship: the aim stays in the lower arc.
    clear_bullet_pool();
    place_player(gun(0)->x, gun(0)->y - 200.0);
    for (int f = 0; f < 200; f++) {
        frame();
        EXPECT_GE(gun(0)->base_angle, 64.0);
        EXPECT_LE(gun(0)->base_angle, 448.0);
    }
}

// With its three guns gone the ship sinks on the next frame; the damage
// piece shows and the hull drifts down and left until it is off screen.
TEST_F(TroopShip, SinksOnceItsGunsAreGone)
{
    frame();
    gun(0)->state = STATE_DYING;
    gun(1)->state = STATE_DYING;
    for (int f = 0; f < 3; f++) frame();
    EXPECT_EQ(ship->state, STATE_ACTIVE);
    gun(2)->state = STATE_DYING;  // shot down in its own update
    update_part(gun(2));
    EXPECT_EQ(gun(2)->state, 4);
    EXPECT_EQ(ship->state, STATE_ACTIVE);
    frame();
    EXPECT_EQ(ship->state, STATE_DYING);
    frame();
    EXPECT_EQ(ship->state, 4);
    EXPECT_EQ(piece()->image, 6);
    double y = ship->y;
    for (int f = 0; f < 30; f++) frame();
    EXPECT_GT(ship->y, y + 10.0);
    EXPECT_LT(ship->vx, 4.8 - 0.8);
    for (int f = 0; f < 2000 && ship->state != STATE_FREE; f++) frame();
    EXPECT_EQ(ship->state, STATE_FREE);
}

// Frame by frame as the game runs it (the ship, then its parts, once): the
// six troopers drop 60, 140, 220, 660, 740 and 820 frames into the hover,
// 188 left of the ship and 40 below it.
TEST_F(TroopShip, DropsEachTrooperOnItsFrameBelowTheHatch)
{
    for (int f = 0; f < 500 && ship->step != 2; f++) update_object(ship, SHIP_SLOT);
    ASSERT_EQ(ship->step, 2);
    std::vector<int32_t> drops;
    bool seen[OBJECT_POOL_SIZE] = {};
    while (ship->step == 2) {
        update_object(ship, SHIP_SLOT);
        for (int s = OBJECT_LAYER_FIRST[1]; s < OBJECT_LAYER_FIRST[2]; s++) {
            const ObjectRecord& o = object_pool[s];
            if (o.state == STATE_FREE || o.kind != 31 || seen[s]) continue;
            seen[s] = true;
            drops.push_back(ship->phase);
            EXPECT_DOUBLE_EQ(o.x, ship->x - 188.0);
            EXPECT_DOUBLE_EQ(o.y, ship->y + 40.0);
        }
    }
    EXPECT_EQ(drops, (std::vector<int32_t>{60, 140, 220, 660, 740, 820}));
}

// A gun starts a burst on its frames 64 of every 72 (on this balance)
// when its aim is near the player, and fires its three shots 8 frames
// apart; between bursts it turns toward the player at 4.8 a frame.
TEST_F(TroopShip, GunBurstsOnItsBeatThreeShotsEightFramesApart)
{
    for (int f = 0; f < 500 && ship->step != 2; f++) update_object(ship, SHIP_SLOT);
    ASSERT_EQ(ship->step, 2);
    gun(1)->state = STATE_DYING;
    gun(2)->state = STATE_DYING;
    view_offset_x = 320.0 - ship->x;
    place_player(gun(0)->x + 100.0, gun(0)->y + 150.0);
    std::vector<int32_t> fired;
    double turn = 0.0;
    for (int f = 0; f < 300; f++) {
        int32_t tick = gun(0)->ticks;
        double before = gun(0)->base_angle;
        int n = shots();
        update_object(ship, SHIP_SLOT);
        turn = std::max(turn, std::fabs(gun(0)->base_angle - before));
        if (shots() > n) fired.push_back(tick);
    }
    EXPECT_NEAR(turn, 4.8, 1e-9);
    ASSERT_GE(fired.size(), 6u);
    for (size_t i = 0; i + 2 < fired.size(); i += 3) {
        EXPECT_EQ(fired[i] % 72, 64 + 6) << i;
        EXPECT_EQ(fired[i + 1], fired[i] + 8) << i;
        EXPECT_EQ(fired[i + 2], fired[i] + 16) << i;
    }
}

}  // namespace
