// Aiming: the menu cursor, the arm's turn toward the cursor with the limits
// that keep it on the facing side, the screen-shake starter, the wheel roll
// and the sector-to-frame pick that walkers share.
#include "player/aim.h"

#include <cmath>
#include <cstdlib>

#include "core/angles.h"
#include "core/camera.h"
#include "core/progress.h"
#include "front/input.h"
#include "player/player.h"
#include "player/shake.h"
#include "player/shots.h"
#include "player/weapons.h"

int32_t cursor_x, cursor_y;
int16_t aim_target = -1;
int16_t aim_angle;
uint8_t mouse_mode;
uint8_t cursor_hidden;
int32_t mouse_sensitivity = 5;

void start_screen_shake(int32_t n)
{
    shake_active = 1;
    shake_frame = 0;
    shake_length = n;
}

// ---------------------------------------------------------------- menu cursor

// One coordinate of the menu cursor: it moves sensitivity / 5 of the way
// from where it was to the pointer. The step is at least one pixel, so a
// slow setting still arrives, and at most 9/5 of the gap, so an overshoot is
// at most four fifths of the gap before it and dies away: the cursor comes
// to rest on the pointer at every sensitivity (10 swings as 9 does).
int32_t menu_cursor_step(int32_t from, int32_t pointer, int32_t sensitivity)
{
    int32_t gap = pointer - from;
    if (gap == 0) return from;
    int64_t step = std::llabs((int64_t)sensitivity * gap / 5);
    int64_t limit = 9 * (int64_t)std::abs(gap) / 5;
    if (step > limit) step = limit;
    if (step < 1) step = 1;
    return from + (int32_t)(gap > 0 ? step : -step);
}

void update_menu_cursor()
{
    int32_t old_x = cursor_x, old_y = cursor_y;
    int mx = 0, my = 0;
    get_mouse_point(&mx, &my);
    if (mx != old_x || my != old_y) {
        mouse_mode = 1;
        cursor_hidden = 0;
    } else {
        int32_t held = 0;
        for (int i = 0; i < PAD_DIRECTION_COUNT; i++) held += pad_hold_count(pad_direction_bindings[i]);
        if (held > 0) {
            mouse_mode = 0;
            cursor_hidden = 1;
        }
    }
    int sx = 0, sy = 0;
    get_pad_stick(&sx, &sy);
    if (sx != 0 || sy != 0) cursor_hidden = 1;
    cursor_x = menu_cursor_step(old_x, mx, mouse_sensitivity);
    cursor_y = menu_cursor_step(old_y, my, mouse_sensitivity);
}

// ---------------------------------------------------------------- aim

static int32_t clamp_int(int32_t v, int32_t lo, int32_t hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

static void turn_arm_towards(int32_t target)
{
    aim_angle = (int16_t)turn_towards(target, aim_angle, AIM_TURN_STEP);
}

void update_aim()
{
    if (area_cleared == 1) {
        // The cursor freezes and the arm points along the walk.
        set_mouse_point(cursor_x, cursor_y);
        int32_t target;
        if (player_vx > 0) target = 0;
        else if (player_vx < 0) target = 512;
        else target = player_facing >= 1 ? 0 : 512;
        if (flight_mode == 1) target = 0;
        turn_arm_towards(target);
        return;
    }

    // The pointer is moved only when it left the field: putting it back on
    // every frame would undo each motion that arrived since the last event
    // pump (during the drawing and the frame wait), so the cursor would
    // hardly follow the hand.
    int mx = 0, my = 0;
    get_mouse_point(&mx, &my);
    cursor_x = clamp_int(mx, 4, 636);
    cursor_y = clamp_int(my, 4, 396);
    if (cursor_x != mx || cursor_y != my) set_mouse_point(cursor_x, cursor_y);

    double sx = (int32_t)(view_offset_x + player_x + shake_dx);
    double sy = (int32_t)(view_offset_y + player_y + shake_dy);
    aim_target = angle_to(sx, sy, cursor_x, cursor_y);

    bool left = player_facing <= 1;
    int32_t t = aim_target;
    if (weapon_popup_state == 2) {
        t = left ? 320 : 192;
    } else if (blade_state >= 0 && t > 512) {
        t = left ? 512 : 0;
    } else {
        if (player_crouch > 0 || flight_mode == 1)
            t = (int32_t)(left ? clamp_angle(t, 0, 448, 576) : clamp_angle(t, 0, 960, 64));
        if (t == 768) t = left ? 767 : 769;
        if (t == 256) t = left ? 257 : 255;
    }
    turn_arm_towards(t);
    clamp_aim_angle();
}

void clamp_aim_angle()
{
    int16_t a = aim_angle;
    int16_t f = player_facing;
    bool turning = player_pose_frame % 16 != 0;
    if ((blade_direction == -1 || f == 0) && turning) {
        if (a >= 768) a = 767;
        if (a <= 256) a = 257;
    } else if ((blade_direction == 1 || f == 3) && turning) {
        if (a >= 512 && a <= 768) a = 769;
        if (a >= 256 && a <= 511) a = 255;
    } else {
        if (a == 768) a = f <= 1 ? 767 : 769;
        if (a == 256) a = f <= 1 ? 257 : 255;
    }
    aim_angle = a;
    for (int j = 0; j < BLADE_POINTS; j++) {
        int16_t dy = (int16_t)std::abs(blade_table[2 * BLADE_POINTS + j]);
        blade_table[2 * BLADE_POINTS + j] = f <= 1 ? dy : (int16_t)-dy;
    }
}

// ---------------------------------------------------------------- shared helpers

void roll_wheel_angle(double radius, double speed, int16_t* angle)
{
    if (speed == 0) return;
    double step = 1 + std::trunc(60 * std::fabs(speed) / radius);
    *angle = (int16_t)wrap_angle_f(speed > 0 ? *angle + step : *angle - step);
}

int16_t frame_for_angle(int16_t frame, int16_t angle, int16_t facing, int16_t leg_mode)
{
    bool left = facing < 2;
    int16_t a = angle;
    if (leg_mode == 1) {
        if (a < 96 || a > 928) return left ? 11 : 8;
        if (a >= 417 && a <= 607) return left ? 8 : 11;
        if (a < 192 || a > 832) return left ? 10 : 9;
        if (a < 321 || a > 703) return 6;
        return left ? 9 : 10;
    }
    if (a < 192 || a > 832) return (int16_t)(frame + (left ? 1 : -1));
    if (a < 321 || a > 703) return frame;
    return (int16_t)(frame + (left ? -1 : 1));
}
