// Rotated, scaled and mirrored images and textured quads: inverse mapping
// from each target pixel centre back into the image, in 16.16 fixed point.
//
// For each row the range of pixels that fall inside the image (or triangle)
// is solved exactly from the linear coordinates, so the inner loop samples
// without tests; the samples then go through the common row routine.
#include <climits>
#include <cmath>

#include "platform/kit_internal.h"

static const double KIT_PI = 3.14159265358979323846;

// sin and cos from a fixed polynomial, so the result does not depend on the
// C library: the angle is reduced to [-pi/4, pi/4] around a quarter turn.
void kit_sin_cos(double angle, double* s, double* c) {
    double q = angle / (KIT_PI / 2);
    double n = std::floor(q + 0.5);
    double r = (angle - n * (KIT_PI / 2));
    double r2 = r * r;
    double sr = r * (1.0 + r2 * (-1.0 / 6 + r2 * (1.0 / 120 + r2 * (-1.0 / 5040 +
                r2 * (1.0 / 362880 + r2 * (-1.0 / 39916800 + r2 * (1.0 / 6227020800.0)))))));
    double cr = 1.0 + r2 * (-0.5 + r2 * (1.0 / 24 + r2 * (-1.0 / 720 + r2 * (1.0 / 40320 +
                r2 * (-1.0 / 3628800 + r2 * (1.0 / 479001600 + r2 * (-1.0 / 87178291200.0)))))));
    long long quarter = (long long)n & 3;
    switch (quarter) {
        case 0: *s = sr; *c = cr; break;
        case 1: *s = cr; *c = -sr; break;
        case 2: *s = -sr; *c = -cr; break;
        default: *s = -cr; *c = sr; break;
    }
}

static inline int64_t floor_div(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) q--;
    return q;
}

// Narrows [*kmin, *kmax] to the k with f0 + step * k >= lo.
static inline void constrain(int64_t f0, int64_t step, int64_t lo, int64_t* kmin, int64_t* kmax) {
    if (step == 0) {
        if (f0 < lo) *kmax = *kmin - 1;
    } else if (step > 0) {
        int64_t k = -floor_div(f0 - lo, step);  // ceil((lo - f0) / step)
        if (k > *kmin) *kmin = k;
    } else {
        int64_t k = floor_div(f0 - lo, -step);
        if (k < *kmax) *kmax = k;
    }
}

// One bound of the rows of a rotated image, followed from row to row
// without division: f0 + step * k >= lo, where f0 grows by df per row. With
// d = |step|, t = floor((f0 - lo) / d) and e the remainder, the least k is -t
// (step > 0) and the greatest t (step < 0); with a zero step (d = 1), every
// k or none as t >= 0.
struct RowBound {
    int64_t t, e, d, q, rem;
    int kind;  // +1 least k, -1 greatest k, 0 all or none
};

static inline RowBound bound_start(int64_t f0, int64_t step, int64_t lo, int64_t df) {
    RowBound b;
    b.kind = step > 0 ? 1 : step < 0 ? -1 : 0;
    b.d = step > 0 ? step : step < 0 ? -step : 1;
    b.t = floor_div(f0 - lo, b.d);
    b.e = f0 - lo - b.t * b.d;
    b.q = floor_div(df, b.d);
    b.rem = df - b.q * b.d;
    return b;
}

static inline void bound_row(RowBound* b, int64_t* kmin, int64_t* kmax) {
    if (b->kind > 0) {
        if (-b->t > *kmin) *kmin = -b->t;
    } else if (b->kind < 0) {
        if (b->t < *kmax) *kmax = b->t;
    } else if (b->t < 0) {
        *kmax = -1;
        *kmin = 0;
    }
    // the carry comes irregularly: no branch for it
    b->e += b->rem;
    int64_t carry = b->e >= b->d;
    b->e -= b->d & -carry;
    b->t += b->q + carry;
}

// The first and last k of each of the rows (first > last: none), for
// k in [0, last]; the bounds move on by the rows.
static void bound_rows(RowBound* b, int rows, int64_t last, int32_t* first_k, int32_t* last_k) {
    RowBound b0 = b[0], b1 = b[1], b2 = b[2], b3 = b[3];
    for (int r = 0; r < rows; r++) {
        int64_t kmin = 0, kmax = last;
        bound_row(&b0, &kmin, &kmax);
        bound_row(&b1, &kmin, &kmax);
        bound_row(&b2, &kmin, &kmax);
        bound_row(&b3, &kmin, &kmax);
        if (kmin > kmax) kmin = 1, kmax = 0;
        first_k[r] = (int32_t)kmin;
        last_k[r] = (int32_t)kmax;
    }
}

