// A world for the carriers, lifts and the vehicle ride: the hazard world
// (pools cleared, sounds requestable) widened and with its floor where the
// area wants it, a frame runner over every object layer in slot order, and
// counters of the sounds requested while it runs.
#pragma once

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

constexpr int16_t RIDES_WORLD_COLUMNS = 60;     // 1920 px
constexpr int16_t RIDES_WORLD_ROWS = 16;        // 512 px

// The world for an area with a solid floor row (its top at floor_row x 32).
void reset_rides_world(int16_t area, int32_t floor_row);
// One frame of every object layer (layer 0, then 1-3 with the contact
// test), as the frame driver runs them; then the frame's sound requests are
// counted and cleared and the cooldowns run down.
void run_world_frame();
// Sound requests of an effect counted by run_world_frame since the reset.
int32_t se_request_count(int32_t index);
// The first object of the kind in a state other than free, or null.
ObjectRecord* find_object_of_kind(int32_t kind);
// Live effects of the kind in every layer.
int32_t count_effects_of_kind(int32_t kind);
