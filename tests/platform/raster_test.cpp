// The software rasteriser: pixels of each drawing mode on small images.
#include <unistd.h>

#include "support/process_io.h"
#include "test_util.h"

namespace {

// Colours are 0xAARRGGBB with full alpha; MAGENTA also serves as the transparent colour in these
// tests.
const uint32_t RED = 0xffff0000u, GREEN = 0xff00ff00u, BLUE = 0xff0000ffu, WHITE = 0xffffffffu;
const uint32_t MAGENTA = 0xffff00ffu, YELLOW = 0xffffff00u;

// Packs a colour with no alpha, the 24-bit form back_pixel returns.
uint32_t rgb(int r, int g, int b) { return (uint32_t)r << 16 | (uint32_t)g << 8 | (uint32_t)b; }

// The image holds red, the transparent magenta, blue and a white of alpha 0x80, drawn over a
// background of 0x101010. With transparency on, magenta leaves the background showing and the
// white blends. With the flag at 0, magenta and the half-transparent white are both drawn as they
// stand.
TEST_F(KitTest, TransparentColourSkipsPixelsUnlessTransparencyIsOff) {
    int im = make_image({RED, MAGENTA, BLUE, 0x80ffffffu}, 4, 1);
    ASSERT_GT(im, 0);
    fill_back(0x101010);
    KitDrawImage(5, 5, im, 1);
    EXPECT_EQ(back_pixel(5, 5), 0xff0000u);
    EXPECT_EQ(back_pixel(6, 5), 0x101010u);
    EXPECT_EQ(back_pixel(7, 5), 0x0000ffu);
    // half-transparent white: (255 * 129 + 16 * 127) >> 8 = 136
    EXPECT_EQ(back_pixel(8, 5), rgb(136, 136, 136));
    KitDrawImage(5, 6, im, 0);
    EXPECT_EQ(back_pixel(6, 6), 0xff00ffu);
    EXPECT_EQ(back_pixel(8, 6), 0xffffffu);
}

TEST_F(KitTest, BlendModesWithStrengthAndBrightness) {
    struct Case {
        // strength is the value given to KitSetBlendMode; br, bg and bb are the per-channel
        // brightness given to KitSetDrawBright.
        int mode, strength, br, bg, bb;
        uint32_t dst, expected;
    } cases[] = {
        {KIT_BLEND_NONE, 255, 255, 255, 255, rgb(20, 40, 60), rgb(200, 100, 50)},
        {KIT_BLEND_ALPHA, 255, 255, 255, 255, rgb(20, 40, 60), rgb(200, 100, 50)},
        {KIT_BLEND_ALPHA, 128, 255, 255, 255, rgb(20, 40, 60), rgb(110, 70, 54)},
        {KIT_BLEND_ALPHA, 0, 255, 255, 255, rgb(20, 40, 60), rgb(20, 40, 60)},
        {KIT_BLEND_ADD, 128, 255, 255, 255, rgb(20, 40, 60), rgb(120, 90, 85)},
        {KIT_BLEND_ADD, 255, 255, 255, 255, rgb(100, 200, 250), rgb(255, 255, 255)},
        {KIT_BLEND_ADD, 255, 255, 0, 128, rgb(20, 40, 60), rgb(220, 40, 85)},
        {KIT_BLEND_NONE, 255, 128, 128, 128, rgb(20, 40, 60), rgb(100, 50, 25)},
        {KIT_BLEND_NONE, 255, 0, 0, 0, rgb(20, 40, 60), rgb(0, 0, 0)},
    };
    // 7 pixels wide: rows are blended four pixels at a time, the rest one by one
    int im = make_image(std::vector<uint32_t>(7, 0xffc86432u), 7, 1);  // (200, 100, 50)
    // The expected values fit these worked numbers. Alpha at 128 follows (src * 129 + dst * 127)
    // >> 8, as in the transparency test, so blue is (50 * 129 + 60 * 127) >> 8 = 54. Add at 128
    // puts half the source on top: 60 + 25 = 85. Add at 255 over (100, 200, 250) saturates at 255.
    // Brightness 128 halves the source, 200 to 100. Brightness (255, 0, 128) with add leaves green
    // at 40 and lifts blue by 25.
    for (const Case& c : cases) {
        for (int shape = 0; shape < 2; shape++) {  // an image, then a box: the same blending
            fill_back(c.dst);
            KitSetBlendMode(c.mode, c.strength);
            KitSetDrawBright(c.br, c.bg, c.bb);
            if (shape == 0) KitDrawImage(3, 3, im, 1);
            else KitDrawBox(3, 3, 10, 4, KitGetColor(200, 100, 50), 1);
            for (int x = 3; x < 10; x++)
                EXPECT_EQ(back_pixel(x, 3), c.expected)
                    << (shape ? "box" : "image") << " mode " << c.mode << " strength " << c.strength
                    << " x " << x;
            // Pixel 10 lies just past the seven drawn ones (x 3 to 9) and must keep the
            // background; a four-at-a-time pass that ran over would change it.
            EXPECT_EQ(back_pixel(10, 3), c.dst) << (shape ? "box" : "image") << " mode " << c.mode
                                                << " strength " << c.strength << ": past its end";
        }
    }
}

// The draw area is 10..20 each way, right and bottom exclusive. Every drawing below reaches past
// it, the second group with coordinates near the int limits. Afterwards exactly the 10x10 square
// must be white and everything else black.
TEST_F(KitTest, DrawAreaClipsEveryKindOfDrawing) {
    int im = make_image(std::vector<uint32_t>(32 * 32, WHITE), 32, 32);
    fill_back(0);
    KitSetDrawArea(10, 10, 20, 20);
    KitDrawImage(0, 0, im, 1);
    KitDrawImageRotated(15, 15, 2.0, 0.7, im, 1, 0);
    KitDrawImageStretched(-50, -50, 100, 100, im, 1);
    KitDrawImageQuad(-40, -40, 90, -30, 80, 90, -30, 80, im, 1);
    KitDrawCircle(15, 15, 300, WHITE, 1);
    KitDrawString(0, 5, "WWWWWWWWWW", WHITE);
    // far-away coordinates cost nothing and break nothing
    KitDrawBox(-2000000000, -2000000000, 2000000000, 2000000000, WHITE, 1);
    KitDrawBox(-2000000000, -2000000000, 2000000000, 2000000000, WHITE, 0);
    KitDrawCircle(15, 15, 2000000000, WHITE, 0);
    KitDrawImageRotated(15, 15, 1e9, 0.3, im, 1, 0);
    KitDrawImageQuad(-100000, 0, 100000, 0, 100000, 100000, 0, 100000, im, 1);
    KitDrawImage(2147483000, 2147483000, im, 1);
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 40; x++) {
            bool inside = x >= 10 && x < 20 && y >= 10 && y < 20;
            EXPECT_EQ(back_pixel(x, y), inside ? 0xffffffu : 0u) << x << "," << y;
        }
}

