// Area 8's boss: the flying machine of area 4 met again. It hovers in a
// fixed band of the map, never aims from higher than y 352, brakes a little
// closer above the player, and its wreck falls to the ground (there is no
// elevator here).
#include "core/dispatch_stage1.h"

#include "enemies/stage1/flying_boss.h"

static const FlyingBossConfig area08_boss = {
    /* set_up_shift_x */ 0.0,
    /* band_from_home */ false,
    /* band_left, band_right */ 5504.0, 6080.0,
    /* hover_highest */ 352.0,
    /* brake_above */ 112.0,
    /* falls_onto_lift */ false,
    /* ground_y */ 576.0,
};

void enemy_area08_kind25(ObjectRecord* record) { run_flying_boss(record, area08_boss); }
