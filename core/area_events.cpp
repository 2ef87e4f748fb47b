// Scripted events by area. Their later states are set by the areas' own
// objects through the area event variables, kill lines and scratch values;
// these routines react to what they find each frame.
#include "core/area_events.h"

#include <cmath>

#include "core/angles.h"
#include "core/camera.h"
#include "core/collision.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/player_move.h"
#include "core/progress.h"
#include "core/view.h"
#include "front/hud.h"
#include "front/sound.h"
#include "player/player.h"

// Single-precision jump speeds widened to double.
static const double HOP_SPEED_LOW = -3.4000000953674316;
// Twice HOP_SPEED_LOW. A negative vy is upward, because angle 256 points down, so y grows
// downward.
static const double HOP_SPEED_HIGH = -6.800000190734863;

void kill_player_if_possible()
{
    if (player_hp > 0 && player_death_timer == 0 && player_invulnerable <= 0)
        damage_player(DAMAGE_KILL);
}

// Sets the current and the target ride speed together, so the ride starts at full speed heading
// left (512). A non-zero ride_speed_target is also the mark that the ride has started: areas 19,
// 25 and 29 call this only while it is still 0, so it runs once per area.
static void ride_start()
{
    ride_speed_target = RIDE_SPEED;
    ride_speed = RIDE_SPEED;
    ride_direction = ride_direction_b = 512;
    ride_vx = cos_table[512] * RIDE_SPEED;
    ride_vy = sin_table[512] * RIDE_SPEED;
    parallax_divisors[0] = 8;
    parallax_divisors[1] = 2;
    parallax_divisors[2] = 2;
}

static void clear_boost()
{
    player_boost_frames = 0;
    player_boost_flame = 0;
}

// The flame frame climbs to 7 and then loops over 4..7. From -1 it goes 0, 1, …, 7, then 8 wraps
// to 4.
static void step_boost_flame()
{
    player_boost_flame++;
    if (player_boost_flame >= 8) player_boost_flame = 4;
}

// The hop of areas 13, 24 and 18 before the player lands.
static void intro_hop(double speed)
{
    // Phase 0 launches the hop and sets phase 1, phases 1 and 2 step on to 3, and phase 3 or more
    // does nothing. The callers set phase 0 again when player_motion becomes 3.
    if (player_motion_phase == 1 || player_motion_phase == 2) {
        player_motion_phase++;
    } else if (player_motion_phase == 0) {
        player_vy = speed;
        player_motion_phase = 1;
        clear_boost();
    }
}

// A destroyed player's wreck rides along while the kill line lies below it.
static void carry_wreck()
{
    if (player_death_timer <= 0) return;
    // g is the ground's y below the player. A negative kill_line_y means there is no kill line
    // yet, so the wreck is not carried.
    double g = find_ground_below(nullptr, true, player_x, player_y, 0, 0);
    if (kill_line_y >= 0 && kill_line_y <= g) player_x += ride_vx;
}

static void event_area13_24(int16_t area)
{
    // Motion 3 ends the hops: phase goes back to 0 and state moves from 0 to 1. While the state is
    // still 0, intro_hop runs each frame.
    if (player_motion == 3) {
        player_motion_phase = 0;
        if (area_event_state == 0) area_event_state = 1;
    } else if (area_event_state == 0) {
        intro_hop(HOP_SPEED_LOW);
    }
    // In area 13, from frame 530 on, vx is forced to 3.0 on every frame.
    if (area == 13 && frame_counter >= 530) player_vx = 3.0;
    // Until area 24's objects set a kill line, the chasing wall (kind 27, margin 96) is requested
    // every frame.
    if (area == 24 && kill_line_y < 0) {
        chasing_wall_kind = 27;
        chasing_wall_margin = 96;
    }
}

