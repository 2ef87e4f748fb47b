// The glow of a weapon change over the mech's gun, and when an enemy
// bullet's own picture shows.
#include <gtest/gtest.h>

#include <vector>

#include "core/bullets.h"
#include "core/game_state.h"
#include "front/draw_objects.h"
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

// An enemy bullet's own picture is drawn while its frame is 0 or more and
// its alpha above 0, whatever the alpha when it is not blended.
TEST(BulletDrawing, PictureDrawnFromFrame0WhileAlphaIsAbove0)
{
    start_draw_fixture();
    build_play_scene();
    clear_bullet_pool();
    const uint32_t SHOT = 0x12ab34;
    std::vector<uint32_t> px(8 * 8, 0xff000000 | SHOT);
    int32_t kept = bullet_image_table[1][0];
    bullet_image_table[1][0] = KitCreateImageFromPixels(px.data(), 8, 8, 8);
    const struct {
        int16_t frame, alpha;
        bool shown;
    } cases[] = {{0, 255, true}, {-1, 255, false}, {0, 1, true}, {0, 0, false}, {0, -5, false}};
    EnemyBulletRecord* b = &enemy_bullet_pool[3];
    for (const auto& c : cases) {
        init_bullet(b);
        b->state = STATE_ACTIVE;
        b->kind = 1, b->frame = c.frame, b->alpha = c.alpha;
        b->x = 300, b->y = 200, b->age = 9;
        clear_picture();
        draw_enemy_bullet(b);
        EXPECT_EQ(pixels_of(SHOT) > 0, c.shown) << "frame " << c.frame << ", alpha " << c.alpha;
    }
    b->state = 0;
    KitDeleteImage(bullet_image_table[1][0], 0);
    bullet_image_table[1][0] = kept;
    release_all_images();
}
