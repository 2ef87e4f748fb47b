#include "tools/standin/area_layouts.h"

// The track runs at y 992 (row 31), where the train boss lands. A pit at
// columns 100-115 is crossed on three platforms hanging from chains, which
// fall once stood on. Then the waiting train: two cars with their couplings
// and, at its head, the riding car (variant 2) across the ride lines at x
// 4448 and 4512. The camera stops at x 4640; the goal zone begins just short
// of it, so the mech reaches it only riding, is then carried out of view and
// the car calls in the boss. The area ends once the cars and the boss are
// gone.
extern const char area18_layout[] =
    "size 160 34; ground 31; start 3; waves 10 30 50 70 90; scroll 0 0 144 33; "
    "rise 22 half; fall 36 half; roof 44 56 26 half; clear 100 115 31 33; "
    "object 103 31 216 5; object 107 31 216 5; object 111 31 216 5; "
    "object 128 30 217 5; object 131 30 217 5 param 1; object 134 30 217 5; "
    "object 137 30 217 5 param 1; object 140 30 217 5 param 2; goalzone 143 0 159 33 0; "
    "enemy 20 3 1; enemy 40 10 2; enemy 60 8 3; enemy 80 2 4";
