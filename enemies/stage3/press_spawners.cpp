// The arrow spawners of the press works (areas 31 and 33) are the area-30
// spawners: warning arrows at counts 0 and 120, a standard kind-7 enemy from
// the same side at counts 60 and 180, then the spawner ends. Like every
// timed spawner, its count holds while a trapped message is being typed.
// Its fields are the area-30 spawner's (area30.cpp): phase the frames
// counted, counter_b dir_y of its enemies, counter_c the variant.
#include "core/dispatch_stage3.h"

void enemy_area31_kind31(ObjectRecord* record)
{
    enemy_area30_kind25(record);
}
