// Area 22's arena: the floor sections over the pit that the tentacle arms
// break, and the explosion front that rises from below once the boss is dead
// and every counted object is gone.
//
// Fields used, floor section (object kind 24): aux_d0 2, read by nothing
// (the section never walks).
#include "core/dispatch_stage2.h"

#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/shake.h"

// ---- Explosion front ------------------------------------------------------------

constexpr int16_t FRONT_WALL_KIND = 27;
constexpr double FRONT_START_Y = 768.0;
constexpr double FRONT_TOP_Y = 544.0;
constexpr double FRONT_RISE = 0.5;
constexpr double VIEW_HEIGHT = 400.0;

static void shake_and_explode(ObjectRecord* o, int32_t s)
{
    int32_t m = chasing_wall_margin;
    if (-m < s && s < m + VIEW_HEIGHT) {
        if (o->ticks % 32 == 0) start_screen_shake(24);
        if (o->ticks % 12 == 0) {
            int32_t kind = 1 + game_rand() % 3;
            double x = o->x - 320 + game_rand() % 641;
            int32_t direction = 760 + game_rand() % 17;
            double speed = (80 + game_rand() % 40) / 20;
            int32_t rotation = game_rand() % 1024;
            spawn_effect(kind, 2, x, o->y + 80, speed, direction, rotation, 1.0);
        }
    } else if (-2 * m < s && s < 2 * m + VIEW_HEIGHT) {
        if (o->ticks % 64 == 0) start_screen_shake(5);
    }
}

void enemy_area22_kind27(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->y = FRONT_START_Y;
        o->cull_margin = -1.0;
        o->state = STATE_ACTIVE;
        o->frame = -1;
        chasing_wall_kind = FRONT_WALL_KIND;
        return;
    }
    if (o->state != STATE_ACTIVE || chasing_wall_kind != FRONT_WALL_KIND) return;
    kill_line_y = o->y;
    if (children_alive != 0) return;
    int32_t s = (int32_t)o->y + (int32_t)view_offset_y + shake_dy;
    if (o->y > FRONT_TOP_Y) o->y -= FRONT_RISE;
    o->x = 320 - view_offset_x;
    shake_and_explode(o, s);
}

// ---- Collapsing floor section -------------------------------------------------------

constexpr int16_t FLOOR_TILE = 1001;   // walkable, and known as placed by an object
constexpr int16_t FLOOR_GONE = 4;

static void set_floor_cells(const ObjectRecord* o, int16_t code)
{
    for (int32_t dc = -1; dc <= 1; dc++) set_map_tile(code, o->column + dc, o->row);
}

static void set_up_floor(ObjectRecord* o)
{
    static const int16_t circles[6][3] = {{17, -40, 1}, {17, -24, 1}, {17, -8, 1},
                                          {17, 8, 1},   {17, 24, 1},  {17, 56, 1}};
    o->frame = -1;
    o->hp = -1;
    o->hit_mode = HIT_SHOT_ONLY;
    o->obj_class = CLASS_CRUSHABLE;
    set_object_circles(o, circles, 6);
    set_object_boxes(o, 96, 17, 17, 96, 17, 17);
    o->stance_width = 96;
    o->push_speed = 0.0;
    o->aux_d0 = 2.0;
    o->view_margin = 96.0;
    set_floor_cells(o, FLOOR_TILE);
    o->state = STATE_ACTIVE;
}

// Crushed: the tiles that draw the section vanish at once, its cells a
// frame later.
static void break_floor(ObjectRecord* o)
{
    start_screen_shake(16);
    if (!is_off_screen(1, o->x, o->y, 2 * 96.0)) {
        burst_explosion_alt_small(1, 0, o->x - 48, o->y);
        burst_explosion_alt_small(1, 0, o->x + 48, o->y);
    }
    o->state = FLOOR_GONE;
    request_se(SE_WALL_BREAK1);
    for (int32_t dr = 0; dr <= 2; dr++) {
        for (int32_t dc = -1; dc <= 1; dc++) {
            if (map_cell_on_map(o->column + dc, o->row + dr))
                map_main_layer[o->row + dr][o->column + dc] = -1;
        }
    }
}

void enemy_area22_kind24(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_floor(o);
    } else if (o->state == STATE_DYING) {
        break_floor(o);
    } else if (o->state == FLOOR_GONE) {
        set_floor_cells(o, 0);
        o->state = STATE_FREE;
        request_se(SE_WALL_BREAK1);
    }
}
