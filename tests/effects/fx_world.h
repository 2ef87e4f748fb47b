// A small world for the effect and missile tests: a 100 x 20 tile map seen
// from its top-left corner with a floor of full blocks at row 12 (y 384),
// empty pools, the player alive at (320, 200) and the game's generator
// seeded with 1.
#pragma once

#include <cstdint>

#include "player/effects/effects.h"
#include "player/missiles/missiles.h"

constexpr double FX_FLOOR_Y = 384.0;

void reset_fx_world();
// Live records of an effect layer; of a bullet kind in the enemy-bullet pool.
int32_t count_effects(int32_t layer);
int32_t count_bullets(int32_t kind);
// Runs the pools' passes the frame driver runs for effects and missiles.
void run_effect_frames(int32_t layer, int32_t frames);
// A missile launched and set up by its first update; null when it was freed.
EnemyMissileRecord* launch_test_missile(int32_t kind, double x, double y, double angle);
// An active player shot in the slot at (x, y) with one hit point of the radius.
void place_test_shot(int32_t slot, double x, double y, int32_t damage, int16_t radius);
