// The shot slots (all free until clear_shots gives them their defaults at
// the first area), the blade's hit points and the shot kinds' dispatch table.
#include "player/shots.h"

// run_shots skips a slot whose state is SHOT_FREE, and alloc_shot_slot reuses only free enemy
// slots, so a kind routine gives up its slot by setting this back to 0.
int32_t shot_state[SHOT_SLOT_COUNT];
int32_t shot_kind[SHOT_SLOT_COUNT];
int16_t shot_level[SHOT_SLOT_COUNT];
double shot_x[SHOT_SLOT_COUNT], shot_y[SHOT_SLOT_COUNT];
double shot_prev_x[SHOT_SLOT_COUNT], shot_prev_y[SHOT_SLOT_COUNT];
int16_t shot_direction[SHOT_SLOT_COUNT];
int16_t shot_angle[SHOT_SLOT_COUNT];
int32_t shot_damage[SHOT_SLOT_COUNT];
double shot_speed[SHOT_SLOT_COUNT];
double shot_vx[SHOT_SLOT_COUNT], shot_vy[SHOT_SLOT_COUNT];
// shot_hits_circle walks these in order and stops at the first radius 0, so any point after a zero
// radius is never tested.
int16_t shot_point_radius[SHOT_SLOT_COUNT][SHOT_POINTS];
double shot_point_dx[SHOT_SLOT_COUNT][SHOT_POINTS];
int16_t shot_point_dy[SHOT_SLOT_COUNT][SHOT_POINTS];
// test_shot_against_player multiplies shot_damage by the scale of the lowest-index point that hit.
// A blast sets 1.0 - 0.125 j here, so with damage 80 a hit on point 3 deals 80 x 0.625 = 50.
double shot_point_damage_scale[SHOT_SLOT_COUNT][SHOT_POINTS];
uint8_t shot_hurts_player[SHOT_SLOT_COUNT];
double shot_screen_margin[SHOT_SLOT_COUNT];
double shot_view_radius[SHOT_SLOT_COUNT];
uint8_t shot_left_screen[SHOT_SLOT_COUNT];
// run_shots adds one after each routine call, wrapping at SHOT_AGE_WRAP. step_shot_impact restarts
// it at 1, and step_shot_blast restarts it at 0.
int32_t shot_age[SHOT_SLOT_COUNT];
int32_t shot_frame[SHOT_SLOT_COUNT];
int16_t shot_blend_mode[SHOT_SLOT_COUNT];
int16_t shot_alpha[SHOT_SLOT_COUNT];
double shot_scale[SHOT_SLOT_COUNT];
double shot_flash_scale[SHOT_SLOT_COUNT];
int16_t shot_timer[SHOT_SLOT_COUNT];
int16_t shot_phase[SHOT_SLOT_COUNT];
double shot_size[SHOT_SLOT_COUNT];
double shot_grow_step[SHOT_SLOT_COUNT];
double shot_target_scale[SHOT_SLOT_COUNT];
double shot_turn_max[SHOT_SLOT_COUNT];
double shot_turn_growth[SHOT_SLOT_COUNT];
uint8_t shot_hits_map[SHOT_SLOT_COUNT];
uint8_t shot_ends_on_hit[SHOT_SLOT_COUNT];
uint8_t shot_hits_enabled[SHOT_SLOT_COUNT];
uint8_t shot_is_blade[SHOT_SLOT_COUNT];
uint8_t shot_muzzle_clear[SHOT_SLOT_COUNT];
double shot_flash_dx[SHOT_SLOT_COUNT];
double shot_flash_dy[SHOT_SLOT_COUNT];
double shot_flash_dy_raw[SHOT_SLOT_COUNT];
int16_t shot_flash_spin[SHOT_SLOT_COUNT];
int16_t shot_flash_frame[SHOT_SLOT_COUNT];
uint8_t shot_impact_started[SHOT_SLOT_COUNT];
int16_t shot_beam_width[SHOT_SLOT_COUNT];
uint8_t shot_is_beam[SHOT_SLOT_COUNT];
double shot_beam_length[SHOT_SLOT_COUNT];
double shot_origin_x[SHOT_SLOT_COUNT], shot_origin_y[SHOT_SLOT_COUNT];
int16_t shot_parent[SHOT_SLOT_COUNT];
int16_t shot_seek_state[SHOT_SLOT_COUNT];
double shot_target_x[SHOT_SLOT_COUNT], shot_target_y[SHOT_SLOT_COUNT];
uint8_t shot_trail_on[SHOT_SLOT_COUNT];
int16_t shot_trail_alpha[SHOT_SLOT_COUNT];
int16_t shot_hit_tag[SHOT_SLOT_COUNT];
// The hit tests set 3 here. run_shots turns an active slot with this value into SHOT_SPENT before
// its wall test and its routine.
int32_t shot_pending_state[SHOT_SLOT_COUNT];

// Read as three rows by point: entries i, i+8 and i+16 give point i's radius, dx and dy. For
// example, point 6 has radius 38, sits 20 along the blade and 34 across.
int16_t blade_table[BLADE_POINTS * 3] = {
    16, 16, 16, 16, 16, 16, 38, 30,           // radii
    -7, 21, 49, 74, 81, 79, 20, 48,           // along the blade
    55, 54, 45, 31, 16, 0, 34, 16,            // across it (facing left)
};

// run_shots calls only kinds 0..15 through this table. Kinds 14 and 15 share routines with 10 and
// 3 but keep their own shot_kind value, so code that reads shot_kind directly still tells them
// apart.
ShotKindRoutine* const shot_kind_table[SHOT_KIND_COUNT] = {
    shot_kind00,        // kind 0
    shot_kind01,        // kind 1
    shot_kind02,        // kind 2
    shot_kind03,        // kind 3
    shot_kind04,        // kind 4
    shot_kind05,        // kind 5
    shot_kind06,        // kind 6
    shot_kind07,        // kind 7
    shot_kind08,        // kind 8
    shot_kind09,        // kind 9
    shot_kind10,        // kind 10
    shot_kind11,        // kind 11
    shot_kind12,        // kind 12
    shot_kind13,        // kind 13
    shot_kind10,        // kind 14 (as kind 10)
    shot_kind03,        // kind 15 (as kind 3)
};
