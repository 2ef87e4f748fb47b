// Shared drawing steps of the world's drawing routines.
#include "front/draw_common.h"

#include "core/angles.h"
#include "core/camera.h"
#include "core/view.h"
#include "front/screen.h"
#include "platform/kit.h"
#include "player/shake.h"

// Modes other than 1 and 2 make no call at all, so whatever blend was set before stays in force.
void set_record_blend(int32_t mode, int32_t strength)
{
    if (mode == 1) KitSetBlendMode(KIT_BLEND_ADD, strength);
    else if (mode == 2) KitSetBlendMode(KIT_BLEND_ALPHA, strength);
}

void blend_off() { KitSetBlendMode(KIT_BLEND_NONE, 0); }

// The sum is truncated toward zero: offset 100, divisor 2, y 30.7 and no shake give 50 + 30.7 =
// 80.7, drawn at 80.
int32_t world_screen_y(int16_t divisor, double y)
{
    return (int32_t)(view_offset_y / divisor + y + shake_dy);
}

void draw_world_sprite(double x, double y, double scale, int16_t angle, int32_t image,
                       int32_t mirror, int16_t divisor)
{
    if (image <= 0) return;
    KitDrawImageRotated(screen_x_of(divisor, x), world_screen_y(divisor, y), scale,
                        angle_to_radians(angle), image, 1, mirror);
}

void draw_world_band(int32_t image, double from_x, double from_y, double to_x, double to_y,
                     int16_t angle, double half_width)
{
    if (image <= 0) return;
    // The two offsets point a quarter turn to either side of the band's direction, each half_width
    // long; the quad then runs from+u, to+u, to+d, from+d.
    double ux = cos_at(angle - 256) * half_width, uy = sin_at(angle - 256) * half_width;
    double dx = cos_at(angle + 256) * half_width, dy = sin_at(angle + 256) * half_width;
    draw_quad_in_world(image, from_x + ux, from_y + uy, to_x + ux, to_y + uy, to_x + dx,
                       to_y + dy, from_x + dx, from_y + dy);
}

int32_t clamp_strength(int32_t value)
{
    // For example, 300 gives 255 and -5 gives 0.
    return value < 0 ? 0 : value > 255 ? 255 : value;
}
