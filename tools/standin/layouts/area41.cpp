#include "tools/standin/area_layouts.h"

extern const char area41_layout[] =
    "size 110 16; ground 12; start 3; waves 10 30 50 70; rise 24 45; fall 40 45; "
    "oneway 50 60 9 half; goal 86; enemy 20 4 1; enemy 40 2 2; enemy 60 6 3; "
    "enemy 80 11 4"
    // Set 3's smoke clouds of three sizes drifting over the ground.
    "; enemy 30 14 2 layer 0; enemy 33 16 2 layer 0 param 1; enemy 36 18 2 layer 0 param 2";
