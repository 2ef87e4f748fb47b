// The two-legged walker bodies: their build, where they stand, how they
// walk, and how they die.
#include <gtest/gtest.h>

#include <cmath>

#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/progress.h"
#include "enemies/standard/walkers.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "standard_walkers/walker_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

using Walkers = WalkerWorld;

TEST_F(Walkers, SetUpBuildsBodyAndParts)
{
    struct Circle {
        int16_t r, dx, dy;
    };
    struct Case {
        int16_t set;
        int32_t kind;
        int32_t hp, score;
        Circle c[3];
        int16_t box_down;
        double view, cull;
        int32_t leg_kind;
        int32_t a1_kind, a1_image;   // jet (image not checked), or the pouncer's rotor
        bool gun_in_b;               // gun in list B slot 1 (else list A slot 2)
        int32_t gun_kind;
        bool dash_flame;
    };
    const Case cases[] = {
        {0, 0, 64, 800, {{18, -4, -8}, {11, 0, 21}, {12, 21, -12}}, 40, 40, 80, 0, 22, 90, true, 9, false},
        {0, 1, 64, 800, {{18, -4, -8}, {11, 0, 21}, {12, 21, -12}}, 40, 40, 80, 18, 22, 90, true, 1, false},
        {0, 3, 480, 2100, {{30, 0, -16}, {20, 0, 15}, {14, 0, 35}}, 48, 48, 96, 4, 22, 110, true, 5, false},
        {1, 1, 64, 800, {{16, -4, -8}, {11, 0, 21}, {10, 21, -12}}, 32, 32, 64, 0, 22, 40, true, 1, false},
        {1, 9, 224, 1400, {{16, -4, -8}, {11, 0, 21}, {10, 21, -12}}, 32, 32, 64, 14, 14, 12, true, -1, false},
        {2, 1, 24, 400, {{12, 0, -3}, {12, 0, 14}, {-1, 0, 0}}, 24, 24, 48, 0, 22, 30, false, 1, false},
        {3, 0, 96, 900, {{19, 2, -15}, {14, 2, 12}, {14, 2, 28}}, 40, 40, 80, 12, 22, 100, true, 9, true},
        {3, 1, 96, 900, {{19, 2, -15}, {14, 2, 12}, {14, 2, 28}}, 40, 40, 80, 14, 22, 100, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " kind " << c.kind);
        reset_hazard_world(40, 10);
        stand_player(500.0);
        ObjectRecord* o = spawn_walker(c.set, 200, c.kind, 5);
        ASSERT_EQ(o->state, STATE_ACTIVE);
        EXPECT_EQ(o->hp, c.hp);
        EXPECT_EQ(o->max_hp, c.hp);
        EXPECT_EQ(o->score, c.score);
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(o->hit_r[i], c.c[i].r);
            if (c.c[i].r < 0) continue;
            EXPECT_EQ(o->hit_dx[i], c.c[i].dx);
            EXPECT_EQ(o->hit_dy[i], c.c[i].dy);
        }
        EXPECT_EQ(o->hit_r[3], -1);
        EXPECT_EQ(o->map_half_w, 2);
        EXPECT_EQ(o->map_down, c.box_down);
        EXPECT_EQ(o->body_half_w, 8);
        EXPECT_EQ(o->body_down, c.box_down);
        EXPECT_EQ(o->stance_width, 2);
        EXPECT_EQ(o->view_margin, c.view);
        EXPECT_EQ(o->cull_margin, c.cull);
        // Feet on the bottom of the spawn cell (its centre is y 240).
        EXPECT_EQ(o->y, 240.0 + 16 - c.box_down);
        EXPECT_EQ(o->facing_row, 3) << "faces the player on its right";

        PartRecord* back = list_part(o, false, 0);
        PartRecord* front = list_part(o, true, 0);
        PartRecord* a1 = list_part(o, false, 1);
        ASSERT_TRUE(back && front && a1);
        EXPECT_EQ(back->kind, c.leg_kind);
        EXPECT_EQ(front->kind, c.leg_kind);
        EXPECT_EQ(back->bright, 192);
        EXPECT_EQ(front->bright, 255);
        EXPECT_EQ(a1->kind, c.a1_kind);
        // The jet flame runs its own frames; the rotor keeps its image.
        if (c.a1_kind != 22) {
            EXPECT_EQ(a1->image, c.a1_image);
        }
        PartRecord* gun = c.gun_in_b ? list_part(o, true, 1) : list_part(o, false, 2);
        if (c.gun_kind < 0) {
            EXPECT_EQ(o->list_b_count, 1) << "the pouncer carries no gun";
        } else {
            ASSERT_TRUE(gun);
            EXPECT_EQ(gun->kind, c.gun_kind);
        }
        PartRecord* flame = list_part(o, true, 2);
        if (c.dash_flame) {
            ASSERT_TRUE(flame);
            EXPECT_EQ(flame->kind, 23);
            EXPECT_EQ(flame->parent, front);
        } else {
            EXPECT_TRUE(!flame || !c.gun_in_b);
        }
    }
    EXPECT_EQ(object_pool[200].push_factor, 1.0);
}

