#include "tools/standin/area_layouts.h"

extern const char area39_layout[] =
    "size 100 16; ground 12; start 3; waves 12 36 60; oneway 20 30 8 quarter; "
    "roof 40 52 6 45; goal 76; enemy 22 10 1; enemy 46 0 2; enemy 70 1 3";
