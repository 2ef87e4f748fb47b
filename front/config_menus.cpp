// The configuration pages of the title that change values: the CONFIG list,
// SOUND, MOUSE CONFIG and DISPLAY. A value line is stepped with LEFT and
// RIGHT, or in mouse mode by clicking its arrows. A change of window mode or
// resolution ends the title so that the screen is rebuilt in the new mode.
#include "core/game_state.h"
#include "front/hud.h"
#include "front/input.h"
#include "front/menus.h"
#include "front/scenes.h"
#include "front/options.h"
#include "front/screen.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "player/aim.h"

// The pointer counts as over an arrow from the arrow's x through x + 32, both ends included; with
// LEFT_X 283 the left arrow of SOUND covers x 283 to 315.
constexpr int32_t ARROW_SIZE = 32;
// Volumes change by one per step and are clamped to 0..100.
constexpr int32_t VOLUME_MAX = 100;

static void draw_item(int32_t y, const char* text, int16_t item)
{
    // Style 1 highlights the line that holds the cursor; every other line is drawn with style 0.
    draw_text(title_screen.item_x, y, text, title_screen.cursor == item ? 1 : 0);
}

static void draw_page_title(const char* text)
{
    draw_text(title_screen.item_x, 136, text, 1);
}

// The arrow of a value line under the pointer: 0 left, 1 right, -1 none.
// Only in mouse mode and only on the cursor's line; the pointer's y does not
// count.
static int32_t arrow_under_pointer(int16_t line, int32_t left_x, int32_t right_x)
{
    if (mouse_mode == 0 || line != title_screen.cursor) return -1;
    // The left arrow is tested first, so if the two spans overlapped, the left one would win.
    if (cursor_x >= left_x && cursor_x <= left_x + ARROW_SIZE) return 0;
    if (cursor_x >= right_x && cursor_x <= right_x + ARROW_SIZE) return 1;
    return -1;
}

static void draw_value_arrows(int16_t line, int32_t y, int32_t left_x, int32_t right_x)
{
    int32_t over = arrow_under_pointer(line, left_x, right_x);
    // Each arrow has two images: index 1 while the pointer is over it, 0 otherwise.
    KitDrawImage(left_x, y - 8, title_screen.arrow_left[over == 0 ? 1 : 0], 1);
    KitDrawImage(right_x, y - 8, title_screen.arrow_right[over == 1 ? 1 : 0], 1);
}

// A step of the cursor's value line: -1 left, 1 right, 0 none. A hold count
// of exactly 1 steps; with repeat, so does every count above 16.
static int32_t value_step(int32_t left_x, int32_t right_x, bool repeat)
{
    // Count 1 is the first held frame. With repeat, a held input steps once, waits, then steps on
    // every frame from count 17. Held for 20 frames, it steps on frames 1, 17, 18, 19 and 20: five
    // steps.
    auto fires = [repeat](int32_t count) { return count == 1 || (repeat && count > 16); };
    if (mouse_mode != 0) {
        int32_t arrow = arrow_under_pointer(title_screen.cursor, left_x, right_x);
        if (arrow < 0) return 0;
        // In mouse mode the pad's confirm button or the left mouse button presses the arrow under
        // the pointer, and the direction bindings are ignored.
        if (!fires(pad_hold_count(pad_bindings[PADB_CONFIRM])) && !fires(mouse_left_hold)) return 0;
        return arrow == 0 ? -1 : 1;
    }
    // Left is tested before right, so holding both steps left.
    if (fires(pad_hold_count(pad_direction_bindings[DIR_LEFT]))) return -1;
    if (fires(pad_hold_count(pad_direction_bindings[DIR_RIGHT]))) return 1;
    return 0;
}

static int32_t clamp_value(int32_t v, int32_t low, int32_t high)
{
    return v < low ? low : (v > high ? high : v);
}

// ---------------------------------------------------------------- CONFIG

