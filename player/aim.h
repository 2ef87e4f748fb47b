// Aiming: the cursor, the arm's angle and its turn toward the cursor, and
// small shared helpers (menu cursor, wheel roll, sector-to-frame pick).
#pragma once

#include <cstdint>

constexpr int16_t AIM_TURN_STEP = 32;         // largest turn of the arm per frame

extern int32_t cursor_x, cursor_y;            // on the 640 x 480 picture; 4..636 x 4..396 in play
extern int16_t aim_target;                    // direction from the player to the cursor, -1 none
extern int16_t aim_angle;                     // the arm's angle; never rests on 256 or 768
extern uint8_t mouse_mode;                    // 1 when the mouse moved last (menus)
extern uint8_t cursor_hidden;                 // the pointer image is hidden
extern int32_t mouse_sensitivity;             // 1..10, 5 follows the mouse exactly

void update_menu_cursor();
// One coordinate of the menu cursor's move from `from` toward the pointer.
int32_t menu_cursor_step(int32_t from, int32_t pointer, int32_t sensitivity);
void update_aim();
void clamp_aim_angle();
// Rolls an angle like a wheel of that radius moving at that speed.
void roll_wheel_angle(double radius, double speed, int16_t* angle);
// Sprite frame by angle sector; leg mode 1 gives the walker leg frames 6..11.
int16_t frame_for_angle(int16_t frame, int16_t angle, int16_t facing, int16_t leg_mode);
