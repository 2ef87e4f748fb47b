/*
 * Builds the test ground for the map tests. It makes a temporary scratch folder and makes it the
 * working directory, writes raw file bytes and hand-built file headers, and writes layer-major
 * cell grids out as an area's map and background files. scratch_leave undoes scratch_enter, so the
 * two run in that order. write_area_map writes to relative paths, so its files land in the folder
 * that scratch_enter entered.
 */
#include "map_files.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tools/standin/fmf_writer.h"
#include "tools/standin/standin.h"

void scratch_enter(ScratchFolder* f)
{
    // mkdtemp replaces the trailing XXXXXX in place, so the template must be a writable array. Its
    // result points into tmpl and is copied into f->path before tmpl goes out of scope.
    char tmpl[] = "/tmp/maps_test_XXXXXX";
    f->path = mkdtemp(tmpl);
    // The old directory is saved before the switch so that scratch_leave can return to it.
    f->old_cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(f->path);
}

void scratch_leave(ScratchFolder* f)
{
    // The directory is restored before the removal, so later relative paths do not resolve inside
    // the deleted folder.
    std::filesystem::current_path(f->old_cwd);
    std::filesystem::remove_all(f->path);
}

void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::path p(path);
    // Parent folders are made first because fopen does not create them.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    FILE* f = fopen(path.c_str(), "wb");
    // A failed open aborts the run instead of letting a test go on to read a file that was never
    // written.
    if (!f) abort();
    // An empty vector still leaves a zero-length file, since opening with "wb" creates or
    // truncates it.
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

static void put_u32(std::vector<uint8_t>* v, uint32_t x)
{
    // Little-endian: 0x01020304 is pushed as 04 03 02 01.
    for (int i = 0; i < 4; i++) v->push_back((uint8_t)(x >> (8 * i)));
}

std::vector<uint8_t> fmf_bytes(const char id[4], uint32_t data_size, uint32_t width, uint32_t height,
                               uint8_t layers, uint8_t bits, const std::vector<uint8_t>& data)
{
    // The header is 4 id bytes, then data_size, width and height as 32-bit values, then four
    // single bytes: 20 bytes before the data. data_size is written as given, not computed from
    // data.
    std::vector<uint8_t> v(id, id + 4);
    put_u32(&v, data_size);
    put_u32(&v, width);
    put_u32(&v, height);
    v.push_back(7);  // chip sizes: unused
    v.push_back(9);
    v.push_back(layers);
    v.push_back(bits);
    v.insert(v.end(), data.begin(), data.end());
    return v;
}

SmallMap small_map(int w, int h, int layers)
{
    // All w*h*layers cells start as FMF_EMPTY_CELL. The size_t cast keeps the product from
    // overflowing int.
    return SmallMap{w, h, layers, std::vector<uint16_t>((size_t)w * h * layers, FMF_EMPTY_CELL)};
}

void set_raw(SmallMap* m, int layer, int c, int r, uint16_t value)
{
    // Cells are ordered by layer, then row, then column. In a 48 x 10 map, layer 3, row 9, column
    // 0 is index (3*10+9)*48 = 1872.
    m->cells[((size_t)layer * m->h + r) * m->w + c] = value;
}

void set_chip(SmallMap* m, int layer, int c, int r, int chip)
{
    set_raw(m, layer, c, r, fmf_chip_value(chip));
}

void write_area_map(const SmallMap& m, int area, const char* name)
{
    char folder[64], path[96];
    // %02d pads the area number, so area 7 gives data/map/stage07.
    snprintf(folder, sizeof folder, "data/map/stage%02d", area);
    std::filesystem::create_directories(folder);
    snprintf(path, sizeof path, "%s/%s.fmf", folder, name);
    if (!write_fmf(path, (uint32_t)m.w, (uint32_t)m.h, (uint8_t)m.layers, m.cells.data())) abort();
    snprintf(path, sizeof path, "%s/mapbg.fmf", folder);
    // The default background is written only when none exists, so a mapbg.fmf the caller wrote
    // earlier is kept. Its 2 x 2 x 2 grid holds 1 to 4 on layer 0 and 5 to 8 on layer 1, which is
    // why map_bg_grid_a[1][1] is 4 and map_bg_grid_b[0][0] is 5.
    if (!std::filesystem::exists(path)) {
        uint16_t grid[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        if (!write_fmf(path, 2, 2, 2, grid)) abort();
    }
}
