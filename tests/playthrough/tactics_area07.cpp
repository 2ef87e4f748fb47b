// Area 7: the walking boss drops in behind the mech and strides after it
// along the valley below the road. The mech keeps ahead of it and fires at
// its weak point, a little above the centre so that the shots clear the
// body's nose just below it; the boss's death opens the way out.
#include "core/game_state.h"
#include "play_tactics.h"
#include "player/player.h"

namespace {

constexpr int16_t KIND_SPAN = 24;
constexpr int16_t KIND_BOSS = 25;
constexpr int16_t PART_WEAK_POINT = 28;
constexpr double KEEP_AHEAD = 420.0;  // from the boss's feet: the shots come in shallow
constexpr double AIM_ABOVE = 20.0;

bool boss_fell() { return boss_defeated == 1; }

void enter() { bot_ignore_kind(KIND_SPAN); }

bool step()
{
    const ObjectRecord* boss = bot_find_object(KIND_BOSS);
    if (!boss) return false;
    bot_pick_best_weapon();
    const PartRecord* weak_point = bot_find_part(boss, PART_WEAK_POINT);
    if (weak_point) bot_aim_at(weak_point->x, weak_point->y + weak_point->body_dy - AIM_ABOVE);
    bot_walk(player_x - boss->x < KEEP_AHEAD ? 1 : 0);
    return true;
}

const AreaTactic tactic = {7, "boss", boss_fell, enter, step, 0};
TacticRegistration registration(tactic);

}  // namespace
