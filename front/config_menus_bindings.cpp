// The binding pages of the title: KEY CONFIG binds the key pressed to the
// highlighted action, PAD CONFIG the pad button pressed. An action that held
// the new key or button before gets the old one, so a key never ends up on
// two actions through these pages.
#include <cstring>

#include "core/game_state.h"
#include "front/hud.h"
#include "front/input.h"
#include "front/menus.h"
#include "front/scenes.h"
#include "front/sound.h"
#include "platform/kit.h"

// ---------------------------------------------------------------- KEY CONFIG

static const char* const key_menu_names[KEY_MENU_BINDINGS] = {
    "LEFT", "RIGHT", "UP", "DOWN", "JUMP", "NEXT WEAPON", "PREVIOUS WEAPON",
    "SELECT HANDGUN", "SELECT RIFLE", "SELECT SHOTGUN", "SELECT GRANADE", "SELECT ROCKET",
    "SELECT MISSILE", "SELECT L-GUN", "SELECT RAILGUN", "SCREEN SHOT", "RESET", "PAUSE",
};

// The arrow keys move the directions as well; the words follow the key name.
static const char* const key_direction_notes[4] = {
    "            AND LEFT", "            AND RIGHT", "            AND UP", "            AND DOWN",
};

// The cursor's binding blinks: it shows on 8 frames out of 16.
static bool binding_shown(int16_t item)
{
    return item != title_screen.cursor || frame_counter / 8 % 2 == 0;
}

// Item takes key k; the first other item that held k takes the item's old key.
static void bind_key(int16_t item, int32_t k)
{
    int32_t* own = &key_bindings[key_menu_bindings[item]];
    int32_t old = *own;
    *own = k;
    for (int16_t i = 0; i < KEY_MENU_BINDINGS; i++) {
        int32_t* other = &key_bindings[key_menu_bindings[i]];
        if (i == item || *other != k) continue;
        *other = old;
        break;
    }
}

void key_config_menu()
{
    enum : int16_t { DEFAULT_ITEM = KEY_MENU_BINDINGS, RETURN_ITEM, ITEMS };
    TitleScreen& t = title_screen;
    binding_menu_open = 1;
    t.cursor = menu_cursor(-1, 68, t.cursor, ITEMS, 20, 1);
    if (menu_confirm_pressed()) {
        if (t.cursor == RETURN_ITEM) {
            set_title_state(TITLE_CONFIG);
        } else if (t.cursor == DEFAULT_ITEM) {
            memcpy(key_bindings, default_key_bindings, sizeof key_bindings);
            request_se(SE_MENU_OK);
        }
    }
    // A press that left the page binds nothing on the page it opens.
    if (t.state_changed) return;
    int32_t k = t.captured_key;
    if (k > 0 && k < KEY_COUNT && t.cursor >= 0 && t.cursor < KEY_MENU_BINDINGS &&
        key_hold_counts[k] == 1)
        bind_key(t.cursor, k);

    draw_text(32, 14, "KEY CONFIG", 1);
    for (int16_t i = 0; i < KEY_MENU_BINDINGS; i++) {
        int32_t y = 68 + 20 * i;
        uint8_t lit = i == t.cursor ? 1 : 0;
        draw_text(32, y, key_menu_names[i], lit);
        if (binding_shown(i)) key_name(296, y, key_bindings[key_menu_bindings[i]], lit);
        if (i < 4) draw_text(296, y, key_direction_notes[i], lit);
    }
    draw_text(32, 428, "DEFAULT", t.cursor == DEFAULT_ITEM ? 1 : 0);
    draw_text(32, 448, "RETURN", t.cursor == RETURN_ITEM ? 1 : 0);
}

// ---------------------------------------------------------------- PAD CONFIG

static const char* const pad_menu_names[PAD_MENU_BINDINGS] = {
    "CONFIRM", "CANCEL", "SHOT", "JUMP", "NEXT WEAPON", "PREVIOUS WEAPON", "BLADE",
    "SCREEN SHOT", "PAUSE",
};
constexpr int16_t PAD_MENU_GAME_FIRST = 2;    // items 0..1 are the menu buttons

static bool pad_button_newly_pressed()
{
    for (int32_t b = 4; b < PAD_BUTTON_COUNT; b++)
        if (pad_hold_count(b) == 1) return true;
    return false;
}

// Item takes button b. CONFIRM and CANCEL swap with each other; the game
// buttons swap among themselves; the two groups may share a button.
static void bind_pad_button(int16_t item, int32_t b)
{
    int32_t* own = &pad_bindings[pad_menu_bindings[item]];
    int32_t old = *own;
    *own = b;
    if (item < PAD_MENU_GAME_FIRST) {
        int32_t* other = &pad_bindings[pad_menu_bindings[1 - item]];
        if (old >= 0 && *other == b) *other = old;
        return;
    }
    if (b == old) return;
    for (int16_t i = PAD_MENU_GAME_FIRST; i < PAD_MENU_BINDINGS; i++) {
        int32_t* other = &pad_bindings[pad_menu_bindings[i]];
        if (i == item || *other != b) continue;
        *other = old;
        break;
    }
}

void pad_config_menu()
{
    enum : int16_t { DEFAULT_ITEM = PAD_MENU_BINDINGS, RETURN_ITEM, ITEMS };
    TitleScreen& t = title_screen;
    binding_menu_open = 1;
    t.cursor = menu_cursor(-1, 190, t.cursor, ITEMS, 24, 1);
    int32_t b = t.captured_pad_button;
    if (b > 0 && t.cursor >= 0 && t.cursor < PAD_MENU_BINDINGS && pad_button_newly_pressed())
        bind_pad_button(t.cursor, b);
    if (menu_confirm_pressed()) {
        if (t.cursor == RETURN_ITEM) {
            set_title_state(TITLE_CONFIG);
        } else if (t.cursor == DEFAULT_ITEM) {
            memcpy(pad_bindings, default_pad_bindings, sizeof pad_bindings);
            request_se(SE_MENU_OK);
        }
    }
    if (t.state_changed) return;

    draw_text(32, 136, "PAD CONFIG", 1);
    for (int16_t i = 0; i < PAD_MENU_BINDINGS; i++) {
        int32_t y = 190 + 24 * i;
        uint8_t lit = i == t.cursor ? 1 : 0;
        draw_text(32, y, pad_menu_names[i], lit);
        if (binding_shown(i)) draw_number(296, y, pad_bindings[pad_menu_bindings[i]] - 3, 1, lit);
    }
    draw_text(32, 190 + 24 * DEFAULT_ITEM, "DEFAULT", t.cursor == DEFAULT_ITEM ? 1 : 0);
    draw_text(32, 190 + 24 * RETURN_ITEM, "RETURN", t.cursor == RETURN_ITEM ? 1 : 0);
}
