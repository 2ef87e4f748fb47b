// Area 41: the mech stands on the elevator at the top of the shaft until it
// has carried it down, then fights the spawners' enemies in the corridor
// below, keeping back from the gate, until every one of them is gone and
// the gate opens the way to the goal.
#include "core/objects.h"
#include "core/progress.h"
#include "play_tactics.h"
#include "player/player.h"

namespace {

constexpr int16_t KIND_ELEVATOR = 24, KIND_GATE = 12;
constexpr int32_t ELEVATOR_DONE = 3;
constexpr double GATE_STAND_OFF = 240.0;

bool gate_open()
{
    const ObjectRecord* gate = bot_find_object(KIND_GATE);
    return gate && gate->counter_b != 0;
}

// Walks to x and stands there, firing at the nearest enemy.
void hold_at(double x)
{
    bot_walk(player_x < x - 8 ? 1 : player_x > x + 8 ? -1 : 0);
    bot_fight_nearest();
}

bool step()
{
    // Cleared: the mech waits for the area to end where it stands.
    if (area_cleared == 1) {
        bot_walk(0);
        return true;
    }
    const ObjectRecord* elevator = bot_find_object(KIND_ELEVATOR);
    if (elevator && elevator->phase < ELEVATOR_DONE && player_x < elevator->x + 96) {
        hold_at(elevator->x);
        return true;
    }
    const ObjectRecord* gate = bot_find_object(KIND_GATE);
    if (gate && gate->counter_b == 0 && player_x > gate->x - 2 * GATE_STAND_OFF) {
        hold_at(gate->x - GATE_STAND_OFF);
        return true;
    }
    return false;
}

const AreaTactic tactic = {41, "spawners", gate_open, nullptr, step, 12000};
TacticRegistration registration(tactic);

}  // namespace
