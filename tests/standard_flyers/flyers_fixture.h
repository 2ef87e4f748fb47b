// A world for the flyers: the hazard world's map (open air above a floor at
// y 256), the player standing near the middle of the view, and helpers that
// spawn a flyer of a set and run it through the real dispatchers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

constexpr double PLAYER_AT_X = 320.0;
constexpr double PLAYER_AT_Y = 224.0;

class Flyers : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A flyer of the set's kind in state 1 at (x, y) with the spawn parameter,
// then its set-up frame run.
ObjectRecord* launch_flyer(int32_t set, int32_t kind, int32_t slot, double x, double y,
                           int16_t parameter = 0);
// The part at a list position (list A or B), or null.
PartRecord* part_a(ObjectRecord* o, int32_t position);
PartRecord* part_b(ObjectRecord* o, int32_t position);
// Live enemy bullets of a kind.
int32_t count_bullets(int32_t kind);
// Runs frames keeping the object alerted to the player.
void run_alerted(ObjectRecord* o, int32_t frames);
// A flyer of the set's kind in a fresh world, put into its dash at the speed
// given and run one frame, alerted (the player near) or not (far).
ObjectRecord* dashing_flyer(int32_t set, int32_t kind, bool alerted, double speed);
// Seeds the random numbers with the seed and returns the formation speed a
// flyer's set-up then draws (rand % 3 + 5: 5, 6 or 7), the numbers seeded
// again so that the set-up draws that same one.
double seeded_formation_speed(uint32_t seed);
// The direction from the player circle to the object.
int16_t angle_from_player(const ObjectRecord* o);
