// The bitmap-font text and number routines and the score line.
#include <cstdlib>

#include "core/balance.h"
#include "core/game_state.h"
#include "front/hud.h"
#include "front/images.h"
#include "front/records.h"
#include "front/screen.h"
#include "platform/kit.h"

// Glyph of a character code, or -1 for a byte that shows nothing: lower case
// shows as upper case, 91..96 share glyph 91, codes below 17 or above 96 and
// bytes of 128 and more are skipped.
static int32_t glyph_of(unsigned char c)
{
    if (c >= 128) return -1;
    if (c >= 'a' && c <= 'z') c = (unsigned char)(c - 'a' + 'A');
    if (c >= 91 && c <= 96) return 91;
    if (c < 17 || c > 96) return -1;
    return c;
}

static void draw_glyph(const int32_t* font, int32_t glyph, int32_t cx, int32_t cy)
{
    if (glyph < 0 || glyph >= FONT_GLYPHS || font[glyph] <= 0) return;
    KitDrawImageRotated(cx, cy, 1.0, 0.0, font[glyph], 1, 0);
}

// Every byte takes one step, drawn or not; (cx, cy) is the first glyph's centre.
static void draw_font_text(const int32_t* font, int32_t cx, int32_t cy, int32_t step,
                           const char* text)
{
    for (int32_t i = 0; text[i] != 0; i++)
        draw_glyph(font, glyph_of((unsigned char)text[i]), cx + step * i, cy);
}

// Right-aligned digits: the last one centred at (last_cx, cy), at most places + 1.
static void draw_font_number(const int32_t* font, int32_t last_cx, int32_t cy, int32_t step,
                             int32_t value, int32_t places)
{
    uint32_t v = value < 0 ? 0u - (uint32_t)value : (uint32_t)value;
    for (int32_t i = 0; i <= places; i++) {
        draw_glyph(font, '0' + (int32_t)(v % 10), last_cx - step * i, cy);
        v /= 10;
        if (v == 0) break;
    }
}

void draw_text(int32_t x, int32_t y, const char* text, uint8_t highlighted)
{
    draw_font_text(highlighted == 1 ? font_images : font2_images, x + 8, y + 10, 16, text);
}

void draw_number(int32_t x, int32_t y, int32_t value, int32_t places, uint8_t highlighted)
{
    draw_font_number(highlighted == 1 ? font_images : font2_images, x + 16 * places + 8, y + 10,
                     16, value, places);
}

void draw_small_text(int32_t x, int32_t y, const char* text)
{
    draw_font_text(font_small_images, x + 5, y + 8, 11, text);
}

void draw_small_number(int32_t x, int32_t y, int32_t value, int32_t places)
{
    draw_font_number(font_small_images, x + 11 * places + 5, y + 8, 11, value, places);
}

void draw_mini_number(int32_t x, int32_t y, int32_t value, int32_t places)
{
    draw_font_number(font_mini_images, x + 8 * places + 4, y + 4, 8, value, places);
}

void draw_score_line()
{
    if (frame_ms <= 17) {
        draw_small_text(540, 5, "FPS+");
        draw_small_number(540, 5, fps_value + 1, 6);
    }
    if (difficulty >= 0 && difficulty < DIFFICULTY_NAME_COUNT)
        draw_small_text(552, 18, difficulty_names[difficulty]);
    int32_t best = total_score;
    if (difficulty >= 0 && difficulty < RECORD_DIFFICULTIES && high_score(difficulty) > best)
        best = high_score(difficulty);
    draw_small_text(240, 5, "HI-SCORE+");
    draw_small_number(240, 5, best, 17);
    draw_small_text(5, 5, "SCORE+");
    draw_small_number(5, 5, total_score, 14);
}
