// Area 43: the closing scene. The script takes the player's controls away
// for good and plays one of two endings. Below HARD the final boss's wreck
// falls smoking across the view and explodes at its bottom, which sets off
// the blast scene of the area's props (they end the area). On HARD and
// INSANE a still picture stands in the view instead: a city in front of a
// mushroom cloud, with burning spots and smoke plumes placed around them,
// and the area ends once the player's mech has flown out of the view.
//
// Fields used:
// Script (kind 24): frame   the variant: 0 the script, 1 it on HARD and up
//                           (the cloud), 2 its copy there (the city)
//                   angle_f the wreck's turn; vy its fall speed
//                   counter_a slot + 1 of the flash-and-buildings holder
// Mech (kind 25):   aux_d1  growth of its scale per tick
//                   phase   ticks counted after leaving the view
//                   counter_b 1 once it has cleared the area
#include "core/dispatch_stage4.h"

#include "core/angles.h"
#include "core/balance.h"
#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage4/area43.h"
#include "front/achievements.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"

namespace {

constexpr int16_t VARIANT_SCRIPT = 0, VARIANT_CLOUD = 1, VARIANT_CITY = 2;
constexpr int32_t KIND_SCRIPT = 24, KIND_PLUME = 31, KIND_BURNING = 32;
constexpr int32_t CODE_CITY_COPY = KIND_SCRIPT + SPAWN_CODES_PER_LAYER;          // 88
constexpr int32_t CODE_CLOUD_HOLDER = AREA43_KIND_CLOUD + 2 * SPAWN_CODES_PER_LAYER;  // 154
constexpr int32_t CODE_FLASH_HOLDER = AREA43_KIND_FLASH + 3 * SPAWN_CODES_PER_LAYER;  // 219
constexpr float FALL_GAIN = 0.015f;
constexpr int16_t HIT_BOTTOM = 3, FINISHED = 4;
constexpr int32_t MECH_GONE_TICKS = 32;

bool hard_ending() { return difficulty >= DIFFICULTY_HARD; }

void move_to_view_centre(ObjectRecord* o)
{
    o->x = 320.0 - view_offset_x;
    o->y = 200.0 - view_offset_y;
}

// The HARD still picture: the map's backgrounds go, the script shows the
// mushroom cloud at the view centre and places its copy, the city, on the
// layer drawn after its own.
void set_up_still_picture(ObjectRecord* o)
{
    if (o->frame == VARIANT_SCRIPT) {
        map_fg_visible = 0;
        clear_background_grid(map_bg_grid_a);
        clear_background_grid(map_bg_grid_b);
        move_to_view_centre(o);
        o->frame = VARIANT_CLOUD;
        if (area_cleared != 1)
            spawn_object(CODE_CITY_COPY, 0, 0, 0, 0, 0, 0, VARIANT_CITY, 0, 0, 0, 0, 0.0, 0.0);
    } else if (o->frame == VARIANT_CITY) {
        move_to_view_centre(o);
    }
}

void set_up_script(ObjectRecord* o)
{
    o->view_margin = 40.0;
    o->cull_margin = -1.0;
    o->state = STATE_ACTIVE;
    ride_mode = 2;
    o->vy = 0.64;
    o->angle_f = 992.0;
    o->y -= 64.0;
    if (hard_ending()) set_up_still_picture(o);
}

void smoke_puff(const ObjectRecord* o, int32_t kind)
{
    double x = o->x + game_rand() % 9 - 4;
    double y = o->y + game_rand() % 9 - 4;
    int32_t rotation = game_rand() % 1024;
    double speed = (game_rand() % 40 + 80) / 60.0;
    int32_t angle = 736 + game_rand() % 65;
    spawn_effect(kind, 1, x, y, speed, angle, rotation, 1.0);
}

void fall_smoking(ObjectRecord* o)
{
    o->x -= 0.4;
    o->y += o->vy;
    o->vy += FALL_GAIN;
    if (o->y > FIELD_HEIGHT - view_offset_y) o->state = HIT_BOTTOM;
    o->angle_f = wrap_angle_f(o->angle_f - 0.8);
    o->angle = (int16_t)o->angle_f;
    if (o->ticks % 8 == 0) {
        smoke_puff(o, 2);
        smoke_puff(o, 3);
    }
}

// The burning spots and smoke plumes of the still picture, placed around
// the view centre on two ticks.
struct Prop {
    int32_t tick, kind;
    int16_t dx, dy, angle, variant;
};
const Prop STILL_PROPS[] = {
    {1, KIND_BURNING, -88, 0, 0, 1},     {1, KIND_BURNING, -114, -65, 0, 2},
    {1, KIND_BURNING, -212, 63, 0, 3},   {1, KIND_BURNING, -254, 63, 0, 0},
    {1, KIND_PLUME, -60, -33, 0, 211},   {1, KIND_PLUME, -275, 52, 0, 201},
    {1, KIND_PLUME, -130, -130, 768, 100}, {1, KIND_PLUME, -31, -145, 880, 100},
    {1, KIND_PLUME, 26, -97, 900, 110},  {1, KIND_PLUME, -262, 44, 928, 0},
    {1, KIND_PLUME, -49, 23, 960, 0},    {1, KIND_PLUME, 196, -142, 0, 0},
    {1, KIND_PLUME, -155, 0, 832, 1},    {1, KIND_PLUME, -143, 22, 896, 1},
    {1, KIND_PLUME, -100, -104, 768, 0}, {1, KIND_PLUME, -147, 41, 960, 10},
    {1, KIND_PLUME, -24, -40, 832, 11},  {1, KIND_PLUME, 23, -40, 960, 11},
    {1, KIND_PLUME, 39, -108, 768, 10},  {1, KIND_PLUME, 128, -139, 960, 11},
    {1, KIND_BURNING, -46, -86, 0, 0},   {64, KIND_PLUME, -242, 64, 920, 1},
    {64, KIND_PLUME, -135, 20, 824, 0},  {64, KIND_PLUME, -123, 42, 888, 0},
    {64, KIND_PLUME, -80, -84, 760, 1},  {64, KIND_PLUME, 236, -142, 0, 0},
    {64, KIND_PLUME, -157, 21, 960, 10}, {64, KIND_PLUME, -34, -60, 832, 10},
    {64, KIND_PLUME, 33, -70, 960, 10},  {64, KIND_PLUME, 29, -188, 768, 10},
    {64, KIND_PLUME, 118, -149, 960, 10},
};

void place_still_props(const ObjectRecord* o)
{
    for (const Prop& p : STILL_PROPS) {
        if (p.tick != o->ticks) continue;
        spawn_object(p.kind, p.angle, 0, 0, 0, 0, 0, p.variant, 0, 0, 0, 0, o->x + p.dx,
                     o->y + p.dy);
    }
}

// The wreck explodes at the bottom of the view and sets off the blast scene.
void explode_at_bottom(ObjectRecord* o)
{
    o->state = FINISHED;
    burst_explosion_medium(0, o->x, o->y);
    if (area_event_state <= 0) start_screen_shake(64);
    spawn_object(CODE_CLOUD_HOLDER, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, o->x, 0.0);
    ObjectRecord* holder =
        spawn_object(CODE_FLASH_HOLDER, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, o->x, 0.0);
    o->counter_a = holder ? holder->slot + 1 : 0;
    request_se(SE_CITY_COLLAPSE);
}

// The collapsing city ends the area. When its holder could not be placed
// or set up (a full pool), nothing else would: the script ends it itself,
// as the city would.
bool city_stands(const ObjectRecord* o)
{
    if (o->counter_a <= 0 || o->counter_a > OBJECT_POOL_SIZE) return false;
    const ObjectRecord* holder = &object_pool[o->counter_a - 1];
    if (holder->state == STATE_FREE || holder->kind != AREA43_KIND_FLASH) return false;
    if (holder->state == STATE_NEW) return true;
    const PartRecord* city = part_in_list(holder, true, 0, true);
    return city && city->kind == AREA43_PART_CITY;
}

void finish(ObjectRecord* o)
{
    o->frame = -1;
    unlock_achievement(ACH_KILLBOSS_4_5);
    if (area_cleared != 1 && !city_stands(o)) end_closing_scene();
}

}  // namespace

