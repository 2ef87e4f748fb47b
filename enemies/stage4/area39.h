// Area 39: the walking war machine and the breakable floor it shells.
// The six floor blocks keep their damage counts in the six shared area event
// words (block k covers the map columns 3k-1 .. 3k+1; -1 from area load,
// 1 cracks a block, 2 or more breaks it).
#pragma once

#include <cstdint>

struct EnemyBulletRecord;

constexpr int32_t AREA39_BLOCK_COUNT = 6;

// The damage count of floor block k, or null for a number outside 0-5.
int16_t* area39_block_count(int32_t block);
// The block that covers a map column: (column + 1) / 3 truncated toward zero.
int32_t area39_block_of_column(int32_t column);

// Part kinds of the boss.
constexpr int32_t AREA39_PART_LEG = 24;
constexpr int32_t AREA39_PART_TOE = 25;
constexpr int32_t AREA39_PART_ARM = 26;
constexpr int32_t AREA39_PART_LAUNCHER = 27;
constexpr int32_t AREA39_PART_MORTAR = 28;
constexpr int32_t AREA39_PART_SHOULDER_GUN = 29;
constexpr int32_t AREA39_PART_WEAK_POINT = 30;
constexpr int32_t AREA39_PART_LIGHTS = 31;

// The blast that drifts along its speed through eight frames, one every
// sixth frame, and when ended fades through the rest two frames a step:
// area 39's fire column (radius 20) and area 42's fire blast (radius 5).
void run_fire_blast(EnemyBulletRecord* b, int16_t radius);
