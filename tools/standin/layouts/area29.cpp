#include "tools/standin/area_layouts.h"

// The sky ride: the scene scrolls past a line of nine hovering aircraft
// (draw layer 3, where the fortress's touch reaches them), indexed 0-8 from
// the left. The ground lies below the kill line, so the aircraft are all
// the mech can stand on: it starts on aircraft 3, whose cell holds it until
// the aircraft is there, beside two supply points (railgun ammunition).
// Aircraft 0 calls the flying fortress, which ends the area when its weak
// point is destroyed.
extern const char area29_layout[] =
    "size 80 28; ground 25; startat 34 12; loop; arena 0 0 79 27; nogoal; "
    "object 6 17 216 1 param 0; object 13 16 216 1 param 1; object 20 17 216 1 param 2; "
    "cell 3 34 16 1; object 34 16 216 1 param 3; object 41 17 216 1 param 4; "
    "object 48 16 216 1 param 5; object 55 17 216 1 param 6; object 62 16 216 1 param 7; "
    "object 69 17 216 1 param 8; "
    "object 34 15 87 1 param 7; object 34 14 87 1 param 7";
