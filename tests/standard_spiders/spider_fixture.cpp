/*
 * Builds and drives the spider world. The hazard world gets a ceiling row and the player is moved
 * far to the left. Spiders are spawned at a cell in a given set and run for one frame. Helpers
 * read the part at a list position, count or find live enemy bullets of a kind, and count sound
 * requests frame by frame.
 */
#include "spider_fixture.h"

#include "core/game_state.h"
#include "front/sound.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

void reset_spider_world()
{
    reset_hazard_world();
    fill_row(SPIDER_CEILING_ROW, 0, 39, 1);
    place_player(-1000.0, 240.0);
}

ObjectRecord* spawn_spider(int16_t set, int32_t kind, int32_t col, int32_t row, int32_t slot)
{
    standard_set = set;
    ObjectRecord* o = spawn_at_cell(slot, kind, col, row, 0);
    run_object(o, 1);
    return o;
}

PartRecord* spider_part(ObjectRecord* o, bool list_b, int32_t pos)
{
    // Indexes outside the part pool, such as negative empty marks, give null.
    int32_t index = list_b ? o->list_b[pos] : o->list_a[pos];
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

EnemyBulletRecord* find_bullet(int32_t kind, int32_t from)
{
    // The search begins at index from itself.
    for (int32_t i = from; i < ENEMY_BULLET_POOL_SIZE; i++)
        if (enemy_bullet_pool[i].state != 0 && enemy_bullet_pool[i].kind == kind)
            return &enemy_bullet_pool[i];
    return nullptr;
}

int32_t run_counting_sound(ObjectRecord* o, int32_t frames, int32_t se)
{
    reset_sound_counts();
    for (int32_t i = 0; i < frames; i++) {
        run_object(o, 1);
        count_sound_requests();
    }
    return se_request_count(se);
}
