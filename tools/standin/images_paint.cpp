// The stand-in pictures: simple shapes in distinct colours, one painter per
// style, each filling one tile of a sheet (magenta where transparent).
#include <algorithm>
#include <cmath>

#include "core/collision.h"
#include "tools/standin/images_canvas.h"

static double fmin2(double a, double b) { return a < b ? a : b; }

// A rounded body with a sensor that moves from frame to frame.
static void paint_enemy(Canvas &c, const Tile &t, uint32_t seed)
{
    // The hue comes from the file's seed, so each enemy file gets its own colour.
    uint32_t body = hue_colour(seed, 80);
    double cx = t.w / 2.0, cy = t.h / 2.0, rx = t.w * 0.42, ry = t.h * 0.40;
    // A slightly larger, darker ellipse painted first leaves a 1.5-pixel dark rim around the body
    // painted over it.
    fill_ellipse(c, t, cx, cy, rx + 1.5, ry + 1.5, shade(body, 35));
    fill_ellipse(c, t, cx, cy, rx, ry, body);
    fill_rect(c, t, (int)(cx - rx * 0.8), (int)(cy + ry * 0.15), (int)(cx + rx * 0.8),
              (int)(cy + ry * 0.35), shade(body, 60));
    // The sensor's angle advances 0.9 rad per frame, and only its cosine moves it, so it swings
    // sideways; frame 0 puts it at cx+0.45rx, frame 2 (cos 1.8 ≈ -0.23) just left of centre.
    double a = t.index * 0.9;
    fill_ellipse(c, t, cx + rx * 0.45 * std::cos(a), cy - ry * 0.3, fmin2(rx, ry) * 0.18 + 1,
                 fmin2(rx, ry) * 0.18 + 1, rgb(255, 250, 200));
}

// A plate with a barrel toward +x and a hub.
static void paint_part(Canvas &c, const Tile &t, uint32_t seed)
{
    uint32_t col = hue_colour(seed, 65);
    int w = t.w, h = t.h;
    // The darker plate goes first; the lighter one inset over it starts at 17%+1 instead of 15%,
    // so the border is thickest on the left.
    fill_rect(c, t, w * 15 / 100, h * 28 / 100, w * 80 / 100, h * 72 / 100, shade(col, 40));
    fill_rect(c, t, w * 17 / 100 + 1, h * 28 / 100 + 1, w * 80 / 100 - 1, h * 72 / 100 - 1, col);
    // The barrel runs from the centre to 96% of the width.
    fill_rect(c, t, w / 2, h * 42 / 100, w * 96 / 100, h * 58 / 100, shade(col, 55));
    double r = fmin2(w, h) * 0.16;
    fill_ellipse(c, t, w / 2.0, h / 2.0, r, r, shade(col, 140));
}

// Muzzle flash (frames 0-3), flight (4-7) and end glow (8-11).
static void paint_bullet(Canvas &c, const Tile &t, uint32_t seed)
{
    // hue_colour gets seed%60+10, a value in 10..69, rather than the raw seed.
    uint32_t col = hue_colour(seed % 60 + 10, 100);
    double cx = t.w / 2.0, cy = t.h / 2.0, r = fmin2(t.w, t.h) / 2.0;
    // Sheets of 12 or more frames repeat in groups of four; frame 17 gives 17%12/4 = 1, flight,
    // with step 1. Smaller sheets always draw flight.
    int phase = t.count >= 12 ? t.index % 12 / 4 : 1;
    int step = t.index % 4;
    if (phase == 0) {
        for (int k = 0; k < 4; k++) {
            // Four spikes at right angles, each step turning them 0.3 rad and lengthening them by
            // a tenth of r.
            double a = k * 1.5708 + step * 0.3, l = r * (0.6 + 0.1 * step);
            fill_triangle(c, t, cx + std::cos(a) * l, cy + std::sin(a) * l,
                          cx + std::cos(a + 1.9) * l * 0.3, cy + std::sin(a + 1.9) * l * 0.3,
                          cx + std::cos(a - 1.9) * l * 0.3, cy + std::sin(a - 1.9) * l * 0.3, col);
        }
        fill_ellipse(c, t, cx, cy, r * 0.25, r * 0.25, rgb(255, 255, 230));
    } else if (phase == 1) {
        fill_ellipse(c, t, cx, cy, r * 0.45, r * 0.32, shade(col, 70));
        fill_ellipse(c, t, cx, cy, r * 0.36, r * 0.24, col);
        fill_ellipse(c, t, cx + r * 0.08, cy, r * 0.16, r * 0.12, rgb(255, 255, 235));
    } else {
        // Over steps 0..3 the ring's radius grows from 0.4r to 0.76r.
        ring(c, t, cx, cy, r * (0.4 + 0.12 * step), r * 0.12 + 1, col);
        fill_ellipse(c, t, cx, cy, r * 0.2, r * 0.2, shade(col, 160));
    }
}

