// Area 43: what the closing scene's script and its props share.
#pragma once

#include <cstdint>

#include "core/map.h"

constexpr int32_t AREA43_KIND_CLOUD = 26;   // holder of the blast cloud's layers
constexpr int32_t AREA43_KIND_FLASH = 27;   // holder of the white flash and the city
constexpr int32_t AREA43_PART_CITY = 29;    // the collapsing city, which ends the area

// Clears the area and ends it at the end of this frame, as the scene does
// when it is over.
void end_closing_scene();
// Empties every cell of a background grid within the map's background size.
void clear_background_grid(int32_t (*grid)[BG_GRID_COLUMNS]);
