/*
 * Checks a 640 x 480 picture against a golden reference under gtest. expect_golden_picture hashes
 * the picture's colour bits and compares the result with the stored hash text, after first
 * checking that the stored PNG still hashes to that same text. With UPDATE_GOLDEN=1 it rewrites
 * both files instead and returns. On a mismatch it writes the new picture and, when the reference
 * is readable, a difference picture from compare_pictures into the start folder, then reports the
 * pixel counts and extents for the whole picture and for each box.
 */
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "tools/standin/images_png.h"

namespace fs = std::filesystem;

// The folder the test program started in: the pictures of a mismatch go there.
static const fs::path start_folder = fs::current_path();

// Pure red in the same 24-bit colour form the pictures are kept in.
constexpr uint32_t DIFFERENT_PIXEL = 0xff0000;

uint64_t golden_picture_hash(const uint32_t* pixels, int pitch)
{
    // FNV-1a with the 64-bit offset basis: each colour byte, blue then green then red, is xored in
    // and then multiplied by the FNV prime.
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < GOLDEN_HEIGHT; y++)
        for (int x = 0; x < GOLDEN_WIDTH; x++) {
            // The top byte is dropped, so alpha never changes the hash.
            uint32_t c = pixels[y * pitch + x] & 0xffffff;
            for (int s = 0; s < 24; s += 8) h = (h ^ ((c >> s) & 255)) * 1099511628211ull;
        }
    return h;
}

// The picture's colour bits, row after row.
static std::vector<uint32_t> colour_bits(const uint32_t* pixels, int pitch)
{
    // Packed with a pitch of GOLDEN_WIDTH, the layout that compare_pictures indexes as y × 640 + x
    // and that the reference is rehashed with.
    std::vector<uint32_t> out((size_t)GOLDEN_WIDTH * GOLDEN_HEIGHT);
    for (int y = 0; y < GOLDEN_HEIGHT; y++)
        for (int x = 0; x < GOLDEN_WIDTH; x++)
            out[(size_t)y * GOLDEN_WIDTH + x] = pixels[y * pitch + x] & 0xffffff;
    return out;
}

std::vector<uint32_t> golden_back_buffer()
{
    int pitch = 0;
    const uint32_t* pixels = KitGetScreenPixels(KIT_SCREEN_BACK, &pitch);
    return colour_bits(pixels, pitch);
}

// The reference picture's colour bits; empty when it cannot be read or is
// not 640 x 480.
static std::vector<uint32_t> read_reference(const fs::path& path)
{
    int w = 0, h = 0;
    // The pixel buffer is released with free whatever happens; a failed read or a wrong size
    // leaves out empty.
    uint32_t* pixels = KitReadPngPixels(path.c_str(), &w, &h);
    std::vector<uint32_t> out;
    // A PNG's pitch is its width.
    if (pixels && w == GOLDEN_WIDTH && h == GOLDEN_HEIGHT) out = colour_bits(pixels, w);
    free(pixels);
    return out;
}

static std::string hash_text(uint64_t hash)
{
    char text[32];
    // Sixteen zero-padded lower-case hex digits, so the stored hash and the new one compare as
    // plain strings.
    snprintf(text, sizeof text, "%016llx", (unsigned long long)hash);
    return text;
}

