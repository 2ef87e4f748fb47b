// Input: keyboard by DirectInput scan code, the mouse on the picture, the
// first game pad (SDL_GameController), and the scripted input of tests.
// All state changes arrive through KitProcessMessage.
#include <SDL.h>
#include <cstring>

#include "platform/kit_internal.h"

// Pad state in one form, read from the controller or set by scripts.
struct KitPadState {
    // Nonzero while a pad is present; read_pad reports a pad only when this is set, for the
    // scripted pad and the real one alike.
    int connected;
    // One byte per KIT_XINPUT_* slot, 1 while held; slots the controller map never fills stay 0.
    uint8_t buttons[16];   // KIT_XINPUT_* index
    // Stored as read. Scripted values are not clamped here; the readers clamp them when they
    // convert.
    int32_t axes[6];       // LX, LY, RX, RY (-32768..32767), LT, RT (0..32767)
};

// Kinds of queued test input; each gives its own meaning to the two numbers of a KitScriptEvent.
enum { SCRIPT_KEY, SCRIPT_MOUSE_MOVE, SCRIPT_MOUSE_BUTTON, SCRIPT_WHEEL, SCRIPT_PAD_CONNECT,
       SCRIPT_PAD_BUTTON, SCRIPT_PAD_AXIS };
// a and b by type: key is scan code and down flag, move is x and y, button is bit mask and down
// flag, wheel is notches, pad connect is the flag, pad button is slot and flag, pad axis is index
// and raw value.
struct KitScriptEvent {
    int type, a, b;
};
// Test inputs pushed once the queue holds this many are dropped without a word.
enum { KIT_SCRIPT_MAX = 1024 };

// Indexed by DirectInput scan code; 0 is never written by events, since unmapped SDL codes come
// back as 0 and are skipped.
static uint8_t key_down[256];
// Keys and buttons pressed during the last event pump: a tap that goes down
// and up between two frames still reads as down for one frame.
static uint8_t key_tapped[256];
// Mouse button bits pressed since the last kit_input_begin_events, kept even after release so a
// quick click is still seen.
static int mouse_tapped;
static int mouse_x, mouse_y;          // on the picture
static int mouse_buttons;
static int mouse_wheel;
// The window point the cursor was warped to (-1 when none) and the picture point it stands for. A
// motion event landing exactly there gives back that picture point, not one rounded through the
// window-to-picture conversion.
static int warp_wx = -1, warp_wy = -1, warp_px, warp_py;
// While connected, this pad replaces the real controller in every pad reader.
static KitPadState script_pad;
// At most one controller is open. controller_id is its joystick instance id, which removal events
// are matched against.
static SDL_GameController* controller;
static int controller_id = -1;
static KitScriptEvent script_events[KIT_SCRIPT_MAX];
static int script_count;
// Set at init; a headless run never touches the controller subsystem and never warps the cursor.
static int input_headless;

// ---------------------------------------------------------------- scan codes

static uint8_t sdl_to_dik[SDL_NUM_SCANCODES];

