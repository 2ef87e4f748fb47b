#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "core/angles.h"
#include "core/balance.h"

class Angles : public ::testing::Test {
protected:
    void SetUp() override { build_trig_tables(); }
    void TearDown() override { difficulty = DIFFICULTY_NORMAL; }
};

TEST_F(Angles, TablesAreBuiltByRepeatedAdditionWithFourExactZeros)
{
    EXPECT_EQ(sin_table[0], 0.0);
    EXPECT_EQ(sin_table[512], 0.0);
    EXPECT_EQ(cos_table[256], 0.0);
    EXPECT_EQ(cos_table[768], 0.0);
    double angle = 0.0;
    for (int i = 0; i < 300; i++) angle += 0.0061359231515425786;
    EXPECT_EQ(sin_table[300], std::sin(angle));
    EXPECT_EQ(cos_table[300], std::cos(angle));
    EXPECT_NEAR(sin_table[256], 1.0, 1e-12);
}

TEST_F(Angles, AngleToDirections)
{
    struct Case { double x2, y2; int16_t expected; } cases[] = {
        {0, 0, 0},       // the same point
        {10, 0, 0},      // right
        {-10, 0, 512},   // left
        {0, -10, 769},   // straight up
        {0, 10, 255},    // straight down
        {10, 10, 127},   // diagonals come out one step short
        {-10, 10, 385},
        {-10, -10, 639},
        {10, -10, 897},
    };
    for (const Case& c : cases)
        EXPECT_EQ(angle_to(0, 0, c.x2, c.y2), c.expected) << c.x2 << "," << c.y2;
}

TEST_F(Angles, WrapAndDifference)
{
    EXPECT_EQ(wrap_angle(-1), 1023);
    EXPECT_EQ(wrap_angle(-1024), 0);
    EXPECT_EQ(wrap_angle(2048), 0);
    EXPECT_EQ(wrap_angle(1030), 6);
    EXPECT_EQ(wrap_angle_f(-0.5), 1023.5);
    EXPECT_EQ(wrap_angle_f(1024.0), 0.0);
    EXPECT_EQ(wrap_angle_f(3.0 * 1024 + 0.25), 0.25);
    EXPECT_EQ(wrap_angle_f(1e15 + 6.0), std::fmod(1e15 + 6.0, 1024.0));

    EXPECT_EQ(angle_diff(0, 512), -512);   // no fold at exactly 512
    EXPECT_EQ(angle_diff(512, 0), 512);
    EXPECT_EQ(angle_diff(1000, 10), -34);
    EXPECT_EQ(angle_diff(-24, 10), -34);
    EXPECT_EQ(angle_diff_f(1000.5, 10.0), -33.5);
}

TEST_F(Angles, TurnTowards)
{
    EXPECT_EQ(turn_towards(100, 90, 20), 100.0);
    EXPECT_EQ(turn_towards(1000, 10, 4), 6.0);   // the short way, through 0
    EXPECT_EQ(turn_towards(512, 0, 1), 1.0);     // opposite: by increasing the angle
    EXPECT_EQ(turn_towards(-24, 1030, 100), 1000.0);
}

TEST_F(Angles, ReflectAndClamp)
{
    EXPECT_EQ(reflect_angle(0, 256), 512);
    EXPECT_EQ(reflect_angle(256, 0), 768);
    for (int d = 0; d < 1024; d += 37) {
        EXPECT_EQ(reflect_angle(d, 768), reflect_angle(d, 256)) << "direction " << d;
        EXPECT_EQ(reflect_angle(d, 512), reflect_angle(d, 0)) << "direction " << d;
    }

    EXPECT_EQ(clamp_angle(10, 0, 448, 576), 448.0);     // 438 to 448 against 458 to 576
    EXPECT_EQ(clamp_angle(1000, 0, 960, 64), 1000.0);   // inside an arc through 0
    EXPECT_EQ(clamp_angle(20.5, 0, 960, 64), 20.5);
    EXPECT_EQ(clamp_angle(576, 0, 0, 128), 128.0);      // midway: ties go to the upper end
    EXPECT_EQ(clamp_angle(300, 512, -64, 64), 448.0);
}

