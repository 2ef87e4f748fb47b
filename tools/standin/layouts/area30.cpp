#include "tools/standin/area_layouts.h"

extern const char area30_layout[] =
    "size 110 16; ground 12; start 3; waves 10 28 46 64 82; rise 20 half; "
    "oneway 30 40 8 flat; fall 44 half; roof 50 62 7 45; goal 86; enemy 20 7 1; "
    "enemy 38 4 2; enemy 56 2 3; enemy 74 9 4"
    // A mine (its lamp is set 2's) that the large walker backs onto.
    "; enemy 59 15 3";
