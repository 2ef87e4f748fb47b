// Area 10: the mech waits on the gap's left edge where the moving lifts
// appear, rides one standing at its middle and steps off once it is over
// the far side. At the end it stands on the elevator until it has carried
// it up to the ledge that holds the goal.
#include "core/objects.h"
#include "play_tactics.h"
#include "player/player.h"

namespace {

constexpr int16_t KIND_LIFT = 24;
constexpr int16_t KIND_ELEVATOR = 25;
constexpr double LIFT_STOP_X = 3856.0;  // where the spawner puts each lift
constexpr double LIFT_WAIT_X = 3850.0;  // on the gap's edge, over the spawner
constexpr double GAP_RIGHT = 4384.0;    // the far edge of the gap
constexpr double LIFT_HALF_WIDTH = 48.0;
constexpr double ELEVATOR_TOP_Y = 240.0;

bool elevator_up()
{
    const ObjectRecord* elevator = bot_find_object(KIND_ELEVATOR);
    return elevator && elevator->y <= ELEVATOR_TOP_Y;
}

// The next live object of the same kind after this one in the pool, or null.
const ObjectRecord* next_of_kind(const ObjectRecord* o)
{
    for (const ObjectRecord* p = o + 1; p < object_pool + OBJECT_POOL_SIZE; p++)
        if (p->state != STATE_FREE && p->kind == o->kind) return p;
    return nullptr;
}

bool step()
{
    bot_fight_nearest();
    if (const ObjectRecord* lift = bot_platform(KIND_LIFT)) {
        if (lift->x - LIFT_HALF_WIDTH > GAP_RIGHT - 40) bot_walk(1);
        else bot_walk_to(lift->x);
        return true;
    }
    if (player_x > LIFT_STOP_X - 400 && player_x < GAP_RIGHT) {
        // Over the edge only onto a lift that reaches well past the mech:
        // where ground and lift are level the ground holds the mech.
        const ObjectRecord* lift = bot_find_object(KIND_LIFT);
        bool boarding = false;
        for (; lift && !boarding; lift = next_of_kind(lift))
            boarding = lift->x - LIFT_HALF_WIDTH <= player_x &&
                       lift->x + LIFT_HALF_WIDTH >= player_x + LIFT_HALF_WIDTH;
        if (boarding) bot_walk(1);
        else bot_walk_to(LIFT_WAIT_X);
        return true;
    }
    const ObjectRecord* elevator = bot_platform(KIND_ELEVATOR);
    if (elevator && elevator->y > ELEVATOR_TOP_Y) {
        bot_walk_to(elevator->x);
        return true;
    }
    return false;
}

const AreaTactic tactic = {10, "ride", elevator_up, nullptr, step, 0};
TacticRegistration registration(tactic);

}  // namespace
