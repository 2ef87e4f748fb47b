#include "tools/standin/area_layouts.h"

// Area 14's wall at columns 147-157, rows 6-10 opens by the area's event
// once the trapped message has run.
extern const char area14_layout[] =
    "size 190 14; ground 11; start 3; waves 20 50 80 110 140; rise 30 half; "
    "fall 60 half; spot 90 3; block 147 157 6 10; goal 165; enemy 30 9 1; enemy 60 14 2; "
    "enemy 90 6 3; enemy 120 3 4; enemy 150 10 5; enemy 36 24 1 param 0; "
    "enemy 96 24 3 param 3";
