// A world for the final area: an open map of the largest size, area 42 on
// HARD with the fourth set, the shared words as the area load leaves them,
// a view around the player, and sounds that can be requested.
#pragma once

#include <cstdint>
#include <vector>

#include "core/bullets.h"
#include "core/objects.h"

// The view's top-left corner in the world and the player at its centre.
constexpr double AREA42_VIEW_LEFT = 640.0;
constexpr double AREA42_VIEW_TOP = 2700.0;

void reset_area42_world();
// Puts the view's top-left corner at (left, top), with the scroll window on it.
void set_area42_view(double left, double top);
// A new object of the kind (state 1) in the slot, run for its first frame.
ObjectRecord* start_area42_object(int32_t slot, int32_t kind, double x, double y,
                                  int16_t variant = 0, int16_t angle = 0);
// Live objects of the kind in [first, end), optionally of one frame.
int32_t count_area42_objects(int32_t kind, int32_t first = 0, int32_t end = OBJECT_POOL_SIZE,
                             int16_t frame = -999);
// One frame of both halves of the enemy bullets.
void run_area42_bullets();
// The live bullets of the kind.
std::vector<EnemyBulletRecord*> area42_bullets(int32_t kind);
