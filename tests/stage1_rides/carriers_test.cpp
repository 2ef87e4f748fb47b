// The carriers of area 1 bring the lift and the vehicle, the lift sinks and
// the vehicle drives off to end the area; in areas 12 and 36 the carriers
// lift the mech away and the second one ends the area.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/player.h"
#include "player/shake.h"
#include "rides_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/scenery_world.h"
#include "support/world.h"

static PartRecord* find_part_of_kind(int32_t kind)
{
    for (PartRecord& p : part_pool)
        if (p.state != STATE_FREE && p.kind == kind) return &p;
    return nullptr;
}

struct CarrierSlots {
    int32_t first, second;
};

class Opening : public ::testing::TestWithParam<CarrierSlots> {};

// Carriers in layer 0 run before the vehicle they drop, which then runs
// before the lift has published its floor; in layer 3 they run after it.
INSTANTIATE_TEST_SUITE_P(CarrierLayers, Opening,
                         ::testing::Values(CarrierSlots{5, 6}, CarrierSlots{OBJECT_LAYER_FIRST[3], OBJECT_LAYER_FIRST[3] + 1}));

TEST_P(Opening, CarriersLiftAndVehicleEndTheArea)
{
    reset_rides_world(1, 12);   // the floor where the lift stops
    scroll_limit_top = 0;
    ObjectRecord* first = spawn_at(GetParam().first, 24, 320.0, 240.0, 0);
    ObjectRecord* second = spawn_at(GetParam().second, 25, 320.0, 240.0, 0);
    run_world_frame();
    EXPECT_EQ(first->x, 336.0);
    EXPECT_EQ(first->y, -480.0);
    EXPECT_EQ(first->cull_margin, -1.0);
    EXPECT_EQ(ride_mode, 2);
    EXPECT_EQ(scroll_limit_top, 16);
    EXPECT_EQ(second->x, 304.0);
    EXPECT_EQ(second->y, -128.0);
    ASSERT_EQ(second->list_a_count, 2);
    ASSERT_NE(find_part_of_kind(24), nullptr);

    int32_t landing = -1;
    double landing_y = 0.0;
    ObjectRecord* vehicle = nullptr;
    bool vehicle_lived_through_lift = false;
    double first_lift = -1.0, last_lift = -1.0;
    int32_t lift_frames = 0;
    for (int32_t frame = 1; frame < 1000 && !area_cleared; frame++) {
        run_world_frame();
        if (landing < 0 && first->phase == 1) {
            landing = frame;
            landing_y = first->y;
            EXPECT_EQ(count_effects_of_kind(30), 6);
            EXPECT_EQ(shake_length, 5);
        }
        if (!vehicle && (vehicle = find_object_of_kind(26)) != nullptr) {
            EXPECT_GE(second->y, 256.0);   // landed
            EXPECT_EQ(vehicle->x, second->x);
            ObjectRecord* controller = find_object_of_kind(27);
            ASSERT_NE(controller, nullptr);
            EXPECT_EQ(controller->y, 128.0);
            EXPECT_GE(controller->slot, OBJECT_LAYER_FIRST[3]);
            EXPECT_GE(vehicle->slot, OBJECT_LAYER_FIRST[1]);
            EXPECT_LT(vehicle->slot, OBJECT_LAYER_FIRST[2]);
        }
        if (lift_height > 0.0 && lift_height < 9000.0) {
            if (first_lift < 0) first_lift = lift_height;
            last_lift = lift_height;
            lift_frames++;
        }
        if (lift_height > 9000.0 && !vehicle_lived_through_lift && vehicle)
            vehicle_lived_through_lift = vehicle->state == STATE_ACTIVE && vehicle->kind == 26;
    }
    ASSERT_GT(landing, 0);
    EXPECT_EQ(first->y, landing_y + 2.4);   // one more step, then it hangs
    EXPECT_EQ(first->vy, 0.0);
    EXPECT_EQ(first->state, STATE_ACTIVE);
    EXPECT_EQ(second->state, STATE_ACTIVE);
    EXPECT_EQ(second->vy, 0.0);

    // The lift stood for a frame at 112, then sank by 1.6 a frame; the frame
    // that takes it past 400 ends it.
    EXPECT_EQ(first_lift, 112.0);
    EXPECT_NEAR(last_lift, 380.8, 1e-9);
    EXPECT_EQ(lift_frames, 170);
    EXPECT_EQ(lift_height, 9999.0);
    EXPECT_EQ(find_object_of_kind(27), nullptr);
    EXPECT_EQ(se_request_count(SE_LIFT_MOTOR), 1);

    // The vehicle stood on the lift all the way down and then drove off.
    EXPECT_TRUE(vehicle_lived_through_lift);
    EXPECT_EQ(se_request_count(SE_TRACKS_AREA1), 1);
    EXPECT_EQ(area_cleared, 1);
    EXPECT_EQ(clear_timer, 159);
    EXPECT_EQ(find_object_of_kind(26), nullptr);

    // In area 1 the platform stays where the lift left it; the legs follow.
    PartRecord* platform = find_part_of_kind(24);
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->y, last_lift - 96.0);
    EXPECT_EQ(platform->x, first->x);
    PartRecord* leg = find_part_of_kind(25);
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(leg->x, second->x - 192.0);
}

