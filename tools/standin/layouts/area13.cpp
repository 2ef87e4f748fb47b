#include "tools/standin/area_layouts.h"

// Stage 2 opens with the carriers: the lift lowers the mech to the ground
// at y 384 (row 12) and the mech walks off to the right, where the ground
// runs on while the carriers climb away; the second carrier's exit ends the
// area long before the walk could reach the goal zone at the far end.
extern const char area13_layout[] =
    "size 96 16; ground 12; start 3; waves 2; object 9 11 24 1; object 10 11 25 1; goal 76";
