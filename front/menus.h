// The title menu with its intro, the configuration pages it opens (keys,
// mouse, pad, sound, display), and the menu cursor all menus share.
#pragma once

#include <cstdint>

constexpr int BINDABLE_KEY_COUNT = 81;
constexpr int KEY_MENU_BINDINGS = 18;         // KEY CONFIG items 0..17
constexpr int PAD_MENU_BINDINGS = 9;          // PAD CONFIG items 0..8
constexpr int TITLE_STATE_COUNT = 9;
constexpr int TITLE_NOISE_TILES = 4;
constexpr int TITLE_ARROW_TILES = 2;

// Title states.
enum : int32_t {
    TITLE_MAIN = 0, TITLE_DIFFICULTY = 1, TITLE_CONFIG = 3, TITLE_KEY_CONFIG = 4,
    TITLE_SOUND = 5, TITLE_DISPLAY = 6, TITLE_MOUSE_CONFIG = 7, TITLE_PAD_CONFIG = 8,
};

// The keys KEY CONFIG can bind, in the order capture_bind_key tests them.
extern const int32_t bindable_keys[BINDABLE_KEY_COUNT];
// The key_bindings entry of each KEY CONFIG item, and the pad_bindings entry
// of each PAD CONFIG item, in menu order.
extern const int32_t key_menu_bindings[KEY_MENU_BINDINGS];
extern const int32_t pad_menu_bindings[PAD_MENU_BINDINGS];

extern uint8_t binding_menu_open;             // 1 while KEY CONFIG or PAD CONFIG ran this frame

// What the title keeps while it runs; reset whenever it starts.
struct TitleScreen {
    uint8_t running;                          // 1 while title_menu runs
    int32_t state;                            // TITLE_*
    uint8_t state_changed;                    // the state changed on this frame
    int16_t cursor;                           // highlighted item, -1 none
    int16_t frames_in_state;                  // 0..8
    int16_t intro_timer, flash_level, slide;
    int32_t overlay_level;
    uint8_t window_mode_seen, resolution_mode_seen;   // when DISPLAY opened
    int32_t captured_key;                     // scan code held this frame, 0 none
    int32_t captured_pad_button;              // virtual button 4..15, 0 none
    uint8_t start;                            // a play is to start
    uint8_t leave;                            // the title ends on this frame
    uint8_t escape_pressed;                   // ESC went down at this frame's own poll
    uint8_t result;
    int32_t item_x;                           // 96 on the title's menus, 32 on the pages
    // Pictures loaded when the title starts.
    int32_t background, overlay, logo, logo_flash, config_background;
    int32_t plate, plate_lit;
    int32_t noise[TITLE_NOISE_TILES];
    int32_t arrow_left[TITLE_ARROW_TILES], arrow_right[TITLE_ARROW_TILES];
};
extern TitleScreen title_screen;

// 1 start a play (or a loaded slot), 0 leave the program.
uint8_t title_menu();
// New cursor index, -1 for none; a negative item height means the spacing.
int16_t menu_cursor(int32_t item_height, int32_t top, int16_t current, int16_t count,
                    int32_t spacing, uint8_t sound);
// Scan code of the first bindable key held, 0 when none.
int32_t capture_bind_key();

// Moves the title to a state with the cursor on its first item.
void set_title_state(int32_t state);
// The configuration pages (states 3..8): each takes its input, then draws
// itself unless the state changed on this frame.
void config_menu();
void key_config_menu();
void pad_config_menu();
void sound_menu();
void display_menu();
void mouse_config_menu();
