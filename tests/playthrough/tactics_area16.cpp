// Area 16: in the arena at its end the mech holds its ground near the
// entrance and shoots what the three dispensers release, but goes for the
// heavy walker with the blade (it stands its ground and takes long to shoot
// down); the gate opens once they are done and all they released is gone.
#include "core/objects.h"
#include "play_tactics.h"
#include "player/player.h"

namespace {

constexpr double ARENA_HOLD_X = 2200.0;   // a little inside the arena's entrance
constexpr int16_t DISPENSER_KINDS[] = {24, 25, 26};
constexpr int16_t HEAVY_KIND = 14;        // released by the two-stage dispenser

bool dispensers_seen;

bool any_dispenser()
{
    for (int16_t kind : DISPENSER_KINDS)
        if (bot_find_object(kind)) return true;
    return false;
}

bool dispensers_done()
{
    if (any_dispenser()) dispensers_seen = true;
    return dispensers_seen && !any_dispenser() && children_alive == 0;
}

void enter() { dispensers_seen = false; }

bool step()
{
    if (!any_dispenser() && !(dispensers_seen && children_alive > 0)) return false;
    const ObjectRecord* heavy = bot_find_object(HEAVY_KIND);
    if (heavy && heavy->state == STATE_ACTIVE) {
        bot_fight_close(heavy->x, heavy->y);
        return true;
    }
    bot_fight_nearest();
    bot_walk(player_x < ARENA_HOLD_X ? 1 : 0);
    return true;
}

const AreaTactic tactic = {16, "dispensers", dispensers_done, enter, step, 0};
TacticRegistration registration(tactic);

}  // namespace
