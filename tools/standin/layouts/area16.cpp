#include "tools/standin/area_layouts.h"

// The last wave's rectangle (column 64) shuts the player into an arena with
// the gate at column 82 and the three dispensers ahead, their enemies
// heading left (parameter 2). The gate opens once the dispensers are done
// and everything they released is gone; the goal lies behind it. The roof
// hangs from the sky: from its top a boosted jump would rise out over the
// map past wave 3.
extern const char area16_layout[] =
    "size 110 16; ground 12; start 3; waves 10 28 46 64; rise 24 quarter; "
    "fall 40 quarter; oneway 48 58 9 half; roof 30 38 7 45; block 30 38 0 6; "
    "goalzone 84 0 109 15 0; "
    "enemy 20 19 1; enemy 38 7 2; enemy 56 22 3; enemy 74 15 4 layer 0; "
    "object 82 10 76 4 param 0; object 78 8 152 4 param 2; object 76 5 153 4 param 2; "
    "object 80 11 90 4 param 2"
    // Set 1's wall sensor and two wall guns, all in the ground pointing up
    // inside the arena: the guns come out while the sensor's alarm runs.
    "; enemy 70 17 4 param 3; enemy 73 18 4 param 3; enemy 76 18 4 param 3";
