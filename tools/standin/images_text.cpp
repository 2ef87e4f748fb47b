// Text for the stand-in pictures: drawn white on black with the kit's
// string drawing into an off-screen target, then read back as coverage.
#include <algorithm>

#include "platform/kit.h"
#include "tools/standin/images_canvas.h"

namespace {

struct TextScreen {
    int handle, w, h;
};
// Small text (fonts, labels) and large text (logos) each have a target.
TextScreen small_screen{-1, 256, 64}, large_screen{-1, 640, 160};
bool kit_started = false;
bool kit_ours = false;  // the kit was started here and is ended here

}  // namespace

void text_start()
{
    if (kit_started) return;
    // A kit that is already running is borrowed; only one started here is made headless and later
    // ended by text_stop.
    kit_ours = !KitIsRunning();
    if (kit_ours) {
        KitSetHeadless(1);
        // A failed init leaves kit_started false and both handles at -1, so render_text returns
        // false and text is left out of the pictures.
        if (KitInit() != 0) return;
    }
    kit_started = true;
    KitSetFontThickness(3);
    small_screen.handle = KitMakeScreen(small_screen.w, small_screen.h, 0);
    large_screen.handle = KitMakeScreen(large_screen.w, large_screen.h, 0);
}

void text_stop()
{
    if (!kit_started) return;
    for (TextScreen *s : {&small_screen, &large_screen}) {
        if (s->handle > 0) KitDeleteImage(s->handle, 0);
        s->handle = -1;
    }
    if (kit_ours) KitEnd();
    kit_started = false;
}

bool render_text(const char *text, int font_size, TextMask *out)
{
    *out = TextMask{};
    // Sizes up to 20 draw into the small 256 x 64 target, and larger ones into the 640 x 160 one.
    const TextScreen &s = font_size <= 20 ? small_screen : large_screen;
    if (s.handle <= 0) return false;
    KitSetFontSize(font_size);
    KitSetDrawScreen(s.handle);
    KitClearDrawScreen();
    KitDrawString(8, 8, text, KitGetColor(255, 255, 255));
    int pitch;
    const uint32_t *px = KitGetScreenPixels(s.handle, &pitch);
    if (!px) return false;
    // The text is white, so any colour channel carries the coverage; this reads bits 8 to 15.
    auto cover = [&](int x, int y) { return (int)(px[y * pitch + x] >> 8 & 255); };
    int x0 = s.w, y0 = s.h, x1 = -1, y1 = -1;
    for (int y = 0; y < s.h; y++)
        for (int x = 0; x < s.w; x++)
            if (cover(x, y) > 0)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    // If nothing was drawn, x1 is still -1 and the call fails.
    if (x1 < 0) return false;
    // The mask is the glyph box plus one clear pixel on each side: glyphs at x 8 to 57 give w 52.
    out->w = x1 - x0 + 3, out->h = y1 - y0 + 3;
    out->cover.assign((size_t)out->w * out->h, 0);
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            out->cover[(size_t)(y - y0 + 1) * out->w + (x - x0 + 1)] = (uint8_t)cover(x, y);
    return true;
}

void paint_text(Canvas &c, const Tile &t, const char *text, int font_size, uint32_t colour)
{
    TextMask m;
    if (!render_text(text, font_size, &m)) return;
    auto on = [&](int x, int y) {
        // Pixels at coverage 128 or more count as solid, and anything outside the mask counts as
        // empty.
        return x >= 0 && y >= 0 && x < m.w && y < m.h && m.cover[(size_t)y * m.w + x] >= 128;
    };
    // The box of the solid pixels, centred in the tile.
    int x0 = m.w, y0 = m.h, x1 = -1, y1 = -1;
    for (int y = 0; y < m.h; y++)
        for (int x = 0; x < m.w; x++)
            if (on(x, y)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    if (x1 < 0) return;
    // The offsets centre the solid box, not the whole mask, in the tile.
    int dx = (t.w - (x1 - x0 + 1)) / 2 - x0, dy = (t.h - (y1 - y0 + 1)) / 2 - y0;
    // The loops go one pixel past the box so that the dark outline on the four neighbours of solid
    // pixels is drawn too.
    for (int y = y0 - 1; y <= y1 + 1; y++)
        for (int x = x0 - 1; x <= x1 + 1; x++) {
            if (on(x, y)) put(c, t, x + dx, y + dy, colour);
            else if (on(x - 1, y) || on(x + 1, y) || on(x, y - 1) || on(x, y + 1))
                put(c, t, x + dx, y + dy, rgb(20, 20, 30));
        }
}
