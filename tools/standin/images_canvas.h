// The stand-in images' canvas: a sheet of XRGB pixels, magenta where
// transparent, with the few shapes the stand-in pictures are made of. Every
// shape is clipped to a rectangle (the tile being painted).
#pragma once
#include <cstdint>
#include <vector>

constexpr uint32_t STANDIN_CLEAR = 0xff00ff;   // the transparent colour

struct Canvas {
    int w, h;
    std::vector<uint32_t> px;
};

struct Tile {
    int x, y, w, h;     // the rectangle painted
    int index, count;   // tile number within its sheet and the sheet's tile count
};

uint32_t rgb(int r, int g, int b);
uint32_t shade(uint32_t c, int percent);          // darker below 100, lighter above
uint32_t mix(uint32_t a, uint32_t b, int percent); // percent of b
uint32_t hue_colour(uint32_t hash, int lightness); // a saturated colour picked by a hash
uint32_t text_hash(const char *s);

void put(Canvas &c, const Tile &t, int x, int y, uint32_t colour);
void fill_rect(Canvas &c, const Tile &t, int x0, int y0, int x1, int y1, uint32_t colour);
void fill_ellipse(Canvas &c, const Tile &t, double cx, double cy, double rx, double ry,
                  uint32_t colour);
void ring(Canvas &c, const Tile &t, double cx, double cy, double r, double width,
          uint32_t colour);
void fill_triangle(Canvas &c, const Tile &t, double x0, double y0, double x1, double y1,
                   double x2, double y2, uint32_t colour);
void outline_rect(Canvas &c, const Tile &t, int x0, int y0, int x1, int y1, int width,
                  uint32_t colour);

// Styles of the stand-in pictures.
enum StandinStyle {
    STYLE_ENEMY, STYLE_PART, STYLE_BULLET, STYLE_MISSILE, STYLE_EFFECT, STYLE_SHOT, STYLE_INFO,
    STYLE_BEAM, STYLE_LAMP, STYLE_FONT, STYLE_PLAYER_BODY, STYLE_PLAYER_HEAD, STYLE_JET,
    STYLE_GUN, STYLE_ARM, STYLE_LEG, STYLE_ITEM, STYLE_LIFE, STYLE_PANEL, STYLE_PANEL_TOP,
    STYLE_FRAME, STYLE_STATUS, STYLE_LABEL, STYLE_GAUGE, STYLE_GAUGE_FRAME, STYLE_CURSOR,
    STYLE_SIGHT, STYLE_WINDOW, STYLE_BOOSTER, STYLE_MAP_BACK, STYLE_MAP_FRONT,
    STYLE_SPOTLIGHT, STYLE_FAR, STYLE_NEAR, STYLE_SMOKE, STYLE_CLOUDS, STYLE_CRATE,
};

// Paints one tile of a sheet in a style; seed varies the colours by file.
void paint_tile(Canvas &c, const Tile &t, int style, uint32_t seed, int stage);

// Text in the game's TrueType font, rendered through a headless kit that
// text_start opens and text_stop shuts (images_text.cpp). Without a kit no
// text is rendered and the pictures go without it.
struct TextMask {
    int w = 0, h = 0;                 // the text's box with a one-pixel margin
    std::vector<uint8_t> cover;       // coverage 0..255, row after row
};
void text_start();
void text_stop();
// False, with an empty mask, when nothing was drawn.
bool render_text(const char *text, int font_size, TextMask *out);
// Text centred in the tile: solid where a glyph covers at least half a
// pixel, with a dark one-pixel rim.
void paint_text(Canvas &c, const Tile &t, const char *text, int font_size, uint32_t colour);

// The pictures the scenes and screens load (images_scenes.cpp).
bool write_scene_images(const char *data_dir);