// The 2x2 image is centred at (100, 100), so at scale 1 it covers 99..100 each way, red top-left
// and yellow bottom-right. A clockwise quarter turn moves the left column to the top row: blue
// comes to top-left, red to top-right and green to bottom-right. Mirroring swaps left and right,
// putting green top-left. At scale 2 each source pixel becomes 2x2 over 98..101.
TEST_F(KitTest, RotationMirrorAndScaleAroundTheCentre) {
    int im = make_image({RED, GREEN, BLUE, YELLOW}, 2, 2);
    struct Case {
        double scale, angle;
        int mirror;
        int x, y;
        uint32_t expected;
    } cases[] = {
        {1, 0, 0, 99, 99, RED},       {1, 0, 0, 100, 100, YELLOW},
        {1, 1.5707963267948966, 0, 100, 99, RED},  // a quarter turn clockwise
        {1, 1.5707963267948966, 0, 99, 99, BLUE},
        {1, 1.5707963267948966, 0, 100, 100, GREEN},
        {1, 3.141592653589793, 0, 99, 99, YELLOW},
        {1, 0, 1, 99, 99, GREEN},     {1, 0, 1, 100, 100, BLUE},
        {2, 0, 0, 98, 98, RED},       {2, 0, 0, 99, 99, RED},
        {2, 0, 0, 100, 98, GREEN},    {2, 0, 0, 101, 101, YELLOW},
    };
    for (const Case& c : cases) {
        fill_back(0);
        KitDrawImageRotated(100, 100, c.scale, c.angle, im, 1, c.mirror);
        EXPECT_EQ(back_pixel(c.x, c.y), c.expected & 0xffffff)
            << "scale " << c.scale << " angle " << c.angle << " mirror " << c.mirror;
    }
    // nothing is drawn outside the scaled image
    fill_back(0);
    // At scale 2 the image spans 98..101, so x 97 and x 102 lie just outside it.
    KitDrawImageRotated(100, 100, 2.0, 0, im, 1, 0);
    EXPECT_EQ(back_pixel(97, 98), 0u);
    EXPECT_EQ(back_pixel(102, 100), 0u);
}

