// The play field as the world sees it: the mapping of world points to the
// 640 x 400 field (view offset, parallax divisor, screen shake) and the
// off-screen and cull tests the pools and routines run on it.
#pragma once

#include <cstdint>

constexpr int32_t FIELD_WIDTH = 640;          // the play field above the status panel
constexpr int32_t FIELD_HEIGHT = 400;

// Screen x = trunc(view_offset_x / divisor + x + shake_dx); likewise y.
// A negative margin means never off screen.
int32_t screen_x_of(int16_t divisor, double x);
int32_t screen_y_of(int16_t divisor, double y);
bool is_off_screen_x(int16_t divisor, double x, double margin);
bool is_off_screen_y(int16_t divisor, double y, double margin);
bool is_off_screen(int16_t divisor, double x, double y, double margin);
bool is_off_screen_box(double x, double y, double margin_x, double margin_y);
bool is_off_screen_sides_or_below(double x, double y, double margin);
// Positions and test on a looping map (tile layers placed by layer_scroll_x/_y[2]).
int32_t wrap_screen_x(double x, int16_t margin);
int32_t wrap_screen_y(double y, int16_t margin);
bool is_off_screen_wrapped(double x, double y, double margin);
bool is_outside_map(double x, double y, double margin);
