#include "tools/standin/area_layouts.h"

// The boss (counted, asleep until it comes on screen) stands on flat ground
// with room to keep its distance and hop over the mech; the gate at column
// 72 holds the camera until it is gone, and the goal lies behind it.
extern const char area21_layout[] =
    "size 96 16; ground 12; start 3; waves 2 30; oneway 24 34 8 half; "
    "enemy 22 22 1; enemy 46 15 2 layer 0; enemy 64 24 2 counted waiting layer 2; "
    "object 72 10 76 2 param 0; goalzone 74 0 95 15 0";
