// The title: its picture with the intro (the logo zooming in, then a flash of
// noise with the jittering logo while the menu slides in), the main menu, the
// difficulty menu with the records of the highlighted difficulty, and the
// configuration pages, all in one frame loop. It ends with 1 when a play is
// to start and with 0 when the program is to leave the title loop.
#include <cstdio>

#include "core/game_state.h"
#include "core/random.h"
#include "front/achievements.h"
#include "front/hud.h"
#include "front/images.h"
#include "front/input.h"
#include "front/menus.h"
#include "front/options.h"
#include "front/records.h"
#include "front/saves.h"
#include "front/scenes.h"
#include "front/screen.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "player/aim.h"

constexpr int16_t INTRO_ZOOM_END = 600;       // the zoom runs while the timer is at or above
// The timer starts 20 above INTRO_ZOOM_END and counts down one per frame only once fade_alpha is
// 0, so the zoom lasts the fade plus 20 frames. From 600 down the background, music layer and
// intro logo are drawn, and below 600 the flash starts to fade.
constexpr int16_t INTRO_TIMER_START = 620;
// The slide grows by 8 per frame up to this, which takes 24 frames. Menus take input and the mouse
// cursor shows only once slide equals it, and pages other than the main menu are darkened by slide
// / 2, which is 96 at full.
constexpr int16_t SLIDE_IN = 192;
constexpr int32_t TITLE_MENU_X = 96;
constexpr int32_t CONFIG_PAGE_X = 32;
// frames_in_state stops here. Menus run only while it is above 1, so after a state change resets
// it to 0, two frames pass before the new state's menu runs.
constexpr int16_t FRAMES_IN_STATE_MAX = 8;

TitleScreen title_screen;

static void find_board(const char* name)
{
    // With no leaderboards object the call is skipped. The main menu passes an empty name.
    if (leaderboards) leaderboards->find_leaderboard(name);
}

void set_title_state(int32_t state)
{
    title_screen.state = state;
    // Every new state opens with its first item highlighted.
    title_screen.cursor = 0;
    // This tells title_frame to reset frames_in_state at the end of the frame. It also tells the
    // menus to skip drawing on this frame.
    title_screen.state_changed = 1;
    request_se(SE_MENU_OK);
}

// Ends the title with 0 on this frame: back out of the title loop.
static void leave_title()
{
    title_screen.result = 0;
    // title_frame checks leave right after the state's menu returns, so the rest of that frame is
    // not drawn or presented.
    title_screen.leave = 1;
    quit_requested = 1;
    area_number = 0;
}

// ---------------------------------------------------------------- main and difficulty

// Plates and texts of the main and difficulty menus.
static void draw_plate_menu(const char* const* items, int16_t count)
{
    TitleScreen& t = title_screen;
    // Plates start at y 297 and text at y 300, both 32 apart, matching the rows menu_cursor is
    // given. For example, item 2 has its plate at y 361 and its text at y 364.
    for (int16_t i = 0; i < count; i++) {
        bool lit = i == t.cursor;
        KitDrawImage(42, 297 + 32 * i, lit ? t.plate_lit : t.plate, 1);
        draw_text(t.item_x, 300 + 32 * i, items[i], lit ? 1 : 0);
    }
}

static void main_menu()
{
    enum : int16_t { NEW_GAME, LOAD, CONFIG, QUIT, ITEMS };
    static const char* const items[ITEMS] = {"NEW GAME", "LOAD", "CONFIG", "QUIT"};
    TitleScreen& t = title_screen;
    // The rows start at y 300 and are 32 high, as drawn below. A cursor outside 0..3 matches no
    // case of the switch.
    t.cursor = menu_cursor(-1, 300, t.cursor, ITEMS, 32, 1);
    if (menu_confirm_pressed()) {
        switch (t.cursor) {
        case QUIT:
            leave_title();
            return;
        case LOAD: {
            find_board("");
            // The flag starts at 1, so a play starts only if run_load_screen clears it. If that
            // call returns false, the title ends with 0 instead.
            uint8_t cancelled = 1;
            if (!run_load_screen(&cancelled)) {
                leave_title();
                return;
            }
            if (!cancelled) t.start = 1;
            break;
        }
        case CONFIG:
            find_board("");
            set_title_state(TITLE_CONFIG);
            break;
        case NEW_GAME:
            find_board("");
            set_title_state(TITLE_DIFFICULTY);
            break;
        }
    }
    // On the frame that changed state, the old menu is not drawn.
    if (!t.state_changed) draw_plate_menu(items, ITEMS);
}

