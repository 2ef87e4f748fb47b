// The logo shown when the title is reached, and the story text screen shown
// before some areas and after the last one, revealed character by character.
#include <cstdio>
#include <cstring>

#include "core/balance.h"
#include "core/game_state.h"
#include "front/hud.h"
#include "front/input.h"
#include "front/scenes.h"
#include "front/screen.h"
#include "front/sound.h"
#include "platform/kit.h"

// ---------------------------------------------------------------- logo

constexpr int32_t LOGO_FADE_IN_END = 32;
// A skip moves the frame here, the last frame with the logo fully visible, so the fade-out still
// plays.
constexpr int32_t LOGO_HOLD_END = 128;

// Alpha of the black over the logo at a frame; above 254 the logo is over.
static int32_t logo_cover_alpha(int32_t frame)
{
    // Fade-in from black: frame 0 gives 256, clamped to 255, and frame 31 gives 8. Frames 32 to
    // 128 give 0. After that the cover darkens by 8 per frame: frame 129 gives 8 and frame 160
    // gives 256, which ends the logo.
    if (frame < LOGO_FADE_IN_END) {
        int32_t a = (LOGO_FADE_IN_END - frame) * 8;
        return a > 255 ? 255 : a;
    }
    if (frame <= LOGO_HOLD_END) return 0;
    return frame * 8 - 1024;
}

static bool logo_skip_pressed()
{
    return key_hold_counts[SCAN_ESCAPE] == 1 || pad_button_pressed(PADB_CONFIRM) ||
           pad_button_pressed(PADB_BLADE) || key_hold_counts[SCAN_RETURN] == 1 ||
           mouse_left_hold == 1;
}

uint8_t show_logo()
{
    frame_counter = 0;
    fade_alpha = 0;
    int32_t logo = load_scene_image(SI_LOGO);
    uint8_t ok = 1;
    for (;;) {
        set_mouse_point(320, 240);
        poll_input(1);
        if (frame_counter < LOGO_HOLD_END && logo_skip_pressed()) frame_counter = LOGO_HOLD_END;
        int32_t alpha = logo_cover_alpha(frame_counter);
        // The loop breaks before drawing, so the frame that reaches full black is never shown.
        if (frame_counter > LOGO_HOLD_END && alpha > 254) break;
        draw_centred(320, 240, logo);
        draw_black_cover(alpha);
        ok = finish_scene_frame(SCENE_LOGO);
        if (!ok) break;
        frame_counter = (frame_counter + 1) % FRAME_COUNTER_WRAP;
    }
    KitDeleteImage(logo, 0);
    fade_alpha = 255;
    return ok;
}

// ---------------------------------------------------------------- story

int32_t read_text_lines(const char* path, char (*lines)[SCENE_TEXT_LINE_SIZE], int32_t max_lines)
{
    // A slot is only counted when KitFileReadLine gives at least 1. The slot after the last line
    // read is left as an empty string, and at most max_lines lines are read.
    int32_t n = 0;
    int handle = KitFileOpen(path, 0);
    while (n < max_lines) {
        lines[n][0] = 0;
        if (KitFileReadLine(lines[n], SCENE_TEXT_LINE_SIZE, handle) < 1) break;
        n++;
    }
    if (handle != 0) KitFileClose(handle);
    return n;
}

// Backdrop image of an area's story; -1 for an area without a story.
static int32_t story_backdrop(int32_t area)
{
    // For any area not listed, show_story returns 1 at once and no story screen is shown.
    switch (area) {
    case 1: case 6: case 11: return SI_STORY_BACK1;
    case 13: case 18: case 22: return SI_STORY_BACK13;
    case 25: case 27: case 35: return SI_STORY_BACK25;
    case 37: case 40: case 42: return SI_STORY_BACK37;
    case 43: return SI_NOISE;
    default: return -1;
    }
}

static void story_file_name(int32_t area, char* out, int32_t size)
{
    // Area 43 picks its text by difficulty: 0 and 1 read demo43_1, higher levels read demo43_2.
    if (area == 43) snprintf(out, (size_t)size, "data/demo/demo43_%d.txt", difficulty <= 1 ? 1 : 2);
    else snprintf(out, (size_t)size, "data/demo/demo%d.txt", area);
}

static void draw_loading_frame()
{
    KitDrawBox(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, KitGetColor(0, 0, 0), 1);
    draw_text(233, 231, "NOW LOADING", 1);
    end_scene_frame(SCENE_LOADING);
}

