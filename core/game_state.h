// Run and area state: the program's continue flag, the area loop's state and
// restart flags, scores and times with their restart snapshots, and the
// routines of the program entry, the area loop and the game/area resets.
#pragma once

#include <cstdint>

class CSteamLeaderboards;

constexpr int32_t SCORE_CAP = 99999999;
// The longest play time kept, in frames: 99:59:59 and 59 frames, the most
// the title's FASTEST TIME line (two digits of hours) can show. Times stop
// there, and the record and save slot files hold nothing longer.
constexpr int32_t PLAY_TIME_CAP = 100 * 60 * 60 * 60 - 1;
constexpr int32_t FRAME_COUNTER_WRAP = 0xfffffff;
constexpr int32_t CLEAR_TIMER_BOOK = 160;    // frame on which the area's time is booked
constexpr int32_t CLEAR_TIMER_END = 9999;    // the area ends when the timer passes it
constexpr int WEAPON_SNAPSHOT_SIZE = 17;     // current weapon, 8 ammo counts, 8 levels
constexpr int DIFFICULTY_NAME_COUNT = 5;
constexpr int DIFFICULTY_NAME_SIZE = 8;

// Why an area's frame loop ended (area_end_reason).
constexpr int32_t AREA_END_NONE = 0;         // none, or back to the title
constexpr int32_t AREA_END_GAME_OVER = 1;
constexpr int32_t AREA_END_ALL_DONE = 2;     // all 43 areas cleared
constexpr int32_t AREA_END_RESTART_AT = 3;   // stage restart or a loaded slot
constexpr int32_t AREA_END_RESTART_SAME = 4; // the same area again

// Program entry and outer loop.
extern uint8_t game_running;
extern int16_t screen_mode_change;   // 0 none, 1 rebuild asked for, 2 rebuilt once
// 1 once the screen was rebuilt in this run: the logo never plays again.
// (The title menu clears screen_mode_change when it opens on the display page.)
extern uint8_t screen_rebuilt;
extern int32_t frame_buffer_screen;
extern CSteamLeaderboards* leaderboards;
extern char difficulty_names[DIFFICULTY_NAME_COUNT][DIFFICULTY_NAME_SIZE];
extern uint8_t area_assets_loaded;
extern int16_t fade_alpha;           // black cover over the picture, 0..255
extern uint8_t skip_drawing;         // 1: the world's pools are run but not drawn
extern uint8_t store_running;        // 1 while the store client is started
extern uint8_t area_load_failed;     // an area's maps could not be loaded: exit non-zero

// Area loop.
extern int16_t area_number;
// The trapped message: its length as loaded (lines read x 64) and the
// characters of it revealed so far; while it is being typed, spawners hold
// their beat and the area's event waits.
extern int32_t trapped_text_length;
extern int32_t trapped_text_progress;
constexpr int32_t TRAPPED_TEXT_HIDDEN = -64;  // trapped_text_progress with no message shown
extern int16_t standard_set;         // standard enemy set in play (its images loaded), -1 none
extern int32_t area_end_reason;
extern int32_t quit_requested;
extern int32_t clear_timer;
extern int32_t frame_counter;        // frames of the running area, wraps at FRAME_COUNTER_WRAP
extern int16_t last_cleared_area;
extern uint8_t pause_active;
extern int16_t pause_cursor;
extern uint8_t shot_input_armed;
extern uint8_t continue_used;
extern uint8_t same_area_restart, area_restart, stage_restart;
extern uint8_t area_undetected, area_blade_only, area_rifle_only, area_handgun_only;
extern uint8_t boss_defeated;        // an area boss died; its bullets hold the clear timer
extern int32_t cursor_last_x, cursor_last_y;  // the pointer of the last running frame
extern int16_t restart_area;         // area a restart goes on at, -1 none

// Scores and times, with the snapshots that restarts restore.
extern int32_t total_score, stage_score, total_time, stage_time;
extern int32_t total_score_area_start, stage_score_area_start;
extern int32_t total_time_area_start, stage_time_area_start;
extern int32_t player_hp_area_start;
extern int16_t weapons_area_start[WEAPON_SNAPSHOT_SIZE];
extern int32_t total_score_stage_start, total_time_stage_start, player_hp_stage_start;
extern int16_t weapons_stage_start[WEAPON_SNAPSHOT_SIZE];
extern int32_t estimated_times[4];   // par time of each stage in frames

// The drawn aiming line stands on the ground state 3; reset with the player.
constexpr int PLAYER_GROUND_STATES = 2;
extern int16_t player_ground_state[PLAYER_GROUND_STATES];

// Program entry (the game's main routine) and its per-pass defaults. Gives
// 0 after an orderly stop, and 1 when the kit cannot start (no display, no
// window) or an area failed to load, each said in one line on stderr.
int game_main();
void new_game_setup();
// Start-up before the first pass: the end signals caught, options, store,
// kit. -1 when the kit cannot start (whatever was started is shut down
// again); 1 when the end was asked for before the kit started, which it then
// does not (no window opens; end_program still ends the rest).
int32_t start_program();
// What a pass loads once its screen is set: the font, the records, the
// shared images and sounds, and the off-screen frame.
void load_pass_assets();
// One pass of the outer loop: screen and shared assets, the title loop, the
// pass's shut-down. True when the screen is to be rebuilt in a new pass.
bool run_outer_pass();
// Shuts the store and the kit down after the last pass.
void end_program();

// The area loop of one play, run from the title loop while area_number > 0.
void run_area_loop();
// Its steps: the start of the current area (false ends the play), one pass
// of the frame loop, what follows the frame loop (game over, restarts, asset
// release), and the end of the play (the ending after area 43).
bool start_area();
// What start_area empties before each load: every pool (objects, parts,
// enemy bullets, shots, missiles, effects, items, indicators), the shake and
// the frame and clear state.
void clear_world();
void run_area_frame();
void end_area_frames(int16_t entry_area);
void finish_play();
// The pause menu's choice of item (leaves the frame loop or opens a screen).
void choose_pause_item(int16_t item);
// The first area of the stage that area lies in: where AREA RESTART goes on,
// from the pause menu and from the game-over menu.
int16_t stage_first_area(int16_t area);
// The clear timer after a running frame: counts while the area is cleared,
// books the area's time on reaching CLEAR_TIMER_BOOK.
void update_clear_timer();
// The area end once the clear timer has passed its end.
void finish_cleared_area();
bool is_detect_area();

// Game and area resets, placement, score and area predicates.
// A new play at difficulty d from area 1, with the run's achievement flags
// fresh (no boss yet met unhurt, every area rule kept, nothing detected).
void set_new_game_flags(int16_t d);
void reset_game_state();
// The mech after a stage: 100 hit points more and half a load more of every
// weapon it owns, each within its maximum.
void refill_after_stage();
void reset_area_state(int16_t area);
void place_player_at_area_start();
double clamp_camera_x(double px);
double clamp_camera_y(double py);
void add_score(int32_t points);
// time + frames, stopped at PLAY_TIME_CAP.
int32_t add_play_time(int32_t time, int32_t frames);
bool is_quiet_area();
int16_t area_number_in_stage(int16_t area);
