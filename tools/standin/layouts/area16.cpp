#include "tools/standin/area_layouts.h"

extern const char area16_layout[] =
    "size 110 16; ground 12; start 3; waves 10 28 46 64 82; rise 24 quarter; "
    "fall 40 quarter; oneway 48 58 9 half; roof 62 72 7 45; goal 86; enemy 20 19 1; "
    "enemy 38 7 2; enemy 56 22 3; enemy 74 15 4 layer 0; enemy 22 24 1 param 0; "
    "enemy 40 25 2 param 0; enemy 58 26 3 param 0"
    // Set 1's wall sensor and two wall guns, all in the ground pointing up:
    // the guns come out while the sensor's alarm runs.
    "; enemy 76 17 4 param 3; enemy 79 18 4 param 3; enemy 82 18 4 param 3";
