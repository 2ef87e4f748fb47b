#include "tools/standin/area_layouts.h"

extern const char area11_layout[] =
    "size 100 16; ground 12; start 3; waves 12 40; oneway 30 40 8 quarter; goal 70; "
    "enemy 22 1 1; enemy 50 0 2";
