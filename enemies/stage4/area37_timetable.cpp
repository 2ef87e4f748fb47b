// Area 37: the invisible controller that releases the convoy's attackers in
// three timed waves and then the boss. It counts itself among the living
// counted objects until the boss is out, so the carriers and spawners that
// wait for children_alive to reach 0 hold back until the boss fight is over.
//
// Fields used:
//   step       the wave or wait under way (WAVE_A .. BOSS below)
#include "core/dispatch_stage4.h"

#include <cstddef>

#include "core/enemy_basics.h"
#include "core/objects.h"
#include "core/progress.h"

namespace {

// Wave and wait phases of the controller (kept in step).
constexpr int16_t WAVE_A = 0;
constexpr int16_t WAIT_A = 1;
constexpr int16_t WAVE_B = 2;
constexpr int16_t WAIT_B = 3;
constexpr int16_t WAVE_C = 4;
constexpr int16_t WAIT_C = 5;
constexpr int16_t BOSS = 6;

constexpr int32_t KIND_GUNSHIP = 7;
constexpr int32_t KIND_HEAVY_GUNSHIP = 10;
constexpr int32_t KIND_TROOP_SHIP = 29;
constexpr int32_t KIND_BOSS = 25;
constexpr int32_t RELEASE_LAYER = 2;

// One release: on frame `tick` of the wave, the kind at world x and at
// the controller's y plus dy. Kind -1 ends the wave (the wait begins).
// With from_controller the x is an offset from the controller's x.
struct Release {
    int32_t tick;
    int32_t kind;
    double x;
    double dy;
    bool from_controller;
};

constexpr Release WAVE_A_TABLE[] = {
    {60, KIND_GUNSHIP, 352, -96, false},
    {120, KIND_GUNSHIP, 2016, -96, false},
    {240, KIND_HEAVY_GUNSHIP, 352, -96, false},
    {300, KIND_HEAVY_GUNSHIP, 2016, -96, false},
    {302, -1, 0, 0, false},
};

constexpr Release WAVE_B_TABLE[] = {
    {120, KIND_GUNSHIP, 352, -160, false},
    {180, KIND_HEAVY_GUNSHIP, 224, -32, false},
    {240, KIND_GUNSHIP, 96, -160, false},
    {241, KIND_HEAVY_GUNSHIP, 2016, -160, false},
    {300, KIND_GUNSHIP, 2144, -32, false},
    {420, KIND_HEAVY_GUNSHIP, 224, -32, false},
    {480, KIND_GUNSHIP, 96, -160, false},
    {481, KIND_HEAVY_GUNSHIP, 2016, -160, false},
    {540, KIND_GUNSHIP, 2144, -32, false},
    {600, KIND_HEAVY_GUNSHIP, 2272, -160, false},
    {602, -1, 0, 0, false},
};

constexpr Release WAVE_C_TABLE[] = {
    {1, KIND_TROOP_SHIP, 0, 0, true},
    {660, KIND_GUNSHIP, 352, -32, false},
    {720, KIND_GUNSHIP, 2016, -32, false},
    {840, KIND_HEAVY_GUNSHIP, 352, -32, false},
    {900, KIND_HEAVY_GUNSHIP, 2016, -32, false},
    {902, -1, 0, 0, false},
};

// A counted enemy in layer 2 with parameter 0 and angle 0; nothing while
// the area is cleared.
void release_enemy(int32_t kind, double x, double y)
{
    if (area_cleared == 1) return;
    place_child_object(RELEASE_LAYER, kind, x, y, 0, 0, 0, 0, 1);
}

// Runs the wave's entry for this frame; its end moves on to the wait.
template <size_t N>
void run_wave(ObjectRecord* o, const Release (&table)[N])
{
    for (const Release& r : table) {
        if (r.tick != o->ticks) continue;
        if (r.kind < 0) {
            o->step++;
        } else {
            release_enemy(r.kind, r.from_controller ? o->x + r.x : r.x, o->y + r.dy);
        }
    }
}

// The wait after a wave: over when only the controller itself is left.
void wait_for_wave(ObjectRecord* o)
{
    if (children_alive != 1) return;
    o->step++;
    o->ticks = 0;
}

}  // namespace

void enemy_area37_kind30(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        children_alive++;
        o->hit_mode = HIT_NEITHER;
        o->state = STATE_ACTIVE;
        return;
    }
    if (o->state != STATE_ACTIVE) return;

    switch (o->step) {
    case WAVE_A: run_wave(o, WAVE_A_TABLE); break;
    case WAVE_B: run_wave(o, WAVE_B_TABLE); break;
    case WAVE_C: run_wave(o, WAVE_C_TABLE); break;
    case WAIT_A:
    case WAIT_B:
    case WAIT_C: wait_for_wave(o); break;
    case BOSS:
        if (o->ticks == 60) release_enemy(KIND_BOSS, o->x + 640.0, o->y);
        if (o->ticks == 62) {
            children_alive--;
            o->state = STATE_FREE;
        }
        break;
    default: break;
    }
}
