// Area 3 is an arena: dispensers release walkers, and the gate at its right
// end opens once they and all they released are gone. The usual play fights
// them; the way on is barred until the gate opens.
#include "core/objects.h"
#include "play_tactics.h"
#include "tactics_arena.h"

constexpr int16_t KIND_GATE = 12;
constexpr int32_t GATE_CLOSED = 0;

static int32_t closed_gate_slot = -1;

void forget_arena_gates() { closed_gate_slot = -1; }

bool arena_gate_opened()
{
    for (const ObjectRecord& o : object_pool)
        if (o.state == STATE_ACTIVE && o.kind == KIND_GATE && o.counter_b == GATE_CLOSED)
            closed_gate_slot = o.slot;
    if (closed_gate_slot < 0) return false;
    const ObjectRecord& gate = object_pool[closed_gate_slot];
    return gate.kind == KIND_GATE && gate.counter_b != GATE_CLOSED;
}

static const AreaTactic tactic = {3, "arena", arena_gate_opened, forget_arena_gates, nullptr, 0};
static TacticRegistration registration(tactic);
