#include "tools/standin/area_layouts.h"

// The stage's closing scene: the carriers bring the lift down over the
// ground at x 352; the mech, walked right from its start short of x 128,
// hops onto the lowered platform and stops at x 416. The explosion emitter
// rises from below the ground and the fortress stands behind; once the
// collapse has flashed the screen white the carriers climb away with the
// mech, which ends the area. The map has no goal zone.
extern const char area24_layout[] =
    "size 40 16; ground 12; start 3; waves 2; nogoal; "
    "object 10 11 24 1; object 11 11 25 1; object 20 15 27 1; object 26 7 28 1";
