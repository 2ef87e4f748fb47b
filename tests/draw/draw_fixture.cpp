// Fixture of the drawing tests: fixture pictures written as PNG with zlib,
// a data folder walking the game's image lists, and the golden-frame check.
#include "tests/draw/draw_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "core/angles.h"
#include "front/draw_world.h"
#include "platform/kit.h"
#include "tests/support/golden.h"

namespace fs = std::filesystem;

// Writes the value most significant byte first, as PNG requires.
static void put_u32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) out.push_back((uint8_t)(v >> s));
}

// Writes the chunk length, then the type and data, then a CRC computed over the type and data only
// (start skips the length).
static void put_chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    put_u32(out, (uint32_t)data.size());
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put_u32(out, (uint32_t)crc32(0, out.data() + start, (uInt)(out.size() - start)));
}

// Writes an 8-bit RGB PNG; each row starts with filter byte 0 and then three bytes per pixel, and
// the top byte of each pixel is dropped.
static void write_png(const fs::path& path, int w, int h, const std::vector<uint32_t>& px)
{
    std::vector<uint8_t> raw;
    for (int y = 0; y < h; y++) {
        raw.push_back(0);
        for (int x = 0; x < w; x++) {
            uint32_t c = px[(size_t)y * w + x];
            raw.push_back((uint8_t)(c >> 16)), raw.push_back((uint8_t)(c >> 8)),
                raw.push_back((uint8_t)c);
        }
    }
    // Allocates the worst case for compress2, then shrinks the buffer to the size it actually
    // produced.
    uLongf size = compressBound((uLong)raw.size());
    std::vector<uint8_t> packed(size);
    compress2(packed.data(), &size, raw.data(), (uLong)raw.size(), 6);
    packed.resize(size);
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    put_u32(ihdr, (uint32_t)w), put_u32(ihdr, (uint32_t)h);
    // Bit depth 8 and colour type 2 (truecolour); compression, filter and interlace are all 0.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    put_chunk(out, "IHDR", ihdr);
    put_chunk(out, "IDAT", packed);
    put_chunk(out, "IEND", {});
    fs::create_directories(path.parent_path());
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(out.data(), 1, out.size(), f);
    fclose(f);
}

// A tile: magenta around a coloured plate with a dark top stripe and a
// light right edge, so that rotation and mirroring show.
static void paint_fixture_tile(std::vector<uint32_t>& px, int sheet_w, int x0, int y0, int w, int h,
                               uint32_t seed)
{
    // Multiplying scrambles the seed. The mask and the OR keep each channel between 0x40 and 0x7f,
    // so a plate is never magenta or black.
    uint32_t c = (seed * 2654435761u) & 0x7f7f7f;
    c |= 0x404040;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t v = 0xff00ff;
            // An eighth of each side stays magenta around the plate.
            if (x >= w / 8 && x < w - w / 8 && y >= h / 8 && y < h - h / 8) {
                v = c;
                if (y < h / 8 + std::max(1, h / 8)) v = c & 0x3f3f3f;
                // Checked after the stripe, so the top-right corner takes the light colour.
                if (x >= w - w / 8 - std::max(1, w / 8)) v = c | 0xc0c0c0;
            }
            px[(size_t)(y0 + y) * sheet_w + x0 + x] = v;
        }
}

