#include "tools/standin/area_layouts.h"

// A large walker and a walker, then a supply point with the lightning gun;
// the stage-1 boss mech waits on open ground for the mech to come into
// view; its death opens the way out.
extern const char area11_layout[] =
    "size 100 16; ground 12; start 3; waves 2 12; nogoal; oneway 24 34 8 quarter; "
    "enemy 14 2 1; enemy 24 1 1; object 36 11 87 2 param 6; enemy 60 24 2 layer 2 counted waiting";
