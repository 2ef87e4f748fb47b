// FMF reader: the whole file goes into one buffer; cells are read out of it.
#include "core/fmf.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/kit.h"

// One buffer for every read: read_fmf empties it on entry, and fmf_fail overwrites it, truncating
// text beyond 95 characters.
static char fmf_error[96];

const char *fmf_last_error() { return fmf_error; }

void free_map_buffer(FmfReader *reader)
{
    if (reader->data) {
        free(reader->data);
        reader->data = nullptr;
    }
}

static uint32_t read_u32_le(const uint8_t *p)
{
    // Each byte is widened before shifting so the top byte's shift by 24 cannot overflow a signed
    // int.
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) |
           ((uint32_t)p[3] << 24);
}

// True when the cell data holds every stored layer in full.
static bool fmf_layers_fit(const FmfReader *r)
{
    // Both factors are below 2^32, so the product always fits 64 bits.
    uint64_t cells = (uint64_t)r->width * r->height;  // < 2^64
    if (r->layer_count == 0 || cells == 0) return true;
    // This early refusal also bounds the next product: cells at most data_size (below 2^32), times
    // at most 255 layers, times 2 bytes stays below 2^41. For example, 100x50 cells, 3 layers at
    // 16 bits need 30000 bytes.
    if (cells > r->data_size) return false;
    uint64_t need = cells * r->layer_count * (r->bits_per_cell / 8);
    return need <= r->data_size;
}

static bool fmf_fail(FmfReader *reader, FILE *f, const char *why)
{
    if (f) fclose(f);
    free_map_buffer(reader);
    snprintf(fmf_error, sizeof fmf_error, "%s", why);
    return false;
}

bool read_fmf(FmfReader *reader, const char *path, uint32_t max_columns, uint32_t max_rows)
{
    free_map_buffer(reader);
    fmf_error[0] = '\0';

    FILE *f = kit_fopen(path, "rb");
    if (!f) return fmf_fail(reader, nullptr, "cannot open the file");

    uint8_t head[FMF_HEADER_SIZE];
    if (fread(head, 1, sizeof head, f) != sizeof head)
        return fmf_fail(reader, f, "header shorter than 20 bytes");
    reader->identifier = read_u32_le(head + 0);
    reader->data_size = read_u32_le(head + 4);
    reader->width = read_u32_le(head + 8);
    reader->height = read_u32_le(head + 12);
    reader->chip_width = head[16];
    reader->chip_height = head[17];
    reader->layer_count = head[18];
    reader->bits_per_cell = head[19];

    if (reader->identifier != FMF_IDENTIFIER)
        return fmf_fail(reader, f, "not an FMF file");
    if (reader->bits_per_cell != 8 && reader->bits_per_cell != 16)
        return fmf_fail(reader, f, "bits per cell not 8 or 16");
    // The header alone refuses a map larger than the caller's tables, or
    // more cell data than any map needs, before a cell is read.
    if (reader->width > max_columns || reader->height > max_rows) {
        char why[sizeof fmf_error];
        snprintf(why, sizeof why, "%ux%u cells, more than %ux%u", (unsigned)reader->width,
                 (unsigned)reader->height, (unsigned)max_columns, (unsigned)max_rows);
        return fmf_fail(reader, f, why);
    }
    if (reader->data_size > KIT_MAP_MAX_BYTES)
        return fmf_fail(reader, f, "more cell data than any map holds");
    if (!fmf_layers_fit(reader))
        return fmf_fail(reader, f, "data size does not cover the layers");

    // Never allocate more than the file can hand over.
    long here = ftell(f);
    if (here < 0 || fseek(f, 0, SEEK_END) != 0)
        return fmf_fail(reader, f, "cannot read the file");
    long end = ftell(f);
    if (end < 0 || fseek(f, here, SEEK_SET) != 0)
        return fmf_fail(reader, f, "cannot read the file");
    // The bytes left after the header are compared before malloc, so a header claiming more data
    // than the file holds never allocates.
    if ((uint64_t)(end - here) < reader->data_size)
        return fmf_fail(reader, f, "cell data shorter than its data size");

    // A zero data size still allocates one byte, so after any success data is non-null and
    // fmf_cell's null test means only "nothing read".
    reader->data = (uint8_t *)malloc(reader->data_size ? reader->data_size : 1);
    if (!reader->data) return fmf_fail(reader, f, "out of memory");
    if (fread(reader->data, 1, reader->data_size, f) != reader->data_size)
        return fmf_fail(reader, f, "cell data shorter than its data size");
    fclose(f);
    return true;
}

int32_t fmf_cell(const FmfReader *reader, int32_t layer, int32_t x, int32_t y)
{
    if (!reader->data || layer < 0 || x < 0 || y < 0) return -1;
    if ((uint32_t)layer >= reader->layer_count || (uint32_t)x >= reader->width ||
        (uint32_t)y >= reader->height)
        return -1;
    uint64_t bytes = reader->bits_per_cell == 8 ? 1 : 2;
    uint64_t cells = (uint64_t)reader->width * reader->height;
    // Layers are stored one after another, each row by row; for example, width 10, height 5, 16
    // bits, layer 1, x 3, y 2 gives (50 + 20 + 3) * 2 = 146.
    uint64_t at = ((uint64_t)layer * cells + (uint64_t)y * reader->width + (uint64_t)x) * bytes;
    // Any read that would reach past data_size returns -1 instead of touching bytes beyond the
    // buffer.
    if (at + bytes > reader->data_size) return -1;
    const uint8_t *p = reader->data + at;
    // Sixteen-bit cells are little-endian, the low byte first.
    return bytes == 1 ? p[0] : (int32_t)(p[0] | (p[1] << 8));
}

int32_t decode_chip(int32_t value)
{
    if (fmf_cell_is_empty(value)) return -1;
    // For example, 515 (high byte 2, low byte 3) gives 2 * 16 + 3 = 35. The -1 of an unstored cell
    // is not empty by the test, since -1 % 256 is -1, but still yields 0 * 16 - 1 = -1.
    return (value / 256) * 16 + value % 256;
}

// A negative value leaves a negative remainder, so it never counts as empty here.
bool fmf_cell_is_empty(int32_t value) { return value % 256 >= 16; }
