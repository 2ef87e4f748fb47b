// Area 20's pit is crossed on the shuttle platforms: the mech waits at the
// pit's edge, where the platforms set off, is carried across standing
// still (firing at what comes) and walks on once the platform is over the
// far ground.
#include "core/objects.h"
#include "play_tactics.h"
#include "player/player.h"

namespace {

constexpr int16_t SHUTTLE_KIND = 24;
constexpr double BOARDING_X = 3060.0;  // on the ground, over where the platforms set off
constexpr double FAR_GROUND_X = 4032.0;
constexpr double SHUTTLE_HALF_WIDTH = 48.0;

const ObjectRecord* shuttle_ridden()
{
    if (player_platform < 0 || player_platform >= OBJECT_POOL_SIZE) return nullptr;
    const ObjectRecord* o = &object_pool[player_platform];
    return o->state == STATE_ACTIVE && o->kind == SHUTTLE_KIND ? o : nullptr;
}

bool ridden;

bool rode_a_shuttle()
{
    if (shuttle_ridden()) ridden = true;
    return ridden;
}

void enter() { ridden = false; }

bool step()
{
    if (player_x < BOARDING_X || player_x > FAR_GROUND_X) return false;
    const ObjectRecord* shuttle = shuttle_ridden();
    if (shuttle && shuttle->x - SHUTTLE_HALF_WIDTH > FAR_GROUND_X) return false;
    bot_fire_on_the_move();
    bot_walk(0);
    return true;
}

const AreaTactic tactic = {20, "ride", rode_a_shuttle, enter, step, 0};
TacticRegistration registration(tactic);

}  // namespace
