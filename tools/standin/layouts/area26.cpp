#include "tools/standin/area_layouts.h"

extern const char area26_layout[] =
    "size 120 16; ground 12; start 3; waves 10 30 50 70 90; spot 26 3; rise 30 quarter; "
    "rise 40 quarter; oneway 48 56 8 45; fall 60 quarter; fall 70 quarter; "
    "roof 76 88 6 half; goal 96; enemy 20 10 1; enemy 40 11 2; enemy 60 14 3; "
    "enemy 80 16 4";
