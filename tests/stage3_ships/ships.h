// What the tests of the ship areas share.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objects.h"

// The frames first, first + step, ... below end: the frames of a beat.
std::vector<int32_t> every(int32_t first, int32_t step, int32_t end);
// An object of the kind placed in the slot at (x, y) with the variant, then
// its set-up frame run through the dispatcher.
ObjectRecord* start(int32_t slot, int32_t kind, double x, double y, int16_t variant = 0);
// Live objects of the kind anywhere in the pool.
int32_t count_kind(int32_t kind);
