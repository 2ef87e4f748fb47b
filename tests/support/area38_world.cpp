/*
 * Builds the area-38 test world on reset_world, with the area's number, set, backdrop divisor and
 * layer-0 split. Helpers place objects in object_pool, count the live objects of a kind over a
 * slot range, and free every object of a kind with init_object.
 */
#include "support/area38_world.h"

#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "support/world.h"

void reset_area38_world(int16_t cols, int16_t rows)
{
    reset_world(cols, rows);
    area_number = 38;
    standard_set = 3;
    parallax_divisors[1] = AREA38_DEPTH;
    // Both layer-0 reserve marks are set to the split, 150.
    layer0_reserve = layer0_reserve_high = AREA38_LAYER0_SPLIT;
    layer_high[0] = 0;
    area_event_state = 0;
    area_scratch_a[0] = area_scratch_a[1] = 0.0;
    area_scratch_b[0] = area_scratch_b[1] = 0.0;
    area_scratch_c[0] = area_scratch_c[1] = 0.0;
}

ObjectRecord* new_area38_object(int slot, int32_t kind, double x, double y, int16_t frame,
                                int16_t angle)
{
    // Slots from 150 up to the first slot of layer 1 form the reserved part of layer 0 and get 1
    // as the last argument; all other slots get 0.
    bool reserved = slot >= AREA38_LAYER0_SPLIT && slot < OBJECT_LAYER_FIRST[1];
    ObjectRecord* o = new_object_in_slot(slot, kind, x, y, frame, reserved ? 1 : 0);
    o->angle = angle;
    o->angle_f = angle;
    o->column = o->row = 0;
    return o;
}

int count_area38_objects(int32_t kind, int first, int end, int16_t frame)
{
    int n = 0;
    for (int s = first; s < end; s++) {
        const ObjectRecord& o = object_pool[s];
        // A frame of -999 means any frame; otherwise the frame must match too.
        if (o.state != STATE_FREE && o.kind == kind && (frame == -999 || o.frame == frame)) n++;
    }
    return n;
}

void free_area38_objects(int32_t kind)
{
    for (ObjectRecord& o : object_pool) {
        if (o.state != STATE_FREE && o.kind == kind) init_object(&o);
    }
}
