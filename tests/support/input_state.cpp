/*
 * Restores the key, pad and direction bindings to their defaults and zeroes every key, pad and
 * mouse hold count, so each test starts with nothing held.
 */
#include "support/input_state.h"

#include <cstring>

#include "front/input.h"

void reset_input()
{
    memcpy(key_bindings, default_key_bindings, sizeof key_bindings);
    memcpy(pad_bindings, default_pad_bindings, sizeof pad_bindings);
    memcpy(pad_direction_bindings, default_pad_direction_bindings, sizeof pad_direction_bindings);
    memset(key_hold_counts, 0, sizeof key_hold_counts);
    memset(pad_hold_counts, 0, sizeof pad_hold_counts);
    mouse_left_hold = mouse_right_hold = mouse_middle_hold = 0;
}
