// Area 25 is flown. The carrier lifts the mech to its deck and launches it
// into a window that scrolls with the flight; the mech keeps to the
// window's left half, level with its middle, and shoots the flyers ahead
// of it (those that hover behind it are left to fire their bursts). The
// flight ends in the arena that holds the goal, which it then walks to.
#include "core/map.h"
#include "core/progress.h"
#include "front/input.h"
#include "play_tactics.h"
#include "player/player.h"

namespace {

constexpr double STATION_FROM_LEFT = 200.0;
constexpr double STATION_SLACK = 16.0;
constexpr int16_t LAUNCHED = 2;

bool flight_flown() { return flight_mode == 0 && area_event_state == LAUNCHED; }

bool fly()
{
    if (flight_mode == 0) return false;
    if (ride_mode != 0) return true;   // the carrier holds the controls
    bot_fight_nearest_ahead();   // its guns stay forward, as it flies
    double sx = scroll_limit_left + STATION_FROM_LEFT;
    double sy = (scroll_limit_top + scroll_limit_bottom) / 2.0;
    if (player_x < sx - STATION_SLACK) bot_hold(SCAN_RIGHT);
    else if (player_x > sx + STATION_SLACK) bot_hold(SCAN_LEFT);
    if (player_y > sy + STATION_SLACK) bot_hold(key_bindings[KEY_JUMP]);
    else if (player_y < sy - STATION_SLACK) bot_crouch();
    return true;
}

const AreaTactic tactic = {25, "flight", flight_flown, nullptr, fly, 0};
TacticRegistration registration(tactic);

}  // namespace
