// The spider boss's bullets: the large shell its hatches throw, which bursts
// on the elevator floor into two invisible flame emitters running left and
// right along it and leaving flames behind them, and the cannons' small
// bullet. Flames and emitters go out as soon as the elevator starts to fall.
//
// Shell fields: work_d horizontal speed, work_a its sign.
// Flame fields: work_a frames advanced per step, work_b ticks per step.
#include "core/dispatch_stage1.h"

#include <cmath>

#include "core/angles.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/progress.h"
#include "front/sound.h"

constexpr int16_t ELEVATOR_FALLING = 3;     // area_event_flag while the elevator falls
constexpr double SHELL_DRAG = (double)0.04f;
constexpr double SHELL_GRAVITY = (double)0.08f;
constexpr double SHELL_BURST_ABOVE = 5.0;   // bursts this close above the floor
constexpr double EMITTER_SPEED = 1.2;
constexpr double EMITTER_REACH = 640.0;     // emitters only start this near the screen
constexpr double FLOOR_LEFT = 448.0;        // the elevator floor's ends
constexpr double FLOOR_RIGHT = 832.0;
constexpr int32_t EMITTER_FLAME_EVERY = 5;
constexpr int32_t FLAME_KIND = 17;
constexpr int32_t EMITTER_KIND = 18;
constexpr int32_t FLAME_LAST_FRAME = 7;

static void set_hit_circle(EnemyBulletRecord* b, int16_t r, int16_t dx, int16_t dy)
{
    b->hit_radius[0] = r;
    b->hit_dx[0] = dx;
    b->hit_dy[0] = dy;
    b->hit_radius[1] = -1;
}

// Large shell: thrown sideways, it slows, falls and bursts on the floor.
void bullet_area09_kind16(EnemyBulletRecord* b)
{
    if (b->state == STATE_NEW) {
        b->state = STATE_ACTIVE;
        request_se(SE_ENEMY_SHOT1);
        set_hit_circle(b, 4, 0, 0);
        b->view_margin = 32.0;
        b->cull_margin = -1.0;
        b->work_d = std::fabs(b->vx);
        b->work_a = b->vx > 0.0 ? 1 : -1;
    }
    if (b->state == STATE_ACTIVE) {
        b->work_d = approach(b->work_d, SHELL_DRAG, 0.0);
        b->vx = b->work_d * b->work_a;
        b->vy += SHELL_GRAVITY;
        b->x += b->vx;
        b->y += b->vy;
        b->draw_angle = angle_to(0.0, 0.0, b->vx, b->vy);
        bullet_cycle_frame(b);
        if (b->y >= lift_height - SHELL_BURST_ABOVE) {
            b->state = STATE_DYING;
            static const int32_t emitter_angles[2] = {0, 512};
            for (int32_t angle : emitter_angles)
                spawn_bullet(EMITTER_KIND, b->owner_slot, BULLET_SCALED_SPEED,
                             BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, b->x, b->y + 6.0,
                             EMITTER_SPEED, angle, EMITTER_REACH);
        }
    } else if (b->state == STATE_DYING) {
        bullet_vanish_step(b);
    }
}

// Flame standing on the elevator floor: it burns through its frames, fading.
void bullet_area09_kind17(EnemyBulletRecord* b)
{
    if (b->state == STATE_NEW) {
        b->view_margin = 64.0;
        b->state = STATE_ACTIVE;
        b->age = 99;
        b->cull_margin = -1.0;
        b->frame = 0;
        b->work_a = 1;
        b->work_b = 3;
        b->map_mode = BULLET_MAP_PASS;
        set_hit_circle(b, 7, 0, -10);
        b->blend = 1;
        b->alpha = 255;
    }
    if (b->state != STATE_ACTIVE && b->state != STATE_DYING) return;
    if (area_event_flag == ELEVATOR_FALLING) b->state = STATE_DYING;
    if (b->work_b > 0 && b->tick % b->work_b == 0) b->frame += b->work_a;
    if (b->frame > FLAME_LAST_FRAME) {
        b->state = STATE_FREE;
        return;
    }
    if (b->frame == 5) b->alpha = 192;
    else if (b->frame == 6) b->alpha = 128;
    else if (b->frame == 7) b->alpha = 64;
    b->y = lift_height;
}

// Invisible flame emitter: runs along the elevator floor leaving flames,
// until it passes an end of the floor.
void bullet_area09_kind18(EnemyBulletRecord* b)
{
    b->view_margin = 0.0;
    b->cull_margin = -1.0;
    b->frame = -1;
    if (b->state == STATE_NEW) {
        b->state = STATE_ACTIVE;
        request_se(SE_ENEMY_SHOT2);
        b->hits = 0;
        b->age = 99;
        b->map_mode = BULLET_MAP_PASS;
    }
    if (b->state != STATE_ACTIVE && b->state != STATE_DYING) return;
    if (area_event_flag == ELEVATOR_FALLING) {
        b->state = STATE_FREE;
        return;
    }
    b->x += b->vx;
    b->y = lift_height;
    if (b->tick % EMITTER_FLAME_EVERY == 0)
        spawn_bullet(FLAME_KIND, b->owner_slot, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED,
                     BULLET_ARMED, 0, b->x, b->y, 0.0, 0, -1.0);
    if (b->x < FLOOR_LEFT || b->x > FLOOR_RIGHT) b->state = STATE_FREE;
}

// The cannons' small bullet: straight on, never culled by the screen.
void bullet_area09_kind19(EnemyBulletRecord* b)
{
    if (b->state == STATE_NEW) {
        b->state = STATE_ACTIVE;
        request_se(SE_ENEMY_SHOT1);
        b->cull_margin = -1.0;
        set_hit_circle(b, 3, 0, 0);
        b->damage = 30;
    }
    if (b->state == STATE_ACTIVE) {
        b->x += b->vx;
        b->y += b->vy;
        bullet_cycle_frame(b);
    } else if (b->state == STATE_DYING) {
        bullet_vanish_step(b);
    }
}
