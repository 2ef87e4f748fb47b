// A world for the carriers, lifts and the vehicle ride: the hazard world
// (pools cleared, sounds requestable) widened and with its floor where the
// area wants it, and finders of the objects and effects the frames left.
#pragma once

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

constexpr int16_t RIDES_WORLD_COLUMNS = 60;     // 1920 px
constexpr int16_t RIDES_WORLD_ROWS = 16;        // 512 px

// The world for an area with a solid floor row (its top at floor_row x 32).
void reset_rides_world(int16_t area, int32_t floor_row);
// The first object of the kind in a state other than free, or null.
ObjectRecord* find_object_of_kind(int32_t kind);
// Live effects of the kind in every layer.
int32_t count_effects_of_kind(int32_t kind);
