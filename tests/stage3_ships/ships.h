// What the tests of the ship areas share.
#pragma once

#include <cstdint>
#include <vector>

// The frames first, first + step, ... below end: the frames of a beat.
std::vector<int32_t> every(int32_t first, int32_t step, int32_t end);
