// The mapping of world points to the 640 x 400 play field and the off-screen
// and cull tests built on it.
#include "core/view.h"

#include "core/camera.h"
#include "core/map.h"
#include "player/shake.h"

int32_t screen_x_of(int16_t divisor, double x)
{
    // Truncates toward zero, and the divisor scales only the view offset: offset -1000, divisor 2,
    // x 620 and shake 3 give 123.
    return (int32_t)(view_offset_x / divisor + x + shake_dx);
}

int32_t screen_y_of(int16_t divisor, double y)
{
    return (int32_t)(view_offset_y / divisor + y + shake_dy);
}

// True when s lies more than margin beyond 0..size.
static bool outside_span(int32_t s, double margin, int32_t size)
{
    // Bounds are inclusive: with margin 16 on the 640 width, s from -16 to 656 is on screen.
    return s < -margin || s > size + margin;
}

bool is_off_screen_x(int16_t divisor, double x, double margin)
{
    if (margin < 0) return false;
    return outside_span(screen_x_of(divisor, x), margin, FIELD_WIDTH);
}

bool is_off_screen_y(int16_t divisor, double y, double margin)
{
    if (margin < 0) return false;
    return outside_span(screen_y_of(divisor, y), margin, FIELD_HEIGHT);
}

bool is_off_screen(int16_t divisor, double x, double y, double margin)
{
    if (margin < 0) return false;
    return is_off_screen_x(divisor, x, margin) || is_off_screen_y(divisor, y, margin);
}

// Uses divisor 1 and separate margins for x and y; either one negative disables the test.
bool is_off_screen_box(double x, double y, double margin_x, double margin_y)
{
    if (margin_x < 0 || margin_y < 0) return false;
    return outside_span(screen_x_of(1, x), margin_x, FIELD_WIDTH) ||
           outside_span(screen_y_of(1, y), margin_y, FIELD_HEIGHT);
}

bool is_off_screen_sides_or_below(double x, double y, double margin)
{
    if (margin < 0) return false;
    // There is no test above the top, so a point far above the field still counts as on screen.
    return outside_span(screen_x_of(1, x), margin, FIELD_WIDTH) ||
           screen_y_of(1, y) > FIELD_HEIGHT + margin;
}

// A tile-layer position on a looping map, moved by at most one map length
// each way to come near the field.
static int32_t wrap_position(double shake, double v, double scroll, int16_t margin,
                             int32_t length, int32_t size)
{
    int32_t s = (int32_t)(shake + v + scroll);
    // Each direction is corrected once: with a map length of 4096, margin 64 and width 640, an s
    // of 4200 becomes 104.
    if (s < -margin) s += length;
    if (s > size + margin) s -= length;
    return s;
}

int32_t wrap_screen_x(double x, int16_t margin)
{
    return wrap_position(shake_dx, x, layer_scroll_x[2], margin, map_width_tiles * MAP_TILE,
                         FIELD_WIDTH);
}

int32_t wrap_screen_y(double y, int16_t margin)
{
    return wrap_position(shake_dy, y, layer_scroll_y[2], margin, map_height_tiles * MAP_TILE,
                         FIELD_HEIGHT);
}

bool is_off_screen_wrapped(double x, double y, double margin)
{
    if (margin < 0) return false;
    // The margin is truncated for the wrap correction but used whole in the span test.
    int16_t m = (int16_t)(int32_t)margin;
    return outside_span(wrap_screen_x(x, m), margin, FIELD_WIDTH) ||
           outside_span(wrap_screen_y(y, m), margin, FIELD_HEIGHT);
}

bool is_outside_map(double x, double y, double margin)
{
    if (margin < 0) return false;
    // World coordinates only, with no view offset or shake; the margin widens the map rect on
    // every side.
    return x < -margin || x > map_width_tiles * MAP_TILE + margin || y < -margin ||
           y > map_height_tiles * MAP_TILE + margin;
}
