// The 193 shot slots as parallel arrays (player 0..96, enemies 97..192), the
// routines that start, run and end shots, and the shot kinds' routines.
#pragma once

#include <cstdint>

constexpr int SHOT_SLOT_COUNT = 193;
constexpr int SHOT_POINTS = 8;                // hit points per slot; radius 0 ends the list
constexpr int SHOT_KIND_COUNT = 16;           // kinds above 15 have no routine

// Slot ranges.
constexpr int SHOT_GUN_FIRST = 0;             // single shots, 0..47 (a shotgun block may reach 49)
constexpr int SHOT_GUN_END = 48;
constexpr int SHOT_HEAVY_FIRST = 48;          // grenades and rockets, 48..71
constexpr int SHOT_HEAVY_END = 72;
constexpr int SHOT_BLAST_OFFSET = 24;         // a grenade's or rocket's blast goes to slot + 24
constexpr int SHOT_TRAIL_FIRST = 48;          // railgun trail pieces take the first free of 48..95
constexpr int SHOT_TRAIL_END = 96;
constexpr int SHOT_BLADE_SLOT = 96;
constexpr int SHOT_PLAYER_END = 97;
constexpr int SHOT_ENEMY_FIRST = 97;          // alloc_shot_slot takes 97..192

// Slot states.
constexpr int32_t SHOT_FREE = 0;
constexpr int32_t SHOT_NEW = 1;
constexpr int32_t SHOT_ACTIVE = 2;
constexpr int32_t SHOT_SPENT = 3;
constexpr int32_t SHOT_ENDING = 4;            // kind-specific ending (kinds 1, 7, 8)

// Shot kinds.
constexpr int32_t SHOT_RIFLE = 0;
constexpr int32_t SHOT_GRENADE = 1;
constexpr int32_t SHOT_PLAYER_BLAST = 2;
constexpr int32_t SHOT_ENEMY_BLAST = 3;
constexpr int32_t SHOT_PELLET = 4;
constexpr int32_t SHOT_LIGHTNING = 5;
constexpr int32_t SHOT_LIGHTNING_SEGMENT = 6;
constexpr int32_t SHOT_ROCKET = 7;
constexpr int32_t SHOT_RAIL_SLUG = 8;
constexpr int32_t SHOT_RAIL_TRAIL = 9;
constexpr int32_t SHOT_BLADE_LEFT = 10;
constexpr int32_t SHOT_HOMING = 11;
constexpr int32_t SHOT_HANDGUN = 12;
constexpr int32_t SHOT_WALL_JET = 13;
constexpr int32_t SHOT_BLADE_RIGHT = 14;
constexpr int32_t SHOT_ENEMY_BLAST_B = 15;

constexpr int32_t SHOT_AGE_WRAP = 268435455;
constexpr int32_t SHOT_PENDING_SPENT = 3;     // shot_pending_state set by the hit tests

