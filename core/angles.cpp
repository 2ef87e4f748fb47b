// Angles of 1024 steps per turn: the sine and cosine tables and the shared
// angle routines.
#include "core/angles.h"

#include <cmath>

#include "core/balance.h"

double sin_table[ANGLE_STEPS];
double cos_table[ANGLE_STEPS];

// Single-precision constants widened to double, as the lob physics uses them.
static const double GRAVITY_STEP = (double)0.24f;
static const double HALF_GRAVITY_STEP = (double)0.12f;
// 512 / pi as the angle conversion stores it.
static const double RADIANS_TO_STEPS = 162.97466172610046;
static const double STEP_RADIANS = 0.0061359231515425786;  // 2 pi / 1024

void build_trig_tables()
{
    // Repeated addition, not i x step: the last bits of the entries follow it.
    double angle = 0.0;
    for (int i = 0; i < ANGLE_STEPS; i++) {
        sin_table[i] = std::sin(angle);
        cos_table[i] = std::cos(angle);
        angle += STEP_RADIANS;
    }
    sin_table[0] = 0.0;
    sin_table[512] = 0.0;
    cos_table[256] = 0.0;
    cos_table[768] = 0.0;
}

int angle_index(double angle)
{
    // Below 2^62 the truncation is an exact 64-bit integer, and its low ten
    // bits are the wrapped remainder: the same index as the general form
    // below, without the division.
    if (std::fabs(angle) < 4.0e18) return (int)((int64_t)angle & (ANGLE_STEPS - 1));
    if (!std::isfinite(angle)) return 0;
    double r = std::fmod(std::trunc(angle), (double)ANGLE_STEPS);
    if (r < 0.0) r += ANGLE_STEPS;
    return (int)r;
}

int16_t angle_to(double x1, double y1, double x2, double y2)
{
    double dx = x2 - x1;
    if (dx == 0.0) dx = 0.0001;
    double dy = y2 - y1;
    double steps = std::atan(dy / dx) * RADIANS_TO_STEPS;
    int32_t a = std::isfinite(steps) ? (int32_t)steps : 0;  // |steps| <= 256
    if (dx < 0.0) {
        a += 512;
    } else if (dy < 0.0) {
        a += 1024;
    }
    return (int16_t)(a % ANGLE_STEPS);
}

double wrap_angle_f(double a)
{
    if (!std::isfinite(a)) return 0.0;
    // Far out of range the whole turns are removed at once (exactly).
    if (std::fabs(a) >= 1e9) a = std::fmod(a, (double)ANGLE_STEPS);
    while (a < 0.0) a += ANGLE_STEPS;
    while (a >= ANGLE_STEPS) a -= ANGLE_STEPS;
    return a;
}

int16_t wrap_angle(int32_t a)
{
    int32_t r = a % ANGLE_STEPS;
    if (r < 0) r += ANGLE_STEPS;
    return (int16_t)r;
}

// Folds a difference of two wrapped angles into -512..512.
static double fold_difference(double d)
{
    if (std::fabs(d) > 512.0) {
        if (d < 0.0) {
            d += ANGLE_STEPS;
        } else {
            d -= ANGLE_STEPS;
        }
    }
    return d;
}

double angle_diff_f(double a, double b)
{
    return fold_difference(wrap_angle_f(a) - wrap_angle_f(b));
}

int16_t angle_diff(int32_t a, int32_t b)
{
    return (int16_t)fold_difference((double)(wrap_angle(a) - wrap_angle(b)));
}

double turn_towards(double target, double current, double step)
{
    double c = wrap_angle_f(current);
    double e = angle_diff_f(wrap_angle_f(target), c);
    if (step >= std::fabs(e)) return wrap_angle_f(c + e);
    if (e < 0.0) return wrap_angle_f(c - step);
    if (e > 0.0) return wrap_angle_f(c + step);
    return c;
}

int16_t reflect_angle(int32_t direction, int32_t axis)
{
    return wrap_angle(2 * axis - direction);
}

// Circular distance between two angles, 0..512.
static double circular_distance(double from, double to)
{
    double d = wrap_angle_f(std::fabs(from - to));
    return d > 512.0 ? ANGLE_STEPS - d : d;
}

double clamp_angle(double value, int16_t base, int16_t from, int16_t to)
{
    double lo = wrap_angle((int32_t)base + from);
    double hi = wrap_angle((int32_t)base + to);
    if (hi < lo) hi += ANGLE_STEPS;  // the arc runs through 0
    if ((lo <= value && value <= hi) || (lo <= value + ANGLE_STEPS && value + ANGLE_STEPS <= hi))
        return value;
    double hi_wrapped = wrap_angle_f(hi);
    if (circular_distance(value, hi_wrapped) <= circular_distance(value, lo)) return hi_wrapped;
    return lo;
}

double rotate_x(double x0, double dx, double dy, double angle)
{
    int i = angle_index(angle);
    double first = dx != 0.0 ? dx * cos_table[i] : 0.0;
    double second = 0.0;
    if (dy > 0.0) {
        second = dy * cos_table[wrap_angle(i + 256)];
    } else if (dy < 0.0) {
        second = -dy * cos_table[wrap_angle(i - 256)];
    }
    return x0 + first + second;
}

double rotate_y(double y0, double dx, double dy, double angle)
{
    // One table per coordinate: the last bits follow this form, not sin/cos mixed.
    int i = angle_index(angle);
    double first = dx != 0.0 ? dx * sin_table[i] : 0.0;
    double second = 0.0;
    if (dy > 0.0) {
        second = -dy * sin_table[wrap_angle(i + 256)] * -1.0;
    } else if (dy < 0.0) {
        second = -dy * sin_table[wrap_angle(i - 256)];
    }
    return y0 + first + second;
}

double ballistic_range(double speed, double drop)
{
    // Thrown up-left along step 640.
    double h = std::fabs(speed * cos_table[640]);
    double v = speed * sin_table[640];
    double t = std::fabs(v / GRAVITY_STEP);
    double y = v * t - HALF_GRAVITY_STEP * t * t;
    if (drop <= y) return h * t;
    // Fall frame by frame until the drop is reached; the bound only stops a
    // drop that can never be reached (not a number).
    double step = 0.0;
    for (int frames = 0; frames < 1000000; frames++) {
        step += GRAVITY_STEP;
        y += step;
        t += 1.0;
        if (y >= drop) break;
    }
    return h * t;
}

int16_t aim_lob(double* out_speed, double target_x, double target_y, double from_x,
                double from_y)
{
    int32_t t = 60 * (9 - difficulty) / 6;   // 90, 80, 70, 60 frames of flight
    double g = (difficulty + 3) * GRAVITY_STEP / 6.0;
    double vx = (target_x - from_x) / t;
    double vy = ((target_y - from_y) - g * (t * 0.5) * t) / t;
    *out_speed = std::sqrt(vx * vx + vy * vy);
    return angle_to(0.0, 0.0, vx, vy);
}