// Once the trapped message has been shown in full, the waves follow one per
// frame up to the last one, and the wall that shut the player in opens.
static void event_area14()
{
    // load_area starts trapped_text_progress at -64, and nothing here happens until it passes the
    // text length by 64.
    if (trapped_text_progress < trapped_text_length + 64) return;
    if (spawn_wave < LAST_SPAWN_WAVE) spawn_wave++;
    // Clears the collision of an 11 by 5 block of cells (columns 147..157, rows 6..10) on every
    // frame once the text is done.
    for (int32_t r = AREA14_WALL_FIRST_ROW; r <= AREA14_WALL_LAST_ROW; r++)
        for (int32_t c = AREA14_WALL_FIRST_COLUMN; c <= AREA14_WALL_LAST_COLUMN; c++)
            set_map_collision(c, r, 0);
}

static void event_area18()
{
    if (area_event_state == 0) {
        if (player_motion == 3) {
            player_motion_phase = 0;
            area_event_state = 1;
        } else {
            intro_hop(HOP_SPEED_HIGH);
        }
    }
    // State 2 is set by the area's objects. From then on the player is held still, with vx at 0 on
    // each frame.
    if (area_event_state == 2) {
        player_vx = 0;
        scroll_unlock_direction = -1;
        // The cars leave only under a standing mech.
        carry_player_out_of_view();
    }
}

static void event_area19()
{
    // Starts the ride once, while ride_speed_target is still 0.
    if (ride_speed_target == 0) {
        ride_start();
        kill_line_y = 608;
    }
    // The player dies once y passes kill_line_y - 2. With the line at 608, that is any y above
    // 606.
    if (kill_line_y - 2 < player_y) kill_player_if_possible();
    carry_wreck();
}

static void event_area23()
{
    // While there is no kill line, the chasing wall (kind 24) is requested heading down (256).
    // Once the line exists, the player is tested against it instead.
    if (kill_line_y < 0) {
        chasing_wall_kind = 24;
        chasing_wall_direction = 256;
        chasing_wall_margin = 96;
    } else if (kill_line_y - 2 < player_y) {
        kill_player_if_possible();
        // Motion is set to 0 after the kill attempt, even when the attempt did nothing.
        player_motion = 0;
    }
}

static void event_area27()
{
    // While there is no vertical kill line, the chasing wall (kind 25) is requested heading left
    // (512).
    if (kill_line_x < 0) {
        chasing_wall_kind = 25;
        chasing_wall_direction = 512;
        chasing_wall_margin = 96;
    }
    // The test applies only in ride modes 0 and 1. For example, with kill_line_x at 1000, a player
    // at x 997 is killed.
    if (ride_mode <= 1 && kill_line_x >= 0 && player_x < kill_line_x - 2) {
        kill_player_if_possible();
        player_motion = 0;
    }
}

static void event_area29()
{
    // The first frame of the ride also resets the wave state, the flag and the counter.
    if (ride_speed_target == 0) {
        ride_start();
        area_event_state = 0;
        area_event_flag = 0;
        area_event_counter = -1;
        kill_line_y = 704;
    }
    // Every 960 frames (960, 1920, …) the state rises by one, to at least one past
    // area_event_counter, and stops at 8. For example, state 3 with counter 5 goes to 4 and then
    // to 6. The flag is raised only when the new state did not need cutting back to 8.
    if (frame_counter > 0 && frame_counter % 960 == 0 && area_event_state < 8) {
        area_event_state++;
        if (area_event_state <= area_event_counter) area_event_state = area_event_counter + 1;
        if (area_event_state > 8) area_event_state = 8;
        else area_event_flag = 1;
    }
    if (kill_line_y - 2 < player_y) kill_player_if_possible();
    carry_wreck();
}

static void event_area37()
{
    // Runs only on the first frame or two. ride_speed and the velocities are not set here; they
    // are derived below on every frame.
    if (ride_speed_target == 0 && frame_counter <= 1) {
        ride_speed_target = RIDE_SPEED;
        parallax_divisors[0] = 4;
        parallax_divisors[1] = 3;
        parallax_divisors[2] = 2;
        ride_direction = ride_direction_b = 512;
    }
    // The ride and background velocities are rebuilt from the target on every frame, so a change
    // to ride_speed_target or ride_direction takes effect at once. The background scrolls at 1.6
    // times the ride speed: 12.8 gives 20.48.
    double s = ride_speed_target;
    ride_vx = cos_at(ride_direction) * s;
    ride_vy = sin_at(ride_direction) * s;
    ride_speed = s;
    scroll_speed = 1.6 * s;
    bg_scroll_vx = cos_at(scroll_direction) * scroll_speed;
    bg_scroll_vy = sin_at(scroll_direction) * scroll_speed;
}

