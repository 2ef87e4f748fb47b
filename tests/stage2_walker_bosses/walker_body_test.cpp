// What the walking bosses share: the body's set-up, its walking direction
// by the alert timer, and the burst it breaks in.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/enemy_walker_bosses.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "support/run.h"
#include "support/world.h"

// Pieces of burst debris: decelerating effects of kinds 5-7.
static int32_t debris_pieces()
{
    int32_t n = 0;
    for (const EffectRecord& e : effect_pool)
        n += e.state != 0 && e.decelerating && e.kind >= 5 && e.kind <= 7;
    return n;
}

// Every argument lands where it belongs, with values distinct from one
// another and from what the record held.
TEST(WalkerBossBody, SetUpTakesItsArguments)
{
    static const int16_t circles[2][3] = {{40, -5, 6}, {30, 7, -8}};
    for (double player : {100.0, 900.0}) {
        SCOPED_TRACE(testing::Message() << "player at x " << player);
        reset_world(40, 20);
        place_player(player, 300.0);
        ObjectRecord* body = make_object(200, 500.0, 560.0);
        body->state = STATE_NEW;
        body->dir_x = 0;
        body->push_out = 0;
        body->push_factor = 1.5;
        body->aux_d0 = 1.0;
        body->frame = 7;
        set_up_walking_boss_body(body, 23900, circles, 2, 176.0, 10, 136, 169, 24);
        EXPECT_EQ(body->state, STATE_ACTIVE);
        EXPECT_EQ(body->hp, 23900);
        EXPECT_EQ(body->max_hp, 23900);
        EXPECT_EQ(body->hit_r[0], 40);
        EXPECT_EQ(body->hit_dx[1], 7);
        EXPECT_EQ(body->hit_dy[1], -8);
        EXPECT_LT(body->hit_r[2], 0) << "two circles only";
        EXPECT_EQ(body->view_margin, 176.0);
        EXPECT_EQ(body->cull_margin, 352.0);
        EXPECT_EQ(body->map_half_w, 10);
        EXPECT_EQ(body->map_up, 136);
        EXPECT_EQ(body->map_down, 169);
        EXPECT_EQ(body->body_half_w, 8);
        EXPECT_EQ(body->body_up, 136);
        EXPECT_EQ(body->body_down, 169);
        EXPECT_EQ(body->stance_width, 24);
        EXPECT_EQ(body->push_factor, 0.0);
        EXPECT_EQ(body->aux_d0, 0.0);
        EXPECT_EQ(body->frame, 0);
        EXPECT_EQ(body->y, 407.0) << "feet on its spawn tile: 560 + 16 - 169";
        int16_t side = player < 500.0 ? -1 : 1;
        EXPECT_EQ(body->dir_x, side);
        EXPECT_EQ(body->facing_row, side < 0 ? 0 : 3);
    }
}

// Body at x 500, the player at 900. Freshly alerted (1521 and above) it
// remembers the player and heads for the target; later (1520 down to 1)
// for the remembered x; at 0 it keeps its side. Within 16 px it stops.
TEST(WalkerBossBody, WalkDirectionByAlertTimerAndDistance)
{
    struct Case {
        const char* name;
        int16_t alert;
        double target, known;
        int16_t before, dir;
        double known_after;
    } cases[] = {
        {"fresh, target 17 px left", 1521, 483, 800, 1, -1, 900},
        {"fresh, target 16 px left", 1521, 484, 800, 1, 0, 900},
        {"fresh, target 16 px right", 1600, 516, 200, -1, 0, 900},
        {"fresh, target 17 px right", 1600, 517, 200, -1, 1, 900},
        {"seen before, the remembered x 17 px left", 1520, 800, 483, 1, -1, 483},
        {"seen before, the remembered x 16 px left", 1520, 200, 484, 1, 0, 484},
        {"timer at 1, the remembered x 16 px right", 1, 200, 516, -1, 0, 516},
        {"timer at 1, the remembered x 17 px right", 1, 200, 517, -1, 1, 517},
        {"timer out keeps going right", 0, 200, 200, 1, 1, 200},
        {"timer out keeps going left", 0, 800, 800, -1, -1, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_world(40, 20);
        place_player(900.0, 300.0);
        ObjectRecord* body = make_object(200, 500.0, 300.0);
        body->alert_timer = c.alert;
        body->known_x = c.known;
        body->dir_x = c.before;
        EXPECT_EQ(boss_walk_direction(body, c.target), c.before) << "returns the old side";
        EXPECT_EQ(body->dir_x, c.dir);
        EXPECT_EQ(body->known_x, c.known_after);
    }
}

// Shot down: a medium burst with its debris (8 pieces), the death sound, and
// the wreck in the state asked for, 4 px lower.
TEST(WalkerBossBody, BreaksInABurstWithDebris)
{
    reset_world(40, 20);
    place_player(100.0, 300.0);
    ObjectRecord* body = make_object(200, 500.0, 300.0);
    break_walking_boss(body, 6);
    count_sound_requests();
    EXPECT_EQ(debris_pieces(), 8);
    EXPECT_EQ(se_request_count(SE_ENEMY_DEATH1), 1);
    EXPECT_EQ(body->state, 6);
    EXPECT_EQ(body->y, 304.0);
}
