#include "tools/standin/area_layouts.h"

extern const char area15_layout[] =
    "size 120 16; ground 12; start 3; waves 10 30 50 70 90; rise 18 half; rise 30 half; "
    "spot 40 3; oneway 44 52 8 45; fall 60 half; fall 70 half; roof 76 86 6 quarter; "
    "goal 96; enemy 20 8 1; enemy 40 2 2; enemy 60 16 3; enemy 80 5 4";
