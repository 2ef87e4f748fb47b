// The part pool: reset, attach into an owner's lists, and the freeing of
// parts that are no longer listed by a living owner.
#include "core/parts.h"

#include "core/angles.h"

PartRecord part_pool[PART_POOL_SIZE];

void init_part(PartRecord* part)
{
    *part = PartRecord{};
    for (int k = 0; k < PART_HIT_CIRCLES; k++) part->hit_r[k] = -1;
    part->blend_param = 255;
    part->scale = 100.0;
    part->bright = 255;
    part->bright_fixed = -1;
    part->contact = 1;
}

void clear_part_pool()
{
    for (int i = 0; i < PART_POOL_SIZE; i++) init_part(&part_pool[i]);
}

int32_t attach_part(int32_t list_pos, int32_t kind, double offset_x, double offset_y,
                    double angle, PartRecord* parent, int32_t image, ObjectRecord* owner)
{
    for (int32_t i = 0; i < PART_POOL_SIZE; i++) {
        PartRecord* part = &part_pool[i];
        if (part->state != STATE_FREE) continue;
        init_part(part);
        part->state = STATE_NEW;
        part->kind = kind;
        if (owner) {
            part->x = owner->x;
            part->y = owner->y;
            part->owner_slot = owner->slot;
        }
        part->parent = parent;
        part->list_pos = (int16_t)list_pos;
        part->offset_x = offset_x;
        part->offset_y = offset_y;
        part->owner = owner;
        part->base_angle = angle;
        part->angle = angle;
        part->view_margin = 32.0;
        part->image = image;
        return i;
    }
    return -1;
}

// A part that is still carried by the owner but no longer listed (or whose
// owner is gone) would never run again: it is freed here.
static void free_part_of(ObjectRecord* owner, int32_t index, const PartRecord* keep)
{
    if (index < 0 || index >= PART_POOL_SIZE) return;
    PartRecord* part = &part_pool[index];
    if (part == keep || part->state == STATE_FREE || part->owner != owner) return;
    init_part(part);
}

void free_owned_parts(ObjectRecord* owner)
{
    int count_a = owner->list_a_count < OBJECT_LIST_A_SIZE ? owner->list_a_count
                                                            : OBJECT_LIST_A_SIZE;
    int count_b = owner->list_b_count < OBJECT_LIST_B_SIZE ? owner->list_b_count
                                                            : OBJECT_LIST_B_SIZE;
    for (int i = 0; i < count_a; i++) free_part_of(owner, owner->list_a[i], nullptr);
    for (int i = 0; i < count_b; i++) free_part_of(owner, owner->list_b[i], nullptr);
}

// Attaches into one of the owner's lists. Returns the part index, or -1 when
// nothing was attached. A full pool frees the owner, so that an object never
// runs with a missing part.
static int32_t attach_to_list(int16_t* list, int16_t* count, int capacity, int32_t position,
                              int32_t kind, ObjectRecord* owner, double offset_x,
                              double offset_y, double angle, PartRecord* parent,
                              int32_t image)
{
    if (position < 0 || position >= capacity || !owner) return -1;
    int32_t index = attach_part(position, kind, offset_x, offset_y, angle, parent, image, owner);
    if (index < 0) {
        owner->state = STATE_FREE;
        return -1;
    }
    int32_t replaced = list[position];
    list[position] = (int16_t)index;
    if (*count < position + 1) *count = (int16_t)(position + 1);
    // The part that held this position is unlisted now; free it unless the
    // new part hangs on it.
    if (replaced != index) free_part_of(owner, replaced, parent);
    return index;
}

PartRecord* attach_part_to_list_a(int32_t position, int32_t kind, ObjectRecord* owner,
                                  double offset_x, double offset_y, double angle,
                                  PartRecord* parent, int32_t image)
{
    if (!owner) return nullptr;
    int32_t index = attach_to_list(owner->list_a, &owner->list_a_count, OBJECT_LIST_A_SIZE,
                                   position, kind, owner, offset_x, offset_y, angle, parent,
                                   image);
    if (index < 0) return nullptr;
    part_pool[index].bright = PART_BRIGHT_LIST_A;
    return &part_pool[index];
}

int32_t attach_part_to_list_b(int32_t position, int32_t kind, ObjectRecord* owner,
                              double offset_x, double offset_y, double angle,
                              PartRecord* parent, int32_t image)
{
    if (!owner) return -1;
    return attach_to_list(owner->list_b, &owner->list_b_count, OBJECT_LIST_B_SIZE, position,
                          kind, owner, offset_x, offset_y, wrap_angle_f(angle), parent, image);
}
