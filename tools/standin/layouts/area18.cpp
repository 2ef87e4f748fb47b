#include "tools/standin/area_layouts.h"

extern const char area18_layout[] =
    "size 120 16; ground 12; start 3; waves 10 30 50 70; rise 22 half; fall 36 half; "
    "roof 44 56 7 half; goal 96; enemy 20 3 1; enemy 40 10 2; enemy 60 8 3; "
    "enemy 80 2 4";
