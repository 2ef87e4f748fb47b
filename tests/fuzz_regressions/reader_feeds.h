// Feeds for the readers of outside data: each one puts the bytes where the
// game reads them (paths relative to the working folder) and calls the real
// reader, then whatever uses what it read. They check nothing but survival;
// the sanitizers do the rest. The fuzz targets under fuzz/ and the
// regression tests of this folder call the same feeds, so a saved input
// replays exactly as the fuzzer ran it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Makes a fresh scratch folder under the system's temporary folder, moves
// the working folder into it and starts the kit headless. False on failure.
bool feed_enter_scratch(const char* tag);
// Back to the old working folder; the scratch folder is removed.
void feed_leave_scratch();

// Byte 0 picks the area (low 6 bits) and whether the rest is the area's
// background grid file (bit 7) or its map file; the other file is a small
// valid one. Then the area's maps are loaded as an area begins.
void feed_fmf(const uint8_t* data, size_t size);
// The bytes are "data/balance.txt"; the table is loaded and used.
void feed_balance(const uint8_t* data, size_t size);
// Byte 0 picks one settings file under "option/"; the rest is its content.
void feed_options(const uint8_t* data, size_t size);
// Byte 0 picks a score, time or screenshot counter file; the rest is it.
void feed_records(const uint8_t* data, size_t size);
// The bytes are save slots 0 and 1; both are read, and the slot lists filled.
void feed_save_slot(const uint8_t* data, size_t size);
// Byte 0 is a line buffer size for the kit's line reader; the rest is every
// text the game reads by lines (story, staff roll, pause help, trapped text).
void feed_text_lines(const uint8_t* data, size_t size);
// The bytes are a PNG, loaded whole and cut into tiles.
void feed_png(const uint8_t* data, size_t size);
// The bytes are a WAV effect (or, for feed_ogg, an Ogg Vorbis track), loaded,
// played once and looped through the mixer for a while.
void feed_wav(const uint8_t* data, size_t size);
void feed_ogg(const uint8_t* data, size_t size);
// The bytes are the store file; it is read, queried and written back.
void feed_store(const uint8_t* data, size_t size);
// The bytes are the automatic save slot. It is loaded, its area played for a
// few frames on the stand-in maps (written on the first call) and cleared;
// the next area's automatic save must load again. Aborts when it does not.
void feed_save_slot_play(const uint8_t* data, size_t size);

// Writes a file whole, making its folders.
void feed_put_file(const char* path, const void* data, size_t size);

// The bytes of an FMF file: the 20-byte header, then the cells (layer-major,
// then rows, then columns), each 1 or 2 bytes little-endian as bits says.
std::vector<uint8_t> fmf_file_bytes(uint32_t w, uint32_t h, uint8_t layers, uint8_t bits,
                                    const std::vector<uint16_t>& cells);

// Convenience for the tests: the same feeds over a string of bytes.
inline void feed_bytes(void (*feed)(const uint8_t*, size_t), const std::string& bytes)
{
    feed((const uint8_t*)bytes.data(), bytes.size());
}
