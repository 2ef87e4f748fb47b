// The resets that start a new game and a new area, the refill at a stage's
// end, the snapshots that make area and stage restarts possible, the
// player's placement at an area's start point, the score counter and the
// small area predicates.
#include <cstring>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullet_kinds.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/collision.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/player_move.h"
#include "front/draw_player.h"
#include "front/input.h"
#include "player/aim.h"
#include "player/player.h"
#include "player/shots.h"
#include "player/weapons.h"

// Copied whole into blade_table by reset_game_state at each new game: three rows of BLADE_POINTS
// values each, in the order the row comments give.
static const int16_t blade_table_start[BLADE_POINTS * 3] = {
    16, 16, 16, 16, 16, 16, 38, 30,           // radii
    -7, 21, 49, 74, 81, 79, 20, 48,           // along the blade
    55, 54, 45, 31, 16, 0, 34, 16,            // across it
};

// The par times that reset_game_state copies into estimated_times, one per stage; the memcpy
// relies on both arrays holding four int32_t values.
static const int32_t stage_par_times[4] = {50400, 50400, 61200, 57600};

constexpr int32_t STAGE_END_HP_REFILL = 100;

// ---------------------------------------------------------------- weapon snapshots

static void take_weapons(int16_t* snapshot)
{
    // Snapshot layout: slot 0 is the current weapon, slots 1 to WEAPON_COUNT hold the ammo counts
    // and the next WEAPON_COUNT slots hold the levels, so a snapshot needs 1 + 2 * WEAPON_COUNT
    // entries. restore_weapons reads the same layout back.
    snapshot[0] = current_weapon;
    for (int i = 0; i < WEAPON_COUNT; i++) {
        snapshot[1 + i] = weapon_ammo[i];
        snapshot[1 + WEAPON_COUNT + i] = weapon_level[i];
    }
}

static void restore_weapons(const int16_t* snapshot)
{
    current_weapon = snapshot[0];
    for (int i = 0; i < WEAPON_COUNT; i++) {
        weapon_ammo[i] = snapshot[1 + i];
        weapon_level[i] = snapshot[1 + WEAPON_COUNT + i];
    }
}

static void set_ground_state()
{
    // Every entry is set to 3, the state the aiming line stands on. Both the new-game reset and
    // the per-area reset use this.
    for (int16_t& s : player_ground_state) s = 3;
}

// ---------------------------------------------------------------- new game

void set_new_game_flags(int16_t d)
{
    difficulty = d;
    boss_no_damage = 0;
    area_undetected = area_no_damage = area_blade_only = area_rifle_only = area_handgun_only = 1;
    landmine_blast = 0;
    detected_count = 0;
    area_number = 1;
}

