// The status panel's time-limit warning: while the drain's counter runs, red
// covers the panel at alpha |sin(16 x counter)| x 192 (angles in 1024ths of
// a turn), so it pulses twice in the counter's 64 frames.
#include <gtest/gtest.h>

#include <cstdint>

#include "front/hud.h"
#include "platform/kit.h"
#include "player/player.h"
#include "tests/draw/draw_fixture.h"
#include "tests/draw/play_scene.h"

namespace {

uint32_t pixel_at(int x, int y)
{
    int pitch;
    const uint32_t* px = KitGetScreenPixels(KIT_SCREEN_BACK, &pitch);
    return px[y * pitch + x] & 0xffffff;
}

} // namespace

TEST(StatusPanel, TimeLimitFlashPulsesRedOverThePanel)
{
    start_draw_fixture();
    build_play_scene();
    struct Case {
        int32_t counter, alpha;
    } cases[] = {
        {0, 0}, {1, 18}, {8, 135}, {16, 192}, {24, 135}, {32, 0}, {48, 192}, {63, 18},
    };
    // The panel's corners and middle, and the field just above it.
    const int points[][2] = {{0, 400}, {639, 479}, {320, 440}, {320, 399}};
    for (const Case& c : cases) {
        hud_flash_counter = 0;
        clear_picture();
        draw_hud();
        if (c.alpha > 0) {
            KitSetBlendMode(KIT_BLEND_ALPHA, c.alpha);
            KitDrawBox(0, 400, 640, 480, KitGetColor(255, 0, 0), 1);
            KitSetBlendMode(KIT_BLEND_NONE, 0);
        }
        uint32_t expected[4];
        for (int i = 0; i < 4; i++) expected[i] = pixel_at(points[i][0], points[i][1]);
        hud_flash_counter = c.counter;
        clear_picture();
        draw_hud();
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(pixel_at(points[i][0], points[i][1]), expected[i])
                << "flash counter " << c.counter << " at (" << points[i][0] << ", "
                << points[i][1] << "): the panel should be covered red at alpha " << c.alpha;
    }
    hud_flash_counter = 0;
    release_all_images();
}
