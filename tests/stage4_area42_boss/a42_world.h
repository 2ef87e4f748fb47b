// The final boss's arena for its tests: the boss world made area 42, with a
// floor at the height of the real arena's (y 3104) and the view on it.
#pragma once

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

constexpr int32_t A42_FLOOR_ROW = 97;       // its top at y 3104
constexpr double A42_FLOOR_Y = 3104.0;
constexpr int32_t A42_FIRST_SLOT = 190;     // draw layer 1, as the map places it

// The arena at the difficulty, the lift not yet arrived, the player standing
// on the floor at x.
void reset_area42(int16_t difficulty_level, double player_at);
// The first form spawned as the map leaves it (its cell 584 px above where
// it stands) and set up by one frame.
ObjectRecord* start_first_form(double x);
// The second form placed in its slot and set up by one frame.
ObjectRecord* start_second_form(double x, double y);
// The part at a list position, or null.
PartRecord* listed(ObjectRecord* o, bool list_b, int32_t position);