// A new play at difficulty d, on the difficulty's leaderboard.
static void start_new_game(int16_t d)
{
    set_new_game_flags(d);
    // leaderboard_names is indexed by the difficulty, 0..3.
    find_board(leaderboard_names[d]);
    title_screen.start = 1;
    request_se(SE_MENU_OK);
}

static void draw_difficulty_records(int16_t d)
{
    char text[48];
    int32_t time = fastest_time[d];
    // The records line up with the highlighted row, for example d 2 gives y 364. A fastest time
    // above 0 adds a line and pushes the high score 16 lower.
    int32_t y = 300 + 32 * d;
    if (time > 0) {
        format_play_time(text, sizeof text, "FASTEST TIME %2d:%02d:%02d", time);
        draw_text(256, y, text, 1);
        y += 16;
    }
    snprintf(text, sizeof text, "  HIGH SCORE %8d", high_score(d));
    draw_text(256, y, text, 1);
}

static void difficulty_menu()
{
    enum : int16_t { RETURN_ITEM = 4, ITEMS = 5 };
    static const char* const items[ITEMS] = {"EASY", "NORMAL", "HARD", "INSANE", "RETURN"};
    TitleScreen& t = title_screen;
    t.cursor = menu_cursor(-1, 300, t.cursor, ITEMS, 32, 1);
    // A negative cursor, no row highlighted, ignores the confirm press.
    if (menu_confirm_pressed() && t.cursor >= 0) {
        if (t.cursor == RETURN_ITEM) set_title_state(TITLE_MAIN);
        else start_new_game(t.cursor);
    }
    if (t.state_changed) return;
    draw_plate_menu(items, ITEMS);
    // RETURN has no records, so only cursors 0..3 draw them.
    if (t.cursor >= 0 && t.cursor < RETURN_ITEM) draw_difficulty_records(t.cursor);
}

// Each state's input and menu; the title has no state 2.
static void (*const title_state_menus[TITLE_STATE_COUNT])() = {
    main_menu, difficulty_menu, nullptr, config_menu, key_config_menu,
    sound_menu, display_menu, mouse_config_menu, pad_config_menu,
};

// ---------------------------------------------------------------- intro

static void draw_intro_logo()
{
    TitleScreen& t = title_screen;
    // A flash level of 0 or less draws the logo plainly. Otherwise noise is drawn at the flash
    // level's alpha: a 4 x 6 grid of 160 x 80 tiles covering 640 x 480, cycling through the four
    // noise images every 2 frames.
    if (t.flash_level <= 0) {
        draw_centred(320, 144, t.logo);
        return;
    }
    KitSetBlendMode(KIT_BLEND_ALPHA, t.flash_level);
    for (int32_t row = 0; row < 6; row++)
        for (int32_t column = 0; column < 4; column++)
            KitDrawImage(column * 160, row * 80, t.noise[frame_counter / 2 % 4], 1);
    KitSetBlendMode(KIT_BLEND_NONE, 0);
    // The logo jitters only while flash_level is 136 or more. For example, 255 gives k 15, 136
    // gives 1, and 135 gives 0 by integer division.
    int32_t k = (t.flash_level - 128) / 8;
    if (k <= 0) {
        draw_centred(320, 144, t.logo);
        return;
    }
    KitSetBlendMode(KIT_BLEND_ALPHA, 192);
    for (int32_t i = 0; i < 3; i++) {
        // For non-negative game_rand values, the offsets fall in -k..k. start_title seeds
        // game_rand with 1, so the jitter repeats each time the title opens.
        int32_t dy = game_rand() % (2 * k + 1) - k;
        int32_t dx = game_rand() % (2 * k + 1) - k;
        draw_centred(320 + dx, 144 + dy, t.logo_flash);
    }
    KitSetBlendMode(KIT_BLEND_NONE, 0);
}

