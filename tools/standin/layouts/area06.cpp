#include "tools/standin/area_layouts.h"

extern const char area06_layout[] =
    "size 130 16; ground 12; start 3; waves 10 30 50 70 90 100; rise 24 quarter; "
    "oneway 34 44 8 half; fall 52 quarter; roof 58 70 6 45; spot 80 4; goal 106; "
    "enemy 20 0 1; enemy 40 7 2; enemy 60 10 3; enemy 80 8 4; enemy 14 25 1 layer 0";
