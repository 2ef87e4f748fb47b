// Area progress: camera sides, trigger rectangles, wave spawning, the drift
// of the smoke layer and the ride scroll of the background and tile layers.
#include "core/progress.h"

#include "core/area_events.h"
#include "core/camera.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "front/input.h"
#include "front/sound.h"
#include "player/aim.h"
#include "player/player.h"

uint8_t area_cleared;
uint8_t scroll_unlock_pending;
// raise_to only ever raises these, so the waves only move forward.
int16_t spawn_wave = -1;
int16_t cull_wave = -1;
int16_t cull_wave_all = -1;
uint8_t event_area_hit;

// All start at -1; the area's event code and objects give them meaning.
int16_t area_event_state = -1, area_event_flag = -1, area_event_counter = -1;
int16_t area_event_speed = -1, area_event_value = -1, area_event_aux = -1;
double area_scratch_a[2], area_scratch_b[2], area_scratch_c[2];

double ride_speed_target, ride_speed;
int16_t ride_direction, ride_direction_b;
double ride_vx, ride_vy;

double kill_line_y = -1, kill_line_x = -1;
int16_t chasing_wall_kind = -1;
int16_t chasing_wall_direction;
int16_t chasing_wall_margin;

double bg_scroll_vx, bg_scroll_vy;

// Past the end the offset is reset instead of wrapped by the length: with a length of 640, -645
// becomes 0 and 5 becomes -639.
double wrap_scroll_offset(double v, double length)
{
    if (v <= -length) return 0;
    if (v > 0) return 1 - length;
    return v;
}

// Inside: 16 px in from each side, strictly between top and bottom.
static bool player_inside(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // With left 100 and right 300, x counts as inside from 116 to 284 inclusive, while y must lie
    // strictly between top and bottom.
    return left + 16 <= player_x && player_x <= right - 16 && top < player_y &&
           player_y < bottom;
}

// A rectangle is active while both its x edges are 0 or more.
static bool player_in_rect(const int32_t x[2], const int32_t y[2])
{
    return x[0] >= 0 && x[1] >= 0 && player_inside(x[0], y[0], x[1], y[1]);
}

// Tests one rectangle; one the player is inside fires once and is switched off.
static bool fire_rect(int32_t x[2], int32_t y[2])
{
    if (!player_in_rect(x, y)) return false;
    // All four edges set to -1 fail the x test for good, so a rectangle fires at most once.
    x[0] = x[1] = y[0] = y[1] = -1;
    return true;
}

static void raise_to(int16_t *value, int16_t at_least)
{
    if (*value < at_least) *value = at_least;
}

static void test_trigger_rects()
{
    // The goal zone is never switched off; it can only raise area_cleared from 0 to 1.
    if (player_inside(goal_zone_left, goal_zone_top, goal_zone_right, goal_zone_bottom) &&
        area_cleared == 0)
        area_cleared = 1;
    // Cleared on every test, so a hit lasts for one frame.
    event_area_hit = 0;
    for (int i = 0; i < TRIGGER_RECTS; i++) {
        // Rectangle i belongs to wave i+1; entering wave 2's rectangle after wave 4's leaves the
        // value at 4.
        int16_t wave = (int16_t)(i + 1);
        if (fire_rect(spawn_wave_area_x[i], spawn_wave_area_y[i])) raise_to(&spawn_wave, wave);
        if (fire_rect(event_area_x[i], event_area_y[i])) event_area_hit = 1;
        if (fire_rect(cull_area_x[i], cull_area_y[i])) raise_to(&cull_wave, wave);
        // A cull-all rectangle raises both cull counts.
        if (fire_rect(cull_all_area_x[i], cull_all_area_y[i])) {
            raise_to(&cull_wave, wave);
            raise_to(&cull_wave_all, wave);
        }
    }
}

// Spawns the object cells of wave w (1..6).
static void spawn_wave_cells(int16_t w)
{
    for (int k = 0; k < SPAWN_WAVE_CELLS; k++) {
        int32_t column = map_aux_b[w - 1][k];
        int32_t row = map_aux_a[w - 1][k];
        // A negative column ends the wave's cell list.
        if (column < 0) break;
        if (!map_cell_on_map(column, row)) continue;
        int32_t a = map_attribute[row][column];
        int32_t c = a % 100;
        uint8_t map_flag = 0, waiting = 0;
        // Codes 9..14 and 25..30 also name waves 1..6 and add a flag; for example an attribute of
        // 17110 gives c = 10, which is wave 2 with map_flag set.
        if (c >= 9 && c <= 14) map_flag = 1, c -= 8;
        if (c >= 25 && c <= 30) waiting = 1, c -= 24;
        int32_t code = map_spawn_codes[row][column];
        if (a <= 0 || code < 0 || c != w) continue;
        // The thousands give the parameter and the hundreds digit gives a separate flag; 17110
        // gives parameter 17, which becomes 1 with reserved set, and a hundreds digit of 1.
        int32_t parameter = a >= 1000 ? a / 1000 : 0;
        uint8_t reserved = 0;
        if (parameter >= 16) parameter -= 16, reserved = 1;
        // The object is placed at the centre of its 32 px cell.
        spawn_object(code, 0, column, row, 0, 0, a % 1000 >= 100 ? 1 : 0, (int16_t)parameter,
                     map_flag, waiting, reserved, 0, 32.0 * column + 16, 32.0 * row + 16);
    }
}

