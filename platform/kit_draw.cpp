// Drawing state and the row routines of the software rasteriser, with the
// axis-aligned image drawings: whole images and stretched images.
//
// Every pixel is computed with integer arithmetic only, so the picture is
// the same on every machine. With w(a) = a + (a >> 7) (0..255 -> 0..256):
//   source alpha  a = trans ? A(src) : 255, times w(strength) >> 8 when blending
//   brightness    c = c * w(bright) >> 8 per channel
//   none, alpha   d = (c * w(a) + d * (256 - w(a))) >> 8
//   additive      d = min(255, d + (c * w(a) >> 8))
// Target pixels are always written with alpha 255.
#include <cstring>

#include "platform/kit_internal.h"

KitDrawState kit_draw = {
    KIT_SCREEN_BACK, kit_back_pixels, KIT_PICTURE_W, KIT_PICTURE_W, KIT_PICTURE_H,
    0, 0, KIT_PICTURE_W, KIT_PICTURE_H,
    KIT_BLEND_NONE, 255, 255, 255, 255, KIT_FILTER_NEAREST, 0,
};
int kit_back_opaque = 0;
int kit_fast_paths = KIT_FAST_ALL;

static inline int weight(int a) { return a + (a >> 7); }

void kit_draw_reset() {
    KitImage* back = kit_image(KIT_SCREEN_BACK);
    kit_draw.target = KIT_SCREEN_BACK;
    kit_draw.pixels = back->pixels;
    kit_draw.pitch = back->pitch;
    kit_draw.w = back->w;
    kit_draw.h = back->h;
    kit_draw.clip_x1 = 0;
    kit_draw.clip_y1 = 0;
    kit_draw.clip_x2 = back->w;
    kit_draw.clip_y2 = back->h;
    kit_draw.blend_mode = KIT_BLEND_NONE;
    kit_draw.blend_param = 255;
    kit_draw.bright_r = kit_draw.bright_g = kit_draw.bright_b = 255;
    kit_draw.filter = KIT_FILTER_NEAREST;
    kit_draw.opaque = kit_back_opaque;
}


// ---------------------------------------------------------------- row routines

// Binary alpha without blending or brightness: a plain copy of visible pixels.
static void span_copy_scalar(uint32_t* dst, const uint32_t* src, int n, uint32_t mask) {
    for (int i = 0; i < n; i++) {
        uint32_t s = src[i] | mask;
        dst[i] = (s >> 24) ? (s | 0xff000000u) : dst[i];
    }
}

// The general routine: MODE 0 none, 1 alpha, 2 additive.
template <int MODE, bool BRIGHT>
static void span_blend_scalar(uint32_t* dst, const uint32_t* src, int n, const KitSpan* sp) {
    const uint32_t mask = sp->opaque_mask;
    const uint32_t strength = (uint32_t)sp->alpha;
    const uint32_t br = (uint32_t)sp->br, bg = (uint32_t)sp->bg, bb = (uint32_t)sp->bb;
    for (int i = 0; i < n; i++) {
        uint32_t s = src[i] | mask;
        uint32_t a = s >> 24;
        if (MODE != 0) a = (a * strength) >> 8;
        uint32_t wa = a + (a >> 7);
        uint32_t r = (s >> 16) & 255, g = (s >> 8) & 255, b = s & 255;
        if (BRIGHT) {
            r = (r * br) >> 8;
            g = (g * bg) >> 8;
            b = (b * bb) >> 8;
        }
        uint32_t d = dst[i];
        uint32_t dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
        if (MODE == 2) {
            dr += (r * wa) >> 8;
            dg += (g * wa) >> 8;
            db += (b * wa) >> 8;
            dr = dr > 255 ? 255 : dr;
            dg = dg > 255 ? 255 : dg;
            db = db > 255 ? 255 : db;
        } else {
            uint32_t wd = 256 - wa;
            dr = (r * wa + dr * wd) >> 8;
            dg = (g * wa + dg * wd) >> 8;
            db = (b * wa + db * wd) >> 8;
        }
        dst[i] = 0xff000000u | dr << 16 | dg << 8 | db;
    }
}

