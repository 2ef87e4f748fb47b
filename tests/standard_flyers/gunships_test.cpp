// The gunships of the fourth set: set-up and entry, the floor rule, leaving,
// the side gun, the claw and the swoop.
#include <cmath>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "player/player.h"
#include "standard_flyers/flyers_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

// A gunship placed where set-up left it, then moved to (x, y).
static ObjectRecord* gunship_at(int32_t kind, int32_t slot, double x, double y)
{
    ObjectRecord* o = launch_flyer(3, kind, slot, 400, 60);
    o->x = o->prev_x = x;
    o->y = o->prev_y = y;
    o->push_out = 0;
    return o;
}

TEST_F(Flyers, GunshipSetUpAndItsParts)
{
    struct Case {
        int32_t kind, slot;
        int32_t hp, score, arm_kind, weapon_kind, weapon_image;
        double offset;
    } cases[] = {{7, 200, 120, 1000, 11, 11, 3, -60}, {10, 201, 240, 1500, 15, 15, 4, -80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ObjectRecord* o = launch_flyer(3, c.kind, c.slot, 400, 60);
        ASSERT_EQ(o->state, STATE_ACTIVE);
        EXPECT_EQ(o->hp, c.hp);
        EXPECT_EQ(o->score, c.score);
        EXPECT_EQ(o->hit_r[0], 22);
        EXPECT_EQ(o->hit_dy[2], 37);
        EXPECT_EQ(o->hit_r[3], -1);
        EXPECT_DOUBLE_EQ(o->view_margin, 48.0);
        EXPECT_DOUBLE_EQ(o->cull_margin, 96.0);
        EXPECT_DOUBLE_EQ(o->aux_d2, 1.0);
        // Kind 7 keeps right or left of the player by its side at set-up
        // (it was right of the player), kind 10 by its slot (odd).
        EXPECT_DOUBLE_EQ(o->aux_d1, c.kind == 7 ? 60.0 : c.offset);
        ASSERT_EQ(o->list_a_count, 4);
        ASSERT_EQ(o->list_b_count, 4);
        for (int32_t i = 0; i < 3; i++) {
            EXPECT_EQ(part_a(o, i)->kind, c.arm_kind);
            EXPECT_EQ(part_a(o, i)->image, i);
            EXPECT_EQ(part_b(o, i)->image, i);
            EXPECT_EQ(part_a(o, i)->parent, i ? part_a(o, i - 1) : nullptr);
            EXPECT_EQ(part_b(o, i)->parent, i ? part_b(o, i - 1) : nullptr);
        }
        EXPECT_EQ(part_a(o, 3)->kind, 11);   // the jet
        EXPECT_EQ(part_a(o, 3)->blend, 1);
        EXPECT_EQ(part_b(o, 3)->kind, c.weapon_kind);
        EXPECT_EQ(part_b(o, 3)->image, c.weapon_image);
        // It comes in from beyond the left edge of the view.
        EXPECT_DOUBLE_EQ(o->x, -48.0);
    }
}

TEST_F(Flyers, GunshipEntersFromTheRightWhenTheAreaSaysSo)
{
    area_scratch_a[0] = 1000;
    view_offset_x = -100;
    ObjectRecord* o = launch_flyer(3, 7, 200, 400, 60);
    EXPECT_DOUBLE_EQ(o->x, 640 + 100 + 48.0);
    area_scratch_a[0] = 0;
}

TEST_F(Flyers, GunshipNeverDescendsBelowTheFloorHeight)
{
    reset_hazard_world(40, 20);
    view_offset_y = -300;                 // the view shows y 300-700
    place_player(PLAYER_AT_X, 400);       // above it: out of its view cone
    ObjectRecord* o = gunship_at(7, 400, 300, 562);
    o->step = 1;
    o->phase = 10;
    o->angle_f = 256;
    o->aux_d0 = 0.5;
    double lowest = o->y;
    for (int32_t f = 0; f < 30; f++) {
        run_object(o, 1);
        lowest = std::max(lowest, o->y);
    }
    EXPECT_DOUBLE_EQ(o->angle_f, 768.0);
    EXPECT_LT(lowest, 562 + 3.0);
    EXPECT_LT(o->y, 562.0);
}

TEST_F(Flyers, GunshipDoesNotTurnWhileItsGunWindsUp)
{
    place_player(500, PLAYER_AT_Y);
    ObjectRecord* o = gunship_at(7, 200, 300, 80);
    o->step = 1;
    o->aux_d0 = 0.0;
    ASSERT_EQ(o->facing_row, 0);
    PartRecord* gun = part_b(o, 3);
    gun->aux_s1 = 1;
    gun->fire_timer = 1;
    gun->cooldown = 1000;
    for (int32_t f = 0; f < 14; f++) {
        run_alerted(o, 1);
        ASSERT_EQ(o->facing_row, 0) << f;
    }
    for (int32_t f = 0; f < 30 && o->facing_row != 3; f++) run_alerted(o, 1);
    EXPECT_EQ(gun->aux_s1, 0);
    EXPECT_EQ(o->facing_row, 3);
    EXPECT_EQ(o->frame, 3);
}

TEST_F(Flyers, GunshipSideGunFiresAimedShots)
{
    place_player(120, 230);   // ahead of it and below
    ObjectRecord* o = gunship_at(7, 200, 300, 80);
    o->step = 1;
    o->aux_d0 = 0.0;
    PartRecord* gun = part_b(o, 3);
    // Time for the barrel to swing toward the player first.
    gun->fire_timer = scale_by_difficulty(0, 48, 0) - 60;
    int32_t fired = -1;
    for (int32_t f = 0; f < 80 && fired < 0; f++) {
        run_alerted(o, 1);
        if (count_bullets(1) > 0) fired = f;
    }
    ASSERT_GE(fired, 0);
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0) {
            EXPECT_DOUBLE_EQ(b.base_speed, 2.8);
        }
    EXPECT_GT(gun->recoil, 0.0);
    run_alerted(o, 8);
    EXPECT_EQ(gun->aux_s1, 0);
    EXPECT_EQ(count_bullets(1), 1);
}

