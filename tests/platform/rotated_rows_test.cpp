// Rotated images leave out the target rows their visible box cannot reach.
// At the far ends of the scales (a sprite shrunk to a dot, one pixel blown
// up over the whole target, or so far that every step rounds to nothing)
// and at angles just off a quarter turn, the rows kept must still hold
// every pixel the plain drawing makes.
#include <vector>

#include "platform/kit_internal.h"
#include "test_util.h"

namespace {

constexpr int W = 64, H = 48;

// The target after drawing the image over a fixed pattern, the fast ways on or off.
std::vector<uint32_t> drawn(int target, int pattern, int fast, int x, int y, double scale,
                            double angle, int image, int mirror) {
    kit_fast_paths = KIT_FAST_ALL;
    KitSetDrawScreen(target);
    KitSetBlendMode(KIT_BLEND_NONE, 255);
    KitDrawImage(0, 0, pattern, 0);
    kit_fast_paths = fast;
    KitSetBlendMode(KIT_BLEND_ALPHA, 200);
    KitDrawImageRotated(x, y, scale, angle, image, 1, mirror);
    kit_fast_paths = KIT_FAST_ALL;
    KitSetBlendMode(KIT_BLEND_NONE, 255);
    int pitch;
    const uint32_t* p = KitGetScreenPixels(target, &pitch);
    std::vector<uint32_t> out;
    for (int r = 0; r < H; r++) out.insert(out.end(), p + (size_t)r * pitch, p + (size_t)r * pitch + W);
    return out;
}

TEST_F(KitTest, RotatedImagesKeepEveryRowTheirVisibleBoxReaches) {
    std::vector<uint32_t> pattern_px((size_t)W * H);
    for (size_t i = 0; i < pattern_px.size(); i++) pattern_px[i] = 0xff000000u | (uint32_t)(i * 2654435761u >> 8);
    int pattern = make_image(pattern_px, W, H);
    // one visible pixel near a corner of a wide transparent frame, and a
    // small plate in the middle of one
    std::vector<uint32_t> dot(31 * 29, 0xffff00ffu), plate(40 * 36, 0xffff00ffu);
    dot[3 * 31 + 29] = 0xff123456u;
    for (int r = 12; r < 22; r++)
        for (int c = 9; c < 30; c++) plate[(size_t)r * 40 + c] = 0xff000000u | (uint32_t)(r * 40 + c) * 977u;
    const int images[] = {make_image(dot, 31, 29), make_image(plate, 40, 36)};
    int target = KitMakeScreen(W, H, 0);
    const double scales[] = {0.0013, 0.02, 0.7, 1.0, 3.5, 41.0, 900.0, 2.0e5, -2.3};
    const double quarter = 3.14159265358979323846 / 2;
    int case_number = 0;
    for (int image : images)
        for (double scale : scales)
            for (double angle : {0.3, 2.9, -4.4, quarter + 1e-7, 3 * quarter - 1e-7})
                for (int mirror = 0; mirror < 2; mirror++) {
                    int x = 7 + case_number * 13 % 50, y = 5 + case_number * 7 % 38;
                    case_number++;
                    EXPECT_EQ(drawn(target, pattern, KIT_FAST_ALL, x, y, scale, angle, image, mirror),
                              drawn(target, pattern, 0, x, y, scale, angle, image, mirror))
                        << "scale " << scale << " angle " << angle << " mirror " << mirror << " at "
                        << x << "," << y;
                }
}

}  // namespace
