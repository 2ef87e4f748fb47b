// Input: the keyboard, mouse and first pad read once per frame into hold
// counters, the keys and mouse merged into the 16 virtual pad buttons through
// the bindings, the names of the scan codes, and the pointer, wheel and stick
// read or moved directly.
#include "front/input.h"

#include <cstring>

#include "front/hud.h"
#include "platform/kit.h"

// LEFT A, UP W, RIGHT D, DOWN S, JUMP space, NEXT E, PREVIOUS Q, the digit
// keys 1..8 for the weapons, SCREEN SHOT P, RESET M, PAUSE left control.
const int32_t default_key_bindings[KEY_BINDING_COUNT] = {
    30, 17, 32, 31, 57, 18, 16, 2, 3, 4, 5, 6, 7, 8, 9, 25, 50, 29,
};
// Indexed by DIR_LEFT, DIR_UP, DIR_RIGHT and DIR_DOWN, each value a virtual button: left goes to
// 1, up to 3, right to 2 and down to 0.
const int32_t default_pad_direction_bindings[PAD_DIRECTION_COUNT] = {1, 3, 2, 0};
// Indexed by the PADB_ entries: JUMP and CONFIRM both take virtual button 4, SHOT takes 15 and
// BLADE 14 (the right and left triggers), and CANCEL takes 5.
const int32_t default_pad_bindings[PAD_BINDING_COUNT] = {4, 15, 14, 9, 8, 10, 11, 4, 5};

// Indexed by scan code; key_name draws nothing for a null entry, so codes 0 and 13, for instance,
// have no visible name.
const char* const key_names[KEY_COUNT] = {
    nullptr, "ESCAPE", "1", "2", "3", "4", "5", "6",  // 0..7
    "7", "8", "9", "0", "MINUS", nullptr, "BACK", "TAB",  // 8..15
    "Q", "W", "E", "R", "T", "Y", "U", "I",  // 16..23
    "O", "P", "LBRACKET", "RBRACKET", "RETURN", "LCONTROL", "A", "S",  // 24..31
    "D", "F", "G", "H", "J", "K", "L", "SEMICOLON",  // 32..39
    nullptr, nullptr, "LSHIFT", "BACKSLASH", "Z", "X", "C", "V",  // 40..47
    "B", "N", "M", "COMMA", "PERIOD", "SLASH", "RSHIFT", "MULTIPLY",  // 48..55
    "LALT", "SPACE", "CAPSLOCK", "F1", "F2", "F3", "F4", "F5",  // 56..63
    "F6", "F7", "F8", "F9", "F10", nullptr, "SCROLL", "NUMPAD7",  // 64..71
    "NUMPAD8", "NUMPAD9", "SUBTRACT", "NUMPAD4", "NUMPAD5", "NUMPAD6", "ADD", "NUMPAD1",  // 72..79
    "NUMPAD2", "NUMPAD3", "NUMPAD0", "DECIMAL", nullptr, nullptr, nullptr, "F11",  // 80..87
    "F12", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 88..95
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 96..103
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 104..111
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 112..119
    nullptr, nullptr, nullptr, nullptr, nullptr, "YEN", nullptr, nullptr,  // 120..127
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 128..135
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 136..143
    "PREVTRACK", "AT", "COLON", nullptr, nullptr, nullptr, nullptr, nullptr,  // 144..151
    nullptr, nullptr, nullptr, nullptr, "NUMPADENTER", "RCONTROL", nullptr, nullptr,  // 152..159
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 160..167
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 168..175
    nullptr, nullptr, nullptr, nullptr, nullptr, "DIVIDE", nullptr, "SYSRQ",  // 176..183
    "RALT", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 184..191
    nullptr, nullptr, nullptr, nullptr, nullptr, "PAUSE", nullptr, "HOME",  // 192..199
    "UP", "PGUP", nullptr, "LEFT", nullptr, "RIGHT", nullptr, "END",  // 200..207
    "DOWN", "PGDN", "INSERT", "DELETE", nullptr, nullptr, nullptr, nullptr,  // 208..215
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 216..223
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 224..231
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 232..239
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 240..247
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 248..255
};

// Rewritten by poll_keyboard on each poll_input; a value of 1 marks the frame a key went down.
int32_t key_hold_counts[KEY_COUNT];
int32_t mouse_left_hold, mouse_right_hold, mouse_middle_hold;
// Set from the first pad by poll_pad, then raised by merge_keys_and_mouse, so a count can come
// from a key or a mouse button rather than the pad.
int32_t pad_hold_counts[PAD_BUTTON_COUNT];
// Filled by load_options from the defaults and the files; sanitize_bindings repairs out-of-range
// entries at the next poll.
int32_t key_bindings[KEY_BINDING_COUNT];
int32_t pad_direction_bindings[PAD_DIRECTION_COUNT];
int32_t pad_bindings[PAD_BINDING_COUNT];

