// A small play scene for the drawing tests: map, backgrounds, objects with
// parts, enemy bullets, shots, items, an indicator, the player and the panel,
// drawn through the game's own routines in the frame's layer order.
#pragma once

#include "core/objects.h"

// Loads area 1's images (fixture data) and sets up the world around them.
void build_play_scene();
// Everything of the world, then the overlay.
void draw_play_scene();
// A plain object of a kind at a world point, active and on screen.
ObjectRecord* place_object(int slot, int kind, double x, double y);