TEST_F(Angles, RotateUsesOneTablePerCoordinate)
{
    EXPECT_EQ(rotate_x(0, 10, 0, 256.9), 0.0);   // step 256, cos forced to 0
    EXPECT_EQ(rotate_y(0, 0, 5, 0), 5 * sin_table[256]);
    for (int a = 0; a < 1024; a += 61) {
        double r = a * 2 * std::numbers::pi / 1024;
        EXPECT_NEAR(rotate_x(3, 10, -7, a), 3 + 10 * std::cos(r) + 7 * std::sin(r), 1e-9)
            << "angle " << a;
        EXPECT_NEAR(rotate_y(3, 10, -7, a), 3 + 10 * std::sin(r) - 7 * std::cos(r), 1e-9)
            << "angle " << a;
    }
}

// Angles far outside 0..1023 (and not numbers) still land inside the tables.
TEST_F(Angles, AnglesOutsideTheTurnNeverIndexPastTheTables)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double angle; int index; } cases[] = {
        {-1.0, 1023}, {-0.5, 0}, {1023.9, 1023}, {1024.0, 0}, {-1024.0, 0},
        {5000.0, 5000 % 1024}, {-300.0, 724}, {1e12 + 7.0, 7}, {-1e15 - 300.0, 724},
        {inf, 0}, {-inf, 0}, {nan, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(angle_index(c.angle), c.index) << c.angle;
        EXPECT_EQ(sin_at(c.angle), sin_table[c.index]) << c.angle;
        EXPECT_EQ(cos_at(c.angle), cos_table[c.index]) << c.angle;
        EXPECT_EQ(rotate_x(1, 2, 3, c.angle), rotate_x(1, 2, 3, c.index)) << c.angle;
        EXPECT_EQ(rotate_y(1, 2, -3, c.angle), rotate_y(1, 2, -3, c.index)) << c.angle;
    }
    EXPECT_EQ(wrap_angle_f(nan), 0.0);
}

TEST_F(Angles, BallisticRange)
{
    const double g = (double)0.24f;
    double h = std::fabs(6.0 * cos_table[640]);
    double v = 6.0 * sin_table[640];
    double t = std::fabs(v / g);
    double apex = v * t - (double)0.12f * t * t;
    // A drop no lower than the formula's height: the climb time alone.
    EXPECT_EQ(ballistic_range(6.0, apex - 1.0), h * t);
    // Lower drops add whole frames of fall, 0.24 more each frame, from the
    // apex 112.5 px up: 31 frames reach a drop of 0 (0.24 x 31 x 32 / 2 =
    // 119.04; 30 give 111.6), 59 one of 300 (424.8; 58 give 410.64).
    EXPECT_NEAR(ballistic_range(6.0, 0.0) / h - t, 31.0, 1e-6);
    EXPECT_NEAR(ballistic_range(6.0, 300.0) / h - t, 59.0, 1e-6);
    // A drop that can never be reached still returns.
    EXPECT_TRUE(std::isfinite(ballistic_range(6.0, std::numeric_limits<double>::quiet_NaN())));
}

TEST_F(Angles, AimLobByDifficulty)
{
    difficulty = DIFFICULTY_INSANE;
    double speed = 0;
    int16_t a = aim_lob(&speed, 120, 0, 0, 0);  // 60 frames, gravity 0.24
    EXPECT_EQ(a, 813);
    EXPECT_NEAR(speed, std::sqrt(2.0 * 2.0 + 7.2 * 7.2), 1e-6);

    difficulty = DIFFICULTY_EASY;                // 90 frames, gravity 0.12
    a = aim_lob(&speed, 90, 0, 0, 0);
    double g = 3 * (double)0.24f / 6.0;
    double vy = (0.0 - g * (90 * 0.5) * 90) / 90;
    EXPECT_NEAR(speed, std::sqrt(1.0 + vy * vy), 1e-9);
    EXPECT_EQ(a, 798);  // (1, -5.4): 226.15 steps above the right, short by the fraction
}
