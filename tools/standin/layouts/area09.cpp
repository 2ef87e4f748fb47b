#include "tools/standin/area_layouts.h"

// A shaft nearly the map's full height, as wide as the sinking elevator that
// waits at the top flush with the ground; the spider boss hangs above it.
// The shaft's right wall is solid from the sky to a tunnel at the bottom,
// whose floor is level with the elevator only once the spider's fall has
// made it crash there: the goal lies in that tunnel. A supply point with a
// railgun lies on the way to the elevator.
extern const char area09_layout[] =
    "size 48 100; ground 20; start 3; waves 2; rise 6 half; fall 10 half; "
    "oneway 3 8 16 flat; clear 15 26 20 96; block 27 47 0 19; clear 27 46 94 96; "
    "goalzone 40 94 46 96 0; object 20 21 216 1; object 20 1 153 1; object 12 19 87 1 param 7";
