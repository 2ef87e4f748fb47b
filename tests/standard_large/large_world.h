// A floored world for the large walkers: the hazard world with the missile
// pool cleared, a walker of a set spawned on the floor the way the map does,
// and lookups of its legs, weapons and the beams and bullets they leave.
#pragma once

#include <cstdint>

#include "core/bullets.h"
#include "core/objects.h"
#include "core/parts.h"

constexpr int32_t WALKER_SLOT = 200;
constexpr double WALKER_Y = 224.0;     // standing on the floor: box bottom (32 below) at 256
constexpr double FLOOR_Y = 256.0;

void reset_large_world(int16_t set, int16_t cols = 40);
// A kind-2 object of the current set on the cell above the floor, set up by one frame.
ObjectRecord* make_large_walker(int32_t col, int16_t parameter);
// The part at a position of one of the walker's lists.
PartRecord* listed(ObjectRecord* o, bool list_b, int32_t position);
// Enemy bullets (any state) of a kind; beams with the given width when width >= 0.
int32_t count_bullets(int32_t kind, int32_t width = -1, const PartRecord* owner = nullptr);
int32_t count_missiles();
// Makes a part's next run meet a start test of fire_timer % period == moment.
void arm_fire_timer(PartRecord* part, int32_t period, int32_t moment);
