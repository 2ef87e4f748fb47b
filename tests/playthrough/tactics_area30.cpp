// Area 30: the mech rides the aircraft until the shells bring it down and
// throw the mech ahead; on foot it fights the drones of the arrow spawners
// until the gate ahead opens, and walks on to the goal.
#include "play_tactics.h"
#include "player/player.h"

namespace {

constexpr int16_t GATE_KIND = 12;

bool gate_opened()
{
    const ObjectRecord* gate = bot_find_object(GATE_KIND);
    return gate && gate->counter_b != 0;
}

bool ride_out()
{
    return ride_mode != 0;   // carried and thrown: nothing to press
}

const AreaTactic tactic = {30, "spawners", gate_opened, nullptr, ride_out, 0};
TacticRegistration registration(tactic);

}  // namespace
