/*
 * Sets up and reads the emplacement test world: reset_gun_world resets the hazard world, then sets
 * the set, area and player position; place_body spawns into one fixed slot; the bullet helpers
 * scan the shared enemy bullet pool.
 */
#include "gun_world.h"

#include "core/game_state.h"
#include "support/hazards_world.h"
#include "support/world.h"

void reset_gun_world(int16_t set, int16_t area, double px, double py)
{
    reset_hazard_world();
    standard_set = set;
    area_number = area;
    place_player(px, py);
}

ObjectRecord* place_body(int32_t kind, double x, double y, int16_t parameter)
{
    ObjectRecord* o = spawn_at(GUN_BODY_SLOT, kind, x, y, parameter);
    // One update runs the set-up frame, so callers already see hp, parts and position.
    update_object(o, o->slot);
    return o;
}

int32_t count_bullets(int32_t kind)
{
    int32_t n = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == kind) n++;
    return n;
}

EnemyBulletRecord* last_bullet(int32_t kind)
{
    // Scans down from the top, so the highest live slot wins.
    for (int32_t i = ENEMY_BULLET_POOL_SIZE - 1; i >= 0; i--)
        if (enemy_bullet_pool[i].state != 0 && enemy_bullet_pool[i].kind == kind)
            return &enemy_bullet_pool[i];
    return nullptr;
}

void fill_bullet_pool()
{
    // Free slots become STATE_NEW, leaving none for new shots.
    for (EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state == 0) b.state = STATE_NEW;
}