TEST_F(KitTest, StretchedImagesNearestAndBilinear) {
    int im = make_image({RED, GREEN, BLUE, YELLOW}, 2, 2);
    fill_back(0);
    // Each source pixel becomes a 2x2 block over 10..13; the far corner at 14 is exclusive.
    KitDrawImageStretched(10, 10, 14, 14, im, 1);
    EXPECT_EQ(back_pixel(10, 10), 0xff0000u);
    EXPECT_EQ(back_pixel(11, 11), 0xff0000u);
    EXPECT_EQ(back_pixel(12, 10), 0x00ff00u);
    EXPECT_EQ(back_pixel(13, 13), 0xffff00u);
    EXPECT_EQ(back_pixel(14, 14), 0u);
    // right edge given first: mirrored
    KitDrawImageStretched(24, 10, 20, 14, im, 1);
    EXPECT_EQ(back_pixel(20, 10), 0x00ff00u);
    EXPECT_EQ(back_pixel(23, 13), 0x0000ffu);

    // A black-to-white ramp 2 wide is stretched to 4 with bilinear filtering. The results fit
    // sample points at source x -0.25, 0.25, 0.75 and 1.25, held to the edges: 0, 63 (0.25 * 255 =
    // 63.75), 191 and 255.
    int ramp = make_image({0xff000000u, WHITE}, 2, 1);
    KitSetDrawFilter(KIT_FILTER_BILINEAR);
    KitDrawImageStretched(30, 30, 34, 31, ramp, 1);
    KitSetDrawFilter(KIT_FILTER_NEAREST);
    EXPECT_EQ(back_pixel(30, 30), 0u);
    EXPECT_EQ(back_pixel(31, 30), rgb(63, 63, 63));
    EXPECT_EQ(back_pixel(32, 30), rgb(191, 191, 191));
    EXPECT_EQ(back_pixel(33, 30), 0xffffffu);
}

TEST_F(KitTest, QuadsMapTheImageAndCoverEachPixelOnce) {
    int im = make_image({RED, GREEN, BLUE, YELLOW}, 2, 2);
    fill_back(0);
    // The corners run top-left, top-right, bottom-right, bottom-left; this axis-aligned 2x2 quad
    // reproduces the image pixel for pixel.
    KitDrawImageQuad(40, 40, 42, 40, 42, 42, 40, 42, im, 1);
    EXPECT_EQ(back_pixel(40, 40), 0xff0000u);
    EXPECT_EQ(back_pixel(41, 40), 0x00ff00u);
    EXPECT_EQ(back_pixel(40, 41), 0x0000ffu);
    EXPECT_EQ(back_pixel(41, 41), 0xffff00u);
    EXPECT_EQ(back_pixel(42, 41), 0u);
    // left and right corners swapped: mirrored
    KitDrawImageQuad(52, 40, 50, 40, 50, 42, 52, 42, im, 1);
    EXPECT_EQ(back_pixel(50, 40), 0x00ff00u);
    EXPECT_EQ(back_pixel(51, 41), 0x0000ffu);

    // additive: each pixel of a skewed quad gets the light exactly once
    int white = make_image(std::vector<uint32_t>(8 * 8, WHITE), 8, 8);
    fill_back(0);
    KitSetBlendMode(KIT_BLEND_ADD, 64);
    KitDrawImageQuad(100, 100, 130, 104, 127, 131, 98, 125, white, 1);
    KitSetBlendMode(KIT_BLEND_NONE, 255);
    int lit = 0;
    for (int y = 90; y < 140; y++)
        for (int x = 90; x < 140; x++) {
            uint32_t p = back_pixel(x, y);
            if (p) {
                lit++;
                EXPECT_EQ(p, rgb(62, 62, 62)) << x << "," << y;
            }
        }
    EXPECT_GT(lit, 700);
}