void reset_game_state()
{
    player_wreck_x = player_wreck_y = 0;
    wreck_timer = 0;
    // Each new game starts again from the fixed par times, whatever earlier play left in
    // estimated_times.
    memcpy(estimated_times, stage_par_times, sizeof estimated_times);
    player_ground_speed = PLAYER_WALK_SPEED;

    // Three hit circles, all centred on player_x, at y offsets -16, 2 and 21 with radii 10, 12 and
    // 10. A dy_scale is kept for each circle beside its offset.
    const int16_t radius[PLAYER_HIT_CIRCLES] = {10, 12, 10};
    const int16_t dy[PLAYER_HIT_CIRCLES] = {-16, 2, 21};
    const int16_t dy_scale[PLAYER_HIT_CIRCLES] = {2, 1, 0};
    for (int i = 0; i < PLAYER_HIT_CIRCLES; i++) {
        player_hit_radius[i] = radius[i];
        player_hit_dx[i] = 0;
        player_hit_dy[i] = dy[i];
        player_hit_dy_scale[i] = dy_scale[i];
    }
    player_bounds = 32;
    player_body_size[0] = 2;
    player_body_size[1] = 24;
    player_body_height = PLAYER_BODY_HEIGHT;
    player_invulnerable = 0;
    player_crouch = 0;

    // The restart snapshots are zeroed too, so nothing from an earlier play is left for a restart
    // to restore.
    total_score = stage_score = total_time = stage_time = 0;
    total_score_area_start = stage_score_area_start = 0;
    total_time_area_start = stage_time_area_start = 0;
    total_score_stage_start = total_time_stage_start = 0;

    aim_angle = 0;
    player_aim_angle_b = 0;
    player_weapon_pose = 0;
    // Hit points and both of their snapshots start full.
    player_hp = player_hp_area_start = player_hp_stage_start = PLAYER_HP_MAX;
    area_time_left = AREA_TIME_LIMIT;
    set_ground_state();

    // Only the handgun is owned at the start, filled to its default maximum. Every other weapon is
    // marked WEAPON_NOT_OWNED at level 0, and every maximum goes back to its default.
    current_weapon = WEAPON_HANDGUN;
    for (int i = 0; i < WEAPON_COUNT; i++) {
        weapon_max_ammo[i] = weapon_default_max_ammo[i];
        weapon_ammo[i] = WEAPON_NOT_OWNED;
        weapon_level[i] = 0;
    }
    weapon_ammo[WEAPON_HANDGUN] = weapon_default_max_ammo[WEAPON_HANDGUN];
    // Both snapshots are filled from these fresh values before the first area's
    // restore_and_snapshot can read them.
    take_weapons(weapons_area_start);
    take_weapons(weapons_stage_start);

    memcpy(blade_table, blade_table_start, sizeof blade_table);
}

// ---------------------------------------------------------------- stage end

void refill_after_stage()
{
    // The cap is applied after the add, so a mech within 100 of the maximum ends exactly at
    // PLAYER_HP_MAX.
    player_hp += STAGE_END_HP_REFILL;
    if (player_hp > PLAYER_HP_MAX) player_hp = PLAYER_HP_MAX;
    for (int w = 0; w < WEAPON_COUNT; w++) {
        // Negative counts, meaning weapons not owned, are left alone.
        if (weapon_ammo[w] < 0) continue;
        // Summed in 32 bits, then held at the maximum. Ammo 40 with a maximum of 60 gives 40 + 30
        // = 70, kept at 60. An odd maximum rounds its half down.
        int32_t ammo = weapon_ammo[w] + weapon_max_ammo[w] / 2;
        weapon_ammo[w] = (int16_t)(ammo > weapon_max_ammo[w] ? weapon_max_ammo[w] : ammo);
    }
}

// ---------------------------------------------------------------- area start

static void reset_player_motion()
{
    player_x = player_y = player_vx = player_vy = 0;
    player_trail_near_x = player_trail_far_x = 0;
    player_motion = player_motion_phase = 0;
    player_boost_flame = player_jump_anim = player_boost_frames = 0;
    event_player_hittable = 0;
    event_mode_option = 0;
    aim_angle = player_aim_angle_b = player_weapon_pose = 0;
    knockback_angle = 0;
    knockback_speed = knockback_vx = 0;
    player_platform = -1;
    player_ground_speed = PLAYER_WALK_SPEED;
    aim_target = -1;
    aim_x = aim_y = 0;
    player_wreck_x = player_wreck_y = 0;
    player_death_timer = 0;
    wreck_timer = 0;
    player_body_height = PLAYER_BODY_HEIGHT;
    player_invulnerable = 0;
    muzzle_clear = 1;
    set_ground_state();
}

