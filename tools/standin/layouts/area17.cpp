#include "tools/standin/area_layouts.h"

extern const char area17_layout[] =
    "size 110 16; ground 12; start 3; waves 12 32 52 72; drop 30 1; rise 44 45; "
    "oneway 56 66 9 flat; goal 86; enemy 22 1 1; enemy 42 9 2; enemy 62 14 3; "
    "enemy 82 6 4";
