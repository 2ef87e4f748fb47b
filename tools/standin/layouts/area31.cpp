#include "tools/standin/area_layouts.h"

// The press works, first floor. A belt carrying right (layer 1) sunk flush
// into the floor, a flame nozzle in the floor and one in a ceiling (layer 3),
// a press beating down onto the walkway (layer 3), a gunner hidden in the
// floor, a fast belt standing on the floor, a press beating half a period
// later, a short belt running left. Then an arena (from column 96) closed
// by a gate under a wall (layer 3): two counted gunners, two arrow spawners
// (one announcing drones from above, one from below) and a nozzle in the
// wall; the gate opens once they and all the spawners sent are gone. The
// roof hangs from the sky: from its top a boosted jump would rise out over
// the map past wave 3.
extern const char area31_layout[] =
    "size 140 16; ground 12; start 3; waves 2 20 44 70 94; clear 10 18 12 13; "
    "roof 26 38 6 45; block 26 38 0 5; clear 81 83 12 13; block 116 116 0 9; "
    "goalzone 117 0 139 15 0; "
    "object 14 12 88 1 param 9; object 22 12 222 1 param 1; object 32 6 222 1; object 29 7 70 1; "
    "object 46 3 220 2; object 56 13 93 2 param 2; object 62 10 90 3 param 6; "
    "object 74 3 220 3 param 8; object 82 12 89 4; object 116 11 204 4; "
    "object 100 12 93 5 counted; object 108 12 93 5 counted; object 104 2 223 5 param 1; "
    "object 112 13 223 5 param 3; object 115 5 222 5 param 3";
