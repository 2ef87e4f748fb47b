// The mech's gun as drawn: the glow of a weapon change over it.
#include <gtest/gtest.h>

#include <vector>

#include "core/game_state.h"
#include "front/draw_player.h"
#include "front/images.h"
#include "platform/kit.h"
#include "player/weapons.h"
#include "tests/draw/draw_fixture.h"
#include "tests/draw/play_scene.h"

namespace {

int pixels_of(uint32_t colour)
{
    int pitch, n = 0;
    const uint32_t* px = KitGetScreenPixels(KIT_SCREEN_BACK, &pitch);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) n += (px[y * pitch + x] & 0xffffff) == colour;
    return n;
}

}  // namespace

// While the change popup's alpha is above 0 the current weapon's picture is
// drawn again over the gun, added at that strength: a gun of (64, 32, 16)
// reads c + (c x w(b) >> 8) with b = 255 x w(a) >> 8 and w(x) = x + (x >> 7),
// so (128, 64, 32) at 255 and (96, 48, 24) at 128 (b 128, w 129).
TEST(PlayerDrawing, WeaponChangeGlowsOverTheGun)
{
    start_draw_fixture();
    build_play_scene();
    const uint32_t GUN = 0x402010;
    std::vector<uint32_t> px(16 * 8, 0xff000000 | GUN);
    int32_t shown = current_weapon + 8 * weapon_level[current_weapon];
    int32_t kept = arm_weapon_images[shown];
    arm_weapon_images[shown] = KitCreateImageFromPixels(px.data(), 16, 8, 16);
    const struct {
        int16_t alpha;
        uint32_t gun;
    } cases[] = {{0, GUN}, {128, 0x603018}, {255, 0x804020}};
    for (const auto& c : cases) {
        weapon_popup_alpha = c.alpha;
        clear_picture();
        draw_player();
        SCOPED_TRACE(testing::Message() << "popup alpha " << c.alpha);
        EXPECT_GT(pixels_of(c.gun), 0);
        EXPECT_EQ(pixels_of(GUN) > 0, c.alpha == 0) << "the plain gun left showing";
    }
    weapon_popup_alpha = 0;
    KitDeleteImage(arm_weapon_images[shown], 0);
    arm_weapon_images[shown] = kept;
    release_all_images();
}
