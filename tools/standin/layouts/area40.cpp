#include "tools/standin/area_layouts.h"

// Wider than 4480 px.
extern const char area40_layout[] =
    "size 160 16; ground 12; start 3; waves 12 40 70 100 130; rise 30 half; "
    "fall 50 half; oneway 60 70 8 flat; roof 80 92 6 quarter; goal 138; enemy 22 3 1; "
    "enemy 50 5 2; enemy 80 8 3; enemy 110 9 4";
