#include "tools/standin/area_layouts.h"

// Under a low ceiling (row 11) a block (param 2) falls where the mech walks
// beneath it, by a two-way cannon hanging from the ceiling. A small lift at
// column 38 (layer 3), behind two stacked walls, carries the mech 11 rows up
// onto the upper level (row 9), with two missile launchers (layer 0) on the
// floor below it. Up there, under the ceiling at row 0, two cannons and a
// block that falls in front of the mech (param 1). Then an arena between
// two gates (layer 3): the side dispenser at column 94 and the one dropping
// enemies from row 1 at column 84, a mine where those land; the exit gate at
// column 96 under a wall up to the top opens once they and all they
// released are gone.
extern const char area05_layout[] =
    "size 118 24; ground 20; start 3; waves 10 30 42 66 74; roof 12 28 11 quarter; "
    "block 40 117 9 19; roof 44 66 0 quarter; oneway 76 82 5 flat; block 96 96 0 5; "
    "goalzone 99 0 117 23 0; object 18 19 91 1 param 2; object 24 12 89 1; "
    "enemy 22 1 1; object 38 9 216 2; object 28 19 26 2; object 33 19 26 2; "
    "enemy 34 0 2; enemy 35 13 2; object 35 18 77 2; object 49 1 89 3; "
    "object 61 1 89 3; object 55 8 91 3 param 1; object 64 8 65 3; "
    "object 71 7 204 4 param 4; object 96 7 204 4; object 94 8 92 5 param 2; "
    "object 84 1 93 5 param 1; object 84 8 79 5";
