// Heavy walkers on the hazard world's floor, run through the real object
// dispatcher, with helpers to reach their parts and count what they launched.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

constexpr int32_t HEAVY_SPAWN_ROW = 7;   // the cell above the floor (top y 256)
constexpr double HEAVY_STAND_Y = 193.0;  // the body's y standing on the floor (box down 63)

class HeavyWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Chooses the standard set and area (the dispatcher picks routines by the set).
    void use_set(int16_t set, int16_t area);
    // A heavy walker of the kind spawned in the cell of column col, after its
    // first (set-up) frame.
    ObjectRecord* spawn_heavy(int32_t slot, int32_t kind, int32_t col);
    // The player standing on the floor at x, its arm pointing left (-48) or right (+48).
    void put_player(double x, int16_t arm_shift);
};

// The part at a slot of list A or list B, or null.
PartRecord* heavy_list_part(const ObjectRecord* o, bool list_b, int32_t slot);
int32_t count_missiles(int32_t kind);
int32_t count_bullets(int32_t kind);
int32_t count_effects(int32_t kind);
