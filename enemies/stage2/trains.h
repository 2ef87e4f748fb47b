// What the train objects of areas 18-20 share: the wheel sets of the cars,
// the platform boxes, and the burst pieces thrown by the trains and the
// train boss.
#pragma once

#include <cstdint>

#include "core/enemy_basics.h"

struct ObjectRecord;

constexpr int32_t TRAIN_WHEEL_KIND = 24;

// The wheels of a four- or eight-wheeled car, in list A from slot 0.
// False when a wheel could not be attached: the car is then freed.
bool attach_wheel_set(ObjectRecord* car, bool eight_wheels);

// Debris effects of kinds 5-7 (slowing down, effect layer 1) at a point,
// thrown upward: direction 640 + rand()%257, speed (base + rand()%spread)
// / divisor, a random drawing angle.
void throw_debris_effects(int32_t count, double x, double y, int32_t base, int32_t spread,
                          double divisor);
