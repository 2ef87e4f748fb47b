// The routines the whole-game runs are not expected to run, each with its
// reason: those that no map can start. Keep it short and honest: a routine
// that a map can start belongs in a stand-in map, not here.
#include "routine_lists.h"

const UnreachedRoutine routines_no_map_starts[] = {
    {"part_area11_kind28", "the small follower part: the boss mechs of areas 11 and 40, the "
                           "only objects of those part tables, never attach it"},
    {"bullet_area42_kind17", "nothing in area 42 fires the shell with the smoke trail"},
    {"bullet_area17_kind18", "area 17's drifting spark shell: no routine of the area fires it"},
    {"laser_kind13", "sets 1 and 4 have no sensor, the only thing that fires enemy bullet kind 13"},
};
const int routines_no_map_starts_count =
    (int)(sizeof routines_no_map_starts / sizeof routines_no_map_starts[0]);
