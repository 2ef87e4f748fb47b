// Difficulty and the balance table: per-mille factors for enemy intervals
// and speeds, read from "data/balance.txt", and the four scaling routines.
#pragma once

#include <cstdint>

constexpr int DIFFICULTY_EASY = 0;
constexpr int DIFFICULTY_NORMAL = 1;
constexpr int DIFFICULTY_HARD = 2;
constexpr int DIFFICULTY_INSANE = 3;
constexpr int DIFFICULTY_COUNT = 4;

constexpr int BALANCE_ROWS = 2;      // 0 plain, 1 blended
constexpr int BALANCE_ENTRIES = 6;   // 0-2 interval factors, 3-5 speed factors
constexpr int16_t BALANCE_DEFAULT_BLEND = 55;

extern int16_t difficulty;
extern int32_t balance_table[BALANCE_ROWS][DIFFICULTY_COUNT][BALANCE_ENTRIES];
extern int16_t balance_blend;  // percent of the way from INSANE of the blended row

void load_balance();
bool uses_blended_balance();
int32_t scale_by_difficulty(int32_t entry, int32_t value, uint8_t promote);
double divide_by_difficulty(double value, int32_t entry);
double scale_speed_by_difficulty(double value, int32_t index);
int32_t ease_for_low_difficulty(int32_t value);
