// The evasive drone: its watch over the player's shots and the sidestep.
#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "player/aim.h"
#include "player/player.h"
#include "player/shots.h"
#include "standard_flyers/flyers_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

constexpr double EVADER_X = 320.0, EVADER_Y = 100.0;

// A flying shot of one hit point of radius 4 in the slot; harmless.
static void put_shot(int32_t s, double x, double y, int16_t direction)
{
    shot_state[s] = 2;
    shot_x[s] = x;
    shot_y[s] = y;
    shot_direction[s] = direction;
    shot_angle[s] = direction;
    shot_damage[s] = 0;
    shot_is_beam[s] = 0;
    shot_hits_enabled[s] = 1;
    shot_point_radius[s][0] = 4;
    shot_point_dx[s][0] = 0.0;
    shot_point_dy[s][0] = 0;
    shot_point_radius[s][1] = 0;
}

// A drone hovering still at the test point.
static ObjectRecord* hovering_evader()
{
    ObjectRecord* o = launch_flyer(3, 9, 200, EVADER_X, EVADER_Y);
    o->step = 1;
    o->phase = 10;
    o->aux_d0 = 0.0;
    o->aux_d2 = 0.0;
    o->push_out = 0;
    return o;
}

TEST_F(Flyers, EvaderSetUp)
{
    ObjectRecord* o = launch_flyer(3, 9, 201, 400, 60);
    ASSERT_EQ(o->state, STATE_ACTIVE);
    EXPECT_EQ(o->hp, 24);
    EXPECT_EQ(o->score, 400);
    EXPECT_EQ(o->hit_r[0], 0);
    EXPECT_EQ(o->hit_r[1], 0);
    EXPECT_EQ(o->hit_r[2], -1);
    EXPECT_DOUBLE_EQ(o->view_margin, 24.0);
    EXPECT_DOUBLE_EQ(o->cull_margin, 48.0);
    EXPECT_DOUBLE_EQ(o->aux_d1, -60.0);
    PartRecord* gun = part_a(o, 0);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->kind, 8);
    EXPECT_EQ(gun->image, 0);
    // An active frame sets its working circles.
    run_object(o, 1);
    EXPECT_EQ(o->hit_r[0], 9);
    EXPECT_EQ(o->hit_r[1], 10);
    EXPECT_EQ(o->hit_dx[1], 12);
}

TEST_F(Flyers, EvaderPicksTheShotsThatThreatenIt)
{
    struct Case {
        const char* what;
        double x, y;
        int16_t direction, aim;
        bool beam;
        double origin_x;
        bool dodges;
        int16_t side;   // sidestep direction when it dodges
    } cases[] = {
        {"flies straight at it: the +256 side", 120, 100, 0, 600, false, 0, true, 256},
        {"flies at it from below the line", 120, 150, 1000, 600, false, 0, true, 744},
        {"too far away", -200, 100, 0, 600, false, 0, false, 0},
        {"flies away", 120, 100, 512, 600, false, 0, false, 0},
        {"flies away, the player aims along the line", 120, 100, 512, 0, false, 0, true, 256},
        {"a beam through it, tip far beyond", 900, 100, 0, 512, true, 100, true, 256},
        {"a point shot there instead", 900, 100, 0, 512, false, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_hazard_world(40, 10);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        ObjectRecord* o = hovering_evader();
        put_shot(5, c.x, c.y, c.direction);
        shot_is_beam[5] = c.beam;
        shot_origin_x[5] = c.origin_x;
        shot_origin_y[5] = c.y;
        aim_angle = c.aim;
        run_object(o, 1);
        EXPECT_EQ(o->counter_b, c.dodges ? 1 : 0);
        if (c.dodges) {
            EXPECT_EQ(o->counter_a, c.side);
            // Then the hover phase turns the heading by up to 4.
            EXPECT_NEAR(o->angle_f, c.side, 4.0);
            EXPECT_DOUBLE_EQ(o->aux_d3, 1.6);
        }
        EXPECT_EQ(o->hit_r[0], 9);   // the watch circle is narrowed again
    }
}

TEST_F(Flyers, EvaderAnswersTheLowestSlotOnly)
{
    ObjectRecord* o = hovering_evader();
    aim_angle = 600;
    put_shot(3, 120, 100, 0);     // from the left: steps to +256
    put_shot(7, 520, 100, 512);   // from the right: would step to 768
    run_object(o, 1);
    EXPECT_EQ(o->counter_a, 256);
}

TEST_F(Flyers, SidestepCoversSixtyPixelsAtARightAngleToTheShot)
{
    ObjectRecord* o = hovering_evader();
    aim_angle = 600;
    put_shot(3, 120, 100, 0);
    run_object(o, 1);
    shot_state[3] = 0;
    ASSERT_EQ(o->counter_b, 1);
    const double speeds[] = {3.2, 4.8, 6.4, 8.0, 7.2, 6.4, 5.6, 4.8, 4.0, 3.2, 2.4, 1.6, 0.8, 0.0};
    double total = 1.6;
    for (double s : speeds) {
        run_object(o, 1);
        EXPECT_NEAR(o->aux_d3, s, 1e-9);
        total += o->aux_d3;
    }
    EXPECT_NEAR(total, 60.0, 1e-9);
    // Sums of tenths need not land on 0 exactly: at most one more frame.
    if (o->counter_b != 0) run_object(o, 1);
    EXPECT_EQ(o->counter_b, 0);
    EXPECT_GT(o->y - EVADER_Y, 55.0);
}

TEST_F(Flyers, SidestepIntoAWallStopsAtTheWall)
{
    fill_row(4, 0, 39, 1);   // y 128-159, just below the drone
    ObjectRecord* o = hovering_evader();
    aim_angle = 600;
    put_shot(3, 120, 100, 0);
    run_object(o, 1);
    shot_state[3] = 0;
    for (int32_t f = 0; f < 6 && o->counter_b != 0; f++) run_object(o, 1);
    EXPECT_EQ(o->counter_b, 0);
    EXPECT_DOUBLE_EQ(o->aux_d3, 0.0);
    EXPECT_LE(o->y + 16.0, 128.0 + 1e-9);
    EXPECT_EQ(o->state, STATE_ACTIVE);
}

TEST_F(Flyers, EvaderGunFiresFasterShots)
{
    ObjectRecord* o = hovering_evader();
    PartRecord* gun = part_a(o, 0);
    gun->fire_timer = scale_by_difficulty(0, 48, 0) - 3;
    for (int32_t f = 0; f < 20 && count_bullets(1) == 0; f++) {
        o->aux_d0 = 0.0;
        run_alerted(o, 1);
    }
    ASSERT_EQ(count_bullets(1), 1);
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0) {
            EXPECT_DOUBLE_EQ(b.base_speed, 1.8);
        }
}

TEST_F(Flyers, EvaderOnAClearedAreaBursts)
{
    ObjectRecord* o = hovering_evader();
    area_cleared = 1;
    run_object(o, 1);
    EXPECT_EQ(o->state, STATE_DYING);
    EXPECT_EQ(o->hit_mode, HIT_SHOT_ONLY);
    run_object(o, 1);
    EXPECT_EQ(o->state, STATE_FREE);
    EXPECT_EQ(total_score, 0);
}
