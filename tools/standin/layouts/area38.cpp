#include "tools/standin/area_layouts.h"

extern const char area38_layout[] =
    "size 120 16; ground 12; start 3; waves 10 30 50 70 90; rise 20 half; "
    "oneway 30 42 8 45; fall 46 half; roof 52 64 6 half; rise 70 quarter; "
    "fall 84 quarter; goal 96; enemy 20 2 1; enemy 40 6 2; enemy 60 11 3; enemy 80 7 4";