void config_menu()
{
    enum : int16_t { ITEMS = 6 };
    static const char* const items[ITEMS] = {"KEY CONFIG", "MOUSE CONFIG", "PAD CONFIG",
                                             "SOUND",      "DISPLAY",      "RETURN"};
    static const int32_t pages[ITEMS] = {TITLE_KEY_CONFIG, TITLE_MOUSE_CONFIG, TITLE_PAD_CONFIG,
                                         TITLE_SOUND,      TITLE_DISPLAY,      TITLE_MAIN};
    TitleScreen& t = title_screen;
    t.cursor = menu_cursor(-1, 190, t.cursor, ITEMS, 36, 1);
    // A negative cursor selects no item, so confirm does nothing then.
    if (menu_confirm_pressed() && t.cursor >= 0) {
        if (pages[t.cursor] == TITLE_DISPLAY) {
            // The modes at entry to DISPLAY are kept so that display_menu can tell whether the
            // player changed them.
            t.window_mode_seen = window_mode;
            t.resolution_mode_seen = resolution_mode;
        }
        set_title_state(pages[t.cursor]);
    }
    // After a page switch this frame, the old page is not drawn.
    if (t.state_changed) return;
    draw_page_title("CONFIG");
    for (int16_t i = 0; i < ITEMS; i++) draw_item(190 + 36 * i, items[i], i);
}

// ---------------------------------------------------------------- SOUND

void sound_menu()
{
    enum : int16_t { SE_LINE, MUSIC_LINE, RETURN_ITEM, ITEMS };
    constexpr int32_t LEFT_X = 283, RIGHT_X = 355;
    TitleScreen& t = title_screen;
    t.cursor = menu_cursor(-1, 190, t.cursor, ITEMS, 36, 1);
    if (t.cursor == SE_LINE || t.cursor == MUSIC_LINE) {
        int32_t step = value_step(LEFT_X, RIGHT_X, true);
        // The volume is reapplied only when it actually stepped; at 0 or 100, a further step
        // clamps to the same value but is still applied.
        if (step != 0 && t.cursor == SE_LINE) {
            se_volume = (int16_t)clamp_value(se_volume + step, 0, VOLUME_MAX);
            apply_se_volume(0, 1);
        } else if (step != 0) {
            music_volume = (int16_t)clamp_value(music_volume + step, 0, VOLUME_MAX);
            apply_music_volume();
        }
    }
    if (menu_confirm_pressed() && t.cursor == RETURN_ITEM) set_title_state(TITLE_CONFIG);
    if (t.state_changed) return;
    draw_page_title("SOUND");
    draw_item(190, "SE VOLUME", SE_LINE);
    draw_number(182, 190, se_volume, 10, t.cursor == SE_LINE ? 1 : 0);
    draw_value_arrows(SE_LINE, 190, LEFT_X, RIGHT_X);
    draw_item(226, "MUSIC VOLUME", MUSIC_LINE);
    draw_number(182, 226, music_volume, 10, t.cursor == MUSIC_LINE ? 1 : 0);
    draw_value_arrows(MUSIC_LINE, 226, LEFT_X, RIGHT_X);
    draw_item(262, "RETURN", RETURN_ITEM);
}

// ---------------------------------------------------------------- MOUSE CONFIG

void mouse_config_menu()
{
    enum : int16_t { SENSITIVITY_LINE, DEFAULT_ITEM, RETURN_ITEM, ITEMS };
    constexpr int32_t LEFT_X = 363, RIGHT_X = 423;
    TitleScreen& t = title_screen;
    t.cursor = menu_cursor(-1, 190, t.cursor, ITEMS, 36, 1);
    if (t.cursor == SENSITIVITY_LINE) {
        int32_t step = value_step(LEFT_X, RIGHT_X, true);
        // The clamp runs every frame, even with step 0, so any value outside 1..10 is pulled back
        // into range.
        mouse_sensitivity = clamp_value(mouse_sensitivity + step, 1, 10);
    }
    if (menu_confirm_pressed()) {
        if (t.cursor == RETURN_ITEM) {
            set_title_state(TITLE_CONFIG);
        } else if (t.cursor == DEFAULT_ITEM) {
            // DEFAULT restores the sensitivity and plays the OK sound; it does not leave the page.
            mouse_sensitivity = MOUSE_SENSITIVITY_DEFAULT;
            request_se(SE_MENU_OK);
        }
    }
    if (t.state_changed) return;
    draw_page_title("MOUSE CONFIG");
    draw_item(190, "MOUSE SENSITIVITY", SENSITIVITY_LINE);
    draw_number(248, 190, mouse_sensitivity, 10, t.cursor == SENSITIVITY_LINE ? 1 : 0);
    draw_value_arrows(SENSITIVITY_LINE, 190, LEFT_X, RIGHT_X);
    draw_item(226, "DEFAULT", DEFAULT_ITEM);
    draw_item(262, "RETURN", RETURN_ITEM);
}

