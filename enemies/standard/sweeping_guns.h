// The sweeping guns: the large walker variant's gun of the first set (run by
// part_set1_kind20 for its image 1) and the fourth set's sweeping cannon.
#pragma once

#include "core/parts.h"

// One active frame of the sweeping gun.
void run_sweeping_gun(PartRecord* part);
