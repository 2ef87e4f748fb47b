/*
 * Resets a wide, floorless world for the elevator bosses and gives tests readers over the shared
 * pools: the parts a boss links from its two lists, enemy bullets, effects and missiles. Each
 * reader walks its whole pool and skips records whose state marks them free.
 */
#include "support/bosses_world.h"

#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "support/hazards_world.h"
#include "support/world.h"

void reset_boss_world(int16_t area, double px, double py)
{
    reset_hazard_world(BOSS_WORLD_COLUMNS, BOSS_WORLD_ROWS);
    // reset_hazard_world laid a solid floor row; filling it with 0 removes it again.
    fill_row(HAZARD_FLOOR_ROW, 0, BOSS_WORLD_COLUMNS - 1, 0);
    // Clears missiles left over from an earlier test before the area is set.
    clear_missile_pool();
    area_number = area;
    standard_set = 0;
    area_event_state = area_event_flag = -1;
    area_scratch_a[0] = area_scratch_a[1] = 0.0;
    lift_height = 0.0;
    music_request = -1;
    music_volume = MUSIC_VOLUME_DEFAULT;
    bullet_purge_timer = 0;
    total_score = stage_score = 0;
    place_player(px, py);
}

// A negative index or one at PART_POOL_SIZE or beyond gives nullptr, so an unused list entry never
// reads outside part_pool.
static PartRecord* listed_part(int16_t index)
{
    if (index < 0 || index >= PART_POOL_SIZE) return nullptr;
    return &part_pool[index];
}

PartRecord* boss_list_a(ObjectRecord* o, int32_t entry) { return listed_part(o->list_a[entry]); }
PartRecord* boss_list_b(ObjectRecord* o, int32_t entry) { return listed_part(o->list_b[entry]); }

int32_t count_bullets_of_kind(int32_t kind)
{
    int32_t n = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != STATE_FREE && b.kind == kind) n++;
    return n;
}

EnemyBulletRecord* find_bullet_of_kind(int32_t kind)
{
    // Returns the first live bullet of the kind in pool order, or nullptr when there is none.
    for (EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != STATE_FREE && b.kind == kind) return &b;
    return nullptr;
}

int32_t count_boss_effects(int32_t kind)
{
    int32_t n = 0;
    for (const EffectRecord& e : effect_pool)
        if (e.state != 0 && e.kind == kind) n++;
    return n;
}

int32_t count_live_missiles()
{
    int32_t n = 0;
    for (const EnemyMissileRecord& m : enemy_missile_pool)
        if (m.state != 0) n++;
    return n;
}