TEST_F(Flyers, GunshipLeavesAfterSixteenHundredFrames)
{
    ObjectRecord* o = gunship_at(7, 200, 300, 80);
    o->ticks = 1600;
    o->aux_d0 = 0.05;
    run_object(o, 1);
    EXPECT_EQ(o->step, 99);
    run_object(o, 1);
    EXPECT_EQ(o->step, 100);
    EXPECT_DOUBLE_EQ(o->cull_margin, 48.0);
    double away = wrap_angle(angle_to(300, 80, player_hit_circle_x(0), player_hit_circle_y(0)) + 512);
    EXPECT_NEAR(o->angle_f, away, 4.0);
    // The player stays in its view: it is not alerted again, its gun is silent.
    PartRecord* gun = part_b(o, 3);
    for (int32_t f = 0; f < 21; f++) {
        run_object(o, 1);
        EXPECT_EQ(o->alert_timer, 0);
        EXPECT_EQ(o->awareness, AWARE_UNAWARE);
        EXPECT_EQ(gun->fire_timer, 0);
        EXPECT_EQ(gun->aux_s1, 0);
    }
    EXPECT_NEAR(o->aux_d0, 1.05, 1e-9);
    EXPECT_EQ(count_bullets(1), 0);
}

// The claw strikes from the pause before the swoop on, within 96 px of the
// player. It moves one image on each even tick of its own: from the claw's
// tick 0 it opens on frames 1, 3, ... 13 (images 5 to 11), is out from frame
// 13, lets go on its 17th frame out (29, an even tick, after that frame's
// step), so holds on to frame 30 (18 frames out), and closes on frames 31,
// 33, ... 43.
TEST_F(Flyers, ClawStrikesOnlyDuringASwoopNearThePlayer)
{
    struct Case {
        int16_t step;
        double dx, dy;     // held there from the player
        bool strikes;
        int32_t ended_at;  // the frame the swoop's run ends, -1 never
    } cases[] = {{1, 40, -60, false, -1},
                 // From the pause the run locks on frame 19, its length the
                 // distance less 67.68: below 0 this near, so over at once.
                 {4, 40, -60, true, 19},
                 // In the run the claw ends it, letting go on frame 29.
                 {5, 40, -60, true, 29}, {5, 62, -66, true, 29}, {5, 80, -90, false, -1},
                 // the claw tip 92 px and 98 px from the player
                 {5, 72, -80, true, 29},  {5, 76, -84, false, -1}};
    const std::vector<int32_t> strike_moves = {1, 3, 5, 7, 9, 11, 13, 31, 33, 35, 37, 39, 41, 43};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " at " << c.dx << ", " << c.dy);
        reset_hazard_world(40, 10);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        ObjectRecord* o = gunship_at(10, 200, PLAYER_AT_X + c.dx, PLAYER_AT_Y + c.dy);
        o->step = c.step;
        o->aux_d0 = 0.0;
        o->aux_d3 = 0.0;
        o->aux_d4 = 1000.0;   // a long swoop: only the claw ends it
        PartRecord* claw = part_b(o, 3);
        claw->ticks = 0;
        std::vector<int32_t> moves, out;   // frames the image moved; frames it was out
        int32_t ended_at = -1;
        for (int32_t f = 1; f <= 60; f++) {
            o->x = PLAYER_AT_X + c.dx;   // held beside the player
            o->y = PLAYER_AT_Y + c.dy;
            o->aux_d0 = 0.0;
            const int16_t image = claw->image;
            run_object(o, 1);
            if (ended_at < 0 && o->step == 6) ended_at = f;
            if (claw->image != image) moves.push_back(f);
            if (claw->image == 11) {
                out.push_back(f);
                EXPECT_EQ(claw->hit_mode, HIT_TOUCH_ONLY) << "frame " << f;
            } else {
                EXPECT_EQ(claw->hit_mode, HIT_NEITHER) << "frame " << f;
            }
            EXPECT_EQ(claw->aux_s1, claw->image == 4 ? 0 : 1) << "frame " << f;
        }
        EXPECT_EQ(claw->contact_value, 48);
        EXPECT_EQ(ended_at, c.ended_at);
        if (c.strikes) {
            EXPECT_EQ(moves, strike_moves);
            ASSERT_FALSE(out.empty());
            EXPECT_EQ(out.front(), 13);
            EXPECT_EQ(out.back(), 30);
            EXPECT_EQ(out.size(), 18u);
            // Out of the swoop, midway out, it folds right back in.
            reset_hazard_world(40, 10);
            place_player(PLAYER_AT_X, PLAYER_AT_Y);
            o = gunship_at(10, 200, PLAYER_AT_X + c.dx, PLAYER_AT_Y + c.dy);
            claw = part_b(o, 3);
            claw->image = 8;
            claw->ticks = 0;
            o->step = 1;
            run_object(o, 8);
            EXPECT_EQ(claw->image, 4);
            EXPECT_EQ(claw->aux_s1, 0);
        } else {
            EXPECT_TRUE(moves.empty());
            EXPECT_EQ(claw->image, 4);
        }
    }
}