// Restores the run from a snapshot when the area is restarted, then takes
// the snapshots of this area's start (and of the stage's in its first area).
static void restore_and_snapshot(int16_t area)
{
    // A stage restart wins over an area restart and clears its own flag; area_restart is not
    // cleared here. On a stage restart the stage score and time go back to zero rather than to a
    // snapshot.
    if (stage_restart) {
        player_hp = player_hp_stage_start;
        total_score = total_score_stage_start;
        total_time = total_time_stage_start;
        restore_weapons(weapons_stage_start);
        stage_score = stage_time = 0;
        stage_restart = 0;
    } else if (area_restart) {
        player_hp = player_hp_area_start;
        total_score = total_score_area_start;
        total_time = total_time_area_start;
        stage_score = stage_score_area_start;
        stage_time = stage_time_area_start;
        restore_weapons(weapons_area_start);
    }

    // Snapshots are taken after any restore, so restarting the same area again brings back the
    // same values, not those the failed attempt reached.
    player_hp_area_start = player_hp;
    total_score_area_start = total_score;
    total_time_area_start = total_time;
    stage_score_area_start = stage_score;
    stage_time_area_start = stage_time;
    take_weapons(weapons_area_start);
    // Areas 1, 13, 25 and 37 (area % 12 == 1) also take the stage snapshot, which makes them the
    // points a stage restart returns to.
    if (area % 12 == 1) {
        player_hp_stage_start = player_hp;
        total_score_stage_start = total_score;
        total_time_stage_start = total_time;
        take_weapons(weapons_stage_start);
    }
}

static void reset_pose_and_weapons()
{
    // Puts pose, arm and weapon-handling state back to area-start values. Ammo and levels are not
    // touched here; they come from restore_and_snapshot.
    area_time_left = AREA_TIME_LIMIT;
    player_bob = 0;
    arm_recoil = 0;
    player_arm_offset[0] = player_arm_offset[1] = 0;
    player_air_pose = 0;
    player_land_timer = 0;
    previous_weapon = -1;
    player_leg_angle = 256;
    player_wheel_angle = 768;
    player_leg_frames[0] = 6;
    player_leg_frames[1] = 7;
    player_arm_shift = 48;
    player_facing = 3;
    weapon_popup_alpha = 0;
    for (int i = 0; i < WEAPON_LEVEL_SLOTS; i++) weapon_cooldown[i] = weapon_burst_count[i] = 0;
    gun_x = gun_y = arm_x = arm_y = 0;
    blade_state = -1;
    fire_lockout = weapon_popup_state = fire_request = fire_hold_delay = 0;
    arm_pivot[0] = 3;
    arm_pivot[1] = -12;
    muzzle_offset[0] = 32;
    muzzle_offset[1] = MUZZLE_Y_OFFSET;
    lightning_heat = 0;
    missile_salvo_index = 0;
    blade_timer = blade_direction = blade_angle = 0;
}

void reset_area_state(int16_t area)
{
    reset_player_motion();
    // continue_used is cleared in areas 1, 13, 25 and 37, and also in areas 2 and 14.
    if (area % 12 == 1 || area == 2 || area == 14) continue_used = 0;
    // Motion is reset first, then the run is restored and snapshotted, and the pose comes last.
    restore_and_snapshot(area);
    reset_pose_and_weapons();
}

// ---------------------------------------------------------------- placement and camera

// The view offset that centres the point halfway between the player and the
// screen point p, held within the scroll limits (the first limit wins when
// the map is narrower than the view).
// The camera offset that centres the view between the player and a pointer
// position, kept inside the scroll limits.
double clamp_camera_x(double px)
{
    // Worked: player_x 1000 with px 600 gives 320 - 1000 - 280 / 2 = -820 before clamp_view_x. The
    // halving is done on an int32_t, so it truncates toward zero: px 321 adds nothing.
    return clamp_view_x(320 - player_x - (int32_t)(px - 320) / 2);
}

double clamp_camera_y(double py)
{
    // Same with the vertical centre 200: player_y 500 with py 360 gives 200 - 500 - 80 = -380
    // before clamp_view_y.
    return clamp_view_y(200 - player_y - (int32_t)(py - 200) / 2);
}

