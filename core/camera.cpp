// The player's pose values and the camera with its scroll offsets: turning
// toward the aim, body tilt, leg frames, lean and bob, the blade anchor, the
// pad stick moving the pointer, and the view following the mech and pointer.
#include "core/camera.h"

#include <cmath>
#include <cstdlib>

#include "core/angles.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/player_move.h"
#include "front/input.h"
#include "player/aim.h"
#include "player/player.h"
#include "player/shake.h"
#include "player/weapons.h"

int16_t player_pose_frame = 16;
int16_t player_leg_angle = 256;
int16_t player_leg_frames[2] = {6, 7};
int16_t player_arm_offset[2] = {0, 0};
double view_offset_x = 0.0, view_offset_y = 0.0;
double layer_scroll_x[SCROLL_LAYERS], layer_scroll_y[SCROLL_LAYERS];
double smoke_scroll_x = 0.0, smoke_scroll_y = 0.0;

// Facing comes from (pose - 4) / 2 clamped to 0-3, so facings 1 and 2 are pose frames 6-9, the
// middle of a turn.
static bool is_turning() { return player_facing == 1 || player_facing == 2; }

// ---------------------------------------------------------------- facing and tilt

static void update_facing()
{
    int16_t aim = aim_angle;
    // Aims 257-767 step the pose down toward 0 and aims below 256 or above 768 step it up toward
    // 16; aims of exactly 256 and 768 hold the pose. A pose above 8 (or below 7) jumps straight to
    // 8 (or 7), so a turn starts at once.
    if (aim >= 257 && aim <= 767) {
        if (player_pose_frame >= 9) player_pose_frame = 8;
        else if (player_pose_frame > 0) player_pose_frame -= 1;
    } else if (aim < 256 || aim > 768) {
        if (player_pose_frame <= 6) player_pose_frame = 7;
        else if (player_pose_frame < 16) player_pose_frame += 1;
    }
    // Examples: pose 16 gives 6, clamped to 3; pose 8 gives 2; pose 5 gives 0; pose 0 gives -2,
    // clamped to 0.
    int16_t facing = (int16_t)((player_pose_frame - 4) / 2);
    if (facing < 0) facing = 0;
    if (facing > 3) facing = 3;
    player_facing = facing;
    if (is_turning()) {
        // While turning the legs are reset to a pair half a turn apart.
        player_leg_angle = 256;
        player_wheel_angle = 768;
    }
}

// The tilt that follows the aim: a quarter of the aim's distance from level.
static int16_t aim_tilt(int16_t aim)
{
    bool right = player_facing == 3;
    // For facing 3, aim 100 gives 25; otherwise aim 400 gives 1024 - 112 / 4 = 996. Aims within 4
    // of level give 0.
    if (aim >= 5 && aim <= 507) return (int16_t)(right ? aim / 4 : 1024 - (512 - aim) / 4);
    if (aim >= 517 && aim <= 1019)
        return (int16_t)(right ? 1024 - (1024 - aim) / 4 : 1024 - (512 - aim) / 4);
    return 0;
}

static void update_body_tilt()
{
    // With the blade out or crouching the body turns 16 per frame toward a fixed tilt; after
    // blade_timer passes 22 it snaps there.
    int16_t target = player_facing == 3 ? 64 : 960;
    if (blade_state >= 0) {
        if (blade_timer > 22) player_weapon_pose = target;
        else player_weapon_pose = (int16_t)turn_towards(target, player_weapon_pose, 16);
    } else if (player_crouch > 0) {
        player_weapon_pose = (int16_t)turn_towards(target, player_weapon_pose, 16);
    } else {
        player_weapon_pose = aim_tilt(aim_angle);
    }
    // A turning mech is drawn level whatever the branches above chose.
    if (is_turning()) player_weapon_pose = 0;
}

static void update_flight_tilt()
{
    int16_t frame = player_leg_frames[0];
    // Flight leg frames 16-25 give tilts in steps of 16 up to 64: frame 19 gives 48, frame 21
    // gives 0.
    int16_t target = (frame >= 16 && frame <= 25) ? (int16_t)(((frame - 16) % 5) * 16) : 0;
    player_weapon_pose = (int16_t)turn_towards(target, player_weapon_pose, 16);
}

// ---------------------------------------------------------------- legs

static int16_t leg_frame(int16_t angle) { return frame_for_angle(0, angle, player_facing, 1); }

static void step_toward(int16_t *value, int16_t target)
{
    if (*value < target) *value += 1;
    else if (*value > target) *value -= 1;
}