// Box x2 and y2 are exclusive: the filled 5x3 box has 15 pixels, and the 5x4 outline has 2 * 5 + 2
// * 2 = 14, with (31, 11) inside left empty. The filled circle of radius 2 covers 13 points (rows
// of 1, 3, 5, 3, 1). The outline drops the 5 points within radius 1, leaving 8 and an empty
// centre. Radius 0 draws one pixel.
TEST_F(KitTest, BoxesAndCircles) {
    fill_back(0);
    KitDrawBox(10, 10, 15, 13, WHITE, 1);
    KitDrawBox(30, 10, 35, 14, WHITE, 0);
    KitDrawCircle(100, 100, 2, WHITE, 1);
    KitDrawCircle(200, 100, 2, WHITE, 0);
    KitDrawCircle(300, 100, 0, WHITE, 1);
    auto count = [](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) n += back_pixel(x, y) != 0;
        return n;
    };
    EXPECT_EQ(count(0, 0, 25, 25), 15);   // 5 x 3, x2 and y2 exclusive
    EXPECT_EQ(count(25, 5, 40, 20), 14);  // outline of 5 x 4
    EXPECT_EQ(back_pixel(31, 11), 0u);
    EXPECT_EQ(count(90, 90, 110, 110), 13);  // dx^2 + dy^2 <= 4
    EXPECT_EQ(count(190, 90, 210, 110), 8);  // less the inner radius-1 disc
    EXPECT_EQ(back_pixel(200, 100), 0u);
    EXPECT_EQ(count(290, 90, 310, 110), 1);
}

// The 4x2 sheet is cut into 2x1 tiles, 2 across and 3 down, 5 wanted. Tile i takes row i / 2 and
// column (i % 2) * 2, so tile 3 starts at 0xff123456. Tile 4 would fall on a third row the sheet
// lacks and is -1. Magenta in a loaded sheet gets alpha 0.
TEST_F(KitTest, TilesAndDerivedImagesShareTheirSheet) {
    TempDir dir;
    std::vector<uint32_t> sheet = {RED, GREEN, BLUE, YELLOW, WHITE, MAGENTA, 0xff123456u, 0xff654321u};
    write_png(dir.file("sheet.png"), sheet, 4, 2, false);
    int tiles[5];
    ASSERT_EQ(KitLoadImageTiles(dir.file("sheet.png").c_str(), 5, 2, 3, 2, 1, tiles, 0), 0);
    for (int i = 0; i < 4; i++) {
        int w, h, pitch;
        const uint32_t* p = KitGetImagePixels(tiles[i], &w, &h, &pitch);
        ASSERT_NE(p, nullptr) << i;
        EXPECT_EQ(w, 2);
        EXPECT_EQ(h, 1);
        EXPECT_EQ(p[0], sheet[(i / 2) * 4 + (i % 2) * 2]) << i;
    }
    EXPECT_EQ(tiles[4], -1);  // the third row lies beyond the sheet
    EXPECT_EQ(KitGetImagePixels(tiles[2], nullptr, nullptr, nullptr)[1] >> 24, 0u);  // magenta

    // The 2x2 part from x 1 holds green and blue over magenta and 0x123456. A part from x 3 would
    // reach x 5, past the 4-wide sheet, and is refused. After the source is deleted its handle
    // fails for size and drawing, and handles 0 and -1 are refused.
    int whole = KitLoadImage(dir.file("sheet.png").c_str(), 0);
    int part = KitDeriveImage(1, 0, 2, 2, whole);
    ASSERT_GT(part, 0);
    EXPECT_EQ(KitDeriveImage(3, 0, 2, 2, whole), -1);
    EXPECT_EQ(KitDeleteImage(whole, 0), 0);
    EXPECT_EQ(KitGetImageSize(whole, nullptr, nullptr), -1);
    EXPECT_EQ(KitDrawImage(0, 0, whole, 1), -1);
    EXPECT_EQ(KitDeleteImage(0, 0), -1);
    EXPECT_EQ(KitDeleteImage(-1, 0), -1);
    fill_back(0);
    KitDrawImage(0, 0, part, 1);  // the derived image outlives its source
    EXPECT_EQ(back_pixel(0, 0), 0x00ff00u);
    EXPECT_EQ(back_pixel(1, 0), 0x0000ffu);
    EXPECT_EQ(back_pixel(0, 1), 0x000000u);  // magenta
    EXPECT_EQ(back_pixel(1, 1), 0x123456u);
}

