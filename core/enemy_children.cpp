// Child placement and list access for the scenery of the bridge areas.
#include "core/enemy_children.h"

#include "core/objects.h"
#include "core/parts.h"

// reserved and start go straight to alloc_object_slot, and reserved also goes to
// raise_object_high_water. Unlike place_child_object, no flags, directions or count are set, so
// init_object's values stay in place.
ObjectRecord* place_area_child(int32_t layer, int32_t kind, double x, double y, int16_t frame,
                               uint8_t reserved, int32_t start)
{
    if (layer < 0 || layer >= OBJECT_LAYER_COUNT) return nullptr;
    ObjectRecord* child =
        alloc_object_slot(kind + SPAWN_CODES_PER_LAYER * layer, reserved, 0, start);
    if (!child) return nullptr;
    init_object(child);
    child->state = STATE_NEW;
    raise_object_high_water(child->slot, reserved);
    child->x = x;
    child->y = y;
    child->kind = kind;
    child->column = 0;
    child->row = 0;
    child->view_margin = 32.0;
    child->frame = frame;
    return child;
}

static PartRecord* carried_part(ObjectRecord* o, int16_t index)
{
    // Indexes outside the pool, free parts and parts owned by another object all give null, so
    // callers get only parts this object still carries.
    if (index < 0 || index >= PART_POOL_SIZE) return nullptr;
    PartRecord* part = &part_pool[index];
    if (part->state == STATE_FREE || part->owner != o) return nullptr;
    return part;
}

PartRecord* list_a_entry(ObjectRecord* o, int32_t entry)
{
    // The entry is checked against both the array size and the current count before the list is
    // read.
    if (entry < 0 || entry >= OBJECT_LIST_A_SIZE || entry >= o->list_a_count) return nullptr;
    return carried_part(o, o->list_a[entry]);
}

PartRecord* list_b_entry(ObjectRecord* o, int32_t entry)
{
    if (entry < 0 || entry >= OBJECT_LIST_B_SIZE || entry >= o->list_b_count) return nullptr;
    return carried_part(o, o->list_b[entry]);
}
