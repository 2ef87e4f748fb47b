// The overlay drawn over the world each frame: alarm glow, boss gauge, area
// fades, the area-3 message, aiming sight, item message, the status panel,
// the score line, the letterbox and the pause menu.
#include "front/hud.h"

#include <cmath>
#include <cstdlib>

#include "core/angles.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "core/view.h"
#include "front/draw_common.h"
#include "front/images.h"
#include "front/screen.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "player/items.h"
#include "player/player.h"
#include "player/weapons.h"

// During the alarm it is the additive strength of the red glow; otherwise it is the alpha of the
// white cover.
int16_t screen_tint_level;
int16_t screen_tint_step;
int32_t screen_tint_alarm;
int16_t title_fade;
int16_t crate_message_timer;
char caption_text[CAPTION_TEXT_SIZE];

// Channels are clamped, so callers can pass values such as 255 - length without checking the
// range.
static uint32_t colour(int32_t r, int32_t g, int32_t b)
{
    return KitGetColor(clamp_strength(r), clamp_strength(g), clamp_strength(b));
}

static void fill_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t c)
{
    KitDrawBox(x1, y1, x2, y2, c, 1);
}

// A box at alpha (255 or more: opaque).
static void cover_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t c, int32_t alpha)
{
    // An alpha of 0 or less draws nothing; 255 and more draws opaque without setting a blend mode.
    if (alpha <= 0) return;
    if (alpha < 255) KitSetBlendMode(KIT_BLEND_ALPHA, alpha);
    fill_box(x1, y1, x2, y2, c);
    blend_off();
}

static void draw_alarm_glow()
{
    if (screen_tint_level <= 0 || screen_tint_alarm != 1) return;
    KitSetBlendMode(KIT_BLEND_ADD, clamp_strength(screen_tint_level));
    // The red circle has radius 960 around the player's last known screen position.
    KitDrawCircle(screen_x_of(1, player_known_x), world_screen_y(1, player_known_y), 960,
                  colour(234, 0, 0), 1);
    blend_off();
}

static void draw_boss_gauge()
{
    if (boss_bar_visible != 1) return;
    fill_box(485, 383, 635, 395, colour(47, 47, 71));
    int32_t length = boss_bar_length;
    // The track is 150 px wide; the fill moves from red toward green as it grows, e.g. length 150
    // gives (105, 255, 155).
    if (length > 0) fill_box(485, 383, 485 + length, 395, colour(255 - length, length + 105, 155));
    KitDrawImage(396, 378, boss_gauge_images[1], 1);
    KitDrawImage(404, 379, boss_gauge_images[0], 1);
}

static void step_alarm_pulse()
{
    // While the alarm runs, the level moves by 2 per frame between a floor of 32 and a peak just
    // over 191; once it ends, approach_short(16, ...) moves the level toward 0.
    if (alarm_timer > 0) {
        screen_tint_alarm = 1;
        if (screen_tint_step == 0) screen_tint_step = 2;
        screen_tint_level = (int16_t)(screen_tint_level + screen_tint_step);
        if (screen_tint_level > 191) screen_tint_step = -2;
        if (screen_tint_level <= 32) {
            screen_tint_level = 32;
            screen_tint_step = 2;
        }
    } else if (screen_tint_alarm == 1) {
        screen_tint_level = approach_short(16, screen_tint_level, 0);
        screen_tint_step = 1;
    }
}

