// Scratch folders and small hand-made map files for the map tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with its
// contents when the fixture ends; the working directory is moved into it and
// back, since the game reads "data/..." relative to it.
struct ScratchFolder {
    std::string path;
    std::string old_cwd;
};
void scratch_enter(ScratchFolder* f);
void scratch_leave(ScratchFolder* f);

// Writes raw bytes to a file (made with its parent folders).
void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes);

// A 20-byte header followed by data.
std::vector<uint8_t> fmf_bytes(const char id[4], uint32_t data_size, uint32_t width, uint32_t height,
                               uint8_t layers, uint8_t bits, const std::vector<uint8_t>& data);

// A small map of 16-bit cells under construction: layer-major, every cell
// empty (0xFFFF) at first.
struct SmallMap {
    int w, h, layers;
    std::vector<uint16_t> cells;
};
SmallMap small_map(int w, int h, int layers);
void set_chip(SmallMap* m, int layer, int c, int r, int chip);
void set_raw(SmallMap* m, int layer, int c, int r, uint16_t value);
// Writes the map as data/map/stageNN/<name>.fmf, and a 2 x 2 background grid
// file beside it unless one is there.
void write_area_map(const SmallMap& m, int area, const char* name);