// ---------------------------------------------------------------- bindings

// A binding outside its table's range (an edited option file) takes its
// default again, so that no binding ever indexes past a counter table.
static void restore_out_of_range(int32_t* bindings, const int32_t* defaults, int count,
                                 int32_t limit)
{
    for (int i = 0; i < count; i++)
        if (bindings[i] < 0 || bindings[i] >= limit) bindings[i] = defaults[i];
}

void sanitize_bindings()
{
    restore_out_of_range(key_bindings, default_key_bindings, KEY_BINDING_COUNT, KEY_COUNT);
    // Direction and pad bindings both name virtual buttons, so both are limited to 0..15, while
    // key bindings allow any scan code 0..255.
    restore_out_of_range(pad_direction_bindings, default_pad_direction_bindings,
                         PAD_DIRECTION_COUNT, PAD_BUTTON_COUNT);
    restore_out_of_range(pad_bindings, default_pad_bindings, PAD_BINDING_COUNT,
                         PAD_BUTTON_COUNT);
}

int32_t bound_key_count(int32_t entry)
{
    // The unsigned casts reject negatives in the same test: -1 becomes 0xFFFFFFFF, above any
    // count.
    if ((uint32_t)entry >= (uint32_t)KEY_BINDING_COUNT) return 0;
    int32_t code = key_bindings[entry];
    // The scan code is checked here too, so this never reads outside key_hold_counts even when
    // sanitize_bindings has not run since the binding changed.
    if ((uint32_t)code >= (uint32_t)KEY_COUNT) return 0;
    return key_hold_counts[code];
}

// ---------------------------------------------------------------- polling

static void count_hold(int32_t* count, bool held)
{
    // Release clears the count at once, so the next press starts again at 1; menu_cursor relies on
    // that 1 to step once per press.
    if (!held) {
        *count = 0;
        return;
    }
    *count += 1;
    // The cap keeps a very long hold from overflowing; the count simply stays at 9999.
    if (*count > HOLD_COUNT_MAX) *count = HOLD_COUNT_MAX;
}

static void poll_keyboard()
{
    char keys[KEY_COUNT];
    // Cleared first so a key the kit leaves unwritten reads as up; only a state of exactly 1
    // counts as held.
    memset(keys, 0, sizeof keys);
    KitGetKeyStateAll(keys);
    for (int i = 0; i < KEY_COUNT; i++) count_hold(&key_hold_counts[i], keys[i] == 1);
}

static void poll_mouse()
{
    count_hold(&mouse_left_hold, (KitGetMouseButtons() & KIT_MOUSE_LEFT) != 0);
    count_hold(&mouse_right_hold, (KitGetMouseButtons() & KIT_MOUSE_RIGHT) != 0);
    count_hold(&mouse_middle_hold, (KitGetMouseButtons() & KIT_MOUSE_MIDDLE) != 0);
}

// Hat values (hundredths of a degree from up) that hold each direction, by
// virtual index: 0 down, 1 left, 2 right, 3 up.
static const int32_t hat_directions[4][3] = {
    {13500, 18000, 22500},
    {22500, 27000, 31500},
    {4500, 9000, 13500},
    {31500, 0, 4500},
};

// XInput d-pad button of each virtual direction.
static const int xinput_dpad[4] = {
    KIT_XINPUT_DPAD_DOWN, KIT_XINPUT_DPAD_LEFT, KIT_XINPUT_DPAD_RIGHT, KIT_XINPUT_DPAD_UP,
};

// Each direction accepts its straight angle and both diagonals, so a diagonal holds two
// directions: 13500 matches row 0 (down) and row 2 (right). A centred hat, -1, matches none.
bool hat_holds_direction(int32_t hat, int32_t direction)
{
    if ((uint32_t)direction >= 4u) return false;
    for (int32_t v : hat_directions[direction])
        if (hat == v) return true;
    return false;
}

static void poll_pad()
{
    KitDirectInputState raw;
    // Stays -1, centred, when the DirectInput read fails, so the hat then holds no direction.
    int32_t hat = -1;
    if (KitGetPadDirectInputState(KIT_PAD1, &raw) == 0) {
        // The first hat that is not centred; the fourth when the first three are.
        hat = raw.pov[3];
        for (int i = 0; i < 3; i++)
            if (raw.pov[i] != -1) {
                hat = raw.pov[i];
                break;
            }
    }
    KitXInputState xinput;
    // A failed XInput read zeroes the state, so its d-pad and triggers count as released.
    if (KitGetPadXInputState(KIT_PAD1, &xinput) != 0) memset(&xinput, 0, sizeof xinput);

    uint32_t bits = (uint32_t)KitGetPadInput(KIT_PAD1);
    // A trigger pushed past 192 sets the bit of virtual button 14 or 15, the same bits pad buttons
    // 11 and 12 use.
    if (xinput.left_trigger > 192) bits |= 1u << 14;
    if (xinput.right_trigger > 192) bits |= 1u << 15;

    for (int i = 0; i < PAD_BUTTON_COUNT; i++) {
        bool held = (bits >> i) & 1u;
        // Only the four directions also take the XInput d-pad and the hat; xinput_dpad is ordered
        // like the virtual indices, so entry i matches button i.
        if (i < 4) held = held || xinput.buttons[xinput_dpad[i]] != 0 || hat_holds_direction(hat, i);
        // count_hold increments what the previous merge left, so a pad press during a key held for
        // 10 frames continues at 11 rather than starting at 1.
        count_hold(&pad_hold_counts[i], held);
    }
}

