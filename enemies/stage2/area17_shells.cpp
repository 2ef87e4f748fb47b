// The shells of area 17. A shell arcs down and bounces along the ground
// line; a cluster shell bursts into a fan of shots, upward where it lands
// and downward when it is ended in the air; a spark shell drifts sideways.
// Over the open gap of the fallen bridge, shells drop through instead.
//
// Fields used:
//   work_a  1 once the shell drops through the gap (it no longer lands)
//   work_b  cluster shell: 1 once its fan has been thrown
#include "core/dispatch_stage2.h"

#include <cmath>

#include "core/balance.h"
#include "core/bullets.h"
#include "core/progress.h"
#include "core/random.h"
#include "front/sound.h"
#include "player/effects/effects.h"

constexpr double GROUND_LINE = 568.0;
constexpr double SHELL_GRAVITY = (double)0.08f;
constexpr double CLUSTER_GRAVITY = (double)0.1f;
constexpr int32_t SPARK_SHELL = 16;       // effect kinds of the trails
constexpr int32_t SPARK_CLUSTER = 17;
constexpr int32_t FAN_KIND = 1;
constexpr double FAN_SPEED = 2.4;

static void set_up_shell(EnemyBulletRecord* b, bool sound)
{
    b->state = 2;
    if (sound) request_se(SE_ENEMY_SHOT1);
    b->hit_radius[0] = 4;
    b->hit_dx[0] = 0;
    b->hit_dy[0] = 0;
    b->hit_radius[1] = -1;
    b->cull_margin = 640.0;
    b->view_margin = 8.0;
}

static void trail(EnemyBulletRecord* b, int32_t spark)
{
    bullet_cycle_frame(b);
    if (b->tick % 5 != 0) return;
    int32_t rotation = game_rand() % 1024;
    int32_t direction = game_rand() % 1024;
    spawn_effect(spark, 1, b->x, b->y, 0.0, direction, rotation, 1.0);
}

// True when the shell, reaching the ground line, falls through the open gap
// of the fallen bridge (strictly inside its band); it is then culled soon
// after leaving the screen.
static bool drops_through_gap(EnemyBulletRecord* b)
{
    if (!(b->x > area_scratch_a[0] && b->x < area_scratch_a[1]) || area_event_state == 0)
        return false;
    b->work_a = 1;
    b->cull_margin = 16.0;
    return true;
}

static void fly_shell(EnemyBulletRecord* b, double gravity)
{
    b->vy += gravity;
    b->x += b->vx;
    b->y += b->vy;
}

void bullet_area17_kind16(EnemyBulletRecord* b)
{
    if (b->state == 1) set_up_shell(b, true);
    if (b->state == 2) {
        fly_shell(b, SHELL_GRAVITY);
        if (b->work_a == 0 && b->y >= GROUND_LINE && !drops_through_gap(b)) {
            b->y = GROUND_LINE;
            b->vy = -b->vy;
        }
        trail(b, SPARK_SHELL);
    } else if (b->state == 3) {
        bullet_vanish_step(b);
    }
}

// Five straight shots from the shell's position at the given angles.
static void burst_fan(const EnemyBulletRecord* b, const int16_t (&angles)[5], double speed)
{
    for (int16_t a : angles)
        spawn_bullet(FAN_KIND, b->owner_slot, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED,
                     BULLET_ARMED, 0, b->x, b->y, speed, a, -1.0);
}

void bullet_area17_kind17(EnemyBulletRecord* b)
{
    static const int16_t upward[5] = {0, 866, 768, 640, 512};
    static const int16_t downward[5] = {256, 128, 0, 896, 738};
    if (b->state == 1) set_up_shell(b, true);
    if (b->state == 2) {
        fly_shell(b, CLUSTER_GRAVITY);
        if (b->work_a == 0 && b->y >= GROUND_LINE && !drops_through_gap(b)) {
            b->y = GROUND_LINE;
            b->vy = 0.0;
            b->vx = scale_speed_by_difficulty(FAN_SPEED, 0);
            burst_fan(b, upward, std::fabs(b->vx));
            b->work_b = 1;
            b->state = 3;
            return;
        }
        trail(b, SPARK_CLUSTER);
    } else if (b->state == 3) {
        // Ended in the air (it hit something): the fan goes downward, once.
        if (b->work_b == 0) {
            b->x += 8.0;
            burst_fan(b, downward, std::fabs(b->vx));
            b->work_b = 1;
        }
        bullet_vanish_step(b);
    }
}

void bullet_area17_kind18(EnemyBulletRecord* b)
{
    if (b->state == 1) set_up_shell(b, false);
    if (b->state == 2) {
        b->x += b->vx;
        trail(b, SPARK_CLUSTER);
    } else if (b->state == 3) {
        bullet_vanish_step(b);
    }
}
