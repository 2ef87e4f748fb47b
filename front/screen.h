// The end of every frame (stretch, screenshot, messages, flip, 17 ms pacing)
// and drawing at world points (the mapping itself is in core/view.h).
#pragma once

#include <cstdint>

constexpr int32_t SCREEN_WIDTH = 640;
constexpr int32_t SCREEN_HEIGHT = 480;
constexpr int16_t FRAME_MS = 17;
constexpr double ANGLE_TO_RADIANS = 0.006135; // exactly this, a little under 2 pi / 1024

extern uint8_t drawing_offscreen;             // 1 while this frame goes into frame_buffer_screen
extern int16_t frame_ms;                      // minimum frame length in ms
extern int32_t last_frame_ms;                 // clock at the end of the last frame wait
extern int32_t fps_frames;                    // frames since the last frame-rate sample
extern int32_t fps_tick;                      // clock of the last sample
extern int32_t fps_value;                     // frames of the last sample period
extern uint8_t resolution_mode;               // 0: 640 x 480; 1: 1024 x 768 (option)
extern int16_t aspect_mode;                   // 0: 4:3; 1: 16:10; 2: 16:9 (option)

// 1 go on, 0 leave the scene (window closed or screen mode to be rebuilt).
uint8_t end_frame();
// When set, called first thing in every end_frame (play, pause, scene and
// loading frames alike) with this frame's picture finished; a scripted
// driver (the headless runs) reads the game there and presses its keys,
// which take effect from the next frame's input. Null in the game.
extern void (*frame_script)();
void select_frame_target();
// Milliseconds a frame must still wait at clock reading now_ms when the last
// wait ended at last_ms; 0 once frame_ms have passed. The clock counts 31
// bits, so the time passed is taken modulo 2^31 and its wrap never stalls.
int32_t frame_wait_left(int32_t last_ms, int32_t now_ms, int32_t frame_ms);
// Display settings out of range (an edited option file) fall back to their
// defaults: 640 x 480 and 4:3.
void sanitize_display_options();
int32_t aspect_correct_x(int32_t x);
int32_t draw_quad_in_world(int32_t image, double x1, double y1, double x2, double y2,
                           double x3, double y3, double x4, double y4);
double angle_to_radians(int16_t angle);
