// Area 43: the picture layers of the closing scene's blast, carried by the
// holders of the props: the backdrop flash, the blast cloud and the growing
// cloud, two smoke layers, the white flash that sends up the rising
// explosions, the collapsing city that ends the area, and the tiles of the
// screen noise. Each runs its set-up and its first step in the same call;
// all but the noise tiles keep the place taken at set-up.
//
// Fields used:
// Smoke:  offset_y its rise per tick, aux_d1 the rise's decrease,
//         aux_d2 its growth per tick, aux_d3 the growth's decrease
// City:   bend  ticks since it became opaque
//         mirror_angle the finale: 0, 1 noise due, 2 counting, 3 done
//         aux_i3 the finale's count
//         aux_d1 the offset of its sliding debris, aux_d2 of its fixed debris
#include "core/dispatch_stage4.h"

#include <algorithm>

#include "core/camera.h"
#include "core/enemy_helpers.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage4/area43.h"
#include "player/effects/effects.h"
#include "player/shake.h"

namespace {

constexpr int32_t KIND_SMALL_BLAST = 28, KIND_RISING_SMOKE = 29, KIND_NOISE_GRID = 30;
constexpr double WIDE = 704.0;   // cull radius of the view-sized layers

double view_bottom() { return FIELD_HEIGHT - view_offset_y; }

// The common start of a layer part; true on the set-up call.
bool start_layer(PartRecord* p, double radius, int16_t blend, int16_t blend_param)
{
    if (p->state != STATE_NEW) return false;
    p->view_margin = radius;
    p->blend = blend;
    p->blend_param = blend_param;
    p->state = STATE_ACTIVE;
    return true;
}

// A layer stays while its holder does; true while it runs this tick.
bool layer_runs(PartRecord* p)
{
    if (p->state != STATE_ACTIVE || !p->owner) {
        p->state = STATE_FREE;
        return false;
    }
    p->placed = 1;
    return true;
}

// A layer steps through its images, then fades out and goes; true while
// it fades.
bool step_then_fade(PartRecord* p, int32_t last_image, int32_t every)
{
    if (p->ticks % every == 0 && p->image < last_image) p->image++;
    if (p->image < last_image) return false;
    p->blend_param -= 4;
    if (p->blend_param <= 0) p->state = STATE_FREE;
    return true;
}

// A smoke layer rises and grows, both ever slower, to a stop after 200 ticks.
void run_smoke(PartRecord* p, double rise, double rise_decrease, double growth,
               double growth_decrease)
{
    if (start_layer(p, WIDE, 0, 255)) {
        p->image = 0;
        p->x = p->owner->x;
        p->y = 280.0 - view_offset_y;
        p->scale = 0.0;
        p->offset_y = rise;
        p->aux_d1 = rise_decrease;
        p->aux_d2 = growth;
        p->aux_d3 = growth_decrease;
    }
    if (!layer_runs(p) || p->ticks < 1) return;
    p->offset_y = approach(p->offset_y, p->aux_d1, 0.0);
    p->aux_d2 = approach(p->aux_d2, p->aux_d3, 0.0);
    p->y -= p->offset_y;
    p->scale += p->aux_d2;
}

// Rising explosions sent up by the white flash: x in view terms, y 0 for
// the small size and 100 for the large one.
struct Volley {
    int32_t kind, layer, count, step;
    double y;
};

void send_volley(const Volley& v)
{
    int32_t code = v.kind + SPAWN_CODES_PER_LAYER * v.layer;
    for (int32_t i = 0; i < v.count; i++) {
        double x = v.step * i - v.step / 2;
        spawn_object(code, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, x, v.y);
    }
}

// The city's debris: two point sets, by the count's beat; x mirrored about
// the view as the picture is.
const int16_t DEBRIS_P5[][2] = {{-309, 36}, {-164, -136}, {-20, 0}, {147, 59}, {261, -110}};
const int16_t DEBRIS_P4[][2] = {{-252, -46}, {-83, 39}, {70, 15}, {193, 57}};

void debris_at(const PartRecord* p, int32_t kind, const int16_t (*points)[2], int32_t n,
               double offset)
{
    for (int32_t i = 0; i < n; i++) {
        double x = 751.0 - (p->x + points[i][0] + game_rand() % 65 - 32);
        double y = p->y + points[i][1] + game_rand() % 65 - 32 + offset;
        spawn_effect(kind, 1, x, y, 0.0, 0, 0, 1.0);
    }
}

void shed_debris(const PartRecord* p, double offset)
{
    struct Beat {
        int32_t every, at, kind;
        bool five;
    };
    static const Beat beats[] = {{16, 0, 30, true}, {16, 8, 30, false}, {12, 0, 31, true},
                                 {12, 6, 31, false}, {8, 0, 32, true},  {8, 4, 32, false}};
    for (const Beat& b : beats) {
        if (p->bend % b.every != b.at) continue;
        if (b.five) debris_at(p, b.kind, DEBRIS_P5, 5, offset);
        else debris_at(p, b.kind, DEBRIS_P4, 4, offset);
    }
}

// A shake of the city's collapse; none once the noise has come.
void collapse_shake(int32_t length)
{
    if (area_event_state <= 0) start_screen_shake(length);
}

void collapse(PartRecord* p)
{
    p->blend_param = (int16_t)std::min(255, p->blend_param + 2);
    if (p->blend_param == 255) {
        clear_background_grid(map_bg_grid_b);
        p->bend++;
    }
    if (p->bend <= 24) return;
    if (p->bend % 20 == 0) {
        p->image++;
        collapse_shake(32);
    }
    if (p->image >= 4) {
        p->image = 3;
        collapse_shake(64);
        if (p->mirror_angle == 0) p->mirror_angle = 1;
    }
    p->aux_d1 += 1.2;
    shed_debris(p, p->aux_d1);
    shed_debris(p, p->aux_d2);
}

// The finale: the noise, a still screen, and 33 ticks later the area's end.
void finale(PartRecord* p)
{
    if (p->mirror_angle == 1) {
        spawn_object(KIND_NOISE_GRID + 3 * SPAWN_CODES_PER_LAYER, 0, 0, 0, 0, 0, 0,
                     (int16_t)(game_rand() % 4), 0, 0, 0, 0, 80.0, 40.0);
        shake_active = shake_frame = shake_length = 0;
        p->mirror_angle = 2;
    }
    if (p->mirror_angle == 2 && ++p->aux_i3 > 32) {
        end_closing_scene();
        p->mirror_angle = 3;
    }
}

}  // namespace

