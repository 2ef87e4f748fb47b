// The FMF reader against good and malformed files.
#include <gtest/gtest.h>

#include "core/fmf.h"
#include "core/map.h"
#include "map_files.h"

namespace {

// One file case: `bytes` is written as case.fmf unless `missing`, which removes the file instead;
// `ok` is what read_fmf must return, and with it whether a buffer is held.
struct ReadCase {
    const char* name;
    std::vector<uint8_t> bytes;  // empty with missing = no file at all
    bool missing;
    bool ok;
};

// n cell bytes, all 1, so every stored cell is non-zero.
std::vector<uint8_t> cells(size_t n) { return std::vector<uint8_t>(n, 1); }

// Each test runs inside its own scratch folder, entered in SetUp and left in TearDown, so the
// relative file names below resolve there.
class FmfReader_ : public ::testing::Test {
  protected:
    void SetUp() override { scratch_enter(&dir); }
    void TearDown() override { scratch_leave(&dir); }
    ScratchFolder dir;
};

TEST_F(FmfReader_, AcceptsGoodFilesAndRejectsMalformedOnes)
{
    // A header-only file with its last byte dropped, so the header is one byte short of complete.
    std::vector<uint8_t> short_head = fmf_bytes("FMF_", 0, 0, 0, 0, 8, {});
    short_head.pop_back();
    // fmf_bytes takes the identifier, data size, width, height, layers, bits per cell and the
    // data. "8 bits" needs 2 x 2 cells x 2 layers x 1 byte = 8, and its size is 8. "size short of
    // its layers" gives 7 where 8 is needed. "16-bit layers over 8-bit size" needs 16 where 8 is
    // given. "more data than the layers" still reads.
    const ReadCase cases[] = {
        {"missing", {}, true, false},
        {"empty file", {}, false, false},
        {"19-byte header", short_head, false, false},
        {"header only, no data", fmf_bytes("FMF_", 0, 0, 0, 0, 8, {}), false, true},
        {"identifier _FMF", fmf_bytes("_FMF", 4, 2, 2, 1, 8, cells(4)), false, false},
        {"identifier fmf_", fmf_bytes("fmf_", 4, 2, 2, 1, 8, cells(4)), false, false},
        {"8 bits", fmf_bytes("FMF_", 8, 2, 2, 2, 8, cells(8)), false, true},
        {"16 bits", fmf_bytes("FMF_", 16, 2, 2, 2, 16, cells(16)), false, true},
        {"cell data short of its size", fmf_bytes("FMF_", 8, 2, 2, 2, 8, cells(7)), false, false},
        {"size short of its layers", fmf_bytes("FMF_", 7, 2, 2, 2, 8, cells(7)), false, false},
        {"16-bit layers over 8-bit size", fmf_bytes("FMF_", 8, 2, 2, 2, 16, cells(8)), false, false},
        {"huge width and height", fmf_bytes("FMF_", 4, 0xFFFFFFFF, 0xFFFFFFFF, 1, 8, cells(4)),
         false, false},
        {"huge data size", fmf_bytes("FMF_", 0xFFFFFFF0, 2, 2, 1, 8, cells(4)), false, false},
        {"4 bits per cell", fmf_bytes("FMF_", 4, 2, 2, 1, 4, cells(4)), false, false},
        {"32 bits per cell", fmf_bytes("FMF_", 16, 2, 2, 1, 32, cells(16)), false, false},
        {"more data than the layers", fmf_bytes("FMF_", 12, 2, 2, 1, 8, cells(12)), false, true},
    };
    // Each case writes or removes the same name, so no case reads the previous one's file.
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.missing) write_bytes("case.fmf", c.bytes);
        else std::remove("case.fmf");
        // Zeroed, so `data` starts null and the checks below see only what read_fmf and
        // free_map_buffer leave there.
        FmfReader r = {};
        EXPECT_EQ(read_fmf(&r, "case.fmf", MAP_MAX_COLUMNS, MAP_MAX_ROWS), c.ok);
        EXPECT_EQ(r.data != nullptr, c.ok) << "a failed read holds no buffer";
        if (!c.ok) {
            EXPECT_STRNE(fmf_last_error(), "");
        }
        free_map_buffer(&r);
        EXPECT_EQ(r.data, nullptr);
    }
}

TEST_F(FmfReader_, ReadsCellsOfEachLayerAndNothingOutside)
{
    // 3 x 2, two 16-bit layers: layer 0 holds 0x0100 + index, layer 1 0x0203.
    std::vector<uint8_t> data;
    // Little-endian pairs: cell i of layer 0 is low byte i, high 0x01, so 0x0100 + i; cell (2, 1)
    // is index 1 * 3 + 2 = 5, giving 0x0105.
    for (int i = 0; i < 6; i++) data.insert(data.end(), {(uint8_t)i, 0x01});
    for (int i = 0; i < 6; i++) data.insert(data.end(), {0x03, 0x02});
    write_bytes("a.fmf", fmf_bytes("FMF_", 24, 3, 2, 2, 16, data));
    FmfReader r = {};
    ASSERT_TRUE(read_fmf(&r, "a.fmf", MAP_MAX_COLUMNS, MAP_MAX_ROWS));
    EXPECT_EQ(fmf_cell(&r, 0, 0, 0), 0x0100);
    EXPECT_EQ(fmf_cell(&r, 0, 2, 1), 0x0105);
    EXPECT_EQ(fmf_cell(&r, 1, 1, 1), 0x0203);
    EXPECT_EQ(fmf_cell(&r, 2, 0, 0), -1);  // layer not stored
    EXPECT_EQ(fmf_cell(&r, 0, 3, 0), -1);
    EXPECT_EQ(fmf_cell(&r, 0, 0, 2), -1);
    EXPECT_EQ(fmf_cell(&r, 0, -1, 0), -1);
    EXPECT_EQ(r.chip_width, 7);  // read, and of no further use

    // A second read releases the first buffer first (the leak check sees it).
    write_bytes("b.fmf", fmf_bytes("FMF_", 4, 4, 1, 1, 8, {0, 15, 16, 255}));
    ASSERT_TRUE(read_fmf(&r, "b.fmf", MAP_MAX_COLUMNS, MAP_MAX_ROWS));
    EXPECT_EQ(fmf_cell(&r, 0, 1, 0), 15);
    EXPECT_EQ(fmf_cell(&r, 0, 3, 0), 255);
    free_map_buffer(&r);
}

TEST(FmfChips, DecodeEditorCells)
{
    // The expected values fit high byte times 16 plus low: 0x02 * 16 + 3 = 35, 0x1F * 16 + 15 =
    // 511.
    EXPECT_EQ(decode_chip(0x0203), 35);
    EXPECT_EQ(decode_chip(0x1F0F), 511);
    EXPECT_EQ(decode_chip(0), 0);
    EXPECT_EQ(decode_chip(-1), -1);  // not stored
    EXPECT_TRUE(fmf_cell_is_empty(0x0210));
    EXPECT_TRUE(fmf_cell_is_empty(0xFFFF));
    EXPECT_TRUE(fmf_cell_is_empty(16));  // 8-bit cells: only chips 0-15
    EXPECT_TRUE(fmf_cell_is_empty(255));
    EXPECT_FALSE(fmf_cell_is_empty(15));
    // A cell that is not stored does not count as empty.
    EXPECT_FALSE(fmf_cell_is_empty(-1));
}

}  // namespace
