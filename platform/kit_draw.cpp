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
#include "platform/kit_draw_rows.h"

// The rasteriser's drawing state (target, clip, blending, brightness, filter) lives in kit_draw,
// and each drawing call turns it into a KitSpan through kit_span_setup. That setup weights
// strength and brightness and picks the row routines from a table built once: pixel at a time,
// SSE2 or AVX2, chosen by kit_fast_paths. Drawing calls clip to the draw area and hand whole rows
// to sp.fn, sp.blit or sp.lines, so every shape meets the same arithmetic. kit_back_opaque and
// kit_draw.opaque record whether a target is known to hold only alpha-255 pixels.
// KitSetDrawScreen, kit_draw_reset and clearing all set that record.
KitDrawState kit_draw = {
    KIT_SCREEN_BACK, kit_back_pixels, KIT_PICTURE_W, KIT_PICTURE_W, KIT_PICTURE_H,
    0, 0, KIT_PICTURE_W, KIT_PICTURE_H,
    KIT_BLEND_NONE, 255, 255, 255, 255, KIT_FILTER_NEAREST, 0,
};
// Set once the back buffer has been cleared or stretched into, so that every pixel has alpha 255;
// KitSetDrawScreen and kit_draw_reset copy it into kit_draw.opaque.
int kit_back_opaque = 0;
int kit_fast_paths = KIT_FAST_ALL;

// Maps 0..255 onto 0..256 so that full strength multiplies exactly: 255 -> 256, 128 -> 129, 127 ->
// 127, 0 -> 0, and (c * 256) >> 8 gives back c unchanged.
static inline int weight(int a) { return a + (a >> 7); }

// Puts the state back to the back buffer with a whole-picture clip, no blending, full brightness
// and nearest filtering.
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
        // Without trans the mask forces alpha 255. Otherwise any non-zero alpha counts as visible
        // and is written opaque, and alpha 0 leaves the target pixel as it was.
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
        // The strength arrives already weighted, so at strength 255 the alpha is kept. At strength
        // 128 (weight 129), a = 255 * 129 >> 8 = 128.
        if (MODE != 0) a = (a * strength) >> 8;
        uint32_t wa = a + (a >> 7);
        uint32_t r = (s >> 16) & 255, g = (s >> 8) & 255, b = s & 255;
        if (BRIGHT) {
            // Brightness arrives as weights too: 256 leaves a channel as it is, and a weight of
            // 129 takes 200 to 100.
            r = (r * br) >> 8;
            g = (g * bg) >> 8;
            b = (b * bb) >> 8;
        }
        uint32_t d = dst[i];
        uint32_t dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
        // Additive drawing adds the weighted source and clamps each channel at 255 on its own, so
        // one channel can saturate while the others still rise.
        if (MODE == 2) {
            dr += (r * wa) >> 8;
            dg += (g * wa) >> 8;
            db += (b * wa) >> 8;
            dr = dr > 255 ? 255 : dr;
            dg = dg > 255 ? 255 : dg;
            db = db > 255 ? 255 : db;
        } else {
            // With wa = 256 the source replaces the target (wd = 0). With wa = 129, a red 200 over
            // 0 gives (200 * 129) >> 8 = 100.
            uint32_t wd = 256 - wa;
            dr = (r * wa + dr * wd) >> 8;
            dg = (g * wa + dg * wd) >> 8;
            db = (b * wa + db * wd) >> 8;
        }
        dst[i] = 0xff000000u | dr << 16 | dg << 8 | db;
    }
}

// The pixel-at-a-time routines as a row table: the reference for the
// vector routines of kit_draw_rows_*.cpp, and the routines elsewhere.
static void span_copy_one(uint32_t* dst, const uint32_t* src, int n, const KitSpan* sp) {
    span_copy_scalar(dst, src, n, sp->opaque_mask);
}

// Image pixels along a line sampled one by one, then the row routine.
static void line_samples(uint32_t* dst, const uint32_t* pix, int pitch, uint32_t u, uint32_t v,
                         uint32_t du, uint32_t dv, int n, const KitSpan* sp) {
    // The samples are gathered 256 at a time into a stack row, so a line of any length needs no
    // larger buffer.
    uint32_t row[256];
    while (n > 0) {
        int k = n < 256 ? n : 256;
        for (int i = 0; i < k; i++) {
            // u and v are 16.16 fixed point. The cast to int32 makes the shift arithmetic, so the
            // integer parts index the pixel.
            row[i] = pix[(ptrdiff_t)((int32_t)v >> 16) * pitch + ((int32_t)u >> 16)];
            u += du;
            v += dv;
        }
        sp->fn(dst, row, k, sp);
        dst += k;
        n -= k;
    }
}

