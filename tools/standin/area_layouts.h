// The stand-in maps of the 43 areas, each as a few commands of a small map
// language read by standin_maps.cpp:
//
//   size W H              map size in tiles (W <= 400, H <= 100)
//   ground S              the ground's surface row at the left edge
//   rise C KIND [N]       the ground rises one row at column C; KIND 45 (one
//                         tile), half (two) or quarter (four tiles of slope);
//                         with N, N rows in a row (a long slope)
//   fall C KIND [N]       the ground falls one row at column C, the same way
//   drop C N              a ledge: the ground is N rows lower from column C
//   oneway C0 C1 R KIND   a one-way platform on row R (KIND flat, 45, half or
//                         quarter: its ends slope)
//   roof C0 C1 R KIND     a ceiling on row R whose underside slopes at its ends
//   block C0 C1 R0 R1     solid tiles
//   solid C0 C1 R0 R1     solid cells that show no tile (the floor of
//                         something drawn by itself, such as a deck)
//   clear C0 C1 R0 R1     no terrain in the box (a shaft, a pit, a gap)
//   tiles C0 C1 R0 R1     terrain drawn without collision: an object of the
//                         area writes the collision there (a floor that breaks)
//   cell L C R V          layer L's cell at (C, R) holds V (chip, code or wave)
//   spot C R              a spotlight anchored at the cell
//   start C               start point two rows above the ground at column C
//   startat C R           start point at the cell
//   facing left           the player starts facing left (else right)
//   waves C...            spawn-wave rectangles 1.. two tiles wide from these
//                         columns, the map's full height
//   arena C0 R0 C1 R1     the next spawn-wave rectangle by its corner cells
//   event C0 R0 C1 R1     the next event rectangle (wakes waiting objects)
//   cull C0 R0 C1 R1      the next cull rectangle (cullall: the cull-all one)
//   scroll C0 R0 C1 R1    the scroll limits' corner cells (else the whole map)
//   goal C                goal zone from column C to the right edge, exit right
//   goalzone C0 R0 C1 R1 [DIR]
//                         goal zone by its corner cells, with the exit
//                         direction (0 right, 256 down, 512 left, 768 up)
//                         that an opened scroll takes
//   nogoal                no goal zone: the area ends by its own rule
//   loop                  scenery that repeats with the map width (ride areas)
//   object C R CODE WAVE [counted] [param P] [waiting] [flag]
//                         an object of that spawn code in that wave; counted
//                         (the area waits for it) or a parameter 0-19 (16-19:
//                         the layer's reserved slots; 0-3 on a solid cell);
//                         waiting: it sleeps until the player comes near;
//                         flag: its wave raises the area's map flag
//   enemy C KIND WAVE [options] [layer L]
//                         an object of that kind in draw layer L (else 1),
//                         standing on the ground at column C
//
// Commands are separated by ';'. Terrain commands apply in the order given
// (a clear then a block leaves the block), after the ground profile; exactly
// one of goal, goalzone and nogoal is given. The scroll limits enclose the
// whole map unless scroll says otherwise.
#pragma once
#include <cstdint>

struct AreaLayout {
    int16_t area;
    const char *text;
};

constexpr int AREA_LAYOUT_COUNT = 43;
extern const AreaLayout area_layouts[AREA_LAYOUT_COUNT];

// Whether the area's layout has a goal zone that the walk reaches ("goal C"),
// rather than one its own rule opens ("goalzone") or none ("nogoal").
bool area_layout_walks_to_goal(int16_t area);

// The layout of each area, one file per area under layouts/.
extern const char area01_layout[];
extern const char area02_layout[];
extern const char area03_layout[];
extern const char area04_layout[];
extern const char area05_layout[];
extern const char area06_layout[];
extern const char area07_layout[];
extern const char area08_layout[];
extern const char area09_layout[];
extern const char area10_layout[];
extern const char area11_layout[];
extern const char area12_layout[];
extern const char area13_layout[];
extern const char area14_layout[];
extern const char area15_layout[];
extern const char area16_layout[];
extern const char area17_layout[];
extern const char area18_layout[];
extern const char area19_layout[];
extern const char area20_layout[];
extern const char area21_layout[];
extern const char area22_layout[];
extern const char area23_layout[];
extern const char area24_layout[];
extern const char area25_layout[];
extern const char area26_layout[];
extern const char area27_layout[];
extern const char area28_layout[];
extern const char area29_layout[];
extern const char area30_layout[];
extern const char area31_layout[];
extern const char area32_layout[];
extern const char area33_layout[];
extern const char area34_layout[];
extern const char area35_layout[];
extern const char area36_layout[];
extern const char area37_layout[];
extern const char area38_layout[];
extern const char area39_layout[];
extern const char area40_layout[];
extern const char area41_layout[];
extern const char area42_layout[];
extern const char area43_layout[];
