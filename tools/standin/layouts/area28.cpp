#include "tools/standin/area_layouts.h"

extern const char area28_layout[] =
    "size 64 16; ground 12; start 3; waves 14; goal 40; enemy 24 5 1";