// Fills the SDL-scancode-to-DirectInput table. Codes absent from the pairs map to 0, meaning no
// key; backslash and the non-US hash both give 43.
static void build_key_table() {
    static const int pairs[][2] = {
        {SDL_SCANCODE_ESCAPE, 1}, {SDL_SCANCODE_1, 2}, {SDL_SCANCODE_2, 3}, {SDL_SCANCODE_3, 4},
        {SDL_SCANCODE_4, 5}, {SDL_SCANCODE_5, 6}, {SDL_SCANCODE_6, 7}, {SDL_SCANCODE_7, 8},
        {SDL_SCANCODE_8, 9}, {SDL_SCANCODE_9, 10}, {SDL_SCANCODE_0, 11}, {SDL_SCANCODE_MINUS, 12},
        {SDL_SCANCODE_EQUALS, 13}, {SDL_SCANCODE_BACKSPACE, 14}, {SDL_SCANCODE_TAB, 15},
        {SDL_SCANCODE_Q, 16}, {SDL_SCANCODE_W, 17}, {SDL_SCANCODE_E, 18}, {SDL_SCANCODE_R, 19},
        {SDL_SCANCODE_T, 20}, {SDL_SCANCODE_Y, 21}, {SDL_SCANCODE_U, 22}, {SDL_SCANCODE_I, 23},
        {SDL_SCANCODE_O, 24}, {SDL_SCANCODE_P, 25}, {SDL_SCANCODE_LEFTBRACKET, 26},
        {SDL_SCANCODE_RIGHTBRACKET, 27}, {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_LCTRL, 29},
        {SDL_SCANCODE_A, 30}, {SDL_SCANCODE_S, 31}, {SDL_SCANCODE_D, 32}, {SDL_SCANCODE_F, 33},
        {SDL_SCANCODE_G, 34}, {SDL_SCANCODE_H, 35}, {SDL_SCANCODE_J, 36}, {SDL_SCANCODE_K, 37},
        {SDL_SCANCODE_L, 38}, {SDL_SCANCODE_SEMICOLON, 39}, {SDL_SCANCODE_APOSTROPHE, 40},
        {SDL_SCANCODE_GRAVE, 41}, {SDL_SCANCODE_LSHIFT, 42}, {SDL_SCANCODE_BACKSLASH, 43},
        {SDL_SCANCODE_NONUSHASH, 43}, {SDL_SCANCODE_Z, 44}, {SDL_SCANCODE_X, 45},
        {SDL_SCANCODE_C, 46}, {SDL_SCANCODE_V, 47}, {SDL_SCANCODE_B, 48}, {SDL_SCANCODE_N, 49},
        {SDL_SCANCODE_M, 50}, {SDL_SCANCODE_COMMA, 51}, {SDL_SCANCODE_PERIOD, 52},
        {SDL_SCANCODE_SLASH, 53}, {SDL_SCANCODE_RSHIFT, 54}, {SDL_SCANCODE_KP_MULTIPLY, 55},
        {SDL_SCANCODE_LALT, 56}, {SDL_SCANCODE_SPACE, 57}, {SDL_SCANCODE_CAPSLOCK, 58},
        {SDL_SCANCODE_F1, 59}, {SDL_SCANCODE_F2, 60}, {SDL_SCANCODE_F3, 61}, {SDL_SCANCODE_F4, 62},
        {SDL_SCANCODE_F5, 63}, {SDL_SCANCODE_F6, 64}, {SDL_SCANCODE_F7, 65}, {SDL_SCANCODE_F8, 66},
        {SDL_SCANCODE_F9, 67}, {SDL_SCANCODE_F10, 68}, {SDL_SCANCODE_NUMLOCKCLEAR, 69},
        {SDL_SCANCODE_SCROLLLOCK, 70}, {SDL_SCANCODE_KP_7, 71}, {SDL_SCANCODE_KP_8, 72},
        {SDL_SCANCODE_KP_9, 73}, {SDL_SCANCODE_KP_MINUS, 74}, {SDL_SCANCODE_KP_4, 75},
        {SDL_SCANCODE_KP_5, 76}, {SDL_SCANCODE_KP_6, 77}, {SDL_SCANCODE_KP_PLUS, 78},
        {SDL_SCANCODE_KP_1, 79}, {SDL_SCANCODE_KP_2, 80}, {SDL_SCANCODE_KP_3, 81},
        {SDL_SCANCODE_KP_0, 82}, {SDL_SCANCODE_KP_PERIOD, 83}, {SDL_SCANCODE_NONUSBACKSLASH, 86},
        {SDL_SCANCODE_F11, 87}, {SDL_SCANCODE_F12, 88}, {SDL_SCANCODE_F13, 100},
        {SDL_SCANCODE_F14, 101}, {SDL_SCANCODE_F15, 102}, {SDL_SCANCODE_LANG3, 112},
        {SDL_SCANCODE_INTERNATIONAL1, 115}, {SDL_SCANCODE_INTERNATIONAL4, 121},
        {SDL_SCANCODE_INTERNATIONAL5, 123}, {SDL_SCANCODE_INTERNATIONAL3, 125},
        {SDL_SCANCODE_KP_EQUALS, 141}, {SDL_SCANCODE_AUDIOPREV, 144},
        {SDL_SCANCODE_AUDIONEXT, 153}, {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157},
        {SDL_SCANCODE_AUDIOMUTE, 160}, {SDL_SCANCODE_AUDIOPLAY, 162}, {SDL_SCANCODE_AUDIOSTOP, 164},
        {SDL_SCANCODE_VOLUMEDOWN, 174}, {SDL_SCANCODE_VOLUMEUP, 176}, {SDL_SCANCODE_KP_COMMA, 179},
        {SDL_SCANCODE_KP_DIVIDE, 181}, {SDL_SCANCODE_PRINTSCREEN, 183}, {SDL_SCANCODE_RALT, 184},
        {SDL_SCANCODE_PAUSE, 197}, {SDL_SCANCODE_HOME, 199}, {SDL_SCANCODE_UP, 200},
        {SDL_SCANCODE_PAGEUP, 201}, {SDL_SCANCODE_LEFT, 203}, {SDL_SCANCODE_RIGHT, 205},
        {SDL_SCANCODE_END, 207}, {SDL_SCANCODE_DOWN, 208}, {SDL_SCANCODE_PAGEDOWN, 209},
        {SDL_SCANCODE_INSERT, 210}, {SDL_SCANCODE_DELETE, 211}, {SDL_SCANCODE_LGUI, 219},
        {SDL_SCANCODE_RGUI, 220}, {SDL_SCANCODE_APPLICATION, 221}, {SDL_SCANCODE_POWER, 222},
        {SDL_SCANCODE_SLEEP, 223},
    };
    // Clearing first means rebuilding leaves no stale entries, so the table can be built again at
    // any time.
    memset(sdl_to_dik, 0, sizeof sdl_to_dik);
    for (const auto& p : pairs) sdl_to_dik[p[0]] = (uint8_t)p[1];
}

