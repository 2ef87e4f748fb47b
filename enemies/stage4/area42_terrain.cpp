// Area 42: the terrain that rushes down past the climbing player (wall
// pieces and wide platforms that break on the boss's body), and the holder
// of the closing flash that the beaten boss leaves.
//
// Fields used:
// Terrain variants (frame): 0 wall piece, 1 the last wall piece, 2 platform,
// 3 broken platform.
// Closing flash holder: phase counts its frames up to 241; the explosion and
// white-out parts write its step and end it with state 3.
#include "core/dispatch_stage4.h"

#include <cstdlib>

#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/enemy_lifts.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage4/area42.h"
#include "player/effects/bursts.h"
#include "player/shake.h"

namespace {

constexpr int16_t LAST_WALL_PIECE = 1;
constexpr int16_t PLATFORM = 2;
constexpr int16_t BROKEN_PLATFORM = 3;
constexpr double ON_SCREEN_SPEED = 9.6;   // whatever the climb speed
constexpr int32_t SHAFT_COLUMN = 5;       // the last wall piece opens it above itself
constexpr int32_t BREAK_SHAKE = 16;
constexpr double BLAST_VIEW_MARGIN = 64.0;
constexpr double BLAST_SPACING = 128.0;

constexpr int32_t FLASH_START = 240;
constexpr int32_t FLASH_COUNT_END = 241;

void set_up_terrain(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    o->view_margin = 96.0;
    o->cull_margin = 960.0;
    o->hp = -1;
    o->max_hp = -1;
    if (o->frame == PLATFORM) {
        o->view_margin = 416.0;
        o->cull_margin = 416.0;
        set_up_platform(o, 416, 32, 32);
    }
    o->y -= area_scratch_a[0];
    o->vy = ON_SCREEN_SPEED;
    if (o->frame == PLATFORM) remember_platform_position(o);
}

// Empties the shaft's column from the piece's row up to the top of the map.
void open_shaft_above(const ObjectRecord* o)
{
    if (o->y < 0.0) return;
    int32_t row = (int32_t)o->y / MAP_TILE;
    if (row >= map_height_tiles) row = map_height_tiles - 1;
    for (int32_t r = row; r >= 0; r--) set_map_collision(SHAFT_COLUMN, r, 0);
}

// One burst at a jittered point, shown only near the view.
void burst_near(double x, double y, bool large)
{
    double bx = x + game_rand() % 33 - 16;
    double by = y + game_rand() % 33 - 16;
    if (is_off_screen(1, bx, by, BLAST_VIEW_MARGIN)) return;
    if (large) burst_explosion_alt_large(1, bx, by);
    else burst_explosion_alt_medium(1, 1, bx, by);
}

// The platform has reached the boss's body: it breaks, no longer blocks,
// and tells the boss it was struck.
void break_platform(ObjectRecord* o)
{
    o->frame = BROKEN_PLATFORM;
    set_object_boxes(o, 0, 0, 0, 0, 0, 0);
    o->stance_width = 0;
    o->obj_class = CLASS_ORDINARY;
    start_screen_shake(BREAK_SHAKE);
    area_event_counter = 1;
    burst_near(o->x, o->y, true);
    for (int32_t i = 1; i <= 3; i++) {
        double m = BLAST_SPACING * i;
        bool large = i % 2 == 0;
        burst_near(o->x - m, o->y, large);
        burst_near(o->x + m, o->y, large);
    }
}

void run_terrain(ObjectRecord* o)
{
    if (o->frame == PLATFORM) remember_platform_position(o);
    o->vy = ON_SCREEN_SPEED - area_scratch_a[0];
    o->y += o->vy;
    if (o->frame == LAST_WALL_PIECE) open_shaft_above(o);
    if (o->frame == PLATFORM && o->y >= area_scratch_b[0]) break_platform(o);
    if (o->cull_margin >= 0.0 &&
        (is_off_screen_x(1, o->x, o->cull_margin) || is_off_screen_y(1, o->y, o->cull_margin)))
        o->state = STATE_FREE;
}

}  // namespace

void enemy_area42_kind30(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_terrain(o);
        return;
    }
    if (o->state == STATE_ACTIVE) run_terrain(o);
}

// Waits 240 frames at the view's centre, then carries the big explosion and
// the white-out; they end it once the white-out has faded.
void enemy_area42_kind32(ObjectRecord* o)
{
    if (o->state == STATE_DYING) {
        o->state = STATE_FREE;
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    if (o->phase < FLASH_COUNT_END) o->phase++;
    if (o->phase == FLASH_START) {
        attach_part_to_list_a(0, AREA42_PART_SHOULDER, o, 0.0, 0.0, 0.0, nullptr,
                              AREA42_BIG_EXPLOSION_IMAGE);
        attach_part_to_list_a(1, AREA42_PART_SHOULDER, o, 0.0, 0.0, 0.0, nullptr,
                              AREA42_WHITE_OUT_IMAGE);
    }
    o->x = 320.0 - view_offset_x;
    o->y = 200.0 - view_offset_y;
}
