// The press works world: the hazard world's floor and pools, area 31 with the
// third standard set, every sound loadable and the info indicators cleared.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/objects.h"
#include "core/parts.h"

class PressWorks : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The world of the fixture, again (keeps the difficulty).
void reset_press_world();
// Clears the sound requests and cooldowns, so that the next request shows.
void clear_sounds();
// Info indicators of the kind in use.
int32_t count_indicators(int32_t kind);
// Live enemy bullets of the kind.
int32_t count_bullets(int32_t kind);
// The part at a position of the owner's list A or B (null when empty).
PartRecord* list_a_part(const ObjectRecord* o, int32_t position);
PartRecord* list_b_part(const ObjectRecord* o, int32_t position);
// The frames first, first + step, ... below end: the frames of a beat.
std::vector<int32_t> every(int32_t first, int32_t step, int32_t end);
