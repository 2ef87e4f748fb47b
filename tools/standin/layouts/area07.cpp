#include "tools/standin/area_layouts.h"

extern const char area07_layout[] =
    "size 110 16; ground 12; start 3; waves 12 32 52 72; rise 40 half; fall 60 half; "
    "goal 86; enemy 22 2 1; enemy 42 1 2; enemy 62 6 3";
