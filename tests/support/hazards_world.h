// A world for the hazard enemies (mines, bombs, sensors, storm): the small map
// of world.h with a floor, and helpers that spawn an object the way the map
// does (support/run.h runs it through the real dispatcher).
#pragma once

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

constexpr int32_t HAZARD_FLOOR_ROW = 8;   // solid floor of the hazard world (top at y 256)

// reset_world(cols, rows) plus a solid floor row, drawing skipped, no boss
// clean-up or landmine blast pending, and the player off the map's left.
void reset_hazard_world(int16_t cols = 40, int16_t rows = 10);
// An object of the kind in state 1 at the centre of a map cell, with the
// spawn parameter in frame, as the map's spawner leaves it.
ObjectRecord* spawn_at_cell(int32_t slot, int32_t kind, int32_t col, int32_t row,
                            int16_t parameter);
// The same at a point, not from a map cell.
ObjectRecord* spawn_at(int32_t slot, int32_t kind, double x, double y, int16_t parameter);
// Shot slots of other objects (97-192) that hold a shot of the kind.
int32_t count_enemy_shots(int32_t kind);
// Live effects in all layers.
int32_t count_live_effects();
// Frees every effect.
void clear_effects();
// True when a live blast (an effect not slowing down, unlike debris and
// flames) of the kind is centred on the point.
bool blast_at(int32_t kind, double x, double y);
// Fills every free part slot but the first leave_free (with none left free
// the pool is full).
void fill_part_pool(int32_t leave_free = 0);
int32_t count_free_parts();
