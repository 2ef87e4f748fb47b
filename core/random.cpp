// The game's linear congruential generator.
#include "core/random.h"

// Starting at 1, a play that never reseeds gives the same sequence as game_srand(1).
static uint32_t rand_state = 1;

int32_t game_rand()
{
    rand_state = rand_state * 214013u + 2531011u;
    return (int32_t)((rand_state >> 16) & 0x7fff);
}

void game_srand(uint32_t seed)
{
    rand_state = seed;
}
