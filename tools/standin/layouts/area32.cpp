#include "tools/standin/area_layouts.h"

// Two pits two rows deep, each bridged by a sinking platform (layer 3) that
// gives way under the mech; beyond them the boss (layer 2, counted) sleeps
// high above the middle of its band (columns 37-65) until it comes on
// screen. The gate at column 66 under a wall (layer 3) opens once the boss
// is gone; the goal is behind it. Two crates before the pits hold the
// RAILGUN and the AS RIFLE at level 3; a few standard enemies meet the
// mech before the pits.
extern const char area32_layout[] =
    "size 80 16; ground 12; start 3; waves 2 20; clear 26 30 12 13; clear 34 38 12 13; "
    "block 66 66 0 9; goalzone 67 0 79 15 0; enemy 10 23 1 param 7 flag; "
    "enemy 14 23 1 param 1 flag; enemy 20 16 1; enemy 22 0 1; enemy 44 1 2; object 28 12 216 2; "
    "object 36 12 216 2; "
    "object 50 4 153 2 counted waiting; object 66 11 204 2";
