#include "tools/standin/area_layouts.h"

extern const char area22_layout[] =
    "size 100 18; ground 14; start 3; waves 12 30 48; rise 20 half; rise 40 half; "
    "oneway 50 60 9 flat; goal 76; enemy 22 1 1; enemy 40 9 2; enemy 58 14 3";
