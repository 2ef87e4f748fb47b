// A world for the lifts, elevators and dispensers of stage 1: the hazard
// world's floor on a map tall and wide enough for the areas' ride heights,
// the sound slots requestable, the indicator and missile pools empty, and
// helpers that spawn an area object and run it through the real dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/objects.h"

constexpr int16_t LIFT_WORLD_COLUMNS = 220;
constexpr int16_t LIFT_WORLD_ROWS = 100;

class LiftWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Sets the area (and its standard set 0) for the objects spawned next.
    void enter_area(int16_t area);
};

// An area object of the kind in state 1 at (x, y) with the spawn parameter,
// then its set-up frame run.
ObjectRecord* set_up_at(int32_t slot, int32_t kind, double x, double y, int16_t parameter = 0);
// Shown indicators of a kind.
int32_t count_indicators(int32_t kind);
// Objects of layers 1-3 of the kind in state 1 (placed, not yet run).
int32_t count_new_objects(int32_t kind);
// The lowest slot of layers 1-3 that holds a new object of the kind, or null.
ObjectRecord* first_new_object(int32_t kind);
// Requests granted this frame (and their cooldowns cleared for the next).
bool take_se_request(int32_t index);
