// Area 9: the mech boards the sinking elevator and stands under the spider
// that follows it down the shaft, firing up at its head. Only the head's
// death makes the elevator crash at the bottom, level with the tunnel that
// leads out.
#include "core/progress.h"
#include "play_tactics.h"
#include "player/player.h"

namespace {

constexpr int16_t KIND_ELEVATOR = 24;
constexpr int16_t KIND_SPIDER = 25;
constexpr int16_t PART_HEAD = 26;
constexpr int16_t ELEVATOR_FALLING = 3;  // only the spider's death drops it

bool elevator_fell() { return area_event_flag >= ELEVATOR_FALLING; }

bool step()
{
    const ObjectRecord* spider = bot_find_object(KIND_SPIDER);
    const ObjectRecord* elevator = bot_find_object(KIND_ELEVATOR);
    if (!spider || spider->state != STATE_ACTIVE || !elevator || elevator_fell()) return false;
    bot_pick_best_weapon();
    const PartRecord* head = bot_find_part(spider, PART_HEAD);
    if (head) bot_aim_at(head->x, head->y + head->body_dy);
    else bot_aim_at(spider->x, spider->y);
    bot_walk_to(head ? head->x : spider->x);
    return true;
}

const AreaTactic tactic = {9, "boss", elevator_fell, nullptr, step, 0};
TacticRegistration registration(tactic);

}  // namespace
