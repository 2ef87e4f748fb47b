// Area 2: the mech rides in front of the vehicle, which crushes what it meets
// and rams the wall; the mech jumps out and the vehicle is left as a platform.
#include <gtest/gtest.h>

#include "core/hits.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/aim.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "rides_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

constexpr int32_t VEHICLE_SLOT = 190;

class Ride : public ::testing::Test {
protected:
    ObjectRecord* vehicle = nullptr;

    // The floor's top is at y 256; the map places the vehicle on the cell above.
    void SetUp() override
    {
        reset_rides_world(2, 8);
        vehicle = spawn_at(VEHICLE_SLOT, 26, 200.0, 240.0, 0);
        update_object(vehicle, VEHICLE_SLOT);
    }

    static ObjectRecord* target(int32_t slot, double x, double y, int16_t state,
                                int16_t hit_mode, int32_t kind = 20)
    {
        ObjectRecord* o = make_object(slot, x, y);
        raise_object_high_water(slot, 0);
        o->state = state;
        o->hit_mode = hit_mode;
        o->kind = kind;
        o->hit_r[0] = 8;
        return o;
    }

    PartRecord* wheel(int32_t n) { return &part_pool[vehicle->list_b[n]]; }
};

TEST_F(Ride, SetUpPutsTheMechOnBoard)
{
    EXPECT_EQ(vehicle->state, STATE_ACTIVE);
    EXPECT_EQ(vehicle->x, 170.0);
    EXPECT_EQ(vehicle->y, 192.0);
    EXPECT_EQ(vehicle->hp, -1);
    EXPECT_EQ(vehicle->hit_mode, HIT_SHOT_ONLY);
    EXPECT_EQ(vehicle->hit_r[0], 64);
    EXPECT_EQ(vehicle->hit_dx[0], -80);
    EXPECT_EQ(vehicle->hit_dx[2], 80);
    EXPECT_EQ(vehicle->hit_r[3], -1);
    EXPECT_EQ(vehicle->frame, 4);
    EXPECT_EQ(vehicle->facing_row, 3);
    EXPECT_EQ(vehicle->list_b_count, 3);
    EXPECT_EQ(ride_mode, 2);
    EXPECT_EQ(player_x, 250.0);
    EXPECT_EQ(player_y, 192.0);
    EXPECT_EQ(aim_angle, 0);
    EXPECT_EQ(player_aim_angle_b, 0);
}

TEST_F(Ride, WaitsThenDrivesWithTheMechPinned)
{
    // The set-up frame was tick 0: the tracks start on tick 160 and the
    // vehicle drives from tick 161, its walk gaining 0.5 a frame from rest
    // (moving it on the frame after).
    run_world_frames(159);
    EXPECT_EQ(se_request_count(SE_TRACKS_AREA2), 0);
    run_world_frame();
    EXPECT_EQ(se_request_count(SE_TRACKS_AREA2), 1);
    run_world_frame();
    EXPECT_EQ(vehicle->x, 170.0);
    run_world_frame();
    EXPECT_EQ(vehicle->x, 170.5);
    for (int32_t t = 0; t < 38; t++) run_world_frame();
    EXPECT_GT(vehicle->x, 400.0);
    EXPECT_EQ(player_x, vehicle->x + 80.0);
    EXPECT_EQ(player_y, vehicle->y);
    EXPECT_EQ(ride_speed, 6.4);
    EXPECT_EQ(se_request_count(SE_TRACKS_AREA2), 1);
    // The tracks roll the wheels, which bob the body.
    EXPECT_NE(wheel(0)->roll_phase, 0);
    EXPECT_EQ(wheel(0)->angle, wheel(0)->roll_phase);
    EXPECT_EQ(wheel(0)->image, 0);
}

