// What the scene loops share: the result screens' difficulty weights and
// level lines, the scenes' own pictures, the end of a scene frame, the input
// tests and a few drawing and text helpers.
#include "front/scenes.h"

#include <cstdio>

#include "front/input.h"
#include "front/screen.h"
#include "front/sound.h"
#include "platform/kit.h"

// compute_stage_result multiplies the stage sum by numerator and divides by denominator in
// integers. For NORMAL, {3, 2} turns 1001 into 3003 / 2 = 1501. The entries are indexed by
// difficulty & 3, the same index as result_level_texts.
const DifficultyWeight difficulty_weights[4] = {{1, 1}, {3, 2}, {2, 1}, {5, 2}};

const char* const result_level_texts[4] = {
    "            LEVEL : EASY (*1)",
    "            LEVEL : NORMAL (*1.5)",
    "            LEVEL : HARD (*2)",
    "            LEVEL : INSANE (*2.5)",
};

// Each entry is a path, tile width and height, then columns and rows. load_scene_tiles makes
// columns × rows tiles, so noise gives the 4 tiles the story screen cycles. show_ending adds
// difficulty & 3 to SI_ENDING_BACK_EASY, which relies on the four ED_back entries staying
// consecutive.
const SceneImageFile scene_image_files[SCENE_IMAGE_COUNT] = {
    {"data/demo/logo.png", 320, 120, 1, 1},
    {"data/demo/demoback1.png", 640, 480, 1, 1},
    {"data/demo/demoback13.png", 640, 480, 1, 1},
    {"data/demo/demoback25.png", 640, 480, 1, 1},
    {"data/demo/demoback37.png", 640, 480, 1, 1},
    {"data/demo/window.png", 600, 400, 1, 1},
    {"data/noise.png", 160, 80, 2, 2},
    {"data/demo/alphablack.png", 640, 192, 1, 1},
    {"data/demo/blind.png", 640, 480, 1, 1},
    {"data/end/sky.png", 256, 288, 1, 1},
    {"data/end/ED_back01_.png", 600, 288, 1, 1},
    {"data/end/ED_back02_.png", 600, 288, 1, 1},
    {"data/end/ED_back03_.png", 600, 288, 1, 1},
    {"data/end/ED_back04_.png", 600, 288, 1, 1},
    {"data/titleback.png", 640, 480, 1, 1},
    {"data/ast.png", 640, 480, 1, 1},
    {"data/titlelogo.png", 400, 96, 1, 1},
    {"data/titlelogo_b.png", 400, 96, 1, 1},
    {"data/menu_bg.png", 224, 26, 1, 1},
    {"data/menu_bg_.png", 224, 26, 1, 1},
    {"data/select.png", 32, 32, 2, 1},
    {"data/selectR.png", 32, 32, 2, 1},
    {"data/selectU.png", 32, 32, 2, 1},
    {"data/selectD.png", 32, 32, 2, 1},
    {"data/dialog_sav.png", 320, 112, 1, 1},
};

int32_t load_scene_image(int32_t index)
{
    // The unsigned cast rejects negative and too-large indices in one comparison, giving -1.
    if ((uint32_t)index >= (uint32_t)SCENE_IMAGE_COUNT) return -1;
    return KitLoadImage(scene_image_files[index].path, 0);
}

void load_scene_tiles(int32_t index, int32_t* out)
{
    // On a bad index out is left untouched, so a caller's zeroed array stays zero.
    if ((uint32_t)index >= (uint32_t)SCENE_IMAGE_COUNT) return;
    const SceneImageFile& f = scene_image_files[index];
    KitLoadImageTiles(f.path, f.columns * f.rows, f.columns, f.rows, f.w, f.h, out, 0);
}

// When set, this hook runs with the scene's id on every scene frame, just before end_frame.
void (*scene_frame_script)(int32_t scene);

uint8_t end_scene_frame(int32_t scene)
{
    if (scene_frame_script) scene_frame_script(scene);
    return end_frame();
}

// Adds sound servicing; the loading frame calls end_scene_frame directly and skips it.
uint8_t finish_scene_frame(int32_t scene)
{
    service_sound();
    return end_scene_frame(scene);
}

bool pad_button_pressed(int32_t pad_binding)
{
    if ((uint32_t)pad_binding >= (uint32_t)PAD_BINDING_COUNT) return false;
    // Pressed means a hold count of exactly 1, the first frame of the press; held is any count
    // above 0. An out-of-range binding is neither.
    return pad_hold_count(pad_bindings[pad_binding]) == 1;
}

bool pad_button_held(int32_t pad_binding)
{
    if ((uint32_t)pad_binding >= (uint32_t)PAD_BINDING_COUNT) return false;
    return pad_hold_count(pad_bindings[pad_binding]) > 0;
}

bool menu_confirm_pressed()
{
    return pad_button_pressed(PADB_CONFIRM) || key_hold_counts[SCAN_RETURN] == 1 ||
           mouse_left_hold == 1;
}

// ESC counts only as a fresh press, so that an ESC held from the screen
// before (a pause refused in an area's closing frames) does not end this one.
bool title_requested()
{
    return bound_key_count(KEY_RESET) > 0 || key_hold_counts[SCAN_ESCAPE] == 1;
}

void draw_black_cover(int32_t alpha)
{
    // Zero or less draws nothing, and values above 255, such as the logo's 256, are clamped.
    if (alpha <= 0) return;
    KitSetBlendMode(KIT_BLEND_ALPHA, alpha > 255 ? 255 : alpha);
    KitDrawBox(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, KitGetColor(0, 0, 0), 1);
    KitSetBlendMode(KIT_BLEND_NONE, 0);
}

void draw_centred(int32_t x, int32_t y, int32_t image)
{
    KitDrawImageRotated(x, y, 1.0, 0.0, image, 1, 0);
}

void draw_image_alpha(int32_t x, int32_t y, int32_t image, int32_t alpha)
{
    // At 255 or above the image is drawn without alpha blending; a negative alpha is clamped to 0.
    if (alpha < 255) KitSetBlendMode(KIT_BLEND_ALPHA, alpha < 0 ? 0 : alpha);
    KitDrawImage(x, y, image, 1);
    KitSetBlendMode(KIT_BLEND_NONE, 0);
}

void format_play_time(char* out, int32_t size, const char* format, int32_t frames)
{
    // At 60 frames a second, 216000 frames make an hour and 3600 a minute. For example, 225000
    // frames give 1:02:30.
    snprintf(out, (size_t)size, format, frames / 216000, frames / 3600 % 60, frames / 60 % 60);
}