void place_player_at_area_start()
{
    int16_t i = start_point_index;
    // The player is not placed when the index is out of range or the start point's x is negative.
    if (i < 0 || i >= START_POINTS || start_point_x[i] < 0) return;
    double x = start_point_x[i];
    player_x = player_trail_near_x = player_trail_far_x = x;
    // player_y comes from find_ground_below, which is given a y 16 above the start point's y.
    player_y = find_ground_below(nullptr, false, x, start_point_y[i] + 16 - 32, 2, 32);

    // Facing follows aim_angle. Angle 0 uses facing 3, pose 16, arm shift 48 and the cursor at x
    // 600; any other angle uses the mirrored set with the cursor at x 40.
    bool right = aim_angle == 0;
    player_facing = right ? 3 : 0;
    player_pose_frame = right ? 16 : 0;
    player_arm_shift = right ? 48 : -48;
    cursor_y = 200;
    cursor_x = right ? 600 : 40;
    set_mouse_point(cursor_x, 200);

    // The camera is placed as if the pointer lay 280 times the cosine and 160 times the sine of
    // the aim angle away from the screen centre (320, 200).
    view_offset_x = clamp_camera_x(320 - (int32_t)(-280 * cos_at(aim_angle)));
    view_offset_y = clamp_camera_y(200 - (int32_t)(-160 * sin_at(aim_angle)));
    // Layers 0 and 1 scroll at the view offset divided by their parallax divisors, and layer 2
    // takes the view offset as it is. The smoke scroll is added to rather than set, so it keeps
    // its earlier drift.
    for (int l = 0; l < 2; l++) {
        layer_scroll_x[l] = view_offset_x / parallax_divisors[l];
        layer_scroll_y[l] = view_offset_y / parallax_divisors[l];
    }
    smoke_scroll_x += view_offset_x / parallax_divisors[2];
    smoke_scroll_y += view_offset_y / parallax_divisors[2];
    layer_scroll_x[2] = view_offset_x;
    layer_scroll_y[2] = view_offset_y;
    update_muzzle_offset();
    // frame_counter starts again at 0 for the new area.
    frame_counter = 0;
}

// ---------------------------------------------------------------- score and predicates

void add_score(int32_t points)
{
    // Both sums are made in 64 bits, so adding near the cap cannot overflow int32_t, and each is
    // held at SCORE_CAP: 99999990 + 50 gives 99999999. Only the upper end is capped.
    int64_t total = (int64_t)total_score + points;
    int64_t stage = (int64_t)stage_score + points;
    total_score = (int32_t)(total > SCORE_CAP ? SCORE_CAP : total);
    stage_score = (int32_t)(stage > SCORE_CAP ? SCORE_CAP : stage);
}

int32_t add_play_time(int32_t time, int32_t frames)
{
    // Summed in 64 bits for the same reason as add_score, then held at PLAY_TIME_CAP.
    int64_t sum = (int64_t)time + frames;
    return (int32_t)(sum > PLAY_TIME_CAP ? PLAY_TIME_CAP : sum);
}

bool is_quiet_area()
{
    // damage_object skips count_kill_stats in the areas listed here.
    switch (area_number) {
    case 0: case 1: case 12: case 13: case 24: case 28: case 36: case 43:
        return true;
    default:
        return false;
    }
}

bool is_detect_area() { return area_number == 18 || area_number == 20; }

int16_t area_number_in_stage(int16_t area)
{
    // A negative area means the current area_number. Worked: 30 gives 30 - 25 = 5, 43 gives 6, 37
    // gives 1, and 14 gives 1 like 13. Areas 0, 12, 24 and 36 give 10, and anything above 43 gives
    // -1.
    int16_t a = area < 0 ? area_number : area;
    if (a > 43) return -1;
    if (a == 0 || a == 12 || a == 24 || a == 36) return 10;
    if (a == 1 || a == 13 || a == 14) return 1;
    if (a <= 11) return (int16_t)(a - 1);
    if (a <= 23) return (int16_t)(a - 13);
    if (a <= 28) return (int16_t)(a - 24);
    if (a <= 35) return (int16_t)(a - 25);
    if (a == 43) return 6;
    return (int16_t)(a - 36);
}
