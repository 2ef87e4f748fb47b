// The flight model every flyer shares, seen through the drones: the push of
// the player's body, the emerging axis, the crush between solid things, the
// brake and the hold before a charge, and the aimed gun.
#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "player/player.h"
#include "standard_flyers/flyers_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

// A set-1 drone hovering still at (x, y), the player far out of its sight.
static ObjectRecord* still_drone(double x, double y)
{
    place_player(1200, 100);
    ObjectRecord* o = launch_flyer(0, 7, 200, x, y);
    o->push_out = 0;
    o->step = 1;
    o->phase = 10;
    o->aux_d0 = o->aux_d2 = 0.0;
    o->vx = o->vy = 0.0;
    return o;
}

TEST_F(Flyers, FlyerKeepsAnEmergingAxisThePlacementGave)
{
    // Without an axis of its own it would slide out toward the player's side.
    struct Case {
        int16_t given;
        double player_x;
        int16_t expected;
    } cases[] = {{2, PLAYER_AT_X, 2}, {-2, PLAYER_AT_X, -2}, {0, PLAYER_AT_X, -2},
                 {-2, 600, -2},       {2, 600, 2},          {0, 600, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.given << ", player at " << c.player_x);
        reset_hazard_world(40, 10);
        place_player(c.player_x, PLAYER_AT_Y);
        standard_set = 0;
        ObjectRecord* o = spawn_at(200, 7, 400, 60, 0);
        o->push_out = c.given;
        run_object(o, 1);
        EXPECT_EQ(o->push_out, c.expected);
    }
}

TEST_F(Flyers, BodyPushMovesAFlyerAndStopsItWhenAgainstItsFlight)
{
    struct Case {
        int16_t heading, push;
        bool stops;
    } cases[] = {
        {0, 512, true},   {0, 0, false},     {0, 256, false},
        {256, 768, true}, {256, 256, false}, {768, 256, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << " push " << c.push);
        reset_hazard_world(40, 10);
        ObjectRecord* o = still_drone(330, 100);
        o->angle_f = c.heading;
        o->aux_d0 = o->aux_d2 = 1.0;
        o->recoil_dir = c.push;
        o->recoil_speed = 2.05;   // eased by 0.05 before the routine runs
        run_object(o, 1);
        EXPECT_NEAR(o->x, 330 + 2.0 * cos_at(c.push), 1e-9);
        EXPECT_NEAR(o->y, 100 + 2.0 * sin_at(c.push), 1e-9);
        // A stopped flyer picks up again by the hover's easing step.
        EXPECT_DOUBLE_EQ(o->aux_d0, c.stops ? 0.1 : 1.0);
    }
}

TEST_F(Flyers, FlyerInsideABlockEasesBackToItsSpeedByATenth)
{
    fill_row(2, 9, 10, 1);   // x 288-351, y 64-95
    ObjectRecord* o = launch_flyer(0, 7, 200, 330, 80);
    o->aux_d0 = 0.0;
    for (double expected : {0.1, 0.2, 0.3}) {
        run_object(o, 1);
        ASSERT_NE(o->push_out, 0);
        EXPECT_NEAR(o->aux_d0, expected, 1e-9);
    }
}

