// The drones of the first three sets and the shared flight model, run
// through the real object and part dispatchers.
#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/dispatch_standard.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/progress.h"
#include "core/sight.h"
#include "core/random.h"
#include "player/aim.h"
#include "player/player.h"
#include "standard_flyers/flyers_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

TEST_F(Flyers, DroneSetUp)
{
    struct Case {
        int32_t set, kind, slot;
        int32_t hp, score;
        int32_t circles;
        double below, sides;
        int32_t parts_a, parts_b, part_kind, part_image;
    } cases[] = {
        {0, 7, 200, 48, 600, 1, 24, 48, 1, 0, 11, 0},
        {1, 7, 202, 48, 600, 2, 24, 48, 1, 0, 11, 0},
        {1, 10, 204, 128, 1100, 3, 32, 64, 2, 0, 11, 1},
        {2, 7, 206, 240, 1500, 5, 16, 32, 0, 4, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + 100 * c.set);
        ObjectRecord* o = launch_flyer(c.set, c.kind, c.slot, 400, 60);
        ASSERT_EQ(o->state, STATE_ACTIVE);
        EXPECT_EQ(o->hp, c.hp);
        EXPECT_EQ(o->max_hp, c.hp);
        EXPECT_EQ(o->score, c.score);
        EXPECT_GE(o->hit_r[c.circles - 1], 4);
        EXPECT_EQ(o->hit_r[c.circles], -1);
        EXPECT_DOUBLE_EQ(o->view_margin, c.below);
        EXPECT_DOUBLE_EQ(o->cull_margin, c.sides);
        EXPECT_DOUBLE_EQ(o->aux_d0, 3.2);
        EXPECT_EQ(o->map_half_w, 16);
        EXPECT_EQ(o->body_down, 16);
        EXPECT_EQ(o->airborne, 1);
        EXPECT_EQ(o->frame, 0);
        EXPECT_EQ(o->push_out, -2);   // the player is to the left
        EXPECT_EQ(o->list_a_count, c.parts_a);
        EXPECT_EQ(o->list_b_count, c.parts_b);
        PartRecord* p = c.parts_a ? part_a(o, 0) : part_b(o, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->kind, c.part_kind);
        EXPECT_EQ(p->image, c.part_image);
        EXPECT_EQ(p->state, STATE_ACTIVE);
        EXPECT_EQ(p->bright, c.parts_a ? 192 : 255);
        EXPECT_DOUBLE_EQ(p->view_margin, 32.0);
        EXPECT_DOUBLE_EQ(o->angle_f,
                         angle_to(400, 60, player_hit_circle_x(0), player_hit_circle_y(0)));
    }
}

TEST_F(Flyers, DroneSetUpSpreadsByIdAndDrawsOneNumber)
{
    game_srand(1);
    game_rand();
    const int32_t next = game_rand();   // the number after the set-up's draw
    const double expected = seeded_formation_speed(1);
    ObjectRecord* even = launch_flyer(0, 7, 200, 400, 60);
    EXPECT_DOUBLE_EQ(even->aux_d2, expected);
    EXPECT_EQ(game_rand(), next) << "the set-up draws one number";
    EXPECT_DOUBLE_EQ(even->aux_d1, 60.0);
    ObjectRecord* odd = launch_flyer(0, 7, 201, 400, 60);
    EXPECT_DOUBLE_EQ(odd->aux_d1, -60.0);

    // The burst drone hovers beside the player on its own side and keeps a
    // goal 100 px above the player; it draws nothing.
    game_srand(7);
    int32_t first = game_rand();
    game_srand(7);
    ObjectRecord* right = launch_flyer(1, 10, 202, 400, 60);
    ObjectRecord* left = launch_flyer(1, 10, 203, 100, 60);
    EXPECT_EQ(game_rand(), first);
    EXPECT_DOUBLE_EQ(right->aux_d1, 48.0);
    EXPECT_DOUBLE_EQ(left->aux_d1, -48.0);
    EXPECT_DOUBLE_EQ(right->aux_d2, 0.0);
    EXPECT_DOUBLE_EQ(right->aux_d3, player_hit_circle_x(0));
    EXPECT_DOUBLE_EQ(right->aux_d4, player_hit_circle_y(0) - 100.0);
}

