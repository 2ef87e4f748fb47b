// FMF writer: a 20-byte little-endian header and the layers one after another.
#include "tools/standin/fmf_writer.h"

#include <cstdio>

// Packs a chip index as row in the high byte and column in the low byte of a 16-wide sheet; chip
// 37 gives row 2, column 5, so 0x0205.
uint16_t fmf_chip_value(int32_t chip) { return (uint16_t)(((chip / 16) << 8) | (chip % 16)); }

// Stores v least significant byte first, the order every header field uses.
static void put_u32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)(v >> 16);
    p[3] = (uint8_t)(v >> 24);
}

static bool write_file(const char *path, uint32_t width, uint32_t height, uint8_t layers,
                       uint8_t bits, const void *cells)
{
    // Byte count of the cell data, also stored at offset 4; 20 x 15 cells, 4 layers, 16 bits gives
    // 20*15*4*2 = 2400.
    uint32_t size = width * height * layers * (bits / 8);
    uint8_t head[20] = {'F', 'M', 'F', '_'};
    put_u32(head + 4, size);
    put_u32(head + 8, width);
    put_u32(head + 12, height);
    head[16] = 32;
    head[17] = 32;
    head[18] = layers;
    head[19] = bits;
    FILE *f = fopen(path, "wb");
    if (!f) return false;
    bool ok = fwrite(head, 1, sizeof head, f) == sizeof head;
    // 8-bit cells go out in one write; 16-bit cells go out low byte then high byte each, so the
    // file is little-endian on any host.
    if (bits == 8) {
        ok = ok && fwrite(cells, 1, size, f) == size;
    } else {
        const uint16_t *c = (const uint16_t *)cells;
        for (uint32_t i = 0; ok && i < size / 2; i++) {
            uint8_t le[2] = {(uint8_t)c[i], (uint8_t)(c[i] >> 8)};
            ok = fwrite(le, 1, 2, f) == 2;
        }
    }
    // The file is closed even after a failed write, and either failure makes the result false.
    return fclose(f) == 0 && ok;
}

bool write_fmf(const char *path, uint32_t width, uint32_t height, uint8_t layer_count,
               const uint16_t *cells)
{
    return write_file(path, width, height, layer_count, 16, cells);
}

bool write_fmf8(const char *path, uint32_t width, uint32_t height, uint8_t layer_count,
                const uint8_t *cells)
{
    return write_file(path, width, height, layer_count, 8, cells);
}
