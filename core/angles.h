// Angles of 1024 steps per turn (0 right, 256 down, 512 left, 768 up), the
// sine and cosine tables, and the angle routines every subsystem shares.
#pragma once

#include <cstdint>

constexpr int ANGLE_STEPS = 1024;

extern double sin_table[ANGLE_STEPS];
extern double cos_table[ANGLE_STEPS];

void build_trig_tables();

// Table index of any angle: truncated toward zero, then wrapped into 0..1023
// (a non-finite angle gives 0). Never indexes past the tables.
int angle_index(double angle);
inline double sin_at(double angle) { return sin_table[angle_index(angle)]; }
inline double cos_at(double angle) { return cos_table[angle_index(angle)]; }

int16_t angle_to(double x1, double y1, double x2, double y2);
double turn_towards(double target, double current, double step);
int16_t angle_diff(int32_t a, int32_t b);
double angle_diff_f(double a, double b);
int16_t wrap_angle(int32_t a);
double wrap_angle_f(double a);
int16_t reflect_angle(int32_t direction, int32_t axis);
double clamp_angle(double value, int16_t base, int16_t from, int16_t to);
double ballistic_range(double speed, double drop);
int16_t aim_lob(double* out_speed, double target_x, double target_y, double from_x,
                double from_y);
double rotate_x(double x0, double dx, double dy, double angle);
double rotate_y(double y0, double dx, double dy, double angle);
