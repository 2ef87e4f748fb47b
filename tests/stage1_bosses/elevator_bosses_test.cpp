// The bosses together with the real elevators they fight over: the spider
// waits for the sinking elevator and follows it down; each boss's wreck
// lands on the elevator floor and makes the elevator fall.
#include <gtest/gtest.h>

#include <cmath>

#include "core/enemy_helpers.h"
#include "core/hits.h"
#include "core/map.h"
#include "core/progress.h"
#include "player/player.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

constexpr int32_t ELEVATOR_SLOT = 5;
constexpr int32_t ELEVATOR_BOSS_SLOT = 200;
constexpr int16_t ELEVATOR_FALLING = 3;

TEST(ElevatorBosses, SpiderFollowsTheSinkingElevatorAndItsWreckMakesItFall)
{
    reset_boss_world(9, 2000.0, 250.0);
    camera_bottom_init = BOSS_WORLD_ROWS * 32;
    ObjectRecord* elevator = spawn_at(ELEVATOR_SLOT, 24, 624.0, 616.0, 0);
    ObjectRecord* spider = spawn_at(ELEVATOR_BOSS_SLOT, 25, 624.0, 0.0, 0);
    run_world_frames(60);
    // The player is not on board yet: nothing moves.
    EXPECT_EQ(area_event_state, -1);
    EXPECT_EQ(spider->y, 0.0);
    EXPECT_EQ(spider->awareness, AWARE_UNAWARE);

    place_player(640.0, 560.0);
    for (int32_t f = 0; f < 200 && spider->step == -1; f++) run_world_frames(1);
    ASSERT_EQ(spider->step, 0);
    EXPECT_EQ(area_event_state, 0);
    EXPECT_EQ(area_scratch_a[0], 0.8);
    EXPECT_LE(std::fabs(lift_height - spider->y), 320.0);
    run_world_frames(300);
    double d = std::fabs(lift_height - spider->y);
    EXPECT_GT(d, 300.0);
    EXPECT_LT(d, 600.0);

    damage_part(boss_list_b(spider, 4), 8000);
    for (int32_t f = 0; f < 200 && spider->state != 5; f++) run_world_frames(1);
    ASSERT_EQ(spider->state, 5);
    run_world_frames(1);
    EXPECT_EQ(area_event_flag, ELEVATOR_FALLING);
    EXPECT_EQ(elevator->phase, ELEVATOR_FALLING);
    // The wreck goes down with the falling elevator.
    double wreck_y = spider->y;
    run_world_frames(30);
    EXPECT_GT(spider->y, wreck_y + 50.0);
    EXPECT_NEAR(spider->y, lift_height, 40.0);
}

TEST(ElevatorBosses, AreaFourBossWreckStopsTheRisingElevator)
{
    reset_boss_world(4, 640.0, 860.0);
    camera_bottom_init = BOSS_WORLD_ROWS * 32;
    ObjectRecord* elevator = spawn_at(ELEVATOR_SLOT, 24, 624.0, 916.0, 0);
    ObjectRecord* boss = spawn_at(ELEVATOR_BOSS_SLOT, 25, 624.0, 200.0, 0);
    run_world_frames(100);
    ASSERT_EQ(area_event_flag, 1);     // rising with the player on board
    EXPECT_EQ(boss->step, 1);

    damage_object(boss, 4100, -1, -1);
    for (int32_t f = 0; f < 200 && boss->state != 5; f++) run_world_frames(1);
    ASSERT_EQ(boss->state, 5);
    EXPECT_GE(boss->y, elevator->y - 32.0 - 1.0);
    run_world_frames(1);
    EXPECT_EQ(boss->state, STATE_FREE);
    EXPECT_EQ(area_event_flag, ELEVATOR_FALLING);
    for (int32_t f = 0; f < 200 && area_event_flag != 5; f++) run_world_frames(1);
    EXPECT_EQ(area_event_flag, 5);     // fell, braked and stopped
}
