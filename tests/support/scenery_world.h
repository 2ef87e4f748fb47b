// A world for the stage-2 scenery (carriers, collapsing buildings,
// dispensers, fire fronts, the fortress): the boss world of an area of the
// second stage with its event words, wall, flash and message reset, and
// helpers that find and count what the scenery leaves in the pools.
#pragma once

#include <cstdint>

#include "core/objects.h"

// The boss world of the area (standard set 1), nothing counted, no wall of
// fire, no flash, no message shown, the mech free at (px, py).
void reset_scenery_world(int16_t area, double px = 320.0, double py = 240.0);
// The first object of the kind in a state other than free at or after the
// slot, or null.
ObjectRecord* find_live_object(int32_t kind, int32_t from = 0);
// Objects of the kind in a state other than free within [first, end).
int32_t count_live_objects(int32_t kind, int32_t first = 0, int32_t end = OBJECT_POOL_SIZE);
// Live effects of the kind in one effect layer.
int32_t count_layer_effects(int32_t layer, int32_t kind);
// Info indicators of the kind that are shown.
int32_t count_indicators(int32_t kind);
// Fills every free slot of the layer's normal range with an idle object.
void fill_normal_range(int32_t layer);
