// Area 39, the boss on the breakable floor: the mech keeps to the left of
// the floor, climbs out of the holes the shells open, and shoots the weak
// point on the machine's back; the wreck's landing ends the area.
#include "core/game_state.h"
#include "play_tactics.h"
#include "player/player.h"

namespace {

constexpr int16_t KIND_BOSS = 24;
constexpr int16_t PART_WEAK_POINT = 30;
constexpr double STAND_X = 208.0;   // past the supply crates
constexpr double FLOOR_Y = 576.0;   // the floor's top; a broken block leaves a pit

bool wreck_down() { return boss_defeated == 1; }

bool step()
{
    // Out of a pit: jump while walking back to the stand.
    if (player_y > FLOOR_Y && player_motion == 0) bot_jump();
    bot_walk_to(STAND_X);
    bot_use_best_weapon(true);
    const ObjectRecord* boss = bot_find_object(KIND_BOSS);
    const PartRecord* weak = boss ? bot_find_part(boss, PART_WEAK_POINT) : nullptr;
    if (weak) bot_aim_at(weak->x, weak->y + weak->body_dy);
    else bot_fight_nearest();
    return true;
}

const AreaTactic tactic = {39, "boss", wreck_down, nullptr, step, 0};
TacticRegistration registration(tactic);

}  // namespace
