// Area 6 cannot end while the enemy ship of the distant battle is on stage:
// the mech crosses the bridges without shooting at their spans and waits
// short of the goal until the ship has lifted off and gone.
#include "core/map.h"
#include "core/objects.h"
#include "play_tactics.h"
#include "player/player.h"

constexpr int16_t KIND_SPAN = 24;
constexpr int16_t KIND_SHIP = 26;
constexpr double GOAL_WAIT_DISTANCE = 64.0;

static bool ship_seen = false;

static void enter()
{
    ship_seen = false;
    bot_ignore_kind(KIND_SPAN);
}

static bool ship_gone()
{
    if (bot_find_object(KIND_SHIP)) ship_seen = true;
    return ship_seen && !bot_find_object(KIND_SHIP);
}

static bool step()
{
    if (ship_gone() || player_x < goal_zone_left - GOAL_WAIT_DISTANCE) return false;
    bot_walk(0);
    bot_fight_nearest();
    return true;
}

static const AreaTactic tactic = {6, "battle", ship_gone, enter, step, 0};
static TacticRegistration registration(tactic);
