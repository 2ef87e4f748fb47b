#include "tools/standin/area_layouts.h"

// The final boss's arena at the foot of the shaft, and the shaft above it,
// one view wide (x 128-768). The arena floor is row 97 (y 3104); column 5 is
// the shaft's left wall up to the top, with the gate (5, 86) in it at the
// height of the lift's floor. The doors (9 and 15, 97) shut the lift's
// opening over the floor, and walls too high to jump (columns 6 and 19, up
// to row 88) hold the mech over them: wherever it stands, the lift (12, 89)
// takes it when it rises through the floor, carrying it up 288 px to the
// boss's chest, where it lays its floor on row 88 between them. The right
// wall's top runs on as a catwalk on row 88 to the view's right edge, over
// the boss's feet: a mech that walks off the lift's top, or holds right
// against the wall as the lift rises, stays at the chest's height, where
// it would otherwise drop to the floor beside the boss, too low ever to get
// back up to the fight.
// Wave 2 starts over the doors' middle, from the floor up past the highest
// jump, and opens them. Wave 3 is a band across the whole shaft at the
// lift's top, out of a jump's reach from the floor: the mech enters it as
// the lift arrives, long after the doors stand still (a door sliding open
// would carry the boss off), and the first form (23, 77) comes with it,
// standing on the arena floor right of the lift. The floor runs on past the
// view, where the bomblets thrown over it land. The timetable rides the
// view's top edge through the climb.
extern const char area42_layout[] =
    "size 40 100; ground 97; startat 7 95; nogoal; scroll 4 0 23 99; "
    "block 5 5 0 96; block 6 6 88 96; block 19 19 89 96; block 19 23 88 88; arena 6 90 8 96; "
    "arena 12 88 13 96; arena 6 84 23 87; "
    "object 6 2 29 1; object 12 89 98 1; object 9 97 98 1 param 1; "
    "object 15 97 98 1 param 2; object 5 86 92 1 param 1; object 23 77 88 3";