// The same arithmetic four pixels at a time in 16-bit lanes (GCC/Clang
// vector extensions: SSE2 on x86-64, NEON on ARM, plain code elsewhere).
// Every lane value stays below 65536, so the result is exactly the
// scalar routine's; the remaining pixels of a row go through it.
#if defined(__GNUC__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define KIT_VECTOR_SPANS 1
typedef uint16_t kit_u16x8 __attribute__((vector_size(16)));
typedef int16_t kit_s16x8 __attribute__((vector_size(16)));
typedef uint8_t kit_u8x8 __attribute__((vector_size(8)));
typedef uint8_t kit_u8x16 __attribute__((vector_size(16)));
typedef uint32_t kit_u32x4 __attribute__((vector_size(16)));
typedef int32_t kit_s32x4 __attribute__((vector_size(16)));

static void span_copy(uint32_t* dst, const uint32_t* src, int n, const KitSpan* sp) {
    const kit_u32x4 mask = {sp->opaque_mask, sp->opaque_mask, sp->opaque_mask, sp->opaque_mask};
    const kit_u32x4 opaque = {0xff000000u, 0xff000000u, 0xff000000u, 0xff000000u};
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        kit_u32x4 s, d;
        memcpy(&s, src + i, 16);
        memcpy(&d, dst + i, 16);
        s |= mask;
        kit_s32x4 visible = (s >> 24) != 0;
        kit_u32x4 r = (kit_u32x4)((kit_s32x4)(s | opaque) & visible) | (d & (kit_u32x4)~visible);
        memcpy(dst + i, &r, 16);
    }
    span_copy_scalar(dst + i, src + i, n - i, sp->opaque_mask);
}

// Two pixels (source s, target d, as 8 bytes B, G, R, A each) blended.
template <int MODE, bool BRIGHT>
static inline kit_u16x8 blend2(kit_u16x8 s, kit_u16x8 d, kit_u16x8 strength, kit_u16x8 bright) {
    const kit_u16x8 alpha_lanes = {3, 3, 3, 3, 7, 7, 7, 7};
    kit_u16x8 a = __builtin_shuffle(s, alpha_lanes);
    if (MODE != 0) a = (a * strength) >> 8;
    kit_u16x8 wa = a + (a >> 7);
    if (BRIGHT) s = (s * bright) >> 8;
    if (MODE == 2) {
        kit_u16x8 r = d + ((s * wa) >> 8);
        kit_s16x8 over = r > 255;
        return (r & (kit_u16x8)~over) | ((kit_u16x8)over & 255);
    }
    return (s * wa + d * (256 - wa)) >> 8;
}

template <int MODE, bool BRIGHT>
static void span_blend(uint32_t* dst, const uint32_t* src, int n, const KitSpan* sp) {
    const uint16_t st = (uint16_t)sp->alpha;
    const uint16_t bb = (uint16_t)sp->bb, bg = (uint16_t)sp->bg, br = (uint16_t)sp->br;
    const kit_u16x8 strength = {st, st, st, st, st, st, st, st};
    const kit_u16x8 bright = {bb, bg, br, 0, bb, bg, br, 0};
    const kit_u32x4 mask = {sp->opaque_mask, sp->opaque_mask, sp->opaque_mask, sp->opaque_mask};
    const kit_u32x4 opaque = {0xff000000u, 0xff000000u, 0xff000000u, 0xff000000u};
    const kit_u8x16 zero = {};
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        kit_u32x4 s32, d32;
        memcpy(&s32, src + i, 16);
        memcpy(&d32, dst + i, 16);
        s32 |= mask;
        kit_u8x16 s8 = (kit_u8x16)s32, d8 = (kit_u8x16)d32;
        // widen the bytes to 16-bit lanes: pixels 0-1 and 2-3
        kit_u16x8 slo = (kit_u16x8)__builtin_shuffle(s8, zero, (kit_u8x16){0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23});
        kit_u16x8 shi = (kit_u16x8)__builtin_shuffle(s8, zero, (kit_u8x16){8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31});
        kit_u16x8 dlo = (kit_u16x8)__builtin_shuffle(d8, zero, (kit_u8x16){0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23});
        kit_u16x8 dhi = (kit_u16x8)__builtin_shuffle(d8, zero, (kit_u8x16){8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31});
        kit_u16x8 rlo = blend2<MODE, BRIGHT>(slo, dlo, strength, bright);
        kit_u16x8 rhi = blend2<MODE, BRIGHT>(shi, dhi, strength, bright);
        // narrow back: every lane is below 256, so the low bytes are the values
        kit_u8x16 r8 = __builtin_shuffle((kit_u8x16)rlo, (kit_u8x16)rhi,
                                         (kit_u8x16){0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30});
        kit_u32x4 out = (kit_u32x4)r8 | opaque;
        memcpy(dst + i, &out, 16);
    }
    span_blend_scalar<MODE, BRIGHT>(dst + i, src + i, n - i, sp);
}
#else
static void span_copy(uint32_t* dst, const uint32_t* src, int n, const KitSpan* sp) {
    span_copy_scalar(dst, src, n, sp->opaque_mask);
}
template <int MODE, bool BRIGHT>
static void span_blend(uint32_t* dst, const uint32_t* src, int n, const KitSpan* sp) {
    span_blend_scalar<MODE, BRIGHT>(dst, src, n, sp);
}
#endif