// Crushed: pressed by a moving solid object against the map, from each of
// the four sides, or between two solid objects; with nothing behind it, it
// is only pushed.
TEST_F(Flyers, FlyerPressedAgainstSomethingSolidIsCrushed)
{
    struct Case {
        const char* what;
        int32_t tile_col, tile_row;   // the block behind it (-1 none)
        double x, y, vx, vy;
        int16_t heading;
        double solid_x, solid_y, old_x, old_y;
        bool second_solid;            // a second one pushing from the other side
        bool crushed;
    } cases[] = {
        {"pushed left into a wall", 5, 3, 210, 112, -4, 0, 512, 236, 112, 242, 112, false, true},
        {"pushed left, free", -1, 0, 210, 112, -4, 0, 512, 236, 112, 242, 112, false, false},
        {"pushed right into a wall", 8, 3, 237, 112, 4, 0, 0, 211, 112, 205, 112, false, true},
        {"pushed right, free", -1, 0, 237, 112, 4, 0, 0, 211, 112, 205, 112, false, false},
        {"pushed up into a ceiling", 3, 5, 112, 210, 0, -4, 768, 112, 236, 112, 242, false, true},
        {"pushed up, free", -1, 0, 112, 210, 0, -4, 768, 112, 236, 112, 242, false, false},
        {"pushed down onto a block", 3, 6, 112, 173, 0, 4, 256, 112, 147, 112, 141, false, true},
        {"pushed down, free", -1, 0, 112, 173, 0, 4, 256, 112, 147, 112, 141, false, false},
        {"between two solids", -1, 0, 210, 112, 0, 0, 0, 236, 112, 242, 112, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_hazard_world(40, 10);
        place_player(1200, 100);   // out of the view cone: stays unaware
        if (c.tile_col >= 0) put_tile(c.tile_col, c.tile_row, 1);
        ObjectRecord* o = launch_flyer(0, 7, 200, c.x, c.y);
        o->push_out = 0;
        o->step = 2;
        o->phase = 0;
        o->bob_phase = c.heading;
        o->angle_f = c.heading;
        o->vx = c.vx;
        o->vy = c.vy;
        make_solid(150, c.solid_x, c.solid_y, 16, c.old_x, c.old_y);
        if (c.second_solid)
            make_solid(151, 2 * c.x - c.solid_x, 2 * c.y - c.solid_y, 16, 2 * c.x - c.old_x,
                       2 * c.y - c.old_y);
        run_object(o, 1);
        EXPECT_EQ(o->state, c.crushed ? STATE_DYING : STATE_ACTIVE);
    }
}

TEST_F(Flyers, AimedGunTurnsWithinTheLowerHalfTurnAndFiresAlongItsBarrel)
{
    // The player close beside it, beyond either end of the arc (the line of
    // fire is traced along the clamped barrel, up to the player's distance).
    struct Case {
        double player_x;
        double limit;   // where the barrel stops
    } cases[] = {{280, 384}, {380, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player_x);
        reset_hazard_world(40, 10);
        ObjectRecord* o = still_drone(330, 80);
        place_player(c.player_x, 100);
        PartRecord* gun = part_a(o, 0);
        gun->fire_timer = 1;   // not on its interval
        run_alerted(o, 1);
        EXPECT_NEAR(gun->base_angle, c.limit > 256 ? 256 + 4.8 : 256 - 4.8, 1e-9);
        run_alerted(o, 40);
        EXPECT_DOUBLE_EQ(gun->base_angle, c.limit);
        EXPECT_EQ(count_bullets(1), 0);

        // Fires from 20 px along the barrel, along the barrel.
        gun->fire_timer = scale_by_difficulty(0, 44, 0);
        gun->cooldown = 0;
        run_alerted(o, 7);
        ASSERT_EQ(count_bullets(1), 1);
        const EnemyBulletRecord* shot = nullptr;
        for (const EnemyBulletRecord& b : enemy_bullet_pool)
            if (b.state != 0) shot = &b;
        EXPECT_EQ(shot->angle, (int16_t)c.limit);
        EXPECT_NEAR(shot->muzzle_x, gun->x + 20.0 * cos_at(c.limit), 1.0);
        EXPECT_NEAR(shot->muzzle_y, gun->y + 20.0 * sin_at(c.limit), 1.0);
        // The gun sits still on the drone's centre: no bob.
        EXPECT_DOUBLE_EQ(gun->x, o->x);
        EXPECT_DOUBLE_EQ(gun->y, o->y);
    }
}

TEST_F(Flyers, UnawareDroneTurnsItsGunBackDown)
{
    ObjectRecord* o = still_drone(330, 80);
    PartRecord* gun = part_a(o, 0);
    gun->base_angle = 300.0;
    run_object(o, 1);
    EXPECT_NEAR(gun->base_angle, 300.0 - 4.8, 1e-9);
    run_object(o, 10);
    EXPECT_DOUBLE_EQ(gun->base_angle, 256.0);
}

// The gun winds up only on its interval (shorter in the fifth slot), once
// past the plain interval, and with the barrel less than 64 from its aim
// (held at the arc's end, 384 exactly), either way.
TEST_F(Flyers, AimedGunWindsUpOnItsIntervalWithTheBarrelNearItsAim)
{
    // On NORMAL the interval is 44 x 3610 / 1000 = 158 frames; the fifth
    // slot's beat is 44 x 2560 / 1000 = 112, taken from the first beat past
    // 158 on: 224.
    const int32_t plain = 158, fifth = 112, fifth_first = 224;
    struct Case {
        int32_t slot, timer;
        double off_aim;
        bool winds;
    } cases[] = {
        {200, plain, 0, true},       {200, fifth_first, 0, false}, {202, fifth_first, 0, true},
        {202, fifth, 0, false},      {200, plain, 63, true},       {200, plain, 64, false},
        {200, plain, 65, false},     {200, plain, -63, true},      {200, plain, -64, false},
        {200, plain, -65, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " timer " << c.timer << " off "
                                        << c.off_aim);
        reset_hazard_world(40, 10);
        place_player(1200, 100);
        ObjectRecord* o = launch_flyer(0, 7, c.slot, 330, 80);
        o->push_out = 0;
        o->step = 1;
        o->aux_d0 = o->aux_d2 = 0.0;
        place_player(280, 100);   // the aim is clamped to 384
        PartRecord* gun = part_a(o, 0);
        gun->base_angle = 384 - c.off_aim;
        gun->fire_timer = c.timer;
        alert_to_player(o);
        update_object(o, o->slot);
        EXPECT_EQ(gun->bend > 0, c.winds);
    }
}

// An unaware flyer notices the player only within 192 either side of
// straight down (64 and 448 are within, 63 and 449 not): a player level
// with it or above goes unseen.
TEST_F(Flyers, UnawareFlyerNoticesThePlayerOnlyBelowIt)
{
    struct Case {
        int16_t toward;   // the direction from the flyer to the player
        bool notices;
    } cases[] = {{255, true}, {64, true},   {63, false},
                 {448, true}, {449, false}, {767, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toward);
        reset_hazard_world(40, 10);
        ObjectRecord* o = still_drone(330, 80);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        // 150 px from the player, half a step off the direction on the side
        // whose truncation gives the direction itself.
        const double tx = player_hit_circle_x(0), ty = player_hit_circle_y(0);
        for (double half : {0.5, -0.5}) {
            const double a = (c.toward + half) * 2.0 * M_PI / 1024.0;
            o->x = tx - 150.0 * std::cos(a);
            o->y = ty - 150.0 * std::sin(a) - o->body_dy;
            if (angle_to(o->x, o->y + o->body_dy, tx, ty) == c.toward) break;
        }
        ASSERT_EQ(angle_to(o->x, o->y + o->body_dy, tx, ty), c.toward);
        run_object(o, 1);
        EXPECT_EQ(o->awareness == AWARE_ALERTED, c.notices);
    }
}

// A dash goes left when the flyer headed anywhere in the left half turn.
TEST_F(Flyers, DashHeadsToTheSideTheFlyerFaced)
{
    struct Case {
        double heading;
        int16_t dash;
    } cases[] = {{255, 0}, {256, 512}, {767, 512}, {768, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        reset_hazard_world(40, 10);
        ObjectRecord* o = still_drone(330, 80);
        o->phase = 480;
        o->angle_f = c.heading;
        run_object(o, 1);
        ASSERT_EQ(o->step, 2);
        EXPECT_EQ(o->bob_phase, c.dash);
    }
}

// The winged drone's charge: it brakes by a tenth a frame, holds still for
// 18 frames whatever it counted before, and measures the charge afresh.
TEST_F(Flyers, WingedDroneBrakesAndHoldsStillBeforeItsCharge)
{
    ObjectRecord* o = launch_flyer(2, 7, 200, 330, 80);
    o->push_out = 0;
    o->step = 1;
    o->phase = 10;
    o->aux_d0 = o->aux_d2 = 0.35;
    o->counter_b = 40;   // left over from an earlier charge
    o->aux_d3 = 500.0;   // distance flown before
    o->fire_timer = scale_by_difficulty(1, 50, 0);
    // The frames it stays in a step (40 at the most).
    auto frames_in_step = [o](int16_t step) {
        int32_t frames = 0;
        for (; o->step == step && frames < 40; frames++) run_alerted(o, 1);
        return frames;
    };
    run_alerted(o, 1);
    ASSERT_EQ(o->step, 3);
    EXPECT_EQ(frames_in_step(3), 4) << "frames braking";
    ASSERT_EQ(o->step, 4);
    EXPECT_DOUBLE_EQ(o->aux_d0, 0.0);
    o->aux_d0 = 2.0;   // nudged during the hold: it stays still all the same
    run_alerted(o, 1);
    EXPECT_DOUBLE_EQ(o->aux_d0, 0.0);
    EXPECT_EQ(1 + frames_in_step(4), 18) << "frames held still";
    ASSERT_EQ(o->step, 5);
    EXPECT_DOUBLE_EQ(o->aux_d3, 0.0);
}

// What sets the drone kinds apart: where they form up and at what speed, how
// hard they brake and how high they hover, their hover speeds and dashes.
TEST_F(Flyers, DroneKindsFormUpBrakeHoverAndDashEachTheirOwnWay)
{
    struct Case {
        int32_t set;
        double formation[3];   // height of the formation point by slot % 3
        double formation_factor;
        double hover_height;
        double brake;
        double slowest, fastest;   // hover speeds drawn every 60 frames
        int32_t dash_frames;
        double dash_fast, dash_slow;
    } cases[] = {
        {0, {-120, -200, -160}, 2.0 / 3.0, 160, 0.1, 1.2, 3.5, 33, 6.4, 3.2},
        {1, {-32, -96, -64}, 1.0, 200, 0.05, 1.2, 3.5, 33, 6.4, 3.2},
        {2, {-16, -48, -32}, 1.0, 160, 0.05, 1.2, 3.5, 33, 6.4, 3.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        for (int32_t slot : {200, 201, 202}) {
            // Off screen it forms up: toward the formation point, its speed
            // eased by 0.05 toward a share of its formation speed.
            SCOPED_TRACE(slot);
            reset_hazard_world(40, 10);
            place_player(PLAYER_AT_X, PLAYER_AT_Y);
            ObjectRecord* o = launch_flyer(c.set, 7, slot, 680, 60);
            o->push_out = 0;
            o->vx = o->vy = 0.0;
            double tx = player_hit_circle_x(0), ty = player_hit_circle_y(0);
            int16_t toward = angle_to(680, 60, tx + o->aux_d1, ty + c.formation[slot % 3]);
            o->angle_f = toward;
            o->aux_d2 = 6.0;
            o->aux_d0 = 5.0;
            run_object(o, 1);
            EXPECT_EQ(o->counter_c, 0);
            EXPECT_DOUBLE_EQ(o->angle_f, toward);
            EXPECT_NEAR(o->aux_d0, 5.0 + (6.0 * c.formation_factor < 5.0 ? -0.05 : 0.05), 1e-9);
        }

        // On screen it brakes toward the hover point and hovers once still.
        reset_hazard_world(40, 10);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        ObjectRecord* o = launch_flyer(c.set, 7, 200, 330, 80);
        o->push_out = 0;
        o->aux_d0 = 0.15;
        run_object(o, 1);
        EXPECT_EQ(o->counter_c, 1);
        EXPECT_EQ(o->step, 0);
        EXPECT_NEAR(o->aux_d0, 0.15 - c.brake, 1e-9);
        for (int32_t f = 0; f < 3 && o->step == 0; f++) run_object(o, 1);
        ASSERT_EQ(o->step, 1);
        double tx = player_hit_circle_x(0), ty = player_hit_circle_y(0);
        EXPECT_DOUBLE_EQ(o->angle_f, angle_to(o->x, o->y, tx + o->aux_d1, ty - c.hover_height));

        // Hovering unaware, a new speed every 60 frames.
        place_player(1200, 100);
        double lo = 100, hi = 0;
        for (int32_t n = 0; n < 300; n++) {
            o->phase = 59;
            o->x = 330;   // held in place
            o->y = 80;
            o->aux_d0 = 0.0;
            run_object(o, 1);
            lo = std::min(lo, o->aux_d2);
            hi = std::max(hi, o->aux_d2);
        }
        EXPECT_NEAR(lo, c.slowest, 1e-9);
        EXPECT_NEAR(hi, c.fastest, 1e-9);

        // The dash: its length, and its speed alerted or not. Begun at that
        // speed it keeps it exactly; begun 0.25 short it eases up by 0.1.
        for (bool alerted : {false, true}) {
            SCOPED_TRACE(alerted ? "alerted" : "unaware");
            const double speed = alerted ? c.dash_fast : c.dash_slow;
            EXPECT_DOUBLE_EQ(dashing_flyer(c.set, 7, alerted, speed)->aux_d0, speed);
            ObjectRecord* d = dashing_flyer(c.set, 7, alerted, speed - 0.25);
            EXPECT_NEAR(d->aux_d0, speed - 0.15, 1e-9);
            int32_t frames = 1;
            while (d->step == 2 && frames < 100) {
                d->aux_d0 = 0.0;   // kept from flying off
                if (alerted) run_alerted(d, 1);
                else run_object(d, 1);
                frames++;
            }
            EXPECT_EQ(frames, c.dash_frames);
        }
    }
}

// The approach turns from forming up to braking once the flyer is on
// screen, not before: a pixel past an edge it still forms up.
TEST_F(Flyers, ApproachBrakesOnlyOnceTheFlyerIsOnScreen)
{
    struct Case {
        double x, y;
        int16_t on_screen;
    } cases[] = {{641, 60, 0}, {640, 60, 1}, {400, -1, 0}, {400, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        reset_hazard_world(40, 10);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        ObjectRecord* o = launch_flyer(0, 7, 200, c.x, c.y);
        o->push_out = 0;
        o->vx = o->vy = 0.0;
        run_object(o, 1);
        EXPECT_EQ(o->counter_c, c.on_screen);
    }
}

// The burst drone brakes wherever it is and stops toward its goal,
// or beside the player once alerted; its hover speeds and dash are slower.
TEST_F(Flyers, BurstDroneStopsAtItsGoalOrBesideThePlayer)
{
    for (bool alerted : {false, true}) {
        SCOPED_TRACE(alerted);
        reset_hazard_world(40, 10);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        ObjectRecord* o = launch_flyer(1, 10, 200, 680, 60);
        double gx = o->aux_d3, gy = o->aux_d4;
        if (!alerted) place_player(1200, 100);
        o->push_out = 0;
        o->vx = o->vy = 0.0;
        // Braked by 0.05 toward the stop, then by the hover's 0.1 toward its
        // speed target (0): 0.15 a frame, and the stop is seen on the frame
        // after the speed reaches 0.
        o->aux_d0 = 0.25;
        if (alerted) run_alerted(o, 1);
        else run_object(o, 1);
        EXPECT_NEAR(o->aux_d0, 0.1, 1e-9);
        if (alerted) run_alerted(o, 1);
        else run_object(o, 1);
        EXPECT_EQ(o->step, 0);
        EXPECT_DOUBLE_EQ(o->aux_d0, 0.0);
        if (alerted) run_alerted(o, 1);
        else run_object(o, 1);
        ASSERT_EQ(o->step, 1);
        double tx = player_hit_circle_x(0), ty = player_hit_circle_y(0);
        if (alerted) {
            EXPECT_DOUBLE_EQ(o->angle_f, angle_to(o->x, o->y, tx + 48.0, ty - 200.0));
        } else {
            EXPECT_DOUBLE_EQ(o->angle_f, angle_to(o->x, o->y, gx, gy));
        }
    }

    ObjectRecord* o = launch_flyer(1, 10, 201, 330, 80);
    place_player(1200, 100);
    o->push_out = 0;
    o->step = 1;
    double lo = 100, hi = 0;
    for (int32_t n = 0; n < 300; n++) {
        o->phase = 59;
        o->x = 330;
        o->y = 80;
        o->aux_d0 = 0.0;
        run_object(o, 1);
        lo = std::min(lo, o->aux_d2);
        hi = std::max(hi, o->aux_d2);
    }
    EXPECT_NEAR(lo, 1.0, 1e-9);
    EXPECT_NEAR(hi, 2.9, 1e-9);

    for (bool alerted : {false, true}) {
        SCOPED_TRACE(alerted ? "alerted" : "unaware");
        const double speed = alerted ? 3.2 : 1.6;
        EXPECT_DOUBLE_EQ(dashing_flyer(1, 10, alerted, speed)->aux_d0, speed);
        ObjectRecord* d = dashing_flyer(1, 10, alerted, speed - 0.25);
        EXPECT_NEAR(d->aux_d0, speed - 0.15, 1e-9);
        int32_t frames = 1;
        while (d->step == 2 && frames < 100) {
            d->aux_d0 = 0.0;
            if (alerted) run_alerted(d, 1);
            else run_object(d, 1);
            frames++;
        }
        EXPECT_EQ(frames, 25);
    }
}
