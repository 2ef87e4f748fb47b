// Areas 15 and 17 end with a walking boss whose wreck opens the gate to the
// goal. The mech closes in on the body and slashes it with the blade, the
// gun firing at it all the while; the tall walker of area 17 holds the mech
// off with its legs, so there the mech leaps at its body on the booster.
#include <cmath>

#include "core/game_state.h"
#include "core/objects.h"
#include "front/input.h"
#include "play_tactics.h"
#include "player/player.h"
#include "player/weapons.h"

namespace {

constexpr int16_t BOSS_KIND = 24;
constexpr double CLOSE_IN = 40.0;      // walk until this near the body's middle
constexpr double BLADE_REACH = 120.0;  // slash once this near
constexpr double LEAP_FROM = 240.0;    // the tall boss is leapt at from this near
constexpr int32_t LEAP_FRAMES = 60;    // up on the booster

bool boss_seen;

bool boss_beaten()
{
    const ObjectRecord* boss = bot_find_object(BOSS_KIND);
    if (boss) boss_seen = true;
    return boss_seen && (!boss || boss->state >= STATE_DYING);
}

void enter() { boss_seen = false; }

bool step()
{
    const ObjectRecord* boss = bot_find_object(BOSS_KIND);
    if (!boss || boss->state != STATE_ACTIVE) return false;
    double dx = boss->x - player_x;
    if (dx > CLOSE_IN) bot_hold(SCAN_RIGHT);
    else if (dx < -CLOSE_IN) bot_hold(SCAN_LEFT);
    bot_aim_at(boss->x, boss->y);
    if (area_number == 17 && std::fabs(dx) < LEAP_FROM) bot_leap(LEAP_FRAMES);
    if (blade_timer == 0 && std::fabs(dx) < BLADE_REACH) bot_tap(BOT_MOUSE_RIGHT);
    return true;
}

const AreaTactic area15 = {15, "boss", boss_beaten, enter, step, 0};
const AreaTactic area17 = {17, "boss", boss_beaten, enter, step, 0};
TacticRegistration registrations[] = {TacticRegistration(area15), TacticRegistration(area17)};

}  // namespace