// Builds the table on first use; the Escape entry (1 once built) serves as the built flag. Codes
// outside SDL's range give 0.
int kit_scan_code_from_sdl(int sdl_scancode) {
    if (!sdl_to_dik[SDL_SCANCODE_ESCAPE]) build_key_table();
    if (sdl_scancode < 0 || sdl_scancode >= SDL_NUM_SCANCODES) return 0;
    return sdl_to_dik[sdl_scancode];
}

// ---------------------------------------------------------------- lifecycle and events

static void open_first_controller() {
    // Opens the first joystick SDL knows as a game controller, only when none is open, so a second
    // pad plugged in is ignored.
    if (controller) return;
    for (int i = 0; i < SDL_NumJoysticks(); i++) {
        if (!SDL_IsGameController(i)) continue;
        controller = SDL_GameControllerOpen(i);
        if (controller) {
            controller_id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            return;
        }
    }
}

// Clears the taps, so tapped keys and buttons afterwards reflect only events handled since this
// call.
void kit_input_begin_events() {
    memset(key_tapped, 0, sizeof key_tapped);
    mouse_tapped = 0;
}

// Releases every key and button and drops pending wheel notches; the mouse position and both pads
// are left as they are.
static void clear_state() {
    memset(key_down, 0, sizeof key_down);
    kit_input_begin_events();
    mouse_buttons = 0;
    mouse_wheel = 0;
}

// Always gives 0; when the controller subsystem cannot start, the game simply has no real pad.
// Queued test input and the scripted pad are cleared, and the mouse starts at the picture's
// centre.
int kit_input_init(int headless) {
    build_key_table();
    clear_state();
    script_count = 0;
    memset(&script_pad, 0, sizeof script_pad);
    mouse_x = KIT_PICTURE_W / 2;
    mouse_y = KIT_PICTURE_H / 2;
    warp_wx = warp_wy = -1;
    input_headless = headless;
    if (!headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) open_first_controller();
    return 0;
}

// The subsystem is quit only in the case where init started it.
void kit_input_quit() {
    if (controller) SDL_GameControllerClose(controller);
    controller = nullptr;
    controller_id = -1;
    if (!input_headless) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    clear_state();
}

