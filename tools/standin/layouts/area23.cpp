#include "tools/standin/area_layouts.h"

extern const char area23_layout[] =
    "size 110 18; ground 14; start 3; waves 12 30 48 66; rise 24 45; rise 25 45; "
    "roof 40 50 7 45; fall 60 quarter; goal 86; enemy 22 6 1; enemy 40 3 2; "
    "enemy 58 10 3; enemy 76 8 4";
