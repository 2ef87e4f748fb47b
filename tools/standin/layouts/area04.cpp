#include "tools/standin/area_layouts.h"

// A shaft 12 columns wide (10-21), as wide as the elevator (layer 3), whose
// floor starts flush with the shaft's ground (y 864) under the mech and
// rises to its stop at y 448, level with a corridor on the right (rows
// 10-12). The boss
// waits above the shaft (layer 2, counted); its fall makes the elevator drop
// 128 px, from where the mech climbs into the corridor. The corridor's gate
// (layer 3) opens once the boss is gone; the goal is behind it. Rider
// spawners release walkers onto the rising floor; two drones are held above
// it.
extern const char area04_layout[] =
    "size 40 30; ground 27; startat 15 23; arena 10 0 21 29; block 0 9 0 26; "
    "block 22 39 0 9; block 22 39 13 26; goalzone 30 10 39 12 0; object 15 28 216 1; "
    "object 15 6 153 1 counted waiting; object 12 18 90 1; object 19 14 90 1 param 2; "
    "object 13 12 91 1; object 18 10 92 1; object 25 11 204 1";
