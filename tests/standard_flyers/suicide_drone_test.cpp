// The suicide drone: approach, bobbing hover, turn and dive, explosion.
#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "player/player.h"
#include "player/shake.h"
#include "standard_flyers/flyers_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

// Straight-line distance from the player's first hit circle to the drone's centre, the measure the
// 120 px dive reach is tested against.
static double distance_to_player(const ObjectRecord* o)
{
    return std::hypot(player_hit_circle_x(0) - o->x, player_hit_circle_y(0) - o->y);
}

// A drone already hovering at (x, y).
static ObjectRecord* hovering_diver(double x, double y)
{
    // Kind 10 in set 0. The fields set below put the launched drone straight into its hover,
    // skipping the approach.
    ObjectRecord* o = launch_flyer(0, 10, 200, x, y);
    o->counter_c = 1;
    // counter_b is 1 once the approach has braked to a stop (see the brake test below), so the
    // drone starts out bobbing.
    o->counter_b = 1;
    o->aux_d0 = 0.0;
    // 768 is the turned-up heading the drone takes when it stops.
    o->angle_f = 768;
    return o;
}

TEST_F(Flyers, DiverSetUp)
{
    ObjectRecord* o = launch_flyer(0, 10, 201, 400, 60);
    ASSERT_EQ(o->state, STATE_ACTIVE);
    EXPECT_EQ(o->hp, 64);
    EXPECT_EQ(o->score, 800);
    EXPECT_EQ(o->hit_r[0], 18);
    EXPECT_EQ(o->hit_r[1], -1);
    EXPECT_DOUBLE_EQ(o->view_margin, 32.0);
    EXPECT_DOUBLE_EQ(o->cull_margin, 64.0);
    EXPECT_DOUBLE_EQ(o->aux_d0, 4.0);
    EXPECT_EQ(o->angle, 768);
    EXPECT_DOUBLE_EQ(o->aux_d1, -90.0);
    // aux_d4 holds the height it brakes toward, 200 px above the player.
    EXPECT_DOUBLE_EQ(o->aux_d4, player_y - 200.0);
    PartRecord* trail = part_a(o, 0);
    PartRecord* lamp = part_b(o, 0);
    ASSERT_NE(trail, nullptr);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(trail->kind, 15);
    EXPECT_DOUBLE_EQ(trail->offset_x, -24.0);
    EXPECT_EQ(trail->bright, 192);
    EXPECT_EQ(lamp->kind, 21);
    EXPECT_GE(lamp->image, 12);
    EXPECT_LE(lamp->image, 15);
    // Turned up, the trail hangs below the body.
    EXPECT_NEAR(trail->y, o->y + 24.0, 1e-9);
    // Its formation speed: one draw of 5 to 7.
    double expected = seeded_formation_speed(5);
    // The expected speed is computed before this launch, so the check holds only if the second
    // launch takes exactly that draw.
    ObjectRecord* other = launch_flyer(0, 10, 202, 400, 60);
    EXPECT_DOUBLE_EQ(other->aux_d2, expected);
}

TEST_F(Flyers, DiverFormsUpOffScreenThenBrakesAboveThePlayer)
{
    // Indexed by slot % 3. Slot 200 gives index 2 (-160), slot 201 gives 0 (-120) and slot 202
    // gives 1 (-200).
    static const double FORMATION[3] = {-120, -200, -160};
    for (int32_t slot : {200, 201, 202}) {
        SCOPED_TRACE(slot);
        reset_hazard_world(40, 10);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        ObjectRecord* o = launch_flyer(0, 10, slot, 680, 60);
        o->push_out = 0;
        o->vx = o->vy = 0.0;
        double ty = player_hit_circle_y(0);
        int16_t toward = angle_to(680, 60, player_x + o->aux_d1, ty + FORMATION[slot % 3]);
        o->angle_f = toward;
        o->aux_d2 = 6.0;
        // From 5 it moves 0.05 toward 4, two thirds of the formation speed 6, so it reads 4.95
        // after one frame.
        o->aux_d0 = 5.0;   // eased toward two thirds of its formation speed
        run_object(o, 1);
        EXPECT_DOUBLE_EQ(o->angle_f, toward);
        EXPECT_NEAR(o->aux_d0, 4.95, 1e-9);
        // From 4.03 a full 0.05 step would overshoot to 3.98, so the step lands exactly on 4.
        o->aux_d0 = 4.03;  // settles on 4, not past it
        run_object(o, 1);
        EXPECT_NEAR(o->aux_d0, 4.0, 1e-9);
    }

    // On screen it brakes by a tenth toward 200 px above the player, on its
    // side; stopped, it turns up and starts to bob.
    ObjectRecord* o = launch_flyer(0, 10, 200, 330, 80);
    o->push_out = 0;
    // Braking by 0.1 a frame: 0.25, then 0.15, then 0.05, then 0. Two more frames bring it to a
    // stop, turned up, with counter_b set.
    o->aux_d0 = 0.25;
    int16_t toward = angle_to(330, 80, player_x + o->aux_d1, player_y - 200.0);
    o->angle_f = toward;
    run_object(o, 1);
    EXPECT_DOUBLE_EQ(o->angle_f, toward);
    EXPECT_NEAR(o->aux_d0, 0.15, 1e-9);
    run_object(o, 2);
    EXPECT_EQ(o->counter_b, 1);
    EXPECT_DOUBLE_EQ(o->angle_f, 768.0);
    EXPECT_EQ(o->step, 0);
}

