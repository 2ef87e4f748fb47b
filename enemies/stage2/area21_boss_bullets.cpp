// The area-21 boss's shells. None of them hurts by itself: the cannon shell
// and the mortar fragments leave an explosion where they end, and the mortar
// shell bursts at the top of its arc into a fan of fragments.
//
// Fields used: work_a, 1 once the shell's ending (its blast or its fan) has
// been made.
#include "core/dispatch_stage2.h"

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/objects.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/shots.h"

constexpr double SHELL_GRAVITY = (double)0.12f;
constexpr int32_t FRAGMENT_KIND = 18;
constexpr double FRAGMENT_SPEED = 4.0;
constexpr int32_t SMOKE_EFFECT = 26;
constexpr int32_t BLAST_SHOT = 3;
constexpr int32_t SMALL_BLAST_SHOT = 15;

static void set_up_shell(EnemyBulletRecord* b, double view_margin)
{
    b->state = STATE_ACTIVE;
    request_se(SE_ENEMY_SHOT1);
    b->hit_radius[0] = 4;
    b->hit_dx[0] = b->hit_dy[0] = 0;
    b->cull_margin = 192.0;
    b->view_margin = view_margin;
    b->damage = 0;
    b->work_a = 0;   // 1 once its ending has been made
}

// Falls under the shells' gravity and points along its motion.
static void fall(EnemyBulletRecord* b)
{
    b->vy += SHELL_GRAVITY;
    b->x += b->vx;
    b->y += b->vy;
    b->draw_angle = angle_to(0.0, 0.0, b->vx, b->vy);
}

void bullet_area21_kind16(EnemyBulletRecord* b)
{
    if (b->state == STATE_NEW) set_up_shell(b, 37.0);
    if (b->state == STATE_ACTIVE) {
        b->x += b->vx;
        b->y += b->vy;
        if (b->tick % 2 == 0) {
            bullet_cycle_frame(b);
            double sx = b->x - 24.0 * cos_at(b->draw_angle);
            double sy = b->y - 24.0 * sin_at(b->draw_angle);
            spawn_effect(SMOKE_EFFECT, 1, sx, sy, 0.0, 0, 0, 1.0);
        }
    } else if (b->state == STATE_DYING) {
        bullet_vanish_step(b);
        if (b->work_a == 0) {
            b->work_a = 1;
            alloc_shot_slot(BLAST_SHOT, b->x, b->y, 0, 1.6);
        }
    }
}

// The fan that the mortar shell bursts into: ten fragments 48 apart on HARD
// and INSANE, nine 60 apart below, all from 528 on up and over.
static void burst_into_fragments(const EnemyBulletRecord* b)
{
    bool hard = difficulty >= 2;
    int32_t count = hard ? 10 : 9;
    int32_t step = hard ? 48 : 60;
    for (int32_t k = 0; k < count; k++) {
        spawn_bullet(FRAGMENT_KIND, b->owner_slot, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED,
                     BULLET_ARMED, 0, b->x, b->y, FRAGMENT_SPEED, 528 + step * k, -1.0);
    }
}

void bullet_area21_kind17(EnemyBulletRecord* b)
{
    if (b->state == STATE_NEW) set_up_shell(b, 48.0);
    if (b->state == STATE_ACTIVE) {
        b->vy += SHELL_GRAVITY;
        if (b->vy >= 0.0) {
            b->vy = 0.0;
            b->state = STATE_DYING;
        }
        b->x += b->vx;
        b->y += b->vy;
        b->draw_angle = angle_to(0.0, 0.0, b->vx, b->vy);
    } else if (b->state == STATE_DYING) {
        bullet_vanish_step(b);
        if (b->work_a == 0) {
            b->work_a = 1;
            if (!area_cleared) burst_into_fragments(b);
        }
    }
}

void bullet_area21_kind18(EnemyBulletRecord* b)
{
    if (b->state == STATE_NEW) set_up_shell(b, 32.0);
    if (b->state == STATE_ACTIVE) {
        fall(b);
        bullet_cycle_frame(b);
    } else if (b->state == STATE_DYING) {
        bullet_vanish_step(b);
        if (b->work_a == 0) {
            b->work_a = 1;
            alloc_shot_slot(SMALL_BLAST_SHOT, b->x, b->y, 0, 1.1);
        }
    }
}