static void paint_missile(Canvas &c, const Tile &t, uint32_t seed)
{
    uint32_t col = hue_colour(seed, 70);
    double cx = t.w / 2.0, cy = t.h / 2.0;
    fill_ellipse(c, t, cx, cy, t.w * 0.32, t.h * 0.16, col);
    fill_triangle(c, t, cx + t.w * 0.3, cy - t.h * 0.14, cx + t.w * 0.46, cy, cx + t.w * 0.3,
                  cy + t.h * 0.14, shade(col, 150));
    // The exhaust is drawn only on even frames, so it flickers when the frames play.
    if (t.index % 2 == 0)
        fill_triangle(c, t, cx - t.w * 0.3, cy - t.h * 0.1, cx - t.w * 0.48, cy,
                      cx - t.w * 0.3, cy + t.h * 0.1, rgb(255, 200, 60));
}

// An explosion growing and cooling over the sheet's frames.
static void paint_effect(Canvas &c, const Tile &t, uint32_t seed)
{
    // k is the frame's progress through the sheet, 0 to 1; with 5 frames, frame 2 gives k 0.5 and
    // r = 0.625 of half the shorter side. A one-frame sheet uses 0.5.
    double k = t.count > 1 ? (double)t.index / (t.count - 1) : 0.5;
    double cx = t.w / 2.0, cy = t.h / 2.0, r = fmin2(t.w, t.h) / 2.0 * (0.35 + 0.55 * k);
    // The core moves from pale yellow toward orange-red as k grows; the outer ring is blended up
    // to 80% further toward grey.
    uint32_t hot = mix(rgb(255, 240, 140), rgb(230, 70, 30), (int)(k * 100));
    uint32_t outer = mix(hot, rgb(90, 80, 80), (int)(k * 80));
    fill_ellipse(c, t, cx, cy, r, r, outer);
    fill_ellipse(c, t, cx - r * 0.1, cy - r * 0.1, r * 0.65, r * 0.65, hot);
    // The white centre shows only in the first half of the frames.
    if (k < 0.5) fill_ellipse(c, t, cx, cy, r * 0.3, r * 0.3, rgb(255, 255, 230));
    (void)seed;
}

static void paint_shot(Canvas &c, const Tile &t, uint32_t seed)
{
    // On sheets of 9 or more frames, the first four of each twelve become bullet flashes: index%4
    // with count 12 always gives phase 0. Frame 14 draws a flash at step 2. An 8-frame sheet is
    // all shots.
    if (t.count >= 8 && t.index % 12 < 4 && t.count != 8) {
        paint_bullet(c, Tile{t.x, t.y, t.w, t.h, t.index % 4, 12}, seed);
        return;
    }
    // Frames 8-11 of each twelve keep their index, so the bullet painter draws its end glow; frame
    // 21 gives phase 2, step 1. Sheets under 12 frames skip this.
    if (t.count >= 12 && t.index % 12 >= 8) {
        paint_bullet(c, Tile{t.x, t.y, t.w, t.h, t.index, 12}, seed);
        return;
    }
    // The hash passed is seed%90+20, in 20..109.
    uint32_t col = hue_colour(seed % 90 + 20, 100);
    double cx = t.w / 2.0, cy = t.h / 2.0;
    fill_ellipse(c, t, cx, cy, t.w * 0.3, t.h * 0.12 + 1, col);
    fill_ellipse(c, t, cx + t.w * 0.05, cy, t.w * 0.16, t.h * 0.06 + 1, rgb(255, 255, 240));
}

