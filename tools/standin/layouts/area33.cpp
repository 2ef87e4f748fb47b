#include "tools/standin/area_layouts.h"

extern const char area33_layout[] =
    "size 110 16; ground 12; start 3; waves 10 30 50 70; rise 24 quarter; "
    "fall 44 quarter; oneway 52 60 8 half; goal 86; enemy 20 3 1; enemy 40 8 2; "
    "enemy 60 5 3; enemy 80 7 4";
