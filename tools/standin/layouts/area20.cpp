#include "tools/standin/area_layouts.h"

extern const char area20_layout[] =
    "size 120 16; ground 12; start 3; waves 10 30 50 70 90; rise 20 45; "
    "oneway 30 40 8 quarter; fall 50 45; roof 56 66 6 quarter; goal 96; enemy 20 16 1; "
    "enemy 40 5 2; enemy 60 19 3; enemy 80 7 4";
