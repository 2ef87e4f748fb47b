/*
 * Sets up a hand-built world for driving the player's movement and runs it frame by frame.
 * reset_movement_world clears the map, the object and effect pools, the scroll limits, the area
 * flags, the input and the player fields, then places the player. Tests then lay tiles with
 * set_tiles or add solids with add_solid_object, and call step_player once per frame. held_counts
 * carries state between steps: it turns each frame's Pad into the hold counts the game reads, so
 * reset_movement_world must run before the first step to zero them. The random seed is reset to 1
 * each time, so runs repeat.
 */
#include "support/movement_world.h"

#include <cstring>

#include "core/angles.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/player_move.h"
#include "core/progress.h"
#include "core/random.h"
#include "front/input.h"
#include "platform/kit.h"
#include "player/aim.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "player/weapons.h"
#include "support/input_state.h"

// Frames each button has been held in a row, in Pad field order; step_player raises or zeros them
// and reset_movement_world zeros them.
static int32_t held_counts[5];  // left, right, up, down, jump

void reset_movement_world(int columns, int rows)
{
    build_trig_tables();
    memset(map_collision, 0, sizeof map_collision);
    memset(map_attribute, 0, sizeof map_attribute);
    map_width_tiles = (int16_t)columns;
    map_height_tiles = (int16_t)rows;
    clear_object_pool();
    // -1 marks an empty entry of the solid-object list, and with the count at 0 add_solid_object
    // fills from entry 0.
    for (int16_t& e : solid_object_list) e = -1;
    solid_object_count = 0;
    memset(effect_pool, 0, sizeof effect_pool);

    scroll_limit_left = scroll_target_left = 0;
    // The scroll limits span the whole map at 32 px a tile: 40 columns give a right limit of 1280.
    scroll_limit_right = scroll_target_right = columns * 32;
    scroll_limit_top = 0;
    scroll_limit_bottom = rows * 32;
    scroll_unlock_direction = -1;
    for (int16_t& d : parallax_divisors) d = 1;

    area_number = 2;
    frame_counter = 100;
    clear_timer = 0;
    area_cleared = 0;
    quit_requested = 0;
    area_end_reason = 0;
    area_event_flag = 0;
    ride_mode = 0;
    ride_speed = 0.0;
    ride_direction_b = 0;
    flight_mode = 0;
    event_mode_option = 0;
    player_motion_phase = 0;

    reset_input();
    memset(held_counts, 0, sizeof held_counts);

    player_hp = PLAYER_HP_MAX;
    player_invulnerable = 0;
    player_death_timer = 0;
    wreck_timer = 0;
    player_wreck_x = player_wreck_y = 0.0;
    player_body_height = PLAYER_BODY_HEIGHT;
    player_vx = player_vy = 0.0;
    player_facing = 3;
    player_pose_frame = 16;
    player_platform = -1;
    player_crouch = 0;
    player_land_timer = 0;
    player_air_pose = 0;
    player_bob = 0.0;
    player_leg_angle = 256;
    player_wheel_angle = 768;
    player_ground_speed = 1.0;
    player_boost_frames = 0;
    player_boost_flame = 0;
    player_jump_anim = 0;
    knockback_speed = 0.0;
    knockback_angle = 0;
    knockback_vx = 0.0;
    aim_angle = 0;
    area_time_left = AREA_TIME_LIMIT;
    hud_flash_counter = 0;
    area_no_damage = 1;
    boss_no_damage = 1;
    landmine_blast = 0;

    blade_state = -1;
    blade_direction = 0;
    blade_timer = 0;
    weapon_popup_state = 0;
    weapon_popup_alpha = 0;
    shake_dx = shake_dy = 0;
    game_srand(1);
    // Leaves the player at (100, 100) with motion 0 and the view centred there; tests that need
    // another spot place it again.
    place_player(100.0, 100.0, 0);
}

void set_tiles(int first_column, int last_column, int row, int16_t shape)
{
    for (int c = first_column; c <= last_column; c++) map_collision[row][c] = shape;
}

// A standing mech's y is one tile above the row's top: FLOOR_ROW 10 gives 10 * 32 - 32 = 288.
double stand_y_on_row(int row) { return row * 32.0 - 32.0; }

void place_player(double x, double y, int16_t motion)
{
    player_x = player_trail_near_x = player_trail_far_x = x;
    player_y = y;
    player_motion = motion;
    // The view centred on the mech, the pointer well to its right.
    view_offset_x = 320.0 - x;
    view_offset_y = 200.0 - y;
    cursor_x = 600;
    cursor_y = 200;
    // The platform pointer moves too, so code that reads the mouse sees the same spot as cursor_x
    // and cursor_y.
    KitSetMousePoint(cursor_x, cursor_y);
}

void step_player(const Pad& pad)
{
    const bool held[5] = {pad.left, pad.right, pad.up, pad.down, pad.jump};
    // A held button counts up by one each frame and a released one drops to 0: right held three
    // frames gives 1, 2, 3, then 0 on release.
    for (int i = 0; i < 5; i++) held_counts[i] = held[i] ? held_counts[i] + 1 : 0;
    pad_hold_counts[PAD_LEFT] = held_counts[0];
    pad_hold_counts[PAD_RIGHT] = held_counts[1];
    pad_hold_counts[PAD_UP] = held_counts[2];
    pad_hold_counts[PAD_DOWN] = held_counts[3];
    // Jump lands on whichever pad button its binding names, while the directions use fixed slots.
    pad_hold_counts[pad_bindings[PADB_JUMP]] = held_counts[4];
    // The counter advances before player_frame_start, in the frame driver's order.
    frame_counter += 1;
    player_frame_start();
    move_player();
}

ObjectRecord* add_solid_object(int slot, double x, double y, int16_t half_w, int16_t up, int16_t down)
{
    ObjectRecord* o = &object_pool[slot];
    o->state = STATE_ACTIVE;
    o->obj_class = CLASS_SOLID;
    o->slot = (int16_t)slot;
    o->x = o->known_x = x;
    o->y = o->known_y = y;
    o->vx = o->vy = 0.0;
    o->map_half_w = half_w;
    o->map_up = up;
    o->map_down = down;
    // The object records its own entry, which is appended at the current end of the list.
    o->solid_index = solid_object_count;
    solid_object_list[solid_object_count] = (int16_t)slot;
    solid_object_count += 1;
    return o;
}

void flat_floor_world()
{
    reset_movement_world(40, 20);
    // Shape 1 fills all 40 columns of row 10, and the player stands on it at x 200, y 288.
    set_tiles(0, 39, FLOOR_ROW, 1);
    place_player(200.0, stand_y_on_row(FLOOR_ROW), 0);
}