// The area-1 vehicle stands on the lift's floor; once the lift is over it
// speeds up by 0.05 a frame to 6.4 and, 288 px past the field's right edge,
// goes and ends the area.
TEST(Opening, VehicleRidesTheLiftThenDrivesOffAndEndsTheArea)
{
    reset_rides_world(1, 12);   // floor top at 384
    ObjectRecord* vehicle = spawn_at(OBJECT_LAYER_FIRST[1], 26, 300.0, 48.0, 0);
    run_world_frame();
    lift_height = 200.0;
    run_world_frame();
    EXPECT_EQ(vehicle->y, 136.0) << "the vehicle stands on the lift's floor";
    lift_height = 384.0;
    run_world_frame();
    EXPECT_EQ(vehicle->y, 320.0) << "the vehicle stands on the lift's floor";
    EXPECT_EQ(vehicle->x, 300.0);
    EXPECT_EQ(se_request_count(SE_TRACKS_AREA1), 0);

    lift_height = 9999.0;
    vehicle->ticks = 0;   // frame f below runs on tick f - 1
    double x = vehicle->x;
    int32_t frames = 0;
    std::vector<int32_t> dust_frames, expected_dust;
    while (vehicle->state == STATE_ACTIVE && frames < 400) {
        int32_t dust = count_effects_of_kind(19);
        run_world_frame();
        frames++;
        if (vehicle->state != STATE_ACTIVE) break;
        double speed = std::min(0.05 * frames, 6.4);
        ASSERT_NEAR(vehicle->aux_d1, speed, 1e-9) << "frame " << frames;
        ASSERT_NEAR(vehicle->x, x + speed, 1e-9) << "frame " << frames;
        x = vehicle->x;
        // Three puffs of dust on the ticks that are multiples of 5 once the
        // speed is above 3 (from frame 61, speed 3.05).
        if (frames >= 61 && (frames - 1) % 5 == 0) expected_dust.push_back(frames);
        if (count_effects_of_kind(19) > dust) {
            EXPECT_EQ(count_effects_of_kind(19) - dust, 3) << "frame " << frames;
            dust_frames.push_back(frames);
        }
    }
    EXPECT_EQ(vehicle->state, STATE_FREE);
    EXPECT_EQ(se_request_count(SE_TRACKS_AREA1), 1);
    EXPECT_LE(x, 640.0 + 288.0) << "still there at the margin";
    EXPECT_GT(x + 6.4, 640.0 + 288.0) << "gone the frame it passes the margin";
    ASSERT_FALSE(expected_dust.empty());
    EXPECT_EQ(dust_frames, expected_dust) << "frames that raised dust";
    EXPECT_EQ(area_cleared, 1);
    EXPECT_EQ(clear_timer, 159);

    // At full speed: still there 288 px past the edge, gone one pixel further.
    for (double start : {921.75, 922.75}) {
        reset_rides_world(1, 12);
        lift_height = 9999.0;
        vehicle = spawn_at(OBJECT_LAYER_FIRST[1], 26, 100.0, 320.0, 0);
        run_world_frame();
        vehicle->aux_d1 = 6.4;
        run_world_frames(20);
        vehicle->x = start;
        run_world_frame();
        bool gone = start > 922.0;
        EXPECT_EQ(vehicle->state == STATE_FREE, gone) << "driven to " << vehicle->x;
        EXPECT_EQ(area_cleared, gone ? 1 : 0) << "driven to " << vehicle->x;
    }
}

TEST(Opening, NoVehicleOnceTheAreaIsCleared)
{
    reset_rides_world(1, 13);
    area_cleared = 1;
    ObjectRecord* second = spawn_at(6, 25, 320.0, 240.0, 0);
    for (int32_t frame = 0; frame < 300 && second->phase < 2; frame++) run_world_frame();
    ASSERT_EQ(second->phase, 2);
    run_world_frame();
    EXPECT_NE(find_object_of_kind(27), nullptr);
    EXPECT_EQ(find_object_of_kind(26), nullptr);
    EXPECT_EQ(lift_height, 112.0);
}

