// Difficulty scaling: the balance table with its defaults, the file that
// overrides them, the blended row, and the four scaling routines.
#include "core/balance.h"

#include <cmath>
#include <cstdint>

#include "core/game_state.h"
#include "platform/kit.h"
#include "player/player.h"

int16_t difficulty = DIFFICULTY_NORMAL;
// Until load_balance runs: the defaults and their blend at 55 percent.
int32_t balance_table[BALANCE_ROWS][DIFFICULTY_COUNT][BALANCE_ENTRIES] = {
    {{6859, 5500, 4500, 550, 700, 850},
     {3610, 2560, 1900, 700, 800, 900},
     {1900, 1600, 1300, 850, 900, 950},
     {1000, 1000, 1000, 1000, 1000, 1000}},
    {{4222, 3475, 2925, 752, 835, 917},
     {2435, 1858, 1495, 835, 890, 945},
     {1495, 1330, 1165, 917, 945, 972},
     {1000, 1000, 1000, 1000, 1000, 1000}},
};
int16_t balance_blend = BALANCE_DEFAULT_BLEND;

static const int32_t balance_defaults[DIFFICULTY_COUNT][BALANCE_ENTRIES] = {
    {6859, 5500, 4500, 550, 700, 850},
    {3610, 2560, 1900, 700, 800, 900},
    {1900, 1600, 1300, 850, 900, 950},
    {1000, 1000, 1000, 1000, 1000, 1000},
};

static const char* const BALANCE_FILE = "data/balance.txt";
static const int BALANCE_LINE_SIZE = 81;   // lines of at most 80 characters
static const int BALANCE_BLEND_LINE = 37;

static int32_t clamp_to_int32(double v)
{
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return (int32_t)v;
}

static int32_t clamp_to_int32(int64_t v)
{
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return (int32_t)v;
}

// The decimal integer at the start of a line (after blanks and a sign); 0
// when the line does not start with one. Saturates instead of overflowing.
static int64_t parse_leading_int(const char* s)
{
    while (*s == ' ' || *s == '\t') s++;
    bool negative = false;
    if (*s == '+' || *s == '-') {
        negative = *s == '-';
        s++;
    }
    int64_t v = 0;
    while (*s >= '0' && *s <= '9') {
        if (v < INT64_C(10000000000)) v = v * 10 + (*s - '0');
        s++;
    }
    return negative ? -v : v;
}

// Row 1 moves every column the blend's percent of the way from INSANE.
static void build_blended_row()
{
    for (int d = 0; d < DIFFICULTY_COUNT; d++) {
        for (int e = 0; e < BALANCE_ENTRIES; e++) {
            int32_t plain = balance_table[0][d][e];
            int32_t insane = balance_table[0][DIFFICULTY_INSANE][e];
            double blended = balance_blend * ((double)plain - insane) / 100.0 + insane;
            int32_t v = clamp_to_int32(std::trunc(blended));
            // A factor must stay positive: speeds are divided by it.
            balance_table[1][d][e] = v > 0 ? v : plain;
        }
    }
}

void load_balance()
{
    for (int d = 0; d < DIFFICULTY_COUNT; d++)
        for (int e = 0; e < BALANCE_ENTRIES; e++) balance_table[0][d][e] = balance_defaults[d][e];
    balance_blend = BALANCE_DEFAULT_BLEND;

    int handle = KitFileOpen(BALANCE_FILE, 0);
    if (handle != 0) {
        char line[BALANCE_LINE_SIZE];
        for (int n = 0; n <= BALANCE_BLEND_LINE; n++) {
            if (KitFileReadLine(line, BALANCE_LINE_SIZE, handle) < 0) break;
            int64_t value = parse_leading_int(line);
            if (n == BALANCE_BLEND_LINE) {
                balance_blend = (int16_t)(value > INT16_MAX   ? INT16_MAX
                                          : value < INT16_MIN ? INT16_MIN
                                                              : value);
                break;
            }
            // Lines 6k + 1 .. 6k + 4 hold entry k for EASY .. INSANE; the
            // others are headings and blanks.
            int row_in_block = n % 6;
            if (row_in_block < 1 || row_in_block > 4) continue;
            // A factor of 0 or less would divide by zero: the default stays.
            if (value <= 0) continue;
            balance_table[0][row_in_block - 1][n / 6] = clamp_to_int32(value);
        }
        KitFileClose(handle);
    }
    build_blended_row();
}

bool uses_blended_balance()
{
    return standard_set == 3 || area_number == 11 || area_number == 15 || area_number == 21;
}

// The factor of an entry for the effective difficulty and the current row.
static int32_t balance_factor(int32_t entry)
{
    if (entry < 0 || entry >= BALANCE_ENTRIES) return 1000;
    int d = ride_mode != 0 ? DIFFICULTY_INSANE : difficulty;
    if (area_number == 42 && d <= DIFFICULTY_NORMAL) d++;
    if (d < 0) d = 0;
    if (d >= DIFFICULTY_COUNT) d = DIFFICULTY_COUNT - 1;
    return balance_table[uses_blended_balance() ? 1 : 0][d][entry];
}

int32_t scale_by_difficulty(int32_t entry, int32_t value, uint8_t promote)
{
    if (value == 0) return 0;
    if (promote == 1 && entry == 0) entry = 1;
    int32_t result = clamp_to_int32((int64_t)value * balance_factor(entry) / 1000);
    return result < 4 ? 4 : result;
}

double divide_by_difficulty(double value, int32_t entry)
{
    if (value == 0.0) return 0.0;
    return value * 1000.0 / balance_factor(entry);
}

double scale_speed_by_difficulty(double value, int32_t index)
{
    double result = value * balance_factor(3 + index) / 850.0 * 1.25;
    return result > 16.0 ? 16.0 : result;
}

int32_t ease_for_low_difficulty(int32_t value)
{
    if (difficulty == DIFFICULTY_EASY || (difficulty == DIFFICULTY_NORMAL && area_number != 42))
        return clamp_to_int32((int64_t)value * 19 / 14);
    return value;
}
