#include "tools/standin/area_layouts.h"

// The climb: steps of three rows up to the top of the map while the fire
// front (draw layer 3) rises from below it. Flame nozzles sit in two of the
// steps, blowing left along the step below, and under the roof and a block
// over the top path, blowing down (the second of the early group); they
// open when the mech enters the event area at the foot of the climb. The
// goal lies at the top.
extern const char area23_layout[] =
    "size 88 48; ground 44; start 3; waves 2 30; event 4 0 5 47; goalzone 66 0 87 10 0; "
    "drop 10 -3; drop 14 -3; drop 18 -3; drop 22 -3; drop 26 -3; drop 30 -3; drop 34 -3; "
    "drop 38 -3; drop 42 -3; drop 46 -3; drop 50 -3; rise 54 45; fall 62 quarter; "
    "roof 56 60 6 45; object 36 46 216 1; "
    "object 18 36 89 1 param 2; object 34 24 89 1 param 2; object 58 6 89 1 param 1; "
    "object 65 6 89 1 param 3; enemy 22 6 1; enemy 40 10 2";
