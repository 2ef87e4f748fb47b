// Line of sight, aim and beam traces: straight lines walked in fixed steps
// that ask the solid objects and the tile map at each sample; the exact
// segment tests of beams; and the run-time tile writer of breakable walls.
#include "core/sight.h"

#include <cmath>

#include "core/angles.h"
#include "core/camera.h"
#include "core/collision.h"
#include "core/map.h"
#include "core/view.h"
#include "player/player.h"
#include "player/shake.h"

constexpr double SIGHT_STEP = 32.0;
constexpr double TRACE_STEP = 16.0;

// A breakable-wall code is written whole: 1005 has shape 5 and is stored as 1005, while 60 or 1060
// have shape 60 and are skipped; the code is returned either way.
int16_t set_map_tile(int16_t code, int32_t column, int32_t row)
{
    int32_t shape = code >= BREAKABLE_TILE_BASE ? code - BREAKABLE_TILE_BASE : code;
    if (shape < 48) set_map_collision(column, row, code);
    return code;
}

// Contact at a sample coming from the previous one: a solid object first,
// then the tile map on a copy of the sample (the test may move the point).
// Gives the collision result, HIT_NONE (-1) when the sample is free.
static int32_t sample_contact(double x, double y, double old_x, double old_y,
                              bool ignore_object_tiles, int32_t* raw_value)
{
    int32_t hit = collide_point_with_solid_objects(x, y, old_x, old_y, nullptr);
    if (hit != HIT_NONE) return hit;
    double cx = x, cy = y;
    int16_t side;
    int32_t raw = 0;
    hit = collide_point_with_map(&cx, &cy, ignore_object_tiles, &side, &raw, old_x, old_y);
    // Only reached when no solid object was hit, so on an object contact *raw_value keeps whatever
    // the caller had in it.
    if (raw_value) *raw_value = raw;
    return hit;
}

static bool outside_map_rect(double x, double y)
{
    return x < 0.0 || x > map_width_tiles * (double)MAP_TILE || y < 0.0 ||
           y > map_height_tiles * (double)MAP_TILE;
}

int32_t sight_line_blocked(int32_t angle, double x1, double y1, double x2, double y2)
{
    // The samples follow the given angle, not the direction between the points; only the length
    // comes from them. For a distance of 100, reach is 10001, so samples sit at 32, 64 and 96, and
    // 128 ends the loop; the start point is never tested and the end point only when it falls on a
    // step.
    double reach = (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2) + 1.0;
    double step_x = SIGHT_STEP * cos_at(angle);
    double step_y = SIGHT_STEP * sin_at(angle);
    double off_x = step_x, off_y = step_y;
    double prev_x = x1, prev_y = y1;
    while (off_x * off_x + off_y * off_y <= reach) {
        double sx = x1 + off_x, sy = y1 + off_y;
        // Each sample is tested coming from the previous one, the first from (x1, y1); the first
        // contact makes the line blocked.
        if (sample_contact(sx, sy, prev_x, prev_y, false, nullptr) != HIT_NONE) return 1;
        prev_x = sx;
        prev_y = sy;
        off_x += step_x;
        off_y += step_y;
    }
    return 0;
}

int32_t sight_blocked(double x1, double y1, double x2, double y2)
{
    return sight_line_blocked(angle_to(x1, y1, x2, y2), x1, y1, x2, y2);
}

int32_t sight_to_player_blocked(int32_t angle, double x, double y)
{
    return sight_line_blocked(angle, x, y, player_x, player_y);
}

int32_t object_fire_blocked(int32_t angle, ObjectRecord* object)
{
    // Only an alerted object can have a clear line, and a negative angle means its own angle;
    // every other outcome zeroes its fire timer and reports blocked.
    if (object->awareness == AWARE_ALERTED) {
        int32_t a = angle < 0 ? object->angle : angle;
        if (sight_line_blocked(a, object->x, object->y, player_x, player_y) == 0) return 0;
    }
    object->fire_timer = 0;
    return 1;
}

int32_t part_fire_blocked(int32_t angle, PartRecord* part)
{
    const ObjectRecord* owner = part->owner;
    if (owner && owner->awareness == AWARE_ALERTED) {
        int32_t a = angle < 0 ? (int32_t)part->angle : angle;
        if (sight_line_blocked(a, part->x, part->y, player_x, player_y) == 0) return 0;
    }
    // Unlike the object version, the timer is cleared only when positive, and a part without an
    // owner always counts as blocked.
    if (part->fire_timer > 0) part->fire_timer = 0;
    return 1;
}

