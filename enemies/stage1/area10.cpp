// Area 10's moving lifts: an invisible spawner sends small lifts along a
// fixed line at a regular interval; they move right at a constant speed and
// vanish past a fixed x. On HARD and INSANE they come twice as often at twice
// the speed, so their spacing is the same on every difficulty.
//
// Fields used by the lift:
//   aux_d1/2   its starting y
//   known_x/y  its position of the previous frame (platform carry)
#include "core/dispatch_stage1.h"

#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/enemy_lifts.h"
#include "core/objects.h"
#include "core/progress.h"

constexpr int16_t MOVING_LIFT_HALF_WIDTH = 48;
constexpr int16_t MOVING_LIFT_UP = 16;
constexpr int16_t MOVING_LIFT_DOWN = 12;
constexpr double MOVING_LIFT_END_X = 4464.0;
constexpr int32_t KIND_MOVING_LIFT = 24;
constexpr int16_t LAST_LIFT_WAVE = 4;

static bool fast_lifts() { return difficulty >= DIFFICULTY_HARD; }

void enemy_area10_kind24(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->view_margin = 48.0;
        o->frame = 0;
        set_up_platform(o, MOVING_LIFT_HALF_WIDTH, MOVING_LIFT_UP, MOVING_LIFT_DOWN);
        o->aux_d1 = o->aux_d2 = o->y;
        remember_platform_position(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    remember_platform_position(o);
    o->vx = fast_lifts() ? 3.2 : 1.6;
    o->x += o->vx;
    if (o->x > MOVING_LIFT_END_X) o->state = STATE_FREE;
}

// The dispatcher makes the spawner active without calling this on its first
// frame.
void enemy_area10_kind26(ObjectRecord* o)
{
    if (o->state != STATE_ACTIVE) return;
    if (spawn_wave > LAST_LIFT_WAVE) {
        o->state = STATE_FREE;
        return;
    }
    int32_t interval = fast_lifts() ? 100 : 200;
    if (o->ticks % interval == 0)
        place_child_object(3, KIND_MOVING_LIFT, o->x, o->y, 0, 0, 0, 0, 0);
}
