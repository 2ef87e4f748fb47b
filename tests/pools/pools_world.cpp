/*
 * Builds a small global world for the pool tests and puts objects, parts and shots straight into
 * their pools. All the state is global, so reset_pools_world runs before and after each test to
 * clear what the last one left. Each place function first lets the game's own setup fill in the
 * record, then overwrites the fields the tests rely on.
 */
#include "tests/pools/pools_world.h"

#include "core/angles.h"
#include "core/camera.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/player_move.h"
#include "core/progress.h"
#include "front/hud.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "player/shots.h"
#include "support/world.h"

void reset_pools_world()
{
    build_trig_tables();
    skip_drawing = 1;
    reset_area_world(100, 20);
    scroll_limit_bottom = 20 * 32;
    view_offset_x = view_offset_y = 0.0;

    // No behaviour runs: no standard set, and area 2 has no routines for
    // the kinds the tests use.
    area_number = 2;
    standard_set = -1;
    area_cleared = 0;
    boss_cleanup = 0;
    cull_wave = cull_wave_all = -1;
    spawn_wave = 1;
    event_area_hit = 0;
    area_event_state = area_event_flag = -1;
    scroll_unlock_pending = 0;
    scroll_unlock_direction = -1;
    children_alive = 0;
    child_died = 0;
    lift_height = 0;
    bullet_purge_timer = 0;
    live_bullet_count = 0;
    alarm_timer = alarm_counter = 0;
    screen_tint_level = 0;
    total_score = stage_score = 0;

    player_x = 320.0;
    player_y = 200.0;
    player_hp = PLAYER_HP_MAX;
    player_invulnerable = 0;
    player_death_timer = 0;
    player_body_height = PLAYER_BODY_HEIGHT;
    player_land_timer = player_crouch = 0;
    player_bob = 0.0;
    ride_mode = 0;
    flight_mode = 0;
    landmine_blast = 0;
    knockback_speed = knockback_vx = 0.0;
    knockback_angle = 0;
}

ObjectRecord* place_object(int32_t slot, double x, double y, int16_t state)
{
    ObjectRecord* o = &object_pool[slot];
    o->slot = (int16_t)slot;
    // init_object runs before the fields below are set, so the values set here are the ones that
    // stay.
    init_object(o);
    raise_object_high_water(slot, 0);
    o->state = state;
    // Previous and current positions are equal, so nothing looks as if it moved since the last
    // frame.
    o->x = o->prev_x = x;
    o->y = o->prev_y = y;
    o->hit_r[0] = 16;
    o->hp = 100;
    o->view_margin = 32.0;
    return o;
}

PartRecord* place_part(ObjectRecord* owner, int32_t pos, double x, double y)
{
    int32_t index = attach_part_to_list_b(pos, 0, owner, 0.0, 0.0, 0.0, nullptr, 0);
    // A negative index means nothing was attached; callers then get nullptr.
    if (index < 0) return nullptr;
    PartRecord* p = &part_pool[index];
    p->state = STATE_ACTIVE;
    p->placed = 1;
    p->x = p->prev_x = x;
    p->y = p->prev_y = y;
    p->hit_r[0] = 8;
    p->hit_mode = HIT_TOUCH_AND_SHOT;
    p->hp = 50;
    return p;
}

void place_shot(int32_t slot, double x, double y, int32_t damage, int16_t radius)
{
    // The slot is cleared first so that fields from an earlier shot in it do not carry over.
    reset_shot_slot(slot);
    shot_state[slot] = SHOT_ACTIVE;
    shot_x[slot] = shot_prev_x[slot] = x;
    shot_y[slot] = shot_prev_y[slot] = y;
    shot_damage[slot] = damage;
    shot_point_radius[slot][0] = radius;
}