int32_t trace_aim_line(uint8_t screen_mode, uint8_t report, int32_t angle, double* x,
                       double* y)
{
    double step_x = TRACE_STEP * cos_at(angle);
    double step_y = TRACE_STEP * sin_at(angle);
    double prev_x = *x, prev_y = *y;
    double sx = *x + step_x, sy = *y + step_y;
    int32_t last_raw = 0;
    int32_t result = 0;
    for (;;) {
        if (screen_mode) {
            int32_t screen_x = (int32_t)(sx + view_offset_x + shake_dx);
            // In screen mode the walk also ends when the sample leaves the field, with a one-pixel
            // slack on x and a margin of 1 on y.
            if (screen_x < -1 || screen_x > 641 || is_off_screen_y(1, sy, 1.0)) {
                result = TRACE_OFF_SCREEN;
                break;
            }
        }
        if (outside_map_rect(sx, sy)) {
            // last_raw holds the raw value of the latest map test, 0 if none has run yet.
            result = last_raw;
            break;
        }
        int32_t hit = collide_point_with_solid_objects(sx, sy, prev_x, prev_y, nullptr);
        if (hit == HIT_NONE) {
            double cx = sx, cy = sy;
            int16_t side;
            hit = collide_point_with_map(&cx, &cy, false, &side, &last_raw, prev_x, prev_y);
        }
        if (hit != HIT_NONE) {
            // An object contact skips the map test, so it reports the previous sample's raw value.
            result = hit == 0 ? TRACE_OFF_SCREEN : last_raw;
            break;
        }
        prev_x = sx;
        prev_y = sy;
        sx += step_x;
        sy += step_y;
    }
    *x = sx;
    *y = sy;
    // *x and *y always receive the stopping sample; without report the result is 0.
    return report ? result : 0;
}

void trace_beam(double* length, int32_t angle, double* x, double* y)
{
    double step_x = TRACE_STEP * cos_at(angle);
    double step_y = TRACE_STEP * sin_at(angle);
    double prev_x = *x, prev_y = *y;
    double sx = *x + step_x, sy = *y + step_y;
    // On contact the length is cut to the distance of that sample: a beam of 100 meeting a wall at
    // the third sample becomes 48.
    double distance = TRACE_STEP;
    while (distance < *length) {
        // Beams pass through breakable walls: object tiles count as empty.
        if (sample_contact(sx, sy, prev_x, prev_y, true, nullptr) != HIT_NONE) {
            *length = distance;
            break;
        }
        // Leaving the map stops the walk without shortening, after that sample was already tested
        // for contact.
        if (outside_map_rect(sx, sy)) break;
        prev_x = sx;
        prev_y = sy;
        sx += step_x;
        sy += step_y;
        // When the length runs out the point is one step past the last sample: a beam of 40 tests
        // 16 and 32 and returns the point at 48.
        distance += TRACE_STEP;
    }
    *x = sx;
    *y = sy;
}

// Parameter of the point of segment (x1, y1)-(x2, y2) nearest to (px, py),
// clamped into [0, 1]; a segment of zero length is its first point.
static double nearest_on_segment(double x1, double y1, double x2, double y2, double px,
                                 double py)
{
    double dx = x2 - x1, dy = y2 - y1;
    double len2 = dx * dx + dy * dy;
    if (len2 == 0.0) return 0.0;
    double t = -((x1 - px) * dx + (y1 - py) * dy) / len2;
    if (t < 0.0) t = 0.0;
    if (t > 1.0) t = 1.0;
    return t;
}

bool segment_near_point(double x1, double y1, double x2, double y2, double px, double py,
                        double r)
{
    double t = nearest_on_segment(x1, y1, x2, y2, px, py);
    double nx = x1 + t * (x2 - x1) - px;
    double ny = y1 + t * (y2 - y1) - py;
    return std::sqrt(nx * nx + ny * ny) <= r;
}

bool segment_hits_circle(double* x1, double* y1, double x2, double y2, double cx, double cy,
                         double r)
{
    double t = nearest_on_segment(*x1, *y1, x2, y2, cx, cy);
    double nx = *x1 + t * (x2 - *x1);
    double ny = *y1 + t * (y2 - *y1);
    // Written as !(<=) so a NaN distance misses. Segment (0, 0)-(100, 0) against circle (50, 10)
    // radius 20 gives t 0.5, distance 10, a hit; the start then moves to (50, 0), the point
    // nearest the centre rather than where the segment enters the circle. A miss leaves it
    // unchanged.
    if (!(std::sqrt((nx - cx) * (nx - cx) + (ny - cy) * (ny - cy)) <= r)) return false;
    *x1 = nx;
    *y1 = ny;
    return true;
}
