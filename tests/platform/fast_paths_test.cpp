// The rasteriser's faster ways of drawing against its plain one: every
// drawing is made once with kit_fast_paths switched off and once with them
// on (SSE2 only, then with AVX2 where the processor has it), onto the same
// noisy target, and the targets must be equal to the last bit.
#include <cmath>
#include <functional>

#include "platform/kit_internal.h"
#include "test_util.h"

namespace {

// Small deterministic generator, so each run draws the same pixels, positions and areas; the state
// wraps modulo 2^32 as a uint32_t.
struct Lcg {
    uint32_t s;
    uint32_t next() {
        s = s * 1664525u + 1013904223u;
        // Only the top 24 bits are returned. From seed 0, s becomes 1013904223 and next() returns
        // 3960563.
        return s >> 8;
    }
    // Gives 0 to n-1 by remainder, so n must be positive.
    int below(int n) { return (int)(next() % (uint32_t)n); }
};

// Pixels with every kind of alpha: runs of transparent pixels short and
// long, whole transparent rows, partial alpha when soft.
std::vector<uint32_t> sprite_pixels(int w, int h, bool soft, uint32_t seed) {
    // The seed alone fixes the whole image, so the seed in a failure message is enough to rebuild
    // the image.
    Lcg r{seed};
    std::vector<uint32_t> px((size_t)w * h);
    for (int y = 0; y < h; y++) {
        // About one row in six is cleared whole.
        bool empty_row = r.below(6) == 0;
        int gap = 0;
        for (int x = 0; x < w; x++) {
            // With no run going, each pixel has one chance in five to start a run of cleared
            // pixels: half the time 1 to 3 long, otherwise 1 to 12. The starting pixel is part of
            // the run, so a run of 1 clears only this pixel.
            if (gap == 0 && r.below(5) == 0) gap = 1 + r.below(r.below(2) ? 3 : 12);
            uint32_t rgb = r.next() & 0xffffff;
            // In soft images one pixel in three gets a random alpha from 0 to 255; every other
            // pixel is opaque.
            uint32_t a = soft && r.below(3) == 0 ? r.next() & 255 : 255;
            bool clear = empty_row || gap > 0;
            if (gap > 0) gap--;
            // Cleared pixels take 0xffff00ff, the value the frame and the empty image below also
            // use for transparent pixels. The others carry their alpha in the top byte.
            px[(size_t)y * w + x] = clear ? 0xffff00ffu : a << 24 | rgb;
        }
    }
    return px;
}

// The mode and strength passed to KitSetBlendMode, and the r, g, b brightness passed to
// KitSetDrawBright.
struct BlendCase {
    int mode, strength, r, g, b;
};
// Each mode at full strength and full brightness, then weaker or tinted. A loop stepping by 3
// through it takes entries 0, 3 and 6.
const BlendCase blends[] = {
    {KIT_BLEND_NONE, 255, 255, 255, 255},
    {KIT_BLEND_NONE, 255, 200, 90, 17},
    {KIT_BLEND_ALPHA, 255, 255, 255, 255},
    {KIT_BLEND_ALPHA, 131, 255, 255, 255},
    {KIT_BLEND_ALPHA, 77, 30, 255, 160},
    {KIT_BLEND_ADD, 255, 255, 255, 255},
    {KIT_BLEND_ADD, 190, 255, 255, 255},
    {KIT_BLEND_ADD, 64, 255, 128, 0},
};

// Each test draws onto its own 72 by 56 screen, target. Before every drawing the target is
// refilled from noise, opaque pixels from seed 99, so the plain and fast runs start from identical
// pixels.
class FastPathTest : public KitTest {
protected:
    int target = -1, noise = -1;
    static const int W = 72, H = 56;

    void SetUp() override {
        KitTest::SetUp();
        target = KitMakeScreen(W, H, 0);
        Lcg r{99};
        std::vector<uint32_t> px((size_t)W * H);
        for (uint32_t& p : px) p = 0xff000000u | (r.next() & 0xffffff);
        noise = make_image(px, W, H);
    }
    void TearDown() override {
        // kit_fast_paths is global; resetting it here keeps a test that stops early from leaving
        // later tests on narrowed paths.
        kit_fast_paths = KIT_FAST_ALL;
        KitTest::TearDown();
    }

