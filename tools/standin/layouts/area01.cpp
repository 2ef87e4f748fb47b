#include "tools/standin/area_layouts.h"

// The scripted opening: the carriers (scenery of layer 0) land, the lift
// takes the vehicle with the mech down to the floor at row 12 and the
// vehicle drives off to the right, which ends the area. The carried mech
// never reaches the goal zone at the map's right end.
extern const char area01_layout[] =
    "size 64 16; ground 12; start 3; waves 2; object 9 11 24 1; object 10 11 25 1; "
    "goalzone 56 0 63 15 0";
