/*
 * Sets up and tears down the heavy-walker fixture: each test starts and ends with the hazard world
 * reset with (40, 10) and an empty missile pool, and starts on NORMAL, spawn wave 1, no ride
 * velocity, set 1 area 14. spawn_heavy places a walker in the floor row and runs its set-up frame,
 * so callers get it ready to run. The counters scan the enemy missile, bullet and effect pools for
 * live records of one kind.
 */
#include "standard_heavy/heavy_fixture.h"

#include "core/bullets.h"
#include "core/game_state.h"
#include "core/balance.h"
#include "core/progress.h"
#include "player/effects/effects.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

void HeavyWorld::SetUp()
{
    reset_hazard_world(40, 10);
    clear_missile_pool();
    difficulty = DIFFICULTY_NORMAL;
    spawn_wave = 1;
    ride_vx = 0.0;
    use_set(1, 14);
}

void HeavyWorld::TearDown()
{
    reset_hazard_world(40, 10);
    clear_missile_pool();
}

void HeavyWorld::use_set(int16_t set, int16_t area)
{
    standard_set = set;
    area_number = area;
}

ObjectRecord* HeavyWorld::spawn_heavy(int32_t slot, int32_t kind, int32_t col)
{
    ObjectRecord* o = spawn_at_cell(slot, kind, col, HEAVY_SPAWN_ROW, 0);
    run_object(o, 1);
    return o;
}

void HeavyWorld::put_player(double x, int16_t arm_shift)
{
    place_player(x, 230.0);
    player_arm_shift = arm_shift;
}

PartRecord* heavy_list_part(const ObjectRecord* o, bool list_b, int32_t slot)
{
    int16_t index = list_b ? o->list_b[slot] : o->list_a[slot];
    // An index outside 0..PART_POOL_SIZE-1, a negative one included, yields null rather than a
    // pool entry.
    if (index < 0 || index >= PART_POOL_SIZE) return nullptr;
    return &part_pool[index];
}

int32_t count_missiles(int32_t kind)
{
    int32_t n = 0;
    // A record counts as live whenever its state is nonzero.
    for (const EnemyMissileRecord& m : enemy_missile_pool)
        if (m.state != 0 && m.kind == kind) n++;
    return n;
}

int32_t count_bullets(int32_t kind)
{
    int32_t n = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == kind) n++;
    return n;
}

int32_t count_effects(int32_t kind)
{
    int32_t n = 0;
    for (const EffectRecord& e : effect_pool)
        if (e.state != 0 && e.kind == kind) n++;
    return n;
}
