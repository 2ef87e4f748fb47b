// The enemy bullet dispatcher: the detection alarm, and one pass over a
// range of bullets with the rules all bullets share (player and object hits,
// walls, culling, owner and purge) around each bullet's routine.
//
// Fields used (bouncing bullets, map mode 2):
//   work_a  frames since the last bounce (the kind counts them); a bounce
//           needs 2, and starts the count again
//   work_b  bounces made
#include "core/bullets.h"

#include <cmath>
#include <cstdint>

#include "core/angles.h"
#include "core/collision.h"
#include "core/dispatch.h"
#include "core/frame.h"
#include "core/hits.h"
#include "core/progress.h"
#include "core/view.h"
#include "front/draw_objects.h"
#include "front/hud.h"
#include "front/sound.h"
#include "player/player.h"

constexpr double ALARM_ESCAPE_DISTANCE = 960.0;
constexpr double ARMING_DISTANCE = 320.0;      // this far off screen a bullet is armed anyway
constexpr int32_t BOUNCE_GRACE_FRAMES = 2;     // no second bounce sooner than this
constexpr int32_t SURFACE_CODES = 1024;        // contact codes below are surface directions
constexpr int16_t MUZZLE_FLASH_AGES = 4;       // no culling while the muzzle flash shows

// The detection alarm: it sounds when raised, and ends once the player is
// far from where it was raised, or the area is cleared.
static void update_alarm()
{
    if (alarm_timer > 0) {
        alarm_counter++;
        if (alarm_counter == 1) request_se(SE_ALARM);
        if (std::hypot(player_x - player_known_x, player_y - player_known_y) >
            ALARM_ESCAPE_DISTANCE)
            alarm_timer = 0;
    } else {
        if (!(screen_tint_level > 0 && screen_tint_alarm == 1)) {
            player_known_x = player_x;
            player_known_y = player_y;
        }
        alarm_counter = 0;
    }
    if (area_cleared == 1) alarm_timer = 0;
}

static bool bullet_hits_player(EnemyBulletRecord* b)
{
    if (player_death_timer != 0 || !(ride_mode == 0 || event_player_hittable == 1) ||
        b->hits != 1)
        return false;
    if (is_off_screen(1, player_x, player_y, player_bounds)) return false;
    for (int i = 0; i < PLAYER_HIT_CIRCLES; i++) {
        if (circle_hits_bullet(player_hit_radius[i], player_x + player_hit_dx[i],
                               player_y + player_hit_circle_dy(i), b))
            return true;
    }
    return false;
}

static bool bullet_touches_object(const EnemyBulletRecord* b, ObjectRecord* object)
{
    for (int k = 0; k < BULLET_HIT_CIRCLES && b->hit_radius[k] >= 0; k++) {
        double x = rotate_x(b->x, b->hit_dx[k], b->hit_dy[k], b->draw_angle);
        double y = rotate_y(b->y, b->hit_dx[k], b->hit_dy[k], b->draw_angle);
        if (circle_hits_object_circles(b->hit_radius[k], x, y, object, nullptr, nullptr,
                                       nullptr))
            return true;
    }
    return false;
}

// The bullet against the shootable objects of layer 3; every object met is
// hurt. Gives the outcome of the last object tested.
static bool bullet_hits_objects(EnemyBulletRecord* b)
{
    bool hit = false;
    if (b->hits != 1) return false;
    for (int32_t slot = skip_object_slot_gap(OBJECT_LAYER_FIRST[3]); slot < layer_high[3];
         slot = skip_object_slot_gap(slot + 1)) {
        ObjectRecord* object = &object_pool[slot];
        if (object->state != STATE_ACTIVE || !hit_mode_shootable(object->hit_mode)) continue;
        hit = bullet_touches_object(b, object);
        if (!hit) continue;
        if (b->map_mode >= BULLET_MAP_VANISH) b->state = STATE_DYING;
        damage_object(object, b->damage, -1, -1);
    }
    return hit;
}