// The pixel-at-a-time routines, for comparison with the ones above.
static void span_copy_one(uint32_t* dst, const uint32_t* src, int n, const KitSpan* sp) {
    span_copy_scalar(dst, src, n, sp->opaque_mask);
}
typedef void (*SpanFn)(uint32_t* dst, const uint32_t* src, int n, const KitSpan* sp);
// [vector][mode][bright]
static const SpanFn span_blend_fns[2][3][2] = {
    {{span_blend_scalar<0, false>, span_blend_scalar<0, true>},
     {span_blend_scalar<1, false>, span_blend_scalar<1, true>},
     {span_blend_scalar<2, false>, span_blend_scalar<2, true>}},
    {{span_blend<0, false>, span_blend<0, true>},
     {span_blend<1, false>, span_blend<1, true>},
     {span_blend<2, false>, span_blend<2, true>}},
};

bool kit_span_setup(KitSpan* sp, int trans, int soft_alpha) {
    int mode = kit_draw.blend_mode;
    if (mode != KIT_BLEND_ALPHA && mode != KIT_BLEND_ADD) mode = KIT_BLEND_NONE;
    int p = kit_draw.blend_param < 0 ? 0 : kit_draw.blend_param > 255 ? 255 : kit_draw.blend_param;
    sp->alpha = weight(p);
    sp->br = weight(kit_draw.bright_r);
    sp->bg = weight(kit_draw.bright_g);
    sp->bb = weight(kit_draw.bright_b);
    sp->opaque_mask = trans ? 0 : 0xff000000u;
    bool bright = sp->br != 256 || sp->bg != 256 || sp->bb != 256;
    if (mode != KIT_BLEND_NONE && p == 0) return false;
    int vector = (kit_fast_paths & KIT_FAST_VECTOR) ? 1 : 0;
    sp->plain = mode == KIT_BLEND_NONE && !bright && (!soft_alpha || !trans);
    if (sp->plain) sp->fn = vector ? span_copy : span_copy_one;
    else sp->fn = span_blend_fns[vector][mode][bright ? 1 : 0];
    return true;
}

void kit_fill_row(uint32_t* dst, int n, uint32_t color, const KitSpan* sp) {
    uint32_t row[256];
    int chunk = n < 256 ? n : 256;
    for (int i = 0; i < chunk; i++) row[i] = color;
    while (n > 0) {
        int k = n < 256 ? n : 256;
        sp->fn(dst, row, k, sp);
        dst += k;
        n -= k;
    }
}

// ---------------------------------------------------------------- state calls

