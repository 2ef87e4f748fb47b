// The settings files under "option/": one decimal number per file, read at
// start and after every screen rebuild, written when the outer loop ends.
#pragma once

#include <cstdint>

#include "front/input.h"

constexpr int32_t MOUSE_SENSITIVITY_DEFAULT = 5;

extern uint8_t window_mode;                   // 0 full screen, 1 window

extern const char option_se_volume_file[];    // "option/volumese.dat"
extern const char option_music_volume_file[]; // "option/volumemusic.dat"
// "option/screen.dat": aspect x 100 + resolution x 10 + window.
extern const char option_screen_file[];
extern const char option_mouse_file[];        // "option/mouse.dat"
extern const char option_key_file_format[];   // "option/confKey%d.dat"
extern const char option_pad_file_format[];   // "option/confPad%d.dat"
// The key_bindings entry that file "option/confKey<n>.dat" holds (the order
// of the KEY CONFIG menu: LEFT, RIGHT, UP, DOWN, ...).
extern const int32_t key_option_file_bindings[KEY_BINDING_COUNT];
// The pad_bindings entry that file "option/confPad<n>.dat" holds.
extern const int32_t pad_option_file_bindings[PAD_BINDING_COUNT];

void load_options();
void save_options();
void save_screen_option();
