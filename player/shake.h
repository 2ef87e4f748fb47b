// The screen shake: its state, the starter used by damage and bosses, and
// the once-per-frame update whose offsets every drawing adds.
#pragma once

#include <cstdint>

extern int32_t shake_active;                  // 1 while shaking
extern int32_t shake_frame;                   // frames run
extern int32_t shake_length;                  // frames the shake lasts
extern int32_t shake_amplitude;               // current strength; climbs by 2 up to 8
extern int32_t shake_dx, shake_dy;            // px added to every drawn world position

// shake_active = 1, shake_frame = 0, shake_length = n; the amplitude is kept.
void start_screen_shake(int32_t n);
void update_screen_shake();
