// Area 40: the thrust trail shared with the set-0 suicide drone.
#include "core/dispatch_standard.h"

#include "core/objects.h"
#include "core/parts.h"

constexpr int32_t TRAIL_LAST_IMAGE = 6;
constexpr int32_t TRAIL_LOOP_FIRST = 4;

// The suicide drone's thrust trail (part kind 15 of set 0, part kind 30 of
// area 40): hidden until its owner lights it (bend 1), then ignition images
// 0-3 once and a loop over 4-6, two frames each, turned with the owner.
void part_set1_kind15(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->view_margin = 96.0;
        part->state = STATE_ACTIVE;
        part->image = -1;
        part->blend = 1;
        part->blend_param = 255;
    }
    if (part->state == STATE_ACTIVE) {
        follow_owner(part);
        if (part->owner) part->angle = part->owner->angle;
        if (part->bend == 1 && part->ticks % 2 == 0) {
            part->image++;
            if (part->image > TRAIL_LAST_IMAGE) part->image = TRAIL_LOOP_FIRST;
        }
    } else if (part->state == STATE_DYING) {
        part->state = STATE_FREE;
    }
}