void end_closing_scene()
{
    area_cleared = 1;
    clear_timer = CLEAR_TIMER_BOOK - 1;
}

void clear_background_grid(int32_t (*grid)[BG_GRID_COLUMNS])
{
    for (int32_t r = 0; r < map_bg_height && r < BG_GRID_ROWS; r++)
        for (int32_t c = 0; c < map_bg_width && c < BG_GRID_COLUMNS; c++) grid[r][c] = -1;
}

// The scene script.
void enemy_area43_kind24(ObjectRecord* o)
{
    switch (o->state) {
    case STATE_NEW:
        set_up_script(o);
        break;
    case STATE_ACTIVE:
        if (!hard_ending()) fall_smoking(o);
        else if (o->frame == VARIANT_CLOUD) place_still_props(o);
        break;
    case HIT_BOTTOM:
        explode_at_bottom(o);
        break;
    case FINISHED:
        finish(o);
        break;
    default:
        break;
    }
}

// The player's mech flying away: it hangs tiny and far off, then its jet
// fires and it speeds to the left and downwards, growing ever faster as if
// it flew past the camera.
namespace {

constexpr int32_t PART_JET = 24;
constexpr int16_t MECH_GONE = 3;

void set_up_mech(ObjectRecord* o)
{
    o->view_margin = 200.0;
    o->cull_margin = -1.0;
    o->state = STATE_ACTIVE;
    o->scale = 5.0;
    o->vx = o->vy = 0.0;
    o->y -= 32.0;
    double jet_angle = hard_ending() ? 960.0 : 0.0;
    if (!attach_part_to_list(o, false, 0, PART_JET, 8, -22, jet_angle, nullptr, 0)) {
        // A full part pool has freed the mech. On HARD and up it is what
        // ends the area, so the area ends now instead.
        if (hard_ending() && area_cleared != 1) end_closing_scene();
        return;
    }
    if (hard_ending()) {
        o->x -= 128.0;
        o->y -= 32.0;
    }
}

void fly_away(ObjectRecord* o)
{
    if (o->ticks == 96) request_se(SE_FLY_AWAY);
    if (o->ticks >= 97) {
        o->x += o->vx;
        o->y += o->vy;
        o->scale += o->aux_d1;
        o->vx -= hard_ending() ? 0.04 : 0.06;
        o->vy += 0.04;
        o->aux_d1 += 0.015;
    }
    if (is_off_screen(1, o->x, o->y, 200.0)) o->state = hard_ending() ? MECH_GONE : STATE_FREE;
}

void count_after_leaving(ObjectRecord* o)
{
    if (o->counter_b != 0) return;
    o->phase++;
    if (o->phase > MECH_GONE_TICKS) {
        end_closing_scene();
        o->counter_b = 1;
    }
}

}  // namespace

void enemy_area43_kind25(ObjectRecord* o)
{
    if (o->state == STATE_NEW) set_up_mech(o);
    else if (o->state == STATE_ACTIVE) fly_away(o);
    else if (o->state == MECH_GONE) count_after_leaving(o);
}

// The mech's jet flame: it grows with the mech (drawn at the product of
// both scales, so with the square of the mech's size).
void part_area43_kind24(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 96.0;
        p->state = STATE_ACTIVE;
        p->blend = 1;
        p->blend_param = 255;
    }
    if (p->state != STATE_ACTIVE || !p->owner) {
        p->state = STATE_FREE;
        return;
    }
    follow_owner(p);
    p->image = (p->image + 1) % 4;
    p->scale = p->owner->scale * 0.75;
}
