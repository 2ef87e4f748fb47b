// Area 8: the mech crosses a bridge of spans (it does not fire at them) and
// jumps off each scaffold the moment it gives way. The area-4 boss met again
// hovers before a gate that only its death opens; the mech waits in front
// of the gate and fires at it.
#include "play_tactics.h"
#include "player/player.h"

namespace {

constexpr int16_t KIND_SPAN = 24;
constexpr int16_t KIND_BOSS = 25;
constexpr int16_t KIND_SCAFFOLD = 27;
constexpr double ARENA_X = 5900.0;  // in front of the gate at x 6288

void enter() { bot_ignore_kind(KIND_SPAN); }

bool boss_down()
{
    const ObjectRecord* boss = bot_find_object(KIND_BOSS);
    return boss && boss->state >= STATE_DYING;
}

bool step()
{
    if (bot_platform(KIND_SCAFFOLD)) {
        bot_jump();
        bot_walk(1);
        return true;
    }
    const ObjectRecord* boss = bot_find_object(KIND_BOSS);
    if (!boss || boss->state != STATE_ACTIVE || player_x < ARENA_X - 400) return false;
    bot_pick_best_weapon();
    bot_aim_at(boss->x, boss->y);
    bot_walk_to(ARENA_X);
    return true;
}

const AreaTactic tactic = {8, "boss", boss_down, enter, step, 0};
TacticRegistration registration(tactic);

}  // namespace
