#include "tools/standin/area_layouts.h"

// The arena of the stage's last boss: flat ground at y 576 (row 18), the
// camera held to columns 0-49 and rows 0-19, so that the boss's walk band
// (the middle of the scroll limits, 800, +/- 512) and its three buildings
// (576-1024) lie inside it. The boss (layer 1, counted) waits in the ground
// in row 30 below the middle: its set-up stands it at y 704, its whole
// picture under the ground, and its rise from there lasts past the tick of
// its last ground pieces. Its wreck opens the way on the right (the whole
// map becomes the goal) and ends the area. The goal zone beyond the held
// view is reached only through that opening. Two crates hold the RAILGUN
// and the AS RIFLE at level 3.
extern const char area35_layout[] =
    "size 70 32; ground 18; start 3; scroll 0 0 49 19; waves 2; goalzone 52 0 69 31 0; "
    "enemy 6 23 1 param 7 flag; enemy 9 23 1 param 1 flag; object 25 30 88 1 counted";