// The file is written as Data/Sprite.PNG and loaded as data/sprite.png, so case is ignored in both
// the folder and the name. Magenta again becomes alpha 0, other alphas stay as stored, and rows
// step by pitch: p[pitch + 1] is the second row's second pixel.
TEST_F(KitTest, PngFilesLoadWithAlphaThroughAnyCase) {
    TempDir dir;
    make_dir(dir.file("Data"));
    write_png(dir.file("Data/Sprite.PNG"), {MAGENTA, 0x80102030u, 0x00ffffffu, GREEN}, 2, 2, true);
    int im = KitLoadImage(dir.file("data/sprite.png").c_str(), 0);
    ASSERT_GT(im, 0);
    int w, h, pitch;
    const uint32_t* p = KitGetImagePixels(im, &w, &h, &pitch);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(p[0], 0x00ff00ffu);
    EXPECT_EQ(p[1], 0x80102030u);
    EXPECT_EQ(p[2], 0x00ffffffu);
    EXPECT_EQ(p[pitch + 1], GREEN);

    // A missing file and a PNG signature followed by junk both give -1. A failed tile load writes
    // -1 into every slot it was given.
    EXPECT_EQ(KitLoadImage(dir.file("data/none.png").c_str(), 0), -1);
    write_text_file(dir.file("bad.png"), "\x89PNG\r\n\x1a\n garbage");
    EXPECT_EQ(KitLoadImage(dir.file("bad.png").c_str(), 0), -1);
    int out[3] = {7, 7, 7};
    EXPECT_EQ(KitLoadImageTiles(dir.file("none.png").c_str(), 3, 3, 1, 1, 1, out, 0), -1);
    EXPECT_EQ(out[0], -1);
    EXPECT_EQ(out[2], -1);
}

// A picture larger than any the game loads is refused from its header (a
// 1 MB file declaring 16384 x 16384 used to take the game to 1.18 GB).
TEST_F(KitTest, PngFilesLargerThanAnyTheGameLoadsAreRefused) {
    // Either side may be exactly KIT_IMAGE_MAX_SIDE; one pixel more on either side is refused by
    // KitLoadImage and KitLoadImageTiles alike.
    TempDir dir;
    const struct {
        int w, h;
        bool loads;
    } cases[] = {
        {KIT_IMAGE_MAX_SIDE, 2, true},
        {2, KIT_IMAGE_MAX_SIDE, true},
        {KIT_IMAGE_MAX_SIDE + 1, 1, false},
        {1, KIT_IMAGE_MAX_SIDE + 1, false},
        {16384, 2, false},
    };
    for (const auto& c : cases) {
        std::string path = dir.file("sheet.png");
        write_png(path, std::vector<uint32_t>((size_t)c.w * c.h, GREEN), c.w, c.h, false);
        int im = KitLoadImage(path.c_str(), 0);
        EXPECT_EQ(im > 0, c.loads) << c.w << " x " << c.h;
        KitDeleteImage(im, 0);
        int tiles[2] = {0, 0};
        EXPECT_EQ(KitLoadImageTiles(path.c_str(), 2, 1, 2, 1, 1, tiles, 0), c.loads ? 0 : -1);
        for (int t : tiles) KitDeleteImage(t, 0);
    }
}

