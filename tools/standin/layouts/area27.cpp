#include "tools/standin/area_layouts.h"

// The run ahead of the fire, with a supply point (a railgun) at the start.
// The wall of fire waits behind the start; the
// series spawners in the ceiling and the floor bring their enemies in with
// warning arrows, the pair and single spawners further on wait for the
// crowd to thin. At the end of the landing a hovering aircraft takes the
// mech on board and carries it over the gap to the goal beyond, with its
// escort alongside; the fire catches up once the mech is carried away.
extern const char area27_layout[] =
    "size 112 16; ground 12; start 4; arena 0 0 8 15; waves 24; "
    "clear 84 111 12 15; "
    "object 0 6 217 1; "
    "object 14 1 92 1; object 18 13 92 1 param 1; "
    "object 40 1 92 2 param 2; object 50 8 93 2; "
    "object 10 10 30 1; object 34 10 30 1 param 2; object 60 10 30 1 param 1; "
    "object 86 13 88 2; object 96 6 90 2; "
    "enemy 7 23 1 param 7; enemy 30 3 2; "
    "goalzone 96 0 111 14 0";