static void update_legs_on_ground(int16_t motion_at_start)
{
    if (player_boost_flame > 0) player_boost_flame -= 1;
    // The mech is on the ground now; motion above 0 at the frame's start means it has just landed,
    // so boosting ends and the landing timer restarts at 20.
    if (motion_at_start > 0) {
        player_boost_frames = 0;
        player_land_timer = 20;
    } else if (player_land_timer > 0) {
        player_land_timer -= 1;
    }
    player_air_pose = 0;
    // Frames outside 5-11 (air or crouch images) are brought back to the standing pair.
    if (player_leg_frames[0] < 5 || player_leg_frames[0] > 11) player_leg_frames[0] = 6;
    if (player_leg_frames[1] < 5 || player_leg_frames[1] > 11) player_leg_frames[1] = 7;

    if (std::fabs(player_vx) > 0.0) {
        roll_wheel_angle(9.0, player_vx, &player_leg_angle);
        roll_wheel_angle(9.0, player_vx, &player_wheel_angle);
        player_leg_frames[0] = leg_frame(player_leg_angle);
        player_leg_frames[1] = leg_frame(player_wheel_angle);
        // The first steps of a walk show only the middle frames.
        int32_t left = pad_hold_count(pad_direction_bindings[DIR_LEFT]);
        int32_t right = pad_hold_count(pad_direction_bindings[DIR_RIGHT]);
        if (left < 8 && right < 8 && clear_timer == 0 && ride_mode == 0) {
            for (int16_t &f : player_leg_frames) {
                if (f == 8 || f == 9) f = 6;
                else if (f == 10 || f == 11) f = 7;
            }
        }
    } else if (player_crouch == 0) {
        // Standing still: the second leg is set opposite the first, and each shows 6 or 7 by its
        // half of the cycle.
        player_wheel_angle = wrap_angle(player_leg_angle + 512);
        player_leg_frames[0] = leg_frame(player_leg_angle) >= 10 ? 7 : 6;
        player_leg_frames[1] = leg_frame(player_wheel_angle) >= 10 ? 7 : 6;
    } else {
        player_leg_angle = 256;
        player_wheel_angle = 768;
        bool deep = player_crouch > 12;
        player_leg_frames[0] = deep ? 13 : 12;
        player_leg_frames[1] = deep ? 15 : 14;
    }
}

static void update_legs_in_air(int16_t motion_at_start)
{
    if (motion_at_start == 0) {
        player_leg_angle = 256;
        player_wheel_angle = 768;
    }
    // The air pose moves one step a frame toward 19 while falling faster than a quarter of the
    // jump speed (0.85 when riding), else toward 7; frames are pose / 4, so 19 gives 4 and 7 gives
    // 1.
    double jump_speed = ride_mode == 1 ? (double)3.4f : (double)6.8f;
    step_toward(&player_air_pose, player_vy >= 0.25 * jump_speed ? 19 : 7);
    player_leg_frames[0] = player_leg_frames[1] = (int16_t)(player_air_pose / 4);
}

static void update_legs_in_flight()
{
    // Every second frame the pose steps toward its target; the frames are 16 + pose / 4, so 16
    // gives 20, 10 gives 18 and 3 gives 16.
    if (frame_counter % 2 == 0) {
        int16_t target;
        if (player_vx > 0) target = 16;
        else if (player_vx < 0) target = 3;
        else if (player_vy < 0) target = 3;
        else if (player_vy > 0) target = 16;
        else target = 10;
        step_toward(&player_air_pose, target);
    }
    player_leg_frames[0] = player_leg_frames[1] = (int16_t)(16 + player_air_pose / 4);
    player_land_timer = 0;
}

// ---------------------------------------------------------------- lean and blade

static void update_lean_and_blade(int32_t slope)
{
    // The lean is half of 32 x |sin(slope)| truncated, at most 16; sin 0.5 gives 8. The bob adds
    // the wheel's vertical swing of up to 6 px.
    int16_t lean = (int16_t)((int32_t)std::fabs(32.0 * sin_at(wrap_angle(slope))) / 2);
    player_arm_offset[0] = player_arm_offset[1] = lean;
    player_bob = std::fabs(rotate_x(0.0, 6.0, 0.0, player_wheel_angle)) + lean;

    bool right = player_facing >= 2;
    blade_x = player_x + player_hit_dx[0];
    blade_y = player_y + player_hit_circle_dy(0) + 8;
    blade_start_angle = right ? 64 : 448;
    // The blade's angle is reset only while it is not in use.
    if (blade_state < 0) blade_angle = right ? 128 : 384;
}

// ---------------------------------------------------------------- pad pointer