    // The target's pixels after draw() with the given ways of drawing.
    std::vector<uint32_t> render(int fast, const std::function<void()>& draw) {
        // The noise is copied with all paths, blend NONE and full brightness, so the starting
        // target does not depend on the settings under test.
        kit_fast_paths = KIT_FAST_ALL;
        KitSetDrawScreen(target);
        KitSetBlendMode(KIT_BLEND_NONE, 255);
        KitSetDrawBright(255, 255, 255);
        KitDrawImage(0, 0, noise, 0);
        kit_fast_paths = fast;
        draw();
        kit_fast_paths = KIT_FAST_ALL;
        // draw() leaves its own blend and brightness in force; they are reset so that whatever is
        // drawn after render does not inherit them.
        KitSetBlendMode(KIT_BLEND_NONE, 255);
        KitSetDrawBright(255, 255, 255);
        int pitch;
        const uint32_t* p = KitGetScreenPixels(target, &pitch);
        std::vector<uint32_t> out;
        // Only W pixels of each row are copied, since the pitch may be wider than W; out holds W *
        // H pixels row by row.
        for (int y = 0; y < H; y++) out.insert(out.end(), p + (size_t)y * pitch, p + (size_t)y * pitch + W);
        return out;
    }

    // draw() through the fast ways equals draw() the plain way; what names the case on failure.
    void expect_same(const std::function<void()>& draw, const std::string& what) {
        std::vector<uint32_t> plain = render(0, draw);
        // The plain result is made once and compared first with all paths and then with all paths
        // but KIT_FAST_WIDE.
        for (int fast : {(int)KIT_FAST_ALL, KIT_FAST_ALL & ~KIT_FAST_WIDE}) {
            std::vector<uint32_t> got = render(fast, draw);
            for (size_t i = 0; i < plain.size(); i++) {
                if (got[i] != plain[i]) {
                    // Only the first differing pixel is reported, then the check stops. The index
                    // maps back to a position: i 150 is (6, 2).
                    ADD_FAILURE() << what << " fast " << fast << ": pixel (" << i % W << ", " << i / W
                                  << ") " << std::hex << got[i] << " instead of " << plain[i];
                    return;
                }
            }
        }
    }
};

// Called inside each draw lambda, so the settings apply only while draw() runs under the chosen
// paths.
void set_blend(const BlendCase& b) {
    KitSetBlendMode(b.mode, b.strength);
    KitSetDrawBright(b.r, b.g, b.b);
}

TEST_F(FastPathTest, UnrotatedAndQuarterTurnsMatchTheGeneralMapping) {
    const int sizes[][2] = {{1, 1}, {2, 3}, {3, 2}, {5, 4}, {8, 7}, {13, 10}, {16, 16}, {33, 9}};
    // angles that come out as whole-pixel steps, and two that do not
    const double angles[] = {0, 1.5707963267948966, 3.141592653589793, -1.5707963267948966,
                             6.283185307179586, 1e-7, 0.02, 1.5};
    const double scales[] = {1.0, -1.0, 1.000001};
    int seed = 1;
    for (const auto& size : sizes) {
        for (int soft = 0; soft < 2; soft++) {
            int w = size[0], h = size[1];
            // seed++ gives every image, hard or soft, pixels of its own.
            int im = make_image(sprite_pixels(w, h, soft, (uint32_t)seed++), w, h);
            for (double angle : angles)
                for (double scale : scales)
                    for (int mirror = 0; mirror < 2; mirror++)
                        for (int b = 0; b < 8; b += soft ? 3 : 1)
                            for (int trans = 0; trans < 2; trans++) {
                                auto draw = [&] {
                                    set_blend(blends[b]);
                                    // The area runs from (3, 2) to (W - 4, H - 1). The five
                                    // positions put the image inside it and across each of its
                                    // four sides.
                                    KitSetDrawArea(3, 2, W - 4, H - 1);
                                    // inside, and over each side of the area
                                    const int at[][2] = {{30, 25}, {3, 20}, {W - 5, 30}, {36, 1}, {20, H - 2}};
                                    for (const auto& p : at)
                                        KitDrawImageRotated(p[0], p[1], scale, angle, im, trans, mirror);
                                };
                                expect_same(draw, "image " + std::to_string(w) + "x" + std::to_string(h) +
                                                      " soft " + std::to_string(soft) + " angle " +
                                                      std::to_string(angle) + " scale " +
                                                      std::to_string(scale) + " mirror " +
                                                      std::to_string(mirror) + " blend " +
                                                      std::to_string(b) + " trans " + std::to_string(trans));
                            }
        }
    }
}

TEST_F(FastPathTest, RowsOfEveryLengthBlitTheSame) {
    // rows of 1 to 40 pixels: the vector steps, their overlapping last step
    // and rows shorter than a step; tiles and derived images have a pitch
    std::vector<uint32_t> sheet = sprite_pixels(40, 24, false, 7);
    std::vector<uint32_t> soft_sheet = sprite_pixels(40, 24, true, 8);
    int hard = make_image(sheet, 40, 24), soft = make_image(soft_sheet, 40, 24);
    for (int w = 1; w <= 40; w++) {
        // The hard part starts at x 40 - w, so it ends at the sheet's right edge; the soft part
        // starts at x 0. Width 1 gives a one-pixel column at x 39.
        int parts[2] = {KitDeriveImage(40 - w, 3, w, 12, hard), KitDeriveImage(0, 5, w, 19, soft)};
        for (int part : parts)
            for (const BlendCase& b : blends)
                for (int trans = 0; trans < 2; trans++) {
                    auto draw = [&] {
                        set_blend(b);
                        KitDrawImage(W - w - 1, 3, part, trans);
                        KitDrawImage(-3, 20, part, trans);
                        // From here on x is clipped to 5 to 30. At y 38 the 19-row soft part
                        // crosses the target's bottom, since 38 + 19 = 57 > 56.
                        KitSetDrawArea(5, 0, 30, H);
                        KitDrawImage(3, 38, part, trans);
                        KitDrawImageRotated(40, 30, 1.0, 0, part, trans, 1);
                        KitDrawImageRotated(20, 30, 1.0, 1.5707963267948966, part, trans, 0);
                        KitDrawBox(7, 1, 7 + w, 3, 0xff8040c0u, 1);
                    };
                    expect_same(draw, "width " + std::to_string(w) + " blend mode " +
                                          std::to_string(b.mode) + " strength " +
                                          std::to_string(b.strength) + " trans " + std::to_string(trans));
                }
    }
}

TEST_F(FastPathTest, RotatedAndScaledImagesSampleTheSame) {
    Lcg r{5};
    std::vector<uint32_t> sheet = sprite_pixels(48, 40, true, 11);
    int whole = make_image(sheet, 48, 40);
    int tile = KitDeriveImage(5, 7, 37, 21, whole);
    // a sprite in a wide transparent frame, and nothing at all
    std::vector<uint32_t> frame(50 * 44, 0xffff00ffu), inner = sprite_pixels(30, 26, false, 12);
    for (int y = 0; y < 26; y++)
        for (int x = 0; x < 30; x++) frame[(size_t)(y + 11) * 50 + x + 7] = inner[(size_t)y * 30 + x];
    int framed = make_image(frame, 50, 44);
    int empty = make_image(std::vector<uint32_t>(9 * 5, 0xffff00ffu), 9, 5);
    // framed is listed twice, so it is drawn in two draws out of five.
    const int images[] = {whole, tile, framed, framed, empty};
    for (int i = 0; i < 300; i++) {
        int im = images[i % 5];
        double angle = (r.below(20000) - 10000) / 1000.0;
        double scale = (r.below(3) == 0 ? -1 : 1) * (0.3 + r.below(3000) / 1000.0);
        // The angle runs from -10 to just under 10 radians. The scale's size runs from 0.3 to
        // 3.299 and it is negative one time in three. Positions reach 30 px past each side, and
        // trans is on three times in four.
        int x = r.below(W + 60) - 30, y = r.below(H + 60) - 30, mirror = r.below(2), trans = r.below(4) != 0;
        const BlendCase& b = blends[r.below(8)];
        auto draw = [&] {
            set_blend(b);
            // Every third draw picks its area from r inside draw(), so each render of that draw
            // uses up four more numbers.
            if (i % 3 == 0) KitSetDrawArea(r.below(20), r.below(20), W - r.below(20), H - r.below(20));
            KitDrawImageRotated(x, y, scale, angle, im, trans, mirror);
        };
        Lcg saved = r;
        std::vector<uint32_t> plain = render(0, draw);
        for (int fast : {(int)KIT_FAST_ALL, KIT_FAST_ALL & ~KIT_FAST_WIDE}) {
            // Without restoring r, the fast renders would pick other areas and differ from the
            // plain one for that reason alone.
            r = saved;  // the same drawing area again
            EXPECT_EQ(render(fast, draw), plain) << "draw " << i << " angle " << angle << " scale "
                                                 << scale << " at " << x << "," << y << " fast " << fast;
        }
    }
    // Steps in whole ratios (tan = k / m, the step along x a multiple of m):
    // row bounds then land exactly on pixel edges every few rows.
    const int ratios[][2] = {{2, 1}, {3, 1}, {1, 1}, {3, 2}, {4, 3}, {4, -3}};
    for (const auto& q : ratios)
        for (int a : {24576, 39996, 98304}) {
            double len = std::sqrt((double)q[0] * q[0] + (double)q[1] * q[1]);
            double angle = std::atan2((double)q[1], (double)q[0]);
            // With q[0] positive, cos(angle) = q[0] / len, so cos(angle) / scale comes to a /
            // 65536: 24576 gives 0.375 and 98304 gives 1.5.
            double scale = (q[0] / len) * 65536.0 / a;
            auto draw = [&] {
                set_blend(blends[3]);
                // Six copies down a diagonal, mirror alternating, blended with entry 3 (ALPHA at
                // 131).
                for (int k = 0; k < 6; k++) KitDrawImageRotated(11 + 9 * k, 7 + 8 * k, scale, angle, whole, 1, k % 2);
            };
            expect_same(draw, "ratio " + std::to_string(q[1]) + "/" + std::to_string(q[0]) + " step " +
                                  std::to_string(a));
        }
}

TEST_F(KitTest, TransparentPixelsStillMakeTheTargetOpaqueBeforeAnyClear) {
    // A back buffer never cleared may hold alpha 0; blending over it writes
    // alpha 255 even under the transparent pixels of the image, so those may
    // not be passed over there.
    int im = make_image(sprite_pixels(30, 20, false, 3), 30, 20);
    std::vector<uint32_t> results[2];
    for (int fast = 0; fast < 2; fast++) {
        // Pass 0 draws the plain way and pass 1 with all paths; each pass refills the corner
        // first, so both start alike.
        kit_fast_paths = fast ? KIT_FAST_ALL : 0;
        KitSetDrawScreen(KIT_SCREEN_BACK);
        int pitch;
        uint32_t* p = (uint32_t*)KitGetScreenPixels(KIT_SCREEN_BACK, &pitch);
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 40; x++) p[y * pitch + x] = 0x00102030u;
        int saved = kit_back_opaque;
        // kit_back_opaque is cleared only for this drawing and restored at 639, so later tests
        // keep the value they had.
        kit_back_opaque = 0;
        KitSetDrawScreen(KIT_SCREEN_BACK);
        KitSetBlendMode(KIT_BLEND_ALPHA, 128);
        KitDrawImage(2, 2, im, 1);
        KitDrawImageRotated(20, 25, 1.0, 0, im, 1, 0);
        KitSetBlendMode(KIT_BLEND_NONE, 255);
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 40; x++) results[fast].push_back(p[y * pitch + x]);
        kit_back_opaque = saved;
    }
    kit_fast_paths = KIT_FAST_ALL;
    EXPECT_EQ(results[1], results[0]);
}

}  // namespace

