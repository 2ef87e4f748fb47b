#include "tools/standin/area_layouts.h"

// The upper floor (row 12) ends at a wall (columns 43-45): the way on is the
// shaft at columns 39-42, 13 rows deep (416 px), down which the elevator
// placed at its bottom cell (40, 25) carries the mech to a corridor (rows
// 20-24) under the upper floor. There the three spawners of wave 2 send
// their enemies, and a gate at column 100 (its cells 22-24, a block above
// it) shuts the way to the goal until they are all gone.
extern const char area41_layout[] =
    "size 130 30; ground 12; start 3; waves 4; arena 45 20 46 24; clear 39 42 12 25; "
    "clear 43 129 20 24; block 43 45 3 11; block 100 100 20 21; goalzone 103 20 128 24 0; "
    "enemy 22 1 1; object 40 25 24 1; object 78 23 25 2 param 1; object 84 23 26 2 param 2; "
    "object 90 23 27 2 param 2; object 100 23 76 1 param 0"
    // Set 3's smoke clouds of three sizes drifting over the upper floor.
    "; enemy 24 14 1 layer 0; enemy 27 16 1 layer 0 param 1; enemy 30 18 1 layer 0 param 2";
