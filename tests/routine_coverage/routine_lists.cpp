// The routines the whole-game runs are not expected to run, each with its
// reason. The second list shrinks to nothing as the stand-in maps place the
// areas' objects: take a routine off it once a run reaches it (the coverage
// test says which).
#include "routine_lists.h"

const UnreachedRoutine routines_no_map_starts[] = {
    {"part_area11_kind28", "the small follower part: the boss mechs of areas 11 and 40, the "
                           "only objects of those part tables, never attach it"},
    {"bullet_area42_kind17", "nothing in area 42 fires the shell with the smoke trail"},
    {"bullet_area17_kind18", "area 17's drifting spark shell: no routine of the area fires it"},
};
const int routines_no_map_starts_count =
    (int)(sizeof routines_no_map_starts / sizeof routines_no_map_starts[0]);

static const char NOT_PLACED[] = "the stand-in map does not place it yet";

const UnreachedRoutine routines_not_placed_yet[] = {
    // standard kinds
    {"bullet_set1_kind04", NOT_PLACED},
    {"laser_kind13", NOT_PLACED},
    // area 37
    {"enemy_area37_kind24", NOT_PLACED},
    {"enemy_area37_kind25", NOT_PLACED},
    {"enemy_area37_kind26", NOT_PLACED},
    {"enemy_area37_kind27", NOT_PLACED},
    {"enemy_area37_kind28", NOT_PLACED},
    {"enemy_area37_kind29", NOT_PLACED},
    {"enemy_area37_kind30", NOT_PLACED},
    {"enemy_area37_kind31", NOT_PLACED},
    {"enemy_area37_kind32", NOT_PLACED},
    {"enemy_area37_kind33", NOT_PLACED},
    {"enemy_area37_kind34", NOT_PLACED},
    {"part_area37_kind24", NOT_PLACED},
    {"part_area37_kind25", NOT_PLACED},
    {"part_area37_kind26", NOT_PLACED},
    {"part_area37_kind27", NOT_PLACED},
    {"part_area37_kind28", NOT_PLACED},
    {"part_area37_kind29", NOT_PLACED},
    {"part_area37_kind30", NOT_PLACED},
    {"part_area37_kind31", NOT_PLACED},
    {"part_area37_kind32", NOT_PLACED},
    {"part_area37_kind33", NOT_PLACED},
    {"part_area37_kind34", NOT_PLACED},
    // area 39
    {"bullet_area39_kind16", NOT_PLACED},
    {"bullet_area39_kind17", NOT_PLACED},
    {"bullet_area39_kind18", NOT_PLACED},
    {"enemy_area39_kind24", NOT_PLACED},
    {"enemy_area39_kind25", NOT_PLACED},
    {"part_area39_kind24", NOT_PLACED},
    {"part_area39_kind25", NOT_PLACED},
    {"part_area39_kind26", NOT_PLACED},
    {"part_area39_kind27", NOT_PLACED},
    {"part_area39_kind28", NOT_PLACED},
    {"part_area39_kind29", NOT_PLACED},
    {"part_area39_kind30", NOT_PLACED},
    {"part_area39_kind31", NOT_PLACED},
    // area 40
    {"area40_kind26", NOT_PLACED},
    {"enemy_area40_kind24", NOT_PLACED},
    {"enemy_area40_kind25", NOT_PLACED},
    {"enemy_area40_kind27", NOT_PLACED},
    {"enemy_area40_kind29", NOT_PLACED},
    {"enemy_area40_kind30", NOT_PLACED},
    {"enemy_area40_kind31", NOT_PLACED},
    {"part_area40_kind31", NOT_PLACED},
};
const int routines_not_placed_yet_count =
    (int)(sizeof routines_not_placed_yet / sizeof routines_not_placed_yet[0]);
