#include "tools/standin/area_layouts.h"

extern const char area03_layout[] =
    "size 100 18; ground 14; start 4; waves 12 30 48 66; rise 18 quarter; "
    "rise 30 quarter; drop 44 2; roof 50 60 8 quarter; fall 64 quarter; goal 76; "
    "enemy 22 0 1; enemy 24 22 1; enemy 40 1 2; enemy 58 8 3; enemy 74 6 4; "
    "enemy 44 24 2 param 0; enemy 62 25 3 param 1";
