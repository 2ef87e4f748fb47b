// Small drawing steps shared by the world's drawing routines: blending from
// a record's mode, world-to-screen placement and the stretched band of beams.
#pragma once

#include <cstdint>

// Blend mode of a record: 1 additive, 2 alpha, anything else none.
void set_record_blend(int32_t mode, int32_t strength);
void blend_off();
// Screen y of a world y: trunc(view_offset_y / divisor + y + shake_dy).
int32_t world_screen_y(int16_t divisor, double y);
// Draws an image centred on a world point (divisor 1 unless given), scaled,
// rotated by an angle in 1024ths, transparent.
void draw_world_sprite(double x, double y, double scale, int16_t angle, int32_t image,
                       int32_t mirror, int16_t divisor = 1);
// Stretches an image as a band from one world point to another, half_width
// pixels to either side (directions angle - 256 and angle + 256): the
// image's left edge at the first point.
void draw_world_band(int32_t image, double from_x, double from_y, double to_x, double to_y,
                     int16_t angle, double half_width);
int32_t clamp_strength(int32_t value);   // into 0..255