// KitBlitRows and KitLineRows through the span's row routine, for any image.
void kit_blit_by_rows(const KitBlitRows* b, const KitSpan* sp) {
    // Hands each clipped row of a KitBlitRows walk to the span's row routine.
    blit_rows(b, [&](uint32_t* dst, const uint32_t* src, int n) { sp->fn(dst, src, n, sp); });
}

void kit_lines_by_samples(const KitLineRows* l, const KitSpan* sp) {
    // Each row of a transformed drawing is sampled along its step (ux, vx) into a temporary row,
    // then blended.
    line_rows(l, [&](uint32_t* dst, uint32_t u, uint32_t v, int n) {
        line_samples(dst, l->pix, l->pitch, u, v, (uint32_t)l->ux, (uint32_t)l->vx, n, sp);
    });
}

template <int MODE, bool BRIGHT>
static KitRowFns scalar_fns() {
    // The pixel-at-a-time routines: the row routine of this mode, with the shared blit and line
    // walkers.
    KitRowFns f = {span_blend_scalar<MODE, BRIGHT>, kit_blit_by_rows, kit_lines_by_samples};
    return f;
}

static void rows_scalar(KitRowTable* t) {
    t->copy.row = span_copy_one;
    t->copy.blit = kit_blit_by_rows;
    t->copy.lines = kit_lines_by_samples;
    // The scalar table holds the same routine for binary and soft alpha; only the vector tables
    // may tell them apart.
    for (int binary = 0; binary < 2; binary++) {
        t->blend[0][0][binary] = scalar_fns<0, false>();
        t->blend[0][1][binary] = scalar_fns<0, true>();
        t->blend[1][0][binary] = scalar_fns<1, false>();
        t->blend[1][1][binary] = scalar_fns<1, true>();
        t->blend[2][0][binary] = scalar_fns<2, false>();
        t->blend[2][1][binary] = scalar_fns<2, true>();
    }
}

// The table for the kit_fast_paths in force: pixel at a time, SSE2, AVX2.
static const KitRowTable* row_table() {
    // Built on the first call. Index 0 is pixel at a time, 1 SSE2, 2 AVX2, and index 2 stays a
    // copy of the SSE2 table when the processor lacks AVX2.
    static KitRowTable tables[3];
    static int made = 0;
    if (!made) {
        rows_scalar(&tables[0]);
        // Outside x86-64 GCC builds all three tables stay pixel at a time.
        tables[1] = tables[2] = tables[0];
#if defined(__GNUC__) && defined(__x86_64__)
        kit_rows_sse2(&tables[1]);
        tables[2] = tables[1];
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx2")) kit_rows_avx2(&tables[2]);
#endif
        made = 1;
    }
    if (!(kit_fast_paths & KIT_FAST_VECTOR)) return &tables[0];
    return &tables[(kit_fast_paths & KIT_FAST_WIDE) ? 2 : 1];
}

bool kit_span_setup(KitSpan* sp, int trans, int soft_alpha) {
    int mode = kit_draw.blend_mode;
    // Any mode other than alpha and additive draws as none.
    if (mode != KIT_BLEND_ALPHA && mode != KIT_BLEND_ADD) mode = KIT_BLEND_NONE;
    int p = kit_draw.blend_param < 0 ? 0 : kit_draw.blend_param > 255 ? 255 : kit_draw.blend_param;
    sp->alpha = weight(p);
    sp->br = weight(kit_draw.bright_r);
    sp->bg = weight(kit_draw.bright_g);
    sp->bb = weight(kit_draw.bright_b);
    sp->opaque_mask = trans ? 0 : 0xff000000u;
    bool bright = sp->br != 256 || sp->bg != 256 || sp->bb != 256;
    // Blending at strength 0 would draw nothing. The callers treat false as a drawing that
    // succeeded and skip the work.
    if (mode != KIT_BLEND_NONE && p == 0) return false;
    // With no blending, no brightness and only on/off alpha, the plain copy routine is enough.
    sp->plain = mode == KIT_BLEND_NONE && !bright && (!soft_alpha || !trans);
    // a binary source alpha (0 or 255): a visible pixel's weight w(a)
    int binary = !soft_alpha || !trans;
    // The weight of a visible pixel. With alpha blending at strength 128, sp->alpha is 129, a =
    // (255 * 129) >> 8 = 128 and the weight is 129.
    int a = mode == KIT_BLEND_NONE ? 255 : (255 * sp->alpha) >> 8;
    sp->weight = weight(a);
    const KitRowTable* t = row_table();
    const KitRowFns& f = sp->plain ? t->copy : t->blend[mode][bright ? 1 : 0][binary];
    sp->fn = f.row;
    sp->blit = f.blit;
    sp->lines = f.lines;
    return true;
}

