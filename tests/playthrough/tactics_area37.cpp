// Area 37, the convoy: the mech holds the middle of the near carrier's deck
// and fights what the timetable sends, the gunships and troopers first, then
// the troop ship's guns and the boss. Once every wave and the boss are
// beaten the carrier takes the controls, breaks up and falls, and its crash
// ends the area.
#include "core/game_state.h"
#include "play_tactics.h"
#include "player/player.h"

namespace {

constexpr double DECK_MIDDLE_X = 1088.0;   // where the carrier walks the mech at the end
constexpr int16_t KIND_BOSS = 25;
constexpr int16_t KIND_TROOP_SHIP = 29;
constexpr int TROOP_SHIP_GUNS = 3;         // list B 0-2
constexpr double BOSS_BODY_DY = -48.0;     // the middle of its hit circles

bool carrier_crashed() { return boss_defeated == 1; }

// A gun of the troop ship that still fires, or null.
const PartRecord* troop_ship_gun()
{
    const ObjectRecord* ship = bot_find_object(KIND_TROOP_SHIP);
    if (!ship || ship->state != STATE_ACTIVE) return nullptr;
    for (int i = 0; i < TROOP_SHIP_GUNS && i < ship->list_b_count; i++) {
        int16_t index = ship->list_b[i];
        if (index < 0 || index >= PART_POOL_SIZE) continue;
        const PartRecord& gun = part_pool[index];
        if (gun.owner == ship && gun.state == STATE_ACTIVE && gun.hp > 0) return &gun;
    }
    return nullptr;
}

bool step()
{
    if (ride_mode != 0) return true;   // the carrier walks the mech to its middle
    bot_walk_to(DECK_MIDDLE_X);
    const ObjectRecord* boss = bot_find_object(KIND_BOSS);
    bool fighting_boss = boss && boss->state == STATE_ACTIVE;
    bot_use_best_weapon(fighting_boss);
    if (fighting_boss) {
        bot_aim_at(boss->x, boss->y + BOSS_BODY_DY);
        return true;
    }
    if (bot_fight_nearest()) return true;
    if (const PartRecord* gun = troop_ship_gun()) bot_aim_at(gun->x, gun->y);
    return true;
}

const AreaTactic tactic = {37, "carrier", carrier_crashed, nullptr, step, 0};
TacticRegistration registration(tactic);

}  // namespace
