/*
 * Sets up the small hazard world on reset_world with a solid floor row and the player out of the
 * way. spawn_at puts an object in a pool slot in the state the map's spawner leaves, and
 * spawn_at_cell places one at a cell centre through it. Counters read the enemy shot slots, the
 * effects and the parts, and the pools of effects and parts can be cleared or filled to test a
 * full pool.
 */
#include "support/hazards_world.h"

#include <cmath>

#include "core/bullets.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "player/shots.h"
#include "support/world.h"

void reset_hazard_world(int16_t cols, int16_t rows)
{
    reset_world(cols, rows);
    // Row 8 is made solid across every column.
    fill_row(HAZARD_FLOOR_ROW, 0, cols - 1, 1);
    skip_drawing = 1;
    boss_cleanup = 0;
    landmine_blast = 0;
    // x -1000 puts the player left of column 0.
    place_player(-1000.0, 0.0);
}

ObjectRecord* spawn_at(int32_t slot, int32_t kind, double x, double y, int16_t parameter)
{
    ObjectRecord* o = &object_pool[slot];
    o->slot = (int16_t)slot;
    init_object(o);
    raise_object_high_water(slot, 0);
    o->state = STATE_NEW;
    o->kind = kind;
    // The previous position starts equal to the current one.
    o->x = o->prev_x = x;
    o->y = o->prev_y = y;
    o->frame = parameter;
    o->view_margin = 32.0;
    return o;
}

ObjectRecord* spawn_at_cell(int32_t slot, int32_t kind, int32_t col, int32_t row,
                            int16_t parameter)
{
    // Cells are 32 px apart and the object sits at the centre: cell (3, 5) gives (112, 176).
    ObjectRecord* o = spawn_at(slot, kind, col * 32 + 16.0, row * 32 + 16.0, parameter);
    o->column = col;
    o->row = row;
    return o;
}

int32_t count_enemy_shots(int32_t kind)
{
    int32_t n = 0;
    // Only the slots from SHOT_ENEMY_FIRST to the end are counted; the slots below are skipped.
    for (int32_t s = SHOT_ENEMY_FIRST; s < SHOT_SLOT_COUNT; s++)
        if (shot_state[s] != 0 && shot_kind[s] == kind) n++;
    return n;
}

int32_t count_live_effects()
{
    int32_t n = 0;
    for (int32_t i = 0; i < EFFECT_POOL_SIZE; i++)
        if (effect_pool[i].state != 0) n++;
    return n;
}

void clear_effects()
{
    for (EffectRecord& e : effect_pool) e.state = 0;
}

bool blast_at(int32_t kind, double x, double y)
{
    for (const EffectRecord& e : effect_pool)
        if (e.state != 0 && e.kind == kind && !e.decelerating && std::fabs(e.x - x) < 1e-6 &&
            std::fabs(e.y - y) < 1e-6)
            return true;
    return false;
}

void fill_part_pool(int32_t leave_free)
{
    for (int32_t i = 0; i < PART_POOL_SIZE; i++) {
        if (part_pool[i].state != STATE_FREE) continue;
        // The first leave_free free slots are passed over and every later free slot is set active,
        // so fill_part_pool(2) leaves exactly two free.
        if (leave_free > 0) leave_free--;
        else part_pool[i].state = STATE_ACTIVE;
    }
}

int32_t count_free_parts()
{
    int32_t n = 0;
    for (const PartRecord& p : part_pool)
        if (p.state == STATE_FREE) n++;
    return n;
}
