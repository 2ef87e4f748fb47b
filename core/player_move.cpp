// The player's movement: the frame start (trails, knockback decay, timers,
// death count) and the movement step (control, position, limits, the wreck;
// then the collision step of player_move_collision.cpp).
#include "core/player_move.h"

#include <cmath>

#include "core/angles.h"
#include "core/camera.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/random.h"
#include "front/input.h"
#include "front/sound.h"
#include "player/aim.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "player/weapons.h"

// Knockback is a push of knockback_speed along knockback_angle plus a horizontal part
// knockback_vx; the frame start turns both into the displacement kdx/kdy, then decays the speed
// and zeroes knockback_vx, so knockback_vx acts in one frame only.
double knockback_speed = 0.0;
int16_t knockback_angle = 0;
double knockback_vx = 0.0;
// The frame start copies this into the snapshot, so the position update uses the value left by the
// previous frame; control_player resets it to 1.0 and walk_target sets 0.0 when no direction is
// wanted.
double player_ground_speed = PLAYER_WALK_SPEED;
// start_jump resets it, and apply_gravity counts it up to PLAYER_BOOST_FRAMES_MAX while the
// booster fires.
int16_t player_boost_frames = 0;
// start_jump sets 1 and the frame start counts it on, so it runs 1..12 and drops to 0 on the step
// that reaches 13.
int16_t player_jump_anim = 0;
uint8_t event_mode_option = 0;

// What the frame start remembers for the movement step of the same frame.
struct PlayerFrameStart {
    // The mech's position when the frame started; the movement step proposes its new position from
    // here, and move_player compares player_x with fs.x to tell whether the mech moved.
    double x, y;
    double ground_speed;   // the factor the position update uses
    // Passed to update_pose_and_camera as the motion state before this frame's jump or landing.
    int16_t motion;
    double kdx, kdy;       // knockback displacement, taken before this frame's decay
    // The stick is read once per frame so that the pose step sees the same values the frame
    // started with.
    int32_t stick_x, stick_y;
};
// player_frame_start must run before move_player in each frame, or move_player works from the
// previous frame's snapshot.
static PlayerFrameStart frame_start;

// Compared with frame_counter in move_player; until it is reached, control_player is skipped and
// only the cursor is kept level with the mech.
constexpr int32_t CONTROL_DELAY_FRAMES = 30;   // no control at the start of an area
// Clamps the whole horizontal step, knockback included, but only when ride_mode is 0.
constexpr double MAX_STEP_X = 3.0;             // px per frame while free
// A jump press is ignored while player_land_timer is 18 or more.
constexpr int16_t JUMP_REFUSED_LAND_TIMER = 18;
// A wreck that stays grounded for more than this many frames explodes; flight sets the timer past
// it so the wreck explodes at once.
constexpr int32_t WRECK_GROUND_FRAMES = 64;

// True while the direction's binding has a nonzero hold count, which covers both a fresh press and
// a held direction.
static bool held(int32_t direction)
{
    return pad_hold_count(pad_direction_bindings[direction]) > 0;
}

// ---------------------------------------------------------------- frame start