// Signs over the field: arrows, strips and plates in warning colours.
static void paint_info(Canvas &c, const Tile &t, uint32_t seed)
{
    // Frames alternate between yellow and orange by parity.
    uint32_t col = t.index % 2 ? rgb(255, 220, 40) : rgb(255, 120, 40);
    // Tiles up to twice as wide as tall get an arrow toward +x; wider ones become a bordered strip
    // whose stripes shift 3 px per frame over a cycle of four.
    if (t.w <= t.h * 2) {
        fill_triangle(c, t, t.w * 0.9, t.h * 0.5, t.w * 0.2, t.h * 0.15, t.w * 0.2, t.h * 0.85, col);
    } else {
        outline_rect(c, t, 0, 0, t.w, t.h, 2 + t.h / 16, col);
        for (int x = 4 + (t.index % 4) * 3; x < t.w - 4; x += 12)
            fill_rect(c, t, x, t.h / 3, x + 6, t.h * 2 / 3, shade(col, 80));
    }
    (void)seed;
}

// A band stretched along the beam: bright core, coloured edges, opaque.
static void paint_beam(Canvas &c, const Tile &t, uint32_t seed)
{
    // The hash passed is seed%120+160, in 160..279.
    uint32_t col = hue_colour(seed % 120 + 160, 100);
    for (int y = 0; y < t.h; y++) {
        // d is each row's distance from the middle row, 0 there and near 1 at the edges; for h 8,
        // row 0 gives 0.875, so 87% colour. Every row is filled, so the band has no transparent
        // pixels.
        double d = std::fabs((y + 0.5) / t.h * 2 - 1);
        fill_rect(c, t, 0, y, t.w, y + 1, mix(rgb(255, 255, 255), col, (int)(d * 100)));
    }
}

static void paint_lamp(Canvas &c, const Tile &t)
{
    fill_rect(c, t, 0, 0, t.w, t.h, rgb(60, 20, 20));
    // Four equal segments, the one picked by index%4 lit with 2-pixel gaps; w 64 and frame 5 light
    // x 18..30.
    int seg = t.w / 4;
    fill_rect(c, t, seg * (t.index % 4) + 2, 2, seg * (t.index % 4 + 1) - 2, t.h - 2,
              rgb(255, 60, 40));
}

// The shared mech colour for body, head, arm, leg, gun grip and booster.
static const uint32_t MECH = 0x5a7fb0;

static void paint_player_body(Canvas &c, const Tile &t)
{
    // Fixed coordinates, whatever the tile size; anything outside the tile is clipped.
    fill_rect(c, t, 17, 15, 47, 49, shade(MECH, 45));
    fill_rect(c, t, 19, 17, 45, 47, MECH);
    // The window sits left on frame 0, right on frame 3 and centred otherwise.
    int window = t.index == 0 ? 19 : t.index == 3 ? 33 : 26;
    fill_rect(c, t, window, 22, window + 12, 30, rgb(150, 230, 255));
    fill_rect(c, t, 21, 38, 43, 41, shade(MECH, 70));
}

static void paint_player_head(Canvas &c, const Tile &t)
{
    fill_ellipse(c, t, 16, 17, 10, 8, shade(MECH, 120));
    // The visor is on the left on frame 0, on the right on every other frame.
    fill_rect(c, t, t.index ? 16 : 8, 14, t.index ? 24 : 16, 18, rgb(255, 90, 60));
}