TEST_F(Flyers, DroneSpawnedInABlockSlidesOutUnaware)
{
    fill_row(2, 9, 10, 1);   // x 288-351, y 64-95
    ObjectRecord* o = launch_flyer(0, 7, 200, 330, 80);
    run_object(o, 1);
    // Both box edges inside: twice the speed, toward the player's side.
    EXPECT_DOUBLE_EQ(o->x, 330 - 2 * 3.2);
    EXPECT_DOUBLE_EQ(o->y, 80.0);
    EXPECT_EQ(o->awareness, AWARE_UNAWARE);
    EXPECT_EQ(o->step, 0);
    for (int i = 0; i < 20 && o->push_out != 0; i++) run_object(o, 1);
    EXPECT_EQ(o->push_out, 0);
    EXPECT_LT(o->x, 288.0);
    EXPECT_EQ(o->state, STATE_ACTIVE);
}

TEST_F(Flyers, WaitingDroneNeitherMovesNorTurns)
{
    fill_row(4, 0, 39, 1);   // hides the player: a notice would wake it
    ObjectRecord* o = launch_flyer(0, 7, 200, 400, 60);
    o->waiting = 1;
    double x = o->x, y = o->y, heading = o->angle_f;
    for (int i = 0; i < 10; i++) enemy_set1_kind07(o);
    EXPECT_DOUBLE_EQ(o->x, x);
    EXPECT_DOUBLE_EQ(o->y, y);
    EXPECT_DOUBLE_EQ(o->angle_f, heading);
    EXPECT_DOUBLE_EQ(o->aux_d0, 3.2);
    o->waiting = 0;
    enemy_set1_kind07(o);
    enemy_set1_kind07(o);
    // The first step uses the set-up speed along the heading.
    EXPECT_NEAR(std::hypot(o->x - x, o->y - y), 3.2, 0.06);
}

// The drones and the carriers (kind 11).
TEST_F(Flyers, ClearedAreaBurstsEveryFlyerWithoutScore)
{
    struct Case {
        int32_t set, kind;
        int16_t hit_mode;
    } cases[] = {{0, 7, HIT_SHOT_ONLY},
                 {1, 7, HIT_TOUCH_AND_SHOT},
                 {1, 10, HIT_TOUCH_AND_SHOT},
                 {2, 7, HIT_SHOT_ONLY},
                 {0, 11, HIT_TOUCH_AND_SHOT},
                 {2, 11, HIT_TOUCH_AND_SHOT}};
    int32_t slot = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + 100 * c.set);
        area_cleared = 0;
        ObjectRecord* o = launch_flyer(c.set, c.kind, slot++, 400, 60);
        area_cleared = 1;
        run_object(o, 1);
        EXPECT_EQ(o->state, STATE_DYING);
        EXPECT_EQ(o->hit_mode, c.hit_mode);
        int32_t effects = count_live_effects();
        run_object(o, 1);
        EXPECT_EQ(o->state, STATE_FREE);
        EXPECT_GT(count_live_effects(), effects);
    }
    EXPECT_EQ(total_score, 0);
}