// Walls and solid objects: a bouncing bullet turns back off the surface, any
// other contact ends it. False when the bullet ended here.
static bool bullet_meets_map(EnemyBulletRecord* b, double prev_x, double prev_y)
{
    int32_t contact = collide_point_with_solid_objects(b->x, b->y, prev_x, prev_y, nullptr);
    if (contact < 0) contact = collide_point_with_map_at(MapPoint{b->x, b->y, prev_x, prev_y}, true);
    if (contact < 0) return true;
    if (b->map_mode == BULLET_MAP_BOUNCE && b->work_a >= BOUNCE_GRACE_FRAMES &&
        contact < SURFACE_CODES) {
        b->x = prev_x;
        b->y = prev_y;
        b->angle = reflect_angle(b->angle, contact);
        b->work_b++;
        b->work_a = 0;
        return true;
    }
    b->state = STATE_DYING;
    return false;
}

// An unarmed bullet (spawned off screen) is armed once it has been in view,
// or once it is far off screen.
static void arm_bullet(EnemyBulletRecord* b)
{
    if (b->cull_armed) return;
    if (b->view_margin < 0 ||
        (!is_off_screen_x(1, b->x, b->view_margin) && !is_off_screen_y(1, b->y, b->view_margin)) ||
        (b->cull_margin >= 0 && is_off_screen(1, b->x, b->y, ARMING_DISTANCE)))
        b->cull_armed = 1;
}

// Off screen (once armed) or outside the map: freed without vanishing.
static bool cull_bullet(EnemyBulletRecord* b)
{
    if (b->cull_margin < 0 || b->age < MUZZLE_FLASH_AGES) return false;
    if ((is_off_screen(1, b->x, b->y, b->cull_margin) && b->cull_armed) ||
        is_outside_map(b->x, b->y, b->view_margin)) {
        b->state = STATE_FREE;
        return true;
    }
    return false;
}

static bool owner_gone(const PartRecord* owner)
{
    return owner && (owner->state == STATE_FREE || owner->state >= STATE_DYING);
}

// One live bullet for one frame. False when the record is done with this
// frame before its age step.
static bool run_bullet(EnemyBulletRecord* b)
{
    draw_enemy_bullet(b);
    double prev_x = b->x, prev_y = b->y;
    BulletHandler* routine = bullet_handler(b->kind);
    if (routine) routine(b);

    b->tick = (b->tick + 1) % RECORD_COUNTER_WRAP;
    if (boss_cleanup == 1) b->cull_margin = b->view_margin;
    if (b->state == STATE_NEW || b->state == STATE_ACTIVE) live_bullet_count++;
    if (b->state != STATE_ACTIVE) return true;

    if (b->owner_bound == 1) {
        if (owner_gone(b->owner)) b->state = STATE_FREE;
        return false;
    }
    bool hit;
    if (bullet_hits_player(b)) {
        damage_player(b->damage);
        b->state = STATE_DYING;
        hit = true;
    } else {
        hit = bullet_hits_objects(b);
    }
    if (b->map_mode >= BULLET_MAP_VANISH && !hit && !bullet_meets_map(b, prev_x, prev_y))
        return false;
    arm_bullet(b);
    if (cull_bullet(b)) return false;
    if (owner_gone(b->owner)) {
        b->state = STATE_FREE;
        return false;
    }
    if (bullet_purge_timer > 0) b->state = STATE_DYING;
    return true;
}

void update_enemy_bullets(int32_t first, int32_t end)
{
    if (first == 0) update_alarm();
    if (first < 0) first = 0;
    if (end > ENEMY_BULLET_POOL_SIZE) end = ENEMY_BULLET_POOL_SIZE;
    for (int32_t i = first; i < end; i++) {
        EnemyBulletRecord* b = &enemy_bullet_pool[i];
        if (b->state == STATE_FREE) {
            init_bullet(b);
            continue;
        }
        // The age only counts up: a bullet that lives long never shows its
        // muzzle flash again.
        if (run_bullet(b) && b->tick % 2 == 0 && b->age < INT16_MAX) b->age++;
    }
}
