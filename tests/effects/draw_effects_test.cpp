#include <gtest/gtest.h>

#include <cstring>

#include "core/game_state.h"
#include "front/draw_objects.h"
#include "front/images.h"
#include "platform/kit.h"
#include "player/effects/effects.h"
#include "player/missiles/missiles.h"
#include "player/shake.h"
#include "tests/effects/fx_world.h"

// Effects and missiles drawn with the headless kit: a white 8 x 8 picture in
// the table slot under test, on a black picture.
class EffectDrawing : public ::testing::Test {
protected:
    int32_t white = 0;

    void SetUp() override
    {
        static bool started = false;
        if (!started) {
            KitSetHeadless(1);
            ASSERT_EQ(KitInit(), 0);
            started = true;
        }
        reset_fx_world();
        skip_drawing = 0;
        uint32_t px[64];
        for (uint32_t& p : px) p = 0xffffffffu;
        white = KitCreateImageFromPixels(px, 8, 8, 8);
        ASSERT_GT(white, 0);
        clear();
    }
    void TearDown() override
    {
        memset(effect_image_table, 0, sizeof effect_image_table);
        memset(missile_image_table, 0, sizeof missile_image_table);
        KitDeleteImage(white, 0);
        skip_drawing = 1;
    }
    static void clear()
    {
        KitSetDrawScreen(KIT_SCREEN_BACK);
        KitSetDrawArea(0, 0, 640, 480);
        KitSetBlendMode(KIT_BLEND_NONE, 0);
        KitClearDrawScreen();
    }
    static uint32_t pixel(int x, int y)
    {
        int pitch;
        const uint32_t* px = KitGetScreenPixels(KIT_SCREEN_BACK, &pitch);
        return px[y * pitch + x] & 0xffffff;
    }
};

TEST_F(EffectDrawing, AnEffectIsDrawnOnceRunningAndOnlyFromItsTable)
{
    effect_image_table[18][0] = white;
    int32_t slot = spawn_effect(18, 1, 100, 100, 0, 0, 0, 1.0);
    draw_effect(slot);
    EXPECT_EQ(pixel(100, 100), 0u);   // spawned this frame: not yet drawn
    run_effect_layer(1);
    EffectRecord& e = effect_pool[slot];
    e.alpha = 128;                    // without a blend mode alpha does nothing
    draw_effect(slot);
    EXPECT_EQ(pixel(100, 100), 0xffffffu);

    clear();
    shake_dx = 3;
    shake_dy = -2;
    draw_effect(slot);
    EXPECT_EQ(pixel(102, 97), 0xffffffu);
    EXPECT_EQ(pixel(98, 100), 0u);
    shake_dx = shake_dy = 0;

    // Frames and kinds outside the tables, and the picture after the
    // area-clear fade, draw nothing (the neighbours in the table hold
    // pictures, so a frame that ran over into them would show).
    effect_image_table[17][11] = white;
    effect_image_table[19][0] = white;
    struct Case {
        int32_t kind;
        int16_t frame;
        int32_t clear_timer;
    } cases[] = {{18, 12, 0}, {18, -1, 0}, {33, 0, 0}, {-1, 0, 0}, {18, 0, 161}};
    for (const Case& c : cases) {
        clear();
        e.kind = c.kind;
        e.frame = c.frame;
        clear_timer = c.clear_timer;
        draw_effect(slot);
        EXPECT_EQ(pixel(100, 100), 0u) << c.kind << " " << c.frame << " " << c.clear_timer;
    }
    draw_effect(-1);
    draw_effect(EFFECT_POOL_SIZE);
}

// An effect is drawn while its centre lies within its size (16 for kind 18)
// of the field: a picture 40 px wide centred 16 px left of it shows at its
// left edge, one centred 17 px left does not.
TEST_F(EffectDrawing, AnEffectIsDrawnWhileWithinItsSizeOfTheField)
{
    uint32_t px[40 * 8];
    for (uint32_t& p : px) p = 0xffffffffu;
    int32_t wide = KitCreateImageFromPixels(px, 40, 8, 40);
    ASSERT_GT(wide, 0);
    effect_image_table[18][0] = wide;
    int32_t slot = spawn_effect(18, 1, 100, 100, 0, 0, 0, 1.0);
    run_effect_layer(1);
    EffectRecord& e = effect_pool[slot];
    ASSERT_EQ(e.size, 16);
    for (double x : {-16.0, -17.0}) {
        clear();
        e.x = x;
        e.frame = 0;
        draw_effect(slot);
        EXPECT_EQ(pixel(0, 100), x >= -16.0 ? 0xffffffu : 0u) << "centre at x " << x;
    }
    KitDeleteImage(wide, 0);
}

TEST_F(EffectDrawing, AMissileIsDrawnFromItsFlightOnAndFlashFades)
{
    missile_image_table[0][0] = white;
    EnemyMissileRecord* m = launch_test_missile(0, 200, 100, 0);
    ASSERT_NE(m, nullptr);
    m->frame = 0;
    m->flash = MISSILE_FLASH;
    draw_missile(m);
    EXPECT_EQ(pixel(200, 100), 0xffffffu);
    EXPECT_EQ(m->flash, MISSILE_FLASH - 16);

    missile_image_table[1][0] = white;   // where frame 16 of kind 0 would run over
    struct Case {
        int16_t state;
        int32_t kind, frame, clear_timer;
    } cases[] = {{1, 0, 0, 0}, {2, 0, 16, 0}, {2, 0, -1, 0}, {2, 6, 0, 0}, {2, 0, 0, 161}};
    for (const Case& c : cases) {
        clear();
        m->state = c.state;
        m->kind = c.kind;
        m->frame = c.frame;
        clear_timer = c.clear_timer;
        draw_missile(m);
        EXPECT_EQ(pixel(200, 100), 0u) << c.state << " " << c.kind << " " << c.frame;
    }
}
