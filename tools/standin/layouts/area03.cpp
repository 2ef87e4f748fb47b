#include "tools/standin/area_layouts.h"

// An arena between two gates (layer 3). The entry gate at column 69 stands
// open and closes behind the mech; the exit gate at column 92, under a wall
// up to the map's top, opens once the dispensers (the side one at column 90,
// the one dropping enemies from row 4 at column 80) and all they released
// are gone. The captive message shows as the arena starts; a mine lies where
// the dropped enemies land and one in the side dispenser's path. A crate
// with the MISSILE.
extern const char area03_layout[] =
    "size 116 18; ground 14; start 4; waves 8 30 48 72; rise 18 quarter; "
    "rise 30 quarter; drop 44 2; roof 50 60 8 quarter; fall 64 quarter; "
    "block 92 92 0 11; goalzone 95 0 115 17 0; enemy 12 23 1 param 5; enemy 22 0 1; "
    "enemy 40 1 2; enemy 58 8 3; object 69 13 204 3 param 4; object 92 13 204 3; "
    "enemy 74 22 4; enemy 90 24 4 param 2; object 80 4 89 4 param 1; enemy 80 15 4; "
    "enemy 86 15 4";
