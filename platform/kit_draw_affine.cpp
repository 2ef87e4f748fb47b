// Rotated, scaled and mirrored images and textured quads: inverse mapping
// from each target pixel centre back into the image, in 16.16 fixed point.
//
// For each row the range of pixels that fall inside the image (or triangle)
// is solved exactly from the linear coordinates, so the inner loop samples
// without tests; the samples then go through the common row routine.
#include <climits>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The same bound for k limited to [-1, last + 1] (where it can only matter)
// without a 64-bit division: the quotient from the reciprocal of the step
// is exact to a unit or so and is then settled with integer comparisons.
static inline void constrain_near(int64_t f0, int64_t step, double inv_step, int64_t lo,
                                  int64_t last, int64_t* kmin, int64_t* kmax) {
    if (step == 0) {
        if (f0 < lo) *kmax = *kmin - 1;
        return;
    }
    double est = (double)(lo - f0) * inv_step;
    int64_t k = est < -1.0 ? -1 : est > (double)(last + 1) ? last + 1 : (int64_t)est;
    if (step > 0) {  // the least k with f0 + step * k >= lo
        while (k <= last && f0 + step * k < lo) k++;
        while (k >= 0 && f0 + step * (k - 1) >= lo) k--;
        if (k > *kmin) *kmin = k;
    } else {  // the greatest such k
        while (k >= 0 && f0 + step * k < lo) k--;
        while (k <= last && f0 + step * (k + 1) >= lo) k++;
        if (k < *kmax) *kmax = k;
    }
}

static inline int64_t round_fixed(double v) { return (int64_t)std::floor(v * 65536.0 + 0.5); }

static uint32_t sample_row[4096];
static int32_t sample_index[4096 + 4];

// n pixels of the image along a line: u and v in 16.16 fixed point, which
// stay inside the image all along.
static void sample_line(const KitImage* im, int32_t u, int32_t v, int32_t du, int32_t dv, int n,
                        uint32_t* out) {
    const uint32_t* pix = im->pixels;
    const int pitch = im->pitch;
#if defined(__SSE2__)
    // Four indices at a time: column and row as the two 16-bit halves of a
    // lane, then row * pitch + column in one multiply-add (every value below
    // 32768).
    if ((kit_fast_paths & KIT_FAST_VECTOR) && pitch < 32768 && im->h < 32768) {
        const uint32_t uu = (uint32_t)u, vv = (uint32_t)v, su = (uint32_t)du, sv = (uint32_t)dv;
        __m128i U = _mm_setr_epi32((int)uu, (int)(uu + su), (int)(uu + 2 * su), (int)(uu + 3 * su));
        __m128i V = _mm_setr_epi32((int)vv, (int)(vv + sv), (int)(vv + 2 * sv), (int)(vv + 3 * sv));
        const __m128i step_u = _mm_set1_epi32((int)(4 * su)), step_v = _mm_set1_epi32((int)(4 * sv));
        const __m128i high = _mm_set1_epi32((int)0xffff0000u);
        const __m128i weights = _mm_set1_epi32(pitch << 16 | 1);
        for (int i = 0; i < n; i += 4) {
            __m128i rc = _mm_or_si128(_mm_srli_epi32(U, 16), _mm_and_si128(V, high));
            _mm_storeu_si128((__m128i*)(sample_index + i), _mm_madd_epi16(rc, weights));
            U = _mm_add_epi32(U, step_u);
            V = _mm_add_epi32(V, step_v);
        }
        for (int i = 0; i < n; i++) out[i] = pix[sample_index[i]];
        return;
    }
#endif
    for (int i = 0; i < n; i++) {
        out[i] = pix[(v >> 16) * pitch + (u >> 16)];
        u += du;
        v += dv;
    }
}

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
    const bool near = kit_fast_paths & KIT_FAST_ROWS;
    const double inv_ux = ux ? 1.0 / (double)ux : 0, inv_vx = vx ? 1.0 / (double)vx : 0;
    const bool trim = (kit_fast_paths & KIT_FAST_RUNS) && !sp.opaque_mask &&
                      (sp.plain || kit_draw.opaque);  // as kit_blit skips transparent runs
    for (int py = y0; py < y1; py++) {
        int64_t ddx = 2 * (int64_t)(x0 - x) + 1, ddy = 2 * (int64_t)(py - y) + 1;
        int64_t u0 = ucx + ((ux * ddx + uy * ddy) >> 1);
        int64_t v0 = vcy + ((vx * ddx + vy * ddy) >> 1);
        int64_t kmin = 0, kmax = x1 - x0 - 1;
        if (near) {
            constrain_near(u0, ux, inv_ux, 0, kmax, &kmin, &kmax);
            constrain_near(-u0, -ux, -inv_ux, -wmax, kmax, &kmin, &kmax);
            constrain_near(v0, vx, inv_vx, 0, kmax, &kmin, &kmax);
            constrain_near(-v0, -vx, -inv_vx, -hmax, kmax, &kmin, &kmax);
        } else {
            constrain(u0, ux, 0, &kmin, &kmax);
            constrain(-u0, -ux, -wmax, &kmin, &kmax);
            constrain(v0, vx, 0, &kmin, &kmax);
            constrain(-v0, -vx, -hmax, &kmin, &kmax);
        }
        if (kmin > kmax) continue;
        int n = (int)(kmax - kmin + 1);
        int32_t u = (int32_t)(u0 + ux * kmin), v = (int32_t)(v0 + vx * kmin);
        uint32_t* dst = kit_draw.pixels + (size_t)py * kit_draw.pitch + x0 + kmin;
        sample_line(im, u, v, (int32_t)ux, (int32_t)vx, n, sample_row);
        int first = 0;
        if (trim) {  // transparent pixels at both ends are left alone
            while (first < n && !(sample_row[first] >> 24)) first++;
            while (n > first && !(sample_row[n - 1] >> 24)) n--;
        }
        if (first < n) sp.fn(dst + first, sample_row + first, n - first, &sp);
    }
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