// How many pixels differ in a region and their extent.
struct DifferingPixels {
    int count = 0;
    // The edges start inverted (left 640, right -1), so the first add sets all four to that pixel.
    int left = GOLDEN_WIDTH, top = GOLDEN_HEIGHT, right = -1, bottom = -1;
    void add(int x, int y)
    {
        count++;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
};

static std::ostream& operator<<(std::ostream& out, const DifferingPixels& d)
{
    return out << d.count << " pixels differ, within x " << d.left << "-" << d.right << ", y "
               << d.top << "-" << d.bottom;
}

// Where a picture differs from the reference (in the whole and in each box),
// and the difference picture: the reference dimmed to a third of its grey,
// the differing pixels red.
struct GoldenDifference {
    DifferingPixels all;
    std::vector<DifferingPixels> in_box;
    std::vector<uint32_t> picture;
};

static GoldenDifference compare_pictures(const std::vector<uint32_t>& reference,
                                         const std::vector<uint32_t>& picture,
                                         const std::vector<GoldenBox>& boxes)
{
    GoldenDifference d;
    d.picture.resize(reference.size());
    d.in_box.resize(boxes.size());
    for (int y = 0; y < GOLDEN_HEIGHT; y++)
        for (int x = 0; x < GOLDEN_WIDTH; x++) {
            size_t i = (size_t)y * GOLDEN_WIDTH + x;
            uint32_t c = reference[i];
            // Grey is (3R + 6G + B) / 30, a third of a weighted luminance: white gives 2550 / 30 =
            // 85.
            uint32_t grey = (((c >> 16) & 255) * 3 + ((c >> 8) & 255) * 6 + (c & 255)) / 30;
            d.picture[i] = grey << 16 | grey << 8 | grey;
            // Equal pixels keep the dimmed grey; only the differing ones turn red and are counted.
            if (c == picture[i]) continue;
            d.picture[i] = DIFFERENT_PIXEL;
            d.all.add(x, y);
            // A pixel counts in every box that contains it, so overlapping boxes both report it.
            for (size_t b = 0; b < boxes.size(); b++)
                if (x >= boxes[b].left && x <= boxes[b].right && y >= boxes[b].top &&
                    y <= boxes[b].bottom)
                    d.in_box[b].add(x, y);
        }
    return d;
}

fs::path tests_source_dir()
{
    return TESTS_SOURCE_DIR;
}

void expect_golden_picture(const fs::path& folder, const char* name, const uint32_t* pixels,
                           int pitch, const std::vector<GoldenBox>& boxes)
{
    fs::path hash_file = folder / (std::string(name) + ".txt");
    fs::path picture_file = folder / (std::string(name) + ".png");
    std::vector<uint32_t> picture = colour_bits(pixels, pitch);
    std::string hash = hash_text(golden_picture_hash(pixels, pitch));

    // Only the exact value "1" selects update mode; any other value compares as usual.
    const char* update = getenv("UPDATE_GOLDEN");
    if (update && strcmp(update, "1") == 0) {
        std::ofstream out(hash_file);
        out << hash << "\n";
        EXPECT_TRUE((bool)out) << "cannot write " << hash_file;
        EXPECT_TRUE(standin_write_png(picture_file.c_str(), picture.data(), GOLDEN_WIDTH, GOLDEN_HEIGHT))
            << "cannot write " << picture_file;
        return;
    }

    std::string stored;
    // A missing or empty hash file leaves stored empty, and the ASSERT then ends the function.
    std::ifstream(hash_file) >> stored;
    ASSERT_FALSE(stored.empty()) << "no golden hash " << hash_file << " (run with UPDATE_GOLDEN=1)";
    std::vector<uint32_t> reference = read_reference(picture_file);
    if (reference.empty()) {
        ADD_FAILURE() << "no reference picture " << picture_file << " (run with UPDATE_GOLDEN=1)";
    } else if (hash_text(golden_picture_hash(reference.data(), GOLDEN_WIDTH)) != stored) {
        ADD_FAILURE() << picture_file << " is not the picture of the hash in " << hash_file
                      << ": rewrite both with UPDATE_GOLDEN=1";
    }
    // The result rests on the hash alone: a matching hash returns here even when the reference
    // check above has already added a failure.
    if (stored == hash) return;

    std::ostringstream message;
    // Output pictures go to start_folder, captured when the program started, not to the golden
    // folder.
    fs::path actual_file = start_folder / (std::string(name) + ".actual.png");
    message << name << ": picture hash " << hash << " differs from the golden " << stored << " in "
            << hash_file;
    if (standin_write_png(actual_file.c_str(), picture.data(), GOLDEN_WIDTH, GOLDEN_HEIGHT))
        message << "; the new picture is " << actual_file;
    std::ostringstream in_boxes;
    // Without a readable reference there is no difference picture and no per-box report, only the
    // hash message.
    if (!reference.empty()) {
        GoldenDifference d = compare_pictures(reference, picture, boxes);
        fs::path diff_file = start_folder / (std::string(name) + ".diff.png");
        message << "; " << d.all;
        if (standin_write_png(diff_file.c_str(), d.picture.data(), GOLDEN_WIDTH, GOLDEN_HEIGHT))
            message << ", marked red in " << diff_file;
        for (size_t b = 0; b < boxes.size(); b++)
            if (d.in_box[b].count > 0)
                in_boxes << "\n  in " << boxes[b].name << ": " << d.in_box[b];
    }
    message << ". After an intended change of the picture, rewrite it with UPDATE_GOLDEN=1";
    // The box lines follow the main message, one indented line for each box with differing pixels.
    ADD_FAILURE() << message.str() << in_boxes.str();
}
