// Area 19: the cars of the train. Each car writes its roof into the
// collision map, so that the player and the walkers stand on it with the
// ordinary tile collision; the cars never move, they bob on their springs
// while the world rushes past (their wheels turn with the ride's speed).
// The train boss crushes them one by one: a crushed car clears its roof
// cells, bursts and is thrown off the train.
//
// Fields used:
//   phase      the variant (0 flat car, 1 tall car, 2 locomotive, 3 and
//              above coupling piece)
//   aux_d1     the base y
//   counter_a  the bob in pixels (-1..2); the wheels are lifted back by it
//   step, counter_b  0 from the set-up on
//   aux_d0     2, read by nothing (the cars never walk)
#include "core/dispatch_stage2.h"

#include "core/angles.h"
#include "core/enemy_lifts.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "core/view.h"
#include "enemies/stage2/trains.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/shake.h"

constexpr int16_t ROOF_TILE = BREAKABLE_TILE_BASE + 1;   // a full block written by an object
constexpr int16_t SOLID_TILE = 1;
constexpr int16_t LEDGE_ATTRIBUTE = 65;
constexpr int16_t CAR_CIRCLE_RADIUS = 17;
constexpr double THROW_GRAVITY = (double)0.12f;
constexpr int32_t THROW_RISE_TICKS = 21;
constexpr int32_t CRUSH_SHAKE = 16;
constexpr int32_t EFFECT_BLAST_LARGE = 0;
constexpr int32_t EFFECT_ALT_BLAST_MEDIUM = 11;
constexpr int32_t EFFECT_ALT_BLAST_SMALL = 12;

enum CarVariant : int16_t { FLAT_CAR = 0, TALL_CAR = 1, LOCOMOTIVE = 2, COUPLING = 3 };

static int16_t car_variant(const ObjectRecord* o)
{
    return o->phase >= COUPLING ? (int16_t)COUPLING : (int16_t)o->phase;
}

static void fill_cells(const ObjectRecord* o, int16_t code, int32_t c0, int32_t c1, int32_t row)
{
    for (int32_t c = c0; c <= c1; c++) set_map_tile(code, o->column + c, o->row + row);
}

static void set_circles(ObjectRecord* o, const int16_t (*circles)[2], int32_t count, int16_t dy)
{
    for (int32_t k = 0; k < count; k++) {
        o->hit_r[k] = CAR_CIRCLE_RADIUS;
        o->hit_dx[k] = circles[k][0];
        o->hit_dy[k] = (int16_t)(circles[k][1] + dy);
    }
    if (count < OBJECT_HIT_CIRCLES) o->hit_r[count] = -1;
}

static void set_up_car_shape(ObjectRecord* o)
{
    static const int16_t flat[12][2] = {{-80, 0}, {-72, 0}, {-56, 0}, {-40, 0},
                                        {-24, 0}, {-8, 0},  {8, 0},   {24, 0},
                                        {40, 0},  {56, 0},  {72, 0},  {80, 0}};
    static const int16_t tall_sides[4][2] = {{-80, -32}, {80, -32}, {-80, 0}, {80, 0}};
    static const int16_t locomotive[6][2] = {{-40, -32}, {-24, -32}, {-8, -32},
                                             {8, -32},   {24, -32},  {56, -32}};
    static const int16_t coupling[1][2] = {{0, 0}};
    switch (car_variant(o)) {
    case FLAT_CAR:
        o->frame = 0;
        o->view_margin = 96.0;
        set_circles(o, flat, 12, 0);
        o->x += 16.0;
        set_platform_boxes(o, 96, 17, 17);
        for (int32_t c = -2; c <= 3; c++) set_map_collision(o->column + c, o->row, ROOF_TILE);
        break;
    case TALL_CAR:
        o->frame = 2;
        o->view_margin = 96.0;
        set_circles(o, flat, 12, -64);
        for (int32_t k = 0; k < 4; k++) {
            o->hit_r[12 + k] = CAR_CIRCLE_RADIUS;
            o->hit_dx[12 + k] = tall_sides[k][0];
            o->hit_dy[12 + k] = tall_sides[k][1];
        }
        o->x += 16.0;
        set_platform_boxes(o, 96, 81, 33);
        fill_cells(o, ROOF_TILE, -2, -1, 0);
        fill_cells(o, ROOF_TILE, 2, 3, 0);
        fill_cells(o, ROOF_TILE, -2, 3, -1);
        fill_cells(o, ROOF_TILE, -2, 3, -2);
        set_map_attribute(o->column - 3, o->row, LEDGE_ATTRIBUTE);
        set_map_attribute(o->column + 4, o->row, LEDGE_ATTRIBUTE);
        break;
    case LOCOMOTIVE:
        o->frame = 4;
        o->view_margin = 256.0;
        set_circles(o, locomotive, 6, 0);
        o->x += 112.0;
        set_platform_boxes(o, 192, 81, 33);
        for (int32_t r = -1; r >= -3; r--) fill_cells(o, SOLID_TILE, -2, 8, r);
        break;
    default:
        o->frame = 5;
        o->view_margin = 32.0;
        set_circles(o, coupling, 1, 0);
        set_platform_boxes(o, 17, 17, 17);
        fill_cells(o, ROOF_TILE, 0, 0, 0);
        break;
    }
}