static void paint_jet(Canvas &c, const Tile &t)
{
    // The flame's length cycles over four frames: 25%, 31%, 37%, 43% of the width.
    double l = t.w * (0.25 + 0.06 * (t.index % 4));
    double cx = t.w / 2.0, cy = t.h / 2.0;
    fill_triangle(c, t, cx - 4, cy - t.h * 0.18, cx + l, cy, cx - 4, cy + t.h * 0.18, rgb(255, 150, 40));
    fill_triangle(c, t, cx - 2, cy - t.h * 0.09, cx + l * 0.6, cy, cx - 2, cy + t.h * 0.09, rgb(255, 240, 160));
}

// The eight weapons' hashes are spaced 45 apart, 15 to 330.
static uint32_t weapon_colour(int weapon) { return hue_colour((uint32_t)weapon * 45 + 15, 85); }

// The gun from its rear point (the image centre) toward +x; length by weapon, size by level.
static void paint_gun(Canvas &c, const Tile &t)
{
    // The index splits into weapon and level; index 19 gives weapon 3, level 2, so a 27 px barrel
    // 5 px either side of the centre line.
    int weapon = t.index % 8, level = t.index / 8;
    int cy = t.h / 2, len = 18 + weapon * 3, half = 3 + level;
    fill_rect(c, t, t.w / 2 - 6, cy - half - 1, t.w / 2 + len, cy + half + 1, shade(weapon_colour(weapon), 40));
    fill_rect(c, t, t.w / 2 - 5, cy - half, t.w / 2 + len - 1, cy + half, weapon_colour(weapon));
    // The grip hangs below the barrel near its rear point.
    fill_rect(c, t, t.w / 2 - 2, cy + half, t.w / 2 + 3, cy + half + 6, shade(MECH, 60));
}

static void paint_arm(Canvas &c, const Tile &t)
{
    int cy = t.h / 2;
    fill_rect(c, t, t.w / 2 - 4, cy - 4, t.w / 2 + 16, cy + 4, shade(MECH, 80));
    // Only frame 1 adds the cyan tip past the arm's end.
    if (t.index == 1) fill_rect(c, t, t.w / 2 + 14, cy - 2, t.w - 2, cy + 2, rgb(170, 255, 255));
}

// A two-part leg whose foot steps forward and back over the frames.
static void paint_leg(Canvas &c, const Tile &t)
{
    // The foot's offset swings within 8 px either way, 0.8 rad per frame; the shin's point and the
    // foot both follow it.
    double s = std::sin(t.index * 0.8) * 8;
    int cx = t.w / 2;
    fill_rect(c, t, cx - 5, 4, cx + 5, 24, shade(MECH, 75));
    fill_triangle(c, t, cx - 5, 22, cx + 5, 22, cx + s, 42, shade(MECH, 60));
    fill_rect(c, t, (int)(cx + s) - 10, 40, (int)(cx + s) + 12, 46, shade(MECH, 45));
}

static void paint_item(Canvas &c, const Tile &t)
{
    int weapon = t.index % 8, level = t.index / 8;
    uint32_t col = weapon_colour(weapon);
    fill_rect(c, t, 20, 6, t.w - 20, t.h - 6, shade(col, 40));
    fill_rect(c, t, 22, 8, t.w - 22, t.h - 8, col);
    // Level n shows n+1 white pips, 8 px apart from x 28.
    for (int k = 0; k <= level; k++) fill_rect(c, t, 28 + k * 8, 12, 33 + k * 8, 20, rgb(255, 255, 255));
}

static void paint_life(Canvas &c, const Tile &t)
{
    fill_rect(c, t, 1, 1, t.w - 1, t.h - 1, rgb(240, 240, 240));
    fill_rect(c, t, t.w / 2 - 2, 3, t.w / 2 + 2, t.h - 3, rgb(40, 190, 60));
    fill_rect(c, t, 3, t.h / 2 - 2, t.w - 3, t.h / 2 + 2, rgb(40, 190, 60));
}

