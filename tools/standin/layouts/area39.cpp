#include "tools/standin/area_layouts.h"

// The boss on the breakable floor: the floor's top at y 576 (row 18), its
// six blocks (kind 25, layer 3) centred on columns 0, 3, ..., 15 of row 19,
// each three tiles square, with solid ground under them so that a broken
// block leaves a pit. The boss (kind 24, layer 2, counted) walks in from the
// right; the player starts on the left of the floor, by three supply points
// (two railguns and a rifle, of level 3) for the weak point's 28000 hit
// points. The view keeps to the arena (columns 0-23) until the wreck's
// landing opens the way on the right, to the goal zone past it.
extern const char area39_layout[] =
    "size 32 22; ground 18; start 4; scroll 0 0 23 21; arena 0 0 23 21; object 0 19 217 1; "
    "object 3 19 217 1; object 6 19 217 1; object 9 19 217 1; object 12 19 217 1; "
    "object 15 19 217 1; object 20 17 152 1 counted; object 4 17 215 1 param 7 flag; "
    "object 5 17 215 1 param 7 flag; object 6 17 215 1 param 1 flag; "
    "goalzone 28 0 31 21 0";