// The parallel arrays. clear_shots and reset_shot_slot give every slot its
// defaults: shot_level 1, shot_point_damage_scale 1.0, shot_scale 100,
// shot_hits_map, shot_ends_on_hit, shot_hits_enabled and shot_muzzle_clear 1,
// shot_parent and shot_hit_tag -1, everything else 0.
extern int32_t shot_state[SHOT_SLOT_COUNT];           // 0 free, 1 new, 2 active, 3 spent, 4 ending
extern int32_t shot_kind[SHOT_SLOT_COUNT];            // 0..15: routine and image row
extern int16_t shot_level[SHOT_SLOT_COUNT];           // 1..3 for the player's shots
extern double shot_x[SHOT_SLOT_COUNT], shot_y[SHOT_SLOT_COUNT];            // a beam's start
extern double shot_prev_x[SHOT_SLOT_COUNT], shot_prev_y[SHOT_SLOT_COUNT];  // one frame ago
extern int16_t shot_direction[SHOT_SLOT_COUNT];       // direction of motion
extern int16_t shot_angle[SHOT_SLOT_COUNT];           // drawing and hit-point angle
extern int32_t shot_damage[SHOT_SLOT_COUNT];
extern double shot_speed[SHOT_SLOT_COUNT];
extern double shot_vx[SHOT_SLOT_COUNT], shot_vy[SHOT_SLOT_COUNT];
extern int16_t shot_point_radius[SHOT_SLOT_COUNT][SHOT_POINTS];
extern double shot_point_dx[SHOT_SLOT_COUNT][SHOT_POINTS];        // along shot_angle
extern int16_t shot_point_dy[SHOT_SLOT_COUNT][SHOT_POINTS];       // across shot_angle
extern double shot_point_damage_scale[SHOT_SLOT_COUNT][SHOT_POINTS];
extern uint8_t shot_hurts_player[SHOT_SLOT_COUNT];
extern double shot_screen_margin[SHOT_SLOT_COUNT];    // spent this far off screen; < 0 never
extern double shot_view_radius[SHOT_SLOT_COUNT];      // margin of the drawing's test
extern uint8_t shot_left_screen[SHOT_SLOT_COUNT];
extern int32_t shot_age[SHOT_SLOT_COUNT];
extern int32_t shot_frame[SHOT_SLOT_COUNT];           // image frame; -1 none
extern int16_t shot_blend_mode[SHOT_SLOT_COUNT];      // 1 additive, 2 alpha, else opaque
extern int16_t shot_alpha[SHOT_SLOT_COUNT];
extern double shot_scale[SHOT_SLOT_COUNT];            // percent
extern double shot_flash_scale[SHOT_SLOT_COUNT];      // muzzle flash percent; 0 none
extern int16_t shot_timer[SHOT_SLOT_COUNT];
extern int16_t shot_phase[SHOT_SLOT_COUNT];
extern double shot_size[SHOT_SLOT_COUNT];
extern double shot_grow_step[SHOT_SLOT_COUNT];
extern double shot_target_scale[SHOT_SLOT_COUNT];
extern double shot_turn_max[SHOT_SLOT_COUNT];
extern double shot_turn_growth[SHOT_SLOT_COUNT];
extern uint8_t shot_hits_map[SHOT_SLOT_COUNT];        // stops at walls and solid objects
extern uint8_t shot_ends_on_hit[SHOT_SLOT_COUNT];
extern uint8_t shot_hits_enabled[SHOT_SLOT_COUNT];    // offered to the hit tests this frame
extern uint8_t shot_is_blade[SHOT_SLOT_COUNT];
extern uint8_t shot_muzzle_clear[SHOT_SLOT_COUNT];    // 0: fired inside a wall, spent at once
extern double shot_flash_dx[SHOT_SLOT_COUNT];
extern double shot_flash_dy[SHOT_SLOT_COUNT];         // signed by the aim side
extern double shot_flash_dy_raw[SHOT_SLOT_COUNT];
extern int16_t shot_flash_spin[SHOT_SLOT_COUNT];
extern int16_t shot_flash_frame[SHOT_SLOT_COUNT];     // 0..3; 4+ over; 99/100 none
extern uint8_t shot_impact_started[SHOT_SLOT_COUNT];
extern int16_t shot_beam_width[SHOT_SLOT_COUNT];      // half width; above 0 a live beam
extern uint8_t shot_is_beam[SHOT_SLOT_COUNT];
extern double shot_beam_length[SHOT_SLOT_COUNT];
// Far end of a beam; start of the railgun's trail.
extern double shot_origin_x[SHOT_SLOT_COUNT], shot_origin_y[SHOT_SLOT_COUNT];
extern int16_t shot_parent[SHOT_SLOT_COUNT];          // spawning shot (kinds 6, 9), -1 none
extern int16_t shot_seek_state[SHOT_SLOT_COUNT];      // 0 off, 1 seeking, 2 target noted
extern double shot_target_x[SHOT_SLOT_COUNT], shot_target_y[SHOT_SLOT_COUNT];
extern uint8_t shot_trail_on[SHOT_SLOT_COUNT];
extern int16_t shot_trail_alpha[SHOT_SLOT_COUNT];
extern int16_t shot_hit_tag[SHOT_SLOT_COUNT];         // slot index after striking a part, -1 none
extern int32_t shot_pending_state[SHOT_SLOT_COUNT];   // 3: to be spent at its next run

// The blade's eight hit points: radii [0..7], dx [8..15], dy [16..23]; the
// dy signs follow the facing (clamp_aim_angle).
constexpr int BLADE_POINTS = 8;
extern int16_t blade_table[BLADE_POINTS * 3];

void clear_shots();
void reset_shot_slot(int32_t slot);
void put_player_shot(int32_t slot, int32_t kind, int16_t level, double x, double y,
                     int16_t timer, double size, int32_t angle, int16_t tag);
// First free slot of 97..192; nothing when all are taken.
void alloc_shot_slot(int32_t kind, double x, double y, int32_t angle, double size);
void run_shots(int32_t first, int32_t end);
int16_t shot_hits_circle(int32_t slot, double radius, double x, double y);
void note_shot_hit_point(int32_t slot, double x, double y);
int16_t step_shot_impact(int32_t slot, int32_t effect_kind);
void step_shot_blast(double scale_start, double scale_target, int32_t slot);

// The shot kinds' routines; each takes its slot. Kind 15 runs shot_kind03
// and kind 14 runs shot_kind10.
typedef void ShotKindRoutine(int32_t slot);
extern ShotKindRoutine* const shot_kind_table[SHOT_KIND_COUNT];
void shot_kind00(int32_t slot);               // rifle bullet
void shot_kind01(int32_t slot);               // grenade
void shot_kind02(int32_t slot);               // the player's blast
void shot_kind03(int32_t slot);               // enemy blast (kinds 3 and 15)
void shot_kind04(int32_t slot);               // shotgun pellet
void shot_kind05(int32_t slot);               // lightning beam
void shot_kind06(int32_t slot);               // lightning segment
void shot_kind07(int32_t slot);               // rocket
void shot_kind08(int32_t slot);               // railgun slug
void shot_kind09(int32_t slot);               // railgun trail piece
void shot_kind10(int32_t slot);               // blade slash (kinds 10 and 14)
void shot_kind11(int32_t slot);               // homing missile
void shot_kind12(int32_t slot);               // handgun bullet
void shot_kind13(int32_t slot);               // wall-nozzle jet