static bool plays_area_sound_at_start(int16_t area)
{
    // In these areas the first-area sound starts looping on frame 1.
    switch (area) {
    case 1: case 12: case 13: case 19: case 24: case 25: case 29: case 30: case 36: case 37:
        return true;
    default:
        return false;
    }
}

static void scroll_ride_layers()
{
    for (int i = 0; i < 2; i++) {
        // Layers 0 and 1 move by the ride speed divided by their parallax divisors and wrap only
        // when the map's flags allow it; layer 2 always moves in x at full speed.
        if (map_layer_flag_d == 1)
            layer_scroll_x[i] = wrap_scroll_offset(layer_scroll_x[i] + ride_vx / parallax_divisors[i],
                                                   64.0 * map_bg_width);
        if (map_layer_flag_b == 1)
            layer_scroll_y[i] = wrap_scroll_offset(layer_scroll_y[i] + ride_vy / parallax_divisors[i],
                                                   64.0 * map_bg_height);
    }
    layer_scroll_x[2] += ride_vx;
    if (map_layer_flag_d == 1)
        layer_scroll_x[2] = wrap_scroll_offset(layer_scroll_x[2], 32.0 * map_width_tiles);
    if (map_layer_flag_b == 1)
        layer_scroll_y[2] = wrap_scroll_offset(layer_scroll_y[2] + ride_vy, 32.0 * map_height_tiles);
}

void update_area_progress()
{
    // The side limits move up to 16 px per frame towards their targets, so a changed target slides
    // in.
    scroll_limit_left = approach_int(16, scroll_limit_left, scroll_target_left);
    scroll_limit_right = approach_int(16, scroll_limit_right, scroll_target_right);

    if (ride_mode != 0) set_mouse_point(cursor_x, cursor_y);

    // Taken before the trigger test and the area event, so a wave raised by either is spawned in
    // this frame.
    int16_t w0 = spawn_wave;
    if (flight_mode) {
        // In flight, wave 1 starts without any trigger rectangle, and no rectangles are tested.
        if (spawn_wave < 0) spawn_wave = 1;
    } else if (player_hp > 0) {
        test_trigger_rects();
    }

    if (frame_counter == 1 && plays_area_sound_at_start(area_number))
        start_sound_loop(SE_AREA_FIRST);

    run_area_event(area_number);

    // Only the newest wave is spawned; if the count jumps from 1 to 3 in one frame, wave 2's cells
    // are never spawned.
    if (player_hp > 0 && spawn_wave != w0 && spawn_wave >= 1 && spawn_wave <= LAST_SPAWN_WAVE)
        spawn_wave_cells(spawn_wave);

    // The smoke drifts only while scroll_speed is nonzero.
    if (scroll_speed != 0) {
        smoke_scroll_x = wrap_scroll_offset(smoke_scroll_x + bg_scroll_vx / parallax_divisors[2],
                                            256.0 * map_bg_width);
        smoke_scroll_y = wrap_scroll_offset(smoke_scroll_y + bg_scroll_vy / parallax_divisors[2],
                                            256.0 * map_bg_height);
    }
    // The ride layers move only while a ride target speed is set.
    if (ride_speed_target != 0) scroll_ride_layers();
}

// A pending request waits while counted objects live: the last of them to
// go calls this again and opens the way (a boss that dies before its
// escorts would otherwise never open it).
void open_scroll_when_cleared()
{
    // Does nothing unless a request is pending and no counted child is alive.
    if (scroll_unlock_pending != 1 || children_alive > 0) return;
    // A negative direction means there is no exit side, so the area counts as cleared at once.
    if (scroll_unlock_direction < 0) {
        area_cleared = 1;
        scroll_unlock_pending = 0;
        return;
    }
    // Makes the whole map the goal zone, so the next trigger test sets area_cleared.
    goal_zone_left = 0;
    goal_zone_top = 0;
    goal_zone_right = 32 * map_width_tiles;
    goal_zone_bottom = 32 * map_height_tiles;
    // The values 0, 512, 256 and 768 open the right, left, bottom and top sides; the left and
    // right targets are set too, so the per-frame approach does not pull the limit back.
    switch (scroll_unlock_direction) {
    case 0:
        scroll_limit_right = scroll_target_right = (int32_t)(640 - view_offset_x);
        break;
    case 512:
        scroll_limit_left = scroll_target_left = (int32_t)(-view_offset_x);
        break;
    case 256:
        scroll_limit_bottom = (int32_t)(400 - view_offset_y);
        break;
    case 768:
        scroll_limit_top = (int32_t)(-view_offset_y);
        break;
    default:
        break;
    }
    scroll_unlock_pending = 0;
}
