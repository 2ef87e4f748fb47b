#include "tools/standin/area_layouts.h"

extern const char area04_layout[] =
    "size 110 16; ground 12; start 3; waves 10 25 40 55 70 85; oneway 14 20 9 45; "
    "rise 30 half; fall 44 half; oneway 50 60 8 quarter; roof 62 72 7 half; goal 86; "
    "enemy 20 0 1; enemy 33 15 2 layer 0; enemy 36 3 2; enemy 50 7 3; enemy 66 1 4; "
    "enemy 80 16 5";