static inline int64_t round_fixed(double v) { return (int64_t)std::floor(v * 65536.0 + 0.5); }

static uint32_t sample_row[4096];

// Along one axis where the image steps one whole pixel per target pixel
// (step +-65536), the centre formula above reduces to: image index
// floor((n + sign * (2d + 1)) / 2) at offset d from the centre. Gives the
// target coordinate of the first pixel of the n (from centre), and the image
// index there (0 going forwards, n - 1 backwards).
static inline int64_t unit_axis_first(int64_t centre, int n, int sign, int* index) {
    *index = sign > 0 ? 0 : n - 1;
    return sign > 0 ? centre - ((n + 1) >> 1) : centre - (n >> 1);
}

// The image at (x, y) when every step is a whole pixel along an axis (no
// rotation or a multiple of a quarter turn, scale +-1): the part inside
// [x0, x1) x [y0, y1) drawn as a blit. ux, vx: the image steps per target
// column, uy, vy per target row, exactly one of ux, vx nonzero.
static void draw_unit_axes(const KitImage* im, int x, int y, int x0, int y0, int x1, int y1,
                           int64_t ux, int64_t uy, int64_t vx, int64_t vy, const KitSpan* sp) {
    const int swap = ux == 0;            // target columns walk image rows
    const int64_t sx = swap ? vx : ux, sy = swap ? uy : vy;
    const int nx = swap ? im->h : im->w, ny = swap ? im->w : im->h;
    int ix, iy;
    int64_t fx = unit_axis_first(x, nx, sx > 0 ? 1 : -1, &ix);
    int64_t fy = unit_axis_first(y, ny, sy > 0 ? 1 : -1, &iy);
    int64_t ax = fx > x0 ? fx : x0, bx = fx + nx < x1 ? fx + nx : x1;
    int64_t ay = fy > y0 ? fy : y0, by = fy + ny < y1 ? fy + ny : y1;
    if (ax >= bx || ay >= by) return;
    const int dx = sx > 0 ? 1 : -1, dy = sy > 0 ? 1 : -1;
    // image indices at the rectangle's first column and row
    int i0 = ix + dx * (int)(ax - fx), j0 = iy + dy * (int)(ay - fy);
    if (swap) kit_blit(im, (int)ax, (int)ay, (int)bx, (int)by, j0, dy, i0, dx, 1, sp);
    else kit_blit(im, (int)ax, (int)ay, (int)bx, (int)by, i0, dx, j0, dy, 0, sp);
}

// Of the target rows 0 .. rows - 1, whose pixel centres lie 2 * r + dy0
// half pixels below the image's centre, the run that can hold pixels of the
// image box [du1, du2] x [dv1, dv2] (offsets from the image's centre):
// returns how many and sets *skip to the first. The other rows draw nothing.
//
// A pixel centre (dx, dy) from the centre samples du = ux dx + uy dy, dv =
// vx dx + vy dy (in fixed point, at most half a unit lower), so a pixel
// drawn has dy = (ux dv - vx du) / D (D = ux vy - uy vx) for some du, dv in
// the box widened by one unit; dy is linear in du, dv and takes its bounds
// at the box's corners. The numerators are exact in 64 bits (steps below 2^27, and
// offsets below 2^31 for images below 32768 pixels a side, the only ones
// narrowed); the one rounded division is far inside the row of margin kept
// on each side.
static int box_rows(int64_t ux, int64_t uy, int64_t vx, int64_t vy, int64_t du1, int64_t du2,
                    int64_t dv1, int64_t dv2, int64_t dy0, int rows, int* skip) {
    *skip = 0;
    const int64_t D = ux * vy - uy * vx;
    if (D == 0) return rows;
    const int64_t du[2] = {du1 - 1, du2 + 1}, dv[2] = {dv1 - 1, dv2 + 1};
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (int i = 0; i < 4; i++) {
        double dy = (double)(ux * dv[i >> 1] - vx * du[i & 1]) / (double)D;
        lo = dy < lo ? dy : lo;
        hi = dy > hi ? dy : hi;
    }
    // row r has dy = (2 r + dy0) / 2
    double first = std::floor(lo - 0.5 * (double)dy0) - 1, last = std::ceil(hi - 0.5 * (double)dy0) + 1;
    if (first > rows || last < 0) return 0;
    int a = first > 0 ? (int)first : 0, b = last < rows - 1 ? (int)last : rows - 1;
    *skip = a;
    return b - a + 1;
}

