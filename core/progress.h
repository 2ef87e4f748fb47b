// Area progress: the camera's side limits, the map's trigger rectangles
// (goal zone, spawn waves, events, culls), wave spawning, the scripted events
// of particular areas, and the drift of the background layers.
#pragma once
#include <cstdint>

constexpr int16_t LAST_SPAWN_WAVE = 6;

extern uint8_t area_cleared;              // the goal zone was entered (or the boss opened nothing)
extern uint8_t scroll_unlock_pending;     // a boss died: open the exit once no counted child lives
extern int16_t spawn_wave;                // highest wave reached, 1..6; -1 at area start
extern int16_t cull_wave;                 // layers 1-2 objects of waves up to it go once off screen
extern int16_t cull_wave_all;             // the same for layer 0
extern uint8_t event_area_hit;            // the player entered an event rectangle this frame

// The current area's scripted event, shared with the area's objects.
extern int16_t area_event_state, area_event_flag, area_event_counter;
extern int16_t area_event_speed, area_event_value, area_event_aux;
extern double area_scratch_a[2], area_scratch_b[2], area_scratch_c[2];

// Vehicle rides of areas 19, 25, 29 and 37.
extern double ride_speed_target, ride_speed;
extern int16_t ride_direction, ride_direction_b;
extern double ride_vx, ride_vy;

// Kill lines (-1 none) and the wall drawn behind them.
extern double kill_line_y, kill_line_x;
extern int16_t chasing_wall_kind;         // enemy image kind, -1 none
extern int16_t chasing_wall_direction;    // 256 rising from below, else from the left
extern int16_t chasing_wall_margin;

// Automatic drift of the smoke layer.
extern double bg_scroll_vx, bg_scroll_vy;

// Runs once per frame, last in the frame driver.
void update_area_progress();
// Called when a counted object dies and by bosses: opens the exit side, or
// clears the area when there is none, once no counted child lives.
void open_scroll_when_cleared();

// A scroll offset after an addition, wrapped into (-length, 0].
double wrap_scroll_offset(double v, double length);