// An image file larger than any picture needs is refused from its size,
// unread (16 GB of chunks that libpng skips held the start for 20 s while
// every byte was read, and a request to end the game waited for them).
TEST_F(KitTest, PngFilesLongerThanAnyPictureNeedsAreRefusedUnread) {
    TempDir dir;
    const struct {
        const char* what;
        uint64_t size;
        bool loads;
    } cases[] = {
        {"a file at the largest size", KIT_IMAGE_MAX_BYTES, true},
        {"a byte more", KIT_IMAGE_MAX_BYTES + 1ull, false},
        {"4 GB", 4ull << 30, false},
    };
    // process_bytes_read counts the bytes this process has read. A refused file must cost under
    // 4096 bytes of reading, so its size alone decided the refusal. Where the count reads 0 only
    // the load results are checked, and the test reports itself skipped at the end.
    const bool bytes_told = process_bytes_read() != 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = dir.file("cursor.png");
        write_padded_png(path, c.size);
        uint64_t before = process_bytes_read();
        int im = KitLoadImage(path.c_str(), 0);
        uint64_t read = process_bytes_read() - before;
        EXPECT_EQ(im > 0, c.loads);
        if (bytes_told && !c.loads) {
            EXPECT_LT(read, 4096u) << "the refused file was read";
        }
        KitDeleteImage(im, 0);
    }
    if (!bytes_told)
        GTEST_SKIP() << "/proc/self/io does not tell the bytes read here: "
                        "that the refused files went unread was not checked";
}

// KitSetDrawScreen resets the draw area along with the target, so the 10x10 area set before the
// second call does not clip the box at 20..30. A target drawn as an image is copied whole, black
// included. After the screen mode is set again, the target and the loaded image both fail, and an
// ordinary image is refused as a draw target.
TEST_F(KitTest, OffscreenTargetsAndTheScreenModeReset) {
    int screen = KitMakeScreen(64, 64, 0);
    ASSERT_GT(screen, 0);
    ASSERT_EQ(KitSetDrawScreen(screen), 0);
    KitSetDrawArea(0, 0, 10, 10);
    ASSERT_EQ(KitSetDrawScreen(screen), 0);  // the area is reset with the target
    KitClearDrawScreen();
    KitDrawBox(20, 20, 30, 30, RED, 1);
    ASSERT_EQ(KitSetDrawScreen(KIT_SCREEN_BACK), 0);
    fill_back(0x0000ff);
    KitDrawImage(100, 100, screen, 1);  // a target draws whole, black included
    EXPECT_EQ(back_pixel(100, 100), 0u);
    EXPECT_EQ(back_pixel(125, 125), 0xff0000u);
    EXPECT_EQ(back_pixel(99, 100), 0x0000ffu);

    int im = make_image({RED}, 1, 1);
    EXPECT_EQ(KitSetDrawScreen(im), -1);
    ASSERT_EQ(KitSetScreenMode(640, 480, 32, 60), 0);
    EXPECT_EQ(KitGetImageSize(screen, nullptr, nullptr), -1);
    EXPECT_EQ(KitGetImageSize(im, nullptr, nullptr), -1);
    EXPECT_EQ(KitSetDrawScreen(screen), -1);

    // a target's sides run from 1 to 4096 pixels
    const struct {
        int w, h;
        bool made;
    } sizes[] = {{1, 1, true},     {4096, 1, true},  {1, 4096, true}, {0, 1, false},
                 {1, 0, false},    {4097, 1, false}, {1, 4097, false}, {-1, 1, false}};
    // Sides of 1 and 4096 are made; 0, -1 and 4097 are refused.
    for (const auto& c : sizes) {
        int target = KitMakeScreen(c.w, c.h, 0);
        EXPECT_EQ(target > 0, c.made) << c.w << " x " << c.h;
        if (target > 0) KitDeleteImage(target, 0);
    }
}

