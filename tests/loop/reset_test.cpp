// New game and area start resets, restart snapshots, the score cap, the area
// predicates and the player's placement at an area's start point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "core/balance.h"
#include "core/bullet_kinds.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/collision.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/player_move.h"
#include "front/draw_player.h"
#include "front/saves.h"
#include "loop_fixture.h"
#include "player/aim.h"
#include "player/player.h"
#include "player/shots.h"
#include "player/weapons.h"

namespace {

// Every field is first set away from its new-game value, so each expectation below fails unless
// reset_game_state itself writes that field, tables included: blade_table, player_hit_dy and
// estimated_times must be restored, not just left alone.
TEST(GameReset, NewGameGivesTheHandgunFullHealthAndZeroTotals)
{
    // The chained assignment sets both scores, so a reset that cleared only one of them is caught.
    total_score = stage_score = 500;
    total_time_area_start = 77;
    current_weapon = WEAPON_ROCKET;
    weapon_ammo[WEAPON_ROCKET] = 12;
    weapon_level[WEAPON_HANDGUN] = 2;
    player_hp = 3;
    blade_table[17] = -99;
    weapon_max_ammo[WEAPON_AS_RIFLE] = 1;
    player_ground_speed = 1.0;
    player_bounds = 1;
    player_body_size[0] = player_body_size[1] = 1;
    player_invulnerable = 30;
    player_crouch = 8;
    area_time_left = 5;
    reset_game_state();

    EXPECT_EQ(total_score, 0);
    EXPECT_EQ(stage_score, 0);
    EXPECT_EQ(total_time_area_start, 0);
    EXPECT_EQ(player_hp, 200);
    EXPECT_EQ(player_hp_stage_start, 200);
    EXPECT_EQ(current_weapon, WEAPON_HANDGUN);
    EXPECT_EQ(weapon_ammo[WEAPON_HANDGUN], 10);
    // The loop starts at 1, so it covers every weapon except index 0, which the line above checks
    // holds the handgun's 10 rounds.
    for (int i = 1; i < WEAPON_COUNT; i++) EXPECT_EQ(weapon_ammo[i], WEAPON_NOT_OWNED) << i;
    EXPECT_EQ(weapon_level[WEAPON_HANDGUN], 0);
    EXPECT_EQ(weapon_max_ammo[WEAPON_AS_RIFLE], 600);
    // The snapshots keep the current weapon at index 0 and weapon i's ammunition at 1 + i, as
    // RunStart below does, so index 1 is the handgun's 10 rounds and index 2 is the next weapon's
    // WEAPON_NOT_OWNED.
    EXPECT_EQ(weapons_stage_start[1], 10);
    EXPECT_EQ(weapons_area_start[2], WEAPON_NOT_OWNED);
    EXPECT_EQ(blade_table[17], 54);
    EXPECT_EQ(player_hit_dy[0], -16);
    EXPECT_EQ(estimated_times[2], 61200);
    EXPECT_EQ(player_ground_speed, PLAYER_WALK_SPEED);
    EXPECT_EQ(player_bounds, 32);
    EXPECT_EQ(player_body_size[0], 2);
    EXPECT_EQ(player_body_size[1], 24);
    EXPECT_EQ(player_invulnerable, 0);
    EXPECT_EQ(player_crouch, 0);
    EXPECT_EQ(area_time_left, 18000);

    // The new game's flags: every bonus still to earn, the area 1.
    boss_no_damage = 1;
    // The bonus flags start the other way round from what the new game sets, so each must be
    // written: no-damage and rifle-only flags go to 1 (still earnable), the counters to 0.
    area_rifle_only = area_no_damage = 0;
    landmine_blast = 1;
    detected_count = 4;
    set_new_game_flags(2);
    EXPECT_EQ(difficulty, 2);
    EXPECT_EQ(boss_no_damage, 0);
    EXPECT_EQ(area_rifle_only, 1);
    EXPECT_EQ(area_no_damage, 1);
    EXPECT_EQ(landmine_blast, 0);
    EXPECT_EQ(detected_count, 0);
    EXPECT_EQ(area_number, 1);
    // The tests share one process and these globals, so difficulty and area_number are put back
    // for the tests that follow.
    difficulty = 1;
    area_number = 0;
}

// A stage's end refills half of each owned weapon's full load, an emptied
// one too; unowned weapons stay unowned.
TEST(GameReset, StageEndRefillsAnEmptyOwnedWeapon)
{
    // After the reset the shotgun is owned; emptying it shows the refill adds max/2 to an owned
    // weapon even at 0, while the rocket keeps WEAPON_NOT_OWNED.
    reset_game_state();
    weapon_ammo[WEAPON_SHOTGUN] = 0;
    refill_after_stage();
    EXPECT_EQ(weapon_ammo[WEAPON_SHOTGUN], weapon_max_ammo[WEAPON_SHOTGUN] / 2);
    EXPECT_EQ(weapon_ammo[WEAPON_ROCKET], WEAPON_NOT_OWNED);
}

// Plays some of an area: points, time, damage and a new weapon.
void play_a_little()
{
    // Each call adds 1000 points and 600 frames to both the total and the stage figures, takes 50
    // hit points and gives the shotgun 40 rounds, so after n calls since a snapshot the totals are
    // off by n times these.
    total_score += 1000;
    stage_score += 1000;
    total_time += 600;
    stage_time += 600;
    player_hp -= 50;
    weapon_ammo[WEAPON_SHOTGUN] = 40;
    current_weapon = WEAPON_SHOTGUN;
}

// Trace: area 13 snapshots score 0 for both; after one play area 14 snapshots 1000; after another
// area 15 snapshots 2000 with 100 hit points (200 - 50 - 50). A third play reaches 3000 and 50 hit
// points, which the area restart undoes.
TEST(AreaReset, RestartsRestoreTheirSnapshot)
{
    reset_game_state();
    // The restart flags are cleared first, so each reset below takes fresh snapshots instead of
    // restoring old ones.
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
    // The reset clears stage_restart itself, so the flag lasts for one restart only.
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

// Expected run figures after a reset; weapons follows the snapshot layout: [0] the current weapon,
// [1 + i] weapon i's ammunition, [1 + WEAPON_COUNT + i] its level.
struct RunStart {
    int32_t hp, score, time, stage_score, stage_time;
    int16_t weapons[WEAPON_SNAPSHOT_SIZE];
};
const RunStart slot_area_start = {150, 123456, 54000, 23456, 14000,
                                  {2, 10, 300, 40, -1, -1, 5, -1, 0, 1, 2, 0, 0, 0, 1, 0, 0}};
// A stage starts with no stage score or stage time, so both are 0 here while the area start
// carries the slot's own.
const RunStart slot_stage_start = {190, 100000, 40000, 0, 0,
                                   {5, 4, 200, 70, 35, 12, 50, -1, 20, 2, 0, 1, 2, 1, 0, 2, 1}};

// Compares the live globals with want; what labels each failure, so a mismatch tells which restart
// went wrong.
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
    // The fixture made a scratch folder the working directory, so this relative path writes slot 8
    // there and not into a real save folder.
    FILE* f = fopen("option/sav/save08.dat", "wb");
    ASSERT_NE(f, nullptr);
    fputs(area16_slot, f);
    fclose(f);
    area_number = 20;
    ASSERT_TRUE(save_slot_read(8));
    // The end reason makes end_area_frames leave area 20 for the loaded slot's area, 16, rather
    // than the next area.
    area_end_reason = AREA_END_RESTART_AT;
    end_area_frames(20);
    ASSERT_EQ(area_number, 16);
    // end_area_frames only chooses the area; reset_area_state is what applies the snapshot the
    // load set.
    reset_area_state(area_number);
    expect_run_start(slot_area_start, "area 16 as loaded");

    play_a_little();
    area_end_reason = AREA_END_RESTART_SAME;  // RESTART
    end_area_frames(16);
    reset_area_state(area_number);
    expect_run_start(slot_area_start, "RESTART of area 16 after the load");

    play_a_little();
    // area_number is set again and the pause is marked active before the menu choice, since the
    // choice acts on the area being played from the pause menu.
    area_number = 16;
    pause_active = 1;
    choose_pause_item(2);                     // AREA RESTART
    end_area_frames(16);
    // Area 16 lies in the stage that begins at 13, so AREA RESTART goes back there and must
    // restore the slot's stage-start figures, not the new game's.
    ASSERT_EQ(area_number, 13);
    reset_area_state(area_number);
    expect_run_start(slot_stage_start, "AREA RESTART from area 16 after the load");
    // The slot file is removed so later tests in the scratch folder do not find slot 8.
    std::remove("option/sav/save08.dat");
}

// The stage-start snapshot is taken in each stage's first area only.
TEST(AreaReset, StageSnapshotOnlyInAStagesFirstArea)
{
    // The list mixes each stage's first area (1, 13, 25, 37) with neighbours and last areas, so a
    // rule keyed to any other area numbers fails.
    for (int16_t area : {1, 2, 11, 12, 13, 14, 24, 25, 36, 37, 42}) {
        reset_game_state();
        same_area_restart = area_restart = stage_restart = 0;
        total_score = 4321;
        player_hp = 77;
        reset_area_state(area);
        bool first = area == 1 || area == 13 || area == 25 || area == 37;
        // In any other area the snapshot stays as reset_game_state left it: score 0 and 200 hit
        // points, not the 4321 and 77 set above.
        EXPECT_EQ(total_score_stage_start, first ? 4321 : 0) << "area " << area;
        EXPECT_EQ(player_hp_stage_start, first ? 77 : 200) << "area " << area;
    }
}

// An area starts with the player at rest, unhurt by the last area's knocks,
// in the standard pose and with every weapon's timers and counters at rest.
TEST(AreaReset, MotionAndWeaponStateStartOver)
{
    player_x = 500;
    player_y = player_vx = player_vy = 7;
    player_trail_near_x = player_trail_far_x = 480;
    player_motion = player_motion_phase = 2;
    player_boost_flame = player_jump_anim = player_boost_frames = 5;
    event_player_hittable = 1;
    event_mode_option = 1;
    aim_angle = player_aim_angle_b = player_weapon_pose = 512;
    knockback_angle = 300;
    knockback_speed = knockback_vx = 4.0;
    player_ground_speed = 1.0;
    aim_target = 3;
    aim_x = aim_y = 90.0;
    player_wreck_x = player_wreck_y = 70.0;
    wreck_timer = 9;
    player_body_height = 1;
    player_invulnerable = 20;
    muzzle_clear = 0;
    player_death_timer = 9;
    player_platform = 4;
    blade_state = 3;
    weapon_cooldown[20] = 7;
    weapon_burst_count[3] = 2;
    player_facing = 0;
    area_time_left = 5;
    player_ground_state[0] = 0;
    player_bob = 3.0;
    arm_recoil = 6.0;
    player_arm_offset[0] = player_arm_offset[1] = 4;
    player_air_pose = 6;
    player_land_timer = 20;
    previous_weapon = 2;
    player_leg_angle = 0;
    player_wheel_angle = 0;
    player_leg_frames[0] = player_leg_frames[1] = 0;
    player_arm_shift = -48;
    weapon_popup_alpha = 200;
    weapon_popup_state = 1;
    gun_x = gun_y = arm_x = arm_y = 10.0;
    fire_lockout = fire_request = fire_hold_delay = 12;
    arm_pivot[0] = arm_pivot[1] = 0;
    muzzle_offset[0] = muzzle_offset[1] = 0;
    lightning_heat = 30;
    missile_salvo_index = 4;
    blade_timer = blade_direction = blade_angle = 8;
    // Area 5 is not a stage's first area, so these checks hold for any area start, not only a
    // stage start; several fields rest at non-zero values, such as -1 for aim_target,
    // player_platform, blade_state and previous_weapon, 3 for facing and 48 for player_arm_shift.
    reset_area_state(5);

    EXPECT_EQ(player_x, 0);
    EXPECT_EQ(player_y, 0);
    EXPECT_EQ(player_vx, 0);
    EXPECT_EQ(player_vy, 0);
    EXPECT_EQ(player_trail_near_x, 0);
    EXPECT_EQ(player_trail_far_x, 0);
    EXPECT_EQ(player_motion, 0);
    EXPECT_EQ(player_motion_phase, 0);
    EXPECT_EQ(player_boost_flame, 0);
    EXPECT_EQ(player_jump_anim, 0);
    EXPECT_EQ(player_boost_frames, 0);
    EXPECT_EQ(event_player_hittable, 0);
    EXPECT_EQ(event_mode_option, 0);
    EXPECT_EQ(aim_angle, 0);
    EXPECT_EQ(player_aim_angle_b, 0);
    EXPECT_EQ(player_weapon_pose, 0);
    EXPECT_EQ(knockback_angle, 0);
    EXPECT_EQ(knockback_speed, 0);
    EXPECT_EQ(knockback_vx, 0);
    EXPECT_EQ(player_ground_speed, PLAYER_WALK_SPEED);
    EXPECT_EQ(aim_target, -1);
    EXPECT_EQ(aim_x, 0);
    EXPECT_EQ(aim_y, 0);
    EXPECT_EQ(player_wreck_x, 0);
    EXPECT_EQ(player_wreck_y, 0);
    EXPECT_EQ(wreck_timer, 0);
    EXPECT_EQ(player_body_height, PLAYER_BODY_HEIGHT);
    EXPECT_EQ(player_invulnerable, 0);
    EXPECT_EQ(muzzle_clear, 1);
    EXPECT_EQ(player_death_timer, 0);
    EXPECT_EQ(player_platform, -1);
    EXPECT_EQ(blade_state, -1);
    EXPECT_EQ(weapon_cooldown[20], 0);
    EXPECT_EQ(weapon_burst_count[3], 0);
    EXPECT_EQ(player_facing, 3);
    EXPECT_EQ(area_time_left, 18000);
    EXPECT_EQ(player_ground_state[0], 3);
    EXPECT_EQ(player_bob, 0);
    EXPECT_EQ(arm_recoil, 0);
    EXPECT_EQ(player_arm_offset[0], 0);
    EXPECT_EQ(player_arm_offset[1], 0);
    EXPECT_EQ(player_air_pose, 0);
    EXPECT_EQ(player_land_timer, 0);
    EXPECT_EQ(previous_weapon, -1);
    EXPECT_EQ(player_leg_angle, 256);
    EXPECT_EQ(player_wheel_angle, 768);
    EXPECT_EQ(player_leg_frames[0], 6);
    EXPECT_EQ(player_leg_frames[1], 7);
    EXPECT_EQ(player_arm_shift, 48);
    EXPECT_EQ(weapon_popup_alpha, 0);
    EXPECT_EQ(weapon_popup_state, 0);
    EXPECT_EQ(gun_x, 0);
    EXPECT_EQ(arm_y, 0);
    EXPECT_EQ(fire_lockout, 0);
    EXPECT_EQ(fire_request, 0);
    EXPECT_EQ(fire_hold_delay, 0);
    EXPECT_EQ(arm_pivot[0], 3);
    EXPECT_EQ(arm_pivot[1], -12);
    EXPECT_EQ(muzzle_offset[0], 32);
    EXPECT_EQ(muzzle_offset[1], MUZZLE_Y_OFFSET);
    EXPECT_EQ(lightning_heat, 0);
    EXPECT_EQ(missile_salvo_index, 0);
    EXPECT_EQ(blade_timer, 0);
    EXPECT_EQ(blade_direction, 0);
    EXPECT_EQ(blade_angle, 0);
}

TEST(AreaReset, NoContinueBonusStartsOverAtTheFirstAreasOfAStage)
{
    // The cleared cases are exactly those whose area_number_in_stage is 1 in the table of the
    // predicates test: 1, 2, 13, 14, 25 and 37; 26 and 38 are second in their stage.
    struct Case {
        int16_t area;
        bool cleared;
    } cases[] = {{1, true},  {2, true},  {3, false}, {13, true}, {14, true},
                 {15, false}, {25, true}, {26, false}, {37, true}, {38, false}};
    for (const Case& c : cases) {
        // continue_used is set again before each case, so a clear seen in one case cannot carry
        // into the next.
        continue_used = 1;
        reset_area_state(c.area);
        EXPECT_EQ(continue_used == 0, c.cleared) << c.area;
    }
}

TEST(Score, CappedAboveWithNoFloor)
{
    total_score = 99999990;
    stage_score = 5;
    // 99999990 + 20 is capped at 99999999 while stage_score takes the full 20 (5 to 25); the cap
    // binds the total only.
    add_score(20);
    EXPECT_EQ(total_score, 99999999);
    EXPECT_EQ(stage_score, 25);
    // Subtracting is not floored on either score: the stage score goes to -75.
    add_score(-100);
    EXPECT_EQ(total_score, 99999899);
    EXPECT_EQ(stage_score, -75);
    total_score = 2147483000;                    // beyond the cap: no overflow either
    // 2147483000 + 2000 is more than a 32-bit int holds, so the cap must be applied without first
    // forming that sum in int32_t.
    add_score(2000);
    EXPECT_EQ(total_score, 99999999);
    total_score = stage_score = 0;
}

TEST(AreaPredicates, NumberInStageAndQuietAreas)
{
    // Area 0 gives 10 and area 44 gives -1; some pairs share a number (1 and 2, 13 and 14, 28 and
    // 29, 42 and 43), so the number in a stage is not simply the offset from its first area.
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
    // An argument of -1 takes the current area_number: area 29 gives 4, its entry in the table.
    EXPECT_EQ(area_number_in_stage(-1), 4);

    const int16_t quiet[] = {0, 1, 12, 13, 24, 28, 36, 43};
    int quiet_count = 0;
    // The loop variable is area_number itself, since is_quiet_area and is_detect_area take no
    // argument and read the global.
    for (area_number = 0; area_number <= 43; area_number++) {
        bool expected = false;
        for (int16_t q : quiet) expected = expected || q == area_number;
        EXPECT_EQ(is_quiet_area(), expected) << area_number;
        quiet_count += is_quiet_area();
        EXPECT_EQ(is_detect_area(), area_number == 18 || area_number == 20) << area_number;
    }
    EXPECT_EQ(quiet_count, 8);
    // The loop leaves area_number at 44, so it is reset for later tests.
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
    // Trace: 320 - 1000 centres the player, and (600 - 320) / 2 = 140 moves the view half the
    // cursor's distance from the centre, giving -820.
    EXPECT_EQ(clamp_camera_x(600), 320 - 1000 - 140);
    EXPECT_EQ(clamp_camera_x(321), 320 - 1000 - 0);  // (321 - 320) / 2 truncates to 0
    // The same rule in y with the cursor at 200: 200 - 300 - 0 = -100.
    EXPECT_EQ(clamp_camera_y(200), -100);
    player_x = 100;
    // Unclamped this would be 320 - 100 - 140 = 80, which shows space left of the map, so it is
    // clamped to 0.
    EXPECT_EQ(clamp_camera_x(600), 0);              // the left edge
    player_x = 3150;
    // Unclamped 320 - 3150 + 140 = -2690 scrolls past the right limit; the least offset is 640 -
    // 3200 = -2560.
    EXPECT_EQ(clamp_camera_x(40), 640 - 3200);      // the right edge
    scroll_limit_right = 400;                       // narrower than the view
    player_x = 100;
    // With a right limit of 400 the right clamp asks for 640 - 400 = 240 and the left for 0; the
    // left limit is applied last.
    EXPECT_EQ(clamp_camera_x(600), 0);              // the left limit wins
    player_y = 10000;
    // The bottom clamp gives 400 - 640 = -240 however far down the player is.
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
    // With aim_angle 0 the start faces right: pose frame 16, cursor at 600, which is 280 px right
    // of the screen's centre 320.
    place_player_at_area_start();
    int16_t i = start_point_index;
    EXPECT_EQ(player_x, start_point_x[i]);
    EXPECT_EQ(player_trail_far_x, start_point_x[i]);
    // The ground is searched from 16 px above the start point, and the result must lie above the
    // map's bottom, as the next line checks, or no ground was found.
    EXPECT_EQ(player_y, find_ground_below(nullptr, false, player_x, start_point_y[i] - 16, 2, 32));
    EXPECT_LT(player_y, map_height_tiles * 32);      // ground was found
    EXPECT_EQ(player_facing, 3);
    EXPECT_EQ(player_pose_frame, 16);
    EXPECT_EQ(cursor_x, 600);
    EXPECT_EQ(cursor_y, 200);
    EXPECT_EQ(view_offset_x, clamp_camera_x(600));
    EXPECT_EQ(layer_scroll_x[2], view_offset_x);
    // Placement zeroes frame_counter; the next test shows it is left alone when there is no start
    // point.
    EXPECT_EQ(frame_counter, 0);

    reset_area_state(1);
    aim_angle = 512;                                 // the map's start faces left
    place_player_at_area_start();
    EXPECT_EQ(player_facing, 0);
    EXPECT_EQ(player_pose_frame, 0);
    EXPECT_EQ(player_arm_shift, -48);
    // Facing left mirrors the cursor about the centre: 320 - 280 = 40, and the arm shift turns to
    // -48.
    EXPECT_EQ(cursor_x, 40);
    EXPECT_EQ(view_offset_x, clamp_camera_x(40));
}

TEST_F(Placement, NoStartPointLeavesThePlayerWhereTheResetPutIt)
{
    ASSERT_TRUE(load_area_map_data(1));
    reset_area_state(1);
    // An x of -1 marks no start point; placement then changes nothing, so the reset's 0, 0 stay
    // and frame_counter keeps 5.
    start_point_x[start_point_index] = -1;
    frame_counter = 5;
    place_player_at_area_start();
    EXPECT_EQ(player_x, 0);
    EXPECT_EQ(player_y, 0);
    EXPECT_EQ(frame_counter, 5);
}

}  // namespace

// Away from the scroll limits (area 8's start) the view centres halfway
// between the player and a point 280 px ahead, and the far layers and the
// smoke move with it by their parallax.
TEST_F(Placement, ViewStartsHalfwayTowardThePointAhead)
{
    ASSERT_TRUE(load_area_map_data(8));
    set_area_view_settings(8);
    reset_area_state(8);
    aim_angle = 0;
    smoke_scroll_x = 100.0;
    place_player_at_area_start();
    // (600 - 320) / 2 = 140 is half of the 280 px from the player to the point ahead, so no scroll
    // limit is met at area 8's start.
    EXPECT_EQ(view_offset_x, 320 - player_x - 140);
    EXPECT_EQ(view_offset_y, 200 - player_y);
    for (int l = 0; l < 2; l++)
        EXPECT_EQ(layer_scroll_x[l], view_offset_x / parallax_divisors[l]) << "layer " << l;
    // The smoke's scroll is added to its old value, 100.0, not set outright, unlike the layers
    // above.
    EXPECT_EQ(smoke_scroll_x, 100.0 + view_offset_x / parallax_divisors[2]);
}
