// Area 38 is won at the fortified wall: once the camera is shut in front of
// it the mech holds its ground before the wall and fights its cannons (and
// whatever else comes at it) until the allied strike bursts the wall; then
// it walks on to the goal beyond.
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "play_tactics.h"
#include "player/player.h"

namespace {

constexpr int16_t KIND_WALL = 32;
constexpr int32_t PART_CANNON = 26;
constexpr int16_t FIGHT_WAVE = 3;
constexpr double STAND_OFF = 420.0;   // where the mech holds, left of the wall

const ObjectRecord* standing_wall()
{
    const ObjectRecord* wall = bot_find_object(KIND_WALL);
    return wall && wall->state == STATE_ACTIVE ? wall : nullptr;
}

bool wall_burst()
{
    const ObjectRecord* wall = bot_find_object(KIND_WALL);
    return wall && wall->state >= STATE_DYING;
}

// The first cannon out of the wall that shots can hit, or null.
const PartRecord* shootable_cannon(const ObjectRecord* wall)
{
    for (const PartRecord& p : part_pool)
        if (p.state == STATE_ACTIVE && p.owner == wall && p.kind == PART_CANNON &&
            hit_mode_shootable(p.hit_mode) && p.placed)
            return &p;
    return nullptr;
}

bool step()
{
    // Cleared: the mech waits for the area to end where it stands.
    if (area_cleared == 1) {
        bot_walk(0);
        return true;
    }
    const ObjectRecord* wall = standing_wall();
    if (!wall || spawn_wave != FIGHT_WAVE) return false;
    double hold_x = wall->x - STAND_OFF;
    bot_walk(player_x < hold_x - 8 ? 1 : player_x > hold_x + 8 ? -1 : 0);
    // What threatens the mech first, then the cannons.
    if (bot_fight_nearest()) return true;
    const PartRecord* cannon = shootable_cannon(wall);
    if (cannon) bot_aim_at(cannon->x, cannon->y);
    else bot_aim_at(wall->x - 135.0, wall->y - 96.0);
    return true;
}

const AreaTactic tactic = {38, "wall", wall_burst, nullptr, step, 12000};
TacticRegistration registration(tactic);

}  // namespace
