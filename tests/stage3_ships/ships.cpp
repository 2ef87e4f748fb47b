#include "stage3_ships/ships.h"

std::vector<int32_t> every(int32_t first, int32_t step, int32_t end)
{
    std::vector<int32_t> frames;
    for (int32_t f = first; f < end; f += step) frames.push_back(f);
    return frames;
}
