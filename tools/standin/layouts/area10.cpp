#include "tools/standin/area_layouts.h"

extern const char area10_layout[] =
    "size 110 16; ground 12; start 3; waves 10 28 46 64; rise 30 45; drop 44 1; "
    "roof 50 60 7 half; goal 86; enemy 20 3 1; enemy 38 16 2; enemy 56 8 3; "
    "enemy 74 0 4";