TEST_F(Flyers, AlertedHoveringDroneDashesWhenAimedAt)
{
    struct Case {
        bool visible;        // a wall between hides the player: never alerted
        int32_t hovered;     // frames already hovered
        int16_t aim_off;     // the player's aim, off the line to the drone
        int16_t step_after;
    } cases[] = {
        {true, 10, 0, 2},    {true, 10, 15, 2},   {true, 10, 16, 1},  {true, 10, 100, 1},
        {false, 10, 0, 1},   {false, 480, 100, 2}, {false, 479, 100, 1},
    };
    int32_t slot = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(slot);
        reset_hazard_world(40, 10);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        if (!c.visible) fill_row(4, 0, 39, 1);
        ObjectRecord* o = launch_flyer(0, 7, slot++, 360, 70);
        o->step = 1;
        o->phase = c.hovered;
        o->aux_d2 = 1.0;
        if (c.visible) alert_to_player(o);
        aim_angle = (int16_t)(angle_from_player(o) + c.aim_off);
        run_object(o, 1);
        EXPECT_EQ(o->awareness == AWARE_ALERTED, c.visible);
        EXPECT_EQ(o->step, c.step_after);
        if (c.step_after == 2) {
            EXPECT_EQ(o->phase, 0);
            EXPECT_TRUE(o->bob_phase == 0 || o->bob_phase == 512);
        }
    }
}

TEST_F(Flyers, DashRunsThirtyThreeFramesThenSwapsSides)
{
    ObjectRecord* o = launch_flyer(0, 7, 200, 360, 70);
    o->step = 2;
    o->phase = 0;
    o->bob_phase = 512;
    o->aux_d1 = 60.0;
    o->angle_f = 400;
    run_object(o, 1);
    EXPECT_DOUBLE_EQ(o->angle_f, 404.0);   // turning toward the dash heading
    run_object(o, 31);
    EXPECT_EQ(o->step, 2);
    run_object(o, 1);
    EXPECT_EQ(o->step, 0);
    EXPECT_EQ(o->phase, 33);
    EXPECT_DOUBLE_EQ(o->aux_d1, -60.0);
}

TEST_F(Flyers, WallHitHalvesSpeedAndReflectsHeading)
{
    place_player(1200, 100);   // out of the view cone: stays unaware
    put_tile(7, 3, 1);         // x 224-255, y 96-127
    ObjectRecord* o = launch_flyer(0, 7, 200, 206, 112);
    o->step = 2;               // dashing right
    o->phase = 0;
    o->bob_phase = 0;
    o->angle_f = 0;
    o->aux_d0 = 3.2;
    o->vx = 3.2;
    o->vy = 0;
    o->push_out = 0;   // not spawned inside a block
    run_object(o, 1);
    EXPECT_DOUBLE_EQ(o->x, 206 - 3.2);
    EXPECT_DOUBLE_EQ(o->aux_d0, 1.6);
    EXPECT_DOUBLE_EQ(o->angle_f, 512.0);
    EXPECT_EQ(o->bob_phase, 512);
    // The step still carries the velocity built before the bounce; from the
    // next frame on the rest of the dash goes along the reflected heading.
    run_object(o, 1);
    EXPECT_DOUBLE_EQ(o->x, 206.0);
    run_object(o, 1);
    EXPECT_LT(o->x, 206.0 - 1.0);
}

TEST_F(Flyers, AimedGunWindsUpThenFiresOneShot)
{
    for (int32_t set : {0, 1}) {
        SCOPED_TRACE(set);
        reset_hazard_world(40, 10);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        ObjectRecord* o = launch_flyer(set, 7, 200, 330, 80);
        o->step = 1;
        o->aux_d2 = 0.0;
        o->aux_d0 = 0.0;
        PartRecord* gun = part_a(o, 0);
        ASSERT_NE(gun, nullptr);
        gun->fire_timer = scale_by_difficulty(0, 44, 0) - 3;
        int32_t wound = -1, fired = -1;
        for (int32_t f = 0; f < 300 && fired < 0; f++) {
            run_alerted(o, 1);
            if (wound < 0 && gun->bend >= 1) wound = f;
            if (count_bullets(1) > 0) fired = f;
        }
        ASSERT_GE(wound, 0);
        EXPECT_EQ(fired - wound, 6);   // the wind-up counts from its first frame
        EXPECT_DOUBLE_EQ(gun->recoil, 6.0 - 0.5);   // eased once by the dispatcher
        ASSERT_EQ(count_bullets(1), 1);
        for (const EnemyBulletRecord& b : enemy_bullet_pool)
            if (b.state != 0) {
                EXPECT_DOUBLE_EQ(b.base_speed, 1.6);
                EXPECT_EQ(b.owner_slot, 200);
            }
        run_alerted(o, 7);
        EXPECT_GT(gun->bend, 0);   // held still 8 frames past the shot
        run_alerted(o, 1);
        EXPECT_EQ(gun->bend, 0);
        // The barrel stays in the lower half turn around straight down.
        EXPECT_GE(gun->base_angle, 128.0);
        EXPECT_LE(gun->base_angle, 384.0);
    }
}