int KitDrawImageRotated(int x, int y, double scale, double angle, int handle, int trans,
                        int mirror) {
    KitImage* im = kit_image(handle);
    if (!im || (im->is_screen && im->pixels == kit_draw.pixels)) return -1;
    // Below 1/1024 nothing is visible; the bound keeps the steps within 32 bits.
    if (!(std::fabs(scale) >= 1.0 / 1024) || !std::isfinite(angle) || !std::isfinite(scale)) return 0;
    KitSpan sp;
    if (!kit_span_setup(&sp, trans, im->soft_alpha)) return 0;
    double s, c;
    kit_sin_cos(angle, &s, &c);
    // u = cx + (dx c + dy s) / scale, v = cy + (-dx s + dy c) / scale, with
    // (dx, dy) the pixel centre's offset from (x, y); mirrored: u = cx - (...).
    int64_t A = round_fixed(c / scale), B = round_fixed(s / scale);
    int64_t ux = mirror ? -A : A, uy = mirror ? -B : B;
    int64_t vx = -B, vy = A;
    int64_t ucx = (int64_t)im->w << 15, vcy = (int64_t)im->h << 15;
    int64_t wmax = ((int64_t)im->w << 16) - 1, hmax = ((int64_t)im->h << 16) - 1;
    // Conservative bounds from the radius of the scaled image.
    double rad = 0.5 * std::sqrt((double)im->w * im->w + (double)im->h * im->h) * std::fabs(scale);
    int r = rad < 1e7 ? (int)rad + 2 : 10000000;  // the drawing area limits it anyway
    int x0 = x - r > kit_draw.clip_x1 ? x - r : kit_draw.clip_x1;
    int x1 = x + r < kit_draw.clip_x2 ? x + r : kit_draw.clip_x2;
    int y0 = y - r > kit_draw.clip_y1 ? y - r : kit_draw.clip_y1;
    int y1 = y + r < kit_draw.clip_y2 ? y + r : kit_draw.clip_y2;
    if (x0 >= x1 || y0 >= y1 || x1 - x0 > 4096) return 0;
    if ((kit_fast_paths & KIT_FAST_AXIS) && (ux == 0 || vx == 0) &&
        (ux + vx == 65536 || ux + vx == -65536) && (uy + vy == 65536 || uy + vy == -65536)) {
        draw_unit_axes(im, x, y, x0, y0, x1, y1, ux, uy, vx, vy, &sp);
        return 0;
    }
    // Under transparency the pixels outside the visible box may be left out.
    int64_t ulo = 0, uhi = wmax, vlo = 0, vhi = hmax;
    if (kit_may_skip_hidden(&sp)) {
        if (im->vis_x1 >= im->vis_x2) return 0;
        ulo = (int64_t)im->vis_x1 << 16, uhi = ((int64_t)im->vis_x2 << 16) - 1;
        vlo = (int64_t)im->vis_y1 << 16, vhi = ((int64_t)im->vis_y2 << 16) - 1;
    }
    // u0, v0: the image coordinates of (x0, y0); they grow by uy, vy per row
    // and by ux, vx per column
    int64_t ddx = 2 * (int64_t)(x0 - x) + 1, ddy = 2 * (int64_t)(y0 - y) + 1;
    int64_t u00 = ucx + ((ux * ddx + uy * ddy) >> 1);
    int64_t v00 = vcy + ((vx * ddx + vy * ddy) >> 1);
    static int32_t first_k[4096], last_k[4096];
    int rows = y1 - y0;
    if (rows > 4096) return 0;  // targets are at most 4096 high
    if (kit_fast_paths & KIT_FAST_ROWS) {
        // Only the rows that the box [ulo, uhi] x [vlo, vhi] can reach.
        int skip = 0;
        if (im->w < 32768 && im->h < 32768)
            rows = box_rows(ux, uy, vx, vy, ulo - ucx, uhi - ucx, vlo - vcy, vhi - vcy,
                            2 * (int64_t)(y0 - y) + 1, rows, &skip);
        if (rows <= 0) return 0;
        y0 += skip;
        u00 += uy * skip;
        v00 += vy * skip;

        RowBound b[4] = {bound_start(u00, ux, ulo, uy), bound_start(-u00, -ux, -uhi, -uy),
                         bound_start(v00, vx, vlo, vy), bound_start(-v00, -vx, -vhi, -vy)};
        bound_rows(b, rows, x1 - x0 - 1, first_k, last_k);
    } else {
        for (int r = 0; r < rows; r++) {
            int64_t u0 = u00 + uy * r, v0 = v00 + vy * r;
            int64_t kmin = 0, kmax = x1 - x0 - 1;
            constrain(u0, ux, ulo, &kmin, &kmax);
            constrain(-u0, -ux, -uhi, &kmin, &kmax);
            constrain(v0, vx, vlo, &kmin, &kmax);
            constrain(-v0, -vx, -vhi, &kmin, &kmax);
            if (kmin > kmax) kmin = 1, kmax = 0;
            first_k[r] = (int32_t)kmin;
            last_k[r] = (int32_t)kmax;
        }
    }
    KitLineRows l = {kit_draw.pixels + (size_t)y0 * kit_draw.pitch + x0, im->pixels, kit_draw.pitch,
                     im->pitch, rows, first_k, last_k, u00, v00, ux, uy, vx, vy};
    // the line routines compute row * pitch + column in 16-bit halves
    if (im->pitch < 32768 && im->h < 32768) sp.lines(&l, &sp);
    else kit_lines_by_samples(&l, &sp);
    return 0;
}

