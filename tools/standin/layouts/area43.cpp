#include "tools/standin/area_layouts.h"

// The closing scene: its script (variant 0) above the start, where the
// wreck falls across the view, and the mech that flies away; both come as
// the area opens. The scene ends the area: there is no goal.
extern const char area43_layout[] =
    "size 40 16; ground 12; start 3; waves 2; object 12 3 24 1; object 8 6 25 1; nogoal";
