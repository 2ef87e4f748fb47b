// Area 30 opens with the player carried on an aircraft: three shells rise
// toward it, the third hits; the burning aircraft bounces three times on the
// ground line, throws the player forward and slides to a stop. Spawners with
// warning arrows then bring in standard enemies.
//
// Fields used:
// Aircraft (object kind 24; frame 0 intact, 1 hit; list B 0 the engine,
// 1 the flame, 2-4 the shells):
//   phase      0 carrying, 1 crashed
//   counter_a  bounces on the ground line
// Shell (part kind 25):
//   aux_s1     0 waiting, 1 closing in, 2 burst, 3 seen by the aircraft
//   aux_d1, aux_d2  its x and y steps toward the aircraft
// Arrow spawner (object kind 25):
//   phase      frames counted
//   counter_a  cleared at set-up; not read
//   counter_b  dir_y of its enemies
//   counter_c  the variant (only 1 and 3 work)
#include "core/dispatch_stage3.h"

#include <cmath>

#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/player_move.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "enemies/stage3/ridden_aircraft.h"
#include "front/hud.h"
#include "front/sound.h"
#include "player/aim.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int32_t CARRYING = 0;
constexpr int32_t CRASHED = 1;
constexpr int16_t STATE_CRASHED = 3;

constexpr int32_t HANG_FRAMES = 32;
constexpr double GROUND_LINE = 720.0;
constexpr double FALL_GRAVITY = (double)0.24f;
constexpr int32_t LAST_BOUNCE = 2;

// Shells by list position: released at the aircraft's frame, start offset x.
constexpr int32_t SHELL_FIRST = 2;
constexpr int32_t SHELL_COUNT = 3;
static const double SHELL_ANGLES[SHELL_COUNT] = {704, 672, 640};
static const int32_t SHELL_RELEASE[SHELL_COUNT] = {112, 92, 72};
static const double SHELL_OFFSET_X[SHELL_COUNT] = {365, 465, 405};
constexpr double SHELL_OFFSET_Y = 265.0;
constexpr double SHELL_CLOSING_FRAMES = 40.0;

static PartRecord* listed_b(const ObjectRecord* o, int32_t position)
{
    return part_in_list(o, true, position, true);
}

// Smoke of the burning aircraft, drawn in the order speed, angle, rotation.
static void aircraft_smoke(const ObjectRecord* o)
{
    if (o->ticks % 4 != 0) return;
    double speed = (80 + game_rand() % 40) / 60.0;
    int32_t angle = 480 + game_rand() % 65;
    int32_t rotation = game_rand() % 1024;
    spawn_effect(3, 1, o->x, o->y, speed, angle, rotation, 1.0);
}

static void set_up_aircraft(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    if (!ridden_aircraft_setup(o, 512.0)) return;
    register_solid_object(o);
    if (o->state == STATE_FREE) return;
    for (int32_t i = 0; i < SHELL_COUNT; i++)
        if (attach_part_to_list_b(SHELL_FIRST + i, 25, o, 0, 0, SHELL_ANGLES[i], nullptr, 0) < 0)
            return;
    o->vx = 8.0;
    o->vy = 0.8;
    ride_mode = 1;
    player_x = o->x + 80;
    player_y = o->y;
    event_mode_option = 1;
    aim_angle = 0;
    player_aim_angle_b = 0;
    set_map_tile(0, o->column, o->row);
}

// The third bounce: the aircraft stays on the ground line and the player
// is thrown forward.
static void throw_player(ObjectRecord* o)
{
    o->vy = 0.0;
    o->y = GROUND_LINE;
    burst_explosion_medium(1, o->x, GROUND_LINE);
    start_screen_shake(16);
    player_vx = 9.4;
    player_vy = -16.6;
    player_motion = 1;
    event_mode_option = 0;
    player_crouch = 0;
    o->phase = CRASHED;
    o->state = STATE_CRASHED;
}

static void carry(ObjectRecord* o)
{
    player_x = o->x;
    player_y = o->y - 56;
    for (int32_t i = 0; i < SHELL_COUNT; i++) {
        PartRecord* shell = listed_b(o, SHELL_FIRST + i);
        if (shell && o->ticks == SHELL_RELEASE[i] && shell->aux_s1 == 0) shell->aux_s1 = 1;
    }
    PartRecord* last = listed_b(o, SHELL_FIRST);
    if (last && last->aux_s1 == 2) {
        burst_explosion_medium(1, o->x, o->y);
        o->frame = 1;
        last->aux_s1 = 3;
        stop_sound_loop(SE_FLIGHT_LOOP);
        start_screen_shake(16);
    }
    if (o->frame == 1) {
        aircraft_smoke(o);
        o->vy += FALL_GRAVITY;
        if (o->y >= GROUND_LINE) {
            o->counter_a++;
            o->y = GROUND_LINE;
            o->vy = -std::fabs(o->vy * 0.5);
            start_screen_shake(4);
            request_se(SE_THUD);
        }
    }
    if (ride_mode == 1 && o->counter_a > LAST_BOUNCE) throw_player(o);
}

