// Area 21 ends with its walking boss, whose wreck opens the gate to the
// goal: once it wakes the mech fights its body close up.
#include "core/objects.h"
#include "play_tactics.h"

namespace {

constexpr int16_t BOSS_KIND = 24;

bool boss_beaten() { return bot_beaten(BOSS_KIND); }

bool step()
{
    const ObjectRecord* boss = bot_find_object(BOSS_KIND);
    if (!boss || boss->state != STATE_ACTIVE || boss->waiting) return false;
    double x, y;
    bot_circle_of(boss, 0, &x, &y);
    bot_fight_close(x, y);
    return true;
}

const AreaTactic tactic = {21, "boss", boss_beaten, nullptr, step, 0};
TacticRegistration registration(tactic);

}  // namespace
