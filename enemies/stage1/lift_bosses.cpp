// What the bosses that fight over an elevator share: their listed parts
// and their falling wreck.
#include "enemies/stage1/lift_bosses.h"

#include "core/objects.h"
#include "core/parts.h"
#include "core/random.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/shake.h"

// Called once per frame by a wreck in its falling state (the flying boss delegates here when its
// configuration sets falls_onto_lift); the lookup and blast helpers are shared by the elevator
// bosses.
constexpr int32_t EFFECT_BLAST = 2;

PartRecord* listed_boss_part(ObjectRecord* o, int32_t entry)
{
    // Checks the entry against both the array size and the filled count before indexing.
    if (entry < 0 || entry >= OBJECT_LIST_B_SIZE || entry >= o->list_b_count) return nullptr;
    int16_t index = o->list_b[entry];
    if (index < 0 || index >= PART_POOL_SIZE) return nullptr;
    PartRecord* part = &part_pool[index];
    // A pool slot may have been freed or reused by another object.
    if (part->state == STATE_FREE || part->owner != o) return nullptr;
    return part;
}

void spawn_wreck_blast(double x, double y, int32_t rotation)
{
    spawn_effect(EFFECT_BLAST, 0, x, y, 0.0, 0, rotation, 1.0);
}

bool drop_wreck_onto_lift(ObjectRecord* o)
{
    // Position moves before gravity is added: from vy 0, the first frame stays put and the second
    // falls 0.24.
    o->y += o->vy;
    o->vy += WRECK_GRAVITY;
    if (o->y >= lift_height) {
        burst_explosion_heavy(o->x, o->y);
        lift_height = LIFT_FALL_ORDER;
        start_screen_shake(WRECK_LANDING_SHAKE);
        return true;
    }
    if (o->ticks % 4 == 0) spawn_wreck_blast(o->x, o->y, game_rand() % 1024);
    return false;
}
