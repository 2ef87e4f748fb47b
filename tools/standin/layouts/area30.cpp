#include "tools/standin/area_layouts.h"

// The aircraft carries the mech in from the left until the third shell
// brings it down onto the ground line (y 720, the top of row 23 less the
// aircraft's half height); the mech is thrown ahead and fights on foot.
// Past the landing the arrow spawners bring their drones in from above and
// from below, and the gate ahead opens once they are all gone.
extern const char area30_layout[] =
    "size 140 26; ground 23; start 3; arena 0 0 9 25; waves 100; goal 118; "
    "object 6 12 88 1; "
    "object 104 12 89 2 param 1; object 108 12 89 2 param 1; object 106 24 89 2 param 3; "
    "object 113 21 76 2"
    // A mine (its lamp is set 2's) that the large walker backs onto.
    "; enemy 96 2 1; enemy 99 15 1";
