// What every walking kind of the standard sets shares, one table row per
// kind: how wide it looks before it first notices the player, the push of
// the map's navigation codes, and a stop code at a ledge.
#include <gtest/gtest.h>

#include <cmath>

#include "core/angles.h"
#include "core/enemy_helpers.h"
#include "player/player.h"
#include "standard_walkers/walker_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

using EveryKind = WalkerWorld;

// An unaware walker facing right, with the player in clear sight 100, 160
// or 250 (1024ths of a turn) above straight ahead: it notices the player
// only within its cone (128, 192, or 320 around straight up for the
// launcher spider).
TEST_F(EveryKind, NoticesThePlayerOnlyWithinItsCone)
{
    struct Case {
        int16_t set;
        int32_t kind;
        bool notices[3];
    };
    const Case cases[] = {
        {0, 0, {true, false, false}},  {0, 1, {true, false, false}},
        {0, 3, {true, false, false}},  {1, 1, {true, false, false}},
        {2, 1, {true, false, false}},  {3, 0, {true, true, false}},
        {3, 1, {true, true, false}},   {1, 9, {true, true, false}},
        {0, 8, {true, true, false}},   {3, 8, {true, true, false}},
        {1, 14, {true, true, false}},  {3, 3, {true, false, false}},
        {3, 11, {true, false, false}}, {3, 4, {true, true, false}},
        {0, 2, {true, true, false}},   {1, 2, {true, true, false}},
        {2, 2, {true, true, false}},   {3, 2, {true, true, false}},
        {0, 4, {true, true, false}},   {1, 3, {true, true, false}},
        {2, 3, {true, true, false}},   {2, 9, {true, true, true}},
    };
    const int32_t offsets[3] = {100, 160, 250};
    for (const Case& c : cases) {
        for (int32_t i = 0; i < 3; i++) {
            SCOPED_TRACE(testing::Message() << "set " << c.set << " kind " << c.kind << ", "
                                            << offsets[i] << " above ahead");
            reset_hazard_world(40, 10);
            stand_player(600.0);
            ObjectRecord* o = spawn_walker(c.set, 202, c.kind, 8);
            ASSERT_EQ(o->awareness, AWARE_UNAWARE);
            ASSERT_EQ(o->facing_row, 3);
            // The player's first hit circle 100 px ahead of the eye, raised
            // to the angle.
            double eye_x = o->x, eye_y = o->y + o->body_dy;
            double up = 100.0 * std::tan(offsets[i] * 2.0 * M_PI / 1024.0);
            player_x += eye_x + 100.0 - player_hit_circle_x(0);
            player_y += eye_y - up - player_hit_circle_y(0);
            ASSERT_NEAR(angle_to(eye_x, eye_y, player_hit_circle_x(0), player_hit_circle_y(0)),
                        1024 - offsets[i], 1);
            run_object(o, 1);
            EXPECT_EQ(o->awareness == AWARE_ALERTED, c.notices[i]);
        }
    }
}

// A push code under a walker sends it its way (here right, away from the
// player on its left) and holds that direction against the walker's own
// choice for as long as it stands on the code.
TEST_F(EveryKind, PushCodesCarryEveryWalkingKindTheirWay)
{
    struct Case {
        int16_t set;
        int32_t kind;
    };
    const Case cases[] = {
        {0, 0}, {0, 1}, {0, 3}, {1, 1}, {2, 1}, {3, 0}, {3, 1},  {1, 9},
        {0, 8}, {3, 8}, {1, 14}, {3, 3}, {3, 4}, {3, 11}, {0, 2}, {1, 2},
        {2, 2}, {3, 2}, {0, 4}, {1, 3}, {2, 3}, {2, 9}, {2, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " kind " << c.kind);
        reset_hazard_world(40, 10);
        stand_player(20.0);
        // The large walkers and the set-0 and heavy spiders read the codes
        // 16 higher.
        bool large = c.kind == 2 || (c.set == 0 && c.kind == 4) || (c.set == 2 && c.kind == 14);
        for (int32_t col = 6; col <= 24; col++) put_code(col, 8, large ? 54 : 38);
        ObjectRecord* o = spawn_walker(c.set, 202, c.kind, 14);
        double start = o->x;
        run_object(o, 40);
        EXPECT_EQ(o->state, STATE_ACTIVE);
        EXPECT_GT(o->x, start + 40.0) << "carried right";
        EXPECT_EQ(o->facing_row, 0) << "still facing the player";
    }
}

// At a ledge marked with a stop code an alerted walker stops, but for the
// lance walkers and the pouncer, which step off toward the player.
TEST_F(EveryKind, StopCodeAtALedgeHoldsAllButTheLanceWalkers)
{
    struct Case {
        int16_t set;
        int32_t kind;
        bool steps_off;
    };
    const Case cases[] = {{0, 0, true},  {0, 1, false}, {0, 3, false}, {1, 1, false},
                          {2, 1, false}, {3, 0, true},  {3, 1, false}, {0, 8, false},
                          {1, 9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " kind " << c.kind);
        reset_hazard_world(40, 10);
        // The floor ends at column 12 (x 416); the ground beyond lies a
        // cell lower.
        for (int32_t col = 13; col < 40; col++) {
            put_tile(col, 8, 0);
            put_tile(col, 9, 1);
        }
        put_code(12, 8, 35);
        stand_player(900.0);
        ObjectRecord* o = spawn_walker(c.set, 202, c.kind, 8);
        double top = o->y;
        run_object(o, 150);
        EXPECT_EQ(o->y > top, c.steps_off);
        EXPECT_EQ(o->x > 416.0, c.steps_off);
    }
}
