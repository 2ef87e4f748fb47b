// The row routines written once over a vector of pixels, for the files of
// each instruction set (kit_draw_rows_sse2.cpp, kit_draw_rows_avx2.cpp),
// which define the vector type V before including this file; and the loops
// over the rows of a drawing, which kit_draw.cpp shares.
//
// The arithmetic is the scalar routines' of kit_draw.cpp, on 16-bit lanes of
// the unpacked bytes (every lane value stays below 65536), so the pixels are
// exactly theirs. Unpacking and packing work within 128-bit halves, which
// keeps the pixels in order on any width.
//
// V provides: reg; N (pixels per reg); load, store, set1, set4x16 (four
// 16-bit lanes repeated per pixel), zero; or_, and_, select(mask, a, b);
// unpacklo8, unpackhi8, packus16; mullo16, add16, sub16, srli16<k>;
// srli32<k>, add32, cmpeq32, adds8 (saturating bytes); alpha16 (each pixel's
// alpha in its four lanes); madd16; ramp(x, dx) (x + i * dx in lane i);
// gather(pixels, indices); load_part, store_part, gather_part (the first m
// < N lanes only, the others zero).
//
// Nothing from the standard library is instantiated here: the AVX2 file
// compiles all of this for its own instruction set.
#pragma once
#include <cstdint>

#include "platform/kit_internal.h"

// The loops over the rows, shared with the pixel-at-a-time routines of
// kit_draw.cpp: row(dst, src, n) for each piece of a KitBlitRows, and
// line(dst, u, v, n) for each row of a KitLineRows.
template <class Row>
static inline void blit_rows(const KitBlitRows* b, Row row) {
    uint32_t buf[256];
    // image pixels src[0], src[step], ... onto dst, through buf
    auto gathered = [&](uint32_t* dst, const uint32_t* src, ptrdiff_t step, int n) {
        for (int at = 0; at < n; at += 256) {
            int k = n - at < 256 ? n - at : 256;
            for (int i = 0; i < k; i++) buf[i] = src[(at + i) * step];
            row(dst + at, buf, k);
        }
    };
    uint32_t* dst = b->dst;
    for (int j = 0; j < b->rows; j++, dst += b->dst_pitch) {
        if (b->swap) {  // the target row is an image column
            gathered(dst, b->pix + (ptrdiff_t)b->r0 * b->pitch + (b->c0 + b->cdir * j),
                     (ptrdiff_t)b->rdir * b->pitch, b->n);
            continue;
        }
        const int image_row = b->r0 + b->rdir * j;
        const uint32_t* src = b->pix + (ptrdiff_t)image_row * b->pitch;
        // image columns [lo, hi) drawn; column c lands on dst[(c - c0) * cdir]
        const int lo = b->cdir > 0 ? b->c0 : b->c0 - b->n + 1, hi = lo + b->n;
        auto piece = [&](int a, int e) {
            if (b->cdir > 0) row(dst + (a - b->c0), src + a, e - a);
            else gathered(dst + (b->c0 - (e - 1)), src + e - 1, -1, e - a);
        };
        if (!b->runs_of) {
            piece(lo, hi);
            continue;
        }
        int count;
        const uint32_t* run = kit_row_runs(b->runs_of, image_row, &count);
        for (int k = 0; k < count; k++) {
            int a = (int)(run[k] & 0xffff), e = (int)(run[k] >> 16);
            if (a < lo) a = lo;
            if (e > hi) e = hi;
            if (a < e) piece(a, e);
        }
    }
}

template <class Line>
static inline void line_rows(const KitLineRows* l, Line line) {
    for (int r = 0; r < l->rows; r++) {
        const int k = l->first[r];
        if (k > l->last[r]) continue;
        uint32_t u = (uint32_t)(l->u0 + l->uy * r + l->ux * k);
        uint32_t v = (uint32_t)(l->v0 + l->vy * r + l->vx * k);
        line(l->dst + (size_t)r * l->dst_pitch + k, u, v, l->last[r] - k + 1);
    }
}

template <class V>
struct RowConsts {
    typename V::reg mask, opaque, strength, bright, weight, w256;
};