// The status panel's frame: its border, the weapon slots and the gauges' frames.
static void paint_panel(Canvas &c, const Tile &t)
{
    uint32_t edge = rgb(140, 150, 190);
    outline_rect(c, t, 0, 0, t.w, t.h, 2, edge);
    // Eight slots 65 px apart from x 115; the last spans 570..635.
    for (int w = 0; w < 8; w++) outline_rect(c, t, 115 + 65 * w, 6, 180 + 65 * w, 46, 1, shade(edge, 70));
    outline_rect(c, t, 9, 30, 110, 42, 1, edge);
    outline_rect(c, t, 58, 54, 110, 70, 1, shade(edge, 70));
}

static void paint_panel_top(Canvas &c, const Tile &t)
{
    uint32_t edge = rgb(200, 210, 240);
    fill_rect(c, t, 0, 0, 12, 2, edge);
    fill_rect(c, t, t.w - 12, 0, t.w, 2, edge);
}

static void paint_status(Canvas &c, const Tile &t)
{
    int weapon = t.index % 8, level = t.index / 8;
    uint32_t col = weapon_colour(weapon);
    fill_rect(c, t, 2, 2, t.w - 2, t.h - 2, shade(col, 35));
    // The bar grows 3 px per weapon number; the pips, level+1 of them, run leftward from the right
    // edge 7 px apart.
    fill_rect(c, t, 8, 12, 8 + 24 + weapon * 3, 20, col);
    for (int k = 0; k <= level; k++) fill_rect(c, t, t.w - 10 - k * 7, 4, t.w - 5 - k * 7, 9, rgb(255, 255, 255));
}

static void paint_cursor(Canvas &c, const Tile &t)
{
    // The ring's radius is 30% of the shorter side; four ticks cross it from 0.6r to 1.4r, turning
    // 0.4 rad per frame.
    double cx = t.w / 2.0, cy = t.h / 2.0, r = fmin2(t.w, t.h) * 0.3;
    uint32_t col = rgb(120, 255, 120);
    ring(c, t, cx, cy, r, 2, col);
    double a = t.index * 0.4;
    for (int k = 0; k < 4; k++) {
        double b = a + k * 1.5708;
        // Steps of half a pixel leave no gaps in the ticks.
        for (double d = r * 0.6; d < r * 1.4; d += 0.5)
            put(c, t, (int)(cx + std::cos(b) * d), (int)(cy + std::sin(b) * d), col);
    }
}

// Terrain chip n shows collision shape n; one-way shapes as a thin ledge.
static void paint_terrain(Canvas &c, const Tile &t, int chip, int stage)
{
    // Stages 13, 25 and 37 have their own rock colour; any other stage uses the last one.
    uint32_t rock = stage == 13 ? rgb(110, 100, 90) : stage == 25 ? rgb(90, 110, 100)
                  : stage == 37 ? rgb(105, 95, 120) : rgb(120, 105, 80);
    // Chip 0 and chips past 48 are solid blocks; chip 48 is solid with two marks.
    if (chip == 0 || chip > 48) {
        fill_rect(c, t, 0, 0, 32, 32, shade(rock, 80));
        outline_rect(c, t, 0, 0, 32, 32, 1, shade(rock, 55));
        return;
    }
    if (chip == 48) {
        fill_rect(c, t, 0, 0, 32, 32, shade(rock, 70));
        fill_rect(c, t, 6, 8, 12, 12, shade(rock, 60));
        fill_rect(c, t, 20, 22, 27, 26, shade(rock, 60));
        return;
    }
    int16_t tl, tr, bl, br;
    // A chip with no shape leaves the tile untouched.
    if (!tile_shape_edges(chip, &tl, &tr, &bl, &br)) return;
    // Chips 33..47 are one-way.
    bool one_way = chip >= 33;
    for (int x = 0; x < 32; x++) {
        // The surface heights are interpolated at each column's centre; tl 0, tr 32 and x 15 give
        // 15.5.
        double top = tl + (tr - tl) * (x + 0.5) / 32.0;
        double bottom = bl + (br - bl) * (x + 0.5) / 32.0;
        // A one-way chip becomes a ledge 6 px thick under its top edge, whatever its bottom.
        if (one_way) bottom = top + 6;
        for (int y = 0; y < 32; y++) {
            if (y + 0.5 < top || y + 0.5 > bottom) continue;
            // The top 3 px are lighter; one-way ledges use a sand colour with a 2-pixel lighter
            // lip.
            uint32_t col = y + 0.5 < top + 3 ? shade(rock, 140) : rock;
            if (one_way) col = shade(rgb(160, 140, 90), y + 0.5 < top + 2 ? 130 : 100);
            put(c, t, x, y, col);
        }
    }
}

