#include "tools/standin/area_layouts.h"

// A ride area, flat and repeating with its width: the flight passes
// rectangles 1-4 and ends in the arena.
extern const char area25_layout[] =
    "size 200 16; ground 12; start 4; loop; waves 20 40 80 120; arena 160 0 199 14; "
    "goal 176";