static void set_up_car(ObjectRecord* o)
{
    o->step = 0;
    o->hp = o->max_hp = -1;
    o->obj_class = CLASS_CRUSHABLE;
    o->hit_mode = HIT_SHOT_ONLY;
    o->phase = o->frame;
    set_up_car_shape(o);
    o->push_speed = 0.0;
    o->angle = 0;
    o->aux_d0 = 2.0;
    o->ticks = 0;
    o->counter_a = o->counter_b = 0;
    o->angle_f = 0.0;
    o->aux_d1 = o->y;
    o->state = STATE_ACTIVE;
    int16_t variant = car_variant(o);
    if (variant == FLAT_CAR || variant == TALL_CAR) attach_wheel_set(o, false);
    else if (variant == LOCOMOTIVE) attach_wheel_set(o, true);
}

// The bob of a car: each of four neighbouring cars starts its 10-frame
// bounce at its own moment of the second.
static void bob_car(ObjectRecord* o)
{
    static const int16_t bounce[6] = {1, 2, 1, 0, -1, 0};
    int32_t c = 10 * (o->slot % 4);
    int32_t t = o->ticks % 60;
    for (int32_t i = 0; i < 6; i++)
        if (t == c + 2 * i) o->counter_a = bounce[i];
    if (car_variant(o) == FLAT_CAR) {
        for (int32_t col = -2; col <= 3; col++)
            if (map_collision_at(o->column + col, o->row - 1) != 0) o->counter_a = 0;
    }
    o->y = o->aux_d1 + o->counter_a;
}

static void crush_car(ObjectRecord* o)
{
    start_screen_shake(CRUSH_SHAKE);
    int16_t variant = car_variant(o);
    bool on_screen = !is_off_screen(1, o->x, o->y, o->view_margin);
    if (variant == COUPLING) {
        set_map_tile(0, o->column, o->row);
        if (on_screen) spawn_effect(EFFECT_ALT_BLAST_SMALL, 0, o->x, o->y, 0.0, 0, 0, 1.0);
        o->state = STATE_FREE;
        return;
    }
    if (on_screen) {
        burst_explosion_alt_medium(1, 1, o->x - 96.0, o->y);
        burst_explosion_alt_small(1, 1, o->x + 96.0, o->y);
    }
    o->angle = 960;
    if (variant == FLAT_CAR || variant == TALL_CAR) o->frame++;
    fill_cells(o, 0, -2, 3, 0);
    if (variant == TALL_CAR) {
        fill_cells(o, 0, -2, 3, -1);
        fill_cells(o, 0, -2, 3, -2);
    }
    o->vx = -1.2;
    o->ticks = 0;
    o->vy = -6.4;
    o->y += 19.0;
    if (!is_off_screen(1, o->x, o->y, 1.5 * o->view_margin)) request_se(SE_WALL_BREAK2);
    o->state = 4;
}

static void along(const ObjectRecord* o, double d, double* x, double* y)
{
    *x = o->x + d * cos_at(o->angle);
    *y = o->y + d * sin_at(o->angle);
}

static void explode_thrown_car(ObjectRecord* o)
{
    static const double big_blasts[3] = {-54.0, 0.0, 54.0};
    static const double alt_blasts[2] = {-54.0, 54.0};
    static const double rings[4] = {-64.0, -32.0, 32.0, 64.0};
    double x, y;
    for (double d : big_blasts) {
        along(o, d, &x, &y);
        spawn_effect(EFFECT_BLAST_LARGE, 1, x, y, 0.0, 0, game_rand() % 1024, 1.0);
    }
    for (double d : alt_blasts) {
        along(o, d, &x, &y);
        spawn_effect(EFFECT_ALT_BLAST_MEDIUM, 1, x, y, 0.0, 0, game_rand() % 1024, 1.0);
    }
    burst_explosion_alt_large(0, o->x - 64.0, o->y);
    for (double d : rings) {
        along(o, d, &x, &y);
        throw_debris_effects(4, x, y, 64, 32, 6.0);
    }
}

static void throw_car(ObjectRecord* o)
{
    o->angle = wrap_angle(o->angle - 4);
    o->x += o->vx;
    o->y += o->vy;
    o->vy += THROW_GRAVITY;
    if (o->vy < 0.0 && o->ticks <= THROW_RISE_TICKS) return;
    if (!is_off_screen(1, o->x, o->y, o->view_margin)) explode_thrown_car(o);
    o->state = STATE_FREE;
}

void enemy_area19_kind24(ObjectRecord* o)
{
    switch (o->state) {
    case STATE_NEW:
        set_up_car(o);
        break;
    case STATE_ACTIVE:
        bob_car(o);
        // The car stands still on the train; only its wheels turn with the
        // ride's speed.
        o->vx = -ride_vx;
        if (car_variant(o) == COUPLING && map_collision_at(o->column - 1, o->row) == 0)
            o->frame = 6;
        break;
    case STATE_DYING:
        crush_car(o);
        break;
    case 4:
        throw_car(o);
        break;
    default:
        break;
    }
}
