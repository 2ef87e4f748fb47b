// The evasive drone: its watch over the player's shots and the sidestep.
#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "core/random.h"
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
    EXPECT_EQ(o->hit_dx[0], -7);
    EXPECT_EQ(o->hit_dy[0], -5);
    EXPECT_EQ(o->hit_r[1], 10);
    EXPECT_EQ(o->hit_dx[1], 12);
    EXPECT_EQ(o->hit_dy[1], 0);
    // Its formation speed: one draw of 5 to 7.
    double expected = seeded_formation_speed(3);
    ObjectRecord* other = launch_flyer(3, 9, 202, 400, 60);
    EXPECT_DOUBLE_EQ(other->aux_d2, expected);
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
        int16_t side;          // sidestep direction when it dodges
        int32_t state;         // of the shot: 2 flying, 3 spent
        double second_point;   // a second hit point this far along the sprite (0: none)
        int16_t sprite_angle;  // the sprite's angle, for a shot with a second point
    } cases[] = {
        {"flies straight at it: the +256 side", 120, 100, 0, 600, false, 0, true, 256, 2, 0, 0},
        {"flies at it from below the line", 120, 150, 1000, 600, false, 0, true, 744, 2, 0, 0},
        {"too far away", -200, 100, 0, 600, false, 0, false, 0, 2, 0, 0},
        {"flies away", 120, 100, 512, 600, false, 0, false, 0, 2, 0, 0},
        {"flies away, the player aims along the line", 120, 100, 512, 0, false, 0, true, 256, 2,
         0, 0},
        {"flies away, the player aims 16 off the line", 120, 100, 512, 16, false, 0, true, 256, 2,
         0, 0},
        {"flies away, the player aims 17 off the line", 120, 100, 512, 17, false, 0, false, 0, 2,
         0, 0},
        {"a beam through it, tip far beyond", 900, 100, 0, 512, true, 100, true, 256, 2, 0, 0},
        {"a point shot there instead", 900, 100, 0, 512, false, 0, false, 0, 2, 0, 0},
        {"flies 16 off the line to it", 120, 100, 16, 600, false, 0, true, 784, 2, 0, 0},
        {"flies 17 off the line to it", 120, 100, 17, 600, false, 0, false, 0, 2, 0, 0},
        {"a spent shot", 120, 100, 0, 600, false, 0, false, 0, 3, 0, 0},
        {"a beam whose edge reaches the watch circle", 900, -142, 0, 448, true, 100, true, 256, 2,
         0, 0},
        {"only the sprite's second point in reach", 60, 100, 0, 600, false, 0, true, 256, 2, 24, 0},
        {"the second point is placed by the sprite's angle", 60, 100, 256, 0, false, 0, true, 0, 2,
         24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_hazard_world(40, 10);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        ObjectRecord* o = hovering_evader();
        put_shot(5, c.x, c.y, c.direction);
        shot_state[5] = c.state;
        if (c.second_point > 0) {
            shot_point_radius[5][1] = 4;
            shot_point_dx[5][1] = c.second_point;
            shot_point_dy[5][1] = 0;
            shot_point_radius[5][2] = 0;
            shot_angle[5] = c.sprite_angle;
        }
        shot_is_beam[5] = c.beam;
        shot_origin_x[5] = c.origin_x;
        shot_origin_y[5] = c.y;
        aim_angle = c.aim;
        run_object(o, 1);
        EXPECT_EQ(o->counter_b, c.dodges ? 1 : 0);
        if (c.dodges) {
            EXPECT_EQ(o->counter_a, c.side);
            // Then the hover phase turns the heading by up to 4.
            EXPECT_LE(std::fabs(angle_diff_f(o->angle_f, c.side)), 4.0);
            EXPECT_DOUBLE_EQ(o->aux_d3, 1.6);
        }
        EXPECT_EQ(o->hit_r[0], 9);   // the watch circle is narrowed again
    }
}

// A growing shot starts with hit points of radius 1: they count as well.
TEST_F(Flyers, EvaderWatchesEvenTheSmallestShot)
{
    ObjectRecord* o = hovering_evader();
    aim_angle = 600;
    put_shot(5, 120, 100, 0);
    shot_point_radius[5][0] = 1;
    run_object(o, 1);
    EXPECT_EQ(o->counter_b, 1);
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
    // Straight down, along the sidestep's own direction whatever the heading.
    EXPECT_NEAR(o->x, EVADER_X, 1e-6);
}

