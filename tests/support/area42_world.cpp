/*
 * Sets up the final area for tests: the hazard world opened to the largest map with no floor, area
 * 42's shared words restored, the view and scroll window around the player, and a fixed random
 * seed. Objects are placed with the hazard world's spawn_at and then run for one frame by
 * update_object. Counters and a bullet reader scan the pools for what the frames left behind.
 */
#include "support/area42_world.h"

#include "core/balance.h"
#include "core/camera.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "core/random.h"
#include "front/sound.h"
#include "player/player.h"
#include "support/hazards_world.h"
#include "support/world.h"

void set_area42_view(double left, double top)
{
    view_offset_x = -left;
    view_offset_y = -top;
    // The scroll window is 640 x 400 from the corner, so a left of 640 gives limits 640 to 1280.
    scroll_limit_left = scroll_target_left = (int32_t)left;
    scroll_limit_right = scroll_target_right = (int32_t)left + 640;
    scroll_limit_top = (int32_t)top;
    scroll_limit_bottom = (int32_t)top + 400;
}

void reset_area42_world()
{
    reset_hazard_world(MAP_MAX_COLUMNS, MAP_MAX_ROWS);
    // reset_hazard_world laid a solid floor row; refilling it with 0 leaves the map open.
    fill_row(HAZARD_FLOOR_ROW, 0, MAP_MAX_COLUMNS - 1, 0);
    area_number = 42;
    standard_set = 3;
    difficulty = DIFFICULTY_HARD;
    spawn_wave = 1;
    children_alive = 0;
    child_died = 0;
    // The event words start at -1, not 0.
    area_event_state = area_event_flag = area_event_counter = -1;
    area_event_speed = area_event_value = area_event_aux = -1;
    for (double* w : {area_scratch_a, area_scratch_b, area_scratch_c}) w[0] = w[1] = 0.0;
    boss_defeated = 0;
    scroll_unlock_pending = 0;
    scroll_unlock_direction = -1;
    bullet_purge_timer = 0;
    ride_mode = 0;
    music_request = 0;
    music_volume = MUSIC_VOLUME_DEFAULT;
    music_layer_volume[1] = 100;
    player_death_timer = 0;
    set_area42_view(AREA42_VIEW_LEFT, AREA42_VIEW_TOP);
    // The player starts at the view centre: (960, 2900) with the default corner.
    place_player(AREA42_VIEW_LEFT + 320.0, AREA42_VIEW_TOP + 200.0);
    // A fixed seed keeps random patterns the same on every run.
    game_srand(1);
}

ObjectRecord* start_area42_object(int32_t slot, int32_t kind, double x, double y,
                                  int16_t variant, int16_t angle)
{
    ObjectRecord* o = spawn_at(slot, kind, x, y, variant);
    o->angle = angle;
    o->angle_f = angle;
    // Runs the object's first frame at once, so the returned record already shows one update.
    update_object(o, slot);
    return o;
}

int32_t count_area42_objects(int32_t kind, int32_t first, int32_t end, int16_t frame)
{
    int32_t n = 0;
    for (int32_t s = first; s < end; s++) {
        const ObjectRecord& o = object_pool[s];
        if (o.state != STATE_FREE && o.kind == kind && (frame == -999 || o.frame == frame)) n++;
    }
    return n;
}

// Covers the whole bullet pool, from slot 0 to ENEMY_BULLET_POOL_SIZE.
void run_area42_bullets() { update_enemy_bullets(0, ENEMY_BULLET_POOL_SIZE); }

std::vector<EnemyBulletRecord*> area42_bullets(int32_t kind)
{
    std::vector<EnemyBulletRecord*> out;
    for (EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != STATE_FREE && b.kind == kind) out.push_back(&b);
    return out;
}
