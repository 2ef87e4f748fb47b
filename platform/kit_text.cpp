// Text: a TrueType font through SDL2_ttf, each glyph rendered once into a
// coverage mask and then drawn by our rasteriser like any other pixels. The
// printable ASCII glyphs are rendered when the font opens (KitLoadFont at
// start-up): rendering a glyph reads the font file and builds the shaper's
// tables, several times a frame's work, which a line of text appearing in
// play would otherwise pay one character at a time.
#include <SDL_ttf.h>
#include <cstdlib>
#include <cstring>

#include "platform/kit_internal.h"

#ifndef GAME_FONT_PATH
// The font file is chosen at build time: defining GAME_FONT_PATH replaces this path.
#define GAME_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

// Slots 0..255 hold code points below 256 at their own index; slots 256..511 are taken in order by
// higher code points, so at most 256 distinct ones are kept until the next kit_text_reset.
enum { KIT_GLYPHS = 512 };

// loaded is set before any SDL_ttf call, so a glyph whose metrics or rendering fail is not tried
// again: it keeps a null coverage and moves the pen by the advance read, or by 0 when the metrics
// failed.
struct KitGlyph {
    uint32_t code;
    int loaded;
    int w, h, advance;
    uint8_t* coverage;           // w x h, 0..255
};

static KitGlyph glyphs[KIT_GLYPHS];
static TTF_Font* font;
// After a failed open, ensure_font gives up at once until kit_text_reset clears this, for example
// when a setter changes the size, thickness or type.
static int font_failed;
static int ttf_started;
// A setter that changes one of these calls kit_text_reset, dropping the font and every glyph, so
// the next draw reopens the font with the new value.
static int font_size = 16, font_thickness = 6, font_type = 0;

int kit_text_init() {
    if (!ttf_started && TTF_Init() == 0) ttf_started = 1;
    return ttf_started ? 0 : -1;
}

// TTF stays started here, and only kit_text_quit ends it.
void kit_text_reset() {
    for (int i = 0; i < KIT_GLYPHS; i++) {
        free(glyphs[i].coverage);
        glyphs[i] = KitGlyph{};
    }
    if (font) TTF_CloseFont(font);
    font = nullptr;
    font_failed = 0;
}

void kit_text_quit() {
    kit_text_reset();
    if (ttf_started) TTF_Quit();
    ttf_started = 0;
}

static KitGlyph* glyph_for(uint32_t code);

