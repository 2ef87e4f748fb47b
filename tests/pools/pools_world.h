// A small world for the pool tests: an empty 100 x 20 tile map seen from its
// top-left corner, empty pools, the player alive at (320, 200), nothing drawn.
#pragma once

#include <cstdint>

#include "core/bullets.h"
#include "core/objects.h"
#include "core/parts.h"

void reset_pools_world();

// An object placed directly into a slot: the given state, one hit circle of
// radius 16 at its centre, hit mode 2, hp 100, facing left.
ObjectRecord* place_object(int32_t slot, double x, double y, int16_t state = STATE_ACTIVE);
// A part attached at list B position pos, active and placed at (x, y), with
// one circle of radius 8, hit mode 2 and hp 50.
PartRecord* place_part(ObjectRecord* owner, int32_t pos, double x, double y);
// An active player shot in the slot at (x, y) with one hit point of the radius.
void place_shot(int32_t slot, double x, double y, int32_t damage, int16_t radius = 4);
