// Area 11: the stage-1 boss mech. The mech stands its ground and fires at
// the boss's body with its best weapon; the boss's death opens the way out.
#include "core/game_state.h"
#include "play_tactics.h"

namespace {

constexpr int16_t KIND_BOSS = 24;

bool boss_fell() { return boss_defeated == 1; }

bool step()
{
    const ObjectRecord* boss = bot_find_object(KIND_BOSS);
    if (!boss || boss->state != STATE_ACTIVE || boss->waiting) return false;
    bot_pick_best_weapon();
    bot_aim_at(boss->x, boss->y);
    bot_walk(0);
    return true;
}

const AreaTactic tactic = {11, "boss", boss_fell, nullptr, step, 0};
TacticRegistration registration(tactic);

}  // namespace
