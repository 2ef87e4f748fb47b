/*
 * Builds the small empty world the enemy helper tests run in and makes objects, solids and parts
 * in chosen pool slots. reset_world calls reset_area_world first, which clears the pools and the
 * area map state and zeros the sound counts. It then sets the angles, the seed, the view, the
 * scroll limits, the sound slots and the player fields. The makers write straight into the pools
 * by index, so each test picks its own slots; make_solid also appends to the solid-object list at
 * solid_object_count.
 */
#include "support/world.h"

#include "core/angles.h"
#include "core/bullets.h"
#include "core/bullet_kinds.h"
#include "core/camera.h"
#include "core/enemy_helpers.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/balance.h"
#include "front/sound.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/run.h"

void reset_area_world(int16_t cols, int16_t rows)
{
    clear_world();
    reset_area_map_state(cols, rows);
    reset_sound_counts();
}

void reset_world(int16_t cols, int16_t rows)
{
    build_trig_tables();
    // Seed 1 on every reset, so random choices repeat from test to test.
    game_srand(1);
    reset_area_world(cols, rows);
    view_offset_x = view_offset_y = 0.0;
    scroll_limit_left = 0;
    scroll_limit_top = 0;
    // The limits enclose the whole map: the default 20 x 10 tiles give 640 by 320.
    scroll_limit_right = cols * 32;
    scroll_limit_bottom = rows * 32;
    se_volume = 100;
    for (int i = 0; i < SE_SLOT_COUNT; i++) {
        // Every slot gets a nonzero handle and no pending request or cooldown, so whatever a
        // test's routines request is counted.
        se_handles[i] = 1;
        se_requests[i] = 0;
        se_cooldowns[i] = 0;
    }
    area_number = 1;
    standard_set = 0;
    difficulty = 1;
    alarm_timer = 0;
    detected_count = 0;
    area_undetected = 1;
    boss_bar_visible = 0;
    boss_bar_length = 0;
    total_score = stage_score = 0;
    player_death_timer = 0;
    player_hp = PLAYER_HP_MAX;
    player_invulnerable = 0;
    player_motion = 0;
    player_facing = 0;
    player_land_timer = player_crouch = 0;
    player_bob = 0.0;
    player_bounds = 32;
    player_arm_shift = 0;
    ride_mode = 0;
    // The player is put far off the map at (-1000, -1000) until a test moves it.
    place_player(-1000.0, -1000.0);
}

void fill_row(int32_t row, int32_t c0, int32_t c1, int16_t value)
{
    for (int32_t c = c0; c <= c1; c++) map_collision[row][c] = value;
}

void put_tile(int32_t col, int32_t row, int16_t value) { map_collision[row][col] = value; }

void put_code(int32_t col, int32_t row, int16_t code) { map_attribute[row][col] = code; }

void place_player(double x, double y)
{
    player_x = x;
    player_y = y;
    player_trail_near_x = player_trail_far_x = x;
}

ObjectRecord* make_object(int slot, double x, double y)
{
    ObjectRecord* o = &object_pool[slot];
    o->slot = (int16_t)slot;
    init_object(o);
    o->state = STATE_ACTIVE;
    // The previous position equals the current one, so the object starts with no movement since
    // last frame.
    o->x = o->prev_x = x;
    o->y = o->prev_y = y;
    o->map_half_w = 8;
    o->map_up = 16;
    o->map_down = 16;
    o->hp = o->max_hp = 100;
    return o;
}

ObjectRecord* new_object_in_slot(int slot, int32_t kind, double x, double y, int16_t frame,
                                 uint8_t reserved)
{
    ObjectRecord* o = init_object(&object_pool[slot]);
    o->slot = (int16_t)slot;
    o->state = STATE_NEW;
    o->kind = kind;
    o->x = x;
    o->y = y;
    o->frame = frame;
    o->view_margin = 32.0;
    // Raises the layer's high-water level past this slot so that layer walks reach it; reserved
    // chooses the normal or the reserved range.
    raise_object_high_water(slot, reserved);
    return o;
}

ObjectRecord* make_solid(int slot, double x, double y, int16_t h, double old_x, double old_y)
{
    ObjectRecord* o = make_object(slot, x, y);
    o->obj_class = CLASS_SOLID;
    o->map_half_w = o->map_up = o->map_down = h;
    o->known_x = old_x;
    o->known_y = old_y;
    // Velocity is the displacement from last frame: at (110, 50) from (100, 50) it gives vx 10, vy
    // 0.
    o->vx = x - old_x;
    o->vy = y - old_y;
    solid_object_list[solid_object_count++] = (int16_t)slot;
    return o;
}

PartRecord* make_part(int index, ObjectRecord* owner, double x, double y)
{
    PartRecord* p = &part_pool[index];
    init_part(p);
    p->state = STATE_ACTIVE;
    p->owner = owner;
    // Without an owner, owner_slot falls back to 0.
    p->owner_slot = owner ? owner->slot : 0;
    p->x = p->prev_x = x;
    p->y = p->prev_y = y;
    p->placed = 1;
    return p;
}

// Any negative index, such as the -1 for nothing attached, gives null; any other value is used as
// a pool index.
PartRecord* attached_part(int32_t index) { return index >= 0 ? &part_pool[index] : nullptr; }