// The claw touches along five circles of radius 8 down its diagonal arm,
// 10 px apart, from 17 to 57 px out.
TEST_F(Flyers, ClawTouchesAlongFiveCirclesDownItsArm)
{
    ObjectRecord* o = gunship_at(10, 200, 300, 80);
    run_object(o, 1);
    const PartRecord* claw = part_b(o, 3);
    for (int32_t k = 0; k < 5; k++) {
        EXPECT_EQ(claw->hit_r[k], 8) << k;
        EXPECT_EQ(claw->hit_dx[k], -57 + 10 * k) << k;
        EXPECT_EQ(claw->hit_dy[k], 57 - 10 * k) << k;
    }
    EXPECT_EQ(claw->hit_r[5], -1);
    EXPECT_DOUBLE_EQ(claw->view_margin, 64.0);   // its long arm is drawn that far past the edge
}

TEST_F(Flyers, ClawShipDashGoesOnWhileThePlayerIsDead)
{
    ObjectRecord* o = gunship_at(10, 200, 300, 80);
    o->step = 2;
    o->phase = 40;
    o->bob_phase = 0;
    player_death_timer = 1;
    player_wreck_x = PLAYER_AT_X;
    player_wreck_y = PLAYER_AT_Y;
    run_object(o, 3);
    EXPECT_EQ(o->step, 2);
    player_death_timer = 0;
    run_object(o, 1);
    EXPECT_EQ(o->step, 0);
}

