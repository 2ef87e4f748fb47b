#include "tools/standin/area_layouts.h"

// The ride: the vehicle (layer 1) waits, drives right crushing the walkers
// of wave 2 and rams the wall at column 44 (layer 1, so that its crush test
// reaches it); the mech jumps out ahead and lands near column 64. The rest
// is walked, past a crate with the AS RIFLE. The roof hangs from the sky:
// from its top a boosted jump would rise out over the map past wave 4.
extern const char area02_layout[] =
    "size 120 16; ground 12; start 3; waves 2 12 46 64 82; rise 20 45; rise 34 half; "
    "spot 30 4; fall 48 half; roof 54 64 6 45; block 54 64 0 5; oneway 68 76 8 half; "
    "fall 86 45; goal 96; "
    "enemy 4 26 1; enemy 24 0 2; enemy 31 1 2; enemy 40 0 2; enemy 44 27 2; "
    "enemy 72 23 4 param 1; enemy 80 0 4; enemy 90 8 5";