TEST_F(Flyers, UnawareDroneNeverFires)
{
    fill_row(4, 0, 39, 1);
    ObjectRecord* o = launch_flyer(0, 7, 200, 330, 80);
    o->step = 1;
    o->aux_d0 = o->aux_d2 = 0.0;
    PartRecord* gun = part_a(o, 0);
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(gun->state, STATE_ACTIVE);
    for (int32_t f = 0; f < 300 && gun->state == STATE_ACTIVE; f++) {
        run_object(o, 1);
        EXPECT_EQ(gun->fire_timer, 0);
        EXPECT_EQ(gun->bend, 0);
    }
    EXPECT_EQ(count_bullets(1), 0);
}

TEST_F(Flyers, BurstDroneStopsWhileItsGunsFireFourShotsEach)
{
    ObjectRecord* o = launch_flyer(1, 10, 200, 330, 80);
    o->step = 1;
    o->aux_d0 = 1.0;
    o->aux_d2 = 1.0;
    run_alerted(o, 1);
    part_a(o, 0)->aux_s1 = 1;
    part_a(o, 1)->aux_s1 = 1;
    o->fire_timer = 1;   // no new order in these frames
    o->cooldown = 1000;
    for (int32_t f = 1; f <= 24; f++) {
        run_alerted(o, 1);
        EXPECT_DOUBLE_EQ(o->aux_d2, 0.0) << f;
        EXPECT_EQ(count_bullets(1), 2 * ((f + 1) / 6)) << f;
    }
    EXPECT_EQ(part_a(o, 0)->aux_s1, 0);
    EXPECT_EQ(part_a(o, 1)->aux_s1, 0);
    EXPECT_DOUBLE_EQ(o->aux_d0, 0.0);
}

