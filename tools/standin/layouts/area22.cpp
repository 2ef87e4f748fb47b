#include "tools/standin/area_layouts.h"

// The arena: a floor of six breakable sections (draw layer 3; their tiles
// are drawn, their collision is theirs) over a pit (columns 20-37) with
// steps to climb out at its right. The six tentacle arms (variants 0-5)
// wait under the sections; the boss controller (counted) stands on the
// ground beyond with its core at y 368. Spawn wave 2, entered at the pit's
// edge, starts the fight (no later wave follows: it would stop the orders).
// The gate at column 52 holds the camera until the boss is dead; the goal
// lies behind it.
extern const char area22_layout[] =
    "size 90 24; ground 14; start 3; waves 2 18; goalzone 54 0 89 23 0; "
    "rise 8 half; fall 12 half; drop 20 5; drop 34 -2; drop 38 -3; "
    "tiles 20 37 14 16; block 52 52 0 10; "
    "object 21 14 216 1; object 24 14 216 1; object 27 14 216 1; object 30 14 216 1; "
    "object 33 14 216 1; object 36 14 216 1; "
    "object 21 16 154 1; object 24 16 154 1 param 1; object 27 16 154 1 param 2; "
    "object 30 16 154 1 param 3; object 33 16 154 1 param 4; object 36 16 154 1 param 5; "
    "object 44 13 217 1 counted; object 52 12 76 2 param 0; "
    "enemy 6 1 1; enemy 14 9 1";
