// The menu cursor every menu moves, the bindable keys with their capture,
// and the order of the binding pages.
#include "front/menus.h"

#include "front/input.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "player/aim.h"

const int32_t bindable_keys[BINDABLE_KEY_COUNT] = {
    14, 15, 28, 42, 54, 29, 157, 57,                                // BACK .. SPACE
    201, 209, 207, 199, 210, 211,                                   // PGUP .. DELETE
    12, 125, 144, 52, 53, 70, 39, 146, 26, 27, 145, 43, 51, 183, 197,  // MINUS .. PAUSE
    82, 79, 80, 81, 75, 76, 77, 71, 72, 73,                         // NUMPAD0 .. NUMPAD9
    55, 78, 74, 83, 181, 156,                                       // MULTIPLY .. NUMPADENTER
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25, 16, 19, 31, 20, 22, 47,
    17, 45, 21, 44,                                                 // A .. Z
    11, 2, 3, 4, 5, 6, 7, 8, 9, 10,                                 // 0, 1 .. 9
};

// LEFT, RIGHT, UP, DOWN, JUMP, NEXT WEAPON, PREVIOUS WEAPON, the eight
// weapon select keys, SCREEN SHOT, RESET, PAUSE.
const int32_t key_menu_bindings[KEY_MENU_BINDINGS] = {
    KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_JUMP, KEY_NEXT_WEAPON, KEY_PREVIOUS_WEAPON,
    KEY_SELECT_HANDGUN, KEY_SELECT_HANDGUN + 1, KEY_SELECT_HANDGUN + 2, KEY_SELECT_HANDGUN + 3,
    KEY_SELECT_HANDGUN + 4, KEY_SELECT_HANDGUN + 5, KEY_SELECT_HANDGUN + 6,
    KEY_SELECT_HANDGUN + 7, KEY_SCREEN_SHOT, KEY_RESET, KEY_PAUSE,
};

// CONFIRM, CANCEL, SHOT, JUMP, NEXT WEAPON, PREVIOUS WEAPON, BLADE,
// SCREEN SHOT, PAUSE.
const int32_t pad_menu_bindings[PAD_MENU_BINDINGS] = {
    PADB_CONFIRM, PADB_CANCEL, PADB_SHOT, PADB_JUMP, PADB_NEXT_WEAPON, PADB_PREVIOUS_WEAPON,
    PADB_BLADE, PADB_SCREEN_SHOT, PADB_PAUSE,
};

uint8_t binding_menu_open;

static bool steps(int32_t count)
{
    return count == 1 || count > 16;
}

int16_t menu_cursor(int32_t item_height, int32_t top, int16_t current, int16_t count,
                    int32_t spacing, uint8_t sound)
{
    if (mouse_mode != 0) {
        if (count < 1) return -1;
        int32_t height = item_height < 0 ? spacing : item_height;
        int16_t answer = -1;
        for (int16_t i = 0; i < count; i++) {
            int32_t item_top = top + i * spacing;
            if (item_top <= cursor_y && cursor_y < item_top + height) {
                answer = i;
                break;
            }
        }
        if (answer != current && sound == 1) request_se(SE_MENU_CURSOR);
        return answer;
    }
    int32_t next = current;
    if (steps(pad_hold_count(pad_direction_bindings[DIR_UP]))) {
        next = current - 1;
        request_se(SE_MENU_CURSOR);
    } else if (steps(pad_hold_count(pad_direction_bindings[DIR_DOWN]))) {
        next = current + 1;
        request_se(SE_MENU_CURSOR);
    }
    if (next < 0) next = count - 1;
    else if (next >= count) next = 0;
    return (int16_t)next;
}

int32_t capture_bind_key()
{
    for (int32_t code : bindable_keys)
        if (KitCheckKey(code)) return code;
    return 0;
}
