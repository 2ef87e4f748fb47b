// The follow family that places a part on its owner or its parent part, and
// the firing gates of parts.
#include "core/parts.h"

#include "core/angles.h"
#include "core/balance.h"

// The mount point scaled by the owner, mirrored by m and turned by the
// reference's angle around the reference's position.
static void mount_position(const PartRecord* part, double ref_x, double ref_y, double angle,
                           int32_t m, double* x, double* y)
{
    double s = part->owner ? part->owner->scale / 100.0 : 1.0;
    double dx = m * part->offset_x * s;
    double dy = part->offset_y * s;
    *x = rotate_x(ref_x, dx, dy, angle);
    *y = rotate_y(ref_y, dx, dy, angle);
}

// Moves 1/n of the way to the target after the part's first frame; jumps on
// its first frame, and always for an n of 1 or less.
static void ease_to(PartRecord* part, double x, double y, double n)
{
    if (part->ticks > 1 && n > 1.0) {
        part->x += (x - part->x) / n;
        part->y += (y - part->y) / n;
    } else {
        part->x = x;
        part->y = y;
    }
    part->placed = 1;
}

static void place_on_owner(PartRecord* part, bool mirrored, double n)
{
    const ObjectRecord* owner = part->owner;
    if (!owner) return;
    int32_t m = mirrored && owner->facing_row > 1 ? -1 : 1;
    double x, y;
    mount_position(part, owner->x, owner->y, owner->angle, m, &x, &y);
    ease_to(part, x, y, n);
}

static void place_on_parent(PartRecord* part, bool mirrored, double n)
{
    const PartRecord* parent = part->parent;
    if (!parent || parent->state < STATE_ACTIVE) return;
    int32_t m = mirrored && parent->facing > 1 ? -1 : 1;
    double x, y;
    mount_position(part, parent->x, parent->y, parent->angle, m, &x, &y);
    ease_to(part, x, y, n);
}

void follow_owner(PartRecord* part) { place_on_owner(part, true, 1.0); }
void follow_owner_unmirrored(PartRecord* part) { place_on_owner(part, false, 1.0); }
void follow_owner_eased(PartRecord* part, int32_t n) { place_on_owner(part, true, n); }
void follow_owner_part(PartRecord* part) { place_on_parent(part, true, 1.0); }
void follow_owner_part_unmirrored(PartRecord* part) { place_on_parent(part, false, 1.0); }
void follow_owner_part_eased(PartRecord* part) { place_on_parent(part, true, 4.0); }

// A part fires only while its owner is fully turned (facing row 0 or 3).
static bool fire_gate(PartRecord* part, int32_t threshold, int32_t cooldown)
{
    const ObjectRecord* owner = part->owner;
    if (!owner || (owner->facing_row != 0 && owner->facing_row != 3)) return false;
    if (part->fire_timer < threshold || part->cooldown > 0) return false;
    part->cooldown = (int16_t)cooldown;
    return true;
}

bool part_ready_to_fire(int32_t value, int32_t entry, PartRecord* part)
{
    int32_t interval = scale_by_difficulty(entry, value, 0);
    return fire_gate(part, interval, interval);
}

bool part_ready_to_fire_fixed(PartRecord* part, int32_t value)
{
    return fire_gate(part, scale_by_difficulty(1, 39, 0), scale_by_difficulty(1, value, 0));
}