int KitSetDrawScreen(int handle) {
    KitImage* im = kit_image(handle);
    if (!im || !im->is_screen) return -1;
    kit_draw.target = handle == KIT_SCREEN_BACK ? KIT_SCREEN_BACK : handle;
    kit_draw.pixels = im->pixels;
    kit_draw.pitch = im->pitch;
    kit_draw.w = im->w;
    kit_draw.h = im->h;
    kit_draw.clip_x1 = 0;
    kit_draw.clip_y1 = 0;
    kit_draw.clip_x2 = im->w;
    kit_draw.clip_y2 = im->h;
    // Off-screen targets start opaque black; the back buffer once cleared.
    kit_draw.opaque = kit_draw.target == KIT_SCREEN_BACK ? kit_back_opaque : 1;
    return 0;
}

int KitSetDrawArea(int x1, int y1, int x2, int y2) {
    auto clamp = [](int v, int hi) { return v < 0 ? 0 : v > hi ? hi : v; };
    kit_draw.clip_x1 = clamp(x1, kit_draw.w);
    kit_draw.clip_y1 = clamp(y1, kit_draw.h);
    kit_draw.clip_x2 = clamp(x2, kit_draw.w);
    kit_draw.clip_y2 = clamp(y2, kit_draw.h);
    return 0;
}

int KitClearDrawScreen() {
    for (int y = 0; y < kit_draw.h; y++) {
        uint32_t* row = kit_draw.pixels + (size_t)y * kit_draw.pitch;
        for (int x = 0; x < kit_draw.w; x++) row[x] = 0xff000000u;
    }
    kit_draw.opaque = 1;
    if (kit_draw.target == KIT_SCREEN_BACK) {
        kit_back_opaque = 1;
        kit_screen.present_x1 = 0;
        kit_screen.present_y1 = 0;
        kit_screen.present_x2 = kit_screen.width;
        kit_screen.present_y2 = kit_screen.height;
    }
    return 0;
}

int KitSetBlendMode(int mode, int strength) {
    kit_draw.blend_mode = mode;
    kit_draw.blend_param = strength;
    return 0;
}

int KitSetDrawBright(int r, int g, int b) {
    auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
    kit_draw.bright_r = clamp(r);
    kit_draw.bright_g = clamp(g);
    kit_draw.bright_b = clamp(b);
    return 0;
}

int KitSetDrawFilter(int mode) {
    kit_draw.filter = mode == KIT_FILTER_BILINEAR ? KIT_FILTER_BILINEAR : KIT_FILTER_NEAREST;
    return 0;
}

uint32_t KitGetColor(int r, int g, int b) {
    return 0xff000000u | (uint32_t)(r & 255) << 16 | (uint32_t)(g & 255) << 8 | (uint32_t)(b & 255);
}

// ---------------------------------------------------------------- images

// Image pixels src[0], src[-1], ... src[-(n - 1)] onto dst[0 .. n - 1].
static void span_reversed(uint32_t* dst, const uint32_t* src, int n, const KitSpan* sp) {
    uint32_t row[256];
    while (n > 0) {
        int k = n < 256 ? n : 256;
        for (int i = 0; i < k; i++) row[i] = src[-i];
        sp->fn(dst, row, k, sp);
        dst += k;
        src -= k;
        n -= k;
    }
}

// Image pixels src[0], src[step], ... onto dst[0 .. n - 1].
static void span_gathered(uint32_t* dst, const uint32_t* src, ptrdiff_t step, int n,
                          const KitSpan* sp) {
    uint32_t row[256];
    while (n > 0) {
        int k = n < 256 ? n : 256;
        for (int i = 0; i < k; i++) row[i] = src[i * step];
        sp->fn(dst, row, k, sp);
        dst += k;
        src += k * step;
        n -= k;
    }
}

