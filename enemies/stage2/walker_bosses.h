// What the walking bosses of areas 15 and 17 share: the way they choose
// their walking direction from the player's position, and hit circles for
// their parts.
#pragma once

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

// Sets the body's dir_x toward the x it wants to keep, by its alert timer:
// freshly alerted it remembers the player and heads for target_x; later it
// heads for the remembered x; with the timer run out it keeps its direction.
// It stops within 16 px of where it heads. Returns the direction it had.
int16_t boss_walk_direction(ObjectRecord* body, double target_x);

// Hit circles of a part from a table of (radius, dx, dy); the list ends
// after them.
void set_part_circles(PartRecord* part, const int16_t (*circles)[3], int32_t count);

// The part in the entry of the body's list A or B, or null when the entry
// is empty or the part now belongs to someone else.
PartRecord* body_list_a_part(const ObjectRecord* body, int32_t entry);
PartRecord* body_list_b_part(const ObjectRecord* body, int32_t entry);
