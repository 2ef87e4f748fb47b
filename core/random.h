// The game's random generator: one linear congruential sequence shared by
// all game code, reseeded with 1 at the start of every play.
#pragma once

#include <cstdint>

constexpr int32_t GAME_RAND_MAX = 32767;

// Next value 0..32767: state = state * 214013 + 2531011 (mod 2^32),
// result = bits 16..30 of the new state.
int32_t game_rand();
void game_srand(uint32_t seed);
