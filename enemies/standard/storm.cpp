// Scenery of the later sets that neither fights nor can be hit: the
// thunderstorm controller (set 2, kind 0) with its lightning flashes (set 2,
// kind 16), and the drifting smoke clouds of set 3 (kinds 14, 16, 17, 18).
//
// Fields used (lightning flash):
//   step       0 dark, 1-4 the flash (up, down to half, up, out)
//   counter_a  its period, 200-279 frames
//   phase      the offset within the period at which it flashes
#include <cstdint>

#include "core/angles.h"
#include "core/camera.h"
#include "core/dispatch_standard.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "player/shake.h"

constexpr int32_t FLASH_KIND = 16;
constexpr int32_t STORM_PERIOD = 160;     // a travelling storm flashes this often
constexpr double FLASH_GONE_LEFT = -240.0;

// The two areas whose storm travels with the screen.
static bool travelling_storm_area() { return area_number == 25 || area_number == 29; }

static void spawn_flash(double x, double y)
{
    place_child_object(0, FLASH_KIND, x, y, 0, 0, 0, 0, 0);
}

void enemy_set3_kind00(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->state = STATE_ACTIVE;
        o->parallax = parallax_divisors[0];
        if (travelling_storm_area()) {
            o->x = 0.0;
            o->y = 40.0 - view_offset_y;
            o->frame = -1;
            return;
        }
        // A still storm: four flashes along the far scenery, then it goes.
        if (area_number == 30) {
            o->x -= 240.0;
            o->y -= 120.0;
        } else if (area_number == 34) {
            o->y -= 160.0;
        } else if (area_number == 35) {
            o->x -= 240.0;
            o->y -= 180.0;
        }
        spawn_flash(o->x, o->y);
        spawn_flash(o->x + 320.0, o->y + 48.0);
        spawn_flash(o->x + 640.0, o->y + 16.0);
        spawn_flash(o->x + 960.0, o->y + 48.0);
        o->state = STATE_FREE;
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    o->x = area_number == 29 ? 640.0 - view_offset_x : scroll_limit_right - 320.0;
    if (o->ticks % STORM_PERIOD == 0) spawn_flash(o->x, o->y + (game_rand() % 97) - 48);
}

// The flash: dark until its moment in the period, then the four-step
// flash (fields in the table at the top).
void enemy_set3_kind16(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->state = STATE_ACTIVE;
        o->parallax = parallax_divisors[0];
        o->view_margin = 240.0;
        o->cull_margin = -1.0;
        o->angle = 0;
        o->blend = 1;
        o->blend_param = 0;
        o->step = 0;
        o->counter_a = 200 + game_rand() % 80;
        o->phase = travelling_storm_area() ? game_rand() % 32 : game_rand() % 198;
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    if (o->ticks % o->counter_a == o->phase) o->step = 1;
    // 8 frames up, 8 down to half, 4 up again, 32 out: 52 frames.
    switch (o->step) {
    case 1:
        o->blend_param = approach_short(32, o->blend_param, 255);
        if (o->blend_param == 255) o->step = 2;
        break;
    case 2:
        o->blend_param = approach_short(16, o->blend_param, 128);
        if (o->blend_param == 128) o->step = 3;
        break;
    case 3:
        o->blend_param = approach_short(32, o->blend_param, 255);
        if (o->blend_param == 255) o->step = 4;
        break;
    case 4:
        o->blend_param = approach_short(8, o->blend_param, 0);
        if (o->blend_param == 0) o->step = 0;
        break;
    default:
        break;
    }
    if (travelling_storm_area()) {
        // It drifts with the far scenery and goes once it has left on the left.
        o->x += ride_vx / parallax_divisors[0];
        if ((int32_t)(o->x + view_offset_x / o->parallax + shake_dx) < FLASH_GONE_LEFT)
            o->state = STATE_FREE;
    }
}

static double smoke_margin(int32_t kind)
{
    switch (kind) {
    case 14: return 64.0;
    case 16: return 48.0;
    case 17: return 24.0;
    default: return 16.0;
    }
}

// A smoke cloud drifts in a random direction and fades through its eight
// images, four frames each.
void enemy_set4_kind14(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->state = STATE_ACTIVE;
        o->parallax = 2;
        int32_t speed = (game_rand() % 6 + 10) / 2;
        o->view_margin = smoke_margin(o->kind);
        if (o->frame == 1) {
            o->parallax = 4;
            speed /= 2;
        } else if (o->frame == 2) {
            o->parallax = parallax_divisors[1];
            if (is_off_screen_x(o->parallax, o->x, o->view_margin)) {
                o->state = STATE_FREE;
                return;
            }
            speed = 0;
        }
        o->frame = 0;
        o->cull_margin = 2.0 * o->view_margin;
        o->angle = (int16_t)(game_rand() % 1024);
        o->vx = cos_at(o->angle) * speed;
        o->vy = sin_at(o->angle) * speed;
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    o->x += o->vx;
    o->y += o->vy;
    if (o->ticks % 4 == 0 && ++o->frame > 7) o->state = STATE_FREE;
}