static void draw_intro()
{
    TitleScreen& t = title_screen;
    if (t.intro_timer <= INTRO_ZOOM_END) KitDrawImage(0, 0, t.background, 1);
    if (t.intro_timer < INTRO_ZOOM_END) {
        // The flash starts at 255, so the sound plays on the first frame below 600. The flash then
        // falls 2 per frame and reaches 0 after 128 frames.
        if (t.flash_level == 255) request_se(SE_BOSS_DEATH);
        t.flash_level = (int16_t)(t.flash_level > 2 ? t.flash_level - 2 : 0);
    }
    // The slide starts once the flash drops below 244, that is 6 frames after it starts fading.
    // Without the intro the slide is already full.
    if (t.flash_level < 244) t.slide = (int16_t)(t.slide + 8 > SLIDE_IN ? SLIDE_IN : t.slide + 8);
    // Once slid in, the overlay rises 8 per frame, reaching 255 in about 32 frames.
    if (t.slide == SLIDE_IN) t.overlay_level = t.overlay_level + 8 > 255 ? 255 : t.overlay_level + 8;
    draw_image_alpha(0, 0, t.overlay, t.overlay_level);
    if (t.intro_timer >= INTRO_ZOOM_END) {
        // Since the timer does not count down during the fade, fade_alpha / 8 keeps the zoom
        // shrinking. For example, fade 255 at timer 620 gives time 51, scale 11.2 and alpha 22.
        // Fade 0 at timer 600 gives scale 1 and alpha 255, which is drawn without blending.
        int32_t time = fade_alpha / 8 + t.intro_timer - INTRO_ZOOM_END;
        double scale = time * 0.2 + 1.0;
        int32_t alpha = (int32_t)(255.0 / scale);
        if (alpha < 255) KitSetBlendMode(KIT_BLEND_ALPHA, alpha);
        KitDrawImageRotated(320, 144, scale, 0.0, t.logo, 1, 0);
        KitSetBlendMode(KIT_BLEND_NONE, 0);
    }
    if (t.intro_timer <= INTRO_ZOOM_END) {
        play_music_layer(0);
        draw_intro_logo();
    }
}

// ---------------------------------------------------------------- the loop

static void load_title_images()
{
    TitleScreen& t = title_screen;
    t.background = load_scene_image(SI_TITLE_BACK);
    t.overlay = load_scene_image(SI_TITLE_OVERLAY);
    t.logo = load_scene_image(SI_TITLE_LOGO);
    t.logo_flash = load_scene_image(SI_TITLE_LOGO_FLASH);
    load_scene_tiles(SI_NOISE, t.noise);
    t.plate = load_scene_image(SI_MENU_PLATE);
    t.plate_lit = load_scene_image(SI_MENU_PLATE_LIT);
    t.config_background = load_scene_image(SI_STORY_BACK1);
    load_scene_tiles(SI_ARROW_LEFT, t.arrow_left);
    load_scene_tiles(SI_ARROW_RIGHT, t.arrow_right);
}

static void release_title_images()
{
    TitleScreen& t = title_screen;
    // Each handle is deleted and then zeroed.
    int32_t* singles[] = {&t.background, &t.overlay, &t.logo, &t.logo_flash,
                          &t.plate, &t.plate_lit, &t.config_background};
    for (int32_t* h : singles) {
        KitDeleteImage(*h, 0);
        *h = 0;
    }
    for (int32_t& h : t.noise) KitDeleteImage(h, 0), h = 0;
    for (int32_t& h : t.arrow_left) KitDeleteImage(h, 0), h = 0;
    for (int32_t& h : t.arrow_right) KitDeleteImage(h, 0), h = 0;
}

// The key and the pad button held on this frame, for the binding pages.
static void capture_binding_input()
{
    TitleScreen& t = title_screen;
    // The left and right triggers above 192 become bits 14 and 15. The lowest set bit from 4 up is
    // taken, so 0x8010 gives button 4, and 0 means nothing is held.
    uint32_t bits = (uint32_t)KitGetPadInput(KIT_PAD1);
    t.captured_key = capture_bind_key();
    KitXInputState xinput;
    if (KitGetPadXInputState(KIT_PAD1, &xinput) == 0) {
        if (xinput.left_trigger > 192) bits |= 1u << 14;
        if (xinput.right_trigger > 192) bits |= 1u << 15;
    }
    t.captured_pad_button = 0;
    for (int32_t b = 4; b < PAD_BUTTON_COUNT; b++) {
        if ((bits >> b) & 1u) {
            t.captured_pad_button = b;
            break;
        }
    }
}