static void event_area40()
{
    // Landing while the flag is clear sets state -1, which matches neither branch below, so the
    // hop logic stops.
    if (area_event_flag == 0 && player_motion == 3) {
        player_motion_phase = 0;
        area_event_state = -1;
    } else if (area_event_state == 0 && player_motion_phase == 0) {
        player_vy = HOP_SPEED_HIGH;
        clear_boost();
        area_event_state = 1;
        player_motion_phase = 2;
    } else if (area_event_state == 1 && player_motion_phase > 0) {
        player_motion_phase++;
        if (player_motion_phase > 16) {
            player_motion_phase = 0;
            area_event_state = 2;
        }
    }
    // Happens once, when the first hit circle passes x 4480.
    if (player_hit_circle_x(0) > 4480 && map_layer_flag_c == 0) {
        map_layer_flag_c = 1;
        map_layer_flag_a = 0;
    }
}

// The spawn-wave rectangles' left edges drive the waves of area 25's flight.
static void flight_waves_follow_scroll(int32_t e)
{
    // The loop runs upward, so one call can pass several waves. If e is past the left edges of
    // waves 2 and 3, spawn_wave goes from 2 to 3 to 4 in a single call. Wave 5 and above are left
    // alone.
    for (int16_t w = 1; w <= 4; w++)
        if (spawn_wave == w && e >= spawn_wave_area_x[w][0]) spawn_wave = (int16_t)(w + 1);
}

static void event_area25()
{
    if (ride_speed_target == 0) {
        ride_start();
        area_event_state = 0;
        flight_mode = 1;
        area_scratch_a[0] = 0;
    }
    if (flight_mode == 1) {
        // area_scratch_a[0] is the scroll per frame (0 at the start, raised by the area's
        // objects). area_scratch_a[1] is the distance scrolled so far.
        double speed = area_scratch_a[0];
        area_scratch_a[1] += speed;
        // The view window is 640 wide and starts 32 past the distance. A distance of 100.7 gives e
        // = 132 and a right limit of 772.
        int32_t e = (int32_t)area_scratch_a[1] + 32;
        scroll_limit_left = scroll_target_left = e;
        scroll_limit_right = scroll_target_right = e + 640;
        // The player moves by the same amount, so the player's place on screen stays fixed.
        player_x += speed;
        if (ride_mode == 1) {
            if (area_event_state <= 1) {
                player_crouch = approach_short(7, player_crouch, 11);
            } else {
                player_crouch = approach_short(7, player_crouch, 0);
                player_weapon_pose = (int16_t)turn_towards(0, player_weapon_pose, 8);
            }
            // The flame is hidden (-1) in state 0. After that it animates, starting from 0.
            if (area_event_state == 0) player_boost_flame = -1;
            else step_boost_flame();
            // Leg frame 12 is used when crouched to 6 or more. Otherwise it is air pose / 4 + 16,
            // so an air pose of 8 gives 18.
            int16_t legs = player_crouch >= 6 ? 12 : (int16_t)(player_air_pose / 4 + 16);
            player_leg_frames[0] = player_leg_frames[1] = legs;
        } else {
            player_crouch = 0;
            step_boost_flame();
        }
        // Comparing with the wave before the call makes the block below run only on the frame that
        // reaches wave 5.
        int16_t before = spawn_wave;
        flight_waves_follow_scroll(e);
        if (spawn_wave == 5 && before != 5) {
            // Wave 4's rectangle becomes the final view limits. It is kept in these event values
            // because the else branch reads it on every later frame, once flight_mode is 0.
            area_event_speed = (int16_t)spawn_wave_area_x[4][0];
            area_event_value = (int16_t)spawn_wave_area_x[4][1];
            area_event_flag = (int16_t)spawn_wave_area_y[4][0];
            area_event_counter = (int16_t)spawn_wave_area_y[4][1];
            if (!area_cleared)
                spawn_object(88, player_weapon_pose, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, player_x,
                             player_y + player_body_offset());
            // Ends the flight. From the next frame, the limits ease toward the stored rectangle.
            flight_mode = 0;
        }
    } else {
        // approach_int is given 8 on every limit, so all four edges move toward their stored
        // targets together.
        scroll_limit_left = scroll_target_left = approach_int(8, scroll_limit_left, area_event_speed);
        scroll_limit_right = scroll_target_right =
            approach_int(8, scroll_limit_right, area_event_value);
        scroll_limit_top = approach_int(8, scroll_limit_top, area_event_flag);
        scroll_limit_bottom = approach_int(8, scroll_limit_bottom, area_event_counter);
    }
    if (player_death_timer > 0) player_x += ride_vx;
}