// After its pause the swoop locks its run and heading: toward 48 px beside
// the player circle, on the ship's side, and 56 px above it.
TEST_F(Flyers, ClawShipSwoopLocksBesideThePlayer)
{
    struct Case {
        double x;
        double heading;
    } cases[] = {
        // The circle at (320, 208), the ship 68 px above it. From x 300
        // toward (272, 152), (-28, 12) away: atan(12 / -28) = -23.2 degrees,
        // -65.99 steps, cut to -65, plus a half turn.
        {300, 447},
        // From x 340 toward (368, 152), (28, 12) away: 65.99, cut to 65.
        {340, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        reset_hazard_world(40, 10);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        ObjectRecord* o = gunship_at(10, 200, c.x, 140);
        o->step = 3;
        o->aux_d0 = 0.0;
        run_object(o, 1);
        ASSERT_EQ(o->step, 4);
        run_object(o, 17);
        EXPECT_EQ(o->step, 4);
        run_object(o, 1);
        ASSERT_EQ(o->step, 5);
        // Still where it stopped, 20 px beside and 68 above the circle: the
        // run is the distance, sqrt(20^2 + 68^2) = 70.880, less 67.68.
        ASSERT_DOUBLE_EQ(o->x, c.x);
        ASSERT_DOUBLE_EQ(o->y, 140.0);
        EXPECT_NEAR(o->aux_d4, std::sqrt(20.0 * 20.0 + 68.0 * 68.0) - 67.68, 1e-9);
        EXPECT_DOUBLE_EQ(o->angle_f, c.heading);
        run_object(o, 1);
        EXPECT_NEAR(o->aux_d0, 0.3, 1e-9);
    }
}

// Hovering, each gunship flies fastest heading straight at its hover point
// (160 px above the player for the gun ship, 190 for the claw ship) and
// slowest heading away, easing by a tenth a frame; the swoop and the leaving
// run at their own speeds.
TEST_F(Flyers, GunshipKindsHoverSwoopAndLeaveAtTheirOwnSpeeds)
{
    struct Case {
        int32_t kind;
        int16_t step;
        double height;   // of the hover point above the player
        int16_t off;     // heading off the way to it
        double start, target;
    } cases[] = {
        {7, 1, 160, 0, 4.498, 4.448},  {7, 1, 160, 512, 2.45, 2.4},
        {7, 1, 160, 0, 4.748, 4.648},
        {10, 1, 190, 0, 5.11, 5.06},   {10, 1, 190, 512, 2.55, 2.5},
        {10, 5, 190, 0, 6.39, 6.4},    {7, 100, 160, 0, 5.59, 5.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " step " << c.step << " off "
                                        << c.off);
        reset_hazard_world(40, 10);
        place_player(1200, 100);   // unaware: it does not turn
        ObjectRecord* o = gunship_at(c.kind, 200, 300, 80);
        o->step = c.step;
        o->phase = 1;
        o->aux_d2 = 1.0;
        o->aux_d3 = 0.0;
        o->aux_d4 = 1000.0;   // a long swoop
        o->vx = o->vy = 0.0;
        double tx = player_hit_circle_x(0), ty = player_hit_circle_y(0);
        double toward = angle_to(300, 80, tx + o->aux_d1, ty - c.height);
        o->angle_f = wrap_angle_f(toward + c.off);
        o->aux_d0 = c.start;
        run_object(o, 1);
        EXPECT_EQ(o->step, c.step);
        EXPECT_NEAR(o->aux_d0, c.target, 1e-9);
    }
}

// The side gun covers a quarter turn either way of straight ahead: with the
// player straight below, it stops at the end of its arc on either side.
TEST_F(Flyers, GunshipSideGunStopsAtTheEndOfItsArc)
{
    struct Case {
        double player_dx;
        double barrel;
    } cases[] = {{20, 128}, {-20, 384}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player_dx);
        reset_hazard_world(40, 10);
        place_player(300 + c.player_dx, 230);
        ObjectRecord* o = gunship_at(7, 200, 300, 80);
        o->step = 1;
        o->aux_d0 = 0.0;
        PartRecord* gun = part_b(o, 3);
        gun->cooldown = 1000;   // never fires
        for (int32_t f = 0; f < 120; f++) {
            o->x = 300;
            o->y = 80;
            o->aux_d0 = 0.0;
            run_alerted(o, 1);
        }
        EXPECT_EQ(gun->aux_s1, 0);
        EXPECT_NEAR(gun->base_angle, c.barrel, 1e-9);
        // Mounted 17 px above the centre of the ship, which was set up
        // elsewhere and moved here.
        EXPECT_DOUBLE_EQ(gun->x, o->x);
        EXPECT_DOUBLE_EQ(gun->y, o->y - 17.0);
    }
}

