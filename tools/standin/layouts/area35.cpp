#include "tools/standin/area_layouts.h"

extern const char area35_layout[] =
    "size 100 16; ground 12; start 3; waves 12 36; oneway 24 34 8 45; goal 70; "
    "enemy 22 10 1; enemy 46 11 2";
