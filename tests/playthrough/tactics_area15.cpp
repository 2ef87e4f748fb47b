// Areas 15 and 17 end with a walking boss whose wreck opens the gate to the
// goal. The mech closes in on the body and slashes it with the blade, the
// gun firing at it all the while; the tall walker of area 17 holds the mech
// off with its legs, so there the mech walks in on the ground and leaps at
// its body on the booster.
#include <cmath>

#include "core/game_state.h"
#include "core/objects.h"
#include "play_tactics.h"
#include "player/player.h"

namespace {

constexpr int16_t BOSS_KIND = 24;
constexpr double LEAP_FROM = 240.0;    // the tall boss is leapt at from this near
constexpr int32_t LEAP_FRAMES = 60;    // up on the booster

bool boss_beaten() { return bot_beaten(BOSS_KIND); }

bool step()
{
    const ObjectRecord* boss = bot_find_object(BOSS_KIND);
    if (!boss || boss->state != STATE_ACTIVE) return false;
    if (area_number == 15) {
        bot_fight_close(boss->x, boss->y);
        return true;
    }
    bot_close_in(boss->x, boss->y);
    if (std::fabs(boss->x - player_x) < LEAP_FROM) bot_leap(LEAP_FRAMES);
    return true;
}

const AreaTactic area15 = {15, "boss", boss_beaten, nullptr, step, 0};
const AreaTactic area17 = {17, "boss", boss_beaten, nullptr, step, 0};
TacticRegistration registrations[] = {TacticRegistration(area15), TacticRegistration(area17)};

}  // namespace
