// A world for the trains of areas 18-20: the hazard world's floor (top at
// y 256) on a map wide enough for the train's x lines, the area and its
// standard set and the event words reset.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

constexpr int16_t TRAIN_WORLD_COLUMNS = 250;   // 8000 px
constexpr int16_t TRAIN_WORLD_ROWS = 40;       // 1280 px
constexpr double TRAIN_FLOOR_Y = 256.0;

class TrainWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Sets the area (standard set 1) for the objects spawned next.
    void enter_area(int16_t area);
};

// An object of the kind in state 1 at the centre of map cell (col, row)
// with the spawn parameter, then one frame run.
ObjectRecord* set_up_cell(int32_t slot, int32_t kind, int32_t col, int32_t row,
                          int16_t parameter);
// The same at a point.
ObjectRecord* set_up_point(int32_t slot, int32_t kind, double x, double y, int16_t parameter);
// The part at an entry of the object's list A or list B, or null.
PartRecord* list_a_part(const ObjectRecord* o, int32_t entry);
PartRecord* list_b_part(const ObjectRecord* o, int32_t entry);
// Live objects of layers 1-3 of the kind, and the first of them.
int32_t count_objects(int32_t kind);
ObjectRecord* first_object(int32_t kind);
// Live effects of the kind.
int32_t count_effects(int32_t kind);
// The live debris effects (kinds 5-7): how many there are, each slowing down
// and thrown upward (directions 640-896) at a speed within [low, high], and
// with twelve or more every one of the three kinds among them.
::testing::AssertionResult thrown_debris(int32_t count, double low, double high);
// Puts the view so that the point is at the centre of the screen.
void centre_view_on(double x, double y);
