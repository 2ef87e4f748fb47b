// Area 37: the boss's bit. A small armoured drone launched from the boss: it
// brakes, hops from one point near the player to the next firing three aimed
// shots at each stop, flies back to dock on the boss after about ten seconds
// and waits there until the boss calls it out again. The boss keeps the
// docking point in area_scratch_a and asks for a relaunch through
// area_event_speed (1).
#include "core/dispatch_stage4.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/collision.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/progress.h"
#include "enemies/standard/roster.h"
#include "player/bursts.h"
#include "player/effects.h"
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
constexpr double TOP_SPEED = 6.4;
constexpr double LAUNCH_BRAKE = 0.2;
constexpr double HOP_ACCEL = 1.5;
constexpr double RETURN_ACCEL = 0.4;
constexpr double TURN_STEP = 8.0;
constexpr double ARRIVE_DISTANCE = 8.0;
constexpr int32_t RETURN_AFTER = 600;   // frames out before it heads home
constexpr int16_t LAUNCH_LEFT = 704;    // up and to the left
constexpr int16_t LAUNCH_RIGHT = 832;   // up and to the right
constexpr int16_t FIRST_LOOP_FRAME = 4;
constexpr int16_t LAST_FRAME = 7;

constexpr int32_t SHOT_KIND = 3;
constexpr double SHOT_SPEED = 2.9;
constexpr double MUZZLE_DISTANCE = 15.0;
constexpr int32_t TRAIL_EFFECT = 25;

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

void drop_trail(ObjectRecord* o)
{
    if (o->ticks % 2 != 0) return;
    spawn_effect(TRAIL_EFFECT, 0, o->x, o->y, 0.0, 0, angle_to(0.0, 0.0, o->vx, o->vy), 1.0);
}

bool within_reach(const ObjectRecord* o, double x, double y)
{
    return std::fabs(o->x - x) <= ARRIVE_DISTANCE && std::fabs(o->y - y) <= ARRIVE_DISTANCE;
}

// One aimed shot from the muzzle along the facing angle.
void fire_shot(ObjectRecord* o)
{
    if (area_cleared == 1) return;
    double mx = rotate_x(o->x, MUZZLE_DISTANCE, 0.0, o->angle);
    double my = rotate_y(o->y + o->body_dy, MUZZLE_DISTANCE, 0.0, o->angle);
    spawn_bullet(SHOT_KIND, o->slot, 0, 0, 1, 0, mx, my, SHOT_SPEED, wrap_angle(o->angle), -1.0);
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
        o->aux_d0 -= LAUNCH_BRAKE;
        if (o->aux_d0 <= 0.0) {
            o->aux_d0 = 0.0;
            o->step = FLYING;
            choose_target(o);
        }
        break;
    case FLYING:
        o->aux_d0 = std::fmin(o->aux_d0 + HOP_ACCEL, TOP_SPEED);
        drop_trail(o);
        o->counter_a = 0;
        if (within_reach(o, o->aux_d1, o->aux_d2)) o->step = BRAKING;
        break;
    case BRAKING:
        o->aux_d0 -= HOP_ACCEL;
        if (o->aux_d0 <= 0.0) {
            o->aux_d0 = 0.0;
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
        o->aux_d0 = std::fmin(o->aux_d0 + RETURN_ACCEL, TOP_SPEED);
        drop_trail(o);
        if (within_reach(o, dock_x, dock_y)) {
            o->step = DOCKED;
            o->hit_mode = 0;
        }
        break;
    case DOCKED:
        o->x = dock_x;
        o->y = dock_y;
        if (area_event_speed == 1) {
            o->aux_d0 = 0.0;
            o->step = LAUNCH;
            o->hit_mode = 2;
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

void set_up_bit(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    set_enemy_hp(o, BIT_HP);
    const HitCircle body = {8, 0, 0};
    set_hit_circles(o, &body, 1);
    set_object_boxes(o, 16, 16, 16, 16, 16, 16);
    o->stance_width = 16;
    o->view_margin = 24.0;
    o->cull_margin = -1.0;
    o->aux_d0 = TOP_SPEED;
    o->airborne = 1;
    o->step = LAUNCH;
    o->aux_d1 = 0.0;
    o->aux_d2 = 0.0;
    o->vx = cos_at(o->angle) * TOP_SPEED;
    o->vy = sin_at(o->angle) * TOP_SPEED;
    o->frame = 2;
    o->contact_damage = 0;
    o->angle_f = o->angle;
}

}  // namespace

void enemy_area37_kind26(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_bit(o);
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

    o->vx = cos_at(o->angle_f) * o->aux_d0;
    o->vy = sin_at(o->angle_f) * o->aux_d0;
    double old_x = o->x;
    double old_y = o->y;
    o->x += o->vx;
    o->y += o->vy;
    if (o->step < RETURNING) {
        int16_t to_player = angle_to(o->x, o->y, player_x, player_y);
        o->angle = (int16_t)turn_towards(to_player, o->angle, TURN_STEP);
    }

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
