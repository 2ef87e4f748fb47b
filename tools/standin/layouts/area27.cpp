#include "tools/standin/area_layouts.h"

extern const char area27_layout[] =
    "size 120 16; ground 12; start 3; waves 10 30 50 70; rise 36 half; fall 52 half; "
    "oneway 60 70 9 quarter; goal 96; enemy 20 0 1; enemy 40 1 2; enemy 60 3 3; "
    "enemy 80 8 4";