TEST_F(Walkers, BigWalkerIsHardToPush)
{
    ObjectRecord* o = spawn_walker(0, 200, 3, 5);
    EXPECT_EQ(o->push_factor, 0.25);
}

TEST_F(Walkers, StandoffSpreadsBySlot)
{
    ObjectRecord a = {}, b = {};
    a.slot = 0;
    b.slot = 6;
    EXPECT_EQ(walker_standoff(&a, 1, 220), -72);
    EXPECT_EQ(walker_standoff(&b, 1, 220), 72);
    EXPECT_EQ(walker_standoff(&a, 0, 220), 148);
    EXPECT_EQ(walker_standoff(&b, 0, 220), 292);
}

TEST_F(Walkers, StandingPointStaysInsideTheScreen)
{
    ObjectRecord o = {};
    struct Case {
        double walker_x, trail, standoff, expected;
    };
    const Case cases[] = {
        {100, 500, 196, 304},   // the player right of the walker: stand left of its trail
        {600, 300, 196, 496},   // the player left: stand right of it
        {100, 150, 300, 4},     // near the left edge: never past the edge less 4
        {100, 550, -300, 250},  // only the size of the standoff counts
        {600, 500, 200, 636},   // near the right edge
    };
    for (const Case& c : cases) {
        o.x = c.walker_x;
        place_player(c.trail, PLAYER_STAND_Y);
        EXPECT_DOUBLE_EQ(walker_standing_point(&o, 0, c.standoff), c.expected)
            << c.walker_x << " " << c.trail;
    }
}

