// Area 25's launch: the carrier whose catapult lift raises the crouched mech
// to its deck, speeds the flight scroll up, throws the mech forward and gives
// the controls back; the booster the mech drops when the flight ends; and a
// ship standing in the scenery.
//
// The carrier drives the area's flight through two shared words:
//   area_scratch_a[0]  forward scroll speed of the flight window (to 9.6, then 2.0)
//   area_event_state   0 on the lift, 1 on the deck, 2 launched
//
// Fields used:
//   phase      the carrier's launch phase (CarrierPhase): -1 placing the mech,
//              0 lift, 1 catapult run, 2 thrown, 3 handing the controls back,
//              4 done
#include "core/dispatch_stage3.h"

#include <algorithm>

#include "core/angles.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"

constexpr int32_t EFFECT_SPARK = 9;
constexpr double LIFT_X = 40.0;            // the mech stands this far right of the carrier
constexpr double LIFT_START_DY = 32.0;
constexpr double DECK_DY = -85.0;          // the lift stops with the mech this far up
constexpr double SPARK_DY = -48.0;
constexpr double RUN_SPEED = 9.6;          // scroll speed of the catapult run
constexpr double RUN_ACCEL = 0.8;
constexpr double LAUNCH_X = 432.0;         // the mech is thrown once this far along
constexpr double SLOW_DOWN_X = 442.0;
constexpr double CRUISE_SPEED = 2.0;       // scroll speed of the flight
constexpr double CRUISE_BRAKE = 0.2;
constexpr int16_t POSE_THROWN = 4;
constexpr int16_t POSE_STRAIGHT = 19;
constexpr int16_t CROUCH_STRAIGHT = 6;     // the mech counts as straightened below it

enum CarrierPhase : int32_t {
    CARRIER_PLACE = -1,
    CARRIER_LIFT = 0,
    CARRIER_RUN = 1,
    CARRIER_THROW = 2,
    CARRIER_HAND_OVER = 3,
    CARRIER_DONE = 4,
};

static void set_up_carrier(ObjectRecord* o)
{
    o->view_margin = 480.0;
    o->cull_margin = 512.0;
    o->hit_mode = HIT_NEITHER;
    ride_mode = 1;
    o->phase = CARRIER_PLACE;
    o->x -= 240.0;
    o->y -= 32.0;
    o->state = STATE_ACTIVE;
}

static void throw_spark(const ObjectRecord* o)
{
    double speed = 3 + game_rand() % 3;
    int32_t angle = 576 + game_rand() % 129;
    spawn_effect(EFFECT_SPARK, 1, player_x, o->y + SPARK_DY, speed, angle, 0, 1.0);
}

// The pose counter rises to the straight pose.
static void raise_pose()
{
    if (player_air_pose < POSE_STRAIGHT) player_air_pose++;
}

static void run_carrier_phase(ObjectRecord* o)
{
    switch (o->phase) {
    case CARRIER_PLACE:
        player_x = o->x + LIFT_X;
        player_y = o->y + LIFT_START_DY;
        o->phase = CARRIER_LIFT;
        break;
    case CARRIER_LIFT:
        player_x = o->x + LIFT_X;
        player_y = std::min(player_y, o->y) - 1.0;
        if (player_y <= o->y + DECK_DY) {
            player_y = o->y + DECK_DY;
            o->phase = CARRIER_RUN;
            area_event_state = 1;
            request_se(SE_LAUNCH);
        }
        break;
    case CARRIER_RUN:
        area_scratch_a[0] = approach(area_scratch_a[0], RUN_ACCEL, RUN_SPEED);
        if (o->ticks % 2 == 0) throw_spark(o);
        if (area_scratch_a[0] == RUN_SPEED && player_x >= LAUNCH_X) {
            area_event_state = 2;
            o->phase = CARRIER_THROW;
            player_air_pose = POSE_THROWN;
        }
        break;
    case CARRIER_THROW:
        if (player_x >= SLOW_DOWN_X) {
            raise_pose();
            area_scratch_a[0] = approach(area_scratch_a[0], CRUISE_BRAKE, CRUISE_SPEED);
            if (area_scratch_a[0] == CRUISE_SPEED) o->phase = CARRIER_HAND_OVER;
        }
        break;
    case CARRIER_HAND_OVER:
        if (player_crouch >= CROUCH_STRAIGHT) break;
        raise_pose();
        if (player_air_pose >= POSE_STRAIGHT) {
            ride_mode = 0;
            o->phase = CARRIER_DONE;
        }
        break;
    default:
        break;
    }
}

void enemy_area25_kind25(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_carrier(o);
        return;
    }
    if (o->state != STATE_ACTIVE) {
        o->state = STATE_FREE;
        return;
    }
    // Left behind by the scroll: gone once the launch is over.
    if (o->phase == CARRIER_DONE && is_off_screen(1, o->x, o->y, o->cull_margin))
        o->state = STATE_FREE;
    run_carrier_phase(o);
}

// The spent booster: thrown back at the ride's speed, falling and spinning.
constexpr double BOOSTER_VY = -1.2;
constexpr double BOOSTER_GRAVITY = 0.23999999463558197;  // 0.24 in single precision

void enemy_area25_kind24(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->vx = ride_vx;
        o->vy = BOOSTER_VY;
        o->hit_mode = HIT_NEITHER;
        o->frame = 0;
        o->view_margin = 48.0;
        o->cull_margin = 48.0;
        o->state = STATE_ACTIVE;
        return;
    }
    if (o->state != STATE_ACTIVE) {
        o->state = STATE_FREE;
        return;
    }
    o->x += o->vx;
    o->y += o->vy;
    o->vy += BOOSTER_GRAVITY;
    o->angle = wrap_angle(o->angle - 1);
    if (is_off_screen(1, o->x, o->y, o->cull_margin)) o->state = STATE_FREE;
}

// The ship in the scenery: placed once, then only drawn; never culled.
void enemy_area25_kind26(ObjectRecord* o)
{
    if (o->state != STATE_NEW) return;
    o->x += 352.0;
    o->y += 48.0;
    o->view_margin = 368.0;
    o->cull_margin = -1.0;
    o->hit_mode = HIT_NEITHER;
    o->state = STATE_ACTIVE;
}
