#include "tools/standin/area_layouts.h"

// A scripted scene without the player: the burning ship (draw layer 2, over
// the hidden mech) drifts above the guns that bring it down; its wreck sinks
// to the bottom of the view and the scene clears the area itself.
extern const char area28_layout[] =
    "size 40 16; ground 13; start 3; arena 0 0 19 15; nogoal; "
    "object 10 6 152 1; "
    "object 5 12 89 1 param 0; object 9 12 89 1 param 1; object 13 12 89 1 param 2; "
    "object 4 12 90 1 param 0; object 8 12 90 1 param 1; object 12 12 90 1 param 2; "
    "object 15 12 90 1 param 3";
