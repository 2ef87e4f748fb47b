#include "tools/standin/area_layouts.h"

// The ground is at y 576 (row 18), just under the shells' ground line at
// y 568. The bridge spans a trench at columns 10-15 (its gap band is x
// 320-512); it gives way under the player, who climbs out of the trench.
// The boss (counted) fights beyond it; the gate at column 62 holds the
// camera until the boss's wreck has landed, and the goal lies behind it.
extern const char area17_layout[] =
    "size 90 22; ground 18; start 3; waves 2 20; clear 10 15 18 20; "
    "object 12 18 217 1; enemy 45 24 2 counted layer 2; object 62 16 76 2 param 0; "
    "goalzone 64 0 89 21 0; rise 70 45; oneway 74 80 15 flat; drop 84 1";
