#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/balance.h"
#include "core/game_state.h"
#include "player/player.h"

namespace fs = std::filesystem;

// Runs each test in an empty folder of its own, where a "data/balance.txt"
// can be written; the globals the scaling reads start as a plain NORMAL area.
class Balance : public ::testing::Test {
protected:
    fs::path old_dir, dir;

    void SetUp() override
    {
        old_dir = fs::current_path();
        dir = fs::temp_directory_path() /
              ("balance_test_" + std::string(::testing::UnitTest::GetInstance()
                                                  ->current_test_info()
                                                  ->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        fs::current_path(dir);
        difficulty = DIFFICULTY_NORMAL;
        area_number = 1;
        standard_set = 0;
        ride_mode = 0;
        load_balance();
    }
    void TearDown() override
    {
        fs::current_path(old_dir);
        fs::remove_all(dir);
        difficulty = DIFFICULTY_NORMAL;
        area_number = 0;
        standard_set = -1;
        ride_mode = 0;
        load_balance();
    }

    // Writes the file from its 38 lines (missing lines are not written).
    void write_file(const std::vector<std::string>& lines)
    {
        std::ofstream out(dir / "data" / "balance.txt");
        for (const std::string& line : lines) out << line << "\r\n";
    }
    // A complete file: every entry line holds the given factor, and the blend;
    // the lines listed in `changed` (by number) hold their own text instead.
    // Each line is built once and never assigned over: GCC 12 at -O2 warns of
    // an overlapping copy, falsely, when a short text is assigned to a line.
    struct Line { int number; const char* text; };
    std::vector<std::string> full_file(const std::string& factor, const std::string& blend,
                                       std::initializer_list<Line> changed = {})
    {
        std::vector<std::string> lines;
        for (int n = 0; n < 38; n++) {
            const char* own = nullptr;
            for (const Line& c : changed)
                if (c.number == n) own = c.text;
            int r = n % 6;
            if (own) lines.emplace_back(own);
            else if (n == 37) lines.push_back(blend);
            else lines.push_back(r >= 1 && r <= 4 ? factor : "# heading");
        }
        return lines;
    }
};

TEST_F(Balance, DefaultsWithoutAFile)
{
    const int32_t row0[4][6] = {{6859, 5500, 4500, 550, 700, 850},
                                {3610, 2560, 1900, 700, 800, 900},
                                {1900, 1600, 1300, 850, 900, 950},
                                {1000, 1000, 1000, 1000, 1000, 1000}};
    for (int d = 0; d < 4; d++)
        for (int e = 0; e < 6; e++) {
            EXPECT_EQ(balance_table[0][d][e], row0[d][e]) << "difficulty " << d << " entry " << e;
            EXPECT_EQ(balance_table[1][3][e], 1000) << "entry " << e;
        }
    const int32_t easy_blended[6] = {4222, 3475, 2925, 752, 835, 917};
    for (int e = 0; e < 6; e++) EXPECT_EQ(balance_table[1][0][e], easy_blended[e]) << "entry " << e;
    EXPECT_EQ(balance_blend, 55);
}

TEST_F(Balance, ScaleByDifficultyColumns)
{
    struct Case {
        int16_t diff, area, ride;
        int32_t value, expected;
        int16_t set = 0;
    };
    const Case cases[] = {
        {DIFFICULTY_NORMAL, 1, 0, 100, 361},
        {DIFFICULTY_EASY, 1, 0, 100, 685},
        {DIFFICULTY_INSANE, 1, 0, 100, 100},
        {DIFFICULTY_INSANE, 1, 0, 3, 4},       // below 4 gives 4
        {DIFFICULTY_NORMAL, 1, 0, 0, 0},       // 0 stays 0
        {DIFFICULTY_EASY, 42, 0, 100, 361},    // area 42: EASY plays as NORMAL
        {DIFFICULTY_NORMAL, 42, 0, 100, 190},  // and NORMAL as HARD
        {DIFFICULTY_HARD, 42, 0, 100, 190},
        {DIFFICULTY_INSANE, 42, 0, 100, 100},
        {DIFFICULTY_EASY, 1, 1, 100, 100},     // riding: always INSANE
        {DIFFICULTY_EASY, 11, 0, 1000, 4222},  // blended areas
        {DIFFICULTY_EASY, 15, 0, 1000, 4222},
        {DIFFICULTY_EASY, 21, 0, 1000, 4222},
        {DIFFICULTY_EASY, 37, 0, 1000, 4222, 3},  // all of stage 4
        {DIFFICULTY_EASY, 36, 0, 1000, 6859, 2},
    };
    for (const Case& c : cases) {
        difficulty = c.diff;
        area_number = c.area;
        ride_mode = c.ride;
        standard_set = c.set;
        EXPECT_EQ(scale_by_difficulty(0, c.value, 0), c.expected)
            << "difficulty " << c.diff << " area " << c.area << " ride " << c.ride;
    }
    standard_set = 0;
    difficulty = DIFFICULTY_NORMAL;
    area_number = 1;
    ride_mode = 0;
    EXPECT_EQ(scale_by_difficulty(0, 100, 1), 256);  // promote: entry 0 reads entry 1
    EXPECT_EQ(scale_by_difficulty(2, 100, 1), 190);  // other entries are not promoted
}

TEST_F(Balance, SpeedsDivisionAndEase)
{
    difficulty = DIFFICULTY_INSANE;
    EXPECT_DOUBLE_EQ(scale_speed_by_difficulty(6.8, 0), 6.8 * 1000 / 850.0 * 1.25);
    EXPECT_EQ(scale_speed_by_difficulty(20.0, 2), 16.0);
    difficulty = DIFFICULTY_EASY;
    EXPECT_DOUBLE_EQ(scale_speed_by_difficulty(6.8, 0), 6.8 * 550 / 850.0 * 1.25);
    EXPECT_EQ(divide_by_difficulty(0.0, 0), 0.0);
    EXPECT_DOUBLE_EQ(divide_by_difficulty(8.0, 2), 8.0 * 1000.0 / 4500);
    ride_mode = 1;
    EXPECT_DOUBLE_EQ(divide_by_difficulty(8.0, 2), 8.0);

    // The ease looks only at the difficulty and area 42.
    struct Case { int16_t diff; int16_t area; int32_t expected; } cases[] = {
        {DIFFICULTY_EASY, 1, 19}, {DIFFICULTY_EASY, 42, 19}, {DIFFICULTY_NORMAL, 1, 19},
        {DIFFICULTY_NORMAL, 42, 14}, {DIFFICULTY_HARD, 1, 14}, {DIFFICULTY_INSANE, 1, 14},
    };
    for (const Case& c : cases) {
        difficulty = c.diff;
        area_number = c.area;
        EXPECT_EQ(ease_for_low_difficulty(14), c.expected) << c.diff << " " << c.area;
    }
}

TEST_F(Balance, FileOverridesEntriesAndBlend)
{
    write_file(full_file("  +2000 factor", "100",
                         {{1 + 6 * 2, "1234"},  // entry 2, EASY
                          {4 + 6 * 5, "-"}}));  // entry 5, INSANE: no number, default stays
    load_balance();
    EXPECT_EQ(balance_table[0][0][2], 1234);
    EXPECT_EQ(balance_table[0][1][0], 2000);
    EXPECT_EQ(balance_table[0][3][5], 1000);
    EXPECT_EQ(balance_blend, 100);
    for (int d = 0; d < 4; d++)  // blend 100: the blended row is the plain one
        for (int e = 0; e < 6; e++)
            EXPECT_EQ(balance_table[1][d][e], balance_table[0][d][e]) << d << " " << e;

    write_file(full_file("3000", "0"));
    load_balance();
    for (int d = 0; d < 4; d++)  // blend 0: every column is INSANE's
        for (int e = 0; e < 6; e++)
            EXPECT_EQ(balance_table[1][d][e], balance_table[0][3][e]) << d << " " << e;
}

TEST_F(Balance, ShortFileKeepsTheRestAtDefaults)
{
    write_file({"heading", "7000", "7001"});
    load_balance();
    EXPECT_EQ(balance_table[0][0][0], 7000);
    EXPECT_EQ(balance_table[0][1][0], 7001);
    EXPECT_EQ(balance_table[0][2][0], 1900);
    EXPECT_EQ(balance_table[0][0][5], 850);
    EXPECT_EQ(balance_blend, 55);
}

// Factors of 0 or less would divide speeds by zero: they keep their defaults,
// and so does a blended factor that would come out 0 or less.
TEST_F(Balance, NonPositiveFactorsKeepTheirDefaults)
{
    write_file(full_file("abc", "300",
                         {{1 + 6 * 3, "0"},        // entry 3, EASY
                          {2 + 6 * 3, "-500"}}));  // entry 3, NORMAL
    load_balance();
    EXPECT_EQ(balance_table[0][0][3], 550);
    EXPECT_EQ(balance_table[0][1][3], 700);
    EXPECT_EQ(balance_table[0][1][0], 3610);
    // 300 % of the way from INSANE: EASY entry 3 would be -350.
    EXPECT_EQ(balance_table[1][0][3], 550);
    EXPECT_EQ(balance_table[1][1][0], (int32_t)(3.0 * (3610 - 1000) + 1000));

    difficulty = DIFFICULTY_EASY;
    area_number = 11;
    EXPECT_TRUE(std::isfinite(divide_by_difficulty(8.0, 3)));
    EXPECT_GT(scale_speed_by_difficulty(4.0, 0), 0.0);
}

// Huge factors and values saturate instead of overflowing 32 bits.
// A blend that takes a column exactly to 0 keeps the plain factor there.
TEST_F(Balance, BlendOfExactlyZeroKeepsThePlainFactor)
{
    write_file(full_file("1000", "200", {{1 + 6 * 3, "500"}}));   // entry 3, EASY
    load_balance();
    EXPECT_EQ(balance_table[1][0][3], 500);
    EXPECT_EQ(balance_table[1][1][3], 1000);
}

// Numbers on the heading and blank lines between the entries change nothing.
TEST_F(Balance, NumbersOnHeadingLinesAreIgnored)
{
    write_file(full_file("1500", "55", {{0, "777"}, {5, "777"}, {6, "777"}, {35, "777"},
                                        {36, "777"}}));
    load_balance();
    for (int d = 0; d < 4; d++)
        for (int e = 0; e < 6; e++) EXPECT_EQ(balance_table[0][d][e], 1500) << d << " " << e;
    EXPECT_EQ(balance_blend, 55);
}

TEST_F(Balance, HugeFactorsDoNotOverflow)
{
    write_file(full_file("1000", "32767", {{1, "99999999999999999999"}}));  // entry 0, EASY
    load_balance();
    EXPECT_EQ(balance_table[0][0][0], INT32_MAX);
    EXPECT_GT(balance_table[1][0][0], 0);

    difficulty = DIFFICULTY_EASY;
    EXPECT_EQ(scale_by_difficulty(0, 1000000, 0), INT32_MAX);
    EXPECT_EQ(scale_by_difficulty(0, -1000000, 0), 4);
    area_number = 11;
    EXPECT_EQ(scale_by_difficulty(0, 1000000, 0), INT32_MAX);
    difficulty = DIFFICULTY_NORMAL;
    area_number = 1;
    EXPECT_EQ(scale_by_difficulty(1, INT32_MAX, 0), INT32_MAX);
    EXPECT_EQ(ease_for_low_difficulty(INT32_MAX), INT32_MAX);
}
