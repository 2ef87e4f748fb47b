// Area 41: the elevator that carries the player down the shaft. It waits at
// the top, 13 tiles above where the map placed it, with its cells there made
// floor; a player who stands on it starts it, the floor at the top opens and
// walker codes keep the walkers away from the open shaft; at the bottom its
// cells there become floor. It is a registered solid object: the player
// rides it through the solid-object list alone.
//
// Fields used:
// phase   0 waiting at the top, 1 descending, 2 arrived (one frame), 3 done
// aux_d1  the bottom y (where the map placed it)
// column, row  the map cell of its placement: every cell it touches is
//              addressed from it, and cells off the map are left alone
#include "core/dispatch_stage4.h"

#include <cmath>

#include "core/enemy_basics.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/sight.h"
#include "player/player.h"

namespace {

constexpr double DESCENT = 1.6;
constexpr int32_t SHAFT_ROWS = 13;        // the top stop, in tiles above the bottom
constexpr int16_t HALF_WIDTH = 64, BOX_UP = 16, BOX_DOWN = 12;
constexpr double START_HEIGHT = 128.0;    // how near in y the player must stand
constexpr int32_t CELLS_FROM = -1, CELLS_TO = 2;  // the platform's four cells
// Walker codes beside the opened top: turn left, no walking right (left
// side); no walking left, turn right (right side).
constexpr int16_t WALK_LEFT = 39, NO_RIGHT = 41, NO_LEFT = 40, WALK_RIGHT = 38;

enum Phase : int32_t { AT_TOP = 0, DESCENDING = 1, ARRIVED = 2, DONE = 3 };

void set_platform_cells(const ObjectRecord* o, int32_t row, int16_t code)
{
    for (int32_t c = o->column + CELLS_FROM; c <= o->column + CELLS_TO; c++)
        set_map_tile(code, c, row);
}

void set_up(ObjectRecord* o)
{
    o->vy = DESCENT;
    o->frame = 0;
    o->view_margin = 64.0;
    o->state = STATE_ACTIVE;
    o->stance_width = HALF_WIDTH;
    o->hp = o->max_hp = -1;
    set_object_boxes(o, HALF_WIDTH, BOX_UP, BOX_DOWN, HALF_WIDTH, BOX_UP, BOX_DOWN);
    o->obj_class = CLASS_SOLID;
    register_solid_object(o);
    // A full solid-object list has freed it: no floor for a lift that is not there.
    if (o->state == STATE_FREE) return;
    o->x += 16.0;
    o->aux_d1 = o->y;
    o->y -= SHAFT_ROWS * MAP_TILE;
    remember_platform_position(o);
    set_platform_cells(o, o->row - SHAFT_ROWS, 1);
}

bool player_stands_on_it(const ObjectRecord* o)
{
    return std::fabs(player_y - o->y) < START_HEIGHT && player_motion == 0 &&
           std::fabs(player_x - o->x) < o->map_half_w - 16;
}

void start_descent(ObjectRecord* o)
{
    o->phase = DESCENDING;
    int32_t top = o->row - SHAFT_ROWS;
    set_platform_cells(o, top, 0);
    set_map_attribute(o->column - 3, top, WALK_LEFT);
    set_map_attribute(o->column - 2, top, NO_RIGHT);
    set_map_attribute(o->column + 3, top, NO_LEFT);
    set_map_attribute(o->column + 4, top, WALK_RIGHT);
}

}  // namespace

void enemy_area41_kind24(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    remember_platform_position(o);
    if (o->phase == AT_TOP) {
        if (player_stands_on_it(o)) start_descent(o);
        return;
    }
    if (o->phase == DESCENDING) {
        o->y += o->vy;
        if (o->y >= o->aux_d1) {
            o->y = o->aux_d1;
            o->phase = ARRIVED;
        }
    }
    if (o->phase == ARRIVED) {
        set_platform_cells(o, o->row, 1);
        o->phase = DONE;
    }
}
