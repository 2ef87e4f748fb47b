// A world for the area-25 flight: no map to speak of, the view 1000 px into
// it (left edge 1000, right edge 1640), scroll limits 0 and 400 (middle line
// 200) in flight mode, the player's circle held where a test puts it, and helpers that place
// an area object and run it through the real dispatchers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/bullets.h"
#include "core/objects.h"
#include "core/parts.h"

constexpr double VIEW_LEFT = 1000.0;
constexpr double VIEW_RIGHT = 1640.0;
constexpr int32_t FLYER_SLOT = 200;       // a slot of draw layer 1

class Flight : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// An area-25 object of the kind in state 1 at (x, y) with the spawn
// parameter, then its set-up frame run.
ObjectRecord* launch(int32_t kind, double x, double y, int16_t parameter = 0,
                     int32_t slot = FLYER_SLOT);
// Moves the player so that its first hit circle is at (x, y).
void put_player_circle(double x, double y);
// The part at a position of list A or B, or null.
PartRecord* part_a(ObjectRecord* o, int32_t position);
PartRecord* part_b(ObjectRecord* o, int32_t position);
// Live enemy bullets of a kind, the first of them, and live enemy missiles.
int32_t count_bullets(int32_t kind);
EnemyBulletRecord* first_bullet(int32_t kind);
int32_t count_missiles();
// Runs the live enemy bullets once.
void run_bullets();
// The frames first, first + step, ... below end: the frames of a beat.
std::vector<int32_t> every(int32_t first, int32_t step, int32_t end);
