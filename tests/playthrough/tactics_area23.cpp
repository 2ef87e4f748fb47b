// Area 23 is a climb before a wall of fire rising from below: the mech
// climbs the steps without stopping to fight (it fires at what comes as
// it goes) and reaches the goal at the top.
#include "core/objects.h"
#include "core/progress.h"
#include "play_tactics.h"
#include "player/player.h"

namespace {

constexpr int16_t FIRE_KIND = 24;
constexpr double TOP_Y = 12 * 32.0;  // the top path of the climb

bool climbed;

bool climbed_before_the_fire()
{
    if (bot_find_object(FIRE_KIND) && kill_line_y >= 0 && player_y < TOP_Y) climbed = true;
    return climbed;
}

void enter() { climbed = false; }

bool step()
{
    bot_fire_on_the_move();
    bot_walk(1);
    return true;
}

const AreaTactic tactic = {23, "climb", climbed_before_the_fire, enter, step, 0};
TacticRegistration registration(tactic);

}  // namespace
