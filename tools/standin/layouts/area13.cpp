#include "tools/standin/area_layouts.h"

extern const char area13_layout[] =
    "size 80 16; ground 12; start 3; waves 16; goal 56; enemy 26 1 1";
