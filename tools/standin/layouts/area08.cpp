#include "tools/standin/area_layouts.h"

// The view opens at column 88. A bridge of spans, then three scaffolds that
// stand alone over pits (the last, past column 164, sets the distant
// bombing going); the hidden dispenser of a missile carrier; the cliff
// spawner, whose map position puts the distant cliffs in view when the
// bombing starts; the area-4 boss met again in its band (x 5504-6080, its
// wreck bursting at y 576 on the ground), with a supply point of homing
// missiles before it; and a gate under a wall that only the boss's death
// opens, before the goal, with an emplacement's fixed heavy gun beside it.
// Walkers and a drone hold the way between the scaffolds.
extern const char area08_layout[] =
    "size 220 24; ground 18; start 96; scroll 88 0 219 23; waves 96 118 138 158 170; "
    "rise 98 45; fall 100 quarter; roof 128 138 14 45; "
    "clear 105 113 18 23; object 106 18 88 1; object 109 18 88 1 param 1; "
    "object 112 18 88 1; "
    "clear 123 125 18 23; object 124 18 219 2; "
    "clear 143 145 18 23; object 144 18 219 3 param 1; "
    "clear 165 167 18 23; object 166 18 219 4 param 2; "
    "object 112 8 218 1 param 2; object 145 14 28 3; object 176 17 87 4 param 5; "
    "object 180 3 153 5 counted waiting; object 196 16 76 5; block 196 196 0 14; "
    "goalzone 200 0 219 23 0; "
    "enemy 118 4 2; enemy 135 0 3; enemy 152 3 4; enemy 190 6 5";
