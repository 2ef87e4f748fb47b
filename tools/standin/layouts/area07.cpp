#include "tools/standin/area_layouts.h"

// The walking boss stands some 700 px tall on its legs, so the mech crosses
// the area on a road high above the valley floor that the boss walks: road
// strips one row thick joined by three bridges of spans (the middle one on
// pillars). The boss drops in behind the mech once it has passed column 40,
// clear of the road's left end, and strides after it along the valley; its
// death opens the way out. A supply point at the start holds a railgun, and
// a wall closes the valley's right end.
extern const char area07_layout[] =
    "size 400 31; ground 28; startat 20 10; waves 20 40; nogoal; rise 150 half; fall 170 half; "
    "block 16 45 12 12; block 55 130 12 12; block 140 210 12 12; block 223 399 12 12; "
    "object 47 12 88 1; object 50 12 88 1; object 53 12 88 1; "
    "object 132 12 88 1 param 1; object 135 12 88 1 param 1; object 138 12 88 1 param 1; "
    "object 212 12 88 1; object 215 12 88 1 param 1; object 218 12 88 1; "
    "object 221 12 88 1; "
    "block 398 399 13 27; object 24 11 87 1 param 7; object 30 11 65 1; object 36 11 70 1; "
    "object 3 2 153 2 counted";