TEST_F(Ride, CrushesOnlyActiveShootableObjectsOfLayersOneAndTwo)
{
    struct Case {
        int32_t slot;
        int16_t state, hit_mode;
        double x;
        bool crushed;
    };
    const Case cases[] = {
        {100, STATE_ACTIVE, HIT_TOUCH_AND_SHOT, 250.0, false},  // layer 0
        {200, STATE_NEW, HIT_TOUCH_AND_SHOT, 250.0, false},
        {201, STATE_ACTIVE, HIT_TOUCH_ONLY, 250.0, false},
        {202, STATE_ACTIVE, HIT_TOUCH_AND_SHOT, 250.0, true},
        {300, STATE_ACTIVE, HIT_SHOT_ONLY, 100.0, true},        // layer 2, behind
        {203, STATE_ACTIVE, HIT_TOUCH_AND_SHOT, 600.0, false},  // out of reach
    };
    ObjectRecord* objects[6];
    for (int32_t i = 0; i < 6; i++)
        objects[i] = target(cases[i].slot, cases[i].x, 192.0, cases[i].state, cases[i].hit_mode);
    update_object(vehicle, VEHICLE_SLOT);
    for (int32_t i = 0; i < 6; i++) {
        int16_t expected = cases[i].crushed ? STATE_DYING : cases[i].state;
        EXPECT_EQ(objects[i]->state, expected) << cases[i].slot;
    }
    EXPECT_EQ(vehicle->phase, 0);   // none of them was the wall

    // The wall starts the countdown; what is crushed later does not restart it.
    target(204, 250.0, 192.0, STATE_ACTIVE, HIT_TOUCH_AND_SHOT, 27);
    update_object(vehicle, VEHICLE_SLOT);
    EXPECT_EQ(vehicle->phase, 1);
    update_object(vehicle, VEHICLE_SLOT);
    target(205, 250.0, 192.0, STATE_ACTIVE, HIT_TOUCH_AND_SHOT, 27);
    update_object(vehicle, VEHICLE_SLOT);
    EXPECT_EQ(object_pool[205].state, STATE_DYING);
    EXPECT_EQ(vehicle->phase, 3);
}

TEST_F(Ride, RammingTheWallEndsTheRideAndLeavesAPlatform)
{
    ObjectRecord* wall = spawn_at(VEHICLE_SLOT + 1, 27, 600.0, 240.0, 0);
    run_world_frame();
    EXPECT_EQ(wall->hp, 320);
    EXPECT_EQ(wall->y, 224.0);

    int32_t rammed = -1, jumped = -1;
    bool wheels_hidden = false;
    for (int32_t frame = 1; frame < 600 && jumped < 0; frame++) {
        run_world_frame();
        if (rammed < 0 && vehicle->phase > 0) rammed = frame;
        if (vehicle->frame == 2) wheels_hidden = wheel(0)->image == -1 && wheel(2)->image == -1;
        if (ride_mode == 1) jumped = frame;
    }
    ASSERT_GT(rammed, 0);
    ASSERT_GT(jumped, 0);
    EXPECT_EQ(jumped - rammed, 39);
    EXPECT_NEAR(vehicle->aux_d1, 8.0 - 0.15 * 39, 1e-9);  // braking 0.15 a frame since the ram
    EXPECT_TRUE(wheels_hidden);
    EXPECT_EQ(wall->state, STATE_FREE);
    EXPECT_EQ(se_request_count(SE_ENEMY_DEATH1), 1);
    EXPECT_EQ(count_effects_of_kind(23), 2);
    EXPECT_EQ(count_effects_of_kind(24), 12);
    // The jump out, with the mech still pinned on that frame.
    EXPECT_EQ(player_vx, 6.4);
    EXPECT_EQ(player_vy, -9.6);
    EXPECT_EQ(player_motion, 1);
    EXPECT_EQ(vehicle->frame, 0);
    EXPECT_EQ(vehicle->facing_row, 0);
    EXPECT_EQ(player_x, vehicle->x + 80.0);

    // In the air: the vehicle coasts and the aim is held to the right.
    double speed = vehicle->aux_d1;
    double x = vehicle->x;
    cursor_x = cursor_y = 0;
    run_world_frame();
    EXPECT_EQ(cursor_x, 600);
    EXPECT_EQ(cursor_y, 240);
    EXPECT_EQ(vehicle->aux_d1, speed > 0.2 ? speed - 0.2 : 0.0);
    EXPECT_EQ(vehicle->x, x + vehicle->aux_d1);
    EXPECT_EQ(ride_mode, 1);

    // Landed: the empty vehicle is a platform and its wheels stand still.
    player_motion = 0;
    run_world_frame();
    EXPECT_EQ(ride_mode, 0);
    EXPECT_EQ(vehicle->obj_class, CLASS_SOLID);
    EXPECT_GE(vehicle->solid_index, 0);
    EXPECT_EQ(vehicle->map_half_w, 128);
    EXPECT_EQ(vehicle->body_half_w, 128);
    EXPECT_EQ(vehicle->stance_width, 128);
    EXPECT_EQ(vehicle->hit_r[0], 0);
    EXPECT_EQ(vehicle->hit_r[2], 0);
    EXPECT_EQ(vehicle->vx, 0.0);
    int16_t phase = wheel(1)->roll_phase;
    int32_t image = wheel(1)->image;
    run_world_frame();
    EXPECT_EQ(ride_speed, 6.0);   // eased out by 0.4 a frame
    EXPECT_EQ(wheel(1)->roll_phase, phase);
    EXPECT_EQ(wheel(1)->image, image);
}

