// A world for the bridge areas 6-8: the hazard world made wide, the area set,
// the area event words as at area load, and counters of the objects and
// effects the frames left.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

constexpr int16_t BRIDGE_WORLD_COLUMNS = 60;
constexpr int16_t BRIDGE_WORLD_ROWS = 20;

class BridgeWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Sets the area (standard set 0) for the objects spawned next.
    void enter_area(int16_t area);
    // Clears the world again on a map of cols x rows tiles, keeping the area.
    void widen_world(int16_t cols, int16_t rows);
};

// Live effects of the kind in every layer.
int32_t count_effects(int32_t kind);
// Objects of the kind in a state other than free.
int32_t count_objects(int32_t kind);
// The lowest slot (from `from`) holding a live object of the kind, or null.
ObjectRecord* find_object(int32_t kind, int32_t from = 0);
// The part at an entry of list A or B.
PartRecord* part_a(ObjectRecord* o, int32_t entry);
PartRecord* part_b(ObjectRecord* o, int32_t entry);