// Back tiles: a see-through steel framework, a beam along the tile's top and
// a post at its left (the neighbours close the grid) with a brace by chip,
// so that what an area draws behind the back tiles shows between the beams.
static void paint_scenery(Canvas &c, const Tile &t, int chip, int stage)
{
    uint32_t base = stage == 13 ? rgb(45, 50, 70) : stage == 25 ? rgb(45, 60, 55)
                  : stage == 37 ? rgb(55, 45, 70) : rgb(60, 50, 45);
    uint32_t beam = shade(base, 140), lit = shade(base, 175);
    for (int k = 0; k < 32; k++) {
        // chip%4 picks the brace: 1 an X of two diagonals, 2 one diagonal from the top left, 3 a
        // middle beam, 0 none. Each diagonal step fills 2 px.
        if (chip % 4 == 1 || chip % 4 == 2) fill_rect(c, t, k, k, k + 2, k + 1, beam);
        if (chip % 4 == 1) fill_rect(c, t, 30 - k, k, 32 - k, k + 1, beam);
    }
    if (chip % 4 == 3) fill_rect(c, t, 0, 15, 32, 17, beam);
    // The post and top beam are drawn on every chip, their top row brightest.
    fill_rect(c, t, 0, 0, 3, 32, beam);
    fill_rect(c, t, 0, 0, 32, 3, beam);
    fill_rect(c, t, 0, 0, 32, 1, lit);
}

static void paint_spotlight(Canvas &c, const Tile &t)
{
    // The two triangles form a trapezoid from 8 px wide at the top to 90% of the width at the
    // bottom.
    fill_triangle(c, t, t.w / 2.0 - 4, 0, t.w / 2.0 + 4, 0, t.w * 0.5 - t.w * 0.45, t.h, rgb(250, 245, 190));
    fill_triangle(c, t, t.w / 2.0 + 4, 0, t.w * 0.5 + t.w * 0.45, t.h, t.w * 0.5 - t.w * 0.45, t.h, rgb(250, 245, 190));
}

// Each case gives the top and bottom colours of the sky; stages not listed share the default.
static uint32_t stage_sky(int stage, bool top)
{
    switch (stage) {
    case 13: return top ? rgb(20, 30, 70) : rgb(90, 120, 170);
    case 25: return top ? rgb(30, 60, 60) : rgb(130, 170, 150);
    case 37: return top ? rgb(40, 20, 60) : rgb(150, 100, 140);
    case 42: return top ? rgb(10, 20, 60) : rgb(120, 150, 210);
    default: return top ? rgb(40, 30, 60) : rgb(210, 140, 90);
    }
}

