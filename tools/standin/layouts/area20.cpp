#include "tools/standin/area_layouts.h"

// A pit (columns 98-125) too wide to jump, inside the band x 3088-5008 in
// which the shuttle platforms live: a spawner at its left edge sends them
// right with their tops level with the ground (y 384), and one above sends
// them left at row 8, clear of a mech riding below. Before the pit stand
// the eight-wheeled car (scenery, draw layer 3), a wall sensor under the
// roof watching downward and one on the ground watching up. The goal lies
// beyond the pit.
extern const char area20_layout[] =
    "size 176 16; ground 12; start 3; waves 2 36 80 140; goalzone 150 0 175 15 0; "
    "rise 20 45; fall 24 45; oneway 30 40 8 quarter; roof 56 66 6 quarter; "
    "clear 98 125 12 15; object 96 12 217 3 param 1; object 125 8 217 3; "
    "object 46 11 219 2; object 61 7 90 2 param 1; object 86 11 90 3 param 3; "
    "enemy 18 16 1; enemy 42 5 2; enemy 70 19 2; enemy 150 7 4";