// Moves the pointer a fifth of the way toward the point the stick names
// around the mech; gives false when the stick is centred.
static bool steer_pointer_with_stick(int32_t ax, int32_t ay, int32_t *px, int32_t *py)
{
    if (ax == 0 && ay == 0) return false;
    // The stick's length is capped at 1000 and scaled by 0.0015: ax = 1000 gives ix = 1500 and a
    // reach of 480 px; ax = 500 gives ix = 375 and a reach of 120 px.
    float m = std::sqrt((float)ax * (float)ax + (float)ay * (float)ay);
    if (m > 1000.0f) m = 1000.0f;
    double k = (double)m * 0.001 * 1.5;
    int32_t ix = (int32_t)(k * ax);
    int32_t iy = (int32_t)(k * ay);
    int32_t reach_x = (int32_t)(std::abs(ix) / 1000.0 * 320.0);
    int32_t reach_y = (int32_t)(std::abs(iy) / 1000.0 * 240.0);
    // The target is measured from the mech's screen position, which includes the shake offset.
    int32_t tx = (int32_t)(view_offset_x + player_x + shake_dx) + (ix < 0 ? -reach_x : reach_x);
    int32_t ty = (int32_t)(view_offset_y + player_y + shake_dy) + (iy < 0 ? -reach_y : reach_y);
    int32_t cur_x = 0, cur_y = 0;
    get_mouse_point(&cur_x, &cur_y);
    *px = (tx + 4 * cur_x) / 5;
    *py = (ty + 4 * cur_y) / 5;
    set_mouse_point(*px, *py);
    return true;
}

// ---------------------------------------------------------------- camera

double clamp_view_x(double t)
{
    // Keeps the 640 x 400 view inside the scroll limits; e.g. scroll_limit_right 2000 gives a
    // lowest offset of -1360.
    if (t > -scroll_limit_left) return -scroll_limit_left;
    if (t < 640 - scroll_limit_right) return 640 - scroll_limit_right;
    return t;
}

double clamp_view_y(double t)
{
    if (t > -scroll_limit_top) return -scroll_limit_top;
    if (t < 400 - scroll_limit_bottom) return 400 - scroll_limit_bottom;
    return t;
}

static void update_camera(int32_t cx, int32_t cy, double x_at_start, double y_at_start)
{
    // The target offset centres the mech, moved away from the pointer by half the pointer's
    // distance from the screen centre: a pointer at x 480 takes 80 px more off the x offset.
    double tx = clamp_view_x(320.0 - player_x - (cx - 320) / 2);
    double ty = clamp_view_y(200.0 - player_y - (cy - 200) / 2);
    // The current offset first follows the mech's movement this frame; in y this is done only
    // while the view is not yet at its target.
    double cur_x = clamp_view_x(view_offset_x - (player_x - x_at_start));
    double cur_y = view_offset_y;
    if (view_offset_y != ty) cur_y = clamp_view_y(view_offset_y - (player_y - y_at_start));

    double old_x = view_offset_x, old_y = view_offset_y;
    view_offset_x = approach(cur_x, 640.0, tx);
    view_offset_y = approach(cur_y, 640.0, ty);
    double dx = view_offset_x - old_x, dy = view_offset_y - old_y;
    // Layers 0 and 1 and the smoke move by the view change divided by their parallax divisors;
    // layer 2 moves with the view itself.
    for (int i = 0; i < 2; i++) {
        layer_scroll_x[i] += dx / parallax_divisors[i];
        layer_scroll_y[i] += dy / parallax_divisors[i];
    }
    smoke_scroll_x += dx / parallax_divisors[2];
    smoke_scroll_y += dy / parallax_divisors[2];
    layer_scroll_x[2] += dx;
    layer_scroll_y[2] += dy;
}

void update_pose_and_camera(int32_t slope_angle, int32_t stick_x, int32_t stick_y,
                            int16_t motion_at_start, double x_at_start, double y_at_start)
{
    // Tilt is set before the legs, and the legs (which set the wheel angle) are set before the
    // lean and bob that use it.
    if (flight_mode) {
        update_flight_tilt();
    } else {
        update_facing();
        update_body_tilt();
    }

    if (flight_mode) update_legs_in_flight();
    else if (player_motion == 0) update_legs_on_ground(motion_at_start);
    else update_legs_in_air(motion_at_start);

    update_lean_and_blade(slope_angle);

    int32_t cx = cursor_x, cy = cursor_y;
    // The stick may move the pointer before the camera reads it; with the stick centred the cursor
    // is used as it is.
    steer_pointer_with_stick(stick_x, stick_y, &cx, &cy);
    update_camera(cx, cy, x_at_start, y_at_start);

    // The arm shift heads toward -48 while facing 0 or 1 and toward 48 otherwise.
    player_arm_shift = approach_short(1, player_arm_shift, player_facing < 2 ? -48 : 48);
}
