#include "tools/standin/area_layouts.h"

// The descent. The player starts on a ledge (row 50) and steps onto the
// inclined elevator (kind 24, layer 0: x 416, y 1616 after its set-up),
// which slides down-right along a 45-degree rail (the slope two rows below
// its left end) and stops at y 3088, flush with the floor (row 96), over a
// pit from which the first timetable's diving drones rise. The first
// timetable (kind 31, variant 0) and two evasive drones (kind 25) attack the
// ride. On the floor the mid-boss (kind 28, counted) waits before a gate
// (kind 26); past it a gun post and, beyond x 4480, a grenadier and two
// more evasive drones. The last arena
// (x 6400-7632) has two shafts down to the map's foot at x 6752 and 7360,
// plugged by sinking terrain blocks (kind 29) that come in wave 5; wave 6,
// entered between the shafts, brings the second timetable (variant 1: the
// boss on HARD and INSANE) and the gate that shuts the arena. The goal zone
// lies past that gate, before the wall at the map's right edge. Supply
// points on the ledge and at the last arena's entry (a railgun and a rifle
// of level 3 each) arm the mech for the two bosses.
extern const char area40_layout[] =
    "size 245 100; ground 50; start 3; drop 7 2; fall 8 45 44; clear 54 63 96 99; "
    "clear 207 214 96 99; clear 226 233 96 99; arena 0 0 9 99; waves 20 80 140 190 218; "
    "object 12 50 24 1; object 59 60 223 2; object 30 40 153 2 counted; "
    "object 44 56 153 2 counted; object 100 95 156 3 counted; object 110 94 218 3; "
    "enemy 125 5 3; enemy 175 8 4; object 150 85 153 4 counted; "
    "object 165 80 153 4 counted; object 210 96 221 5; "
    "object 229 96 221 5; object 210 84 223 6 param 1; object 238 94 218 6; "
    "object 4 49 215 1 param 7 flag; object 5 49 215 1 param 1 flag; "
    "object 203 95 215 5 param 7 flag; object 204 95 215 5 param 1 flag; "
    "block 244 244 0 95; goalzone 240 0 243 99 0";
