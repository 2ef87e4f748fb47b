// Writes FMF layered tile-map files, the format the game's map reader reads.
#pragma once
#include <cstdint>

constexpr uint16_t FMF_EMPTY_CELL = 0xFFFF;  // the editor's empty cell

// Cell value naming a chip of the 16-wide chip sheet (row high byte, column
// low byte); also how layer-3 map codes and layer-4 wave codes are stored.
uint16_t fmf_chip_value(int32_t chip);

// Writes a 16-bit-per-cell file; cells are layer-major, then rows from the
// top, then columns from the left. False when the file cannot be written.
bool write_fmf(const char *path, uint32_t width, uint32_t height, uint8_t layer_count,
               const uint16_t *cells);

// Writes an 8-bit-per-cell file (chips 0-15 only; 16..255 are empty cells).
bool write_fmf8(const char *path, uint32_t width, uint32_t height, uint8_t layer_count,
                const uint8_t *cells);