static bool ensure_font() {
    if (font) return true;
    // TTF is started here on first use when kit_text_init was not called before.
    if (font_failed || (!ttf_started && kit_text_init() != 0)) return false;
    font = TTF_OpenFont(GAME_FONT_PATH, font_size);
    if (!font) {
        font_failed = 1;
        return false;
    }
    // A thickness of 7 or more selects bold; anything lower draws the normal style.
    TTF_SetFontStyle(font, font_thickness >= 7 ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
    // This needs the font already assigned, because glyph_for renders with it; the 95 printable
    // ASCII glyphs are cached now.
    for (uint32_t code = ' '; code <= '~'; code++) glyph_for(code);
    return true;
}

int KitLoadFont() { return ensure_font() ? 0 : -1; }

int KitSetFontSize(int size) {
    if (size <= 0) size = 16;
    if (size != font_size) {
        font_size = size;
        kit_text_reset();
    }
    return 0;
}

int KitSetFontThickness(int thickness) {
    if (thickness != font_thickness) {
        font_thickness = thickness;
        kit_text_reset();
    }
    return 0;
}

int KitSetFontType(int type) {
    if (type != font_type) {
        font_type = type;
        kit_text_reset();
    }
    return 0;
}

static KitGlyph* glyph_for(uint32_t code) {
    int slot = -1;
    if (code < 256) {
        slot = (int)code;
    } else {
        for (int i = 256; i < KIT_GLYPHS; i++) {
            if (glyphs[i].loaded && glyphs[i].code == code) return &glyphs[i];
            if (!glyphs[i].loaded && slot < 0) slot = i;
        }
        // With all 256 high slots taken, the code point gets no glyph, and KitDrawString skips it
        // without moving the pen.
        if (slot < 0) return nullptr;
    }
    KitGlyph* g = &glyphs[slot];
    if (g->loaded) return g;
    g->code = code;
    g->loaded = 1;
    int minx, maxx, miny, maxy, advance;
    if (TTF_GlyphMetrics32(font, code, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
    g->advance = advance;
    SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, code, white);
    if (!s) return g;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return g;
    // Only the alpha channel is kept, one byte per pixel with a row stride of w.
    g->coverage = (uint8_t*)malloc((size_t)argb->w * argb->h);
    if (g->coverage) {
        g->w = argb->w;
        g->h = argb->h;
        // Types 0 and 1 cut alpha at 128 to hard 0/255 edges, while type 2 and up keep the blended
        // alpha: a value of 127 becomes 0 under type 1 but stays 127 under type 2.
        bool smooth = font_type >= 2;
        for (int y = 0; y < argb->h; y++) {
            const uint32_t* row = (const uint32_t*)((const uint8_t*)argb->pixels + y * argb->pitch);
            for (int x = 0; x < argb->w; x++) {
                uint8_t a = (uint8_t)(row[x] >> 24);
                if (!smooth) a = a >= 128 ? 255 : 0;
                g->coverage[y * argb->w + x] = a;
            }
        }
    }
    SDL_FreeSurface(argb);
    return g;
}

// Next code point of UTF-8 text; a byte that starts no valid sequence
// stands for itself.
static uint32_t next_code(const unsigned char** p) {
    const unsigned char* s = *p;
    uint32_t c = s[0];
    // Lead bytes 0xc2..0xdf take one continuation byte, 0xe0..0xef two and 0xf0..0xf7 three;
    // 0x80..0xc1 and 0xf8..0xff take none.
    int extra = c >= 0xf0 && c < 0xf8 ? 3 : c >= 0xe0 ? (c < 0xf0 ? 2 : 0) : c >= 0xc2 ? 1 : 0;
    if (c < 0x80) extra = 0;
    uint32_t cp = extra == 3 ? c & 7 : extra == 2 ? c & 15 : c & 31;
    for (int i = 1; i <= extra; i++) {
        // A missing continuation byte, the terminating NUL included, consumes only the lead byte,
        // which is returned as its own value. For "é" (0xc3 0xa9) the result is (0xc3 & 31) << 6 |
        // (0xa9 & 63) = 3 * 64 + 41 = 233.
        if ((s[i] & 0xc0) != 0x80) {
            *p = s + 1;
            return c;
        }
        cp = cp << 6 | (s[i] & 63);
    }
    if (extra == 0) cp = c;
    *p = s + 1 + extra;
    return cp;
}

int KitDrawString(int x, int y, const char* text, uint32_t color) {
    if (!text) return -1;
    if (!ensure_font()) return -1;
    KitSpan sp;
    // When kit_span_setup declines, nothing is drawn and 0 is still returned.
    if (!kit_span_setup(&sp, 1, 1)) return 0;
    // The top byte of color is dropped, and each pixel's alpha comes from the glyph coverage
    // instead.
    uint32_t rgb = color & 0xffffff;
    uint32_t row[1024];
    const unsigned char* p = (const unsigned char*)text;
    int pen = x;
    while (*p) {
        uint32_t code = next_code(&p);
        KitGlyph* g = glyph_for(code);
        if (!g) continue;
        if (g->coverage) {
            // A glyph wholly outside the horizontal clip gives x0 >= x1 and draws no rows, but the
            // pen still advances.
            int x0 = pen > kit_draw.clip_x1 ? pen : kit_draw.clip_x1;
            int x1 = pen + g->w < kit_draw.clip_x2 ? pen + g->w : kit_draw.clip_x2;
            // The row buffer holds 1024 pixels, so a clipped span wider than that is not drawn.
            for (int gy = 0; gy < g->h && x0 < x1 && x1 - x0 <= 1024; gy++) {
                int py = y + gy;
                if (py < kit_draw.clip_y1 || py >= kit_draw.clip_y2) continue;
                // The offset x0 - pen skips the columns clipped on the left.
                const uint8_t* cov = g->coverage + (size_t)gy * g->w + (x0 - pen);
                for (int i = 0; i < x1 - x0; i++) row[i] = (uint32_t)cov[i] << 24 | rgb;
                sp.fn(kit_draw.pixels + (size_t)py * kit_draw.pitch + x0, row, x1 - x0, &sp);
            }
        }
        // The pen moves by the advance, not by the width, so a glyph without coverage, such as a
        // space, still makes room.
        pen += g->advance;
    }
    return 0;
}
