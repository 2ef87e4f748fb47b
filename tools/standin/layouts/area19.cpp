#include "tools/standin/area_layouts.h"

// The ride on the train's roofs. The track runs at y 576 (row 18), clear of
// the kill line at y 608; the cars stand in draw layer 3 (the boss crushes
// only there) with their roofs on row 16: a tall car, flat cars, couplings
// between them (the rearmost shows the end piece) and the locomotive at the
// head, whose front is at x 7200. The first form of the boss waits behind
// the train and walks after the mech along the track; past x 7620 it falls,
// bursts at y 544 and releases the second form (counted, with its counted
// debris), which fights on the open track ahead of the train. Its wreck
// ends the area; the map has no goal zone.
extern const char area19_layout[] =
    "size 264 21; ground 18; loop; startat 203 14; waves 202; nogoal; "
    "object 186 17 217 1; object 192 16 216 1 param 3; object 195 16 216 1 param 1; "
    "object 199 16 216 1 param 3; object 202 16 216 1; object 206 16 216 1 param 3; "
    "object 209 16 216 1; object 213 16 216 1 param 3; object 216 16 216 1 param 2";