void player_frame_start()
{
    // The trail points stay put until the mech is 8 px (near) or 32 px (far) away, then snap to
    // it.
    if (std::abs(player_trail_near_x - player_x) >= 8.0) player_trail_near_x = player_x;
    if (std::abs(player_trail_far_x - player_x) >= 32.0) player_trail_far_x = player_x;

    PlayerFrameStart &fs = frame_start;
    fs.ground_speed = player_ground_speed;
    fs.x = player_x;
    fs.y = player_y;
    fs.motion = player_motion;
    // Taken before the decay below and before knockback_vx is zeroed, so this frame's push is
    // applied in full.
    fs.kdx = cos_at(knockback_angle) * knockback_speed + knockback_vx;
    fs.kdy = sin_at(knockback_angle) * knockback_speed;
    cursor_hidden = 0;
    int stick_x = 0, stick_y = 0;
    get_pad_stick(&stick_x, &stick_y);
    fs.stick_x = stick_x;
    fs.stick_y = stick_y;

    // Fast knockback falls in steps of 0.5 towards 0.8, then in steps of 0.05 towards 0; for
    // example 2.0 goes to 1.5, then 1.0, then 0.8.
    if (knockback_speed > 0.8) knockback_speed = approach(knockback_speed, 0.5, 0.8);
    else knockback_speed = approach(knockback_speed, 0.05, 0.0);
    knockback_vx = 0.0;

    if (player_jump_anim > 0) {
        player_jump_anim += 1;
        if (player_jump_anim > 12) player_jump_anim = 0;
    }
    if (player_invulnerable > 0) player_invulnerable -= 1;

    // The game-over count runs only once the wreck has gone.
    if (player_facing > 99 && player_death_timer != 0) player_death_timer += 1;
    // Once the count passes 64, the play quits with the game-over reason.
    if (player_death_timer > 64) {
        quit_requested = 1;
        area_end_reason = AREA_END_GAME_OVER;
    }
}

// ---------------------------------------------------------------- control

// The jump button's hold count; scripted rides supply their own.
static int32_t jump_count()
{
    // In ride 1 a scripted phase stands in for the button; ride 2 never jumps.
    if (ride_mode == 1) return player_motion_phase;
    if (ride_mode == 2) return 0;
    int32_t count = pad_hold_count(pad_bindings[PADB_JUMP]);
    // UP also jumps, but only when the jump button itself is not held.
    if (count == 0) count = pad_hold_count(pad_direction_bindings[DIR_UP]);
    return count;
}

// While a blade swing holds the arm, the aim is mirrored onto the swing's
// side and kept within its arc.
static void hold_arm_for_blade()
{
    // An angle of 512 minus a mirrors it across the vertical axis: with blade_direction -1, an aim
    // of 100 becomes 412, which is then clamped with the limits 320 and 512.
    double a = aim_angle;
    if (blade_direction == -1) {
        if (aim_angle < 256 || aim_angle > 768) a = wrap_angle(512 - aim_angle);
        aim_angle = (int16_t)clamp_angle(a, 0, 320, 512);
    } else if (blade_direction == 1) {
        // For a swing to the right, an aim of 400 becomes 112 and is then clamped with the limits
        // 0 and 192.
        if (aim_angle >= 257 && aim_angle <= 767) a = wrap_angle(512 - aim_angle);
        aim_angle = (int16_t)clamp_angle(a, 0, 0, 192);
    }
}

static void start_jump()
{
    player_motion = 1;
    request_se(SE_JUMP);
    player_boost_frames = 0;
    player_boost_flame = 0;
    player_jump_anim = 1;
    // A ride-1 jump starts at half the speed of a normal one.
    player_vy = ride_mode == 1 ? (double)-3.4f : (double)-6.8f;
}

static void update_crouch(bool turning)
{
    bool on_ground = player_motion == 0;
    bool crouch = !turning && ((ride_mode == 0 && clear_timer == 0 && on_ground &&
                                held(DIR_DOWN)) ||
                               (ride_mode == 1 && event_mode_option == 1));
    // player_crouch moves by 7 towards 21 or 0, so a full crouch takes three frames; a flight or a
    // turn drops it to 0 at once.
    player_crouch = approach_short(7, player_crouch, crouch ? 21 : 0);
    if (flight_mode || turning) player_crouch = 0;
}

