#include <gtest/gtest.h>

#include <cmath>

#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "player/player.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int TROOPER_SLOT = 190;
constexpr double FLOOR_Y = 216.0;  // feet on the floor row 8 (y 256)

class Trooper : public ::testing::Test {
protected:
    ObjectRecord* t = nullptr;

    void SetUp() override
    {
        reset_world(40, 12);
        area_number = 37;
        standard_set = 3;
        fill_row(8, 0, 39, 1);
        place_player(600.0, FLOOR_Y);
        t = make_object(TROOPER_SLOT, 100.0, FLOOR_Y);
        t->state = STATE_NEW;
        t->kind = 31;
        frame();
    }
    void frame()
    {
        update_object(t, TROOPER_SLOT);
        for (int b = 0; b < 2; b++)
            for (int i = 0; i < 3; i++)
                if (PartRecord* p = part_in_list(t, b == 1, i)) update_part(p);
    }
};

TEST_F(Trooper, SetsUpAsACountedWalkerWithItsParts)
{
    EXPECT_EQ(t->state, STATE_ACTIVE);
    EXPECT_EQ(t->hp, 96);
    EXPECT_EQ(t->score, 900);
    EXPECT_EQ(t->dir_x, -1);
    EXPECT_DOUBLE_EQ(t->cull_margin, -1.0);
    EXPECT_EQ(t->map_down, 40);
    EXPECT_EQ(t->list_a_count, 2);
    EXPECT_EQ(t->list_b_count, 3);
    EXPECT_EQ(part_in_list(t, false, 0)->bright, 192);
    EXPECT_EQ(part_in_list(t, true, 2)->parent, part_in_list(t, true, 0));
    PartRecord* gun = part_in_list(t, true, 1);
    EXPECT_DOUBLE_EQ(gun->y - t->y, -20.0) << "gun mount";
}

// Far from the player it charges; the charge ends close to the player and
// the next one waits 80 frames.
TEST_F(Trooper, ChargesThenCoolsDown)
{
    t->x = 500.0;
    place_player(60.0, FLOOR_Y);
    bool charged = false;
    double fastest = 0.0;
    for (int f = 0; f < 300 && !(charged && t->walk_flag[0] == 0); f++) {
        frame();
        if (t->walk_flag[0] == 1) charged = true;
        fastest = std::fmax(fastest, std::fabs(t->vx));
    }
    ASSERT_TRUE(charged);
    EXPECT_EQ(t->walk_flag[0], 0);
    EXPECT_GT(fastest, 2.0);  // a charge runs faster than the walk (1.6)
    EXPECT_LT(std::fabs(player_x - t->x), 96.0 + 8.0);
    EXPECT_EQ(t->phase, 80);
    // Moved away again, it waits out the cooldown before the next charge: the
    // count of 80 falls by one a frame and the charge starts on its 80th frame.
    place_player(t->x + 400.0, FLOOR_Y);  // it stands: no direction to keep
    int32_t frames = 0;
    ASSERT_TRUE(wait_until(
        200, "the next charge never came", [&] { return t->walk_flag[0] == 1; },
        [&] { frame(); }, &frames));
    EXPECT_EQ(frames, 80);
}

// It charges only from 96 away; the charge runs at 4 plus 0.5 a level of
// difficulty.
TEST_F(Trooper, ChargeStartsFrom96AndRunsAtItsSpeed)
{
    for (double away : {95.5, 96.0}) {
        SetUp();
        t->x = 500.0;
        place_player(500.0, FLOOR_Y);
        t->x = player_hit_circle_x(0) + away;
        bool charged = false;
        for (int f = 0; f < 10; f++) {
            t->x = player_hit_circle_x(0) + away;  // held where it stands
            frame();
            charged = charged || t->walk_flag[0] == 1;
        }
        EXPECT_EQ(charged, away >= 96.0) << "charge from " << away;
    }
    for (int16_t level : {0, 3}) {
        SetUp();
        difficulty = level;
        t->x = 500.0;
        place_player(60.0, FLOOR_Y);
        double fastest = 0.0;
        bool charged = false;
        for (int f = 0; f < 300 && !(charged && t->walk_flag[0] == 0); f++) {
            frame();
            if (t->walk_flag[0] == 1) charged = true;
            fastest = std::fmax(fastest, std::fabs(t->vx));
        }
        EXPECT_NEAR(fastest, 4.0 + 0.5 * level, 1e-9) << "charge speed, difficulty " << level;
    }
    difficulty = 0;
}