// Takes an SDL_Event behind the void pointer and folds it into the state the Kit* readers return.
void kit_input_event(const void* event) {
    const SDL_Event* e = (const SDL_Event*)event;
    switch (e->type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int code = kit_scan_code_from_sdl(e->key.keysym.scancode);
            // A release clears key_down but leaves key_tapped, so a press and release in the same
            // pump still reads as down.
            if (code) key_down[code] = e->type == SDL_KEYDOWN;
            if (code && e->type == SDL_KEYDOWN) key_tapped[code] = 1;
            break;
        }
        case SDL_MOUSEMOTION:
            // The exact warp target is taken as the warp's own echo.
            if (e->motion.x == warp_wx && e->motion.y == warp_wy) {
                mouse_x = warp_px;
                mouse_y = warp_py;
            } else {
                kit_window_to_picture(e->motion.x, e->motion.y, &mouse_x, &mouse_y);
                // Any other motion ends the warp match, so a later visit to that window point
                // converts normally.
                warp_wx = warp_wy = -1;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Buttons other than left, right and middle give bit 0 and change nothing.
            int bit = e->button.button == SDL_BUTTON_LEFT    ? KIT_MOUSE_LEFT
                      : e->button.button == SDL_BUTTON_RIGHT ? KIT_MOUSE_RIGHT
                      : e->button.button == SDL_BUTTON_MIDDLE ? KIT_MOUSE_MIDDLE : 0;
            if (e->type == SDL_MOUSEBUTTONDOWN) {
                mouse_buttons |= bit;
                mouse_tapped |= bit;
            } else {
                mouse_buttons &= ~bit;
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            int y = e->wheel.y;
            // With the flipped direction SDL reports the value negated; negating it back keeps one
            // sign per physical direction.
            if (e->wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            // Accumulates until KitGetMouseWheel is asked to reset.
            mouse_wheel += y;
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            open_first_controller();
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // The removal carries the instance id. Only the open pad's removal matters, after
            // which the next present controller, if any, takes its place.
            if (controller && e->cdevice.which == controller_id) {
                SDL_GameControllerClose(controller);
                controller = nullptr;
                controller_id = -1;
                open_first_controller();
            }
            break;
        case SDL_WINDOWEVENT:
            // Losing focus drops held keys and buttons, so a key released in another window does
            // not stay down.
            if (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST) clear_state();
            break;
        default:
            break;
    }
}

// Queued only; nothing changes until kit_input_apply_script runs.
static void push_script(int type, int a, int b) {
    if (script_count < KIT_SCRIPT_MAX) script_events[script_count++] = {type, a, b};
}

// Applies the queue in push order, then empties it. Scripted keys set key_down only, never
// key_tapped: SetKey(30,1) then SetKey(30,0) in one batch leaves key 30 reading 0.
void kit_input_apply_script() {
    for (int i = 0; i < script_count; i++) {
        const KitScriptEvent& s = script_events[i];
        switch (s.type) {
            case SCRIPT_KEY:
                if (s.a >= 0 && s.a < 256) key_down[s.a] = s.b ? 1 : 0;
                break;
            case SCRIPT_MOUSE_MOVE:
                mouse_x = s.a;
                mouse_y = s.b;
                break;
            case SCRIPT_MOUSE_BUTTON:
                // a is a bit mask, so several buttons can change at once.
                if (s.b) mouse_buttons |= s.a;
                else mouse_buttons &= ~s.a;
                break;
            case SCRIPT_WHEEL:
                mouse_wheel += s.a;
                break;
            // A disconnect wipes buttons and axes. State set while disconnected is kept and
            // appears on the next connect.
            case SCRIPT_PAD_CONNECT:
                script_pad.connected = s.a ? 1 : 0;
                if (!s.a) memset(&script_pad, 0, sizeof script_pad);
                break;
            case SCRIPT_PAD_BUTTON:
                // Out-of-range slots or axes are ignored.
                if (s.a >= 0 && s.a < 16) script_pad.buttons[s.a] = s.b ? 1 : 0;
                break;
            case SCRIPT_PAD_AXIS:
                if (s.a >= 0 && s.a < 6) script_pad.axes[s.a] = s.b;
                break;
        }
    }
    script_count = 0;
}

// These test calls only queue input; it takes effect at the next kit_input_apply_script.
void KitTestSetKey(int scan_code, int down) { push_script(SCRIPT_KEY, scan_code, down); }
void KitTestMoveMouse(int x, int y) { push_script(SCRIPT_MOUSE_MOVE, x, y); }
void KitTestSetMouseButton(int bits, int down) { push_script(SCRIPT_MOUSE_BUTTON, bits, down); }
void KitTestWheel(int notches) { push_script(SCRIPT_WHEEL, notches, 0); }
void KitTestSetPadConnected(int connected) { push_script(SCRIPT_PAD_CONNECT, connected, 0); }
void KitTestSetPadButton(int button, int down) { push_script(SCRIPT_PAD_BUTTON, button, down); }
void KitTestSetPadAxis(int axis, int value) { push_script(SCRIPT_PAD_AXIS, axis, value); }

// ---------------------------------------------------------------- keyboard and mouse

int KitGetKeyStateAll(char* keys) {
    // keys must hold 256 bytes. Each byte is 1 when the key is held or was tapped since the last
    // begin_events.
    if (!keys) return -1;
    for (int i = 0; i < 256; i++) keys[i] = (char)(key_down[i] | key_tapped[i]);
    return 0;
}

int KitCheckKey(int scan_code) {
    // Codes outside 0..255 read as not pressed.
    if (scan_code < 0 || scan_code > 255) return 0;
    return key_down[scan_code] | key_tapped[scan_code];
}

int KitGetMousePoint(int* x, int* y) {
    if (x) *x = mouse_x;
    if (y) *y = mouse_y;
    return 0;
}

// The picture point changes at once and is not clamped. With a window and not headless, the cursor
// is also warped, and the warp is noted so its motion event maps back to exactly (x, y).
int KitSetMousePoint(int x, int y) {
    mouse_x = x;
    mouse_y = y;
    SDL_Window* w = (SDL_Window*)KitGetMainWindow();
    if (w && !input_headless) {
        kit_picture_to_window(x, y, &warp_wx, &warp_wy);
        warp_px = x;
        warp_py = y;
        SDL_WarpMouseInWindow(w, warp_wx, warp_wy);
    }
    return 0;
}

// Held buttons plus buttons pressed and released since the last begin_events.
int KitGetMouseButtons() { return mouse_buttons | mouse_tapped; }

// Notches summed since the last reset; passing 0 reads without clearing.
int KitGetMouseWheel(int reset) {
    int v = mouse_wheel;
    if (reset) mouse_wheel = 0;
    return v;
}

// ---------------------------------------------------------------- pad

static bool read_pad(int pad, KitPadState* p) {
    // The output is zeroed first, so a false return leaves an all-zero, disconnected state. Only
    // KIT_PAD1 is served.
    memset(p, 0, sizeof *p);
    if (pad != KIT_PAD1) return false;
    if (script_pad.connected) {
        *p = script_pad;
        return true;
    }
    if (!controller) return false;
    static const struct { int sdl, xi; } map[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KIT_XINPUT_DPAD_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KIT_XINPUT_DPAD_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KIT_XINPUT_DPAD_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KIT_XINPUT_DPAD_RIGHT},
        {SDL_CONTROLLER_BUTTON_START, KIT_XINPUT_START},
        {SDL_CONTROLLER_BUTTON_BACK, KIT_XINPUT_BACK},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, KIT_XINPUT_LEFT_THUMB},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, KIT_XINPUT_RIGHT_THUMB},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KIT_XINPUT_LEFT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KIT_XINPUT_RIGHT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_A, KIT_XINPUT_A},
        {SDL_CONTROLLER_BUTTON_B, KIT_XINPUT_B},
        {SDL_CONTROLLER_BUTTON_X, KIT_XINPUT_X},
        {SDL_CONTROLLER_BUTTON_Y, KIT_XINPUT_Y},
    };
    // Each SDL button lands in its KIT_XINPUT_* slot; the axes follow the KitPadState order.
    p->connected = 1;
    for (const auto& m : map)
        p->buttons[m.xi] = SDL_GameControllerGetButton(controller, (SDL_GameControllerButton)m.sdl);
    static const int axes[6] = {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY,
                                SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY,
                                SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
    for (int i = 0; i < 6; i++)
        p->axes[i] = SDL_GameControllerGetAxis(controller, (SDL_GameControllerAxis)axes[i]);
    return true;
}