// A wall shot down before the vehicle reached it ends the ride all the
// same: the countdown starts with its fall, and the mech jumps out 39
// frames later instead of being carried on for good.
TEST_F(Ride, AWallShotDownFirstStillEndsTheRide)
{
    ObjectRecord* wall = spawn_at(VEHICLE_SLOT + 1, 27, 600.0, 240.0, 0);
    run_world_frame();
    damage_object(wall, 320, -1, -1);
    EXPECT_EQ(wall->state, STATE_DYING);
    run_world_frame();
    EXPECT_EQ(wall->state, STATE_FREE);
    EXPECT_EQ(count_effects_of_kind(23), 2);
    EXPECT_EQ(count_effects_of_kind(24), 12);
    EXPECT_EQ(vehicle->phase, 1);
    int32_t frames = 0;
    while (ride_mode == 2 && frames < 100) {
        run_world_frame();
        frames++;
    }
    EXPECT_EQ(frames, 39);
    EXPECT_EQ(ride_mode, 1);
    EXPECT_EQ(vehicle->frame, 0);
    EXPECT_EQ(player_vx, 6.4);
}

// The wall's 14 pieces fly up-left to up-right: the two big ones from 32 px
// above and below its centre, the small ones from within 64 px above or below
// and 8 px to either side, half of them fast (9-11) and half slow (4-6).
TEST_F(Ride, TheWallsDebrisFliesUpwardFromAroundIt)
{
    ObjectRecord* wall = spawn_at(VEHICLE_SLOT + 1, 27, 600.0, 240.0, 0);
    update_object(wall, VEHICLE_SLOT + 1);
    damage_object(wall, 320, -1, -1);
    update_object(wall, VEHICLE_SLOT + 1);
    ASSERT_EQ(wall->state, STATE_FREE);
    int32_t big_above = 0, big_below = 0, small_above = 0, small_fast = 0, small = 0;
    for (const EffectRecord& e : effect_pool) {
        if (e.state == 0 || (e.kind != 23 && e.kind != 24)) continue;
        EXPECT_GE(e.angle, 832) << e.kind;
        EXPECT_LT(e.angle, 960) << e.kind;
        if (e.kind == 23) {
            EXPECT_EQ(e.x, 600.0);
            EXPECT_GE(e.speed, 9.0);
            EXPECT_LT(e.speed, 12.0);
            if (e.y == 192.0 && e.frame == 2) big_above++;
            if (e.y == 256.0 && e.frame == 3) big_below++;
            continue;
        }
        small++;
        EXPECT_GE(e.x, 592.0);
        EXPECT_LE(e.x, 608.0);
        EXPECT_GE(e.y, 160.0);
        EXPECT_LT(e.y, 288.0);
        EXPECT_TRUE(e.frame == 2 || e.frame == 3) << e.frame;
        bool fast = e.speed >= 9.0 && e.speed < 12.0;
        EXPECT_TRUE(fast || (e.speed >= 4.0 && e.speed < 7.0)) << e.speed;
        if (fast) small_fast++;
        if (e.y < 224.0) small_above++;
    }
    EXPECT_EQ(big_above, 1);
    EXPECT_EQ(big_below, 1);
    EXPECT_EQ(small, 12);
    EXPECT_EQ(small_fast, 6);
    EXPECT_EQ(small_above, 6);
}
