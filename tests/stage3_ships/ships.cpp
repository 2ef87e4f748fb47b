/*
 * Helpers for the ship-area tests: lists of beat frames, placing an object and running its set-up
 * at once, and counting the live objects of a kind across the pool.
 */
#include "stage3_ships/ships.h"

#include "support/hazards_world.h"

std::vector<int32_t> every(int32_t first, int32_t step, int32_t end)
{
    std::vector<int32_t> frames;
    // Example: every(2, 4, 12) gives 2, 6, 10; first at or past end gives an empty list.
    for (int32_t f = first; f < end; f += step) frames.push_back(f);
    return frames;
}

ObjectRecord* start(int32_t slot, int32_t kind, double x, double y, int16_t variant)
{
    ObjectRecord* o = spawn_at(slot, kind, x, y, variant);
    update_object(o, slot);
    return o;
}

int32_t count_kind(int32_t kind)
{
    int32_t n = 0;
    for (const ObjectRecord& o : object_pool)
        if (o.state != STATE_FREE && o.kind == kind) n++;
    return n;
}
