#include "tools/standin/area_layouts.h"

extern const char area24_layout[] =
    "size 90 16; ground 12; start 3; waves 14 30; oneway 40 50 8 half; goal 60; "
    "enemy 24 2 1; enemy 40 16 2";
