// A world for the two-legged walkers: the hazard world's floor (top at
// y 256), sounds, cleared pools, a chosen standard set, and helpers that put
// a walker on the floor, run it through the dispatcher and read its parts.
#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "core/objects.h"
#include "core/parts.h"

constexpr int32_t WALKER_ROW = 7;          // the cell row just above the floor
constexpr double PLAYER_STAND_Y = 230.0;   // the player standing on the floor

class WalkerWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A walker of the kind and set spawned at the centre of a floor cell and
// set up by its first frame.
ObjectRecord* spawn_walker(int16_t set, int32_t slot, int32_t kind, int32_t col);
// The part at a list position, or null.
PartRecord* list_part(const ObjectRecord* o, bool list_b, int32_t position);
// Live enemy bullets of the kind.
int32_t count_bullets(int32_t kind);
// The player standing on the floor at x.
void stand_player(double x);
// A bare active owner for gun tests: awake, alerted, facing the side given.
ObjectRecord* gun_owner(int32_t slot, double x, double y, bool right);
