// The stand-in maps of the 43 areas, each as a few commands of a small map
// language read by standin_maps.cpp:
//
//   size W H              map size in tiles (W <= 400, H <= 100)
//   ground S              the ground's surface row at the left edge
//   rise C KIND           the ground rises one row at column C; KIND 45 (one
//                         tile), half (two) or quarter (four tiles of slope)
//   fall C KIND           the ground falls one row at column C, the same way
//   drop C N              a ledge: the ground is N rows lower from column C
//   oneway C0 C1 R KIND   a one-way platform on row R (KIND flat, 45, half or
//                         quarter: its ends slope)
//   roof C0 C1 R KIND     a ceiling on row R whose underside slopes at its ends
//   block C0 C1 R0 R1     solid tiles
//   spot C R              a spotlight anchored at the cell
//   start C               start point two rows above the ground at column C
//   facing left           the player starts facing left (else right)
//   waves C...            spawn-wave rectangles 1.. two tiles wide from these
//                         columns, the map's full height
//   arena C0 R0 C1 R1     the next spawn-wave rectangle by its corner cells
//   goal C                goal zone from column C to the right edge, exit right
//   loop                  scenery that repeats with the map width (ride areas)
//   object C R CODE WAVE [counted] [param P]
//                         an object of that spawn code in that wave
//   enemy C KIND WAVE [counted] [param P] [layer L]
//                         an object of that kind in draw layer L (else 1),
//                         standing on the ground at column C
//
// Commands are separated by ';'. The scroll limits enclose the whole map.
#pragma once
#include <cstdint>

struct AreaLayout {
    int16_t area;
    const char *text;
};

constexpr int AREA_LAYOUT_COUNT = 43;
extern const AreaLayout area_layouts[AREA_LAYOUT_COUNT];