// It winds up only with its barrel less than 64 from its aim, either way.
// The player straight below holds the aim at the end of the arc, 384.
TEST_F(Flyers, GunshipSideGunWindsUpOnlyWhenNearlyOnAim)
{
    for (double off : {0.0, 63.0, 64.0, 65.0, -63.0, -64.0, -65.0}) {
        SCOPED_TRACE(testing::Message() << off << " off the aim");
        reset_hazard_world(40, 10);
        place_player(280, 230);
        ObjectRecord* o = gunship_at(7, 200, 300, 80);
        o->step = 1;
        o->aux_d0 = 0.0;
        PartRecord* gun = part_b(o, 3);
        gun->cooldown = 1000;   // no shot while it turns onto the aim
        for (int32_t f = 0; f < 60; f++) {
            o->x = 300;
            o->y = 80;
            o->aux_d0 = 0.0;
            run_alerted(o, 1);
        }
        ASSERT_EQ(gun->aux_s1, 0);
        ASSERT_DOUBLE_EQ(gun->base_angle, 384.0);
        gun->base_angle = 384.0 + off;
        gun->fire_timer = scale_by_difficulty(0, 48, 0);
        gun->cooldown = 0;
        run_alerted(o, 1);
        EXPECT_EQ(gun->aux_s1, std::fabs(off) < 64 ? 2 : 0);   // decided, and counted once
    }
}

