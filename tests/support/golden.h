// Golden pictures: a whole 640 x 480 picture compared exactly with the
// reference kept in a folder of the tests, as the hash of its colour bits
// (<name>.txt) beside the reference picture itself (<name>.png).
//
// With UPDATE_GOLDEN=1 in the environment both files are rewritten from the
// picture instead. On a mismatch the test fails naming the picture, how many
// pixels differ and where, and writes <name>.actual.png (the new picture)
// and <name>.diff.png (the reference dimmed, the differing pixels red) in the
// folder the test program started in. A picture that lays things out in
// named boxes (the cells of a grid) names, besides, each box that holds
// differing pixels, with their count and extent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

constexpr int GOLDEN_WIDTH = 640;
constexpr int GOLDEN_HEIGHT = 480;

// The source folder of the tests (tests/ of this checkout), where pinned
// pictures and tables are kept. Taken from the build, not from __FILE__,
// which a compiler cache or a prefix map may turn into a relative path.
std::filesystem::path tests_source_dir();

// A named box of a golden picture, edges included.
struct GoldenBox {
    std::string name;
    int left, top, right, bottom;
};

// FNV-1a over the colour bytes of the 640 x 480 pixels (pitch in pixels).
uint64_t golden_picture_hash(const uint32_t* pixels, int pitch);
// The kit's back buffer as it stands: its 640 x 480 colour bits, row after row.
std::vector<uint32_t> golden_back_buffer();
void expect_golden_picture(const std::filesystem::path& folder, const char* name,
                           const uint32_t* pixels, int pitch,
                           const std::vector<GoldenBox>& boxes = {});
