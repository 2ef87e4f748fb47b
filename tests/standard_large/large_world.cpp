/*
 * Helpers that build a floored test world for the large walkers and inspect it. The reset picks
 * the set before any walker spawns, and a spawned walker is run once. Its list entries are looked
 * up in the part pool, and live enemy bullets and missiles are counted from the shared pools.
 */
#include "large_world.h"

#include "core/game_state.h"
#include "player/missiles/missiles.h"
#include "support/hazards_world.h"
#include "support/world.h"

void reset_large_world(int16_t set, int16_t cols)
{
    reset_hazard_world(cols, 10);
    clear_missile_pool();
    standard_set = set;
    // For example, set 2 gives area 25.
    area_number = 1 + 12 * set;
}

ObjectRecord* make_large_walker(int32_t col, int16_t parameter)
{
    ObjectRecord* o = spawn_at_cell(WALKER_SLOT, 2, col, HAZARD_FLOOR_ROW - 1, parameter);
    update_object(o, WALKER_SLOT);
    return o;
}

PartRecord* listed(ObjectRecord* o, bool list_b, int32_t position)
{
    int16_t index = list_b ? o->list_b[position] : o->list_a[position];
    // A negative index marks an empty list entry and yields null.
    return index >= 0 ? &part_pool[index] : nullptr;
}

int32_t count_bullets(int32_t kind, int32_t width, const PartRecord* owner)
{
    int32_t n = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool) {
        if (b.state == 0 || b.kind != kind) continue;
        // A negative width skips this check.
        if (width >= 0 && b.work_a != width) continue;
        if (owner && b.owner != owner) continue;
        n++;
    }
    return n;
}

int32_t count_missiles()
{
    int32_t n = 0;
    for (const EnemyMissileRecord& m : enemy_missile_pool) n += m.state != 0;
    return n;
}

void arm_fire_timer(PartRecord* part, int32_t period, int32_t moment)
{
    // For example, period 200 and moment 65 give 465, and 465 % 200 == 65.
    part->fire_timer = period * 2 + moment;
    part->cooldown = 0;
}
