#include "tools/standin/area_layouts.h"

extern const char area08_layout[] =
    "size 120 18; ground 14; start 3; waves 10 26 42 58 74; rise 20 45; rise 30 quarter; "
    "roof 38 48 8 45; fall 56 45; fall 66 quarter; oneway 70 80 10 45; goal 94; "
    "enemy 20 4 1; enemy 36 11 2; enemy 52 0 3; enemy 68 3 4";
