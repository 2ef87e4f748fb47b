// Area 35: the scenery of the walking boss's entrance. Ground pieces thrown
// up while the boss rises (each leaves a large blast where it started), and
// the buildings that sink and tilt while the boss gets ready. None of them
// can be hit; they live on draw layer 1.
//
// Fields used:
// Ground piece (object kind 25):
//   phase    the variant 0-3 it was thrown with (throw speed, crumble steps)
//   aux_d0, step  set to 2 and 0 at set-up; not read
//   angle    drawing tilt given at spawn
// Building (object kind 27):
//   phase    the tilt it leans toward (64 or 960)
#include "core/dispatch_stage3.h"

#include "core/angles.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage3/area35.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/shake.h"

constexpr int32_t BLAST_LAYER = 1;
constexpr int32_t EFFECT_CLOUD = 11;
constexpr int32_t EFFECT_DUST = 10;
constexpr int32_t EFFECT_CRUMBLE = 30;
// Gravity of the pieces: the single-precision 0.12 widened.
constexpr double PIECE_GRAVITY = (double)0.12f;
constexpr double BUILDING_GONE_Y = 832.0;

// ---- Ground piece ------------------------------------------------------------

static void set_up_piece(ObjectRecord* o)
{
    o->aux_d0 = 2.0;
    o->step = 0;
    o->hit_mode = HIT_NEITHER;
    o->state = STATE_ACTIVE;
    o->map_half_w = 48;
    o->map_up = 17;
    o->map_down = 17;
    o->body_half_w = 48;
    o->body_up = 17;
    o->body_down = 17;
    o->ticks = 0;
    o->angle = (int16_t)o->angle_f;
    o->angle_f = 0.0;
    o->view_margin = 48.0;
    o->phase = o->frame;
    o->vy = -(6.6 - 0.9 * o->frame);
    if (!area_cleared) place_child_object(BLAST_LAYER, AREA35_BLAST, o->x, o->y, 0, 0, 0, 0, 0);
    burst_explosion_alt_medium(0, 1, o->x, o->y);
    o->frame = 0;
}

static void burst_piece(ObjectRecord* o)
{
    if (!is_off_screen(o->parallax, o->x, o->y, o->view_margin))
        spawn_effect(EFFECT_CLOUD, 0, o->x, o->y, 0.0, 0, 0, 1.0);
    for (int i = -1; i <= 1; i++) {
        int32_t r = game_rand() % 33;
        spawn_effect(EFFECT_CRUMBLE, 0, o->x + 40.0 * i, o->y + r - 16, 0.0, 0, 0, 1.0);
    }
    o->vy = 0.0;
    o->ticks = 0;
    o->state = 4;
    request_se(SE_WALL_BREAK0);
}

static void crumble_piece(ObjectRecord* o)
{
    if (o->ticks % 16 == 0) spawn_effect(EFFECT_CLOUD, 0, o->x, o->y, 0.0, 0, 0, 1.0);
    // Variants 1-3 step on past the last picture and are then no longer drawn.
    if (o->ticks % 18 == 0 && o->frame < o->phase + 3) o->frame++;
    o->y += o->vy * 0.5;
    o->vy += PIECE_GRAVITY;
    if (is_off_screen(o->parallax, o->x, o->y, o->view_margin)) o->state = STATE_FREE;
}

void enemy_area35_kind25(ObjectRecord* o)
{
    switch (o->state) {
    case STATE_NEW:
        set_up_piece(o);
        break;
    case STATE_ACTIVE:
        o->y += o->vy;
        o->vy += PIECE_GRAVITY;
        if (o->vy >= 0.0) {
            o->vy = 0.0;
            o->state = STATE_DYING;
        }
        break;
    case STATE_DYING:
        burst_piece(o);
        break;
    case 4:
        crumble_piece(o);
        break;
    default:
        break;
    }
}

// ---- Blast -------------------------------------------------------------------

void enemy_area35_kind26(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->state = STATE_ACTIVE;
        o->hit_mode = HIT_NEITHER;
        game_rand();  // drawn and not used; keeps the order of the draws
        o->angle = (int16_t)(game_rand() % 1024);
        o->view_margin = 128.0;
        o->bright = 192;
        o->scale = 50.0;
        o->y += 16.0;
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    o->scale = approach(o->scale, 1.0, 75.0);
    if (o->ticks % 16 == 0) o->frame++;
    if (o->frame > 11) o->state = STATE_FREE;
}

// ---- Building ----------------------------------------------------------------

void enemy_area35_kind27(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->view_margin = 192.0;
        o->state = STATE_ACTIVE;
        o->hit_mode = HIT_NEITHER;
        o->phase = o->angle == 1 ? 64 : 960;
        return;
    }
    if (o->state != STATE_ACTIVE || o->ticks < 80) return;
    if (o->ticks % 5 == 0) {
        o->y += 8.0;
        start_screen_shake(8);
    }
    if (o->y < AREA35_GROUND_Y && o->ticks % 12 == 0) {
        o->angle = (int16_t)turn_towards(o->phase, o->angle, 3.0);
        static const int32_t dust_kind[3] = {EFFECT_CLOUD, EFFECT_DUST, EFFECT_CLOUD};
        for (int i = 0; i < 3; i++) {
            int32_t rotation = game_rand() % 1024;
            spawn_effect(dust_kind[i], 0, o->x + 48.0 * (i - 1), AREA35_GROUND_Y, 0.0, 0, rotation,
                         1.0);
        }
    }
    if (o->y >= BUILDING_GONE_Y || final_scene_flag == 0) o->state = STATE_FREE;
}