template <class V>
static inline RowConsts<V> row_consts(const KitSpan* sp) {
    RowConsts<V> k;
    k.mask = V::set1(sp->opaque_mask);
    k.opaque = V::set1(0xff000000u);
    k.strength = V::set4x16(sp->alpha, sp->alpha, sp->alpha, sp->alpha);
    k.bright = V::set4x16(sp->bb, sp->bg, sp->br, 0);
    k.weight = V::set4x16(sp->weight, sp->weight, sp->weight, sp->weight);
    k.w256 = V::set4x16(256, 256, 256, 256);
    return k;
}

// Source pixels with alpha 0 (after the transparency mask): all lanes set.
template <class V>
static inline typename V::reg hidden(typename V::reg s) {
    return V::cmpeq32(V::template srli32<24>(s), V::zero());
}

// The plain copy of visible pixels.
template <class V>
struct CopyOp {
    static inline typename V::reg px(typename V::reg s, typename V::reg d, const RowConsts<V>& k) {
        s = V::or_(s, k.mask);
        return V::select(hidden<V>(s), d, V::or_(s, k.opaque));
    }
};

// MODE 0 none, 1 alpha, 2 additive. BINARY: the source alpha is 0 or 255,
// so a visible pixel's weight is the constant k.weight (256 without
// blending) and a hidden one leaves the target as it is.
template <class V, int MODE, bool BRIGHT, bool BINARY>
struct BlendOp {
    static inline typename V::reg px(typename V::reg s, typename V::reg d, const RowConsts<V>& k) {
        typedef typename V::reg reg;
        s = V::or_(s, k.mask);
        const reg z = V::zero();
        reg slo = V::unpacklo8(s, z), shi = V::unpackhi8(s, z);
        reg wlo = k.weight, whi = k.weight;
        if (!BINARY) {
            wlo = V::alpha16(slo);
            whi = V::alpha16(shi);
            if (MODE != 0) {
                wlo = V::template srli16<8>(V::mullo16(wlo, k.strength));
                whi = V::template srli16<8>(V::mullo16(whi, k.strength));
            }
            wlo = V::add16(wlo, V::template srli16<7>(wlo));
            whi = V::add16(whi, V::template srli16<7>(whi));
        }
        if (BRIGHT) {
            slo = V::template srli16<8>(V::mullo16(slo, k.bright));
            shi = V::template srli16<8>(V::mullo16(shi, k.bright));
        }
        reg out;
        if (MODE == 2) {  // d + (c * w >> 8), at most 255
            reg tlo = V::template srli16<8>(V::mullo16(slo, wlo));
            reg thi = V::template srli16<8>(V::mullo16(shi, whi));
            out = V::adds8(d, V::packus16(tlo, thi));
        } else if (MODE == 0 && BINARY) {  // weight 256: the source itself
            out = V::packus16(slo, shi);
        } else {  // (c * w + d * (256 - w)) >> 8
            reg dlo = V::unpacklo8(d, z), dhi = V::unpackhi8(d, z);
            reg rlo = V::add16(V::mullo16(slo, wlo), V::mullo16(dlo, V::sub16(k.w256, wlo)));
            reg rhi = V::add16(V::mullo16(shi, whi), V::mullo16(dhi, V::sub16(k.w256, whi)));
            out = V::packus16(V::template srli16<8>(rlo), V::template srli16<8>(rhi));
        }
        if (BINARY) out = V::select(hidden<V>(s), d, out);
        return V::or_(out, k.opaque);
    }
};

// A row of m < N pixels: only m pixels are read and written.
template <class V, class Op>
static inline void row_tail(uint32_t* dst, const uint32_t* src, int m, const RowConsts<V>& k) {
    V::store_part(dst, Op::px(V::load_part(src, m), V::load_part(dst, m), k), m);
}

// A row of at least N pixels ends with a step over its last N, overlapping
// the one before: those pixels are worked out from the target as it was, at
// the start, so the overlap is written twice with the same values.
template <class V, class Op>
static inline void row_run(uint32_t* dst, const uint32_t* src, int n, const RowConsts<V>& k) {
    typedef typename V::reg reg;
    if (n < V::N) {
        row_tail<V, Op>(dst, src, n, k);
        return;
    }
    const int e = n - V::N;
    const reg last = Op::px(V::load(src + e), V::load(dst + e), k);
    for (int i = 0; i < e; i += V::N)
        V::store(dst + i, Op::px(V::load(src + i), V::load(dst + i), k));
    V::store(dst + e, last);
}