// The virtual button takes the longer of its own hold and the source's.
static void merge_into_pad(int32_t source, int32_t target)
{
    if ((uint32_t)target >= (uint32_t)PAD_BUTTON_COUNT) return;
    // With the pad at 5 and a key at 1, the button stays 5, so a key press does not restart a
    // button that is already held.
    if (source > pad_hold_counts[target]) pad_hold_counts[target] = source;
}

static int32_t larger(int32_t a, int32_t b) { return a > b ? a : b; }

static void merge_keys_and_mouse(uint8_t merge_direction_keys)
{
    static const struct {
        int32_t arrow;
        int32_t key_entry;
        int32_t direction;
    } directions[4] = {
        {SCAN_LEFT, KEY_LEFT, DIR_LEFT},
        {SCAN_UP, KEY_UP, DIR_UP},
        {SCAN_RIGHT, KEY_RIGHT, DIR_RIGHT},
        {SCAN_DOWN, KEY_DOWN, DIR_DOWN},
    };
    for (const auto& d : directions) {
        int32_t s = key_hold_counts[d.arrow];
        // The arrow keys always move the directions; the bound direction keys join only when
        // merge_direction_keys is exactly 1, and the longer of the two holds is taken.
        if (merge_direction_keys == 1) s = larger(s, bound_key_count(d.key_entry));
        // With the default bindings the left arrow feeds virtual button 1.
        merge_into_pad(s, pad_direction_bindings[d.direction]);
    }
    // Left mouse feeds SHOT and right mouse BLADE, through whichever virtual buttons those entries
    // name.
    merge_into_pad(mouse_left_hold, pad_bindings[PADB_SHOT]);
    merge_into_pad(mouse_right_hold, pad_bindings[PADB_BLADE]);
    // A held middle button replaces the NEXT WEAPON key instead of taking the larger: middle at 3
    // and the key at 20 merge 3.
    int32_t next = mouse_middle_hold != 0 ? mouse_middle_hold : bound_key_count(KEY_NEXT_WEAPON);
    merge_into_pad(next, pad_bindings[PADB_NEXT_WEAPON]);
    // Of the remaining key bindings only PREVIOUS WEAPON, JUMP and SCREEN SHOT are merged; weapon
    // select, RESET and PAUSE are not.
    merge_into_pad(bound_key_count(KEY_PREVIOUS_WEAPON), pad_bindings[PADB_PREVIOUS_WEAPON]);
    merge_into_pad(bound_key_count(KEY_JUMP), pad_bindings[PADB_JUMP]);
    merge_into_pad(bound_key_count(KEY_SCREEN_SHOT), pad_bindings[PADB_SCREEN_SHOT]);
}

int32_t poll_input(uint8_t merge_direction_keys)
{
    // Sanitizing comes first so every binding the merge uses indexes inside its table; the pad is
    // polled before the merge because the merge can only raise the counts poll_pad has just set.
    sanitize_bindings();
    poll_keyboard();
    poll_mouse();
    poll_pad();
    merge_keys_and_mouse(merge_direction_keys);
    return 0;
}

int32_t pad_hold_count(int32_t index)
{
    // -1 tells a bad index apart from a released button, which reads 0.
    if ((uint32_t)index >= (uint32_t)PAD_BUTTON_COUNT) return -1;
    return pad_hold_counts[index];
}

void key_name(int32_t x, int32_t y, int32_t scan_code, uint8_t highlight)
{
    // Out-of-range codes and codes without a name draw nothing.
    if ((uint32_t)scan_code >= (uint32_t)KEY_COUNT || !key_names[scan_code]) return;
    draw_text(x, y, key_names[scan_code], highlight);
}

void get_mouse_point(int32_t* x, int32_t* y) { KitGetMousePoint(x, y); }

void set_mouse_point(int32_t x, int32_t y) { KitSetMousePoint(x, y); }

int32_t take_mouse_wheel() { return KitGetMouseWheel(1); }

void set_mouse_may_leave_window(int32_t may_leave) { KitSetMouseMayLeaveWindow(may_leave); }

void get_pad_stick(int32_t* x, int32_t* y) { KitGetPadAnalog(x, y, KIT_PAD1); }
