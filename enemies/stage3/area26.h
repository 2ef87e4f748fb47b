// What area 26's factory routines share.
#pragma once

#include <cstdint>

// Opens a block of the map: the graphics cells of columns c0-c1 in rows
// r0-r1 become empty (-1), and with clear_collision their collision cells
// too. Cells off the map are left alone.
void area26_open_map_cells(int32_t c0, int32_t c1, int32_t r0, int32_t r1,
                           bool clear_collision);
