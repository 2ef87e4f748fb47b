// Run and area state shared by the program entry, the area loop and the
// game and area resets.
#include "core/game_state.h"

uint8_t game_running = 1;
int16_t screen_mode_change = 0;
uint8_t screen_rebuilt = 0;
int32_t frame_buffer_screen = 0;
CSteamLeaderboards* leaderboards = nullptr;
// The two short names carry two leading blanks so that all four are six wide.
char difficulty_names[DIFFICULTY_NAME_COUNT][DIFFICULTY_NAME_SIZE] = {
    "  EASY", "NORMAL", "  HARD", "INSANE", ""};
uint8_t area_assets_loaded = 0;
int16_t fade_alpha = 0;
uint8_t skip_drawing = 0;
uint8_t store_running = 0;
uint8_t area_load_failed = 0;

int16_t area_number = 0;
int32_t trapped_text_length;
int32_t trapped_text_progress;
int16_t standard_set = -1;
int32_t area_end_reason = AREA_END_NONE;
int32_t quit_requested = 0;
int32_t clear_timer = 0;
int32_t frame_counter = 0;
int16_t last_cleared_area = 0;
uint8_t pause_active = 0;
int16_t pause_cursor = 0;
uint8_t shot_input_armed = 0;
uint8_t continue_used = 0;
uint8_t same_area_restart = 0, area_restart = 0, stage_restart = 0;
uint8_t area_undetected = 1, area_blade_only = 1, area_rifle_only = 1, area_handgun_only = 1;
uint8_t boss_defeated = 0;
int32_t cursor_last_x = 0, cursor_last_y = 0;
int16_t restart_area = -1;

int32_t total_score = 0, stage_score = 0, total_time = 0, stage_time = 0;
int32_t total_score_area_start = 0, stage_score_area_start = 0;
int32_t total_time_area_start = 0, stage_time_area_start = 0;
int32_t player_hp_area_start = 200;
int16_t weapons_area_start[WEAPON_SNAPSHOT_SIZE];
int32_t total_score_stage_start = 0, total_time_stage_start = 0, player_hp_stage_start = 200;
int16_t weapons_stage_start[WEAPON_SNAPSHOT_SIZE];
int32_t estimated_times[4] = {50400, 50400, 61200, 57600};
int16_t player_ground_state[PLAYER_GROUND_STATES] = {3, 3};