// Area 3's message window: the lines appear two characters per frame.
static void draw_trapped_message()
{
    // The window shows in area 3 once progress reaches -63, so it appears 32 frames before any
    // text, at half alpha.
    if (area_number != 3 || trapped_text_progress < -63) return;
    KitSetBlendMode(KIT_BLEND_ALPHA, 128);
    KitDrawImage(0, 0, trapped_window_image, 1);
    blend_off();
    int32_t p = trapped_text_progress;
    if (p > 0) {
        int32_t lines = trapped_text_length / 64;
        for (int32_t i = 0; i < lines && i < TRAPPED_TEXT_LINES && 55 + 20 * i < 115; i++) {
            if (i > p / 64) break;
            char line[TEXT_LINE_SIZE];
            int32_t n = i < p / 64 ? 64 : p % 64;
            int32_t k = 0;
            for (; k < n && trapped_texts[i][k] != 0; k++) line[k] = trapped_texts[i][k];
            line[k] = 0;
            KitDrawString(45, 55 + 20 * i, line, colour(255, 255, 255));
        }
    }
    // Progress stops 64 past the text length, which leaves the last line full.
    if (trapped_text_progress < trapped_text_length + 64) trapped_text_progress += 2;
}

static void draw_aim_sight()
{
    if (aim_target < 0 || ride_mode != 0 || player_death_timer != 0 || clear_timer != 0 ||
        frame_counter <= 1 || area_cleared)
        return;
    int16_t t = aim_target, p = player_weapon_pose;
    // The same left-half test as the aim indicator flips the muzzle offset; the sight sits at the
    // cursor, moved back along the aim angle and by the arm pivot turned with the weapon pose.
    bool left = t >= 257 && t <= 768;
    double m1 = left ? -muzzle_offset[1] : muzzle_offset[1];
    double q = left ? arm_pivot[0] : -arm_pivot[0];
    double x = cursor_last_x - m1 * sin_at(t) + q * cos_at(p) - arm_pivot[1] * sin_at(p);
    double y = cursor_last_y - m1 * cos_at(t);
    KitDrawImageRotated((int32_t)x, (int32_t)y, 1.0, angle_to_radians(t), aim_sight_image, 1, 0);
}

static void draw_status_panel()
{
    fill_box(0, 400, 640, 480, colour(47, 47, 71));
    for (int32_t w = 1; w < WEAPON_COUNT; w++) {
        int32_t a = weapon_ammo[w], m = weapon_max_ammo[w];
        if (m <= 0) continue;
        // Bars go up to 55 px wide and shift colour by up to 96; any ammo shows at least 1 px.
        // E.g. 10 of 40 gives 13 px in (231, 183, 155).
        int32_t n = a * 55 / m, g = a * 96 / m;
        if (a > 0 && n == 0) n = 1;
        if (n > 0) fill_box(120 + 65 * w, 448, 121 + 65 * w + n, 456, colour(255 - g, g + 159, 155));
    }
    int32_t g = player_hp * 96 / PLAYER_HP_MAX;
    if (player_hp > 0 && g < 1) g = 1;
    fill_box(11, 432, 11 + g, 440, colour(255 - g, g + 159, 155));
    KitDrawImage(0, 400, hud_frame_image, 1);
    for (int32_t w = 0; w < WEAPON_COUNT; w++) {
        if (weapon_ammo[w] < 0) continue;
        // A negative ammo value hides a weapon's slot; the frame is level * 8 + weapon, and only
        // weapons 1 and up show an ammo count.
        KitDrawImage(117 + 65 * w, 408, image_at(IT_WEAPON_STATUS, 0, weapon_level[w] * 8 + w), 1);
        if (w >= 1) draw_mini_number(127 + 65 * w, 462, weapon_ammo[w], 3);
    }
    // area_time_left counts frames, 60 per second, so 3725 shows 1:02; below 10 seconds a 0 is
    // drawn at x 90 before the single digit at 98.
    int32_t seconds = (area_time_left / 60) % 60;
    draw_mini_number(64, 458, area_time_left / 3600, 1);
    if (seconds < 10) draw_mini_number(78, 458, 0, 1);
    draw_mini_number(78, 458, seconds, 2);
    // The cursor glow alpha runs 0..64 and repeats every 32 frames.
    int32_t glow = (int32_t)(std::fabs(sin_at((frame_counter % 32) * 32)) * 64);
    KitSetBlendMode(KIT_BLEND_ALPHA, glow);
    KitDrawImage(116 + 65 * current_weapon, 406, hud_cursor_frame_image, 1);
    blend_off();
    KitDrawImage(0, 400, hud_frame1_image, 1);
    if (hud_flash_counter > 0)
        cover_box(0, 400, 640, 480, colour(255, 0, 0),
                  (int32_t)(std::fabs(sin_at((hud_flash_counter % 64) * 16)) * 192));
}

