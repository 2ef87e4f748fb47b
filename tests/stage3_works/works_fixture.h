// A world for area 26's factory and area 34's scaffolds: a map of 160 x 20
// tiles with a floor, the view at its top-left corner, layer 3's reserved
// top at 568, no trapped message, and helpers that count what the routines
// made.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

constexpr int32_t WORKS_SLOT = 400;   // a slot of draw layer 3's normal range

class Works : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// An object of the kind in state 1 at (x, y) with the spawn variant and map
// cell, then its set-up frame run through the dispatcher.
ObjectRecord* set_up_at(int32_t kind, double x, double y, int16_t variant = 0,
                        int32_t slot = WORKS_SLOT, int32_t column = 0, int32_t row = 0);
// The part at a position of the object's list A, or null.
PartRecord* list_a_part(ObjectRecord* o, int32_t position);
// Objects in state 1 or more of the kind in slots [first, end).
int32_t count_objects(int32_t kind, int32_t first, int32_t end);
ObjectRecord* first_object(int32_t kind, int32_t first, int32_t end);
// Info indicators shown, and the first of a kind.
int32_t count_indicators();
