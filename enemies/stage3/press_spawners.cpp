// The arrow spawners of the press works (areas 31 and 33) are the area-30
// spawners: warning arrows at counts 0 and 120, a standard kind-7 enemy from
// the same side at counts 60 and 180, then the spawner ends. Like every
// timed spawner, its count holds while a trapped message is being typed.
#include "core/dispatch_stage3.h"

#include "core/objects.h"
#include "front/hud.h"

constexpr int32_t TRAPPED_TEXT_NONE = -64;

void enemy_area31_kind31(ObjectRecord* record)
{
    if (record->state == STATE_ACTIVE && trapped_text_progress > TRAPPED_TEXT_NONE) return;
    enemy_area30_kind25(record);
}
