#include "tools/standin/area_layouts.h"

// A tall shaft for the final climb.
extern const char area42_layout[] =
    "size 40 60; ground 56; start 4; waves 6 12; oneway 10 16 50 flat; "
    "oneway 20 26 44 half; oneway 8 14 38 flat; oneway 21 29 32 quarter; "
    "oneway 10 16 26 flat; oneway 20 26 20 half; oneway 8 14 14 flat; goal 18";
