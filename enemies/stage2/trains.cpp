// The wheels that every train car of areas 18-20 rolls on, and the helpers
// the train objects share.
//
// A wheel rolls with its car's x speed like a wheel of radius 7. The area 19
// cars bob on their springs while their wheels stay on the rail: a wheel is
// lifted back by the car's bob (counter_a of the car, 0 for other cars).
#include "core/dispatch_stage2.h"

#include "core/angles.h"
#include "core/enemy_basics.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/part_motion.h"
#include "core/random.h"
#include "enemies/stage2/trains.h"
#include "player/effects/effects.h"

constexpr double WHEEL_RADIUS = 11.0;     // broad-phase radius of the shot test
constexpr int32_t WHEEL_ROLL_RADIUS = 7;
constexpr double WHEEL_Y = 22.0;

struct WheelMount {
    double x;
    double angle;
};
static const WheelMount four_wheels[4] = {{-80, 0}, {-27, 128}, {27, 192}, {80, 368}};
static const WheelMount eight_wheels[8] = {
    {-176, 0}, {-123, 128}, {-69, 192}, {-16, 368},
    {16, 0},   {69, 128},   {123, 192}, {176, 368},
};

bool attach_wheel_set(ObjectRecord* car, bool eight)
{
    const WheelMount* set = eight ? eight_wheels : four_wheels;
    int32_t count = eight ? 8 : 4;
    for (int32_t i = 0; i < count; i++) {
        if (!attach_part_to_list_a(i, TRAIN_WHEEL_KIND, car, set[i].x, WHEEL_Y, set[i].angle,
                                   nullptr, 0)) {
            abandon_set_up(car);
            return false;
        }
    }
    return true;
}

void throw_debris_effects(int32_t count, double x, double y, int32_t base, int32_t spread,
                          double divisor)
{
    for (int32_t i = 0; i < count; i++) {
        int32_t kind = 5 + game_rand() % 3;
        int32_t direction = 640 + game_rand() % 257;
        double speed = (base + game_rand() % spread) / divisor;
        int32_t rotation = game_rand() % 1024;
        spawn_effect(EFFECT_DECELERATING + kind, 1, x, y, speed, direction, rotation, 1.0);
    }
}

void part_area18_kind24(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = WHEEL_RADIUS;
        p->state = STATE_ACTIVE;
        p->roll_phase = (int16_t)p->base_angle;
    } else if (p->state == STATE_ACTIVE) {
        ObjectRecord* car = p->owner;
        if (!car) return;
        start_part_and_follow(p, car, WHEEL_ROLL_RADIUS);
        p->angle = p->roll_phase;
        p->y -= car->counter_a;
    } else if (p->state == STATE_DYING) {
        p->state = STATE_FREE;
    }
}
