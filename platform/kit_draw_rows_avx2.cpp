// The row routines eight pixels at a time with AVX2 (see kit_draw_rows.h),
// used only when the processor has it. Everything after the target pragma
// is compiled for AVX2, so every header is included before it.
#include <cstdint>

#include "platform/kit_internal.h"

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

// The primitives that fill_row_table is built over, for eight 32-bit pixels in one 256-bit
// register; KitSse2 gives the same names for four pixels.
struct KitAvx2 {
    typedef __m256i reg;
    enum { N = 8 };
    static inline reg load(const uint32_t* p) { return _mm256_loadu_si256((const __m256i*)p); }
    static inline void store(uint32_t* p, reg r) { _mm256_storeu_si256((__m256i*)p, r); }
    static inline reg set1(uint32_t x) { return _mm256_set1_epi32((int)x); }
    // Repeats a, b, c, d in every 64-bit group, so after a pixel's bytes are widened to 16 bits
    // each, the four channels of every pixel meet the same four values.
    static inline reg set4x16(int a, int b, int c, int d) {
        return _mm256_setr_epi16((short)a, (short)b, (short)c, (short)d, (short)a, (short)b, (short)c,
                                 (short)d, (short)a, (short)b, (short)c, (short)d, (short)a, (short)b,
                                 (short)c, (short)d);
    }
    static inline reg zero() { return _mm256_setzero_si256(); }
    static inline reg or_(reg a, reg b) { return _mm256_or_si256(a, b); }
    static inline reg and_(reg a, reg b) { return _mm256_and_si256(a, b); }
    // blendv takes each byte from its second operand where the mask byte's top bit is set, so the
    // operands are swapped to make m pick a; m must be whole lanes of all ones or zeros, as
    // cmpeq32 gives.
    static inline reg select(reg m, reg a, reg b) { return _mm256_blendv_epi8(b, a, m); }
    // AVX2 unpacks and packs inside each 128-bit half, so unpacklo8/unpackhi8 followed by packus16
    // puts every pixel back in its own lane.
    static inline reg unpacklo8(reg a, reg b) { return _mm256_unpacklo_epi8(a, b); }
    static inline reg unpackhi8(reg a, reg b) { return _mm256_unpackhi_epi8(a, b); }
    static inline reg packus16(reg a, reg b) { return _mm256_packus_epi16(a, b); }
    static inline reg mullo16(reg a, reg b) { return _mm256_mullo_epi16(a, b); }
    static inline reg add16(reg a, reg b) { return _mm256_add_epi16(a, b); }
    static inline reg sub16(reg a, reg b) { return _mm256_sub_epi16(a, b); }
    template <int K> static inline reg srli16(reg a) { return _mm256_srli_epi16(a, K); }
    template <int K> static inline reg srli32(reg a) { return _mm256_srli_epi32(a, K); }
    static inline reg add32(reg a, reg b) { return _mm256_add_epi32(a, b); }
    static inline reg cmpeq32(reg a, reg b) { return _mm256_cmpeq_epi32(a, b); }
    static inline reg adds8(reg a, reg b) { return _mm256_adds_epu8(a, b); }
    // Shuffle 0xff copies the fourth 16-bit word of each 64-bit group to all four: a widened
    // 0x80102030 (words 0x30, 0x20, 0x10, 0x80) becomes four 0x80.
    static inline reg alpha16(reg a) {
        return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(a, 0xff), 0xff);
    }
    static inline reg madd16(reg a, reg b) { return _mm256_madd_epi16(a, b); }
    // Eight values stepping by dx, wrapping modulo 2^32: x = 100, dx = 3 gives 100, 103, ... 121.
    static inline reg ramp(uint32_t x, uint32_t dx) {
        return _mm256_setr_epi32((int)x, (int)(x + dx), (int)(x + 2 * dx), (int)(x + 3 * dx),
                                 (int)(x + 4 * dx), (int)(x + 5 * dx), (int)(x + 6 * dx),
                                 (int)(x + 7 * dx));
    }
    // Reads the eight pixels with scalar loads; each 64-bit half holds two indices, the lower lane
    // in its low 32 bits, and indices are taken as unsigned.
    static inline __attribute__((always_inline)) reg gather(const uint32_t* pix, reg index) {
        __m128i lo = _mm256_castsi256_si128(index), hi = _mm256_extracti128_si256(index, 1);
        uint64_t a = (uint64_t)_mm_cvtsi128_si64(lo), b = (uint64_t)_mm_extract_epi64(lo, 1);
        uint64_t c = (uint64_t)_mm_cvtsi128_si64(hi), d = (uint64_t)_mm_extract_epi64(hi, 1);
        return _mm256_setr_epi32((int)pix[(uint32_t)a], (int)pix[a >> 32], (int)pix[(uint32_t)b],
                                 (int)pix[b >> 32], (int)pix[(uint32_t)c], (int)pix[c >> 32],
                                 (int)pix[(uint32_t)d], (int)pix[d >> 32]);
    }
    // Signed m > lane number: m = 3 sets lanes 0 to 2; m of 0 or less sets none, 8 or more sets
    // all.
    static inline reg lanes_below(int m) {
        return _mm256_cmpgt_epi32(_mm256_set1_epi32(m), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    }
    // Only the first m pixels are read; the other lanes come back zero and their memory is not
    // touched.
    static inline reg load_part(const uint32_t* p, int m) {
        return _mm256_maskload_epi32((const int*)p, lanes_below(m));
    }
    static inline void store_part(uint32_t* p, reg r, int m) {
        _mm256_maskstore_epi32((int*)p, lanes_below(m), r);
    }
    // Lanes at or past m stay zero; the hardware gather scales each index by 4 bytes.
    static inline reg gather_part(const uint32_t* pix, reg index, int m) {
        return _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), (const int*)pix, index,
                                           lanes_below(m), 4);
    }
};

#include "platform/kit_draw_rows.h"

// Fills the table with the row routines built for eight pixels at a time.
void kit_rows_avx2(KitRowTable* table) { fill_row_table<KitAvx2>(table); }

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#else
// Without GCC or clang on x86-64 the table is left as it is.
void kit_rows_avx2(KitRowTable* table) {}
#endif