static int scale_axis(int32_t raw) {
    // Maps raw values to -1000..1000, truncating: 16384 gives 16384000 / 32767 = 500, and -32768
    // gives -1000. The clamp catches larger scripted values.
    int v = (int)((int64_t)raw * 1000 / 32767);
    return v < -1000 ? -1000 : v > 1000 ? 1000 : v;
}

// Pad buttons 1..10 in the order of the digital state (button n in bit n + 3).
static const int pad_button_order[10] = {
    KIT_XINPUT_A, KIT_XINPUT_B, KIT_XINPUT_X, KIT_XINPUT_Y, KIT_XINPUT_LEFT_SHOULDER,
    KIT_XINPUT_RIGHT_SHOULDER, KIT_XINPUT_BACK, KIT_XINPUT_START, KIT_XINPUT_LEFT_THUMB,
    KIT_XINPUT_RIGHT_THUMB,
};

// Gives 0 with no pad. A direction is set by the d-pad or by the stick beyond 350 of 1000;
// positive y counts as down. Buttons 1..10 fill bits 4..13.
int KitGetPadInput(int pad) {
    KitPadState p;
    if (!read_pad(pad, &p)) return 0;
    int x = scale_axis(p.axes[0]), y = scale_axis(p.axes[1]);
    int bits = 0;
    if (y > 350 || p.buttons[KIT_XINPUT_DPAD_DOWN]) bits |= KIT_PAD_INPUT_DOWN;
    if (x < -350 || p.buttons[KIT_XINPUT_DPAD_LEFT]) bits |= KIT_PAD_INPUT_LEFT;
    if (x > 350 || p.buttons[KIT_XINPUT_DPAD_RIGHT]) bits |= KIT_PAD_INPUT_RIGHT;
    if (y < -350 || p.buttons[KIT_XINPUT_DPAD_UP]) bits |= KIT_PAD_INPUT_UP;
    for (int n = 0; n < 10; n++)
        if (p.buttons[pad_button_order[n]]) bits |= 1 << (n + 4);
    return bits;
}

