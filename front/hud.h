// The overlay drawn over the world each frame (gauges, fades, status panel,
// score line, pause menu) and the bitmap-font text and number routines.
#pragma once

#include <cstdint>

constexpr int CAPTION_TEXT_SIZE = 20;

extern int16_t screen_tint_level;             // 0..191
extern int16_t screen_tint_step;
extern int32_t screen_tint_alarm;             // 1 alarm pulse, 0 white flash
extern int16_t title_fade;                    // letterbox over the panel, 0..255
extern int16_t crate_message_timer;           // frames the item message still shows
extern char caption_text[CAPTION_TEXT_SIZE];  // drawn in the panel while not empty

void draw_hud();
void draw_score_line();
// Large font; highlighted 1 picks the highlighted glyphs.
void draw_text(int32_t x, int32_t y, const char* text, uint8_t highlighted);
// Right-aligned within places + 1 digits.
void draw_number(int32_t x, int32_t y, int32_t value, int32_t places, uint8_t highlighted);
void draw_small_text(int32_t x, int32_t y, const char* text);
void draw_small_number(int32_t x, int32_t y, int32_t value, int32_t places);
void draw_mini_number(int32_t x, int32_t y, int32_t value, int32_t places);