// A screen of noise tiles, all showing the same tile.
static void draw_noise_screen(const int32_t* tiles, int32_t tile)
{
    // Six rows of four 160 by 80 tiles cover the 640 by 480 screen.
    for (int32_t row = 0; row < 6; row++)
        for (int32_t column = 0; column < 4; column++)
            KitDrawImage(column * 160, row * 80, tiles[tile], 1);
}

// Lines up to the reveal: whole lines before line p / 64, then the first
// p % 64 characters of that line; past line 13 the text scrolls up.
static void draw_story_text(char (*lines)[SCENE_TEXT_LINE_SIZE], int32_t n, int32_t p)
{
    int32_t k = p / 64;
    if (k > n) k = n;
    uint32_t white = KitGetColor(255, 255, 255);
    for (int32_t i = 0; i <= k && i < n; i++) {
        int32_t y = 60 + 20 * i;
        if (k > 13) y -= 20 * (k - 13);
        if (y < 60) continue;
        char shown[SCENE_TEXT_LINE_SIZE];
        memcpy(shown, lines[i], sizeof shown);
        if (i == k) shown[p % 64] = 0;
        KitDrawString(45, y, shown, white);
    }
}

uint8_t show_story(int32_t area, uint8_t first)
{
    draw_loading_frame();
    // The loading frame is drawn even when no story follows. Areas up to 42 show their story only
    // on the first visit, and area 43 only when first is 0.
    bool shown = (area <= 42 && first == 1) || (area == 43 && first == 0);
    if (!shown) return 1;
    int32_t backdrop_index = story_backdrop(area);
    if (backdrop_index < 0) return 1;

    int32_t backdrop = 0;
    // Only one of backdrop and noise is loaded; the other stays 0, and the deletes at the end are
    // still called on it.
    int32_t noise[NOISE_TILES] = {0, 0, 0, 0};
    if (backdrop_index == SI_NOISE) load_scene_tiles(SI_NOISE, noise);
    else backdrop = load_scene_image(backdrop_index);
    stop_music();
    int32_t window = load_scene_image(SI_STORY_WINDOW);

    static char lines[STORY_MAX_LINES][SCENE_TEXT_LINE_SIZE];
    char file[64];
    story_file_name(area, file, sizeof file);
    int32_t n = read_text_lines(file, lines, STORY_MAX_LINES);
    // At the normal pace p rises by 2 every other frame, one character per frame. With 10 lines,
    // end is 640, and the screen closes on its own once p passes 704.
    int32_t end = 64 * n;

    fade_alpha = 0;
    frame_counter = 0;
    int32_t p = 0;
    bool armed = false;
    uint8_t ok = 1;
    for (;;) {
        poll_input(1);
        if (backdrop_index == SI_NOISE) draw_noise_screen(noise, frame_counter / 2 % 4);
        else draw_centred(320, 240, backdrop);
        KitSetBlendMode(KIT_BLEND_ALPHA, 192);
        draw_centred(320, 240, window);
        KitSetBlendMode(KIT_BLEND_NONE, 0);
        draw_story_text(lines, n, p);
        ok = finish_scene_frame(SCENE_STORY);
        if (p > end + 64) break;

        // A held confirm fast-forwards only once it was released after frame 8.
        bool held = pad_button_held(PADB_CONFIRM) || mouse_left_hold > 0;
        // While armed and held, each frame jumps p to the start of the next line (130 becomes
        // 192); past the end, p only gains 2 per frame.
        if (armed && held) {
            if (p < end) p = (p / 64 + 1) * 64;
            else p += 2;
        } else {
            // Arming needs frame 9 or later with confirm released, so a confirm still held from
            // the previous screen does not fast-forward.
            if (frame_counter > 8 && !held) armed = true;
            if (frame_counter % 2 == 0) p += 2;
        }
        // Blade, cancel or a right click leaves at once, returning this frame's ok.
        if (pad_button_pressed(PADB_BLADE) || pad_button_pressed(PADB_CANCEL) ||
            mouse_right_hold == 1)
            break;
        if (title_requested() || !ok) {
            quit_requested = 1;
            area_number = 0;
            break;
        }
        frame_counter = (frame_counter + 1) % FRAME_COUNTER_WRAP;
    }
    KitDeleteImage(window, 0);
    KitDeleteImage(backdrop, 0);
    for (int32_t t = 0; t < NOISE_TILES; t++) KitDeleteImage(noise[t], 0);
    fade_alpha = 255;
    return ok;
}
