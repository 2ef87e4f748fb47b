// Area 27: the mech runs ahead of the wall of fire, fighting what the
// spawners bring in, and boards the hovering aircraft at the end of the
// landing, which carries it over the gap to the goal. It never stops to
// fight while the fire is near behind it.
#include "core/map.h"
#include "core/progress.h"
#include "play_tactics.h"
#include "player/player.h"

namespace {

constexpr int16_t AIRCRAFT_KIND = 24;
constexpr double FIRE_TOO_NEAR = 320.0;

constexpr double HULL_HALF_WIDTH = 96.0;
constexpr double STEP_AHEAD = 40.0;
constexpr double HULL_SLACK = 24.0;
constexpr double FEET_BELOW = 48.0;   // the ground under the mech, below its y

bool ground_ahead()
{
    int32_t c = (int32_t)(player_x + STEP_AHEAD) / 32, r = (int32_t)(player_y + FEET_BELOW) / 32;
    if (c < 0 || r < 0 || c >= map_width_tiles || r >= map_height_tiles) return false;
    return map_collision[r][c] != 0;
}

bool boarded()
{
    const ObjectRecord* aircraft = bot_find_object(AIRCRAFT_KIND);
    return aircraft && aircraft->phase >= 1;
}

bool run_from_fire()
{
    if (ride_mode != 0) return true;   // on board: carried
    const ObjectRecord* aircraft = bot_find_object(AIRCRAFT_KIND);
    bool fire_near = kill_line_x >= 0 && player_x - kill_line_x < FIRE_TOO_NEAR;
    bool at_landing = aircraft && player_x > aircraft->x - 480;
    if (!fire_near && !at_landing) return false;
    if (!bot_fight_nearest()) bot_aim_at(player_x + 240, player_y - 24);
    // At the end of the landing it steps on board only while the hull lies
    // under its next steps, and steers for the hull's middle in the air.
    if (player_motion != 0 && aircraft && !ground_ahead()) {
        bot_walk(player_x < aircraft->x - HULL_SLACK ? 1 : player_x > aircraft->x + HULL_SLACK ? -1 : 0);
        return true;
    }
    bool hull_ahead = aircraft && aircraft->x - HULL_HALF_WIDTH < player_x + STEP_AHEAD;
    bot_walk(ground_ahead() || hull_ahead ? 1 : 0);
    return true;
}

const AreaTactic tactic = {27, "ride", boarded, nullptr, run_from_fire, 0};
TacticRegistration registration(tactic);

}  // namespace
