// Area 29's line of hovering aircraft that the player hops along, and the
// engines and jet flames of the aircraft and of the fortress.
//
// Fields used:
// Aircraft (object kind 24):
//   phase      ride phase: 0 waiting, 1 dip, 2 rise, 3 ridden
//   counter_a  home height (the set-up y)
//   counter_b  its index in the line (the variant)
//   aux_d1     target of vx in the hover (ridden_aircraft.h)
//   aux_d2     target of the bob speed
//   aux_d3     bob speed
//   aux_d4     dip speed (added to the bob speed)
#include "core/dispatch_stage3.h"

#include <algorithm>

#include "core/angles.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "core/view.h"
#include "enemies/stage3/area29.h"
#include "enemies/stage3/ridden_aircraft.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"

enum AircraftPhase : int32_t { AIR_WAITING = 0, AIR_DIP = 1, AIR_RISE = 2, AIR_RIDDEN = 3 };

constexpr int16_t STATE_FALLING = 4;
constexpr int32_t FORTRESS_CALL_TICK = 128;   // aircraft 0 calls the fortress from this frame
constexpr double FORTRESS_START_X = -160.0;
constexpr double FORTRESS_START_Y = 352.0;
constexpr double FALL_GRAVITY = (double)0.12f;
constexpr double DIP_DEPTH = 1.2;
constexpr double RISE_SPEED = -0.8;

// Five circles along the hull, which the fortress's parts touch.
static const HitCircle HULL_CIRCLES[5] = {
    {17, -64, 0}, {17, -32, 0}, {17, 0, 0}, {17, 32, 0}, {17, 64, 0}};

static void set_up_aircraft(ObjectRecord* o)
{
    int16_t index = o->frame;
    if (!ridden_aircraft_setup(o, 512.0)) return;
    register_solid_object(o);
    if (o->state == STATE_FREE) return;
    set_hit_circles(o, HULL_CIRCLES, 5);
    ridden_aircraft_start_hover(o);
    o->counter_a = (int32_t)o->y;
    o->phase = AIR_RIDDEN;
    o->counter_b = index;
    o->frame = 0;
    o->state = STATE_ACTIVE;
}

static void run_ride_phase(ObjectRecord* o)
{
    switch (o->phase) {
    case AIR_WAITING:
        o->aux_d4 = approach(o->aux_d4, 0.1, 0.0);
        if (player_platform == o->slot) o->phase = AIR_DIP;
        break;
    case AIR_DIP:
        o->aux_d4 = approach(o->aux_d4, 0.2, DIP_DEPTH);
        if (o->aux_d4 == DIP_DEPTH) o->phase = AIR_RISE;
        break;
    case AIR_RISE:
        o->aux_d4 = approach(o->aux_d4, 0.05, RISE_SPEED);
        if (o->y <= o->counter_a) o->phase = AIR_RIDDEN;
        break;
    default:
        o->aux_d4 = approach(o->aux_d4, 0.1, 0.0);
        if (player_platform != o->slot) o->phase = AIR_WAITING;
        break;
    }
}

static bool fortress_flies()
{
    for (const ObjectRecord& other : object_pool)
        if (other.state != STATE_FREE && other.kind == AREA29_FORTRESS) return true;
    return false;
}

// Aircraft 0 calls the fortress at its frame 128, and again on every later
// frame while none flies (a full layer or a fortress that could not take
// its parts), until the fortress has been beaten.
static void call_fortress()
{
    if (area_cleared == 1 || boss_defeated == 1 || fortress_flies()) return;
    place_child_object(1, AREA29_FORTRESS, FORTRESS_START_X, FORTRESS_START_Y, 0, 0, 0, 0, 1);
}

static void fly(ObjectRecord* o)
{
    if (area_event_state == o->counter_b) {
        area_scratch_a[0] = o->x - 128.0;
        area_scratch_a[1] = o->y - 48.0;
    }
    if (o->counter_b == 0 && o->ticks >= FORTRESS_CALL_TICK) call_fortress();
    set_map_tile(0, o->column, o->row);
    remember_platform_position(o);
    o->x += o->vx;
    o->y += o->vy;
    o->vy = o->aux_d4 + o->aux_d3;
    ridden_aircraft_hover(o, 0.01);
    run_ride_phase(o);
}

// Struck by the fortress: the aircraft bursts along its hull and tips over.
static void break_up(ObjectRecord* o)
{
    area_event_counter = (int16_t)std::max<int32_t>(area_event_counter, o->counter_b);
    for (int32_t i = -1; i <= 1; i++) {
        double dx = 120.0 * i;
        burst_explosion_medium(1, rotate_x(o->x, dx, 0.0, o->angle),
                               rotate_y(o->y, dx, 0.0, o->angle));
    }
    start_screen_shake(16);
    o->vx = 2.4;
    o->vy = 0.0;
    o->state = STATE_FALLING;
    o->frame = 1;
    o->angle = 992;
}

static void fall(ObjectRecord* o)
{
    o->x += o->vx;
    o->y += o->vy;
    o->vy += FALL_GRAVITY;
    if (o->ticks % 2 == 0) o->angle++;
    if (o->ticks % 4 == 0) {
        double speed = (80 + game_rand() % 40) / 60.0;
        int32_t angle = 480 + game_rand() % 65;
        int32_t rotation = game_rand() % 1024;
        spawn_effect(2, 1, o->x, o->y, speed, angle, rotation, 1.0);
    }
    if (is_off_screen(o->parallax, o->x, o->y, o->view_margin)) o->state = STATE_FREE;
}

void enemy_area29_kind24(ObjectRecord* o)
{
    switch (o->state) {
    case STATE_NEW: set_up_aircraft(o); break;
    case STATE_ACTIVE: fly(o); break;
    case STATE_DYING: break_up(o); break;
    case STATE_FALLING: fall(o); break;
    default: break;
    }
}

// Engines (no parent) follow their owner; flames hang on an engine or a
// fortress jet, point the way it points and loop their images 1, 2, then
// 3-4. A broken aircraft (frame 1) drops them.
void part_area29_kind24(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 32.0;
        if (p->image == 1 || p->image == 2) {
            p->view_margin = 128.0;
            p->blend = 1;
            p->blend_param = 255;
        }
        if (p->image == 2) {
            p->scale = 125.0;
            p->image = 1;
        }
        p->state = STATE_ACTIVE;
    }
    if (p->state == STATE_DYING) {
        p->state = STATE_FREE;
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    if (!p->parent) {
        follow_owner(p);
    } else {
        follow_owner_part(p);
        p->angle = p->parent->angle;
        if (p->ticks % 2 == 0 && ++p->image >= 5) p->image = 3;
    }
    if (p->owner && p->owner->frame == 1) p->state = STATE_DYING;
}