// Hovering, it dives once the player comes within 120 px, or once it has
// waited 321 frames, but only on screen.
TEST_F(Flyers, DiverDivesWhenNearOrAfterWaitingOnScreen)
{
    // The reach is strict: 119.5 px dives and 120 px does not. The 400 px case moves the drone off
    // screen, where it never dives.
    struct Case {
        double dx, dy;   // from the player circle
        int32_t waited;
        bool dives;
    } cases[] = {
        {0, -119.5, 10, true}, {0, -120, 10, false},  {0, -180, 320, true},
        {0, -180, 319, false}, {400, -180, 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dy << " waited " << c.waited << " dx " << c.dx);
        reset_hazard_world(40, 10);
        place_player(PLAYER_AT_X, PLAYER_AT_Y);
        ObjectRecord* o = hovering_diver(player_hit_circle_x(0) + c.dx, player_hit_circle_y(0) + c.dy);
        // phase counts the frames hovered. 320 dives and 319 does not, so the count is bumped
        // before it is compared, giving the 321 frames.
        o->phase = c.waited;
        run_object(o, 1);
        EXPECT_EQ(o->step, c.dives ? 1 : 0);
    }
}

TEST_F(Flyers, DiverCloseWhileApproachingDoesNotDive)
{
    // Launched inside 120 px but still approaching (counter_b is 0), so nearness alone must not
    // start the dive.
    ObjectRecord* o = launch_flyer(0, 10, 200, 330, 150);
    ASSERT_LT(distance_to_player(o), 120.0);
    int32_t frames = 0;
    while (o->counter_b == 0 && frames < 200) {
        run_object(o, 1);
        frames++;
        if (o->counter_b == 0) {
            EXPECT_EQ(o->step, 0) << frames;
        }
    }
    EXPECT_EQ(o->counter_b, 1);
    // Braking from 4.0 at 0.1 a frame takes about 40 frames.
    EXPECT_GT(frames, 30);   // braked from 4.0 by 0.1 per frame
}

TEST_F(Flyers, HoveringDiverNearThePlayerDecidesTheDive)
{
    ObjectRecord* o = hovering_diver(330, 150);
    run_object(o, 1);
    EXPECT_EQ(o->step, 1);
    EXPECT_EQ(o->contact_damage, 1);
    EXPECT_EQ(o->phase, 0);
    // counter_a locks the heading to the player at the moment of the decision. The turn then
    // steers toward it.
    EXPECT_EQ(o->counter_a, angle_to(o->x, o->y, player_hit_circle_x(0), player_hit_circle_y(0)));
    EXPECT_GT(part_b(o, 0)->blend_param, 0);   // the lamp's glow has started
}

TEST_F(Flyers, DiverWithTheLineBlockedKeepsBobbing)
{
    // Tiles are 32 px, so row 5 covers y 160-191 across the map, blocking the line from the drone
    // to the player.
    fill_row(5, 0, 39, 1);   // y 160-191, between the drone and the player
    ObjectRecord* o = hovering_diver(330, 100);
    // The wait is already long enough, so only the blocked line keeps the drone in its hover.
    o->phase = 400;          // has waited long enough
    double highest = 0.0, lowest = 0.0;
    for (int32_t f = 0; f < 200; f++) {
        run_object(o, 1);
        ASSERT_EQ(o->step, 0);
        if (f == 0) {
            // The bob speed eases up from 0 by 0.02 a frame and swings between 0.8 and -0.8.
            EXPECT_NEAR(o->aux_d0, 0.02, 1e-9);   // eased up by 0.02 a frame
        }
        highest = std::max(highest, o->aux_d0);
        lowest = std::min(lowest, o->aux_d0);
        EXPECT_EQ(part_b(o, 0)->blend_param, 0);
    }
    EXPECT_NEAR(highest, 0.8, 1e-9);
    EXPECT_NEAR(lowest, -0.8, 1e-9);
    EXPECT_LT(std::fabs(o->y - 100.0), 40.0);
}