// A carrier whose child finds no free slot in its layer stays in its step
// and drops the child on the first frame a slot is free, once only.
TEST(Opening, ChildIsDroppedOnceItsLayerHasRoom)
{
    struct Case {
        int16_t area;
        int32_t carrier;
        int32_t full_layer;
        int32_t child;
    };
    const Case cases[] = {{1, 25, 3, 27}, {1, 25, 1, 26}, {12, 24, 3, 26}, {36, 24, 3, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " layer " << c.full_layer);
        reset_rides_world(c.area, 13);
        place_player(300.0, 380.0);
        ObjectRecord* carrier = spawn_at(5, c.carrier, 320.0, 240.0, 0);
        fill_normal_range(c.full_layer);
        for (int32_t frame = 0; frame < 400; frame++) run_world_frame();
        EXPECT_EQ(carrier->phase, 1);
        EXPECT_EQ(find_object_of_kind(c.child), nullptr);

        int32_t freed = OBJECT_LAYER_FIRST[c.full_layer];
        object_pool[freed].state = STATE_FREE;
        run_world_frame();
        EXPECT_EQ(carrier->phase, 2);
        EXPECT_EQ(object_pool[freed].kind, c.child);
        for (int32_t frame = 0; frame < 10; frame++) run_world_frame();
        EXPECT_EQ(count_live_objects(27), c.area == 1 ? 1 : 0);
        EXPECT_EQ(count_live_objects(26), 1);
    }
}

class Closing : public ::testing::TestWithParam<int16_t> {};

INSTANTIATE_TEST_SUITE_P(Areas, Closing, ::testing::Values(12, 36));

TEST_P(Closing, CarriersLiftTheMechAwayAndTheSecondEndsTheArea)
{
    reset_rides_world(GetParam(), 13);
    place_player(300.0, 380.0);
    ObjectRecord* first = spawn_at(5, 24, 400.0, 240.0, 0);
    ObjectRecord* second = spawn_at(6, 25, 400.0, 240.0, 0);
    run_world_frame();
    EXPECT_EQ(ride_mode, 1);

    bool boarded = false, lifted = false, platform_checked = false;
    bool cleared_early = false;
    int32_t walk_frames = 0;
    double first_climb = 0.0, second_climb = 0.0;
    for (int32_t frame = 0; frame < 2000 && !area_cleared; frame++) {
        double lift_before = lift_height;
        ObjectRecord* controller = find_object_of_kind(26);
        run_world_frame();
        // The mech walks as the script asks.
        if (player_vx != 0.0) walk_frames++;
        player_x += player_vx;
        if (!boarded && controller && controller->phase == 2) {
            boarded = true;
            EXPECT_EQ(player_x, 416.0);
            EXPECT_EQ(player_vx, 0.0);
        }
        PartRecord* platform = find_part_of_kind(24);
        if (!platform_checked && platform && lift_before > 200.0 && lift_before < 9000.0) {
            // The dispatcher raises the platform 5 px above the lift's floor - 96.
            EXPECT_EQ(platform->y, lift_before - 101.0);
            platform_checked = true;
        }
        if (!lifted && lift_height > 9000.0) {
            lifted = true;
            EXPECT_EQ(ride_mode, 2);
            EXPECT_EQ(find_object_of_kind(26), nullptr);
            run_world_frame();
            EXPECT_EQ(find_part_of_kind(24), nullptr);
        }
        if (first->y < -128.0 && area_cleared) cleared_early = second->y >= -128.0;
        // They climb away speeding up by 0.12 and 0.08 a frame.
        if (first_climb == 0.0 && first->vy < 0.0) first_climb = first->vy;
        if (second_climb == 0.0 && second->vy < 0.0) second_climb = second->vy;
    }
    EXPECT_DOUBLE_EQ(first_climb, -0.12);
    EXPECT_DOUBLE_EQ(second_climb, -0.08);
    EXPECT_TRUE(boarded);
    EXPECT_TRUE(lifted);
    EXPECT_TRUE(platform_checked);
    EXPECT_EQ(walk_frames, 39);
    EXPECT_EQ(se_request_count(SE_LIFT_MOTOR), 2);
    EXPECT_FALSE(cleared_early);
    EXPECT_EQ(area_cleared, 1);
    EXPECT_EQ(clear_timer, 159);
    EXPECT_LT(second->y, -128.0);
    EXPECT_EQ(second->phase, 3);
    EXPECT_EQ(second->vy, -1.6);
    EXPECT_EQ(first->vy, -2.4);
    EXPECT_EQ(first->state, STATE_ACTIVE);
    EXPECT_LT(first->y, second->y);
}