// A calm sky over the whole sheet: the gradient follows the sheet's rows
// 0..383 (the six grid rows the maps use), with a few faint stars.
static void paint_far(Canvas &c, const Tile &t, int stage, int span)
{
    for (int y = 0; y < t.h; y++) {
        int gy = t.y + y;
        // The gradient follows the sheet's row, not the tile's, so stacked tiles join into one
        // sky; span 384 and row 96 give 25%.
        int p = gy >= span ? 100 : gy * 100 / span;
        fill_rect(c, t, 0, y, t.w, y + 1, mix(stage_sky(stage, true), stage_sky(stage, false), p));
    }
    // The star hash starts from the tile's place, so tiles differ yet each run repeats; two steps
    // give two stars, kept to the upper half of the span.
    uint32_t h = text_hash("stars") + (uint32_t)(t.x * 31 + t.y * 17);
    for (int k = 0; k < 2; k++, h = h * 1103515245u + 12345u)
        if (t.y + (int)(h >> 8) % t.h < span / 2)
            put(c, t, (int)(h >> 4) % t.w, (int)(h >> 8) % t.h, rgb(230, 230, 250));
}

// Skyline outlines in the lower half of the grid rows, with lit windows; the
// rest is see-through, so that a scene an area draws behind the near
// background (a ship, a ride, the closing scene) is not hidden.
static void paint_near(Canvas &c, const Tile &t, int stage, int span)
{
    // Outlines take the colour 45% of the way to the lower sky.
    uint32_t col = mix(stage_sky(stage, true), stage_sky(stage, false), 45);
    // Each 48-px building gets a roof from a multiplicative hash: span/2 + (h>>24)%(span/3), so
    // 192..319 for span 384.
    auto roof = [span](int building) {
        uint32_t h = (uint32_t)building * 2654435761u;
        return span / 2 + (int)(h >> 24) % (span / 3);
    };
    for (int x = 0; x < t.w; x++) {
        int gx = t.x + x, b = gx / 48;
        uint32_t h = (uint32_t)b * 2654435761u;
        // A building's left 2 px are its wall, reaching up to the higher of its roof and its left
        // neighbour's so both roofs join; building 0 has no neighbour.
        int top = roof(b), wall_top = gx % 48 < 2 && b > 0 ? std::min(top, roof(b - 1)) : top;
        for (int y = 0; y < t.h; y++) {
            int gy = t.y + y;
            // Nothing is drawn below span+64.
            if (gy >= span + 64) continue;
            bool outline = (gy >= top && gy < top + 2) || (gx % 48 < 2 && gy >= wall_top);
            if (outline) put(c, t, x, y, col);
            // Windows, 4 px wide every 12 and 6 px tall every 16, start 10 px below the roof and
            // only in buildings whose hash gives (h>>8)%3 == 0.
            if (gy >= top + 10 && (gx % 12) < 4 && (gy % 16) < 6 && (h >> 8) % 3 == 0)
                put(c, t, x, y, rgb(230, 210, 120));
        }
    }
}

static void paint_clouds(Canvas &c, const Tile &t, uint32_t seed)
{
    // Each frame mixes the seed with its index, giving three puffs at hashed x, up to 8 px below
    // 45% height, 1, 1.3 or 1.6 times r wide.
    uint32_t h = seed ^ (uint32_t)(t.index * 2654435761u);
    double r = fmin2(t.w, t.h) * 0.25;
    for (int k = 0; k < 3; k++, h = h * 1103515245u + 12345u)
        fill_ellipse(c, t, (h >> 8) % (uint32_t)t.w, t.h * 0.45 + (double)((h >> 16) % 8),
                     r * (1 + (h >> 20) % 3 * 0.3), r * 0.7, rgb(235, 238, 245));
}

static void paint_smoke(Canvas &c, const Tile &t)
{
    fill_ellipse(c, t, t.w * 0.3, t.h * 0.35, 18, 12, rgb(120, 120, 125));
    fill_ellipse(c, t, t.w * 0.72, t.h * 0.7, 24, 14, rgb(110, 110, 115));
}

