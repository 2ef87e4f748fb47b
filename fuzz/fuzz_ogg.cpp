// Fuzz target: Ogg Vorbis tracks through the kit's stream and mixer.
//
// Every Ogg page carries a CRC that the reader checks first, so the mutator
// mends the CRCs after each mutation; otherwise nearly every mutated page
// would be skipped before the Vorbis data is looked at.
#include "fuzz/fuzz_target.h"

FUZZ_TARGET(feed_ogg)

// The Ogg CRC: polynomial 0x04c11db7, not reflected, starting at 0.
static uint32_t ogg_crc(const uint8_t* p, size_t n)
{
    static uint32_t table[256];
    if (!table[1])
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i << 24;
            for (int k = 0; k < 8; k++) c = c & 0x80000000u ? c << 1 ^ 0x04c11db7u : c << 1;
            table[i] = c;
        }
    uint32_t crc = 0;
    for (size_t i = 0; i < n; i++) crc = crc << 8 ^ table[(crc >> 24 ^ p[i]) & 255];
    return crc;
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size,
                                          unsigned int seed)
{
    size = LLVMFuzzerMutate(data, size, max_size);
    // A page: "OggS", 22 header bytes with the CRC at 22, the segment count
    // at 26, the segment table, then the body.
    for (size_t pos = 0; pos + 27 <= size; pos++) {
        if (memcmp(data + pos, "OggS", 4) != 0) continue;
        size_t segments = data[pos + 26];
        if (pos + 27 + segments > size) break;
        size_t body = 0;
        for (size_t i = 0; i < segments; i++) body += data[pos + 27 + i];
        size_t page = 27 + segments + body;
        if (pos + page > size) break;
        memset(data + pos + 22, 0, 4);
        uint32_t crc = ogg_crc(data + pos, page);
        for (int i = 0; i < 4; i++) data[pos + 22 + i] = (uint8_t)(crc >> (8 * i));
        pos += page - 1;
    }
    return size;
}
