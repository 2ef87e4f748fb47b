// The clock's 31-bit contract and the frame wait, the kit's random numbers
// and the date; screenshots as BMP files.
#include <cstring>

#include "test_util.h"

namespace {

TEST_F(KitTest, FrameWaitKeepsItsPaceAcrossTheClockWrap) {
    const int64_t wrap = (int64_t)1 << 31;
    KitTestSetClock(wrap - 20);
    int last = KitGetNowMs();
    EXPECT_EQ(last, (int)(wrap - 20));
    int seen[4];
    for (int i = 0; i < 4; i++) {
        last = KitWaitFrame(last, 17);
        seen[i] = last;
    }
    EXPECT_EQ(seen[0], (int)(wrap - 3));
    EXPECT_EQ(seen[1], 14);  // wrapped to 0 and went on
    EXPECT_EQ(seen[2], 31);
    EXPECT_EQ(seen[3], 48);
    // time already past: no wait at all
    KitTestAdvanceClock(40);
    EXPECT_EQ(KitWaitFrame(48, 17), 88);
    // a reading "ahead" of the clock never stalls the wait
    EXPECT_EQ(KitWaitFrame(95, 17), 88);
}

TEST(KitClock, RealClockWaitReturnsAfterTheFrame) {
    KitSetHeadless(0);
    int start = KitGetNowMs();
    int end = KitWaitFrame(start, 5);
    EXPECT_GE((int)(((uint32_t)end - (uint32_t)start) & 0x7fffffffu), 5);
    EXPECT_GE(KitGetNowMs(), 0);
}

TEST(KitClock, RandomNumbersCoverZeroToMaxInclusive) {
    KitSrand(7);
    bool seen[4] = {};
    for (int i = 0; i < 400; i++) {
        int r = KitGetRand(3);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 3);
        seen[r] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
    KitSrand(7);
    int a = KitGetRand(10000);
    KitSrand(7);
    EXPECT_EQ(KitGetRand(10000), a);
    EXPECT_EQ(KitGetRand(0), 0);
}

TEST(KitClock, DateIsPlausible) {
    KitDateTime d;
    ASSERT_EQ(KitGetDateTime(&d), 0);
    EXPECT_GE(d.year, 2020);
    EXPECT_TRUE(d.month >= 1 && d.month <= 12);
    EXPECT_TRUE(d.day >= 1 && d.day <= 31);
    EXPECT_TRUE(d.hour >= 0 && d.hour <= 23);
    EXPECT_TRUE(d.minute >= 0 && d.minute <= 59);
}

uint32_t le32(const std::string& s, size_t at) {
    return (uint8_t)s[at] | (uint8_t)s[at + 1] << 8 | (uint8_t)s[at + 2] << 16 | (uint32_t)(uint8_t)s[at + 3] << 24;
}

TEST_F(KitTest, ScreenshotsAre24BitBmpsOfThePicture) {
    TempDir dir;
    make_dir(dir.file("ScreenShots"));
    ASSERT_EQ(KitSetScreenMode(1024, 768, 32, 60), 0);  // the window size does not matter
    fill_back(0x102030);
    KitDrawBox(0, 479, 1, 480, KitGetColor(255, 0, 0), 1);   // bottom-left
    KitDrawBox(639, 0, 640, 1, KitGetColor(0, 0, 255), 1);   // top-right
    std::string path = dir.file("screenshots/SS0000.bmp");
    ASSERT_EQ(SaveDrawScreen(0, 0, 640, 480, path.c_str()), 0);
    std::string bmp = read_file(dir.file("ScreenShots/SS0000.bmp"));
    ASSERT_EQ(bmp.size(), 54u + 640 * 480 * 3);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(le32(bmp, 2), bmp.size());
    EXPECT_EQ(le32(bmp, 18), 640u);
    EXPECT_EQ(le32(bmp, 22), 480u);
    EXPECT_EQ((uint8_t)bmp[28], 24);
    // rows bottom-up, pixels blue-green-red
    EXPECT_EQ((uint8_t)bmp[54], 0);
    EXPECT_EQ((uint8_t)bmp[56], 255);
    size_t top_right = 54 + (size_t)479 * 640 * 3 + 639 * 3;
    EXPECT_EQ((uint8_t)bmp[top_right], 255);
    EXPECT_EQ((uint8_t)bmp[top_right + 2], 0);
    EXPECT_EQ((uint8_t)bmp[54 + 3], 0x30);
    EXPECT_EQ((uint8_t)bmp[54 + 5], 0x10);

    // an odd width pads each row to four bytes; an existing file is replaced
    ASSERT_EQ(SaveDrawScreen(0, 0, 3, 2, path.c_str()), 0);
    EXPECT_EQ(read_file(dir.file("ScreenShots/SS0000.bmp")).size(), 54u + 2 * 12);
    // a rectangle away from the corner: x 636 to 639 of the top row, the
    // top-right pixel last
    ASSERT_EQ(SaveDrawScreen(636, 0, 640, 1, path.c_str()), 0);
    bmp = read_file(dir.file("ScreenShots/SS0000.bmp"));
    ASSERT_EQ(bmp.size(), 54u + 1 * 12);
    EXPECT_EQ(le32(bmp, 18), 4u);
    EXPECT_EQ((uint8_t)bmp[54 + 3 * 3], 255) << "the top-right pixel's blue";

    // a missing folder: failure and nothing written
    EXPECT_EQ(SaveDrawScreen(0, 0, 640, 480, dir.file("Nowhere/SS0001.bmp").c_str()), -1);
    EXPECT_FALSE(file_exists(dir.file("Nowhere")));
    EXPECT_EQ(SaveDrawScreen(0, 0, 0, 0, path.c_str()), -1);
}

}  // namespace
