// The push of a body out of the full blocks it is embedded in, and the fall
// of a destroyed wreck against the solid objects and the tile map.
//
// Fields used: aux_s4, the ground angle the walk left, is the angle a wreck
// tilts to when asked to.
#include <cmath>

#include "core/angles.h"
#include "core/collision.h"
#include "core/collision_geometry.h"
#include "core/enemy_walk.h"
#include "core/map.h"

constexpr double WRECK_GRAVITY = (double)0.12f;
constexpr double FLOOR_DROP = (double)0.24f;
constexpr int16_t WRECK_TILT_STEP = 8;

// Full blocks (tile value exactly 1) among two probe points; off the map
// reads as empty.
static int16_t full_blocks_at(double x1, double y1, double x2, double y2)
{
    int16_t n = 0;
    int32_t c, r;
    if (tile_index(x1, &c) && tile_index(y1, &r) && map_collision_at(c, r) == 1) n++;
    if (tile_index(x2, &c) && tile_index(y2, &r) && map_collision_at(c, r) == 1) n++;
    return n;
}

static int16_t sign_of(int16_t v) { return v < 0 ? -1 : 1; }

bool push_out_of_wall(double speed, ObjectRecord* object)
{
    if (object->push_out == 0) return false;
    int16_t n = full_blocks_at(object->x - object->map_half_w, object->y,
                               object->x + object->map_half_w, object->y);
    object->push_out = (int16_t)(n * sign_of(object->push_out));
    if (object->push_out == 0) return false;
    object->awareness = AWARE_UNAWARE;
    object->vx = std::fabs(speed) * object->push_out;
    object->x += object->vx;
    return true;
}

bool push_out_of_floor(int32_t mode, double speed, ObjectRecord* object)
{
    if (object->push_out == 0) return false;
    int16_t n = full_blocks_at(object->x, object->y - object->map_up, object->x,
                               object->y + object->map_down);
    object->push_out = (int16_t)(n * sign_of(object->push_out));
    if (object->push_out == 0) return false;
    object->awareness = AWARE_UNAWARE;
    object->vy = std::fabs(speed) * object->push_out;
    if (mode == 1 && object->push_out > 0) {
        object->on_floor = 1;
        object->vy += FLOOR_DROP;
    }
    object->y += object->vy;
    return true;
}

int32_t fall_as_wreck(uint8_t tilt, ObjectRecord* object)
{
    object->body_dy = 0;
    object->leg_dy = 0;
    double target = tilt == 1 ? object->aux_s4 : 0.0;
    object->angle = (int16_t)turn_towards(target, object->angle, WRECK_TILT_STEP);

    double x = object->x + object->vx, y = object->y + object->vy;
    int32_t wall = 0, squeezed = 0, platform = -1, carried = 0;
    int32_t on_object = resolve_solid_object_collision(
        &x, &y, object->airborne != 0, &wall, &squeezed, &platform, &carried, object->map_half_w,
        object->map_up, object->map_down, object->x, object->y);
    double factor = 1.0;
    int16_t slope = 0;
    int32_t on_map =
        resolve_map_collision(&x, &y, object->airborne != 0, false, &factor, &slope, &wall, false,
                              object->map_half_w, object->map_up, object->map_down, object->x,
                              object->y);
    object->x = x;
    object->y = y;
    object->vy += WRECK_GRAVITY;
    if (on_object == 1 || on_map == 1) {
        object->airborne = 0;
        object->vy = 0.0;
    } else {
        object->airborne = 1;
    }
    return on_map;
}
