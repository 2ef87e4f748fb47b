// Input: keyboard, mouse and pad hold counters, the 16 virtual pad buttons
// into which keys and mouse are merged through the bindings, key names, and
// the pointer, wheel and stick read or moved directly.
#pragma once

#include <cstdint>

constexpr int KEY_COUNT = 256;                // DirectInput scan codes
constexpr int PAD_BUTTON_COUNT = 16;
constexpr int32_t HOLD_COUNT_MAX = 9999;

// Virtual pad buttons: 0 down, 1 left, 2 right, 3 up, 4..13 pad buttons
// 1..10, 14 button 11 or the left trigger, 15 button 12 or the right trigger.
constexpr int32_t PAD_DOWN = 0, PAD_LEFT = 1, PAD_RIGHT = 2, PAD_UP = 3;

// key_bindings entries.
constexpr int KEY_BINDING_COUNT = 18;
enum : int32_t {
    KEY_LEFT = 0, KEY_UP = 1, KEY_RIGHT = 2, KEY_DOWN = 3, KEY_JUMP = 4,
    KEY_NEXT_WEAPON = 5, KEY_PREVIOUS_WEAPON = 6,
    KEY_SELECT_HANDGUN = 7,                   // 7..14: the eight weapon select keys
    KEY_SCREEN_SHOT = 15, KEY_RESET = 16, KEY_PAUSE = 17,
};
// pad_direction_bindings entries.
constexpr int PAD_DIRECTION_COUNT = 4;
enum : int32_t { DIR_LEFT = 0, DIR_UP = 1, DIR_RIGHT = 2, DIR_DOWN = 3 };
// pad_bindings entries.
constexpr int PAD_BINDING_COUNT = 9;
enum : int32_t {
    PADB_JUMP = 0, PADB_SHOT = 1, PADB_BLADE = 2, PADB_NEXT_WEAPON = 3,
    PADB_PREVIOUS_WEAPON = 4, PADB_SCREEN_SHOT = 5, PADB_PAUSE = 6, PADB_CONFIRM = 7,
    PADB_CANCEL = 8,
};

// Scan codes the game reads directly.
constexpr int32_t SCAN_ESCAPE = 1;
constexpr int32_t SCAN_RETURN = 28;
constexpr int32_t SCAN_UP = 200, SCAN_LEFT = 203, SCAN_RIGHT = 205, SCAN_DOWN = 208;

// The defaults the option loading and the configuration menus set.
extern const int32_t default_key_bindings[KEY_BINDING_COUNT];
extern const int32_t default_pad_direction_bindings[PAD_DIRECTION_COUNT];
extern const int32_t default_pad_bindings[PAD_BINDING_COUNT];
// Name of each scan code, null when it has none.
extern const char* const key_names[KEY_COUNT];

extern int32_t key_hold_counts[KEY_COUNT];    // 0 up, else frames held, at most 9999
extern int32_t mouse_left_hold, mouse_right_hold, mouse_middle_hold;
extern int32_t pad_hold_counts[PAD_BUTTON_COUNT];
extern int32_t key_bindings[KEY_BINDING_COUNT];            // scan codes
extern int32_t pad_direction_bindings[PAD_DIRECTION_COUNT];// pad_hold_counts indices
extern int32_t pad_bindings[PAD_BINDING_COUNT];            // pad_hold_counts indices

// Puts every binding outside its range (scan codes 0..255, virtual buttons
// 0..15) back to its default; poll_input does it before each use.
void sanitize_bindings();
// True when the pad's hat value (hundredths of a degree clockwise from up,
// -1 centred) holds the virtual direction 0 down, 1 left, 2 right or 3 up.
bool hat_holds_direction(int32_t hat, int32_t direction);
// Hold count of the key bound to a key_bindings entry, 0 for a bad entry.
int32_t bound_key_count(int32_t entry);
// merge_direction_keys 0 leaves the direction key bindings out (only the
// arrow keys move the virtual directions). Gives 0.
int32_t poll_input(uint8_t merge_direction_keys);
// pad_hold_counts[index], or -1 for an index outside 0..15.
int32_t pad_hold_count(int32_t index);
void key_name(int32_t x, int32_t y, int32_t scan_code, uint8_t highlight);

// The pointer and the stick as play and menus read them directly. Points are
// on the 640x480 picture.
void get_mouse_point(int32_t* x, int32_t* y);
void set_mouse_point(int32_t x, int32_t y);
// Wheel notches since the last call (away from the user > 0); the count
// starts over.
int32_t take_mouse_wheel();
// 0 keeps the pointer inside the window (during play), 1 lets it leave.
void set_mouse_may_leave_window(int32_t may_leave);
// The first pad's left stick, -1000..1000 each way with a dead zone.
void get_pad_stick(int32_t* x, int32_t* y);
