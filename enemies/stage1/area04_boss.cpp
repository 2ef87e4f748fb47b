// The area-4 boss: a flying machine that meets the player on the rising
// elevator. It runs the flying boss body that area 8 shares: it comes down
// into view, hovers above and beside the player within a band around the x it
// started at, and every 480 frames climbs slowly while its two hatches launch
// three pairs of homing missiles; two guns under it fire bursts while it
// hovers. Destroyed, it falls onto the elevator, bursts there and makes the
// elevator fall.
#include "core/dispatch_stage1.h"

#include <limits>

#include "enemies/stage1/flying_boss.h"

static const FlyingBossConfig area04_boss = {
    /* set_up_shift_x */ 16.0,
    /* band_from_home */ true,
    /* band_left, band_right */ -24.0, 24.0,
    /* hover_highest */ std::numeric_limits<double>::infinity(),  // no cap
    /* brake_above */ 120.0,
    /* falls_onto_lift */ true,
    /* ground_y */ 0.0,
};

void enemy_area04_kind25(ObjectRecord* record) { run_flying_boss(record, area04_boss); }
