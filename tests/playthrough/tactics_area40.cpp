// Area 40, the descent: the mech rides the inclined elevator standing at its
// middle and shoots the drones; below, it fights the mid-boss until the gate
// opens, crosses to the last arena and waits between its two shafts while
// their blocks are sunk, fighting the drones and, on HARD and INSANE, the
// gun platform. There the boss's crash ends the area; on EASY and NORMAL
// the last gate opens once the arena is beaten and the walk ends it.
#include <cmath>
#include <cstring>

#include "core/balance.h"
#include "core/game_state.h"
#include "play_tactics.h"
#include "player/player.h"

namespace {

constexpr int16_t KIND_ELEVATOR = 24;
constexpr int16_t KIND_GATE = 26;
constexpr int16_t KIND_MID_BOSS = 28;
constexpr int16_t KIND_TERRAIN = 29;
constexpr int16_t KIND_BOSS = 30;
constexpr int16_t KIND_GUN = 31;
constexpr int16_t ELEVATOR_STOPPED = 2;    // its phase once at the foot of the rail
constexpr int16_t TERRAIN_IN_PLACE = 0, TERRAIN_HOME = 3;
constexpr int32_t GATE_CLOSED = 0;         // a gate's counter_b while shut
constexpr double ARENA_X = 6400.0;         // the last arena's left edge
constexpr double BETWEEN_SHAFTS_X = 7056.0;
constexpr double LAST_GATE_X = 7600.0;     // the gate that shuts the last arena stands past it
constexpr double MID_BOSS_RANGE = 260.0;

char end_word[8] = "boss";

void enter() { strcpy(end_word, difficulty >= DIFFICULTY_HARD ? "boss" : "gate"); }

// The elevator the mech rides, while it slides or waits for it.
const ObjectRecord* moving_elevator()
{
    for (int s = 0; s < OBJECT_POOL_SIZE; s++) {
        const ObjectRecord& o = object_pool[s];
        if (o.state == STATE_ACTIVE && o.kind == KIND_ELEVATOR && o.frame != 1 &&
            o.phase != ELEVATOR_STOPPED)
            return &o;
    }
    return nullptr;
}

const ObjectRecord* last_gate()
{
    for (int s = 0; s < OBJECT_POOL_SIZE; s++) {
        const ObjectRecord& o = object_pool[s];
        if (o.state == STATE_ACTIVE && o.kind == KIND_GATE && o.x > LAST_GATE_X) return &o;
    }
    return nullptr;
}

bool last_gate_open()
{
    const ObjectRecord* gate = last_gate();
    return gate && gate->counter_b != GATE_CLOSED;
}

// HARD and INSANE: the boss's crash; EASY and NORMAL: the last gate open.
bool rule_fired() { return difficulty >= DIFFICULTY_HARD ? boss_defeated == 1 : last_gate_open(); }

// The shafts of the last arena are plugged: every terrain block in place.
bool shafts_plugged()
{
    for (int s = 0; s < OBJECT_POOL_SIZE; s++) {
        const ObjectRecord& o = object_pool[s];
        if (o.state != STATE_FREE && o.kind == KIND_TERRAIN && o.phase != TERRAIN_IN_PLACE &&
            o.phase != TERRAIN_HOME)
            return false;
    }
    return true;
}

// The boss's life is in its guns: the intact gun nearest the mech.
const PartRecord* nearest_gun(const ObjectRecord* boss)
{
    const PartRecord* best = nullptr;
    for (int i = 0; i < boss->list_a_count; i++) {
        int16_t index = boss->list_a[i];
        if (index < 0 || index >= PART_POOL_SIZE) continue;
        const PartRecord& gun = part_pool[index];
        if (gun.owner != boss || gun.kind != KIND_GUN || gun.state != STATE_ACTIVE) continue;
        if (!best || std::fabs(gun.x - player_x) < std::fabs(best->x - player_x)) best = &gun;
    }
    return best;
}

void fight(const ObjectRecord* target, double dy)
{
    bot_use_best_weapon(target != nullptr);
    if (target) bot_aim_at(target->x, target->y + dy);
    else if (!bot_fight_nearest()) bot_aim_at(player_x + 240, player_y - 120);
}


bool step()
{
    if (const ObjectRecord* elevator = moving_elevator()) {
        bot_walk_to(elevator->x);
        fight(nullptr, 0.0);
        return true;
    }
    if (const ObjectRecord* mech = bot_find_object(KIND_MID_BOSS)) {
        if (mech->state == STATE_ACTIVE) {
            if (player_x > mech->x - MID_BOSS_RANGE + 40) bot_walk(-1);
            else if (player_x < mech->x - MID_BOSS_RANGE - 40) bot_walk(1);
            else bot_walk(0);
            fight(mech, 0.0);
            return true;
        }
    }
    if (player_x < ARENA_X) {
        bot_use_best_weapon(false);   // the railgun is kept for the bosses
        return false;
    }
    if (last_gate_open() && shafts_plugged()) {
        bot_walk(1);
        fight(nullptr, 0.0);
        return true;
    }
    bot_walk_to(BETWEEN_SHAFTS_X);
    const ObjectRecord* boss = bot_find_object(KIND_BOSS);
    const PartRecord* gun = boss && boss->state == STATE_ACTIVE ? nearest_gun(boss) : nullptr;
    bot_use_best_weapon(gun != nullptr);
    if (gun) bot_aim_at(gun->x, gun->y);
    else fight(nullptr, 0.0);
    return true;
}

// The elevator's slide alone takes some 1850 frames, and the last arena
// waits for the timetable's drones before the boss comes.
constexpr int32_t FRAME_LIMIT = 9000;

const AreaTactic tactic = {40, end_word, rule_fired, enter, step, FRAME_LIMIT};
TacticRegistration registration(tactic);

}  // namespace
