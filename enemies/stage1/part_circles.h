// Hit circles of a boss part from a table of (radius, dx, dy): the circles
// after the table are switched off.
#pragma once

#include <cstdint>

#include "core/parts.h"

inline void set_boss_part_circles(PartRecord* part, const int16_t (*circles)[3], int32_t count)
{
    for (int32_t k = 0; k < PART_HIT_CIRCLES; k++) {
        bool used = k < count;
        part->hit_r[k] = used ? circles[k][0] : -1;
        part->hit_dx[k] = used ? circles[k][1] : 0;
        part->hit_dy[k] = used ? circles[k][2] : 0;
    }
}
