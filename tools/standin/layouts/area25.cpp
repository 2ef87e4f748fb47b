#include "tools/standin/area_layouts.h"

// A ride area, flat and repeating with its width. The carrier at the start
// lifts the mech to its deck and launches it; the flight window then passes
// rectangles 1-4 (the flyers come with waves 2 and 3, and leave at wave 4)
// and the flight ends in the arena of rectangle 5, which holds the goal.
extern const char area25_layout[] =
    "size 112 16; ground 13; start 4; loop; waves 12 26 44 62; arena 80 0 111 15; "
    "goal 88; "
    "object 13 12 25 1; object 24 9 26 1; "
    "object 28 10 91 2; object 29 10 91 2 param 1; object 30 10 91 2 param 2; "
    "object 31 10 91 2 param 3; object 36 10 91 2; object 37 10 91 2 param 1; "
    "object 32 4 93 2; object 34 11 93 2; "
    "object 46 10 92 3; object 48 10 92 3 param 1; object 50 4 94 3; object 52 11 93 3; "
    "object 54 10 91 3; object 55 10 91 3 param 1; object 56 10 91 3 param 2; "
    "object 57 10 91 3 param 3; object 58 10 91 3; object 59 10 91 3 param 1";