void kit_fill_row(uint32_t* dst, int n, uint32_t color, const KitSpan* sp) {
    uint32_t row[256];
    // The colour row is filled once, at most 256 wide, and the same source serves every chunk.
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
    // Each edge is clamped to the target. An area with x1 >= x2 or y1 >= y2 leaves an empty clip,
    // and the drawing calls then draw nothing.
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
        // Black with alpha 255, which is why the target can then count as opaque.
        for (int x = 0; x < kit_draw.w; x++) row[x] = 0xff000000u;
    }
    kit_draw.opaque = 1;
    // Clearing the back buffer also shows the picture on the whole screen again, undoing an
    // earlier present stretch.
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
    // Stored as given; kit_span_setup clamps the strength and treats unknown modes as none.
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
    // Alpha is always 255, and each channel keeps only its low 8 bits, so r = 300 becomes 44.
    return 0xff000000u | (uint32_t)(r & 255) << 16 | (uint32_t)(g & 255) << 8 | (uint32_t)(b & 255);
}

// ---------------------------------------------------------------- images

// Every pixel goes through the row routine on its own, so a row may be cut
// into pieces: the transparent runs are left out where they may be.
void kit_blit(const KitImage* im, int x0, int y0, int x1, int y1, int c0, int cdir, int r0,
              int rdir, int swap, const KitSpan* sp) {
    // The image's transparent runs are only used for rows that are not swapped and when
    // kit_may_skip_hidden allows skipping for this span.
    KitBlitRows b = {kit_draw.pixels + (size_t)y0 * kit_draw.pitch + x0, im->pixels,
                     kit_draw.pitch, im->pitch, y1 - y0, x1 - x0, c0, cdir, r0, rdir, swap,
                     im->runs && !swap && kit_may_skip_hidden(sp) ? im : nullptr};
    sp->blit(&b, sp);
}

int KitDrawImage(int x, int y, int handle, int trans) {
    KitImage* im = kit_image(handle);
    // A target cannot be drawn onto itself.
    if (!im || (im->is_screen && im->pixels == kit_draw.pixels)) return -1;
    KitSpan sp;
    if (!kit_span_setup(&sp, trans, im->soft_alpha)) return 0;
    int x0 = x > kit_draw.clip_x1 ? x : kit_draw.clip_x1;
    int y0 = y > kit_draw.clip_y1 ? y : kit_draw.clip_y1;
    // Added in 64 bits so that a position near the int limit cannot overflow past the clip.
    int x1 = (int64_t)x + im->w < kit_draw.clip_x2 ? x + im->w : kit_draw.clip_x2;
    int y1 = (int64_t)y + im->h < kit_draw.clip_y2 ? y + im->h : kit_draw.clip_y2;
    if (x0 >= x1 || y0 >= y1) return 0;
    // c0 and r0 are the image offsets clipped away on the left and top; both directions are 1,
    // with no swap.
    kit_blit(im, x0, y0, x1, y1, x0 - x, 1, y0 - y, 1, 0, &sp);
    return 0;
}

// Source coordinate of target pixel p for a stretch of size n from origin o
// onto d pixels (d may be negative: mirrored), nearest sampling.
static inline int stretch_coord(int p, int o, int d, int n) {
    // Samples at the centre of target pixel p. For d = 640 and n = 320, p = 0 gives 320 / 1280 =
    // 0, and p = 639 gives 1279 * 320 / 1280 = 319.
    int64_t num = (int64_t)(2 * (int64_t)(p - o) + 1) * n;
    int64_t den = 2 * (int64_t)d;
    int64_t q = num / den;
    // Division truncates toward zero, so a negative quotient is moved down: -3 / 2 gives -1, and
    // this makes it -2.
    if ((num % den != 0) && ((num < 0) != (den < 0))) q--;  // floor
    return (int)q;
}

