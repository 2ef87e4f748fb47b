// What the area-8 scenery files share: the big explosion's kind and the
// burst that a bomb or a damaged cliff piece leaves (a blast with a big
// explosion behind it).
#pragma once

#include <cstdint>

constexpr int32_t KIND_BIG_EXPLOSION = 30;
constexpr int32_t KIND_BOMB_BLAST = 33;

// Variant 0 (the near cliff's layer, parallax 5): a blast (frame 0) at
// (x, y) and a big explosion (frame 1) at (x, explosion_y), each in the first
// free slot of layer 0. Variant 1 (parallax 4): frames 1 and 2, in the
// reserved top of layer 0.
void place_bomb_burst(double x, double y, double explosion_y, int16_t variant);