// Every pixel goes through the row routine on its own, so a row may be cut
// into pieces. A source pixel with alpha 0 under transparency leaves the
// target pixel as it was, except that the blending routines write its alpha
// as 255: the transparent runs are skipped only for the plain copy or when
// every target pixel already has alpha 255, so the result is the same.
void kit_blit(const KitImage* im, int x0, int y0, int x1, int y1, int c0, int cdir, int r0,
              int rdir, int swap, const KitSpan* sp) {
    const int n = x1 - x0;
    const ptrdiff_t pitch = im->pitch;
    uint32_t* dst = kit_draw.pixels + (size_t)y0 * kit_draw.pitch + x0;
    if (swap) {  // each target row is an image column
        for (int j = 0; j < y1 - y0; j++, dst += kit_draw.pitch)
            span_gathered(dst, im->pixels + r0 * pitch + (c0 + cdir * j), rdir * pitch, n, sp);
        return;
    }
    const bool runs = im->runs && !sp->opaque_mask && (sp->plain || kit_draw.opaque) &&
                      (kit_fast_paths & KIT_FAST_RUNS);
    // the image columns drawn: [lo, hi)
    const int lo = cdir > 0 ? c0 : c0 - n + 1, hi = lo + n;
    for (int j = 0; j < y1 - y0; j++, dst += kit_draw.pitch) {
        const int row = r0 + rdir * j;
        const uint32_t* src = im->pixels + row * pitch;
        if (!runs) {
            if (cdir > 0) sp->fn(dst, src + c0, n, sp);
            else span_reversed(dst, src + c0, n, sp);
            continue;
        }
        int count;
        const uint32_t* run = kit_row_runs(im, row, &count);
        for (int k = 0; k < count; k++) {
            int a = (int)(run[k] & 0xffff), b = (int)(run[k] >> 16);
            if (a < lo) a = lo;
            if (b > hi) b = hi;
            if (a >= b) continue;
            if (cdir > 0) sp->fn(dst + (a - c0), src + a, b - a, sp);
            else span_reversed(dst + (c0 - (b - 1)), src + b - 1, b - a, sp);
        }
    }
}

int KitDrawImage(int x, int y, int handle, int trans) {
    KitImage* im = kit_image(handle);
    if (!im || (im->is_screen && im->pixels == kit_draw.pixels)) return -1;
    KitSpan sp;
    if (!kit_span_setup(&sp, trans, im->soft_alpha)) return 0;
    int x0 = x > kit_draw.clip_x1 ? x : kit_draw.clip_x1;
    int y0 = y > kit_draw.clip_y1 ? y : kit_draw.clip_y1;
    int x1 = (int64_t)x + im->w < kit_draw.clip_x2 ? x + im->w : kit_draw.clip_x2;
    int y1 = (int64_t)y + im->h < kit_draw.clip_y2 ? y + im->h : kit_draw.clip_y2;
    if (x0 >= x1 || y0 >= y1) return 0;
    kit_blit(im, x0, y0, x1, y1, x0 - x, 1, y0 - y, 1, 0, &sp);
    return 0;
}

// Source coordinate of target pixel p for a stretch of size n from origin o
// onto d pixels (d may be negative: mirrored), nearest sampling.
static inline int stretch_coord(int p, int o, int d, int n) {
    int64_t num = (int64_t)(2 * (int64_t)(p - o) + 1) * n;
    int64_t den = 2 * (int64_t)d;
    int64_t q = num / den;
    if ((num % den != 0) && ((num < 0) != (den < 0))) q--;  // floor
    return (int)q;
}

// Bilinear sample (8-bit fractions) of image im at fixed-point (u, v).
static uint32_t bilinear_sample(const KitImage* im, int u8, int v8) {
    int max_u = (im->w - 1) * 256, max_v = (im->h - 1) * 256;
    u8 = u8 < 0 ? 0 : u8 > max_u ? max_u : u8;
    v8 = v8 < 0 ? 0 : v8 > max_v ? max_v : v8;
    int x0 = u8 >> 8, y0 = v8 >> 8;
    int fx = u8 & 255, fy = v8 & 255;
    int x1 = x0 + 1 < im->w ? x0 + 1 : x0, y1 = y0 + 1 < im->h ? y0 + 1 : y0;
    const uint32_t* r0 = im->pixels + (size_t)y0 * im->pitch;
    const uint32_t* r1 = im->pixels + (size_t)y1 * im->pitch;
    uint32_t p00 = r0[x0], p01 = r0[x1], p10 = r1[x0], p11 = r1[x1];
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        int c00 = (p00 >> sh) & 255, c01 = (p01 >> sh) & 255;
        int c10 = (p10 >> sh) & 255, c11 = (p11 >> sh) & 255;
        int top = c00 * (256 - fx) + c01 * fx;
        int bot = c10 * (256 - fx) + c11 * fx;
        int c = (top * (256 - fy) + bot * fy) >> 16;
        out |= (uint32_t)c << sh;
    }
    return out;
}