// Bilinear sample (8-bit fractions) of image im at fixed-point (u, v).
static uint32_t bilinear_sample(const KitImage* im, int u8, int v8) {
    // Coordinates are clamped to the image, so the samples at an edge repeat the edge pixels.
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
        // Two 8-bit fractions make a 16-bit product: with fx = fy = 128 and the four corners 0,
        // 255, 0, 255, the channel becomes (32640 * 256) >> 16 = 127.
        int c = (top * (256 - fy) + bot * fy) >> 16;
        out |= (uint32_t)c << sh;
    }
    return out;
}

// The frame's stretch: the picture of an off-screen target becomes the back
// buffer's, shown on the screen at (x1, y1)-(x2, y2).
static void present_stretch(int x1, int y1, int x2, int y2, const KitImage* src) {
    // A picture of the same size is copied row by row unchanged.
    if (src->w == KIT_PICTURE_W && src->h == KIT_PICTURE_H) {
        for (int y = 0; y < KIT_PICTURE_H; y++)
            memcpy(kit_back_pixels + (size_t)y * KIT_PICTURE_W, src->pixels + (size_t)y * src->pitch,
                   KIT_PICTURE_W * 4);
    } else {
        int ucol[KIT_PICTURE_W];
        // Otherwise the whole 640x480 picture is sampled nearest from the source; x1..y2 only says
        // where it is shown.
        for (int x = 0; x < KIT_PICTURE_W; x++) ucol[x] = stretch_coord(x, 0, KIT_PICTURE_W, src->w);
        for (int y = 0; y < KIT_PICTURE_H; y++) {
            const uint32_t* row = src->pixels + (size_t)stretch_coord(y, 0, KIT_PICTURE_H, src->h) * src->pitch;
            for (int x = 0; x < KIT_PICTURE_W; x++)
                kit_back_pixels[(size_t)y * KIT_PICTURE_W + x] = row[ucol[x]] | 0xff000000u;
        }
    }
    kit_back_opaque = kit_draw.opaque = 1;  // every pixel written with alpha 255
    // Kept in order whichever corners were given, so a reversed rectangle is not shown mirrored.
    kit_screen.present_x1 = x1 < x2 ? x1 : x2;
    kit_screen.present_x2 = x1 < x2 ? x2 : x1;
    kit_screen.present_y1 = y1 < y2 ? y1 : y2;
    kit_screen.present_y2 = y1 < y2 ? y2 : y1;
}

int KitDrawImageStretched(int x1, int y1, int x2, int y2, int handle, int trans) {
    KitImage* im = kit_image(handle);
    if (!im || (im->is_screen && im->pixels == kit_draw.pixels)) return -1;
    // A rectangle of no width or no height draws nothing.
    if (x1 == x2 || y1 == y2) return 0;
    // Any screen drawn onto the back buffer becomes the present stretch, which ignores trans,
    // blending, brightness and the draw area.
    if (kit_draw.target == KIT_SCREEN_BACK && im->is_screen) {
        present_stretch(x1, y1, x2, y2, im);
        return 0;
    }
    KitSpan sp;
    // Bilinear filtering mixes neighbouring alphas, so it is set up as soft alpha.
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
    // Shared buffers of 4096 columns; a wider span on the target is refused with -1.
    static int ucol[4096];
    static uint32_t row[4096];
    if (n > 4096) return -1;
    bool bilinear = kit_draw.filter == KIT_FILTER_BILINEAR;
    int dx = x2 - x1, dy = y2 - y1;
    for (int i = 0; i < n; i++) {
        // Eight-bit fixed point at the pixel centre, less half a source pixel. For dx = 640 and w
        // = 320, the first column gives 64 - 128 = -64, which is clamped to 0.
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
        // Each target row goes through the span routine, so blending and brightness apply as for
        // any image.
        sp.fn(kit_draw.pixels + (size_t)py * kit_draw.pitch + x0, row, n, &sp);
    }
    return 0;
}
