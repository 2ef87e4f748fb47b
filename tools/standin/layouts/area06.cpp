#include "tools/standin/area_layouts.h"

// The distant battle's director (layer 0) starts at once; its ship leaves
// long before the goal. Two pits two rows deep are bridged by spans (layer
// 1): two plain ones at columns 15 and 18, two with pillars at 45 and 48;
// their chains rest on the ground at both ends. A large walker keeping its
// distance backs onto a mine at column 40. Two timed spawners (layer 3)
// release a drone and a suicide drone; a crate holds the AS RIFLE at level 2.
// The roof hangs from the sky: from its top a boosted jump would rise out
// over the map past wave 4.
extern const char area06_layout[] =
    "size 130 16; ground 12; start 3; waves 10 30 50 70 90 100; clear 14 19 12 13; "
    "rise 24 quarter; oneway 34 44 8 half; clear 44 49 11 12; fall 52 quarter; "
    "roof 58 70 6 45; block 58 70 0 5; spot 80 4; goalzone 106 0 129 15 0; "
    "enemy 14 25 1 layer 0; "
    "object 15 12 88 1; object 18 12 88 1; enemy 22 0 1; enemy 37 2 2; enemy 40 15 2; "
    "object 45 11 88 2 param 1; object 48 11 88 2 param 1; enemy 56 7 3; "
    "object 60 9 225 3; enemy 66 23 3 param 9; enemy 80 8 4; object 84 4 225 4 param 1; "
    "enemy 96 6 5";
