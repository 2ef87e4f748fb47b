// New game and area start resets, restart snapshots, the score cap, the area
// predicates and the player's placement at an area's start point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "core/camera.h"
#include "core/collision.h"
#include "core/game_state.h"
#include "core/map.h"
#include "front/saves.h"
#include "loop_fixture.h"
#include "player/aim.h"
#include "player/player.h"
#include "player/shots.h"
#include "player/weapons.h"

namespace {

TEST(GameReset, NewGameGivesTheHandgunFullHealthAndZeroTotals)
{
    total_score = stage_score = 500;
    total_time_area_start = 77;
    current_weapon = WEAPON_ROCKET;
    weapon_ammo[WEAPON_ROCKET] = 12;
    weapon_level[WEAPON_HANDGUN] = 2;
    player_hp = 3;
    blade_table[17] = -99;
    reset_game_state();

    EXPECT_EQ(total_score, 0);
    EXPECT_EQ(stage_score, 0);
    EXPECT_EQ(total_time_area_start, 0);
    EXPECT_EQ(player_hp, 200);
    EXPECT_EQ(player_hp_stage_start, 200);
    EXPECT_EQ(current_weapon, WEAPON_HANDGUN);
    EXPECT_EQ(weapon_ammo[WEAPON_HANDGUN], 10);
    for (int i = 1; i < WEAPON_COUNT; i++) EXPECT_EQ(weapon_ammo[i], WEAPON_NOT_OWNED) << i;
    EXPECT_EQ(weapon_level[WEAPON_HANDGUN], 0);
    EXPECT_EQ(weapon_max_ammo[WEAPON_AS_RIFLE], 600);
    EXPECT_EQ(weapons_stage_start[1], 10);
    EXPECT_EQ(weapons_area_start[2], WEAPON_NOT_OWNED);
    EXPECT_EQ(blade_table[17], 54);
    EXPECT_EQ(player_hit_dy[0], -16);
    EXPECT_EQ(estimated_times[2], 61200);
}

// Plays some of an area: points, time, damage and a new weapon.
void play_a_little()
{
    total_score += 1000;
    stage_score += 1000;
    total_time += 600;
    stage_time += 600;
    player_hp -= 50;
    weapon_ammo[WEAPON_SHOTGUN] = 40;
    current_weapon = WEAPON_SHOTGUN;
}

TEST(AreaReset, RestartsRestoreTheirSnapshot)
{
    reset_game_state();
    same_area_restart = area_restart = stage_restart = 0;
    reset_area_state(13);                       // the stage begins: both snapshots
    play_a_little();
    reset_area_state(14);                       // cleared 13: area 14 snapshot only
    EXPECT_EQ(total_score_stage_start, 0);
    EXPECT_EQ(total_score_area_start, 1000);
    play_a_little();
    reset_area_state(15);
    play_a_little();

    // An area restart of 15 loses what was earned in the failed attempt.
    area_restart = 1;
    reset_area_state(15);
    EXPECT_EQ(total_score, 2000);
    EXPECT_EQ(stage_score, 2000);
    EXPECT_EQ(stage_time, 1200);
    EXPECT_EQ(player_hp, 100);
    play_a_little();

    // A stage restart from area 15 goes back to how area 13 began.
    area_restart = 0;
    stage_restart = 1;
    reset_area_state(13);
    EXPECT_EQ(stage_restart, 0);
    EXPECT_EQ(total_score, 0);
    EXPECT_EQ(total_time, 0);
    EXPECT_EQ(stage_score, 0);
    EXPECT_EQ(stage_time, 0);
    EXPECT_EQ(player_hp, 200);
    EXPECT_EQ(current_weapon, WEAPON_HANDGUN);
    EXPECT_EQ(weapon_ammo[WEAPON_SHOTGUN], WEAPON_NOT_OWNED);
}

// A slot of area 16 whose area began (its live fields) and whose stage began
// (its stage-start fields) with different hit points, score, time and weapons.
const char area16_slot[] =
    "2024 3 5 7 9 2 16 123456 54000 150 2 10 300 40 -1 -1 5 -1 0 1 2 0 0 0 1 0 0 "
    "100000 40000 190 5 4 200 70 35 12 50 -1 20 2 0 1 2 1 0 2 1 23456 14000\r\n";

struct RunStart {
    int32_t hp, score, time, stage_score, stage_time;
    int16_t weapons[WEAPON_SNAPSHOT_SIZE];
};
const RunStart slot_area_start = {150, 123456, 54000, 23456, 14000,
                                  {2, 10, 300, 40, -1, -1, 5, -1, 0, 1, 2, 0, 0, 0, 1, 0, 0}};
const RunStart slot_stage_start = {190, 100000, 40000, 0, 0,
                                   {5, 4, 200, 70, 35, 12, 50, -1, 20, 2, 0, 1, 2, 1, 0, 2, 1}};

void expect_run_start(const RunStart& want, const char* what)
{
    EXPECT_EQ(player_hp, want.hp) << what << ": hit points";
    EXPECT_EQ(total_score, want.score) << what << ": score";
    EXPECT_EQ(total_time, want.time) << what << ": time";
    EXPECT_EQ(stage_score, want.stage_score) << what << ": stage score";
    EXPECT_EQ(stage_time, want.stage_time) << what << ": stage time";
    EXPECT_EQ(current_weapon, want.weapons[0]) << what << ": weapon";
    for (int i = 0; i < WEAPON_COUNT; i++) {
        EXPECT_EQ(weapon_ammo[i], want.weapons[1 + i]) << what << ": ammunition of " << i;
        EXPECT_EQ(weapon_level[i], want.weapons[1 + WEAPON_COUNT + i]) << what << ": level of "
                                                                        << i;
    }
}

// A slot loaded in area 20 goes on at its area 16; the restarts that follow
// start from what the slot held: RESTART from the area's start, AREA
// RESTART (back to area 13) from the stage's start.
TEST_F(LoopTest, RestartsAfterALoadStartFromTheSlot)
{
    FILE* f = fopen("option/sav/save08.dat", "wb");
    ASSERT_NE(f, nullptr);
    fputs(area16_slot, f);
    fclose(f);
    area_number = 20;
    ASSERT_TRUE(save_slot_read(8));
    area_end_reason = AREA_END_RESTART_AT;
    end_area_frames(20);
    ASSERT_EQ(area_number, 16);
    reset_area_state(area_number);
    expect_run_start(slot_area_start, "area 16 as loaded");

    play_a_little();
    area_end_reason = AREA_END_RESTART_SAME;  // RESTART
    end_area_frames(16);
    reset_area_state(area_number);
    expect_run_start(slot_area_start, "RESTART of area 16 after the load");

    play_a_little();
    area_number = 16;
    pause_active = 1;
    choose_pause_item(2);                     // AREA RESTART
    end_area_frames(16);
    ASSERT_EQ(area_number, 13);
    reset_area_state(area_number);
    expect_run_start(slot_stage_start, "AREA RESTART from area 16 after the load");
    std::remove("option/sav/save08.dat");
}

// The stage-start snapshot is taken in each stage's first area only.
TEST(AreaReset, StageSnapshotOnlyInAStagesFirstArea)
{
    for (int16_t area : {1, 2, 11, 12, 13, 14, 24, 25, 36, 37, 42}) {
        reset_game_state();
        same_area_restart = area_restart = stage_restart = 0;
        total_score = 4321;
        player_hp = 77;
        reset_area_state(area);
        bool first = area == 1 || area == 13 || area == 25 || area == 37;
        EXPECT_EQ(total_score_stage_start, first ? 4321 : 0) << "area " << area;
        EXPECT_EQ(player_hp_stage_start, first ? 77 : 200) << "area " << area;
    }
}

TEST(AreaReset, MotionAndWeaponStateStartOver)
{
    player_x = 500;
    player_death_timer = 9;
    player_platform = 4;
    blade_state = 3;
    weapon_cooldown[20] = 7;
    player_facing = 0;
    area_time_left = 5;
    player_ground_state[0] = 0;
    reset_area_state(5);
    EXPECT_EQ(player_x, 0);
    EXPECT_EQ(player_death_timer, 0);
    EXPECT_EQ(player_platform, -1);
    EXPECT_EQ(blade_state, -1);
    EXPECT_EQ(weapon_cooldown[20], 0);
    EXPECT_EQ(player_facing, 3);
    EXPECT_EQ(area_time_left, 18000);
    EXPECT_EQ(player_ground_state[0], 3);
    EXPECT_EQ(muzzle_offset[0], 32);
}

TEST(AreaReset, NoContinueBonusStartsOverAtTheFirstAreasOfAStage)
{
    struct Case {
        int16_t area;
        bool cleared;
    } cases[] = {{1, true},  {2, true},  {3, false}, {13, true}, {14, true},
                 {15, false}, {25, true}, {26, false}, {37, true}, {38, false}};
    for (const Case& c : cases) {
        continue_used = 1;
        reset_area_state(c.area);
        EXPECT_EQ(continue_used == 0, c.cleared) << c.area;
    }
}

TEST(Score, CappedAboveWithNoFloor)
{
    total_score = 99999990;
    stage_score = 5;
    add_score(20);
    EXPECT_EQ(total_score, 99999999);
    EXPECT_EQ(stage_score, 25);
    add_score(-100);
    EXPECT_EQ(total_score, 99999899);
    EXPECT_EQ(stage_score, -75);
    total_score = 2147483000;                    // beyond the cap: no overflow either
    add_score(2000);
    EXPECT_EQ(total_score, 99999999);
    total_score = stage_score = 0;
}

TEST(AreaPredicates, NumberInStageAndQuietAreas)
{
    const int16_t in_stage[45] = {
        10,                                                  // 0
        1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10,                // 1-12
        1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10,                // 13-24
        1, 2, 3, 4, 4, 5, 6, 7, 8, 9, 10, 10,                // 25-36
        1, 2, 3, 4, 5, 6, 6,                                 // 37-43
        -1,                                                  // 44
    };
    for (int16_t a = 0; a <= 44; a++) EXPECT_EQ(area_number_in_stage(a), in_stage[a]) << a;
    area_number = 29;
    EXPECT_EQ(area_number_in_stage(-1), 4);

    const int16_t quiet[] = {0, 1, 12, 13, 24, 28, 36, 43};
    int quiet_count = 0;
    for (area_number = 0; area_number <= 43; area_number++) {
        bool expected = false;
        for (int16_t q : quiet) expected = expected || q == area_number;
        EXPECT_EQ(is_quiet_area(), expected) << area_number;
        quiet_count += is_quiet_area();
        EXPECT_EQ(is_detect_area(), area_number == 18 || area_number == 20);
    }
    EXPECT_EQ(quiet_count, 8);
    area_number = 0;
}

TEST(Camera, ClampedToTheScrollLimits)
{
    scroll_limit_left = 0;
    scroll_limit_right = 3200;
    scroll_limit_top = 0;
    scroll_limit_bottom = 640;
    player_x = 1000;
    player_y = 300;
    EXPECT_EQ(clamp_camera_x(600), 320 - 1000 - 140);
    EXPECT_EQ(clamp_camera_x(321), 320 - 1000 - 0);  // (321 - 320) / 2 truncates to 0
    EXPECT_EQ(clamp_camera_y(200), -100);
    player_x = 100;
    EXPECT_EQ(clamp_camera_x(600), 0);              // the left edge
    player_x = 3150;
    EXPECT_EQ(clamp_camera_x(40), 640 - 3200);      // the right edge
    scroll_limit_right = 400;                       // narrower than the view
    player_x = 100;
    EXPECT_EQ(clamp_camera_x(600), 0);              // the left limit wins
    player_y = 10000;
    EXPECT_EQ(clamp_camera_y(200), 400 - 640);
    player_x = player_y = 0;
}

class Placement : public LoopTest {};

TEST_F(Placement, StandsOnTheGroundUnderTheStartPointFacingTheMap)
{
    ASSERT_TRUE(load_area_map_data(1));
    set_area_view_settings(1);
    reset_area_state(1);
    aim_angle = 0;
    place_player_at_area_start();
    int16_t i = start_point_index;
    EXPECT_EQ(player_x, start_point_x[i]);
    EXPECT_EQ(player_trail_far_x, start_point_x[i]);
    EXPECT_EQ(player_y, find_ground_below(nullptr, false, player_x, start_point_y[i] - 16, 2, 32));
    EXPECT_LT(player_y, map_height_tiles * 32);      // ground was found
    EXPECT_EQ(player_facing, 3);
    EXPECT_EQ(cursor_x, 600);
    EXPECT_EQ(cursor_y, 200);
    EXPECT_EQ(view_offset_x, clamp_camera_x(600));
    EXPECT_EQ(layer_scroll_x[2], view_offset_x);
    EXPECT_EQ(frame_counter, 0);

    reset_area_state(1);
    aim_angle = 512;                                 // the map's start faces left
    place_player_at_area_start();
    EXPECT_EQ(player_facing, 0);
    EXPECT_EQ(player_arm_shift, -48);
    EXPECT_EQ(cursor_x, 40);
    EXPECT_EQ(view_offset_x, clamp_camera_x(40));
}

TEST_F(Placement, NoStartPointLeavesThePlayerWhereTheResetPutIt)
{
    ASSERT_TRUE(load_area_map_data(1));
    reset_area_state(1);
    start_point_x[start_point_index] = -1;
    frame_counter = 5;
    place_player_at_area_start();
    EXPECT_EQ(player_x, 0);
    EXPECT_EQ(player_y, 0);
    EXPECT_EQ(frame_counter, 5);
}

}  // namespace
