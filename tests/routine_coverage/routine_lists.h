// The routines of the dispatch tables that the whole-game runs are not
// expected to run, each with the reason.
#pragma once

struct UnreachedRoutine {
    const char* name;
    const char* reason;
};

// Routines no map can start.
extern const UnreachedRoutine routines_no_map_starts[];
extern const int routines_no_map_starts_count;