// The frame's stretch: the picture of an off-screen target becomes the back
// buffer's, shown on the screen at (x1, y1)-(x2, y2).
static void present_stretch(int x1, int y1, int x2, int y2, const KitImage* src) {
    if (src->w == KIT_PICTURE_W && src->h == KIT_PICTURE_H) {
        for (int y = 0; y < KIT_PICTURE_H; y++)
            memcpy(kit_back_pixels + (size_t)y * KIT_PICTURE_W, src->pixels + (size_t)y * src->pitch,
                   KIT_PICTURE_W * 4);
    } else {
        for (int y = 0; y < KIT_PICTURE_H; y++) {
            int v = stretch_coord(y, 0, KIT_PICTURE_H, src->h);
            for (int x = 0; x < KIT_PICTURE_W; x++) {
                int u = stretch_coord(x, 0, KIT_PICTURE_W, src->w);
                kit_back_pixels[(size_t)y * KIT_PICTURE_W + x] =
                    src->pixels[(size_t)v * src->pitch + u] | 0xff000000u;
            }
        }
    }
    kit_back_opaque = kit_draw.opaque = 1;  // every pixel written with alpha 255
    kit_screen.present_x1 = x1 < x2 ? x1 : x2;
    kit_screen.present_x2 = x1 < x2 ? x2 : x1;
    kit_screen.present_y1 = y1 < y2 ? y1 : y2;
    kit_screen.present_y2 = y1 < y2 ? y2 : y1;
}

int KitDrawImageStretched(int x1, int y1, int x2, int y2, int handle, int trans) {
    KitImage* im = kit_image(handle);
    if (!im || (im->is_screen && im->pixels == kit_draw.pixels)) return -1;
    if (x1 == x2 || y1 == y2) return 0;
    if (kit_draw.target == KIT_SCREEN_BACK && im->is_screen) {
        present_stretch(x1, y1, x2, y2, im);
        return 0;
    }
    KitSpan sp;
    if (!kit_span_setup(&sp, trans, im->soft_alpha || kit_draw.filter == KIT_FILTER_BILINEAR))
        return 0;
    int lx = x1 < x2 ? x1 : x2, hx = x1 < x2 ? x2 : x1;
    int ly = y1 < y2 ? y1 : y2, hy = y1 < y2 ? y2 : y1;
    int x0 = lx > kit_draw.clip_x1 ? lx : kit_draw.clip_x1;
    int xe = hx < kit_draw.clip_x2 ? hx : kit_draw.clip_x2;
    int y0 = ly > kit_draw.clip_y1 ? ly : kit_draw.clip_y1;
    int ye = hy < kit_draw.clip_y2 ? hy : kit_draw.clip_y2;
    if (x0 >= xe || y0 >= ye) return 0;
    int n = xe - x0;
    static int ucol[4096];
    static uint32_t row[4096];
    if (n > 4096) return -1;
    bool bilinear = kit_draw.filter == KIT_FILTER_BILINEAR;
    int dx = x2 - x1, dy = y2 - y1;
    for (int i = 0; i < n; i++) {
        ucol[i] = bilinear ? (int)(((int64_t)(2 * (x0 + i - x1) + 1) * im->w * 128) / dx) - 128
                           : stretch_coord(x0 + i, x1, dx, im->w);
    }
    for (int py = y0; py < ye; py++) {
        if (bilinear) {
            int v8 = (int)(((int64_t)(2 * (py - y1) + 1) * im->h * 128) / dy) - 128;
            for (int i = 0; i < n; i++) row[i] = bilinear_sample(im, ucol[i], v8);
        } else {
            const uint32_t* src = im->pixels + (size_t)stretch_coord(py, y1, dy, im->h) * im->pitch;
            for (int i = 0; i < n; i++) row[i] = src[ucol[i]];
        }
        sp.fn(kit_draw.pixels + (size_t)py * kit_draw.pitch + x0, row, n, &sp);
    }
    return 0;
}