// Walking target: the held direction (LEFT wins), or after the clear the
// way to the opening. A fresh press on the ground stops the mech first.
static double walk_target()
{
    bool on_ground = player_motion == 0;
    double target = 0.0;
    int32_t count = 0;
    if (clear_timer == 0) {
        int32_t left = pad_hold_count(pad_direction_bindings[DIR_LEFT]);
        int32_t right = pad_hold_count(pad_direction_bindings[DIR_RIGHT]);
        if (left > 0) {
            target = -PLAYER_WALK_SPEED;
            count = left;
        } else if (right > 0) {
            target = PLAYER_WALK_SPEED;
            count = right;
        }
    } else if (scroll_unlock_direction == 512) {
        target = -PLAYER_WALK_SPEED;
    } else if (scroll_unlock_direction == 0) {
        target = PLAYER_WALK_SPEED;
    }
    // A hold count of 1 means the first frame of a press, so reversing on the ground starts from
    // rest instead of braking through the old speed.
    if (on_ground && count == 1) player_vx = 0.0;
    if (target == 0.0) {
        // With no target the next frame's step uses a ground factor of 0, so only knockback moves
        // the mech.
        player_ground_speed = 0.0;
        if (on_ground) player_vx = 0.0;
    }
    return target;
}

static double clamp_range(double v, double lo, double hi)
{
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

// Input to speed and the proposed position (nx, ny) with its limits.
static void control_player(int32_t jump, double *nx, double *ny)
{
    const PlayerFrameStart &fs = frame_start;
    if (ride_mode == 0) {
        update_aim();
        hold_arm_for_blade();
    } else if (ride_mode == 1) {
        set_mouse_point(cursor_x, cursor_y);
        if (player_vx != 0.0) {
            // Area 42 always turns the aim to the right; elsewhere it turns towards the side the
            // ride is moving.
            int16_t target = (area_number == 42 || player_vx > 0.0) ? 0 : 512;
            aim_angle = (int16_t)turn_towards(target, aim_angle, AIM_TURN_STEP);
        }
    }
    // Flight forces facing 3 and motion 1 on every frame, so no jump or landing happens while it
    // lasts.
    if (flight_mode) {
        player_facing = 3;
        player_motion = 1;
    } else if (jump == 1 && clear_timer == 0 && player_land_timer < JUMP_REFUSED_LAND_TIMER &&
               player_motion == 0) {
        start_jump();
    }
    player_ground_speed = 1.0;

    // Facings 1 and 2 are the turning poses, during which the mech neither crouches nor boosts.
    bool turning = player_facing == 1 || player_facing == 2;
    update_crouch(turning);

    double xt = 0.0, yt = 0.0;
    // A crouch stops horizontal movement outright.
    if (player_crouch != 0 && !flight_mode && !turning) {
        player_vx = 0.0;
    } else if (ride_mode == 1) {
        xt = player_vx;
    } else if (ride_mode == 2) {
        xt = 0.0;
    } else if (flight_mode) {
        if (clear_timer == 0) {
            if (held(DIR_LEFT)) xt = -3.0;
            else if (held(DIR_RIGHT)) xt = 3.0;
            if (jump > 0) yt = -3.0;
            else if (held(DIR_DOWN)) yt = 3.0;
        }
    } else {
        xt = walk_target();
    }

    // Knockback overrides control against its direction.
    if (xt * fs.kdx < 0.0) {
        player_vx = 0.0;
        xt = 0.0;
    }
    if (player_vx * fs.kdx < 0.0) player_vx = 0.0;
    // Only a downward push cancels rising speed; an upward push leaves a fall alone.
    if (fs.kdy > 0.0 && player_vy * fs.kdy < 0.0) player_vy = 0.0;

    if (!flight_mode) {
        bool on_ground = player_motion == 0;
        // On the ground with no target, player_vx is left as walk_target set it; otherwise the
        // speed approaches the target by 0.8 on the ground and by 0.4 in the air.
        if (!(on_ground && xt == 0.0)) player_vx = approach(player_vx, on_ground ? 0.8 : 0.4, xt);
    } else {
        // Right and down accelerate by 4, left and up by 2, release brakes by 1.
        player_vx = approach(player_vx, xt + 1.0, xt);
        player_vy = approach(player_vy, yt + 1.0, yt);
    }

    // With speed 3, factor 1 and kdx 2 the step is 5, which ride 0 clamps to 3.
    double d = player_vx * fs.ground_speed + fs.kdx;
    if (ride_mode == 0) d = clamp_range(d, -MAX_STEP_X, MAX_STEP_X);
    *nx = player_x + d;
    *ny = player_y + player_vy + fs.kdy;

    // Rides skip the screen limits and the fall death.
    if (ride_mode != 0) return;
    if (flight_mode) {
        if (clear_timer == 0) {
            *nx = clamp_range(*nx, scroll_limit_left + 2, scroll_limit_right - 2);
            *ny = clamp_range(*ny, scroll_limit_top + 24, scroll_limit_bottom - 32);
        }
        return;
    }
    if (clear_timer == 0) *nx = clamp_range(*nx, scroll_limit_left + 2, scroll_limit_right - 2);
    // After the clear, with the exit at the bottom (256), falling out of the view leaves instead
    // of killing.
    bool exit_downward = clear_timer > 0 && scroll_unlock_direction == 256;
    if (!exit_downward && *ny >= scroll_limit_bottom + 24 && player_hp > 0 &&
        player_death_timer <= 0 && player_invulnerable <= 0)
        kill_player_by_fall();
}

// ---------------------------------------------------------------- wreck

static void move_wreck(double *ny)
{
    *ny = player_y + player_vy + frame_start.kdy;
    // Counts only the frames the wreck spends on the ground.
    if (player_motion == 0) wreck_timer += 1;
    if (flight_mode) wreck_timer = WRECK_GROUND_FRAMES + 1;
    // Setting PLAYER_FACING_FELL ends the wreck phase, because move_player calls move_wreck only
    // while the facing is below it.
    if (player_y >= scroll_limit_bottom + 24 || wreck_timer > WRECK_GROUND_FRAMES) {
        player_facing = PLAYER_FACING_FELL;
        wreck_timer = 0;
        burst_player_explosion(player_x, player_y);
    }
    // Every 8th frame adds smoke at a random offset of -20..20 px on each axis with a random
    // rotation of 0..1023.
    if (frame_counter % 8 == 0) {
        int32_t rotation = game_rand() % 1024;
        double x = player_x + game_rand() % 41 - 20;
        double y = player_y + game_rand() % 41 - 20;
        int32_t slot = spawn_effect(2, 1, x, y, 0.0, 0, rotation, 1.0);
        // A negative slot means no effect was spawned.
        if (slot >= 0) effect_pool[slot].no_drift = 1;
    }
}

// ---------------------------------------------------------------- movement step

void move_player()
{
    const PlayerFrameStart &fs = frame_start;
    // Read before control, so the collision step and gravity see the same count that started any
    // jump.
    int32_t jump = jump_count();
    double nx = fs.x, ny = fs.y;
    if (player_hp > 0 && frame_counter >= CONTROL_DELAY_FRAMES) {
        control_player(jump, &nx, &ny);
    } else {
        // While the mech cannot be controlled, the cursor is kept level with the mech on screen.
        cursor_y = (int32_t)(view_offset_y + player_y + shake_dy);
        set_mouse_point(cursor_x, cursor_y);
    }
    if (player_death_timer > 0 && player_facing < PLAYER_FACING_FELL) move_wreck(&ny);

    int16_t slope = 0;
    int32_t carried = 0;
    // Only the collision step writes player_x and player_y, so in ride 2 this step leaves the
    // position unchanged.
    if (ride_mode != 2) collide_player_and_fall(jump, nx, ny, &slope, &carried);

    // A dead mech does not fire, but the mouse wheel is still taken.
    if (player_hp > 0) fire_player_weapon();
    else take_mouse_wheel();
    if (weapon_popup_alpha > 0) weapon_popup_alpha = approach_short(8, weapon_popup_alpha, 0);
    // After death the pose and camera step is skipped.
    if (player_hp <= 0) return;

    // Nothing carried the mech and it did not move: its speed is spent.
    if (!carried && player_platform < 0 && player_x == fs.x) player_vx = 0.0;
    // The slope is ignored while an object carries the mech.
    update_pose_and_camera(carried ? 0 : slope, fs.stick_x, fs.stick_y, fs.motion, fs.x, fs.y);
}