// Cooling down near the player it walks at 1.6 to 48 px short of the
// player's trail on its own side, and stops once within 16 of that point.
TEST_F(Trooper, CoolingDownItWalksToItsStandOffBesideThePlayer)
{
    for (double side : {1.0, -1.0}) {
        SetUp();
        place_player(320.0, FLOOR_Y);
        t->x = 320.0 + 180.0 * side;
        t->phase = 200;
        double fastest = 0.0;
        int f = 0;
        for (; f < 200 && !(f > 10 && t->dir_x == 0); f++) {
            frame();
            fastest = std::fmax(fastest, std::fabs(t->vx));
        }
        EXPECT_EQ(t->dir_x, 0) << "side " << side;
        EXPECT_NEAR(fastest, 1.6, 1e-9) << "walk speed, side " << side;
        double gap = (t->x - player_x) * side;
        EXPECT_LE(gap, 48.0 + 16.0) << "stopped this far from the player, side " << side;
        EXPECT_GT(gap, 48.0 + 16.0 - 4.0) << "stopped this far from the player, side " << side;
    }
}

// Walking to its stand-off it jumps at a low wall in its way, at 0.6 of its
// jump speed of 8 (less the first frame's gravity, 0.24); charging it never
// jumps.
TEST_F(Trooper, WalkingItJumpsALowWallInItsWayChargingItDoesNot)
{
    struct Case { double player_x; int16_t cooldown; double rise; } cases[] = {
        {320.0, 200, -8.0 * 0.6 + 0.24},
        {60.0, 0, 0.0},
    };
    for (const Case& c : cases) {
        SetUp();
        place_player(c.player_x, FLOOR_Y);
        put_tile(13, 7, 1);   // x 416-447, one tile above the floor
        t->x = 500.0;
        t->phase = c.cooldown;
        double fastest_rise = 0.0;
        bool charged = false;
        for (int f = 0; f < 120; f++) {
            bool charging = t->walk_flag[0] == 1;
            frame();
            if (charging == (c.cooldown == 0)) fastest_rise = std::fmin(fastest_rise, t->vy);
            charged = charged || t->walk_flag[0] == 1;
        }
        EXPECT_EQ(charged, c.cooldown == 0);
        EXPECT_NEAR(fastest_rise, c.rise, 1e-6) << (charged ? "charging" : "walking");
    }
}

// Pushed along by the deck, a charge is not stopped by its stand-off point:
// it runs on until 48 px from the player.
TEST_F(Trooper, PushedAlongAChargeRunsOnTo48FromThePlayer)
{
    t->x = 520.0;
    place_player(200.0, FLOOR_Y);
    bool charged = false;
    double gap = 0.0;   // at the start of the frame the charge ends on
    for (int f = 0; f < 300 && !(charged && t->walk_flag[0] == 0); f++) {
        gap = std::fabs(player_hit_circle_x(0) - t->x);
        t->no_push = 1;
        frame();
        if (t->walk_flag[0] == 1) charged = true;
    }
    ASSERT_TRUE(charged);
    EXPECT_EQ(t->walk_flag[0], 0);
    EXPECT_LT(gap, 48.0) << "the charge ends on the first frame it starts within 48";
    // The frame before it was still 48 away, and a charge runs at most 4 a frame.
    EXPECT_GE(gap, 48.0 - 4.0) << "the charge ends on the first frame it starts within 48";
}

// In the air it faces left, drops its charge and forgets the player.
TEST_F(Trooper, InTheAirFacesLeft)
{
    place_player(600.0, FLOOR_Y);
    t->x = 300.0;
    t->y = 60.0;
    t->airborne = 1;
    t->walk_flag[0] = 1;
    frame();
    EXPECT_EQ(t->dir_x, -1);
    EXPECT_EQ(t->facing_row, 0);
    EXPECT_EQ(t->walk_flag[0], 0);
    EXPECT_EQ(t->awareness, 2);
}

TEST_F(Trooper, DiesWhenItsHitPointsAreGone)
{
    t->state = STATE_DYING;
    frame();
    EXPECT_EQ(t->state, STATE_FREE);
}

}  // namespace
