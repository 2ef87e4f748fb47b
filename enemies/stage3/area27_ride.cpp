// Area 27's aircraft: the hovering aircraft that the player boards at the end
// of the fire chase, which dips under the landing, turns its engine and
// carries the player off to the right, and the escort that flies alongside.
//
// Fields used:
// Ridden aircraft (object kind 24):
//   phase      RidePhase: 0 waiting, 1 boarding dip, 2 rising, 3 departure
//   counter_a  the set-up y; not read
//   aux_d1     target of vx in the hover (ridden_aircraft.h)
//   aux_d2     target of the bob speed
//   aux_d3     bob speed
//   aux_d4     dip speed (added to the bob speed)
// Escort (object kind 26):
//   phase      0 hovering, 1 flying off
//   aux_d1, aux_d2, aux_d3  as above (aux_d1 8 once flying; then not read)
// Engine (part kind 24, list B 0): aux_s1 1 turns it to the rear.
#include "core/dispatch_stage3.h"

#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/view.h"
#include "enemies/stage3/ridden_aircraft.h"
#include "player/player.h"

constexpr double AIRCRAFT_PART_ANGLE = 256.0;   // engine and flame hang down at first
constexpr int16_t BOARDED_HALF_WIDTH = 108;
constexpr int16_t AIRCRAFT_BOX_HEIGHT = 16;
constexpr double DEPARTURE_SPEED = 9.6;
constexpr double DIP_DEPTH = 1.2;

enum RidePhase : int32_t { RIDE_WAITING = 0, RIDE_DIP = 1, RIDE_RISE = 2, RIDE_DEPART = 3 };

static void widen_and_fire_up(ObjectRecord* o)
{
    set_object_boxes(o, BOARDED_HALF_WIDTH, AIRCRAFT_BOX_HEIGHT, AIRCRAFT_BOX_HEIGHT,
                     BOARDED_HALF_WIDTH, AIRCRAFT_BOX_HEIGHT, AIRCRAFT_BOX_HEIGHT);
    if (o->list_b_count > 0 && o->list_b[0] >= 0) part_pool[o->list_b[0]].aux_s1 = 1;
}

static void set_up_ridden(ObjectRecord* o)
{
    if (!ridden_aircraft_setup(o, AIRCRAFT_PART_ANGLE)) return;
    register_solid_object(o);
    if (o->state == STATE_FREE) return;
    o->phase = RIDE_WAITING;
    o->counter_a = (int32_t)o->y;
    ridden_aircraft_start_hover(o);
    o->state = STATE_ACTIVE;
}

static void run_ride_phase(ObjectRecord* o)
{
    switch (o->phase) {
    case RIDE_WAITING:
        o->aux_d4 = approach(o->aux_d4, 0.1, 0.0);
        if (player_platform == o->slot) o->phase = RIDE_DIP;
        break;
    case RIDE_DIP:
        widen_and_fire_up(o);
        player_vx = 0.0;
        ride_mode = 1;
        o->aux_d4 = approach(o->aux_d4, 0.2, DIP_DEPTH);
        if (o->aux_d4 == DIP_DEPTH) o->phase = RIDE_RISE;
        break;
    case RIDE_RISE:
        o->aux_d4 = approach(o->aux_d4, 0.1, 0.0);
        if (o->aux_d4 == 0.0) o->phase = RIDE_DEPART;
        break;
    default: break;
    }
}

void enemy_area27_kind24(ObjectRecord* record)
{
    ObjectRecord* o = record;
    if (o->state == STATE_NEW) {
        set_up_ridden(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    remember_platform_position(o);
    o->x += o->vx;
    o->y += o->vy;
    o->vy = o->aux_d4 + o->aux_d3;
    if (o->phase < RIDE_DEPART) {
        ridden_aircraft_hover(o, 0.01);
    } else {
        o->vx = approach(o->vx, 0.1, DEPARTURE_SPEED);
        o->aux_d3 = approach(o->aux_d3, 0.1, 0.0);
    }
    run_ride_phase(o);
    // Once the aircraft has taken the player out of the view, the player is
    // carried away.
    carry_player_out_of_view();
}

void enemy_area27_kind26(ObjectRecord* record)
{
    ObjectRecord* o = record;
    if (o->state == STATE_NEW) {
        if (!ridden_aircraft_setup(o, AIRCRAFT_PART_ANGLE)) return;
        o->cull_margin = -1.0;
        o->hit_mode = HIT_NEITHER;
        o->vx = 0.0;
        o->aux_d3 = 0.0;
        o->phase = 0;
        o->aux_d1 = 0.8;
        o->aux_d2 = 0.4;
        o->state = STATE_ACTIVE;
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    o->x += o->vx;
    o->y += o->vy;
    o->vy = o->aux_d3;
    if (o->phase == 0) {
        ridden_aircraft_hover(o, 0.02);
        if (ride_mode == 1 || !is_off_screen(1, o->x, o->y, o->view_margin / 2)) o->phase = 1;
        return;
    }
    o->vx = approach(o->vx, 0.1, DEPARTURE_SPEED);
    o->aux_d3 = approach(o->aux_d3, 0.1, 0.0);
    o->aux_d1 = 8.0;
    widen_and_fire_up(o);
    o->vx = approach(o->vx, 0.02, 8.0);
}

void part_area27_kind24(PartRecord* part)
{
    ridden_aircraft_part(part, true);
}
