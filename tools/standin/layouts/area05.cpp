#include "tools/standin/area_layouts.h"

extern const char area05_layout[] =
    "size 120 18; ground 13; start 3; waves 12 30 48 66 84; rise 16 45; rise 17 45; "
    "fall 40 45; fall 41 45; drop 60 1; oneway 64 72 10 flat; roof 76 86 7 quarter; "
    "goal 96; enemy 22 1 1; enemy 38 13 2; enemy 58 5 3; enemy 76 0 4; enemy 94 22 5; "
    "enemy 44 28 2 param 0; enemy 80 29 4 param 0";
