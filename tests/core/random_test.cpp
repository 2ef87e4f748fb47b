/*
 * Checks that game_rand replays the standard sequence after game_srand(1), and that reseeding
 * repeats the same draws, each within 0 to GAME_RAND_MAX.
 */
#include <gtest/gtest.h>

#include "core/random.h"

// The sequence every play starts with: seed 1 gives the classic values.
TEST(GameRand, SeedOneGivesTheStandardSequence)
{
    game_srand(1);
    const int32_t expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int i = 0; i < 8; i++) EXPECT_EQ(game_rand(), expected[i]) << "draw " << i;
}

TEST(GameRand, ReseedingRepeatsTheSequenceAndStaysInRange)
{
    game_srand(1);
    // The 64 draws are stored first, then compared one by one after the reseed.
    int32_t first[64];
    for (int32_t& v : first) {
        v = game_rand();
        EXPECT_GE(v, 0);
        EXPECT_LE(v, GAME_RAND_MAX);
    }
    game_srand(1);
    for (int32_t v : first) EXPECT_EQ(game_rand(), v);
}
