// The two bosses of stage 3 that decide their areas.
//
// Area 32: two sinking platforms carry the mech down into their pits; the
// boss beyond them wakes once on screen and hovers above the mech. The mech
// keeps under the boss and shoots its body; the gate behind the arena opens
// once the boss is gone.
//
// Area 35: the boss rises out of the ground, leaps off the screen and lands
// where the mech stands, then walks its arena. Its weak point, under the
// body, can be hurt once it is revealed: the mech keeps under it and shoots
// it. The wreck opens the way and ends the area.
//
// Both areas hold crates with the RAILGUN and the AS RIFLE: the mech fires
// the RAILGUN while it has shots, then the AS RIFLE.
#include <cmath>

#include "core/objects.h"
#include "core/parts.h"
#include "play_tactics.h"
#include "player/player.h"
#include "player/weapons.h"

constexpr int16_t AREA32_BOSS = 25;
constexpr int16_t AREA35_BOSS = 24;
constexpr int16_t AREA35_WEAK_POINT = 26;
constexpr double UNDER = 16.0;           // near enough below the target
constexpr double AREA35_WAIT_X = 352.0;  // past the crates

// The strongest gun the mech holds shots for.
static void pick_best_gun()
{
    if (!bot_pick_weapon(WEAPON_RAILGUN) && !bot_pick_weapon(WEAPON_AS_RIFLE))
        bot_pick_weapon(WEAPON_HANDGUN);
}

// Walks to stand below x.
static void keep_under(double x)
{
    if (std::fabs(player_x - x) <= UNDER) bot_walk(0);
    else bot_walk(player_x < x ? 1 : -1);
}

static bool area32_boss_beaten() { return bot_beaten(AREA32_BOSS); }

static bool area32_step()
{
    const ObjectRecord* boss = bot_find_object(AREA32_BOSS);
    if (!boss || boss->state != STATE_ACTIVE || boss->waiting) return false;
    keep_under(boss->x);
    pick_best_gun();
    bot_aim_at(boss->x, boss->y);
    return true;
}

static bool area35_step()
{
    const ObjectRecord* boss = bot_find_object(AREA35_BOSS);
    if (!boss || boss->state != STATE_ACTIVE) return false;
    const PartRecord* weak = bot_find_part(boss, AREA35_WEAK_POINT);
    if (!weak || weak->aux_s1 == 0) {
        // Not revealed yet: hold fire past the crates.
        keep_under(AREA35_WAIT_X);
        return true;
    }
    keep_under(weak->x);
    pick_best_gun();
    bot_aim_at(weak->x, weak->y);
    return true;
}

static const AreaTactic area32 = {32, "boss", area32_boss_beaten, nullptr, area32_step, 0};
static const AreaTactic area35 = {35, "boss", nullptr, nullptr, area35_step, 0};
static TacticRegistration registrations[] = {TacticRegistration(area32), TacticRegistration(area35)};