TEST_F(Walkers, WalksToItsStandingPointAndStands)
{
    // Slot 201: spread ((201 / 3) % 3 - 1) x 24 + (201 % 4 - 1) x 48 = 0 and
    // speed 2.0 + (201 % 3 - 1) x 0.4 = 1.6. The aimed walker aims 220 px
    // short of the player's far trail point, at 280; the lance walker 48 px
    // short of the near one, at 452. From x 112 it speeds up by 0.5 a frame
    // (112.5, 113.5, 115) and walks on at 1.6; its first x within 16 of the
    // aim, 115 + 94 x 1.6 = 265.4 (or 115 + 201 x 1.6 = 436.6), stops its
    // walk, and it slows by 0.5 a frame: 1.1 + 0.6 + 0.1 further.
    struct Case {
        int32_t kind;
        double stands_at;
    };
    const Case cases[] = {{1, 267.2}, {0, 438.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        reset_hazard_world(40, 10);
        stand_player(500.0);
        ObjectRecord* o = spawn_walker(0, 201, c.kind, 3);   // x 112
        run_object(o, 2);
        EXPECT_EQ(o->awareness, AWARE_ALERTED) << "sees the player ahead of it";
        run_object(o, 260);
        EXPECT_NEAR(o->x, c.stands_at, 1e-9);
        EXPECT_EQ(o->dir_x, 0);
        EXPECT_EQ(o->facing_row, 3);
        EXPECT_EQ(o->y, 216.0);
    }
}

// It stops walking within 16 px of its aim while it has seen the player in
// the last 80 frames, and of where it last saw the player until 1600 frames
// have passed; later it goes on as it went.
TEST_F(Walkers, StopsWithinSixteenOfWhereItHeadsOnEitherSide)
{
    struct Case {
        int32_t phase;
        double x;
        int16_t dir;
    } cases[] = {
        {0, 484.0, 0}, {0, 483.5, 1}, {0, 516.0, 0}, {0, 516.5, -1},
        {1, 484.0, 0}, {1, 483.5, 1}, {1, 516.0, 0}, {1, 516.5, -1},
        {2, 484.0, 9}, {2, 400.0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " x " << c.x);
        ObjectRecord o = {};
        o.x = c.x;
        o.known_x = 500.0;
        o.dir_x = 9;   // what it was doing before
        walker_choose_direction(&o, c.phase, 500.0);
        EXPECT_EQ(o.dir_x, c.dir);
    }
}

TEST_F(Walkers, RemembersWhereThePlayerWasAfterLosingSight)
{
    stand_player(500.0);
    ObjectRecord* o = spawn_walker(0, 200, 1, 3);
    run_object(o, 2);
    ASSERT_EQ(o->awareness, AWARE_ALERTED);
    // The player steps behind a wall: after 80 frames the walker heads for
    // the remembered spot, 500, and stops within 16 px of it. Aware though it
    // no longer sees the player, it walks at its fast speed, 2.0 plus 0.4
    // for slot 200: from 112.5 it speeds up by 0.5 a frame (113.5, 115, 117,
    // 119.4) and walks on at 2.4; at 119.4 + 152 x 2.4 = 484.2 it stops its
    // walk and slows by 0.5 a frame: 1.9 + 1.4 + 0.9 + 0.4 further.
    for (int row = 0; row < 8; row++) put_tile(20, row, 1);
    o->alert_timer = 1500;
    place_player(900.0, PLAYER_STAND_Y);
    double top = 0.0;
    for (int f = 0; f < 400; f++) {
        run_object(o, 1);
        top = std::fmax(top, std::fabs(o->vx));
    }
    EXPECT_NEAR(o->x, 488.8, 1e-9);
    EXPECT_EQ(o->dir_x, 0);
    EXPECT_DOUBLE_EQ(top, 2.4);
}

// Slot 202 has no speed spread ((202 % 3 - 1) x 0.4 = 0). Each plain walker
// walks at its own speed once it has seen the player; while its gun works
// it neither turns nor (the lance and big walkers) jumps a wall, and the big
// walker stands.
TEST_F(Walkers, GaitOfEachKindAndWhatItsGunHolds)
{
    struct Case {
        int16_t set;
        int32_t kind;
        double fast;
        bool stands_while_busy;
        bool jumps_while_busy;
    };
    const Case cases[] = {
        {0, 0, 2.0, false, false},
        {0, 1, 2.0, false, true},
        {0, 3, 2.4, true, false},
        {1, 1, 2.4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " kind " << c.kind);
        reset_hazard_world(40, 10);
        stand_player(1000.0);
        ObjectRecord* o = spawn_walker(c.set, 202, c.kind, 3);
        PartRecord* gun = list_part(o, true, 1);
        ASSERT_TRUE(gun);
        double top = 0.0;
        for (int f = 0; f < 12; f++) {
            run_object(o, 1);
            top = std::fmax(top, std::fabs(o->vx));
        }
        EXPECT_DOUBLE_EQ(top, c.fast) << "its speed once it has seen the player";

        // The gun at work (its command held up each frame).
        auto busy_frames = [&](int32_t n) {
            for (int f = 0; f < n; f++) {
                gun->aux_s1 = 3;
                run_object(o, 1);
            }
        };
        busy_frames(12);
        EXPECT_DOUBLE_EQ(std::fabs(o->vx), c.stands_while_busy ? 0.0 : c.fast);
        stand_player(20.0);   // behind it
        busy_frames(20);
        EXPECT_EQ(o->facing_row, 3) << "no turn while the gun works";
        gun->aux_s1 = 0;
        run_object(o, 20);
        EXPECT_EQ(o->facing_row, 0) << "it turns once the gun rests";

        // A wall ahead, raised once it has seen the player, while the gun
        // works.
        reset_hazard_world(40, 10);
        stand_player(1000.0);
        o = spawn_walker(c.set, 202, c.kind, 5);
        gun = list_part(o, true, 1);
        run_object(o, 1);
        for (int row = 5; row < 8; row++) put_tile(8, row, 1);
        bool jumped = false;
        for (int f = 0; f < 60 && !jumped; f++) {
            gun->aux_s1 = 3;
            run_object(o, 1);
            jumped = o->airborne != 0;
        }
        EXPECT_EQ(jumped, c.jumps_while_busy) << "a jump at the wall while the gun works";
    }
}

TEST_F(Walkers, AWreckedPlayerIsAimedAtByItsWreck)
{
    stand_player(500.0);
    ObjectRecord* o = spawn_walker(0, 201, 1, 3);
    run_object(o, 2);
    player_death_timer = 1;
    player_wreck_x = 700.0;
    player_wreck_y = PLAYER_STAND_Y;
    place_player(-3000.0, PLAYER_STAND_Y);
    player_trail_far_x = 700.0;
    o->alert_timer = ALERT_FRAMES;
    run_object(o, 1);
    EXPECT_EQ(o->dir_x, 1) << "heads for its standing point left of the wreck";
}

TEST_F(Walkers, SmallWalkerBurstsOnlyOnScreen)
{
    for (bool on_screen : {true, false}) {
        SCOPED_TRACE(on_screen ? "on screen" : "off screen");
        reset_hazard_world(40, 10);
        stand_player(1200.0);
        ObjectRecord* o = spawn_walker(0, 200, 1, on_screen ? 5 : 30);
        int32_t before = count_live_effects();
        o->state = STATE_DYING;
        run_object(o, 1);
        EXPECT_EQ(o->state, STATE_FREE);
        EXPECT_EQ(se_requests[SE_ENEMY_DEATH1], 1);
        if (on_screen) EXPECT_GT(count_live_effects(), before);
        else EXPECT_EQ(count_live_effects(), before);
    }
}

TEST_F(Walkers, BigWalkerFallsAsAWreckWhereverItDies)
{
    stand_player(1200.0);
    ObjectRecord* o = spawn_walker(0, 200, 3, 30);   // off screen
    // Knocked into the air above a pit-free floor, it dies there.
    o->y -= 100.0;
    o->state = STATE_DYING;
    int32_t before = count_live_effects();
    run_object(o, 1);
    EXPECT_EQ(o->state, 4);
    EXPECT_EQ(o->map_down, 0);
    EXPECT_GT(count_live_effects(), before) << "bursts even off screen";
    EXPECT_EQ(se_requests[SE_ENEMY_DEATH1], 1);
    int frames = 0;
    while (o->state == 4 && frames < 200) {
        run_object(o, 1);
        frames++;
    }
    EXPECT_EQ(o->state, STATE_FREE);
    EXPECT_GT(frames, 8) << "it fell before it vanished";
    EXPECT_NEAR(o->y, 256.0, 1.0) << "on the floor";
}
