#include "tools/standin/area_layouts.h"

extern const char area32_layout[] =
    "size 100 16; ground 12; start 3; waves 12 36 60; roof 40 52 6 quarter; goal 76; "
    "enemy 22 16 1; enemy 46 0 2; enemy 70 1 3";