static void draw_pause_overlay()
{
    cover_box(0, 0, 640, 480, colour(0, 0, 0), 128);
    draw_text(45, 56, "PAUSE", 1);
    draw_text(45, 110, "RESUME", pause_cursor == 0);
    int32_t help;
    if (is_quiet_area()) {
        draw_text(45, 138, "RETURN", pause_cursor == 1);
        // In quiet areas RETURN uses help entry 5, the same text that cursor 5 shows in the full
        // menu.
        help = pause_cursor == 1 ? 5 : 0;
    } else {
        static const char* const items[] = {"RESTART", "AREA RESTART", "SAVE", "LOAD", "RETURN"};
        for (int32_t i = 0; i < 5; i++) draw_text(45, 138 + 28 * i, items[i], pause_cursor == i + 1);
        help = pause_cursor;
    }
    if (help >= 0 && help < PAUSE_HELP_ITEMS)
        for (int32_t j = 0; j < PAUSE_HELP_LINES; j++)
            KitDrawString(45, 300 + 20 * j, pause_help_texts[help][j], colour(255, 255, 255));
    if (mouse_mode == 1)
        KitDrawImageRotated(cursor_x, cursor_y, 1.0, 0.0, cursor_images[(frame_counter / 4) % 4],
                            1, 0);
}

void draw_hud()
{
    // The glow is drawn before the draw area is reset to the full screen.
    if (clear_timer <= 160) draw_alarm_glow();
    KitSetDrawArea(0, 0, 640, 480);
    if (clear_timer > 160) {
        fill_box(0, 0, 640, 480, colour(0, 0, 0));
        // Once clear_timer passes 160 the screen stays black and the timer is raised to at least
        // 9920.
        if (clear_timer < 9920) clear_timer = 9920;
        return;
    }
    draw_boss_gauge();
    int32_t intro = area_number == 30 ? 32 : 0;
    // The first 16 frames (48 in area 30) are black, then the cover fades over 32 frames: frame 16
    // gives alpha 255 and frame 47 gives 7.
    if (frame_counter < intro + 16) fill_box(0, 0, 640, 480, colour(0, 0, 0));
    else if (frame_counter <= intro + 47)
        cover_box(0, 0, 640, 480, colour(0, 0, 0), (intro - frame_counter) * 8 + 383);
    step_alarm_pulse();
    draw_trapped_message();
    // The fade cover takes priority over the white flash, which shows only when the alarm is off.
    if (fade_alpha >= 1) cover_box(0, 0, 640, 480, colour(0, 0, 0), fade_alpha);
    else if (screen_tint_level > 0 && screen_tint_alarm == 0)
        cover_box(0, 0, 640, 480, colour(255, 255, 255), screen_tint_level);
    draw_aim_sight();
    draw_small_text(450, 375, caption_text);
    if (crate_message_timer > 0) {
        crate_message_timer--;
        if (crate_hint_pending == 1) draw_text(121, 76, item_message_new_weapon, 1);
        else draw_text(113, 76, item_message_upgraded, 1);
    }
    draw_status_panel();
    draw_score_line();
    // The letterbox aims for 255 during the intro, a clear or a ride and for 0 otherwise, covering
    // the panel and the top 36 rows.
    int16_t target = frame_counter < intro + 16 || clear_timer != 0 || ride_mode != 0 ? 255 : 0;
    title_fade = approach_short(16, title_fade, target);
    if (title_fade >= 1) {
        cover_box(0, 400, 640, 480, colour(0, 0, 0), title_fade);
        cover_box(0, 0, 640, 36, colour(0, 0, 0), title_fade);
    }
    // The pause overlay comes last, so it covers everything drawn above.
    if (pause_active == 1) draw_pause_overlay();
}
