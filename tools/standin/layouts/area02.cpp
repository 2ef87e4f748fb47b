#include "tools/standin/area_layouts.h"

extern const char area02_layout[] =
    "size 120 16; ground 12; start 3; waves 2 28 46 64 82; rise 20 45; rise 34 half; "
    "spot 30 4; fall 48 half; roof 54 64 6 45; oneway 68 76 8 half; fall 86 45; goal 96; "
    "enemy 4 26 1; enemy 40 0 2; enemy 44 27 2";
