// The enemies that ride the elevators of areas 4 and 10: an invisible rider
// spawner that releases a walker when the rising floor comes near it, and the
// holds that keep the drones above the platform. The dispatcher runs the
// set-0 drone or suicide drone first and these holds only while a lift is up.
//
// Fields used by the rider spawner:
//   counter_a  walk direction handed to the walker
//   counter_b  facing direction handed to it
// Fields of the drones (set by their own routines) used by the holds:
//   aux_d0     flight speed, set to the lift-off speed
//   step       the suicide drone's step: 0 approach and hover, 1 turn, 2 dive
#include "core/dispatch_stage1.h"

#include "core/enemy_basics.h"
#include "core/enemy_dispensers.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/progress.h"

constexpr int32_t KIND_RIDER_WALKER = 29;     // the set-0 walker in area 4's kind table
constexpr double RIDER_RELEASE_DISTANCE = 96.0;
constexpr int32_t DIVER_LAST_HOVER_STEP = 1;  // the suicide drone dives from step 2 on
constexpr double FLOOR_TOUCH = 2.0;
constexpr double FLOOR_CLEARANCE = 3.0;
constexpr double AREA04_LIFT_OFF_SPEED = 1.6;
constexpr double AREA10_LIFT_OFF_SPEED = 2.2;
constexpr double STRAIGHT_UP = 768.0;

void enemy_area04_kind26(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->state = STATE_ACTIVE;
        set_spawner_directions(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    beat_held_for_message(o);  // its release goes by the lift, not the clock
    if (lift_height <= 0 || lift_height - RIDER_RELEASE_DISTANCE >= o->y) return;
    if (!area_cleared)
        place_child_object(1, KIND_RIDER_WALKER, o->x, o->y, o->map_flag, 0,
                           (int16_t)o->counter_a, (int16_t)o->counter_b, 0);
    o->state = STATE_FREE;
}

// A drone whose box reaches the floor is set just above it and sent up.
static void lift_drone_off_floor(ObjectRecord* o, double speed)
{
    if (o->state != STATE_ACTIVE) return;
    if (o->y + o->map_down < lift_height - FLOOR_TOUCH) return;
    o->y = lift_height - o->map_down - FLOOR_CLEARANCE;
    o->aux_d0 = speed;
    o->angle_f = STRAIGHT_UP;
}

// The suicide drone is left alone once it has begun its dive.
static void lift_diver_off_floor(ObjectRecord* o, double speed)
{
    if (o->step > DIVER_LAST_HOVER_STEP) return;
    lift_drone_off_floor(o, speed);
}

void enemy_area04_kind27(ObjectRecord* o) { lift_drone_off_floor(o, AREA04_LIFT_OFF_SPEED); }
void enemy_area04_kind28(ObjectRecord* o) { lift_diver_off_floor(o, AREA04_LIFT_OFF_SPEED); }
void enemy_area10_kind27(ObjectRecord* o) { lift_drone_off_floor(o, AREA10_LIFT_OFF_SPEED); }
void enemy_area10_kind28(ObjectRecord* o) { lift_diver_off_floor(o, AREA10_LIFT_OFF_SPEED); }