TEST_F(Flyers, WingedDronePerchedStartLocksOnAndRams)
{
    struct Case {
        int16_t difficulty;
        int32_t still_frames;   // charge frames before it speeds up
        double speed_up;        // its first speed step
    } cases[] = {{0, 48, 0.05}, {1, 32, 0.05}, {2, 16, 0.2}, {3, 0, 0.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        reset_hazard_world(40, 10);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        difficulty = c.difficulty;
        ObjectRecord* o = launch_flyer(2, 7, 200, 330, 80, 1);
        EXPECT_DOUBLE_EQ(o->y, 88.0);
        EXPECT_DOUBLE_EQ(o->angle_f, 512.0);
        EXPECT_DOUBLE_EQ(o->aux_d0, 0.0);
        EXPECT_EQ(o->frame, 0);
        run_object(o, 1);
        EXPECT_EQ(o->step, 4);   // straight to the lock-on pause
        EXPECT_EQ(o->frame, 4);
        run_object(o, 3);
        EXPECT_EQ(o->frame, 4);
        run_object(o, 1);
        EXPECT_EQ(o->frame, 5);   // from the fifth frame of the pause
        run_object(o, 13);
        EXPECT_EQ(o->step, 4);
        EXPECT_EQ(o->frame, 5);
        run_object(o, 1);
        ASSERT_EQ(o->step, 5);
        EXPECT_EQ(o->contact_damage, 32);
        EXPECT_DOUBLE_EQ(o->angle_f, angle_to(o->x, o->y, player_hit_circle_x(0),
                                               player_hit_circle_y(0)));
        EXPECT_EQ(o->angle, 8);   // spinning from its rest rate, quicker by 2 a frame
        if (c.still_frames >= 2) {
            run_object(o, 1);
            EXPECT_EQ(o->angle, 8 + 10);
            run_object(o, 1);
            EXPECT_EQ(o->angle, 8 + 10 + 12);
        }
        run_object(o, c.still_frames >= 2 ? c.still_frames - 2 : c.still_frames);
        EXPECT_DOUBLE_EQ(o->aux_d0, 0.0);
        run_object(o, 1);
        EXPECT_NEAR(o->aux_d0, c.speed_up, 1e-9);
    }
}

TEST_F(Flyers, WingedDroneRamEndsPastOneAndAHalfTimesTheLockedDistance)
{
    reset_hazard_world(40, 20);   // room below for a long dive
    fill_row(HAZARD_FLOOR_ROW, 0, 39, 0);
    difficulty = 3;
    place_player(PLAYER_AT_X, PLAYER_AT_Y);
    ObjectRecord* o = launch_flyer(2, 7, 200, 200, 100, 1);
    run_object(o, 19);
    ASSERT_EQ(o->step, 5);
    double locked = o->aux_d4;
    EXPECT_DOUBLE_EQ(locked, std::hypot(player_hit_circle_x(0) - o->x,
                                        player_hit_circle_y(0) - o->y));
    double x0 = o->x, y0 = o->y;
    double fastest = 0.0;
    int32_t fastest_spin = 0;
    ASSERT_TRUE(wait_until(
        100, "the drone never ended its locked dive",
        [&] { return o->step != 5 || o->state != STATE_ACTIVE; },
        [&] {
            run_object(o, 1);
            fastest = std::max(fastest, o->aux_d0);
            fastest_spin = std::max(fastest_spin, o->counter_a);
        }));
    EXPECT_EQ(o->step, 6);
    EXPECT_DOUBLE_EQ(fastest, 6.4);
    EXPECT_EQ(fastest_spin, 64);   // its spin rate tops out at 64
    EXPECT_GT(o->aux_d3, 1.5 * locked);
    EXPECT_LE(o->aux_d3, 1.5 * locked + 6.4);   // and ends on the first frame past it
    // The distance counted is the distance flown (within a frame's flight).
    EXPECT_NEAR(std::hypot(o->x - x0, o->y - y0), o->aux_d3, 6.4 + 1e-9);
    EXPECT_EQ(o->contact_damage, 0);
    // Then it brakes by a tenth a frame and approaches again.
    run_object(o, 1);
    EXPECT_NEAR(o->aux_d0, 6.3, 1e-9);
    ASSERT_TRUE(wait_until(80, "the drone never stopped after its dive",
                           [&] { return o->step != 6; }, [&] { run_object(o, 1); }));
    ASSERT_EQ(o->state, STATE_ACTIVE);
    EXPECT_EQ(o->step, 0);
}

TEST_F(Flyers, WingedDroneMayAlsoDecideToRamInADash)
{
    for (int16_t step : {1, 2}) {
        SCOPED_TRACE(step);
        reset_hazard_world(40, 10);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        ObjectRecord* o = launch_flyer(2, 7, 200, 330, 80);
        o->push_out = 0;
        o->step = step;
        o->phase = 10;
        o->fire_timer = scale_by_difficulty(1, 50, 0);
        run_alerted(o, 1);
        EXPECT_EQ(o->step, 3);
    }
}

TEST_F(Flyers, DronePressedBetweenASolidObjectAndAWallIsCrushed)
{
    for (bool wall : {true, false}) {
        SCOPED_TRACE(wall);
        reset_hazard_world(40, 10);
        place_player(1200, 100);   // out of the view cone: stays unaware
        if (wall) put_tile(5, 3, 1);   // x 160-191, y 96-127
        ObjectRecord* o = launch_flyer(0, 7, 200, 210, 112);
        o->push_out = 0;
        o->step = 2;               // dashing left
        o->phase = 0;
        o->bob_phase = 512;
        o->angle_f = 512;
        o->vx = -4.0;
        o->vy = 0.0;
        // A platform that moved 6 px left this frame, pushing from the right.
        make_solid(150, 236, 112, 16, 242, 112);
        run_object(o, 1);
        EXPECT_EQ(o->state, wall ? STATE_DYING : STATE_ACTIVE);
        run_object(o, 1);
        if (wall) {
            EXPECT_EQ(o->state, STATE_FREE);
        }
        EXPECT_EQ(total_score, 0);
    }
}

TEST_F(Flyers, ShotDownDroneScoresAndBursts)
{
    ObjectRecord* o = launch_flyer(0, 7, 200, 400, 60);
    damage_object(o, 100, -1, -1);
    EXPECT_EQ(o->state, STATE_DYING);
    EXPECT_EQ(total_score, 600);
    run_object(o, 1);
    EXPECT_EQ(o->state, STATE_FREE);
    EXPECT_GT(count_live_effects(), 0);
}

TEST_F(Flyers, BurstDroneOrdersOnItsIntervalOncePastTheThreshold)
{
    // On NORMAL the interval is 128 x 3610 / 1000 = 462 frames; in the
    // fifth slot its beat is 128 x 2560 / 1000 = 327, taken from the first
    // beat past 462 on: 654.
    const int32_t t0 = 462, t1 = 327, fifth_first = 654;
    struct Case {
        int32_t slot;
        int32_t timer;
        double x;   // it orders only within 16 px of the screen
        bool orders;
    } cases[] = {
        {200, t0, 330, true},           {200, t0 - 1, 330, false},
        {200, 2 * t0 + 1, 330, false},  {202, fifth_first, 330, true},
        {202, fifth_first + 1, 330, false}, {202, t1, 330, false},
        {200, t0, 640 + 15, true},      {200, t0, 640 + 17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " timer " << c.timer << " x "
                                        << c.x);
        reset_hazard_world(40, 10);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        ObjectRecord* o = launch_flyer(1, 10, c.slot, c.x, 80);
        alert_to_player(o);
        o->fire_timer = c.timer;
        run_object(o, 1);
        EXPECT_EQ(part_a(o, 0)->aux_s1 > 0, c.orders);
        EXPECT_EQ(part_a(o, 1)->aux_s1 > 0, c.orders);
    }

    // On easy the fifth slot's beat, 128 x 5500 / 1000 = 704, is shorter
    // than the plain interval, 128 x 6859 / 1000 = 877: its first beat still
    // waits for the plain interval, the second passes it.
    const int32_t easy_plain = 877, easy_fifth = 704;
    for (int32_t beat : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "easy, fifth slot, beat " << beat);
        reset_hazard_world(40, 10);
        difficulty = 0;
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        ObjectRecord* o = launch_flyer(1, 10, 202, 330, 80);
        alert_to_player(o);
        o->fire_timer = beat * easy_fifth;
        run_object(o, 1);
        EXPECT_EQ(part_a(o, 0)->aux_s1 > 0, beat * easy_fifth >= easy_plain);
    }
}