static void paint_crate(Canvas &c, const Tile &t)
{
    // The crate fills only the lower half of the tile.
    fill_rect(c, t, 2, t.h / 2, t.w - 2, t.h, rgb(90, 90, 70));
    outline_rect(c, t, 2, t.h / 2, t.w - 2, t.h, 1, rgb(200, 180, 60));
}

void paint_tile(Canvas &c, const Tile &t, int style, uint32_t seed, int stage)
{
    // Frame, gauge, window and booster are painted inline, cursor and sight share one painter, and
    // unknown styles fall back to the enemy.
    switch (style) {
    case STYLE_ENEMY: paint_enemy(c, t, seed); break;
    case STYLE_PART: paint_part(c, t, seed); break;
    case STYLE_BULLET: paint_bullet(c, t, seed); break;
    case STYLE_MISSILE: paint_missile(c, t, seed); break;
    case STYLE_EFFECT: paint_effect(c, t, seed); break;
    case STYLE_SHOT: paint_shot(c, t, seed); break;
    case STYLE_INFO: paint_info(c, t, seed); break;
    case STYLE_BEAM: paint_beam(c, t, seed); break;
    case STYLE_LAMP: paint_lamp(c, t); break;
    case STYLE_PLAYER_BODY: paint_player_body(c, t); break;
    case STYLE_PLAYER_HEAD: paint_player_head(c, t); break;
    case STYLE_JET: paint_jet(c, t); break;
    case STYLE_GUN: paint_gun(c, t); break;
    case STYLE_ARM: paint_arm(c, t); break;
    case STYLE_LEG: paint_leg(c, t); break;
    case STYLE_ITEM: paint_item(c, t); break;
    case STYLE_LIFE: paint_life(c, t); break;
    case STYLE_PANEL: paint_panel(c, t); break;
    case STYLE_PANEL_TOP: paint_panel_top(c, t); break;
    case STYLE_FRAME: outline_rect(c, t, 0, 0, t.w, t.h, 2, rgb(255, 230, 90)); break;
    case STYLE_STATUS: paint_status(c, t); break;
    case STYLE_GAUGE: fill_rect(c, t, 0, 0, t.w, t.h, rgb(70, 40, 40)); break;
    case STYLE_GAUGE_FRAME: outline_rect(c, t, 88, 4, 240, 18, 1, rgb(220, 200, 200)); break;
    case STYLE_CURSOR:
    case STYLE_SIGHT: paint_cursor(c, t); break;
    case STYLE_WINDOW:
        fill_rect(c, t, 0, 0, t.w, t.h, rgb(10, 20, 50));
        outline_rect(c, t, 20, 30, t.w - 20, t.h - 8, 2, rgb(120, 160, 230));
        break;
    case STYLE_BOOSTER:
        fill_rect(c, t, t.w / 2 - 14, t.h / 2 - 10, t.w / 2 + 6, t.h / 2 + 12, shade(MECH, 70));
        fill_rect(c, t, t.w / 2 - 18, t.h / 2 + 2, t.w / 2 - 12, t.h / 2 + 10, rgb(80, 80, 80));
        break;
    case STYLE_MAP_BACK: paint_scenery(c, t, t.index, stage); break;
    case STYLE_MAP_FRONT: paint_terrain(c, t, t.index, stage); break;
    case STYLE_SPOTLIGHT: paint_spotlight(c, t); break;
    // The span is the canvas's height capped at 384, so the gradient runs over the whole sheet,
    // not the tile.
    case STYLE_FAR: paint_far(c, t, stage, c.h < 384 ? c.h : 384); break;
    case STYLE_NEAR: paint_near(c, t, stage, c.h < 384 ? c.h : 384); break;
    case STYLE_SMOKE: paint_smoke(c, t); break;
    case STYLE_CLOUDS: paint_clouds(c, t, seed); break;
    case STYLE_CRATE: paint_crate(c, t); break;
    default: paint_enemy(c, t, seed); break;
    }
}
