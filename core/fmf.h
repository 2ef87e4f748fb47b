// FMF layered tile-map files: a 20-byte header followed by every layer's cells.
#pragma once
#include <cstdint>

// The reader record: the header fields in file order, then the owned cell buffer.
struct FmfReader {
    uint32_t identifier;     // "FMF_"
    uint32_t data_size;      // bytes of cell data after the header
    uint32_t width;          // cells per row
    uint32_t height;         // rows
    uint8_t chip_width;      // editor chip size, unused
    uint8_t chip_height;
    uint8_t layer_count;
    uint8_t bits_per_cell;   // 8 or 16
    uint8_t *data;           // data_size bytes, null when none
};

constexpr uint32_t FMF_IDENTIFIER = 0x5F464D46;  // "FMF_" read little-endian
constexpr int FMF_HEADER_SIZE = 20;

// Reads a whole FMF file into the reader (releasing any buffer it held first).
// False for a missing or unreadable file, a short header, a wrong identifier,
// bits per cell other than 8 or 16, more than max_columns x max_rows cells or
// a data size over KIT_MAP_MAX_BYTES (both known from the header, before a
// cell is read), a data size that does not cover every stored layer, or cell
// data shorter than the data size; no buffer is then held.
bool read_fmf(FmfReader *reader, const char *path, uint32_t max_columns, uint32_t max_rows);

// Releases the cell buffer, if any.
void free_map_buffer(FmfReader *reader);

// Raw cell value (0..65535), or -1 when the layer or cell is not stored.
int32_t fmf_cell(const FmfReader *reader, int32_t layer, int32_t x, int32_t y);

// Chip number of an editor cell value (row in the high byte, column in the low
// byte of a 16-wide chip sheet); -1 for a cell that is not stored.
int32_t decode_chip(int32_t value);

// True when the cell value names no chip (its column is 16 or more).
bool fmf_cell_is_empty(int32_t value);

// Short text naming why the last read_fmf failed ("" after a success).
const char *fmf_last_error();