// The burst drone's guns: the left one covers down to down-left, the right
// one down to down-right; they turn 4.8 a frame, and during a burst follow
// the player by 0.2 a frame, firing from 18 px along the barrel.
TEST_F(Flyers, BurstGunsCoverEachTheirOwnQuarter)
{
    // The flyer holding still in a fresh world, the player then at x.
    auto flyer_with_player_at = [](double player_x) {
        reset_hazard_world(40, 10);
        place_player(1200, 100);
        ObjectRecord* o = launch_flyer(1, 10, 200, 330, 80);
        o->push_out = 0;
        o->step = 1;
        o->aux_d0 = o->aux_d2 = 0.0;
        place_player(player_x, 100);
        return o;
    };
    struct Case {
        double player_x;
        double left_limit, right_limit;
    } cases[] = {{280, 384, 256}, {380, 256, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player_x);
        ObjectRecord* o = flyer_with_player_at(c.player_x);
        PartRecord* left = part_a(o, 0);
        PartRecord* right = part_a(o, 1);
        o->fire_timer = 1;   // no order
        run_alerted(o, 1);
        for (PartRecord* gun : {left, right}) {
            double limit = gun == left ? c.left_limit : c.right_limit;
            if (limit != 256.0) {
                EXPECT_NEAR(gun->base_angle, limit > 256 ? 256 + 4.8 : 256 - 4.8, 1e-9);
            }
        }
        run_alerted(o, 40);
        EXPECT_DOUBLE_EQ(left->base_angle, c.left_limit);
        EXPECT_DOUBLE_EQ(right->base_angle, c.right_limit);
    }

    // In a burst the barrel follows slowly; the shots leave the muzzle
    // along it at the small shot's speed.
    ObjectRecord* o = flyer_with_player_at(280);
    PartRecord* gun = part_a(o, 0);
    o->fire_timer = 1;
    o->cooldown = 1000;
    run_alerted(o, 30);
    ASSERT_DOUBLE_EQ(gun->base_angle, 384.0);
    // Mounted 23 px out to each side, 11 px down.
    EXPECT_DOUBLE_EQ(gun->x, o->x - 23.0);
    EXPECT_DOUBLE_EQ(gun->y, o->y + 11.0);
    EXPECT_DOUBLE_EQ(part_a(o, 1)->x, o->x + 23.0);
    EXPECT_DOUBLE_EQ(part_a(o, 1)->y, o->y + 11.0);
    place_player(380, 100);   // now its aim is straight down
    gun->aux_s1 = 1;
    part_a(o, 1)->aux_s1 = 0;
    for (int32_t f = 0; f < 5; f++) run_alerted(o, 1);
    EXPECT_NEAR(gun->base_angle, 384.0 - 5 * 0.2, 1e-9);
    ASSERT_EQ(count_bullets(1), 1);
    const double fired_at = 384.0 - 4 * 0.2;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0) {
            EXPECT_DOUBLE_EQ(b.base_speed, 1.6);
            EXPECT_EQ(b.angle, (int16_t)fired_at);
            EXPECT_NEAR(b.muzzle_x, gun->x + 18.0 * cos_at(fired_at), 0.5);
            EXPECT_NEAR(b.muzzle_y, gun->y + 18.0 * sin_at(fired_at), 0.5);
        }
}

