// A world for the area-38 battle: the area's numbers and layer split, the
// backdrop divisor, the shared words cleared, and helpers to place a new
// object and to count and free objects.
#pragma once

#include <cstdint>

#include "core/objects.h"

constexpr int16_t AREA38_DEPTH = 6;
constexpr int16_t AREA38_LAYER0_SPLIT = 150;

void reset_area38_world(int16_t cols = 260, int16_t rows = 30);
// A fresh object (state 1) of the kind in the slot, with its variant frame.
ObjectRecord* new_area38_object(int slot, int32_t kind, double x, double y, int16_t frame,
                                int16_t angle = 0);
// Number of live objects of the kind in [first, end), optionally of a frame.
int count_area38_objects(int32_t kind, int first = 0, int end = OBJECT_POOL_SIZE,
                         int16_t frame = -999);
// Frees every object of the kind (keeps a test's pool small).
void free_area38_objects(int32_t kind);
