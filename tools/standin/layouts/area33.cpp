#include "tools/standin/area_layouts.h"

// The press works, second floor. A looped belt carrying right (layer 1)
// bridges a pit; a fast looped belt running left hangs overhead. Gunners
// hidden in the floor rise one and two steps; a press waits for the mech
// and strikes faster once; flame nozzles (layer 3) in a ceiling, in a bump
// of the floor and in both walls of a low block; a small fast belt on the
// floor; a press beating half a period late. Then an arena (from column 96)
// closed by a gate under a wall (layer 3): two counted gunners and two
// arrow spawners; the gate opens once they and all the spawners sent are
// gone. The ceiling over the nozzle hangs from the sky: from its top a
// boosted jump would rise out over the map past wave 4, the gate's.
extern const char area33_layout[] =
    "size 140 16; ground 12; start 3; waves 2 22 44 70 94; clear 12 20 12 13; "
    "roof 54 64 6 45; block 54 64 0 5; block 78 80 10 11; block 116 116 0 9; "
    "goalzone 117 0 139 15 0; "
    "object 16 12 88 1 param 10; object 26 5 91 1 param 7; object 30 13 93 1 param 1; "
    "object 36 13 93 1 param 2; object 46 3 220 2 param 12; object 59 6 222 2; "
    "object 68 11 222 3 param 5; object 76 11 222 3 param 3; object 82 11 222 3 param 2; "
    "object 86 10 90 3; object 90 3 220 4 param 8; object 116 11 204 4; "
    "object 100 12 93 5 counted; object 110 12 93 5 counted; object 104 2 223 5 param 1; "
    "object 112 13 223 5 param 3";