// ---------------------------------------------------------------- DISPLAY

static void step_display_value(int16_t line, int32_t step)
{
    enum : int16_t { WINDOW_LINE, RESOLUTION_LINE, ASPECT_LINE };
    switch (line) {
    case WINDOW_LINE:
        // Window mode and resolution each have two values, so either direction toggles them and
        // the step's sign is not used.
        window_mode = window_mode != 0 ? 0 : 1;
        break;
    case RESOLUTION_LINE:
        resolution_mode = resolution_mode != 0 ? 0 : 1;
        // The small resolution supports only 4:3, so going back to it resets the aspect.
        if (resolution_mode == 0) aspect_mode = 0;
        break;
    case ASPECT_LINE:
        // Aspect wraps through 0..2: 0 stepped left becomes -1 and then 2; 2 stepped right becomes
        // 3 and then 0.
        aspect_mode = (int16_t)(aspect_mode + step);
        if (aspect_mode < 0) aspect_mode = 2;
        if (aspect_mode > 2) aspect_mode = 0;
        // The wide aspects exist only at 1024 x 768.
        if (aspect_mode != 0) resolution_mode = 1;
        break;
    }
}

void display_menu()
{
    enum : int16_t { WINDOW_LINE, RESOLUTION_LINE, ASPECT_LINE, RETURN_ITEM, ITEMS };
    constexpr int32_t LEFT_X = 293, RIGHT_X = 446, VALUE_X = 323;
    TitleScreen& t = title_screen;
    t.cursor = menu_cursor(-1, 190, t.cursor, ITEMS, 36, 1);
    if (t.cursor >= WINDOW_LINE && t.cursor <= ASPECT_LINE) {
        // Without repeat, holding an arrow or direction steps only once, so a held key does not
        // keep toggling the modes.
        int32_t step = value_step(LEFT_X, RIGHT_X, false);
        if (step != 0) step_display_value(t.cursor, step);
    }
    // RETURN goes back to CONFIG. The mode change below is checked on every frame whether or not
    // the page switches.
    if (menu_confirm_pressed() && t.cursor == RETURN_ITEM) set_title_state(TITLE_CONFIG);
    // A new window mode or resolution needs a new screen: the title ends.
    if (window_mode != t.window_mode_seen || resolution_mode != t.resolution_mode_seen)
        screen_mode_change = 1;
    // screen_mode_change is set before this return, so it is also set on the frame the page
    // switches.
    if (t.state_changed) return;

    draw_page_title("DISPLAY");
    const char* aspect = aspect_mode == 0 ? "4:3" : aspect_mode == 1 ? "16:10" : "16:9";
    const struct {
        const char* name;
        const char* value;
    } lines[3] = {
        {"WINDOW MODE", window_mode != 0 ? "ON" : "OFF"},
        {"RESOLUTION", resolution_mode != 0 ? "1024*768" : "640*480"},
        {"ASPECT RATIO", aspect},
    };
    // The index i is also the line's enum value (WINDOW_LINE, RESOLUTION_LINE, ASPECT_LINE), so it
    // serves as the item and arrow line number.
    for (int16_t i = 0; i < 3; i++) {
        int32_t y = 190 + 36 * i;
        draw_item(y, lines[i].name, i);
        draw_text(VALUE_X, y, lines[i].value, t.cursor == i ? 1 : 0);
        draw_value_arrows(i, y, LEFT_X, RIGHT_X);
    }
    // RETURN sits on the fourth row: 190 + 36 x 3 = 298.
    draw_item(298, "RETURN", RETURN_ITEM);
}