TEST_F(KitTest, FrameStretchOfAnotherSizeTakesTheNearestPixels) {
    const int w = 100, h = 70;
    // A handle of 0 or less means the screen was not made, and every read below would be
    // meaningless.
    int screen = KitMakeScreen(w, h, 0);
    ASSERT_GT(screen, 0);
    KitSetDrawScreen(screen);
    int noise = make_image(sprite_pixels(w, h, false, 21), w, h);
    KitDrawImage(0, 0, noise, 0);
    KitSetDrawScreen(KIT_SCREEN_BACK);
    KitDrawImageStretched(0, 0, 640, 480, screen, 1);
    int pitch, back_pitch;
    const uint32_t* src = KitGetScreenPixels(screen, &pitch);
    const uint32_t* back = KitGetScreenPixels(KIT_SCREEN_BACK, &back_pitch);
    // Every seventh row and every third column is sampled.
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 3) {
            // Each back pixel takes the source pixel under its centre. x 6 gives u = 13 * 100 /
            // 1280 = 1, where 6 * 100 / 640 would give 0. x 639 gives 99 and y 479 gives 69, the
            // last source column and row.
            int u = (2 * x + 1) * w / (2 * 640), v = (2 * y + 1) * h / (2 * 480);  // pixel centres
            ASSERT_EQ(back[y * back_pitch + x], src[v * pitch + u]) << x << "," << y;
        }
}