TEST_F(Flyers, DiverTurnsThenDivesIntoTheFloorAndExplodes)
{
    ObjectRecord* o = hovering_diver(300, 150);
    run_object(o, 1);
    ASSERT_EQ(o->step, 1);
    int16_t target = (int16_t)o->counter_a;
    int32_t turning = 0;
    while (o->step == 1 && turning < 60) {
        int16_t before = o->angle;
        run_object(o, 1);
        turning++;
        // The turn moves at most 24 units a frame. The first frame takes the full 24 because 768
        // is far from the locked heading.
        EXPECT_LE(std::abs(angle_diff(o->angle, before)), 24);
        if (turning == 1) {
            EXPECT_EQ(std::abs(angle_diff(o->angle, before)), 24);
        }
    }
    ASSERT_EQ(o->step, 2);
    EXPECT_EQ(o->angle, target);
    EXPECT_EQ(part_a(o, 0)->bend, 1);   // the trail burns
    // The dive speeds up frame by frame. Each step is checked while the drone is still active, so
    // the floor is not reached too soon.
    const double speeds[] = {1.6, 2.4, 2.8, 3.0, 3.1, 3.2};
    for (double s : speeds) {
        run_object(o, 1);
        ASSERT_EQ(o->state, STATE_ACTIVE) << "hit the floor before speeding up to " << s;
        EXPECT_NEAR(o->aux_d0, s, 1e-9);
    }
    for (int32_t f = 0; f < 60 && o->state == STATE_ACTIVE; f++) run_object(o, 1);
    // Hitting the floor only marks it dying. The next frame frees it, fires one blast and sets a
    // 4-frame shake.
    ASSERT_EQ(o->state, STATE_DYING);   // hit the floor
    run_object(o, 1);
    EXPECT_EQ(o->state, STATE_FREE);
    EXPECT_EQ(count_enemy_shots(3), 1);
    EXPECT_EQ(shake_length, 4);
}

TEST_F(Flyers, MissedDiveVanishesSilentlyBeyondTheEdge)
{
    ObjectRecord* o = hovering_diver(330, 40);
    o->step = 2;
    o->counter_a = 768;
    o->angle = 768;
    o->angle_f = 768;
    o->contact_damage = 1;
    // Diving straight up at 8 a frame, it leaves the view and passes its 64 px cull margin.
    o->aux_d0 = 8.0;
    o->aux_d2 = 0.1;
    for (int32_t f = 0; f < 30 && o->state == STATE_ACTIVE; f++) run_object(o, 1);
    EXPECT_EQ(o->state, STATE_FREE);
    EXPECT_LT(o->y, -64.0);
    EXPECT_EQ(count_enemy_shots(3), 0);
    EXPECT_EQ(shake_length, 0);
}

TEST_F(Flyers, DiverWallContactStopsItBeforeTheDive)
{
    place_player(1200, 100);   // out of sight: no dive
    // Column 7, row 3 covers x 224-255. The drone's 18 px circle at x 206 reaches x 224, so it is
    // already touching.
    put_tile(7, 3, 1);
    ObjectRecord* o = launch_flyer(0, 10, 200, 206, 112);
    o->push_out = 0;
    o->counter_c = 1;
    o->counter_b = 0;
    o->angle_f = 0;
    o->vx = 3.2;
    o->vy = 0;
    run_object(o, 1);
    EXPECT_EQ(o->state, STATE_ACTIVE);
    EXPECT_DOUBLE_EQ(o->aux_d0, 0.0);
    // The contact sets it back by one 3.2 velocity step and zeroes its speed.
    EXPECT_DOUBLE_EQ(o->x, 206 - 3.2);
}

TEST_F(Flyers, DiverOnAClearedAreaExplodesWithItsBlast)
{
    ObjectRecord* o = launch_flyer(0, 10, 200, 330, 100);
    // On a cleared area the drone blows up by itself: hit_mode becomes shot-only, the blast still
    // fires, and no score is added.
    area_cleared = 1;
    run_object(o, 1);
    EXPECT_EQ(o->state, STATE_DYING);
    EXPECT_EQ(o->hit_mode, HIT_SHOT_ONLY);
    run_object(o, 1);
    EXPECT_EQ(o->state, STATE_FREE);
    EXPECT_EQ(count_enemy_shots(3), 1);
    EXPECT_EQ(shake_active, 1);
    EXPECT_EQ(total_score, 0);
}

// Deciding its dive while still bobbing, it first brakes by a tenth a frame.
TEST_F(Flyers, DiverBrakesBeforeItTurnsToDive)
{
    ObjectRecord* o = hovering_diver(330, 150);
    o->aux_d0 = 0.5;
    run_object(o, 1);
    ASSERT_EQ(o->step, 1);
    // The frame that decides the dive still takes one bob step, from 0.5 to 0.52.
    EXPECT_NEAR(o->aux_d0, 0.52, 1e-9);   // the bob's last step
    int32_t braking = 0;
    while (o->angle == 768 && braking < 20) {
        run_object(o, 1);
        braking++;
    }
    // Braking 0.1 a frame gives 0.42, 0.32, 0.22, 0.12, 0.02, then 0 with the first turn on the
    // sixth frame.
    EXPECT_EQ(braking, 6);   // 0.42 .. 0.02, then 0 and the first turn
}

TEST_F(Flyers, DiverInsideABlockPutsItsLampOut)
{
    // The drone at (330, 80) sits inside these tiles.
    fill_row(2, 9, 10, 1);   // x 288-351, y 64-95
    ObjectRecord* o = hovering_diver(330, 80);
    // push_out starts non-zero, as it does for a body being pushed out of the tiles, and it must
    // still be non-zero after the frame.
    o->push_out = -2;
    PartRecord* lamp = part_b(o, 0);
    lamp->blend_param = 100;
    run_object(o, 1);
    EXPECT_NE(o->push_out, 0);
    EXPECT_EQ(lamp->blend_param, 0);
}