// The arm segments swing with the body's horizontal motion: each segment has
// a rest, a forward and a backward angle (mirrored when the ship faces
// right), reached quickly while far off and a unit a frame within 16.
TEST_F(Flyers, GunshipArmsSwingWithTheShipsMotion)
{
    struct Case {
        int32_t segment;
        int16_t facing_row;
        double vx;
        double target;
        double fast_rate;
    } cases[] = {
        {0, 0, 0.0, 320, 3.0},   {0, 0, 1.0, 384, 3.0},   {0, 0, -1.0, 256, 3.0},
        {0, 0, 0.7, 320, 3.0},   {1, 0, 0.0, 208, 4.5},   {1, 0, 1.0, 288, 4.5},
        {2, 0, 0.0, 192, 6.0},   {2, 0, -1.0, 128, 6.0},  {0, 3, 0.0, 704, 3.0},
        {0, 3, -1.0, 640, 3.0},  {0, 3, 1.0, 768, 3.0},   {2, 3, 0.0, 832, 6.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "segment " << c.segment << " facing " << c.facing_row
                                        << " vx " << c.vx);
        reset_hazard_world(40, 10);
        place_player(1200, 100);
        ObjectRecord* o = gunship_at(7, 200, 300, 80);
        o->facing_row = c.facing_row;
        o->vx = c.vx;
        PartRecord* arm = part_a(o, c.segment);
        for (int i = 0; i < 200; i++) update_part(arm);
        EXPECT_NEAR(arm->angle, c.target, 1e-9);
        arm->angle = wrap_angle_f(c.target - 20.0);
        update_part(arm);
        EXPECT_NEAR(arm->angle, wrap_angle_f(c.target - 20.0 + c.fast_rate), 1e-9);
        arm->angle = wrap_angle_f(c.target - 10.0);
        update_part(arm);
        EXPECT_NEAR(arm->angle, wrap_angle_f(c.target - 9.0), 1e-9);
    }

    // The outer segments hang on the one before: swinging the first moves
    // the second.
    reset_hazard_world(40, 10);
    place_player(1200, 100);
    ObjectRecord* o = gunship_at(7, 200, 300, 80);
    PartRecord* first = part_a(o, 0);
    PartRecord* second = part_a(o, 1);
    update_part(first);
    update_part(second);
    double x1 = second->x, y1 = second->y;
    first->angle = wrap_angle_f(first->angle + 128.0);
    update_part(first);
    update_part(second);
    EXPECT_GT(std::hypot(second->x - x1, second->y - y1), 8.0);
}

// The jet flame leans back further once the ship flies fast ahead, turning
// 4 a frame, and flickers between its two images every third frame.
TEST_F(Flyers, GunshipJetLeansWithSpeedAndFlickers)
{
    struct Case {
        int16_t facing_row;
        double vx;
        double target;
    } cases[] = {
        {0, 0.0, 192}, {0, -1.5, 192}, {0, -1.7, 128}, {0, 2.0, 192},
        {3, 0.0, 320}, {3, 1.5, 320},  {3, 1.7, 384},  {3, -2.0, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing_row << " vx " << c.vx);
        reset_hazard_world(40, 10);
        place_player(1200, 100);
        ObjectRecord* o = gunship_at(7, 200, 300, 80);
        o->facing_row = c.facing_row;
        o->vx = c.vx;
        PartRecord* jet = part_a(o, 3);
        for (int i = 0; i < 200; i++) update_part(jet);
        EXPECT_NEAR(jet->angle, c.target, 1e-9);
        jet->angle = c.target + 40.0;
        update_part(jet);
        EXPECT_NEAR(jet->angle, c.target + 36.0, 1e-9);
    }
    PartRecord* jet = part_a(gunship_at(7, 200, 300, 80), 3);
    std::vector<int32_t> change_ticks;   // the jet's ticks on which its image flips
    int16_t image = jet->image;
    for (int i = 0; i < 30; i++) {
        const int32_t tick = jet->ticks;   // the tick its routine sees
        update_part(jet);
        EXPECT_TRUE(jet->image == 4 || jet->image == 5);
        if (jet->image != image) change_ticks.push_back(tick);
        image = jet->image;
    }
    ASSERT_FALSE(change_ticks.empty());
    const int32_t t = change_ticks[0];
    EXPECT_EQ(t % 3, 0);
    EXPECT_EQ(change_ticks, (std::vector<int32_t>{t, t + 3, t + 6, t + 9, t + 12, t + 15, t + 18,
                                                  t + 21, t + 24, t + 27}));
}