// The backdrop flash: through its images, then it grows and fades.
void part_area43_kind25(PartRecord* p)
{
    if (start_layer(p, 200.0, 1, 255)) {
        p->x = p->owner->x;
        p->y = 200.0 - view_offset_y;
    }
    if (!layer_runs(p)) return;
    if (step_then_fade(p, 5, 10)) p->scale += 1.0;
}

// The blast cloud: it grows through its images, then fades.
void part_area43_kind26(PartRecord* p)
{
    if (start_layer(p, WIDE, 1, 255)) {
        p->x = p->owner->x;
        p->y = view_bottom();
        p->scale = 80.0;
    }
    if (!layer_runs(p)) return;
    p->scale += 1.0;
    step_then_fade(p, 7, 7);
}

// The growing cloud: it swells to ten times its size from tick 65 on.
void part_area43_kind27(PartRecord* p)
{
    if (start_layer(p, WIDE, 1, 255)) {
        p->image = 2;
        p->x = p->owner->x;
        p->y = view_bottom();
        p->scale = 0.0;
    }
    if (!layer_runs(p)) return;
    if (p->ticks >= 65) p->scale = approach(p->scale, 4.0, 1000.0);
}

// The white flash fills the view from tick 97 on and sends up the rising
// explosions.
void part_area43_kind28(PartRecord* p)
{
    if (start_layer(p, WIDE, 2, 0)) {
        p->x = 320.0 - view_offset_x;
        p->y = 200.0 - view_offset_y;
        p->scale = 1000.0;
    }
    if (!layer_runs(p) || p->ticks < 97) return;
    p->blend_param = (int16_t)std::min(255, p->blend_param + 1);
    if (p->ticks == 120) send_volley({KIND_RISING_SMOKE, 2, 8, 96, 0.0});
    if (p->ticks == 150) send_volley({KIND_RISING_SMOKE, 2, 7, 104, 100.0});
    if (p->ticks == 180) send_volley({KIND_SMALL_BLAST, 3, 7, 112, 0.0});
    if (p->ticks >= 256 && p->ticks % 16 == 0) send_volley({KIND_SMALL_BLAST, 3, 5, 160, 100.0});
}

// The collapsing city: it fades in over the map's near background, shakes
// down through its images shedding debris, and ends the area after the
// noise.
void part_area43_kind29(PartRecord* p)
{
    if (start_layer(p, WIDE, 2, 0)) {
        p->x = 336.0 - view_offset_x;
        p->y = 286.0 - view_offset_y;
        p->aux_d2 = 160.8;
    }
    if (!layer_runs(p)) return;
    if (p->ticks > 48) collapse(p);
    finale(p);
}

void part_area43_kind30(PartRecord* p) { run_smoke(p, 0.9, 0.0045, 0.8, 0.004); }
void part_area43_kind31(PartRecord* p) { run_smoke(p, 1.8, 0.009, 1.2, 0.006); }

// A tile of the screen noise, cycling its four images.
void part_area43_kind32(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->image = game_rand() % 4;
        p->view_margin = 80.0;
        p->state = STATE_ACTIVE;
    }
    if (p->state != STATE_ACTIVE || !p->owner) {
        p->state = STATE_FREE;
        return;
    }
    follow_owner(p);
    if (p->ticks % 3 == 0 && ++p->image >= 4) p->image = 0;
}
