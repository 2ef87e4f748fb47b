// Area 37: the boss's bit. A small armoured drone launched from the boss: it
// brakes, hops from one point near the player to the next firing three aimed
// shots at each stop, flies back to dock on the boss after about ten seconds
// and waits there until the boss calls it out again. The boss keeps the
// docking point in area_scratch_a and asks for a relaunch through
// area_event_speed (1).
//
// Fields used:
//   step       LAUNCH .. DOCKED, the phases below
//   phase      stops chosen since the launch (the target pattern)
//   aux_d0     speed along angle_f
//   aux_d1, aux_d2  the next stop (x, y)
//   counter_a  frames at the stop (shots on three of them; cleared while dashing)
#include "core/dispatch_stage4.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/collision.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/progress.h"
#include "enemies/stage4/bit_drone.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"

namespace {

// Phases (kept in step).
constexpr int16_t LAUNCH = 0;
constexpr int16_t FLYING = 1;
constexpr int16_t BRAKING = 2;
constexpr int16_t FIRING = 3;
constexpr int16_t RETURNING = 4;
constexpr int16_t DOCKED = 5;

constexpr int32_t BIT_HP = 6000;
constexpr double LAUNCH_BRAKE = 0.2;
constexpr double HOP_BRAKE = 1.5;
constexpr double RETURN_ACCEL = 0.4;
constexpr double TURN_STEP = 8.0;
constexpr int32_t RETURN_AFTER = 600;   // frames out before it heads home
constexpr int16_t LAUNCH_LEFT = 704;    // up and to the left
constexpr int16_t LAUNCH_RIGHT = 832;   // up and to the right
constexpr int16_t FIRST_LOOP_FRAME = 4;
constexpr int16_t LAST_FRAME = 7;

constexpr int32_t SHOT_KIND = 3;
constexpr double SHOT_SPEED = 2.9;
constexpr double MUZZLE_DISTANCE = 15.0;

// The next stop near the player, and the heading toward it. The pattern
// (targets chosen since the launch) picks the side and the height.
void choose_target(ObjectRecord* o)
{
    int32_t pattern = o->phase;
    o->aux_d1 = random_target_offset(pattern, o->x, player_x, 1.2);
    o->aux_d2 = random_target_offset_area37(pattern, o->x, 0.5, player_y);
    o->angle_f = angle_to(o->x, o->y, o->aux_d1, o->aux_d2);
    o->phase++;
}

// One aimed shot from the muzzle along the facing angle.
void fire_shot(ObjectRecord* o)
{
    if (area_cleared == 1) return;
    double mx = rotate_x(o->x, MUZZLE_DISTANCE, 0.0, o->angle);
    double my = rotate_y(o->y + o->body_dy, MUZZLE_DISTANCE, 0.0, o->angle);
    spawn_bullet(SHOT_KIND, o->slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0,
                 mx, my, SHOT_SPEED, wrap_angle(o->angle), -1.0);
}

void run_stop(ObjectRecord* o)
{
    o->counter_a++;
    if (o->counter_a == scale_by_difficulty(2, 8, 0) ||
        o->counter_a == scale_by_difficulty(2, 12, 0) ||
        o->counter_a == scale_by_difficulty(2, 16, 0)) {
        fire_shot(o);
    }
    if (o->counter_a > scale_by_difficulty(1, 32, 0)) {
        choose_target(o);
        o->step = FLYING;
    }
}

void run_phase(ObjectRecord* o)
{
    double dock_x = area_scratch_a[0];
    double dock_y = area_scratch_a[1];
    switch (o->step) {
    case LAUNCH:
        if (brake_bit_drone(o, LAUNCH_BRAKE)) {
            o->step = FLYING;
            choose_target(o);
        }
        break;
    case FLYING:
        if (dash_bit_drone(o)) o->step = BRAKING;
        break;
    case BRAKING:
        if (brake_bit_drone(o, HOP_BRAKE)) {
            o->step = FIRING;
            if (o->ticks > RETURN_AFTER) {
                o->step = RETURNING;
                o->angle_f = angle_to(o->x, o->y, dock_x, dock_y);
            }
        }
        break;
    case FIRING: run_stop(o); break;
    case RETURNING:
        o->angle_f = angle_to(o->x, o->y, dock_x, dock_y);
        o->angle = (int16_t)turn_towards(o->angle_f, o->angle, TURN_STEP);
        o->aux_d0 = std::fmin(o->aux_d0 + RETURN_ACCEL, BIT_TOP_SPEED);
        drop_bit_trail(o);
        if (bit_within_reach(o, dock_x, dock_y)) {
            o->step = DOCKED;
            o->hit_mode = HIT_NEITHER;
        }
        break;
    case DOCKED:
        o->x = dock_x;
        o->y = dock_y;
        if (area_event_speed == 1) {
            o->aux_d0 = 0.0;
            o->step = LAUNCH;
            o->hit_mode = HIT_TOUCH_AND_SHOT;
            o->phase = 0;
            o->counter_a = 0;
            o->angle = player_hit_circle_x(0) < o->x ? LAUNCH_LEFT : LAUNCH_RIGHT;
            o->angle_f = o->angle;
            area_event_speed = 0;
            o->ticks = 0;
        }
        break;
    default: break;
    }
}

}  // namespace

void enemy_area37_kind26(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_bit_drone(o, BIT_HP, 8, 24.0);
        return;
    }
    if (o->state == STATE_DYING) {
        burst_explosion_tiny(o->x, o->y);
        o->state = STATE_FREE;
        return;
    }
    if (o->state != STATE_ACTIVE) return;

    // The fight is over: no counted enemy left, or the boss's bar gone.
    if (children_alive == 0 || boss_bar_length <= 0 || boss_bar_visible == 0) {
        o->state = STATE_DYING;
        return;
    }

    double old_x = o->x;
    double old_y = o->y;
    move_bit_drone(o);
    if (o->step < RETURNING) aim_bit_drone(o);

    run_phase(o);

    if (o->ticks % 3 == 0) {
        o->frame++;
        if (o->frame > LAST_FRAME) o->frame = FIRST_LOOP_FRAME;
    }

    int16_t side = 0;
    if (collide_box_with_map(&o->x, &o->y, o->map_half_w, o->map_up, o->map_down, &side, old_x,
                             old_y) >= 0) {
        o->state = STATE_DYING;
    }
}