// The wings fold in for the lock-on and the charge, at their own angles,
// and spin with the body; they spread again once it flies on.
TEST_F(Flyers, WingedDroneFoldsItsWingsToRam)
{
    ObjectRecord* o = launch_flyer(2, 7, 200, 330, 80, 1);
    static const int16_t FOLDED[4] = {640, 384, 896, 128};
    static const int16_t SPREAD[4] = {320, 320, 192, 192};
    run_object(o, 1);
    ASSERT_EQ(o->step, 4);
    PartRecord* wing = part_b(o, 0);
    EXPECT_NEAR(wing->offset_x, -7.0 + 1.6, 1e-9);
    EXPECT_NEAR(wing->offset_y, -9.0 + 1.6, 1e-9);
    EXPECT_EQ(wing->roll_phase, 320 + 16);
    run_object(o, 17);
    ASSERT_EQ(o->step, 4);
    for (int32_t n = 0; n < 4; n++) {
        SCOPED_TRACE(n);
        EXPECT_DOUBLE_EQ(part_b(o, n)->offset_x, 0.0);
        EXPECT_DOUBLE_EQ(part_b(o, n)->offset_y, 0.0);
    }
    run_object(o, 3);   // 21 frames: the widest fold, 320 by 16 a frame, is done
    ASSERT_EQ(o->step, 5);
    EXPECT_NE(o->angle, 0);
    for (int32_t n = 0; n < 4; n++) {
        SCOPED_TRACE(n);
        EXPECT_EQ(part_b(o, n)->roll_phase, FOLDED[n]);
        EXPECT_DOUBLE_EQ(part_b(o, n)->angle, wrap_angle(o->angle + FOLDED[n]));
    }
    // Flying on, the spin runs down by 4 a frame as the body turns back.
    ASSERT_EQ(o->angle, 30);
    o->step = 1;
    run_object(o, 1);
    EXPECT_EQ(o->angle, 30 - 14);
    // and the wings spread again by 1.6 and 16 a frame.
    EXPECT_NEAR(part_b(o, 0)->offset_x, -1.6, 1e-9);
    EXPECT_NEAR(part_b(o, 0)->offset_y, -1.6, 1e-9);
    EXPECT_EQ(part_b(o, 0)->roll_phase, 640 - 16);
    run_object(o, 1);
    EXPECT_EQ(o->angle, 30 - 14 - 10);
    run_object(o, 38);
    for (int32_t n = 0; n < 4; n++) EXPECT_EQ(part_b(o, n)->roll_phase, SPREAD[n]) << n;
}

