// The end of every frame (stretch to the window, screenshot, frame rate,
// messages, store callbacks, flip, 17 ms pacing) and drawing at world points.
#include "front/screen.h"

#include "core/game_state.h"
#include "core/view.h"
#include "front/achievements.h"
#include "front/records.h"
#include "platform/kit.h"
#include "platform/store.h"
#include "player/player.h"

uint8_t drawing_offscreen;
int16_t frame_ms = FRAME_MS;
int32_t last_frame_ms;
int32_t fps_frames;
int32_t fps_tick;
int32_t fps_value;
uint8_t resolution_mode;
int16_t aspect_mode;

// ---------------------------------------------------------------- frame end

int32_t frame_wait_left(int32_t last_ms, int32_t now_ms, int32_t frame_ms)
{
    int32_t passed = (int32_t)(((uint32_t)now_ms - (uint32_t)last_ms) & 0x7fffffffu);
    return passed >= frame_ms ? 0 : frame_ms - passed;
}

void sanitize_display_options()
{
    if (resolution_mode > 1) resolution_mode = 0;
    if (aspect_mode < 0 || aspect_mode > 2) aspect_mode = 0;
}

// The off-screen picture stretched onto the back buffer, narrowed to 4:3 on
// a wide display.
static void stretch_frame_to_screen()
{
    KitSetDrawScreen(KIT_SCREEN_BACK);
    drawing_offscreen = 0;
    int32_t w = resolution_mode == 1 ? 1024 : SCREEN_WIDTH;
    int32_t h = resolution_mode == 1 ? 768 : SCREEN_HEIGHT;
    KitSetDrawFilter(KIT_FILTER_BILINEAR);
    KitDrawImageStretched(aspect_correct_x(0), 0, aspect_correct_x(w), h, frame_buffer_screen, 1);
    KitSetDrawFilter(KIT_FILTER_NEAREST);
}

static void count_frame_rate()
{
    fps_frames += 1;
    int32_t now = KitGetNowMs();
    int32_t since = now - fps_tick;
    if (since > 1000 || since < -1000) {
        fps_tick = now;
        fps_value = fps_frames;
        fps_frames = 0;
    }
}

// Holds the frame until frame_ms have passed since the end of the last wait.
static void wait_for_frame_end()
{
    if (frame_wait_left(last_frame_ms, KitGetNowMs(), frame_ms) > 0)
        KitWaitFrame(last_frame_ms, frame_ms);
    last_frame_ms = KitGetNowMs();
}

void (*frame_script)();

uint8_t end_frame()
{
    if (frame_script) frame_script();
    if (screen_mode_change == 1) return 0;
    if (drawing_offscreen == 1) stretch_frame_to_screen();
    save_screenshot();
    count_frame_rate();

    uint8_t go_on = 1;
    if (KitProcessMessage() == -1) {
        player_death_timer = 1;       // an area in play ends as well
        go_on = 0;
    }
    if (store_running) {
        SteamAPI_RunCallbacks();
        store_stats_at_frame_end();   // this frame's statistics, one write at most
    }
    KitScreenFlip();

    KitSetDrawScreen(KIT_SCREEN_BACK);
    drawing_offscreen = 0;
    KitClearDrawScreen();
    wait_for_frame_end();
    select_frame_target();
    return go_on;
}

void select_frame_target()
{
    if (resolution_mode == 0 && aspect_mode == 0) return;
    KitSetDrawScreen(frame_buffer_screen);
    KitDrawBox(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, KitGetColor(0, 0, 0), 1);
    drawing_offscreen = 1;
}

int32_t aspect_correct_x(int32_t x)
{
    int32_t centre = resolution_mode == 1 ? 512 : 320;
    if (aspect_mode == 0) return x;
    if (aspect_mode == 1) return x + (centre - x) / 6;
    return x + (centre - x) / 4;
}

// ---------------------------------------------------------------- drawing in the world

int32_t draw_quad_in_world(int32_t image, double x1, double y1, double x2, double y2,
                           double x3, double y3, double x4, double y4)
{
    return KitDrawImageQuad(screen_x_of(1, x1), screen_y_of(1, y1), screen_x_of(1, x2),
                            screen_y_of(1, y2), screen_x_of(1, x3), screen_y_of(1, y3),
                            screen_x_of(1, x4), screen_y_of(1, y4), image, 1);
}

double angle_to_radians(int16_t angle)
{
    int32_t a = angle % 1024;
    if (a < 0) a += 1024;
    return a * ANGLE_TO_RADIANS;
}
