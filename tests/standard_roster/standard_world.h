// The hazard world (a floored map, pools cleared, sounds loadable) with the
// state gates, walls, crates and the message trigger read as well: the camera
// targets, the arena count, items, info indicators and the captive message.
#pragma once

#include <cstdint>

#include "core/objects.h"
#include "support/hazards_world.h"
#include "support/world.h"

constexpr int16_t STANDARD_WORLD_COLUMNS = 80;   // 2560 px wide
constexpr int32_t STANDARD_WORLD_MAP_RIGHT = STANDARD_WORLD_COLUMNS * 32;

void reset_standard_world();
int32_t count_info_indicators();
int32_t count_items();
