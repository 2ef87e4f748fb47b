// Code glyphs: red is the glyph (the character code), green names the font.
#include "support/code_font.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "front/images.h"
#include "platform/kit.h"

namespace {

// What the code font needs to know about one font: the handle array it fills, the distance between
// cells, the glyph size, and where the glyph's centre lies from the cell corner.
struct FontShape {
    int32_t* handles;
    int step, w, h;                           // cell step; the glyph's size
    int centre_dx, centre_dy;                 // a glyph's centre from its cell's corner
};

// A value outside the enum falls back to the large font's shape.
FontShape shape_of(CodeFont font)
{
    switch (font) {
    case CODE_FONT_LARGE: return {font_images, 16, 16, 20, 8, 10};
    case CODE_FONT_LARGE_NORMAL: return {font2_images, 16, 16, 20, 8, 10};
    case CODE_FONT_SMALL: return {font_small_images, 11, 10, 16, 5, 8};
    case CODE_FONT_MINI: return {font_mini_images, 8, 8, 8, 4, 4};
    }
    return {font_images, 16, 16, 20, 8, 10};
}

constexpr int FONTS = 4;
constexpr uint32_t BLUE_MARK = 0xa5;

uint32_t code_colour(int font, int glyph)
{
    // The glyph code goes in red, 0x40 + 0x20 × font in green (0x40, 0x60, 0x80, 0xa0), BLUE_MARK
    // in blue, and alpha is full. Glyph 65 in the small font (font 2) gives 0xff4180a5.
    return 0xff000000u | (uint32_t)glyph << 16 | (uint32_t)(0x40 + 0x20 * font) << 8 | BLUE_MARK;
}

// The handles each font held before install, put back by remove_code_fonts.
int32_t saved[FONTS][FONT_GLYPHS];
bool installed;

}  // namespace

void install_code_fonts()
{
    // A second install would copy the code handles over saved and lose the handles held before, so
    // it does nothing.
    if (installed) return;
    for (int f = 0; f < FONTS; f++) {
        FontShape s = shape_of((CodeFont)f);
        memcpy(saved[f], s.handles, sizeof saved[f]);
        for (int g = 0; g < FONT_GLYPHS; g++) {
            s.handles[g] = 0;
            // Codes up to 32 (the space) keep handle 0, so they draw nothing.
            if (g <= ' ') continue;
            std::vector<uint32_t> px((size_t)s.w * s.h, code_colour(f, g));
            s.handles[g] = KitCreateImageFromPixels(px.data(), s.w, s.h, s.w);
        }
    }
    installed = true;
}

void remove_code_fonts()
{
    if (!installed) return;
    for (int f = 0; f < FONTS; f++) {
        FontShape s = shape_of((CodeFont)f);
        for (int g = 0; g < FONT_GLYPHS; g++)
            if (s.handles[g] > 0) KitDeleteImage(s.handles[g], 0);
        memcpy(s.handles, saved[f], sizeof saved[f]);
    }
    installed = false;
}

std::string read_drawn_text(CodeFont font, int x, int y, int cells)
{
    FontShape s = shape_of(font);
    int pitch;
    const uint32_t* px = KitGetScreenPixels(KIT_SCREEN_BACK, &pitch);
    std::string text;
    auto at = [&](int px_x, int px_y) -> uint32_t {
        // Off-screen points read 0, which has zero alpha and so never equals a code colour.
        if (px_x < 0 || px_x >= 640 || px_y < 0 || px_y >= 480) return 0;
        // Alpha is forced to ff so the pixel compares with code_colour whatever the buffer keeps
        // in the top byte.
        return px[px_y * pitch + px_x] | 0xff000000u;
    };
    // For the large font cell i spans x + 16i to x + 16i + 15 and y to y + 19; for the small font
    // left is x + 11i + 5 - 5 = x + 11i.
    for (int i = 0; i < cells; i++) {
        // The glyph drawn centred where the routine puts it covers the cell
        // from its corner exactly: both corners and the centre carry its code.
        int left = x + s.step * i + s.centre_dx - s.w / 2, top = y + s.centre_dy - s.h / 2;
        // The centre pixel's red byte names the candidate glyph.
        uint32_t p = at(left + s.w / 2, top + s.h / 2);
        int glyph = (int)(p >> 16 & 0xff);
        // The centre must equal that glyph's colour in this font, so another font's glyph reads as
        // a space, and both corners must match, so a partly covered cell also reads as a space.
        bool whole = p == code_colour(font, glyph) && at(left, top) == p &&
                     at(left + s.w - 1, top + s.h - 1) == p;
        text += whole && glyph > ' ' && glyph < FONT_GLYPHS ? (char)glyph : ' ';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}
