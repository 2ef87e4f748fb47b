// Area 43: the objects of the closing scene's props. Below HARD the wreck's
// impact places two invisible holders: one carries the blast cloud's
// picture layers, the other the white flash and the collapsing city. The
// flash sends up rising explosions and the city finally raises the screen
// noise grid. On HARD and INSANE the script places burning spots and smoke
// plumes around its still picture. None of them can be hit.
//
// Fields used:
// Explosion (kinds 28, 29): phase      the rise per tick
// Plume (kind 31):          aux_d1, aux_d2 its start; aux_d3 its spin per
//                           tick; aux_d4 its exact drawn angle
#include "core/dispatch_stage4.h"

#include <algorithm>

#include "core/angles.h"
#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage4/area43.h"

namespace {

constexpr int32_t PART_BACKDROP_FLASH = 25, PART_BLAST_CLOUD = 26, PART_GROWING_CLOUD = 27;
constexpr int32_t PART_WHITE_FLASH = 28, PART_SMOKE_SLOW = 30, PART_SMOKE_FAST = 31;
constexpr int32_t PART_NOISE_TILE = 32;
constexpr int32_t NOISE_COLUMNS = 5, NOISE_ROWS = 6;
constexpr double NOISE_TILE_W = 160.0, NOISE_TILE_H = 80.0;

double view_bottom() { return FIELD_HEIGHT - view_offset_y; }

// A holder draws nothing and is never culled; it stands on the view's bottom.
void set_up_holder(ObjectRecord* o)
{
    o->cull_margin = -1.0;
    o->state = STATE_ACTIVE;
}

// Rising explosion: the spawner gives x in view terms; the object turns it
// into the world and picks its size. It rises, steps through frames 1-11,
// eight ticks each, and goes.
struct ExplosionSize {
    int32_t bright, rise;
    double scale;
};

void set_up_explosion(ObjectRecord* o, bool large_flash)
{
    o->state = STATE_ACTIVE;
    o->parallax = 4;
    o->angle = (int16_t)(game_rand() % 1024);
    o->view_margin = 128.0;
    o->cull_margin = -1.0;
    // Kind 28 by the spawner's y, kind 29 by its own first y.
    const ExplosionSize small28 = {244, 2, 75.0}, large28 = {218, 5, 160.0};
    const ExplosionSize small29 = {255, 1, 100.0}, large29 = {252, 2, 125.0};
    ExplosionSize size;
    if (large_flash) {
        size = o->y > 0 ? large28 : small28;
        o->y = game_rand() % 33 + view_bottom() - 16 + 128;
    } else {
        o->y = game_rand() % 33 + view_bottom() - 16 + 64 - 96;
        size = o->y > 0 ? large29 : small29;
        if (o->y > 0) o->y = game_rand() % 33 + view_bottom() - 16 + 64;
    }
    o->bright = size.bright;
    o->phase = size.rise;
    o->scale = size.scale;
    o->x = o->x + game_rand() % 33 - 16 - view_offset_x;
}

void run_explosion(ObjectRecord* o, bool large_flash)
{
    if (o->state == STATE_NEW) set_up_explosion(o, large_flash);
    if (o->state != STATE_ACTIVE) return;
    o->y -= o->phase;
    if (o->ticks % 8 == 0) o->frame++;
    if (o->frame >= 12) o->state = STATE_FREE;
}

}  // namespace

// The blast cloud's holder: five picture layers, the two smoke layers in
// list A so that they lie behind the flash and the clouds. It goes once the
// noise grid has come.
void enemy_area43_kind26(ObjectRecord* o)
{
    if (area_event_state == 1) {
        o->state = STATE_FREE;
        return;
    }
    if (o->state != STATE_NEW) return;
    set_up_holder(o);
    // A failed attach frees the holder; the others are made all the same.
    attach_part_to_list(o, true, 0, PART_BACKDROP_FLASH, 0, 0, 0, nullptr, 0);
    attach_part_to_list(o, true, 1, PART_BLAST_CLOUD, 0, 0, 0, nullptr, 0);
    attach_part_to_list(o, true, 2, PART_GROWING_CLOUD, 0, 0, 0, nullptr, 0);
    attach_part_to_list(o, false, 0, PART_SMOKE_SLOW, 0, 0, 0, nullptr, 0);
    attach_part_to_list(o, false, 1, PART_SMOKE_FAST, 0, 0, 0, nullptr, 0);
    o->y = view_bottom();
}

// The white flash and the collapsing city, the flash drawn over the city.
void enemy_area43_kind27(ObjectRecord* o)
{
    if (o->state != STATE_NEW) return;
    set_up_holder(o);
    if (!attach_part_to_list(o, true, 1, PART_WHITE_FLASH, 0, 0, 0, nullptr, 0)) return;
    if (!attach_part_to_list(o, true, 0, AREA43_PART_CITY, 0, 0, 0, nullptr, 0)) return;
    o->y = view_bottom();
}

void enemy_area43_kind28(ObjectRecord* o) { run_explosion(o, true); }
void enemy_area43_kind29(ObjectRecord* o) { run_explosion(o, false); }

// The screen noise grid: 5 x 6 tiles of 160 x 80 over the whole view. Its
// coming stops the cloud and the explosions.
void enemy_area43_kind30(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->y -= 32.0;
        o->state = STATE_ACTIVE;
        o->view_margin = o->cull_margin = 80.0;
        for (int32_t c = 0; c < NOISE_COLUMNS; c++) {
            for (int32_t r = 0; r < NOISE_ROWS; r++) {
                if (!attach_part_to_list(o, true, NOISE_ROWS * c + r, PART_NOISE_TILE,
                                         NOISE_TILE_W * c, NOISE_TILE_H * r, 0, nullptr, 0))
                    return;
            }
        }
        return;
    }
    if (o->state == STATE_ACTIVE && area_event_state <= 0) area_event_state = 1;
}

// A smoke plume of the still picture. Its variant's digits: units the image,
// tens a positive spin, hundreds a halved spin, and 2 hundreds a plume that
// stays in place. It fades in and lives until the area ends.
void enemy_area43_kind31(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->view_margin = o->cull_margin = 80.0;
        o->state = STATE_ACTIVE;
        o->blend = 2;
        o->blend_param = 0;
        o->aux_d1 = o->x;
        o->aux_d2 = o->y;
        o->aux_d3 = -0.6;
        o->aux_d4 = game_rand() % 1024;
        o->angle = (int16_t)o->aux_d4;
        int16_t variant = o->frame;
        o->frame = variant % 10;
        if (variant / 10 % 10 >= 1) o->aux_d3 = 0.6;
        if (variant / 100 >= 1) o->aux_d3 /= 2.0;
        double speed = variant / 100 >= 2 ? 0.0 : 0.3;
        o->vx = speed * cos_at(o->angle_f);
        o->vy = speed * sin_at(o->angle_f);
    }
    if (o->state != STATE_ACTIVE) return;
    o->x += o->vx;
    o->y += o->vy;
    o->blend_param = (int16_t)std::min(255, o->blend_param + 8);
    o->aux_d4 = wrap_angle_f(o->aux_d4 + o->aux_d3);
    o->angle = (int16_t)o->aux_d4;
}

// A burning spot: frames 0-2 in a loop, ten ticks each; its variant is the
// frame it starts on.
void enemy_area43_kind32(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->view_margin = o->cull_margin = 80.0;
        o->state = STATE_ACTIVE;
        o->angle = (int16_t)(game_rand() % 1024);
    }
    if (o->state != STATE_ACTIVE) return;
    if (o->ticks % 10 == 0 && ++o->frame >= 3) o->frame = 0;
}