// One triangle of a quad: target vertices (doubled coordinates) and their
// image coordinates. Pixels on an edge go to the triangle for which it is a
// top or left edge, so the two halves of a quad never overlap.
struct QuadVertex {
    int64_t X, Y;   // 2 * target coordinate
    int64_t u, v;   // image coordinate
};

static void draw_triangle(QuadVertex a, QuadVertex b, QuadVertex c, const KitImage* im,
                          const KitSpan* sp) {
    int64_t D = (b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y);
    if (D == 0) return;
    if (D < 0) {  // make the winding positive
        QuadVertex t = b;
        b = c;
        c = t;
        D = -D;
    }
    QuadVertex v[3] = {a, b, c};
    // Edge i from v[i] to v[i+1]: E = (X - Xi)(Yj - Yi) - (Y - Yi)(Xj - Xi);
    // inside when E <= 0 for this winding... we use -E >= 0 (or > 0).
    int64_t ex[3], ey[3], ec[3], elo[3];
    for (int i = 0; i < 3; i++) {
        const QuadVertex& p = v[i];
        const QuadVertex& q = v[(i + 1) % 3];
        int64_t dx = q.X - p.X, dy = q.Y - p.Y;
        // F(X, Y) = (Y - Yi) dx - (X - Xi) dy >= 0 inside (positive winding).
        ex[i] = -dy;
        ey[i] = dx;
        ec[i] = -p.Y * dx + p.X * dy;
        bool top = dy == 0 && dx < 0;  // a horizontal edge above the interior
        bool left = dy > 0;
        elo[i] = (top || left) ? 0 : 1;
    }
    int64_t minX = std::min(a.X, std::min(b.X, c.X)), maxX = std::max(a.X, std::max(b.X, c.X));
    int64_t minY = std::min(a.Y, std::min(b.Y, c.Y)), maxY = std::max(a.Y, std::max(b.Y, c.Y));
    int64_t x0 = std::max<int64_t>(minX / 2 - 1, kit_draw.clip_x1);
    int64_t x1 = std::min<int64_t>(maxX / 2 + 1, kit_draw.clip_x2);
    int64_t y0 = std::max<int64_t>(minY / 2 - 1, kit_draw.clip_y1);
    int64_t y1 = std::min<int64_t>(maxY / 2 + 1, kit_draw.clip_y2);
    if (x0 >= x1 || y0 >= y1 || x1 - x0 > 4096) return;
    // Image coordinates: u(X, Y) = ua + (n2 du2 + n3 du3) / D with
    // n2 = (X - Xa)(Yc - Ya) - (Xc - Xa)(Y - Ya), n3 = (Xb - Xa)(Y - Ya) - (X - Xa)(Yb - Ya).
    const QuadVertex& A = v[0];
    const QuadVertex& B = v[1];
    const QuadVertex& C = v[2];
    int64_t du2 = B.u - A.u, du3 = C.u - A.u, dv2 = B.v - A.v, dv3 = C.v - A.v;
    int64_t n2x = 2 * (C.Y - A.Y), n3x = -2 * (B.Y - A.Y);  // change of n per target pixel
    int64_t ustep = floor_div((n2x * du2 + n3x * du3) * 65536, D);
    int64_t vstep = floor_div((n2x * dv2 + n3x * dv3) * 65536, D);
    const int wmax = im->w - 1, hmax = im->h - 1;
    for (int64_t py = y0; py < y1; py++) {
        int64_t X = 2 * x0 + 1, Y = 2 * py + 1;
        int64_t kmin = 0, kmax = x1 - x0 - 1;
        for (int i = 0; i < 3; i++)
            constrain(ex[i] * X + ey[i] * Y + ec[i], 2 * ex[i], elo[i], &kmin, &kmax);
        if (kmin > kmax) continue;
        int64_t Xs = X + 2 * kmin;
        int64_t n2 = (Xs - A.X) * (C.Y - A.Y) - (C.X - A.X) * (Y - A.Y);
        int64_t n3 = (B.X - A.X) * (Y - A.Y) - (Xs - A.X) * (B.Y - A.Y);
        int64_t u = (A.u << 16) + floor_div((n2 * du2 + n3 * du3) * 65536, D);
        int64_t vv = (A.v << 16) + floor_div((n2 * dv2 + n3 * dv3) * 65536, D);
        int n = (int)(kmax - kmin + 1);
        uint32_t* dst = kit_draw.pixels + (size_t)py * kit_draw.pitch + x0 + kmin;
        const uint32_t* pix = im->pixels;
        const int pitch = im->pitch;
        // Inside the image at both ends of the row: inside all along it.
        int64_t ue = u + ustep * (n - 1), ve = vv + vstep * (n - 1);
        bool inside = u >= 0 && ue >= 0 && vv >= 0 && ve >= 0 && (u >> 16) <= wmax &&
                      (ue >> 16) <= wmax && (vv >> 16) <= hmax && (ve >> 16) <= hmax;
        if (inside && sp->plain) {
            const uint32_t mask = sp->opaque_mask;
            for (int i = 0; i < n; i++) {
                uint32_t px = pix[(size_t)(vv >> 16) * pitch + (size_t)(u >> 16)] | mask;
                dst[i] = (px >> 24) ? (px | 0xff000000u) : dst[i];
                u += ustep;
                vv += vstep;
            }
            continue;
        }
        for (int i = 0; i < n; i++) {
            int iu = (int)(u >> 16), iv = (int)(vv >> 16);
            iu = iu < 0 ? 0 : iu > wmax ? wmax : iu;
            iv = iv < 0 ? 0 : iv > hmax ? hmax : iv;
            sample_row[i] = pix[(size_t)iv * pitch + iu];
            u += ustep;
            vv += vstep;
        }
        sp->fn(dst, sample_row, n, sp);
    }
}

int KitDrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle,
                     int trans) {
    KitImage* im = kit_image(handle);
    if (!im || (im->is_screen && im->pixels == kit_draw.pixels)) return -1;
    // Corners beyond +-12000 would overflow the 64-bit mapping: not drawn.
    const int corners[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
    for (int c : corners)
        if (c < -12000 || c > 12000) return 0;
    KitSpan sp;
    if (!kit_span_setup(&sp, trans, im->soft_alpha)) return 0;
    QuadVertex tl = {2 * (int64_t)x1, 2 * (int64_t)y1, 0, 0};
    QuadVertex tr = {2 * (int64_t)x2, 2 * (int64_t)y2, im->w, 0};
    QuadVertex br = {2 * (int64_t)x3, 2 * (int64_t)y3, im->w, im->h};
    QuadVertex bl = {2 * (int64_t)x4, 2 * (int64_t)y4, 0, im->h};
    // Split along the top-right to bottom-left diagonal.
    draw_triangle(tl, tr, bl, im, &sp);
    draw_triangle(tr, br, bl, im, &sp);
    return 0;
}
