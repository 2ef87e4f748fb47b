// Area 5 ends as an arena: its exit gate opens once the dispensers and all
// they released are gone. On the way the mech stands on the small lift
// until it has carried it up, and keeps out from under a ceiling block that
// is about to fall or falling: it walks on when under one and waits short of
// one ahead.
#include <cmath>

#include "core/objects.h"
#include "play_tactics.h"
#include "player/player.h"
#include "tactics_arena.h"

constexpr int16_t KIND_LIFT = 24;
constexpr int16_t KIND_BLOCK = 27;
constexpr int32_t LIFT_UP = 2;
constexpr int32_t BLOCK_HANGING = 0;
constexpr int32_t BLOCK_FALLING = 1;
constexpr double BLOCK_REACH = 96.0;      // the block's half width and the mech's
constexpr double BLOCK_WAIT = 224.0;      // wait this far short of a block about to fall
constexpr double LIFT_NEAR = 160.0;
constexpr double LIFT_MIDDLE = 8.0;

// A block whose countdown runs or which is falling, or null.
static const ObjectRecord* dangerous_block()
{
    for (const ObjectRecord& o : object_pool) {
        if (o.state != STATE_ACTIVE || o.kind != KIND_BLOCK) continue;
        bool counting = o.phase == BLOCK_HANGING && o.counter_b > 0;
        if ((counting || o.phase == BLOCK_FALLING) && std::fabs(o.x - player_x) < BLOCK_WAIT)
            return &o;
    }
    return nullptr;
}

static bool step()
{
    if (const ObjectRecord* block = dangerous_block()) {
        if (std::fabs(block->x - player_x) < BLOCK_REACH) bot_walk(player_x >= block->x ? 1 : -1);
        else if (block->x > player_x) bot_walk(0);
        else return false;
        bot_fight_nearest();
        return true;
    }
    const ObjectRecord* lift = bot_find_object(KIND_LIFT);
    if (lift && lift->phase != LIFT_UP && std::fabs(player_x - lift->x) < LIFT_NEAR) {
        if (player_x < lift->x - LIFT_MIDDLE) bot_walk(1);
        else if (player_x > lift->x + LIFT_MIDDLE) bot_walk(-1);
        else bot_walk(0);
        bot_fight_nearest();
        return true;
    }
    return false;
}

static const AreaTactic tactic = {5, "arena", arena_gate_opened, forget_arena_gates, step, 0};
static TacticRegistration registration(tactic);
