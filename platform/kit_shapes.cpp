// Boxes and circles in one colour, through the common row routine (so they
// take the current blending and brightness like images do).
#include "platform/kit_internal.h"

int KitDrawBox(int x1, int y1, int x2, int y2, uint32_t color, int fill) {
    KitSpan sp;
    if (!kit_span_setup(&sp, 0, 0)) return 0;
    if (x2 < x1) { int t = x1; x1 = x2; x2 = t; }
    if (y2 < y1) { int t = y1; y1 = y2; y2 = t; }
    auto hline = [&](int y, int64_t a, int64_t b) {
        if (y < kit_draw.clip_y1 || y >= kit_draw.clip_y2) return;
        if (a < kit_draw.clip_x1) a = kit_draw.clip_x1;
        if (b > kit_draw.clip_x2) b = kit_draw.clip_x2;
        if (a < b) kit_fill_row(kit_draw.pixels + (size_t)y * kit_draw.pitch + a, (int)(b - a), color, &sp);
    };
    // rows [ya, yb) of the box that lie inside the drawing area
    auto rows = [&](int64_t ya, int64_t yb, int64_t a, int64_t b) {
        if (ya < kit_draw.clip_y1) ya = kit_draw.clip_y1;
        if (yb > kit_draw.clip_y2) yb = kit_draw.clip_y2;
        for (int64_t y = ya; y < yb; y++) hline((int)y, a, b);
    };
    if (fill) {
        rows(y1, y2, x1, x2);
        return 0;
    }
    if (x1 == x2 || y1 == y2) return 0;
    rows(y1, (int64_t)y1 + 1, x1, x2);
    if (y2 - 1 > y1) rows((int64_t)y2 - 1, y2, x1, x2);
    rows((int64_t)y1 + 1, (int64_t)y2 - 1, x1, (int64_t)x1 + 1);
    if (x2 - 1 > x1) rows((int64_t)y1 + 1, (int64_t)y2 - 1, (int64_t)x2 - 1, x2);
    return 0;
}

// Largest h with h * h <= v (v >= 0).
static int64_t isqrt(int64_t v) {
    int64_t r = 0, bit = (int64_t)1 << 62;
    while (bit > v) bit >>= 2;
    while (bit) {
        if (v >= r + bit) {
            v -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
        bit >>= 2;
    }
    return r;
}

// Pixels whose offset (dx, dy) from the centre has dx^2 + dy^2 <= r^2; the
// outline keeps those outside the circle of radius r - 1.
int KitDrawCircle(int x, int y, int r, uint32_t color, int fill) {
    if (r < 0) return -1;
    KitSpan sp;
    if (!kit_span_setup(&sp, 0, 0)) return 0;
    auto hline = [&](int py, int64_t a, int64_t b) {
        if (a < kit_draw.clip_x1) a = kit_draw.clip_x1;
        if (b > kit_draw.clip_x2) b = kit_draw.clip_x2;
        if (a < b) kit_fill_row(kit_draw.pixels + (size_t)py * kit_draw.pitch + a, (int)(b - a), color, &sp);
    };
    int64_t ya = (int64_t)y - r > kit_draw.clip_y1 ? (int64_t)y - r : kit_draw.clip_y1;
    int64_t yb = (int64_t)y + r + 1 < kit_draw.clip_y2 ? (int64_t)y + r + 1 : kit_draw.clip_y2;
    int64_t rr = (int64_t)r * r, ri = (int64_t)(r - 1) * (r - 1);
    for (int64_t py = ya; py < yb; py++) {
        int64_t dy2 = (py - y) * (py - y);
        int64_t half = isqrt(rr - dy2);
        if (fill || r == 0) {
            hline((int)py, (int64_t)x - half, (int64_t)x + half + 1);
            continue;
        }
        if (dy2 > ri) {
            hline((int)py, (int64_t)x - half, (int64_t)x + half + 1);
        } else {
            int64_t inner = isqrt(ri - dy2);
            hline((int)py, (int64_t)x - half, (int64_t)x - inner);
            hline((int)py, (int64_t)x + inner + 1, (int64_t)x + half + 1);
        }
    }
    return 0;
}
