#include "tools/standin/area_layouts.h"

// The boss's arena is the start of the map: it turns back toward x 560-592
// (columns 17-18) when the player gets behind it, and its wire needs the
// open sky up to y 64. The gate at column 40 holds the camera until the
// boss (counted, waiting until it is on screen) is gone; the goal lies
// behind it.
extern const char area15_layout[] =
    "size 70 16; ground 12; start 3; waves 2; goalzone 44 0 69 15 0; "
    "enemy 26 24 1 counted waiting layer 2; object 40 10 76 1 param 0; "
    "rise 48 half; fall 56 half";
