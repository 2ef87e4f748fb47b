#include "tools/standin/area_layouts.h"

extern const char area09_layout[] =
    "size 100 16; ground 12; start 3; waves 10 30 50; oneway 20 30 8 flat; rise 36 half; "
    "fall 50 half; goal 76; enemy 20 0 1; enemy 40 5 2; enemy 60 1 3";
