// Fuzz target: PNG images through the kit.
//
// Every chunk of a PNG carries a CRC that the decoder checks first, so the
// mutator mends the CRCs after each mutation; otherwise nearly every mutated
// header would be refused before the image is looked at.
#include <zlib.h>

#include "fuzz/fuzz_target.h"

FUZZ_TARGET(feed_png)

static uint32_t be32(const uint8_t* p)
{
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size,
                                          unsigned int seed)
{
    size = LLVMFuzzerMutate(data, size, max_size);
    size_t pos = 8;  // after the signature
    while (pos + 12 <= size) {
        uint32_t length = be32(data + pos);
        if (length > size - pos - 12) break;
        uint32_t crc = (uint32_t)crc32(0, data + pos + 4, length + 4);
        uint8_t* at = data + pos + 8 + length;
        for (int i = 0; i < 4; i++) at[i] = (uint8_t)(crc >> (24 - 8 * i));
        pos += 12 + length;
    }
    return size;
}
