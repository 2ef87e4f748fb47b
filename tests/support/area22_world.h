// A world for the area-22 boss and its tentacle arms: the boss world with no
// floor, deep enough for the pit, the six command words idle, no counted
// object alive or dead, the indicators cleared and the view over the arena.
#pragma once

#include <cstdint>

#include "core/objects.h"

constexpr int32_t A22_TEST_ARM_SLOT = 290;       // layer 2, where arms are replaced
constexpr double A22_TEST_VIEW_TOP = 220.0;

void reset_area22_world(double player_x, double player_y);
// Six arm positions 100 px apart from first_x, as the arms publish them.
void set_area22_arm_positions(double first_x);
