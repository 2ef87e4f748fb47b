/*
 * Fixture and helpers for the walker tests: each test starts and ends on a reset 40 by 10 hazard
 * world at normal difficulty, standard set 0 and area 1, and the helpers spawn walkers, read their
 * part lists and count live bullets.
 */
#include "standard_walkers/walker_world.h"

#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/balance.h"
#include "core/progress.h"
#include "player/player.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

void WalkerWorld::SetUp()
{
    reset_hazard_world(40, 10);
    difficulty = DIFFICULTY_NORMAL;
    standard_set = 0;
    area_number = 1;
}

void WalkerWorld::TearDown() { reset_hazard_world(40, 10); }

ObjectRecord* spawn_walker(int16_t set, int32_t slot, int32_t kind, int32_t col)
{
    // The set is a global, so it is stored before the spawn and first frame that build the walker.
    standard_set = set;
    ObjectRecord* o = spawn_at_cell(slot, kind, col, WALKER_ROW, 0);
    run_object(o, 1);
    return o;
}

PartRecord* list_part(const ObjectRecord* o, bool list_b, int32_t position)
{
    int16_t index = list_b ? o->list_b[position] : o->list_a[position];
    // Negative indices and ones past the pool both give null.
    if (index < 0 || index >= PART_POOL_SIZE) return nullptr;
    return &part_pool[index];
}

int32_t count_bullets(int32_t kind)
{
    int32_t n = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == kind) n++;
    return n;
}

void stand_player(double x) { place_player(x, PLAYER_STAND_Y); }

ObjectRecord* gun_owner(int32_t slot, double x, double y, bool right)
{
    ObjectRecord* o = make_object(slot, x, y);
    // Row 3 faces right and row 0 faces left.
    o->facing_row = right ? 3 : 0;
    o->awareness = AWARE_ALERTED;
    o->alert_timer = ALERT_FRAMES;
    return o;
}
