// The stand-in pictures of the scenes and screens: walks scene_image_files
// and writes each picture at its size and tile split. Backdrops are calm
// gradients with low hills, the logos carry "VEXIL OMBRANT" in the game's
// font, frames and arrows are outlines, magenta where transparent; the
// curtain band is the one picture with soft transparency.
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "front/scenes.h"
#include "tools/standin/images_canvas.h"
#include "tools/standin/images_png.h"

namespace {

const char *const GAME_TITLE = "VEXIL OMBRANT";

// A small deterministic generator for stars and noise.
uint32_t next_random(uint32_t *state)
{
    *state = *state * 1103515245u + 12345u;
    // The low bits of this multiply-add step repeat on short cycles, so the lowest 8 are shifted
    // away before use.
    return *state >> 8;
}

// A well-mixed hash of a number (the noise must show no pattern).
uint32_t mix_bits(uint32_t h)
{
    // Alternating xor-shifts and multiplies spread a change in the input over the whole word, so
    // neighbouring pixel numbers in paint_noise give unrelated values.
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

uint32_t pixel_at(const Canvas &c, const Tile &t, int x, int y)
{
    int px = t.x + x, py = t.y + y;
    // Anything outside the tile or the canvas reads as STANDIN_CLEAR, so stamp_text paints such
    // glyph pixels unblended.
    if (x < 0 || y < 0 || x >= t.w || y >= t.h || px >= c.w || py >= c.h) return STANDIN_CLEAR;
    return c.px[(size_t)py * c.w + px];
}

// Rows y0..y1 of the tile from one colour to the other.
void vertical_gradient(Canvas &c, const Tile &t, int y0, int y1, uint32_t top, uint32_t bottom)
{
    // The blend runs from 0 at row y0 to 100 at row y1-1: with y0 0 and y1 5, row 4 gives 4*100/4
    // = 100. A single row uses 0, which avoids dividing by zero.
    for (int y = y0; y < y1; y++)
        fill_rect(c, t, 0, y, t.w, y + 1, mix(top, bottom, y1 - y0 > 1 ? (y - y0) * 100 / (y1 - y0 - 1) : 0));
}

// Low rolling hills filled to the tile's bottom; base is the mean top row.
void hills(Canvas &c, const Tile &t, int base, int height, double waves, double phase, uint32_t colour)
{
    for (int x = 0; x < t.w; x++) {
        // u spans one full turn across the tile; the two sines weigh 0.6 and 0.4, so the crest
        // stays within height of base either way.
        double u = (double)x / t.w * 6.283185307179586;
        double top = base - height * (0.6 * std::sin(u * waves + phase) + 0.4 * std::sin(u * waves * 2.3 + phase * 1.7));
        fill_rect(c, t, x, (int)top, x + 1, t.h, colour);
    }
}

void stars(Canvas &c, const Tile &t, int count, int max_y, uint32_t seed)
{
    for (int k = 0; k < count; k++) {
        // Positions fall in [0, t.w) by [0, max_y); the seed is a copy, so the same seed always
        // gives the same stars.
        int x = (int)(next_random(&seed) % (uint32_t)t.w), y = (int)(next_random(&seed) % (uint32_t)max_y);
        int light = 150 + (int)(next_random(&seed) % 100);
        put(c, t, x, y, rgb(light, light, light + 10 > 255 ? 255 : light + 10));
        if (k % 9 == 0) fill_rect(c, t, x, y, x + 2, y + 2, rgb(light, light, 255));
    }
}

void fill_round_rect(Canvas &c, const Tile &t, int x0, int y0, int x1, int y1, int r, uint32_t colour)
{
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) {
            // dx and dy measure how far a pixel reaches into a corner square of size r, and corner
            // pixels farther than r from it are skipped; for x0 0 and r 12, x 0 gives dx 12 and x
            // 12 gives 0.
            int dx = x < x0 + r ? x0 + r - x : x >= x1 - r ? x - (x1 - r - 1) : 0;
            int dy = y < y0 + r ? y0 + r - y : y >= y1 - r ? y - (y1 - r - 1) : 0;
            if (dx * dx + dy * dy <= r * r) put(c, t, x, y, colour);
        }
}

// The largest rendering of text, from start_size down, that fits w x h.
bool fit_text(const char *text, int start_size, int w, int h, TextMask *m)
{
    // Sizes step down by 2 from start_size, so a start of 40 tries 40, 38 and so on down to 8.
    for (int size = start_size; size >= 8; size -= 2)
        if (render_text(text, size, m) && m->w <= w && m->h <= h) return true;
    return false;
}

// Stamps a text mask centred on (cx, cy): a rim of rim_width around the
// glyphs (none at 0), then the glyphs blended by their coverage, coloured
// from top to bottom.
void stamp_text(Canvas &c, const Tile &t, const TextMask &m, int cx, int cy, uint32_t top,
                uint32_t bottom, uint32_t rim, int rim_width)
{
    int ox = cx - m.w / 2, oy = cy - m.h / 2;
    auto cover = [&m](int x, int y) { return (int)m.cover[(size_t)y * m.w + x]; };
    // The rim is painted first so the glyph pass covers its inner part. The test r*r + r rounds
    // the disc out: at width 3 the offset (2, 2) is in at 8 <= 12 and (3, 2) is out at 13.
    if (rim_width > 0)
        for (int y = 0; y < m.h; y++)
            for (int x = 0; x < m.w; x++) {
                if (cover(x, y) == 0) continue;
                for (int dy = -rim_width; dy <= rim_width; dy++)
                    for (int dx = -rim_width; dx <= rim_width; dx++)
                        if (dx * dx + dy * dy <= rim_width * rim_width + rim_width)
                            put(c, t, ox + x + dx, oy + y + dy, rim);
            }
    for (int y = 0; y < m.h; y++)
        for (int x = 0; x < m.w; x++) {
            int k = cover(x, y);
            if (k == 0) continue;
            uint32_t under = pixel_at(c, t, ox + x, oy + y);
            uint32_t colour = mix(top, bottom, m.h > 1 ? y * 100 / (m.h - 1) : 0);
            // Coverage k becomes a percent of the glyph colour over what is already there: k 255
            // gives 100 and k 128 gives 50. Over clear pixels the colour goes in unblended, so
            // soft edges are not mixed with the transparent colour.
            put(c, t, ox + x, oy + y, under == STANDIN_CLEAR ? colour : mix(under, colour, k * 100 / 255));
        }
}

// ---------------------------------------------------------------- pictures

struct Sky {
    uint32_t top, bottom, far_hills, near_hills;
};

// Backdrops of the story screens by stage, and of the ending by difficulty.
const Sky story_skies[4] = {
    {rgb(30, 24, 54), rgb(176, 110, 80), rgb(86, 60, 70), rgb(40, 30, 40)},
    {rgb(12, 20, 52), rgb(70, 100, 150), rgb(38, 52, 82), rgb(20, 28, 44)},
    {rgb(16, 44, 48), rgb(110, 150, 130), rgb(50, 84, 78), rgb(20, 40, 36)},
    {rgb(30, 14, 48), rgb(130, 84, 120), rgb(70, 44, 76), rgb(34, 20, 40)},
};
const Sky ending_skies[4] = {
    {rgb(90, 150, 210), rgb(230, 215, 170), rgb(90, 130, 110), rgb(50, 80, 60)},
    {rgb(60, 70, 140), rgb(240, 170, 110), rgb(110, 80, 90), rgb(60, 40, 60)},
    {rgb(50, 30, 70), rgb(220, 100, 70), rgb(100, 50, 60), rgb(50, 24, 36)},
    {rgb(16, 10, 36), rgb(120, 60, 130), rgb(60, 34, 70), rgb(28, 16, 36)},
};

void paint_backdrop(Canvas &c, const Tile &t, const Sky &s, uint32_t seed)
{
    vertical_gradient(c, t, 0, t.h, s.top, s.bottom);
    // One star per 4000 pixels, in the top third: a 640 x 480 tile gets 76.
    stars(c, t, t.w * t.h / 4000, t.h / 3, seed);
    // The far hills sit at 70 percent of the height. The near hills, at 84 percent, are drawn
    // after and cover them where they overlap. The seed sets both phases.
    hills(c, t, t.h * 70 / 100, t.h / 14, 1.5, seed % 7, s.far_hills);
    hills(c, t, t.h * 84 / 100, t.h / 20, 2.5, seed % 5 + 1.0, s.near_hills);
}

void paint_logo_plate(Canvas &c, const Tile &t)
{
    uint32_t edge = rgb(150, 160, 200);
    // The 12-radius plate in the edge colour, with the dark plate inset by 3 on top, leaves a
    // 3-pixel rounded border.
    fill_round_rect(c, t, 0, 0, t.w, t.h, 12, edge);
    fill_round_rect(c, t, 3, 3, t.w - 3, t.h - 3, 10, rgb(20, 24, 44));
    // The gradient gets its own Tile, offset by 12 and 6 and shrunk to match, so its coordinates
    // and clipping stay inside the plate.
    vertical_gradient(c, Tile{t.x + 12, t.y + 6, t.w - 24, t.h - 12, 0, 1}, 0, t.h - 12,
                      rgb(34, 40, 72), rgb(14, 16, 30));
    TextMask m;
    // The title must fit within 40 pixels less than the plate's width and within half its height;
    // if no size fits, the plate stays without text.
    if (fit_text(GAME_TITLE, 40, t.w - 40, t.h / 2, &m))
        stamp_text(c, t, m, t.w / 2, t.h * 44 / 100, rgb(245, 245, 250), rgb(170, 180, 215), 0, 0);
    fill_rect(c, t, 40, t.h * 72 / 100, t.w - 40, t.h * 72 / 100 + 2, edge);
}

void paint_title_logo(Canvas &c, const Tile &t, bool flash)
{
    TextMask m;
    if (!fit_text(GAME_TITLE, 64, t.w - 16, t.h - 16, &m)) return;
    if (flash)
        stamp_text(c, t, m, t.w / 2, t.h / 2, rgb(255, 255, 255), rgb(150, 220, 255), rgb(60, 120, 200), 3);
    else
        stamp_text(c, t, m, t.w / 2, t.h / 2, rgb(250, 240, 200), rgb(230, 140, 40), rgb(16, 20, 40), 3);
}

void paint_noise(Canvas &c, const Tile &t)
{
    for (int y = 0; y < t.h; y++)
        for (int x = 0; x < t.w; x++) {
            // The tile index times the tile area is added to each pixel's position, so each pixel
            // of a multi-tile noise sheet hashes a different number.
            uint32_t h = mix_bits((uint32_t)(t.index * t.w * t.h + y * t.w + x) + 977u);
            // Grey levels run from 40 to 219, and odd rows are cut to three quarters to give scan
            // lines.
            int v = 40 + (int)(h % 180);
            if (y % 2) v = v * 3 / 4;
            put(c, t, x, y, rgb(v, v, v + 8));
        }
}

// Black, from clear at the top row to opaque at the bottom row.
void paint_curtain(Canvas &c, const Tile &t)
{
    for (int y = 0; y < t.h; y++) {
        // The alpha rises linearly: with h 256, row 0 gets 0 and row 255 gets 255; a one-row tile
        // is opaque.
        uint32_t alpha = (uint32_t)(t.h > 1 ? y * 255 / (t.h - 1) : 255);
        // The colour bytes are zero, so the pixel is black with only the top byte set;
        // write_scene_images saves this picture with alpha.
        fill_rect(c, t, 0, y, t.w, y + 1, alpha << 24);
    }
}

// The ending's frame: dark all round a clear window where the sky and the
// backdrop (600 x 288 at y 96, x 22 at rest) show through.
void paint_ending_frame(Canvas &c, const Tile &t)
{
    vertical_gradient(c, t, 0, t.h, rgb(8, 8, 16), rgb(20, 20, 34));
    // The 2-pixel outline starts at 16 and the window cleared next starts at 20, leaving 2 pixels
    // of gradient between them.
    outline_rect(c, t, 16, 92, t.w - 16, 388, 2, rgb(120, 130, 170));
    fill_rect(c, t, 20, 96, t.w - 20, 384, STANDIN_CLEAR);
}

void paint_ending_sky(Canvas &c, const Tile &t)
{
    vertical_gradient(c, t, 0, t.h, rgb(8, 12, 40), rgb(200, 120, 90));
    stars(c, t, 60, t.h / 2, 4711);
    fill_ellipse(c, t, t.w * 0.7, t.h * 0.25, 14, 14, rgb(240, 236, 210));
}

void paint_title_back(Canvas &c, const Tile &t)
{
    int horizon = t.h * 62 / 100;
    // Both gradients meet in the same colour at the horizon, so no seam shows; the hills sit 24
    // rows below it.
    vertical_gradient(c, t, 0, horizon, rgb(6, 8, 24), rgb(60, 44, 96));
    vertical_gradient(c, t, horizon, t.h, rgb(60, 44, 96), rgb(10, 10, 22));
    hills(c, t, horizon + 24, 14, 1.2, 0.8, rgb(18, 16, 34));
}

// Stars and a few rocks drifting at the right edge, clear elsewhere.
void paint_title_overlay(Canvas &c, const Tile &t)
{
    stars(c, t, 160, t.h * 55 / 100, 1234);
    uint32_t state = 99;
    for (int k = 0; k < 6; k++) {
        // The fixed state gives the same six rocks on each run: x 530 to 619, y 30 to 269, radius
        // 5 to 14. Each rock is a body, a bump up and to the right, and a lighter highlight.
        double x = 530 + next_random(&state) % 90, y = 30 + next_random(&state) % 240;
        double r = 5 + next_random(&state) % 10;
        fill_ellipse(c, t, x, y, r * 1.3, r, rgb(84, 78, 90));
        fill_ellipse(c, t, x + r * 0.5, y - r * 0.4, r * 0.8, r * 0.6, rgb(84, 78, 90));
        fill_ellipse(c, t, x - r * 0.2, y - r * 0.3, r * 0.6, r * 0.35, rgb(120, 114, 126));
    }
}

void paint_plate(Canvas &c, const Tile &t, bool lit)
{
    fill_rect(c, t, 0, 0, t.w, t.h, lit ? rgb(40, 60, 120) : rgb(18, 26, 52));
    outline_rect(c, t, 0, 0, t.w, t.h, 1, lit ? rgb(255, 230, 90) : rgb(90, 110, 170));
    if (lit) fill_triangle(c, t, 12, t.h / 2.0 - 6, 22, t.h / 2.0, 12, t.h / 2.0 + 6, rgb(255, 230, 90));
}

// Arrows pointing left, right, up or down: an outline on tile 0, filled
// and bright on tile 1 (under the pointer).
enum { ARROW_LEFT, ARROW_RIGHT, ARROW_UP, ARROW_DOWN };

void paint_arrow(Canvas &c, const Tile &t, int direction)
{
    // All four arrows start from this left-pointing triangle in unit coordinates, which is then
    // scaled by the tile's width and height.
    double s = t.w, p[3][2] = {{0.25, 0.5}, {0.75, 0.2}, {0.75, 0.8}};   // pointing left
    double q[3][2];
    for (int k = 0; k < 3; k++) {
        double u = p[k][0], v = p[k][1];
        switch (direction) {
        case ARROW_RIGHT: u = 1 - u; break;
        // Swapping the axes turns the left tip (0.25, 0.5) into (0.5, 0.25), at the top; for down,
        // v is also flipped, which puts the tip at (0.5, 0.75).
        case ARROW_UP: std::swap(u, v); break;
        case ARROW_DOWN: std::swap(u, v), v = 1 - v; break;
        default: break;
        }
        q[k][0] = u * s, q[k][1] = v * t.h;
    }
    bool lit = t.index == 1;
    fill_triangle(c, t, q[0][0], q[0][1], q[1][0], q[1][1], q[2][0], q[2][1],
                  lit ? rgb(255, 230, 90) : rgb(180, 200, 240));
    if (lit) return;
    double cx = (q[0][0] + q[1][0] + q[2][0]) / 3, cy = (q[0][1] + q[1][1] + q[2][1]) / 3;
    // Each vertex is brought to 55 percent of its distance from the centroid (x about 0.58 of the
    // width for the left arrow), so clearing that smaller triangle leaves only a border of the
    // fill.
    auto in = [&](int k, int axis) { return (axis ? cy : cx) + (q[k][axis] - (axis ? cy : cx)) * 0.55; };
    fill_triangle(c, t, in(0, 0), in(0, 1), in(1, 0), in(1, 1), in(2, 0), in(2, 1), STANDIN_CLEAR);
}

void paint_panel(Canvas &c, const Tile &t, uint32_t fill, uint32_t edge)
{
    fill_rect(c, t, 0, 0, t.w, t.h, fill);
    outline_rect(c, t, 0, 0, t.w, t.h, 2, edge);
    outline_rect(c, t, 5, 5, t.w - 5, t.h - 5, 1, shade(edge, 50));
}

void paint_scene_tile(Canvas &c, const Tile &t, int32_t index, uint32_t seed)
{
    switch (index) {
    case SI_LOGO: paint_logo_plate(c, t); break;
    case SI_STORY_BACK1: paint_backdrop(c, t, story_skies[0], seed); break;
    case SI_STORY_BACK13: paint_backdrop(c, t, story_skies[1], seed); break;
    case SI_STORY_BACK25: paint_backdrop(c, t, story_skies[2], seed); break;
    case SI_STORY_BACK37: paint_backdrop(c, t, story_skies[3], seed); break;
    case SI_STORY_WINDOW: paint_panel(c, t, rgb(10, 16, 36), rgb(140, 170, 230)); break;
    case SI_NOISE: paint_noise(c, t); break;
    case SI_CURTAIN: paint_curtain(c, t); break;
    case SI_ENDING_FRAME: paint_ending_frame(c, t); break;
    case SI_ENDING_SKY: paint_ending_sky(c, t); break;
    case SI_ENDING_BACK_EASY: case SI_ENDING_BACK_NORMAL: case SI_ENDING_BACK_HARD:
    case SI_ENDING_BACK_INSANE:
        paint_backdrop(c, t, ending_skies[index - SI_ENDING_BACK_EASY], seed);
        fill_ellipse(c, t, t.w * 0.75, t.h * 0.3, 18, 18, shade(ending_skies[index - SI_ENDING_BACK_EASY].bottom, 130));
        break;
    case SI_TITLE_BACK: paint_title_back(c, t); break;
    case SI_TITLE_OVERLAY: paint_title_overlay(c, t); break;
    case SI_TITLE_LOGO: paint_title_logo(c, t, false); break;
    case SI_TITLE_LOGO_FLASH: paint_title_logo(c, t, true); break;
    case SI_MENU_PLATE: paint_plate(c, t, false); break;
    case SI_MENU_PLATE_LIT: paint_plate(c, t, true); break;
    case SI_ARROW_LEFT: paint_arrow(c, t, ARROW_LEFT); break;
    case SI_ARROW_RIGHT: paint_arrow(c, t, ARROW_RIGHT); break;
    case SI_LIST_ARROW_UP: paint_arrow(c, t, ARROW_UP); break;
    case SI_LIST_ARROW_DOWN: paint_arrow(c, t, ARROW_DOWN); break;
    case SI_OVERWRITE_DIALOG: paint_panel(c, t, rgb(14, 20, 44), rgb(150, 170, 230)); break;
    // Any index not named above gets this plain grey panel.
    default: paint_panel(c, t, rgb(30, 30, 40), rgb(200, 200, 210)); break;
    }
}

}  // namespace

bool write_scene_images(const char *data_dir)
{
    bool ok = true;
    for (int32_t i = 0; i < SCENE_IMAGE_COUNT; i++) {
        const SceneImageFile &f = scene_image_files[i];
        int columns = f.columns > 0 ? f.columns : 1, rows = f.rows > 0 ? f.rows : 1;
        // Only the curtain is saved with alpha. Its canvas starts at 0, clear black, while the
        // others start filled with STANDIN_CLEAR.
        bool alpha = i == SI_CURTAIN;
        Canvas c{f.w * columns, f.h * rows,
                 std::vector<uint32_t>((size_t)f.w * columns * f.h * rows, alpha ? 0u : STANDIN_CLEAR)};
        // Tiles are laid out row after row: with 4 columns, tile 5 sits at column 1, row 1. The
        // seed is the path's hash, so each file always gets the same picture.
        for (int k = 0; k < columns * rows; k++)
            paint_scene_tile(c, Tile{k % columns * f.w, k / columns * f.h, f.w, f.h, k, columns * rows},
                             i, text_hash(f.path));
        // ok comes last, so every file is still attempted after a failure.
        ok = standin_write_canvas(data_dir, f.path, c, alpha) && ok;
    }
    return ok;
}