// A drone stops its approach with a slow hover speed, 0.4 to 1.6.
TEST_F(Flyers, DroneHoversOffSlowly)
{
    for (int32_t kind : {7, 10}) {
        SCOPED_TRACE(kind);
        reset_hazard_world(40, 10);
        place_player(1200, 100);
        ObjectRecord* o = launch_flyer(1, kind, 200, 330, 80);
        o->push_out = 0;
        double lo = 100, hi = 0;
        for (int32_t n = 0; n < 300; n++) {
            o->step = 0;
            o->counter_c = 1;
            o->aux_d0 = 0.0;
            o->x = 330;
            o->y = 80;
            run_object(o, 1);
            ASSERT_EQ(o->step, 1);
            lo = std::min(lo, o->aux_d2);
            hi = std::max(hi, o->aux_d2);
        }
        EXPECT_NEAR(lo, 0.4, 1e-9);
        EXPECT_NEAR(hi, 1.6, 1e-9);
    }
}

// Every drone and carrier cycles four images, each held two frames (the
// winged drone while it is not locked on): the empty missile carrier the
// four after them, the hatch carrier the first four even while it pauses
// between runs.
TEST_F(Flyers, FlyerImagesTurnOverEveryTwoFrames)
{
    struct Case {
        const char* what;
        int32_t set, kind;
        int32_t counter_a;
        int16_t first_image;
    } cases[] = {
        {"drone", 0, 7, 0, 0},           {"drone", 1, 7, 0, 0},
        {"winged drone", 2, 7, 8, 0},    {"evasive drone", 3, 9, 0, 0},
        {"loaded missile carrier", 0, 11, 0, 0}, {"empty missile carrier", 0, 11, 4, 4},
        {"hatch carrier", 2, 11, 128, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_hazard_world(40, 10);
        place_player(1200, 100);   // unaware: the winged one does not ram
        ObjectRecord* o = launch_flyer(c.set, c.kind, 200, 330, 80);
        o->push_out = 0;
        o->step = 1;
        o->phase = 10;
        o->counter_a = c.counter_a;
        int16_t shown[12];
        for (int16_t& image : shown) {
            run_object(o, 1);
            image = o->frame - c.first_image;
            EXPECT_GE(image, 0);
            EXPECT_LE(image, 3);
        }
        int32_t start = shown[0] == shown[1] ? 0 : 1;   // where a pair begins
        for (int32_t f = start; f + 1 < 12; f += 2) {
            EXPECT_EQ(shown[f + 1], shown[f]) << f;
            if (f + 2 < 12) {
                EXPECT_EQ(shown[f + 2], (shown[f] + 1) % 4) << f;
            }
        }
    }
}
