#include "tools/standin/area_layouts.h"

// The convoy, a ride area whose scenery loops with the map's width. The
// player fights on the deck of the near carrier (kind 24, layer 0; x 1088
// after its set-up): the deck is the carrier's own box and a strip of solid
// cells that shows no tile (row 18, top at y 576, the floor the boss's
// flight keeps above), which the carrier clears when it breaks up; the view
// keeps to the deck. The timetable (kind 30, layer 3) stands above the deck
// at y 400, its releases coming in from x 96..2272. Once the boss and every
// wave are beaten the carrier falls with the player to y 2256: the map is
// 76 rows deep and open below the deck. Two supply points on the deck (a
// railgun and a rifle, both of level 3) arm the mech for the boss. No goal
// zone: the carrier's crash clears the area.
extern const char area37_layout[] =
    "size 72 76; ground 73; loop; startat 28 16; scroll 20 0 47 75; solid 20 47 18 18; "
    "arena 0 0 71 75; object 34 19 24 1; object 34 12 222 1; object 30 17 215 1 param 7 flag; "
    "object 32 17 215 1 param 1 flag; nogoal";
