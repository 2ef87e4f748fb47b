#include "tools/standin/area_layouts.h"

extern const char area43_layout[] =
    "size 80 16; ground 12; start 3; waves 14 30; goal 50";
