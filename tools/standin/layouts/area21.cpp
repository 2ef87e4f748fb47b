#include "tools/standin/area_layouts.h"

extern const char area21_layout[] =
    "size 100 16; ground 12; start 3; waves 12 36; oneway 24 34 8 half; goal 70; "
    "enemy 22 22 1; enemy 46 15 2 layer 0";
