// The shared moves of the bit drones of areas 37 and 42 (see bit_drone.h).
//
// Fields used:
//   step       the kind's own phase, 0 at set-up
//   aux_d0     speed along angle_f
//   aux_d1, aux_d2  the target point (x, y)
//   counter_a  frames spent stopped (cleared while dashing)
#include "enemies/stage4/bit_drone.h"

#include <cmath>

#include "core/angles.h"
#include "core/enemy_basics.h"
#include "core/objects.h"
#include "player/effects/effects.h"
#include "player/player.h"

// Shared set-up and per-frame steps for the bit drones. Braking and dashing only change the speed
// in aux_d0; move_bit_drone alone turns that speed and the heading angle_f into a step.
constexpr double DASH_ACCEL = 1.5;
constexpr double ARRIVE_DISTANCE = 8.0;
constexpr double TURN_STEP = 8.0;
constexpr int32_t TRAIL_EFFECT = 25;

void set_up_bit_drone(ObjectRecord* o, int32_t hp, int16_t radius, double view_margin)
{
    o->state = STATE_ACTIVE;
    set_enemy_hp(o, hp);
    const HitCircle body = {radius, 0, 0};
    set_hit_circles(o, &body, 1);
    set_object_boxes(o, 16, 16, 16, 16, 16, 16);
    o->stance_width = 16;
    o->view_margin = view_margin;
    o->cull_margin = -1.0;
    o->aux_d0 = BIT_TOP_SPEED;
    o->airborne = 1;
    o->step = 0;
    o->aux_d1 = 0.0;
    o->aux_d2 = 0.0;
    // The launch velocity uses angle, while every later move uses angle_f, which is copied from
    // angle at the end.
    o->vx = cos_at(o->angle) * BIT_TOP_SPEED;
    o->vy = sin_at(o->angle) * BIT_TOP_SPEED;
    o->frame = 2;
    o->contact_damage = 0;
    o->angle_f = o->angle;
}

void move_bit_drone(ObjectRecord* o)
{
    o->vx = cos_at(o->angle_f) * o->aux_d0;
    o->vy = sin_at(o->angle_f) * o->aux_d0;
    o->x += o->vx;
    o->y += o->vy;
}

void aim_bit_drone(ObjectRecord* o)
{
    int16_t to_player = angle_to(o->x, o->y, player_x, player_y);
    // Only angle turns here; move_bit_drone follows angle_f, so aiming does not steer the move by
    // itself.
    o->angle = (int16_t)turn_towards(to_player, o->angle, TURN_STEP);
}

bool brake_bit_drone(ObjectRecord* o, double step)
{
    o->aux_d0 -= step;
    // The speed is clamped at 0, so later calls keep returning true; from 6.4 with a step of 1.6
    // it stops on the fourth call.
    if (o->aux_d0 > 0.0) return false;
    o->aux_d0 = 0.0;
    return true;
}

void drop_bit_trail(const ObjectRecord* o)
{
    if (o->ticks % 2 != 0) return;
    spawn_effect(TRAIL_EFFECT, 0, o->x, o->y, 0.0, 0, angle_to(0.0, 0.0, o->vx, o->vy), 1.0);
}

bool bit_within_reach(const ObjectRecord* o, double x, double y)
{
    return std::fabs(o->x - x) <= ARRIVE_DISTANCE && std::fabs(o->y - y) <= ARRIVE_DISTANCE;
}

bool dash_bit_drone(ObjectRecord* o)
{
    // From a stop it reaches top speed on the fifth call: 1.5, 3.0, 4.5, 6.0, then capped at 6.4.
    o->aux_d0 = std::fmin(o->aux_d0 + DASH_ACCEL, BIT_TOP_SPEED);
    drop_bit_trail(o);
    o->counter_a = 0;
    return bit_within_reach(o, o->aux_d1, o->aux_d2);
}
