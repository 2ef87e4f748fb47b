// Area 38: the routines that the battle's files share.
#pragma once

#include <cstdint>

struct ObjectRecord;

// The cells that the fortified wall's burst clears, from its spawn cell
// (column, row): its barrier's lower rows.
constexpr int16_t AREA38_WALL_CLEARED_CELLS[][2] = {{0, 1}, {1, 1}, {2, 1}, {0, 2},
                                                    {1, 2}, {2, 2}, {0, 3}, {1, 3}};

// A distant trooper of either side (enemy kind 25, allied kind 26 below the
// aircraft's variants).
void run_area38_trooper(ObjectRecord* record, bool enemy);