template <class V, class Op>
static void row_fn(uint32_t* dst, const uint32_t* src, int n, const KitSpan* sp) {
    const RowConsts<V> k = row_consts<V>(sp);
    row_run<V, Op>(dst, src, n, k);
}

template <class V, class Op>
static void blit_fn(const KitBlitRows* b, const KitSpan* sp) {
    const RowConsts<V> k = row_consts<V>(sp);
    blit_rows(b, [&](uint32_t* dst, const uint32_t* src, int n) { row_run<V, Op>(dst, src, n, k); });
}

// Image pixels along a line: column and row go in the two 16-bit halves of
// a lane, and one multiply-add makes row * pitch + column.
template <class V>
struct LineConsts {
    typename V::reg du, dv, step_u, step_v, high, weights;
};

template <class V>
static inline LineConsts<V> line_consts(const KitLineRows* l) {
    LineConsts<V> c;
    c.du = V::ramp(0, (uint32_t)l->ux);
    c.dv = V::ramp(0, (uint32_t)l->vx);
    c.step_u = V::set1((uint32_t)l->ux * V::N);
    c.step_v = V::set1((uint32_t)l->vx * V::N);
    c.high = V::set1(0xffff0000u);
    c.weights = V::set1((uint32_t)l->pitch << 16 | 1);
    return c;
}

template <class V>
static inline typename V::reg line_index(typename V::reg u, typename V::reg v, const LineConsts<V>& c) {
    return V::madd16(V::or_(V::template srli32<16>(u), V::and_(v, c.high)), c.weights);
}

template <class V, class Op>
static inline void line_run(uint32_t* dst, const uint32_t* pix, uint32_t u, uint32_t v,
                            uint32_t du, uint32_t dv, int n, const RowConsts<V>& k,
                            const LineConsts<V>& c) {
    typedef typename V::reg reg;
    reg U = V::add32(V::set1(u), c.du), W = V::add32(V::set1(v), c.dv);
    if (n < V::N) {
        reg s = V::gather_part(pix, line_index<V>(U, W, c), n);
        V::store_part(dst, Op::px(s, V::load_part(dst, n), k), n);
        return;
    }
    const int e = n - V::N;  // the last step overlaps, as in row_run
    const reg last_u = V::add32(V::set1(u + (uint32_t)e * du), c.du);
    const reg last_v = V::add32(V::set1(v + (uint32_t)e * dv), c.dv);
    const reg last = Op::px(V::gather(pix, line_index<V>(last_u, last_v, c)), V::load(dst + e), k);
    for (int i = 0; i < e; i += V::N) {
        V::store(dst + i, Op::px(V::gather(pix, line_index<V>(U, W, c)), V::load(dst + i), k));
        U = V::add32(U, c.step_u);
        W = V::add32(W, c.step_v);
    }
    V::store(dst + e, last);
}

template <class V, class Op>
static void lines_fn(const KitLineRows* l, const KitSpan* sp) {
    const RowConsts<V> k = row_consts<V>(sp);
    const LineConsts<V> c = line_consts<V>(l);
    line_rows(l, [&](uint32_t* dst, uint32_t u, uint32_t v, int n) {
        line_run<V, Op>(dst, l->pix, u, v, (uint32_t)l->ux, (uint32_t)l->vx, n, k, c);
    });
}

template <class V, class Op>
static inline KitRowFns row_fns() {
    KitRowFns f = {row_fn<V, Op>, blit_fn<V, Op>, lines_fn<V, Op>};
    return f;
}

template <class V, int MODE>
static inline void fill_mode(KitRowTable* t) {
    t->blend[MODE][0][0] = row_fns<V, BlendOp<V, MODE, false, false> >();
    t->blend[MODE][0][1] = row_fns<V, BlendOp<V, MODE, false, true> >();
    t->blend[MODE][1][0] = row_fns<V, BlendOp<V, MODE, true, false> >();
    t->blend[MODE][1][1] = row_fns<V, BlendOp<V, MODE, true, true> >();
}

template <class V>
static inline void fill_row_table(KitRowTable* t) {
    t->copy = row_fns<V, CopyOp<V> >();
    fill_mode<V, 0>(t);
    fill_mode<V, 1>(t);
    fill_mode<V, 2>(t);
}
