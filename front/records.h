// Best scores and fastest times per difficulty with their files, and the
// numbered screenshots.
#pragma once

#include <cstdint>

constexpr int RECORD_DIFFICULTIES = 4;
constexpr int SCORE_RECORD_ENTRIES = 5;       // stages 1..4, then the best total score
constexpr int SCORE_RECORD_TOTAL = 4;

extern int32_t score_records[RECORD_DIFFICULTIES][SCORE_RECORD_ENTRIES];  // 0 none
extern int32_t fastest_time[RECORD_DIFFICULTIES];   // frames, 0 none
extern int32_t screenshot_counter;            // the next file number to try; negative: off

extern const char score_record_file_format[]; // "option/score%d.dat"
extern const char fastest_time_file_format[]; // "option/time%d.dat"
extern const char screenshot_counter_file[];  // "option/savess.dat"
extern const char screenshot_file_format[];   // "ScreenShots/SS%04d.bmp"

// The high score of a difficulty: entry 4 of its row of score_records.
inline int32_t& high_score(int32_t difficulty)
{
    return score_records[difficulty][SCORE_RECORD_TOTAL];
}

void load_score_records();
void save_score_record();
void load_fastest_times();
void save_fastest_time();
void load_screenshot_counter();
void save_screenshot_counter();
void save_screenshot();
