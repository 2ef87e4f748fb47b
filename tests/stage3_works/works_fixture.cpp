/*
 * Builds the shared world for the area 26 and 34 tests and scans the pools for what the routines
 * made. SetUp resets a 160 x 20 map with row 19 as the floor, sets area 26's state and seeds the
 * random source; TearDown shrinks the world again.
 */
#include "stage3_works/works_fixture.h"

#include <cstring>

#include "core/bullets.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "core/random.h"
#include "front/hud.h"
#include "player/indicators.h"
#include "player/player.h"
#include "support/hazards_world.h"
#include "support/world.h"

void Works::SetUp()
{
    reset_hazard_world(160, 20);
    fill_row(19, 0, 159, 1);
    area_number = 26;
    standard_set = 2;
    // The walls tests expect moved wall pieces from slot 568 up.
    layer3_reserve = 568;
    layer3_reserve_high = 568;
    area_event_state = -1;
    clear_timer = 0;
    event_area_hit = 0;
    trapped_text_progress = -64;
    player_platform = -1;
    memset(info_indicators, 0, sizeof info_indicators);
    place_player(320.0, 200.0);
    // A fixed seed gives each test the same random sequence.
    game_srand(1);
}

void Works::TearDown()
{
    reset_hazard_world(40, 10);
}

ObjectRecord* set_up_at(int32_t kind, double x, double y, int16_t variant, int32_t slot,
                        int32_t column, int32_t row)
{
    ObjectRecord* o = spawn_at(slot, kind, x, y, variant);
    o->column = column;
    o->row = row;
    // After this set-up frame a wall piece has moved into the reserved top and left this slot
    // free, so the returned record may be the emptied original.
    update_object(o, slot);
    return o;
}

PartRecord* list_a_part(ObjectRecord* o, int32_t position)
{
    // A position past the count or a negative entry yields null.
    if (position >= o->list_a_count || o->list_a[position] < 0) return nullptr;
    return &part_pool[o->list_a[position]];
}

int32_t count_objects(int32_t kind, int32_t first, int32_t end)
{
    int32_t n = 0;
    // Slots run over [first, end); free slots are skipped whatever kind they last held.
    for (int32_t s = first; s < end; s++)
        if (object_pool[s].state != STATE_FREE && object_pool[s].kind == kind) n++;
    return n;
}

ObjectRecord* first_object(int32_t kind, int32_t first, int32_t end)
{
    for (int32_t s = first; s < end; s++)
        if (object_pool[s].state != STATE_FREE && object_pool[s].kind == kind) return &object_pool[s];
    return nullptr;
}

int32_t count_indicators()
{
    int32_t n = 0;
    for (const InfoIndicatorRecord& r : info_indicators)
        if (r.state != 0) n++;
    return n;
}
