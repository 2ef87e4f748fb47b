// Area 22: once the fight begins the mech crosses the floor over the pit
// (climbing out where an arm has broken it) to the boss and fights its core
// close up; the core opens a little after the fight begins. The core's
// death kills the boss and opens the gate to the goal.
#include "core/objects.h"
#include "core/progress.h"
#include "play_tactics.h"

namespace {

constexpr int16_t CONTROLLER_KIND = 25;
constexpr int16_t CORE_KIND = 29;
constexpr int16_t FIGHT_WAVE = 2;

bool boss_beaten() { return bot_beaten(CONTROLLER_KIND); }

bool step()
{
    const ObjectRecord* boss = bot_find_object(CONTROLLER_KIND);
    if (!boss || boss->state != STATE_ACTIVE || spawn_wave != FIGHT_WAVE) return false;
    const PartRecord* core = bot_find_part(boss, CORE_KIND);
    if (!core) return false;
    bot_fight_close(core->x, core->y);
    return true;
}

const AreaTactic tactic = {22, "boss", boss_beaten, nullptr, step, 0};
TacticRegistration registration(tactic);

}  // namespace