static void start_title()
{
    TitleScreen& t = title_screen;
    // Every field is reset first, so each title starts from the same state.
    t = TitleScreen{};
    // A pending screen mode change reopens the title on the display page.
    t.state = screen_mode_change != 0 ? TITLE_DISPLAY : TITLE_MAIN;
    screen_mode_change = 0;
    // result starts at 1. leave_title lowers it to 0.
    t.result = 1;
    quit_requested = 0;
    frame_counter = 0;
    set_mouse_point(320, 240);
    cursor_x = 320;
    cursor_y = 240;
    load_title_images();
    // The intro plays only when the title opens under a fade. Otherwise the timer, flash and slide
    // start at their end values.
    if (fade_alpha > 0) {
        t.intro_timer = INTRO_TIMER_START;
        t.flash_level = 255;
        t.slide = 0;
    } else {
        t.intro_timer = 0;
        t.flash_level = 0;
        t.slide = SLIDE_IN;
    }
    t.window_mode_seen = window_mode;
    t.resolution_mode_seen = resolution_mode;
    load_music_track(MUSIC_TITLE);
    game_srand(1);
    t.running = 1;
}

// One frame of the title; true when the title ends.
static bool title_frame()
{
    TitleScreen& t = title_screen;
    // The timer counts only after the fade ends.
    if (fade_alpha == 0 && t.intro_timer > 0) t.intro_timer--;
    binding_menu_open = 0;
    capture_binding_input();
    update_menu_cursor();
    // The key configuration page passes 0 to poll_input, while every other state passes 1.
    poll_input(t.state == TITLE_KEY_CONFIG ? 0 : 1);
    // Only a press the title itself sees ends the program: not an ESC still
    // held from the screen before (the logo's skip, a story or a game over
    // left with ESC), nor the one that just closed the load screen inside
    // this frame.
    t.escape_pressed = key_hold_counts[SCAN_ESCAPE] == 1;
    // The intro is drawn first, so the pages, menus and cursor lie on top of it.
    draw_intro();

    // Configuration states lie from TITLE_CONFIG up and share the x offset and background.
    t.item_x = t.state >= TITLE_CONFIG ? CONFIG_PAGE_X : TITLE_MENU_X;
    if (t.state >= TITLE_CONFIG) KitDrawImage(0, 0, t.config_background, 1);
    if (t.state != TITLE_MAIN) draw_black_cover(t.slide / 2);
    t.state_changed = 0;
    // The unsigned cast makes a negative state fail the range check. The check on the table entry
    // skips the empty state 2.
    if (t.frames_in_state > 1 && t.slide == SLIDE_IN && (uint32_t)t.state < TITLE_STATE_COUNT &&
        title_state_menus[t.state]) {
        title_state_menus[t.state]();
        if (t.leave) return true;
    }
    if (mouse_mode != 0 && t.slide == SLIDE_IN)
        draw_centred(cursor_x, cursor_y, cursor_images[frame_counter / 4 % 4]);
    // The fade cover is drawn last, over everything, and falls 8 per frame.
    draw_black_cover(fade_alpha);
    fade_alpha = (int16_t)(fade_alpha > 8 ? fade_alpha - 8 : 0);

    uint8_t ok = finish_scene_frame(SCENE_TITLE);
    // ESC ends the title with 0 from any page, as does a failed frame or screen_mode_change of 1.
    if (!ok || t.escape_pressed || screen_mode_change == 1) {
        leave_title();
        return true;
    }
    frame_counter = (frame_counter + 1) % FRAME_COUNTER_WRAP;
    // This happens after the frame is presented, so the counter reset by a state change takes
    // effect from the next frame.
    if (t.state_changed) t.frames_in_state = 0;
    else if (t.frames_in_state < FRAMES_IN_STATE_MAX) t.frames_in_state++;
    // The frame that chose to play is still presented before the title ends with 1.
    if (t.start) {
        t.result = 1;
        return true;
    }
    return false;
}

uint8_t title_menu()
{
    start_title();
    // Images are released only after the loop, on either result.
    while (!title_frame()) {}
    release_title_images();
    binding_menu_open = 0;
    fade_alpha = 0;
    stop_music();
    title_screen.running = 0;
    return title_screen.result;
}