static void event_area42()
{
    update_music_fader();
    if (flight_mode == 1) {
        // State -1 marks the first frame of the climb. The speed starts at 1.6 and the view's top
        // starts at -view_offset_y.
        if (area_event_state == -1) {
            area_scratch_a[0] = 1.6;
            area_event_state = 0;
            area_scratch_a[1] = -view_offset_y;
            player_vx = 4.8;
            player_vy = 0;
            area_scratch_b[1] = -240.0;
        }
        // The top limit rises (y falls) by the climb speed on each frame.
        area_scratch_a[1] -= area_scratch_a[0];
        // While the top is still below 128, approach eases the speed toward 9.6 in steps of 0.05.
        if (area_scratch_a[1] > 128) {
            area_scratch_a[0] = approach(area_scratch_a[0], 0.05, 9.6);
        } else if (area_scratch_a[0] > 0) {
            area_scratch_a[1] = 128;
            scroll_speed += std::fabs(area_scratch_a[0]);
            ride_direction_b = 256;
            bg_scroll_vx = cos_at(scroll_direction) * scroll_speed;
            bg_scroll_vy = sin_at(scroll_direction) * scroll_speed;
            ride_speed = area_scratch_a[0];
            area_scratch_a[0] = 0;
        }
        double speed = area_scratch_a[0];
        // The bottom limit always stays 400 below the top.
        scroll_limit_left = scroll_target_left = approach_int(4, scroll_limit_left, 128);
        scroll_limit_top = (int32_t)area_scratch_a[1];
        scroll_limit_bottom = scroll_limit_top + 400;
        player_y -= speed;
        if (ride_mode == 1) {
            // A negative area_event_speed comes from the area's objects. The player's vx decays to
            // 0, which sets it to 0. The ride ends once both it and the climb speed are 0.
            if (area_event_speed < 0) {
                player_vx = approach(player_vx, 0.1, 0);
                if (player_vx == 0) area_event_speed = 0;
            }
            if (area_event_speed == 0 && speed == 0) ride_mode = 0;
        } else {
            player_crouch = 0;
        }
        step_boost_flame();
    }
    if (player_death_timer > 0) {
        player_x += ride_vx;
        player_y += ride_vy;
    }
}

void run_area_event(int16_t area)
{
    switch (area) {
    case 7:
        // Area 7's state counts up by one per frame once other code has made it positive.
        if (area_event_state > 0) area_event_state++;
        break;
    case 13: case 24:
        event_area13_24(area);
        break;
    case 14:
        event_area14();
        break;
    case 18:
        event_area18();
        break;
    case 19:
        event_area19();
        break;
    case 22:
        // Area 22 sets only the wall's direction and margin. The kind is left as it was.
        if (kill_line_y < 0) {
            chasing_wall_direction = 256;
            chasing_wall_margin = 96;
        }
        break;
    case 23:
        event_area23();
        break;
    case 25:
        event_area25();
        break;
    case 27:
        event_area27();
        break;
    case 29:
        event_area29();
        break;
    case 37:
        event_area37();
        break;
    case 40:
        event_area40();
        break;
    case 42:
        event_area42();
        break;
    default:
        break;
    }
}
