// The row routines four pixels at a time with SSE2, which every x86-64
// processor has (see kit_draw_rows.h).
#include "platform/kit_internal.h"

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>

// Same interface as KitAvx2 with four pixels per register; unpacks and packs here span the whole
// register.
struct KitSse2 {
    typedef __m128i reg;
    enum { N = 4 };
    static inline reg load(const uint32_t* p) { return _mm_loadu_si128((const __m128i*)p); }
    static inline void store(uint32_t* p, reg r) { _mm_storeu_si128((__m128i*)p, r); }
    static inline reg set1(uint32_t x) { return _mm_set1_epi32((int)x); }
    static inline reg set4x16(int a, int b, int c, int d) {
        return _mm_setr_epi16((short)a, (short)b, (short)c, (short)d, (short)a, (short)b, (short)c,
                              (short)d);
    }
    static inline reg zero() { return _mm_setzero_si128(); }
    static inline reg or_(reg a, reg b) { return _mm_or_si128(a, b); }
    static inline reg and_(reg a, reg b) { return _mm_and_si128(a, b); }
    // SSE2 has no byte blend, so m picks a through and/andnot/or; m must be all ones or zeros in
    // each lane.
    static inline reg select(reg m, reg a, reg b) {
        return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b));
    }
    static inline reg unpacklo8(reg a, reg b) { return _mm_unpacklo_epi8(a, b); }
    static inline reg unpackhi8(reg a, reg b) { return _mm_unpackhi_epi8(a, b); }
    static inline reg packus16(reg a, reg b) { return _mm_packus_epi16(a, b); }
    static inline reg mullo16(reg a, reg b) { return _mm_mullo_epi16(a, b); }
    static inline reg add16(reg a, reg b) { return _mm_add_epi16(a, b); }
    static inline reg sub16(reg a, reg b) { return _mm_sub_epi16(a, b); }
    template <int K> static inline reg srli16(reg a) { return _mm_srli_epi16(a, K); }
    template <int K> static inline reg srli32(reg a) { return _mm_srli_epi32(a, K); }
    static inline reg add32(reg a, reg b) { return _mm_add_epi32(a, b); }
    static inline reg cmpeq32(reg a, reg b) { return _mm_cmpeq_epi32(a, b); }
    static inline reg adds8(reg a, reg b) { return _mm_adds_epu8(a, b); }
    static inline reg alpha16(reg a) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, 0xff), 0xff); }
    static inline reg madd16(reg a, reg b) { return _mm_madd_epi16(a, b); }
    static inline reg ramp(uint32_t x, uint32_t dx) {
        return _mm_setr_epi32((int)x, (int)(x + dx), (int)(x + 2 * dx), (int)(x + 3 * dx));
    }
    // lo holds lanes 0 and 1, and unpackhi64 moves lanes 2 and 3 down to hi; indices are taken as
    // unsigned.
    static inline __attribute__((always_inline)) reg gather(const uint32_t* pix, reg index) {
        uint64_t lo = (uint64_t)_mm_cvtsi128_si64(index);
        uint64_t hi = (uint64_t)_mm_cvtsi128_si64(_mm_unpackhi_epi64(index, index));
        return _mm_setr_epi32((int)pix[(uint32_t)lo], (int)pix[lo >> 32], (int)pix[(uint32_t)hi],
                              (int)pix[hi >> 32]);
    }
    // Takes m from 1 to 3 and reads exactly m pixels: two through a 64-bit load, else one, with
    // p[2] put in lane 2 when m is 3; p[0] is read whatever m is.
    static inline reg load_part(const uint32_t* p, int m) {
        reg two = m >= 2 ? _mm_loadl_epi64((const __m128i*)p) : _mm_cvtsi32_si128((int)p[0]);
        return m == 3 ? _mm_unpacklo_epi64(two, _mm_cvtsi32_si128((int)p[2])) : two;
    }
    // Writes exactly m pixels; for m = 3 the 8-byte shift brings lane 2 down to be stored at p[2].
    static inline void store_part(uint32_t* p, reg r, int m) {
        if (m >= 2) _mm_storel_epi64((__m128i*)p, r);
        else p[0] = (uint32_t)_mm_cvtsi128_si32(r);
        if (m == 3) p[2] = (uint32_t)_mm_cvtsi128_si32(_mm_srli_si128(r, 8));
    }
    // Lanes at or past m, and lane 3 always, come back zero, as the AVX2 masked gather gives.
    static inline reg gather_part(const uint32_t* pix, reg index, int m) {
        uint64_t lo = (uint64_t)_mm_cvtsi128_si64(index);
        uint32_t p1 = m >= 2 ? pix[lo >> 32] : 0;
        uint32_t p2 = m == 3 ? pix[(uint32_t)_mm_cvtsi128_si32(_mm_srli_si128(index, 8))] : 0;
        return _mm_setr_epi32((int)pix[(uint32_t)lo], (int)p1, (int)p2, 0);
    }
};

#include "platform/kit_draw_rows.h"

// Fills the table with the row routines built for four pixels at a time.
void kit_rows_sse2(KitRowTable* table) { fill_row_table<KitSse2>(table); }
#else
// Off x86-64 or without SSE2 the table is left as it is.
void kit_rows_sse2(KitRowTable* table) {}
#endif
