#include "tools/standin/area_layouts.h"

// The crane factory, with a supply point (a railgun) at the start. The crane's carriage hangs from
// the ceiling with its three armour blocks in reach of the mech's guns; once they are destroyed it
// runs 544 px right and drops its load through the floor hatch (two halves over a shallow pit,
// opening while the crane runs and shutting when the load has fallen), which opens the gate beyond.
// Wall pieces burst and let standard enemies out on the way to the goal, under a ceiling that the
// closing blast breaks open once the area is cleared.
extern const char area26_layout[] =
    "size 86 20; ground 17; start 3; waves 2 24 50; spot 26 3; "
    "clear 28 38 17 18; block 0 85 0 1; block 60 85 12 13; "
    "object 14 8 88 1; object 28 17 89 1 param 0; object 38 17 89 1 param 1; "
    "object 46 15 91 1; "
    "object 52 7 92 3; object 57 6 93 3 param 9; "
    "object 70 16 218 3; "
    "enemy 6 23 1 param 7; enemy 20 10 2; enemy 44 5 2; "
    "goalzone 64 2 85 18 0";
