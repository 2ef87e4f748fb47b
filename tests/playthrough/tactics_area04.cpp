// Area 4: the elevator carries the mech up the shaft while the flying boss
// attacks; the mech stays on the middle of the floor and fires at the boss's
// body with the AS RIFLE when it has one. The boss's wreck crashes onto the
// elevator, which drops a little; the mech then climbs into the corridor on
// the right, whose gate opens now that the boss (the area's counted enemy)
// is gone.
#include "core/objects.h"
#include "play_tactics.h"
#include "player/player.h"
#include "player/weapons.h"

constexpr int16_t KIND_ELEVATOR = 24;
constexpr int16_t KIND_BOSS = 25;
constexpr double ELEVATOR_MIDDLE_TOLERANCE = 48.0;

static bool boss_beaten() { return bot_beaten(KIND_BOSS); }

static bool step()
{
    const ObjectRecord* boss = bot_find_object(KIND_BOSS);
    if (!boss) return false;   // before and after the fight: the usual play
    const ObjectRecord* elevator = bot_find_object(KIND_ELEVATOR);
    if (elevator && player_x < elevator->x - ELEVATOR_MIDDLE_TOLERANCE) bot_walk(1);
    else if (elevator && player_x > elevator->x + ELEVATOR_MIDDLE_TOLERANCE) bot_walk(-1);
    else bot_walk(0);
    if (boss->state != STATE_ACTIVE || boss->waiting) {
        bot_fight_nearest();
        return true;
    }
    if (!bot_pick_weapon(WEAPON_AS_RIFLE)) bot_pick_weapon(WEAPON_HANDGUN);
    bot_aim_at(boss->x, boss->y);
    return true;
}

static const AreaTactic tactic = {4, "boss", boss_beaten, nullptr, step, 0};
static TacticRegistration registration(tactic);
