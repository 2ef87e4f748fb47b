#include "tools/standin/area_layouts.h"

// Wide enough for the camera and the strike of the wall fight (x up to
// 7520): the arena floor is row 23; the wall placed at cell (147, 16) stands
// on a foot three rows high (from column 147 the ground is row 20) with its
// barrier above (rows 10-19, of which it clears 17-19 when it bursts), so
// that all three cannons show in front of it. Wave 3 at column 135 shuts the
// camera in front of the wall; the goal lies beyond it. The distant battle's
// controllers come with wave 1: the batteries (variant 0), the burning
// points (2) and the front line (4), which raises the allied aircraft.
// Two large walkers come on the way, the second with its rocket gun.
extern const char area38_layout[] =
    "size 236 28; ground 23; start 3; waves 8 60 135; drop 147 -3; block 147 149 10 19; "
    "oneway 30 40 19 45; goalzone 215 0 235 27 0; enemy 24 2 1; enemy 50 6 1; "
    "enemy 64 2 2 param 1; enemy 80 11 2; enemy 110 7 2; object 36 8 24 1 param 0; "
    "object 131 10 24 1 param 2; object 16 8 24 1 param 4; object 147 16 96 1";