// Every picture keeps its pixels in one of 4096 stores: once all are taken
// another picture is refused, and a deleted one gives its store back.
TEST_F(KitTest, PicturesPastTheLastStoreAreRefused) {
    std::vector<int> made;
    // The loop ends at the first refusal or once 4097 are made, so without a limit it still stops.
    for (int target; (target = KitMakeScreen(1, 1, 0)) > 0 && made.size() <= 4096;)
        made.push_back(target);
    // the back buffer's picture may hold one store already
    ASSERT_GE(made.size(), 4095u);
    ASSERT_LE(made.size(), 4096u);
    EXPECT_EQ(KitMakeScreen(1, 1, 0), -1) << "a picture made past the last store";
    // Deleting the last picture must free its store for the next one. The new handle takes the old
    // one's place in the list, so the cleanup deletes it too.
    KitDeleteImage(made.back(), 0);
    int again = KitMakeScreen(1, 1, 0);
    EXPECT_GT(again, 0) << "a deleted picture's store was not given back";
    made.back() = again;
    for (int target : made) KitDeleteImage(target, 0);
}

// A 640x480 target, green with a red bottom-right pixel, is stretched over 85..939 of a 1024x768
// back buffer, and KitGetPresentRect then reports that rectangle. back_pixel reads the picture at
// its own size: (0, 0) is green and (639, 479) red, not the stretched window pixels. Clearing the
// back buffer restores the whole-width rectangle 0..1024.
TEST_F(KitTest, FrameStretchBecomesTheBackBufferPicture) {
    ASSERT_EQ(KitSetScreenMode(1024, 768, 32, 60), 0);
    int screen = KitMakeScreen(640, 480, 0);
    KitSetDrawScreen(screen);
    KitDrawBox(0, 0, 640, 480, GREEN, 1);
    KitDrawBox(639, 479, 640, 480, RED, 1);
    KitSetDrawScreen(KIT_SCREEN_BACK);
    KitClearDrawScreen();
    KitSetDrawFilter(KIT_FILTER_BILINEAR);
    KitDrawImageStretched(85, 0, 939, 768, screen, 1);
    KitSetDrawFilter(KIT_FILTER_NEAREST);
    int x1, y1, x2, y2, w, h;
    KitGetPresentRect(&x1, &y1, &x2, &y2, &w, &h);
    EXPECT_EQ(x1, 85);
    EXPECT_EQ(x2, 939);
    EXPECT_EQ(y2, 768);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(back_pixel(0, 0), 0x00ff00u);
    EXPECT_EQ(back_pixel(639, 479), 0xff0000u);
    KitClearDrawScreen();
    KitGetPresentRect(&x1, &y1, &x2, &y2, &w, &h);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(x2, 1024);
}

// With the font set first, the same string drawn at y 10 and y 100 must give identical pixels 90
// rows apart over a 200x40 window. Nothing may be lit above row 10 or left of column 10, and more
// than 40 pixels must be lit.
TEST_F(KitTest, TextDrawsTheSameGlyphsEveryTime) {
    fill_back(0);
    KitSetFontSize(16);
    KitSetFontThickness(3);
    KitSetFontType(2);
    ASSERT_EQ(KitDrawString(10, 10, "AREA 1", WHITE), 0);
    ASSERT_EQ(KitDrawString(10, 100, "AREA 1", WHITE), 0);
    int lit = 0;
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 200; x++) {
            uint32_t p = back_pixel(x, y);
            if (y < 10 || x < 10) {
                EXPECT_EQ(p, 0u);
            }
            lit += p != 0;
            EXPECT_EQ(p, back_pixel(x, y + 90));
        }
    EXPECT_GT(lit, 40);
}

}  // namespace
