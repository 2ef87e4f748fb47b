#include "tools/standin/area_layouts.h"

extern const char area34_layout[] =
    "size 120 18; ground 14; start 3; waves 10 30 50 70 90; rise 20 45; rise 32 half; "
    "rise 44 quarter; roof 52 62 6 45; fall 70 45; fall 80 half; fall 90 quarter; "
    "goal 96; enemy 20 4 1; enemy 40 2 2; enemy 60 9 3; enemy 80 6 4";
