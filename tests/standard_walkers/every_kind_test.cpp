// What every walking kind of the standard sets shares, one table row per
// kind: how wide it looks before it first notices the player, the push of
// the map's navigation codes, and a stop code at a ledge.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/angles.h"
#include "core/enemy_helpers.h"
#include "player/player.h"
#include "standard_walkers/walker_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

using EveryKind = WalkerWorld;

// An unaware walker facing right, with the player in clear sight some
// 1024ths of a turn above straight ahead: it notices the player only within
// its cone, 128 or 192 either side of straight ahead (an angle on the edge
// is within it, one more is not). The launcher spider looks around straight
// up, 320 either side: it sees a player anywhere above ahead.
TEST_F(EveryKind, NoticesThePlayerOnlyWithinItsCone)
{
    struct Case {
        int16_t set;
        int32_t kind;
        int32_t cone;   // 0: the launcher spider
    };
    const Case cases[] = {
        {0, 0, 128},  {0, 1, 128},  {0, 3, 128},  {1, 1, 128},  {2, 1, 128},  {3, 0, 192},
        {3, 1, 192},  {1, 9, 192},  {0, 8, 192},  {3, 8, 192},  {1, 14, 192}, {3, 3, 128},
        {3, 11, 128}, {3, 4, 192},  {0, 2, 192},  {1, 2, 192},  {2, 2, 192},  {3, 2, 192},
        {0, 4, 192},  {1, 3, 192},  {2, 3, 192},  {2, 9, 0},
    };
    struct Probe {
        int32_t above;
        bool notices;
    };
    for (const Case& c : cases) {
        std::vector<Probe> probes = {{c.cone, true}, {c.cone + 1, false}};
        if (c.cone == 0) probes = {{192, true}, {250, true}};
        for (const Probe& p : probes) {
            SCOPED_TRACE(testing::Message() << "set " << c.set << " kind " << c.kind << ", "
                                            << p.above << " above ahead");
            reset_hazard_world(40, 10);
            stand_player(600.0);
            ObjectRecord* o = spawn_walker(c.set, 202, c.kind, 8);
            ASSERT_EQ(o->awareness, AWARE_UNAWARE);
            ASSERT_EQ(o->facing_row, 3);
            // The player's first hit circle 100 px ahead of the eye, raised
            // half a step past the angle (the direction is truncated).
            double eye_x = o->x, eye_y = o->y + o->body_dy;
            double up = 100.0 * std::tan((p.above + 0.5) * 2.0 * M_PI / 1024.0);
            player_x += eye_x + 100.0 - player_hit_circle_x(0);
            player_y += eye_y - up - player_hit_circle_y(0);
            ASSERT_EQ(angle_to(eye_x, eye_y, player_hit_circle_x(0), player_hit_circle_y(0)),
                      1024 - p.above);
            run_object(o, 1);
            EXPECT_EQ(o->awareness == AWARE_ALERTED, p.notices);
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
