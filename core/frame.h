// The frame driver: one frame of play drawn and updated in a fixed order,
// the paused redraw, and the values the driver keeps for the frame.
#pragma once

#include <cstdint>

extern double scroll_dx, scroll_dy;   // the scripted ride's drift of this frame
extern int16_t bullet_purge_timer;    // bullets are cancelled while above 0

void frame_driver();
void redraw_world();
void draw_shake_margins();
