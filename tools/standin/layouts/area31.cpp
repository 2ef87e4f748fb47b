#include "tools/standin/area_layouts.h"

extern const char area31_layout[] =
    "size 110 16; ground 12; start 3; waves 10 30 50 70; rise 20 45; fall 30 45; "
    "oneway 40 50 9 quarter; goal 86; enemy 20 6 1; enemy 40 10 2; enemy 60 11 3; "
    "enemy 80 14 4";
