#include "tools/standin/area_layouts.h"

// The mech starts near a gap that only the moving lifts cross: their spawner
// stands on the gap's left edge, level with the ground, and the lifts vanish
// past x 4464, beyond its right edge. Far on, the end elevator waits at the
// foot of a ledge too tall to jump, under the camera window that opens at
// x 6336; the drones it holds up come with the last wave, and the goal lies
// on the ledge. The elevator rises once the mech is over it and stays up: a
// mech that steps off as it rises is left at the ledge's foot, and climbs
// to the goal by the one-way step on row 11 left of the elevator.
extern const char area10_layout[] =
    "size 216 18; ground 14; start 92; waves 92 138 150 170 180 188; "
    "clear 121 136 14 17; object 120 14 218 1; "
    "roof 145 155 10 half; rise 158 45; fall 166 45; block 201 215 7 13; oneway 194 196 11 flat; "
    "object 199 14 217 1; goalzone 205 3 214 6 0; "
    "enemy 104 5 1; enemy 145 3 2; enemy 160 16 3; enemy 175 8 4; enemy 185 0 5; "
    "object 192 7 91 6; object 194 9 92 6";
