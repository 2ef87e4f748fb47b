/*
 * Rebuilds the hazard world without a floor and resets the missile pool, slot reserves, area event
 * words, scratch values, counters and player position, both before and after each test. The count,
 * find and part helpers then scan the object, effect and part pools for live entries.
 */
#include "stage1_bridges/bridges_world.h"

#include <cstring>

#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/hazards_world.h"
#include "support/world.h"

static void clear_bridge_world(int16_t cols = BRIDGE_WORLD_COLUMNS,
                               int16_t rows = BRIDGE_WORLD_ROWS)
{
    reset_hazard_world(cols, rows);
    // No floor: the tests lay the terrain they need.
    fill_row(HAZARD_FLOOR_ROW, 0, cols - 1, 0);
    memset(info_indicators, 0, sizeof info_indicators);
    clear_missile_pool();
    // Layer 0 reserves start at slot 150 and layer 3 at 568, the slots the area 8 tests search for
    // bomb blasts and scaffold halves.
    layer0_reserve = layer0_reserve_high = 150;
    layer3_reserve = layer3_reserve_high = 568;
    player_platform = -1;
    // -1 in each event word means no area event has started yet.
    area_event_state = area_event_flag = area_event_counter = area_event_speed = -1;
    area_event_value = area_event_aux = -1;
    for (int i = 0; i < 2; i++) area_scratch_a[i] = area_scratch_b[i] = area_scratch_c[i] = 0.0;
    clear_timer = 0;
    children_alive = 0;
    spawn_wave = 1;
    lift_height = 0.0;
    place_player(-1000.0, 0.0);
}

void BridgeWorld::SetUp() { clear_bridge_world(); }

void BridgeWorld::TearDown() { clear_bridge_world(); }

void BridgeWorld::widen_world(int16_t cols, int16_t rows)
{
    // Saved before the clear and set again after it, so the area chosen in SetUp survives the
    // wider map.
    int16_t area = area_number;
    clear_bridge_world(cols, rows);
    enter_area(area);
}

void BridgeWorld::enter_area(int16_t area)
{
    area_number = area;
    standard_set = 0;
}

int32_t count_effects(int32_t kind)
{
    int32_t n = 0;
    for (int32_t i = 0; i < EFFECT_POOL_SIZE; i++)
        if (effect_pool[i].state != 0 && effect_pool[i].kind == kind) n++;
    return n;
}

int32_t count_objects(int32_t kind)
{
    int32_t n = 0;
    for (const ObjectRecord& o : object_pool)
        if (o.state != STATE_FREE && o.kind == kind) n++;
    return n;
}

ObjectRecord* find_object(int32_t kind, int32_t from)
{
    for (int32_t s = from; s < OBJECT_POOL_SIZE; s++)
        if (object_pool[s].state != STATE_FREE && object_pool[s].kind == kind)
            return &object_pool[s];
    return nullptr;
}

PartRecord* part_a(ObjectRecord* o, int32_t entry)
{
    // Null when the entry is past the list's count or holds a negative index.
    if (entry >= o->list_a_count || o->list_a[entry] < 0) return nullptr;
    return &part_pool[o->list_a[entry]];
}

PartRecord* part_b(ObjectRecord* o, int32_t entry)
{
    if (entry >= o->list_b_count || o->list_b[entry] < 0) return nullptr;
    return &part_pool[o->list_b[entry]];
}