static void slide(ObjectRecord* o)
{
    if (o->vx != 0.0) {
        bool was_moving = o->vx > 0.0;
        o->vx = approach(o->vx, 0.2, 0.0);
        if (was_moving && o->vx == 0.0) burst_explosion_large(1, 1, o->x, o->y);
        else aircraft_smoke(o);
    }
    if (ride_mode == 1 && player_motion == 0) {
        ride_mode = 0;
        scroll_limit_left = scroll_target_left = (int32_t)player_x - 192;
    }
}

void enemy_area30_kind24(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_aircraft(o);
        return;
    }
    if (o->state != STATE_ACTIVE && o->state != STATE_CRASHED) return;
    remember_platform_position(o);
    if (o->ticks >= HANG_FRAMES) {
        o->x += o->vx;
        o->y += o->vy;
    }
    if (o->phase == CARRYING) carry(o);
    else slide(o);
}

void part_area30_kind24(PartRecord* p)
{
    if (p->state == STATE_ACTIVE && p->owner && p->owner->frame == 1) {
        p->state = STATE_FREE;   // the engines are lost with the hit
        return;
    }
    ridden_aircraft_part(p, false);
}

// ---------------------------------------------------------------- shells

static void shell_bursts(PartRecord* p)
{
    p->aux_s1 = 2;
    p->image = -1;
    spawn_effect(1, 1, p->x, p->y, 0.0, 0, game_rand() % 1024, 1.0);
    start_screen_shake(4);
    request_se(SE_PLAYER_DAMAGE);
    // The first two fall short and are gone; the third stays, hidden, for
    // the aircraft to see.
    if (p->list_pos != SHELL_FIRST) p->state = STATE_DYING;
}

void part_area30_kind25(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        int32_t i = p->list_pos - SHELL_FIRST;
        p->view_margin = 64.0;
        p->offset_x = (i >= 0 && i < SHELL_COUNT) ? SHELL_OFFSET_X[i] : SHELL_OFFSET_X[0];
        p->offset_y = SHELL_OFFSET_Y;
        p->image = 4;
        p->blend = 1;
        p->blend_param = 255;
        p->aux_d1 = p->offset_x / SHELL_CLOSING_FRAMES;
        p->aux_d2 = SHELL_OFFSET_Y / SHELL_CLOSING_FRAMES;
        p->state = STATE_ACTIVE;
    }
    if (p->state == STATE_ACTIVE) {
        follow_owner(p);
        if (p->aux_s1 != 1) return;
        p->offset_x = approach(p->offset_x, p->aux_d1, 0.0);
        p->offset_y = approach(p->offset_y, p->aux_d2, 0.0);
        if (p->offset_x == 0.0 && p->offset_y == 0.0) {
            shell_bursts(p);
        } else if (p->ticks % 3 == 0) {
            p->image++;
            if (p->image >= 8) p->image = 4;
        }
    } else if (p->state == STATE_DYING) {
        p->state = STATE_FREE;
    }
}

// ---------------------------------------------------------------- arrow spawner

constexpr int32_t ENEMY_KIND = 7;
constexpr int32_t LAST_SPAWNER_FRAME = 180;

void enemy_area30_kind25(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        int16_t variant = o->frame;
        o->state = STATE_ACTIVE;
        o->counter_a = 0;
        o->counter_b = 0;
        o->counter_c = variant;
        o->frame = -1;
        if (variant == 1 || variant == 3) {
            o->x += 16;
            o->map_flag = 1;
            o->counter_b = variant == 1 ? 2 : -2;
            // A working spawner holds the clear rule while it works; counting
            // itself gives the count back when it ends. The other variants
            // never end, so they must not hold it.
            o->counted = 1;
            children_alive++;
        }
        return;
    }
    if (o->state != STATE_ACTIVE || (o->counter_c != 1 && o->counter_c != 3)) return;
    // Its count stands still while a trapped message is typed.
    if (trapped_text_progress > TRAPPED_TEXT_HIDDEN) return;
    bool from_below = o->counter_c == 1;
    if (o->phase == 0 || o->phase == 120)
        spawn_info_indicator(2, o->x, from_below ? o->y + 112 : o->y - 112,
                             from_below ? 768 : 256, nullptr, nullptr, 0, 0);
    if ((o->phase == 60 || o->phase == 180) && area_cleared != 1)
        place_child_object(1, ENEMY_KIND, o->x, o->y, o->map_flag, 0, 0,
                           (int16_t)o->counter_b, 1);
    o->phase++;
    if (o->phase > LAST_SPAWNER_FRAME) o->state = STATE_FREE;
}
