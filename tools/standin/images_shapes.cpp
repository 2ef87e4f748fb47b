// Colours and clipped shapes of the stand-in pictures.
#include <cmath>

#include "tools/standin/images_canvas.h"

uint32_t rgb(int r, int g, int b)
{
    // Each channel is clamped first: rgb(300, -5, 10) packs 255, 0 and 10.
    auto c = [](int v) { return (uint32_t)(v < 0 ? 0 : v > 255 ? 255 : v); };
    uint32_t out = c(r) << 16 | c(g) << 8 | c(b);
    return out == STANDIN_CLEAR ? 0xfe00fe : out;   // never the transparent colour by chance
}

uint32_t shade(uint32_t c, int percent)
{
    int r = (int)(c >> 16 & 255), g = (int)(c >> 8 & 255), b = (int)(c & 255);
    // Up to 100 the colour darkens toward black; above 100 it moves toward white, so 150 takes a
    // red of 100 halfway there, to 100 + 155 * 50 / 100 = 177.
    if (percent <= 100) return rgb(r * percent / 100, g * percent / 100, b * percent / 100);
    int p = percent - 100;
    return rgb(r + (255 - r) * p / 100, g + (255 - g) * p / 100, b + (255 - b) * p / 100);
}

uint32_t mix(uint32_t a, uint32_t b, int percent)
{
    auto ch = [&](int s) {
        int x = (int)(a >> s & 255), y = (int)(b >> s & 255);
        // Percent 0 gives a and 100 gives b; the result goes through rgb, so a mix is never
        // STANDIN_CLEAR.
        return x + (y - x) * percent / 100;
    };
    return rgb(ch(16), ch(8), ch(0));
}

uint32_t hue_colour(uint32_t hash, int lightness)
{
    // The hash picks a hue in degrees; its 60-degree sector chooses which channel is full, which
    // one rises or falls, and which one stays zero.
    double h = (hash % 360) / 60.0;
    double x = 1 - std::fabs(std::fmod(h, 2.0) - 1);
    double r = 0, g = 0, b = 0;
    switch ((int)h) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
    }
    // Lightness scales both a floor of 40 and a span of 215, so at 100 the channels run from 40 to
    // 255.
    int lo = 40 * lightness / 100, span = 215 * lightness / 100;
    return rgb(lo + (int)(r * span), lo + (int)(g * span), lo + (int)(b * span));
}

uint32_t text_hash(const char *s)
{
    uint32_t h = 2166136261u;
    // Each byte is xored in and the running value is then multiplied, so equal strings always give
    // equal hashes.
    for (; *s; s++) h = (h ^ (uint8_t)*s) * 16777619u;
    return h;
}

void put(Canvas &c, const Tile &t, int x, int y, uint32_t colour)
{
    // Clipping to the tile first, then to the canvas, lets shapes run past the tile's edges;
    // pixels outside are dropped instead of landing in a neighbouring tile.
    if (x < 0 || y < 0 || x >= t.w || y >= t.h) return;
    int px = t.x + x, py = t.y + y;
    if (px < 0 || py < 0 || px >= c.w || py >= c.h) return;
    c.px[(size_t)py * c.w + px] = colour;
}

void fill_rect(Canvas &c, const Tile &t, int x0, int y0, int x1, int y1, uint32_t colour)
{
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) put(c, t, x, y, colour);
}

void fill_ellipse(Canvas &c, const Tile &t, double cx, double cy, double rx, double ry,
                  uint32_t colour)
{
    if (rx <= 0 || ry <= 0) return;
    // Pixels are tested at their centres, and the loops reach one pixel past the bounds to cover
    // rounding.
    for (int y = (int)(cy - ry); y <= (int)(cy + ry) + 1; y++)
        for (int x = (int)(cx - rx); x <= (int)(cx + rx) + 1; x++) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) put(c, t, x, y, colour);
        }
}

void ring(Canvas &c, const Tile &t, double cx, double cy, double r, double width, uint32_t colour)
{
    for (int y = (int)(cy - r) - 1; y <= (int)(cy + r) + 1; y++)
        for (int x = (int)(cx - r) - 1; x <= (int)(cx + r) + 1; x++) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // Only pixels whose centre lies between r - width and r from the centre are set.
            if (d <= r && d >= r - width) put(c, t, x, y, colour);
        }
}

void fill_triangle(Canvas &c, const Tile &t, double x0, double y0, double x1, double y1,
                   double x2, double y2, uint32_t colour)
{
    double minx = std::fmin(x0, std::fmin(x1, x2)), maxx = std::fmax(x0, std::fmax(x1, x2));
    double miny = std::fmin(y0, std::fmin(y1, y2)), maxy = std::fmax(y0, std::fmax(y1, y2));
    auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    for (int y = (int)miny; y <= (int)maxy; y++)
        for (int x = (int)minx; x <= (int)maxx; x++) {
            double px = x + 0.5, py = y + 0.5;
            double a = edge(x0, y0, x1, y1, px, py), b = edge(x1, y1, x2, y2, px, py),
                   d = edge(x2, y2, x0, y0, px, py);
            // A pixel centre inside the triangle gets three edge values of one sign; accepting
            // both signs means the vertex order does not matter.
            if ((a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0)) put(c, t, x, y, colour);
        }
}

void outline_rect(Canvas &c, const Tile &t, int x0, int y0, int x1, int y1, int width,
                  uint32_t colour)
{
    // The four bands lie inside the rectangle, each width thick; the corners are painted twice.
    fill_rect(c, t, x0, y0, x1, y0 + width, colour);
    fill_rect(c, t, x0, y1 - width, x1, y1, colour);
    fill_rect(c, t, x0, y0, x0 + width, y1, colour);
    fill_rect(c, t, x1 - width, y0, x1, y1, colour);
}