// Writes one fixture PNG for each distinct file among the tile, whole and replace steps; done
// carries paths across calls so a file shared by several lists is written once.
static void write_list(const fs::path& root, const ImageList& list, int stage,
                       std::set<std::string>& done)
{
    for (int i = 0; i < list.count; i++) {
        const ImageStep& s = list.steps[i];
        if (s.op != IMAGE_TILES && s.op != IMAGE_WHOLE && s.op != IMAGE_REPLACE) continue;
        char path[256];
        image_file_path(path, sizeof path, s.path, stage);
        if (!done.insert(path).second) continue;
        int w = 48, h = 40;
        if (s.op == IMAGE_TILES) w = s.columns * s.w, h = s.rows * s.h;
        // Later cut steps on the same row and table enlarge the picture so that each cut rectangle
        // lies inside it.
        for (int j = i + 1; j < list.count; j++)
            if (list.steps[j].op == IMAGE_CUT && list.steps[j].row == s.row &&
                list.steps[j].table == s.table && s.entry == IMAGE_CUT_SOURCE_ENTRY) {
                w = std::max(w, list.steps[j].x + list.steps[j].w);
                h = std::max(h, list.steps[j].y + list.steps[j].h);
            }
        std::vector<uint32_t> px((size_t)w * h, 0xff00ff);
        if (s.op == IMAGE_TILES) {
            // Each tile gets its own seed from the step index, tile number and table, so
            // neighbouring tiles differ in colour.
            for (int k = 0; k < s.columns * s.rows; k++)
                paint_fixture_tile(px, w, k % s.columns * s.w, k / s.columns * s.h, s.w, s.h,
                                   (uint32_t)(i * 31 + k + s.table * 977));
        } else {
            paint_fixture_tile(px, w, 0, 0, w, h, (uint32_t)(i * 31 + s.table * 977));
        }
        write_png(root / path, w, h, px);
    }
}

static fs::path home_folder;  // where the test program started

void start_draw_fixture()
{
    // Only the first call builds the tables, starts the kit headless and writes the data folder;
    // every call releases loaded images.
    static bool started = false;
    release_all_images();
    if (started) return;
    build_trig_tables();
    KitSetHeadless(1);
    ASSERT_EQ(KitInit(), 0);
    started = true;
    static fs::path root;
    home_folder = fs::current_path();
    // The process id in the folder name keeps test programs running at the same time from sharing
    // a folder.
    root = home_folder / (std::string("draw_data_") + std::to_string(getpid()));
    fs::remove_all(root);
    // At exit, the handler leaves the folder before deleting it and ignores errors, since it runs
    // after the tests have finished.
    atexit([] {
        std::error_code ignored;
        fs::current_path(home_folder, ignored);
        fs::remove_all(root, ignored);
    });
    std::set<std::string> done;
    write_list(root, common_image_list, 0, done);
    write_list(root, standard_shared_image_list, 0, done);
    write_list(root, standard_set_image_lists[0], 0, done);
    write_list(root, standard_set_image_lists[1], 0, done);
    for (int area : {1, 13, 14, 41}) write_list(root, area_image_list(area), 0, done);
    write_list(root, map_stage_image_list, 1, done);
    int32_t special_stage;
    // The special map list reports its stage through the out-parameter, and its files are written
    // under that stage.
    ImageList special = special_map_image_list(25, &special_stage);
    write_list(root, special, special_stage, done);
    // Image paths resolve relative to the data folder from here on.
    fs::current_path(root);
}

void release_all_images()
{
    release_area_images();
    release_map_images();
    release_images();
}

void clear_picture()
{
    // Resets the back screen's area, blending and brightness so that leftovers from an earlier
    // draw can't change the clear or the next draw.
    KitSetDrawScreen(KIT_SCREEN_BACK);
    KitSetDrawArea(0, 0, 640, 480);
    KitSetBlendMode(KIT_BLEND_NONE, 0);
    KitSetDrawBright(255, 255, 255);
    KitClearDrawScreen();
}

bool picture_is_black()
{
    int pitch;
    const uint32_t* px = KitGetScreenPixels(KIT_SCREEN_BACK, &pitch);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            if (px[y * pitch + x] & 0xffffff) return false;
    return true;
}

void expect_golden(const char* name)
{
    int pitch;
    const uint32_t* pixels = KitGetScreenPixels(KIT_SCREEN_BACK, &pitch);
    expect_golden_picture(tests_source_dir() / "draw" / "golden", name, pixels, pitch);
}
