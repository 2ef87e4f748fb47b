// Area 26: the crane's three armour blocks are what the mech must destroy.
// It stops short of the carriage and shoots the blocks one by one with its
// strongest gun (the supply point at the start gives a railgun); then it
// keeps clear of the floor hatch while the crane runs and drops its load,
// and once the load has fallen (the gate opens) it walks on to the goal.
#include "core/progress.h"
#include "play_tactics.h"
#include "player/player.h"
#include "player/weapons.h"

namespace {

constexpr int16_t CARRIAGE_KIND = 24;
constexpr int16_t BLOCK_PART_KIND = 27;
constexpr int16_t HATCH_KIND = 25;
constexpr int32_t HATCH_SHUT = 2;
constexpr double STAND_OFF = 160.0;     // from the carriage while its blocks stand
constexpr double HATCH_KEEP_OUT = 32.0; // left of the hatch while it may open
constexpr int16_t LOAD_FALLEN = 1;
const int16_t WEAPON_ORDER[] = {WEAPON_RAILGUN, WEAPON_ROCKET, WEAPON_AS_RIFLE, WEAPON_HANDGUN};

bool load_fell() { return area_event_state == LOAD_FALLEN; }

const PartRecord* standing_block(const ObjectRecord* carriage)
{
    for (const PartRecord& p : part_pool)
        if (p.owner == carriage && p.kind == BLOCK_PART_KIND && p.state == STATE_ACTIVE) return &p;
    return nullptr;
}

bool hatch_is_shut()
{
    for (const ObjectRecord& o : object_pool)
        if (o.state != STATE_FREE && o.kind == HATCH_KIND && o.phase != HATCH_SHUT) return false;
    return true;
}

double hatch_left_edge()
{
    double left = 1e9;
    for (const ObjectRecord& o : object_pool)
        if (o.state != STATE_FREE && o.kind == HATCH_KIND && o.x - 88 < left) left = o.x - 88;
    return left;
}

bool crane_work()
{
    if (area_cleared) return true;   // the closing blast holds the end: stand and watch
    const ObjectRecord* carriage = bot_find_object(CARRIAGE_KIND);
    if (!carriage) return false;
    const PartRecord* block = standing_block(carriage);
    if (block) {
        bot_prefer_weapons(WEAPON_ORDER, (int)(sizeof WEAPON_ORDER / sizeof WEAPON_ORDER[0]));
        bot_aim_at(block->x, block->y);
        bot_walk(player_x < carriage->x - STAND_OFF ? 1 : 0);
        return true;
    }
    if (load_fell() && hatch_is_shut()) return false;
    if (!bot_fight_nearest()) bot_aim_at(player_x + 240, player_y - 24);
    bot_walk(player_x < hatch_left_edge() - HATCH_KEEP_OUT ? 1 : 0);
    return true;
}

const AreaTactic tactic = {26, "crane", load_fell, nullptr, crane_work, 0};
TacticRegistration registration(tactic);

}  // namespace
