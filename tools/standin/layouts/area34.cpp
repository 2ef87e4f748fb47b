#include "tools/standin/area_layouts.h"

// Scaffolds (layer 1) fill pits two rows deep and give way under the mech:
// whole ones that leave their side pieces, and a bare one at column 48.
// A heavy spider waits on the flat beyond the third pit.
// The arena before the gate at column 152 (under a wall, layer 3) holds the
// timed spawners (layer 3): drones and carriers dropped from above, and two
// arrow spawners above the floor whose walkers drop in and head for the
// gate, one at column 135 (x 4336, the near order), one at column 146
// (x 4688, the far order); the gate opens once the spawners and all they sent are gone. The
// last scaffold, at column 166, starts the area's event; the goal lies
// beyond it.
extern const char area34_layout[] =
    "size 190 16; ground 12; start 3; waves 2 40 80 120 154; clear 17 19 12 13; "
    "clear 47 49 12 13; clear 89 91 12 13; clear 165 167 12 13; rise 60 half; "
    "fall 70 half; block 152 152 0 9; goalzone 170 0 189 15 0; object 18 12 91 1; "
    "object 48 12 91 2 param 1; object 90 12 91 3; enemy 105 14 3; object 152 11 204 3; "
    "object 138 2 216 4; object 144 2 217 4 param 1; object 135 9 218 4; "
    "object 146 9 218 4; object 166 12 91 5";