int KitGetPadAnalog(int* x, int* y, int pad) {
    KitPadState p;
    int ax = 0, ay = 0;
    if (read_pad(pad, &p)) {
        ax = scale_axis(p.axes[0]);
        ay = scale_axis(p.axes[1]);
        // Dead zone: x 200, y 100 gives 40000 + 10000 = 50000, below 62500, so both become 0.
        // Values outside the circle are not rescaled.
        if (ax * ax + ay * ay < 250 * 250) ax = ay = 0;  // dead zone
    }
    if (x) *x = ax;
    if (y) *y = ay;
    return 0;
}

// Gives -1 with no pad, leaving a zeroed state with every hat centred at -1. Only the first hat is
// filled.
int KitGetPadDirectInputState(int pad, KitDirectInputState* out) {
    if (!out) return -1;
    memset(out, 0, sizeof *out);
    for (int i = 0; i < 4; i++) out->pov[i] = -1;
    KitPadState p;
    if (!read_pad(pad, &p)) return -1;
    out->x = scale_axis(p.axes[0]);
    out->y = scale_axis(p.axes[1]);
    // Left trigger minus right trigger: the left fully pulled gives 1000, the right fully pulled
    // gives -1000, both together 0.
    out->z = scale_axis(p.axes[4] - p.axes[5]);
    out->rx = scale_axis(p.axes[2]);
    out->ry = scale_axis(p.axes[3]);
    int up = p.buttons[KIT_XINPUT_DPAD_UP], down = p.buttons[KIT_XINPUT_DPAD_DOWN];
    int left = p.buttons[KIT_XINPUT_DPAD_LEFT], right = p.buttons[KIT_XINPUT_DPAD_RIGHT];
    int dx = right - left, dy = down - up;
    // Rows by dy, columns by dx, in hundredths of degrees clockwise from up. Down plus left gives
    // row 2, column 0, so 22500. Opposite d-pad buttons cancel, so up with down alone reads
    // centred.
    static const int hat[3][3] = {{31500, 0, 4500}, {27000, -1, 9000}, {22500, 18000, 13500}};
    out->pov[0] = hat[dy + 1][dx + 1];
    for (int n = 0; n < 10; n++) out->buttons[n] = p.buttons[pad_button_order[n]];
    return 0;
}

int KitGetPadXInputState(int pad, KitXInputState* out) {
    if (!out) return -1;
    memset(out, 0, sizeof *out);
    KitPadState p;
    if (!read_pad(pad, &p)) return -1;
    memcpy(out->buttons, p.buttons, 16);
    // Trigger 0..32767 becomes 0..255 by dividing by 128: 16384 gives 128, and the top value is
    // set to 255 directly.
    auto trig = [](int32_t v) { return (uint8_t)(v <= 0 ? 0 : v >= 32767 ? 255 : v / 128); };
    out->left_trigger = trig(p.axes[4]);
    out->right_trigger = trig(p.axes[5]);
    auto thumb = [](int32_t v) { return (int16_t)(v < -32768 ? -32768 : v > 32767 ? 32767 : v); };
    out->thumb_lx = thumb(p.axes[0]);
    // The Y axes are inverted, since positive means down here. -v - 1 maps 32767 to -32768 and
    // -32768 to 32767, staying inside int16 range.
    out->thumb_ly = thumb(-p.axes[1] - 1 < -32768 ? -32768 : -p.axes[1] - 1);
    out->thumb_rx = thumb(p.axes[2]);
    out->thumb_ry = thumb(-p.axes[3] - 1 < -32768 ? -32768 : -p.axes[3] - 1);
    return 0;
}
