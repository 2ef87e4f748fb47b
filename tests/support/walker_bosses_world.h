// A world for the walking bosses of areas 15 and 17: the boss world with a
// solid floor, the view over the floor, the player standing on it, and
// counters of the enemy bullets that were launched while it runs.
#pragma once

#include <cstdint>

#include "core/objects.h"
#include "core/parts.h"

// Clears the boss world for the area (standard set 1), lays a solid floor
// whose top is at y = 32 x floor_row, sets the view's top to view_top and
// puts the player's feet on the floor at x.
void reset_walker_world(int16_t area, int32_t floor_row, double view_top, double player_x);
// One frame of the boss world; bullets launched during it are counted.
void run_walker_frame();
void run_walker_frames(int32_t frames);
// Bullets of the kind launched since the last reset of the counts.
int32_t launched_bullets(int32_t kind);
void reset_launch_counts();
// The angle of every bullet of the kind launched during the last frame.
int32_t last_frame_launch_angles(int32_t kind, int16_t* angles, int32_t max);