TEST_F(Flyers, SidestepIntoAWallStopsAtTheWall)
{
    // The wall 12 px below is met as the sidestep brakes, 4 px below while
    // it still speeds up: either way the sidestep ends there.
    for (double gap : {12.0, 4.0}) {
        SCOPED_TRACE(gap);
        reset_hazard_world(40, 10);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        fill_row(4, 0, 39, 1);   // y 128-159, just below the drone
        ObjectRecord* o = hovering_evader();
        o->y = o->prev_y = 128.0 - 16.0 - gap;
        aim_angle = 600;
        put_shot(3, 120, o->y, 0);
        run_object(o, 1);
        shot_state[3] = 0;
        ASSERT_EQ(o->counter_b, 1);
        for (int32_t f = 0; f < 6 && o->counter_b != 0; f++) run_object(o, 1);
        EXPECT_EQ(o->counter_b, 0);
        EXPECT_DOUBLE_EQ(o->aux_d3, 0.0);
        EXPECT_LE(o->y + 16.0, 128.0 + 1e-9);
        EXPECT_EQ(o->state, STATE_ACTIVE);
    }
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

TEST_F(Flyers, SidestepHoldsTheFlightStill)
{
    ObjectRecord* o = hovering_evader();
    o->aux_d2 = 1.0;
    o->aux_d0 = 3.0;
    aim_angle = 600;
    put_shot(3, 120, 100, 0);
    run_object(o, 1);
    shot_state[3] = 0;
    ASSERT_EQ(o->counter_b, 1);
    // Stopped each frame; only the hover's easing step is left.
    ASSERT_TRUE(wait_until(
        40, "the sidestep never ended", [&] { return o->counter_b != 1; }, [&] {
            EXPECT_LE(o->aux_d0, 0.1 + 1e-9);
            run_object(o, 1);
        }));
}

// Hovering, it flies fastest when heading where it wants to go: 4.448
// straight at its hover point, 2.4 straight away from it.
TEST_F(Flyers, EvaderHoverSpeedFollowsItsHeading)
{
    struct Case {
        int16_t off;   // heading off the way to the hover point
        double target;
    } cases[] = {{0, 4.448}, {512, 2.4}, {256, 3.424}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.off);
        reset_hazard_world(40, 10);
        place_player(1200, 100);   // unaware: it does not turn
        ObjectRecord* o = hovering_evader();
        o->aux_d2 = 1.0;
        o->vx = o->vy = 0.0;
        double tx = player_hit_circle_x(0), ty = player_hit_circle_y(0);
        double toward = angle_to(EVADER_X, EVADER_Y, tx + o->aux_d1, ty - 160.0);
        o->angle_f = wrap_angle_f(toward + c.off);
        o->aux_d0 = c.target + 0.05;
        run_object(o, 1);
        EXPECT_NEAR(o->aux_d0, c.target, 1e-9);
    }
}

// Hovering, it draws one number every 60 frames (its speed factor stays 1).
TEST_F(Flyers, EvaderHoverDrawsANumberEverySixtyFrames)
{
    for (int16_t phase : {59, 60, 119}) {
        SCOPED_TRACE(phase);
        reset_hazard_world(40, 10);
        place_player(1200, 100);
        ObjectRecord* o = hovering_evader();
        o->phase = phase;
        game_srand(9);
        int32_t first = game_rand();
        int32_t second = game_rand();
        game_srand(9);
        run_object(o, 1);
        EXPECT_EQ(game_rand(), (phase + 1) % 60 == 0 ? second : first);
        EXPECT_DOUBLE_EQ(o->aux_d2, (phase + 1) % 60 == 0 ? 1.0 : 0.0);
    }
}

// Dashing, the speed follows how far its heading is from the dash heading;
// the dash lasts 33 frames.
TEST_F(Flyers, EvaderDashSpeedFollowsTheDashHeading)
{
    ObjectRecord* o = hovering_evader();
    place_player(1200, 100);
    o->step = 2;
    o->phase = 0;
    o->bob_phase = 512;
    o->angle_f = 0.0;
    o->aux_d0 = 2.45;
    run_object(o, 1);
    // Turned 4 toward the dash heading: 508 off it.
    EXPECT_NEAR(o->aux_d0, 2.4 + 4 * 0.004, 1e-9);
    int32_t frames = 1;
    while (o->step == 2 && frames < 100) {
        o->aux_d0 = 0.0;
        run_object(o, 1);
        frames++;
    }
    EXPECT_EQ(frames, 33);
}

TEST_F(Flyers, EvaderFormsUpOffScreenThenBrakesBelowItsHoverPoint)
{
    for (int32_t slot : {200, 201, 202}) {
        SCOPED_TRACE(slot);
        static const double FORMATION[3] = {-16, -48, -32};
        reset_hazard_world(40, 10);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        ObjectRecord* o = launch_flyer(3, 9, slot, 680, 60);
        o->push_out = 0;
        o->vx = o->vy = 0.0;
        double tx = player_hit_circle_x(0), ty = player_hit_circle_y(0);
        int16_t toward = angle_to(680, 60, tx + o->aux_d1, ty + FORMATION[slot % 3]);
        o->angle_f = toward;
        o->aux_d2 = 6.0;   // its whole formation speed
        o->aux_d0 = 5.0;
        run_object(o, 1);
        EXPECT_DOUBLE_EQ(o->angle_f, toward);
        EXPECT_NEAR(o->aux_d0, 5.05, 1e-9);
    }

    ObjectRecord* o = launch_flyer(3, 9, 200, EVADER_X, EVADER_Y);
    o->push_out = 0;
    o->aux_d0 = 0.15;
    double tx = player_hit_circle_x(0), ty = player_hit_circle_y(0);
    o->angle_f = angle_to(EVADER_X, EVADER_Y, tx + o->aux_d1, ty - 160.0);
    double braking_heading = o->angle_f;
    run_object(o, 1);
    EXPECT_DOUBLE_EQ(o->angle_f, braking_heading);   // braking toward its hover point
    EXPECT_EQ(o->step, 0);
    EXPECT_NEAR(o->aux_d0, 0.1, 1e-9);
    for (int32_t f = 0; f < 3 && o->step == 0; f++) run_object(o, 1);
    ASSERT_EQ(o->step, 1);
    EXPECT_DOUBLE_EQ(o->angle_f, angle_to(o->x, o->y, tx + o->aux_d1, ty - 160.0));
    EXPECT_DOUBLE_EQ(o->aux_d2, 1.0);
}
