// The settings files under "option/": defaults first, then each file that
// holds a number within its setting's range; all written back, one number
// and a CR LF each, when the outer loop's pass ends.
#include "front/options.h"

#include <cstdio>
#include <cstring>

#include "front/options_io.h"
#include "front/screen.h"
#include "front/sound.h"
#include "platform/kit.h"
#include "player/aim.h"

// Set by load_screen_option from the units digit of the screen file; save_screen_option writes it
// back.
uint8_t window_mode;

const char option_se_volume_file[] = "option/volumese.dat";
const char option_music_volume_file[] = "option/volumemusic.dat";
const char option_screen_file[] = "option/screen.dat";
const char option_mouse_file[] = "option/mouse.dat";
// Both formats take the file number n, 0..17 for keys and 0..8 for pads, so option/confKey0.dat is
// the first key file.
const char option_key_file_format[] = "option/confKey%d.dat";
const char option_pad_file_format[] = "option/confPad%d.dat";

// File n holds key_bindings entry key_option_file_bindings[n]; UP and RIGHT swap places, so file 1
// holds KEY_RIGHT (2) and file 2 holds KEY_UP (1), while weapon entries 7..14 keep their own
// numbers.
const int32_t key_option_file_bindings[KEY_BINDING_COUNT] = {
    KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_JUMP, KEY_NEXT_WEAPON, KEY_PREVIOUS_WEAPON,
    7, 8, 9, 10, 11, 12, 13, 14, KEY_SCREEN_SHOT, KEY_RESET, KEY_PAUSE,
};
// File 0 holds the SHOT entry (1) and file 1 the JUMP entry (0); the rest keep their order.
const int32_t pad_option_file_bindings[PAD_BINDING_COUNT] = {
    PADB_SHOT, PADB_JUMP, PADB_BLADE, PADB_NEXT_WEAPON, PADB_PREVIOUS_WEAPON,
    PADB_SCREEN_SHOT, PADB_PAUSE, PADB_CONFIRM, PADB_CANCEL,
};

constexpr int32_t VOLUME_MAX = 100;
constexpr int32_t MOUSE_SENSITIVITY_MIN = 1, MOUSE_SENSITIVITY_MAX = 10;
// ASPECT_MODE_MAX bounds the screen code at 299, so the largest aspect mode that can load is 2.
constexpr int32_t ASPECT_MODE_MAX = 2;
// Display codes: aspect x 100 + resolution x 10 + window, a digit counting
// as set when it is not 0.
constexpr int32_t SCREEN_CODE_MAX = ASPECT_MODE_MAX * 100 + 99;

static void key_file_name(char* out, size_t size, int32_t n)
{
    snprintf(out, size, option_key_file_format, n);
}

static void pad_file_name(char* out, size_t size, int32_t n)
{
    snprintf(out, size, option_pad_file_format, n);
}

// A 16-bit setting read through an int.
static void load_short(const char* path, int32_t lo, int32_t hi, int16_t* setting)
{
    int32_t v = 0;
    // The setting changes only when the file holds a number within lo..hi; otherwise it keeps the
    // default already set.
    if (read_number_file(path, lo, hi, &v)) *setting = (int16_t)v;
}

static void load_screen_option()
{
    int32_t code = 0;
    if (!read_number_file(option_screen_file, 0, SCREEN_CODE_MAX, &code)) return;
    // Example: 105 gives aspect 1, resolution 0 (tens digit 0) and window 1 (units digit 5 is not
    // 0).
    aspect_mode = (int16_t)(code / 100);
    window_mode = code % 10 != 0 ? 1 : 0;
    resolution_mode = (code / 10) % 10 != 0 ? 1 : 0;
}

void load_options()
{
    kit_hold_folder_listings();  // one listing of option/ for all the settings
    // Every setting gets its default first, so a missing file, or one out of range, leaves that
    // default in place.
    se_volume = SE_VOLUME_DEFAULT;
    music_volume = MUSIC_VOLUME_DEFAULT;
    window_mode = 0;
    resolution_mode = 0;
    aspect_mode = 0;
    mouse_sensitivity = MOUSE_SENSITIVITY_DEFAULT;
    memcpy(key_bindings, default_key_bindings, sizeof key_bindings);
    memcpy(pad_bindings, default_pad_bindings, sizeof pad_bindings);
    // The direction bindings have no files, so they always come back to the defaults.
    memcpy(pad_direction_bindings, default_pad_direction_bindings,
           sizeof pad_direction_bindings);

    load_short(option_se_volume_file, 0, VOLUME_MAX, &se_volume);
    load_short(option_music_volume_file, 0, VOLUME_MAX, &music_volume);
    load_screen_option();
    read_number_file(option_mouse_file, MOUSE_SENSITIVITY_MIN, MOUSE_SENSITIVITY_MAX,
                     &mouse_sensitivity);
    // 64 bytes hold the longest name, option/confKey17.dat, with room to spare; snprintf truncates
    // rather than overruns.
    char name[64];
    for (int32_t n = 0; n < KEY_BINDING_COUNT; n++) {
        key_file_name(name, sizeof name, n);
        // A key file may hold any scan code 0..255 and a pad file any virtual button 0..15; the
        // value lands in the entry the mapping table names.
        read_number_file(name, 0, KEY_COUNT - 1, &key_bindings[key_option_file_bindings[n]]);
    }
    for (int32_t n = 0; n < PAD_BINDING_COUNT; n++) {
        pad_file_name(name, sizeof name, n);
        read_number_file(name, 0, PAD_BUTTON_COUNT - 1,
                         &pad_bindings[pad_option_file_bindings[n]]);
    }
    kit_release_folder_listings();
}

void save_screen_option()
{
    // Resolution and window are written as 10 and 1, so a loaded 105 is saved back as 101.
    int32_t code = aspect_mode * 100 + (resolution_mode != 0 ? 10 : 0) + (window_mode != 0 ? 1 : 0);
    write_number_file(option_screen_file, (uint16_t)code);
}

void save_options()
{
    kit_hold_folder_listings();  // one listing of option/ for all the settings
    write_number_file(option_se_volume_file, (uint16_t)se_volume);
    write_number_file(option_music_volume_file, (uint16_t)music_volume);
    save_screen_option();
    write_number_file(option_mouse_file, mouse_sensitivity);
    char name[64];
    for (int32_t n = 0; n < KEY_BINDING_COUNT; n++) {
        key_file_name(name, sizeof name, n);
        // Files are written through the same mapping they are read with, so each file returns to
        // the same entry on the next load.
        write_number_file(name, key_bindings[key_option_file_bindings[n]]);
    }
    for (int32_t n = 0; n < PAD_BINDING_COUNT; n++) {
        pad_file_name(name, sizeof name, n);
        write_number_file(name, pad_bindings[pad_option_file_bindings[n]]);
    }
    kit_release_folder_listings();
}
