// Area 42 enemy bullets: the fire blast that drifts (and slides along the
// arena floor), the shell that trails smoke, the cluster shell that bursts
// into bomblets, the bomblet that sends fire blasts along the floor where it
// lands, the growing blast and the homing shot. Kind 20 is area 39's large
// shot.
//
// Shells, cluster shells and bomblets hurt nothing by touch (damage 0):
// their harm is the blast they leave in the shot slots when they end.
//
// Fields used:
// Shell, cluster, bomblet: work_a 1 once the blast or burst is out
// Growing blast:           work_d speed step, work_e final speed
// Homing shot:             work_d turn rate, work_e its decrease per frame,
//                          work_f speed step, work_m final speed,
//                          heading exact heading
#include "core/dispatch_stage4.h"

#include <initializer_list>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/random.h"
#include "enemies/stage4/area39.h"
#include "enemies/stage4/area42.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shots.h"

namespace {

constexpr int32_t SHOT_BLAST = 3;            // shot-slot explosion blast
constexpr int32_t EFFECT_SPARK = 16;
constexpr double ARENA_LEFT_WALL = 192.0;    // fire blasts that drift past it fade
constexpr double FLOOR_CONTACT_Y = 3088.0;   // bomblets this low spread fire on the floor
constexpr double BOMBLET_GRAVITY = 0.11999999731779099;  // 0.12 in single precision
constexpr double CLUSTER_SPEED = 6.4;
constexpr int16_t CLUSTER_HEADINGS[] = {528, 768, 816, 864, 912, 960, 1008};
constexpr double FLOOR_BLAST_SPEED = 1.6;
constexpr int32_t HOMING_TURN_FRAMES = 120;  // the homing shot flies straight soon after

void set_circle(EnemyBulletRecord* b, int16_t radius)
{
    b->hit_radius[0] = radius;
    b->hit_dx[0] = 0;
    b->hit_dy[0] = 0;
}

// The shells' common set-up: harmless to touch, culled 192 px off the view.
void set_up_shell(EnemyBulletRecord* b, double view_margin)
{
    b->state = STATE_ACTIVE;
    request_se(SE_ENEMY_SHOT1);
    set_circle(b, 4);
    b->cull_margin = 192.0;
    b->view_margin = view_margin;
    b->damage = 0;
}

// A bullet made by another bullet, at the spawn speed as given. Not made
// once the area is cleared.
void release_bullet(int32_t kind, int16_t owner_slot, double x, double y, double speed,
                    int32_t heading)
{
    spawn_bullet(kind, owner_slot, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED, BULLET_UNARMED, 0,
                 x, y, speed, heading, -1.0);
}

// The first frame of vanishing leaves its blast (once).
bool first_vanishing_frame(EnemyBulletRecord* b)
{
    if (b->work_a != 0) return false;
    b->work_a = 1;
    return true;
}

}  // namespace

// A fire blast that drifts past the arena's left wall fades at once.
void bullet_area42_kind16(EnemyBulletRecord* b)
{
    bool flying = b->state == STATE_ACTIVE;
    run_fire_blast(b, 5);
    if (flying && b->state == STATE_ACTIVE && b->x < ARENA_LEFT_WALL) b->state = STATE_DYING;
}

void bullet_area42_kind17(EnemyBulletRecord* b)
{
    if (b->state == STATE_NEW) {
        set_up_shell(b, 37.0);
        return;
    }
    if (b->state == STATE_ACTIVE) {
        b->x += b->vx;
        b->y += b->vy;
        bullet_cycle_frame(b);
        if (b->tick % 2 == 0) {
            double sx = rotate_x(b->x, -15.0, 0.0, b->draw_angle);
            double sy = rotate_y(b->y, -15.0, 0.0, b->draw_angle);
            spawn_effect(EFFECT_SMOKE_PUFF, 1, sx, sy, 0.0, 0, game_rand() % 1024, 1.0);
        }
    } else if (b->state == STATE_DYING) {
        if (first_vanishing_frame(b)) alloc_shot_slot(SHOT_BLAST, b->x, b->y, 0, 1.6);
        bullet_vanish_step(b);
    }
}

void bullet_area42_kind18(EnemyBulletRecord* b)
{
    if (b->state == STATE_NEW) {
        set_up_shell(b, 48.0);
        return;
    }
    if (b->state == STATE_ACTIVE) {
        b->x += b->vx;
        b->y += b->vy;
        bullet_cycle_frame(b);
    } else if (b->state == STATE_DYING) {
        // The burst goes before the vanishing step, which may free this record.
        if (first_vanishing_frame(b)) {
            for (int16_t heading : CLUSTER_HEADINGS)
                release_bullet(AREA42_BULLET_BOMBLET, b->owner_slot, b->x + 8.0, b->y,
                               CLUSTER_SPEED, heading);
        }
        bullet_vanish_step(b);
    }
}

// A bomblet that ends on the arena floor sends three pairs of fire blasts
// sliding along it, left and right, each pair faster than the last.
static void spread_fire_on_floor(const EnemyBulletRecord* b)
{
    if (b->y < FLOOR_CONTACT_Y) return;
    for (int32_t i = 1; i <= 3; i++) {
        for (int32_t heading : {0, 512})
            release_bullet(AREA42_BULLET_FIRE_BLAST, b->slot, b->x, AREA42_FLOOR_Y,
                           FLOOR_BLAST_SPEED * i, heading);
    }
}

void bullet_area42_kind19(EnemyBulletRecord* b)
{
    if (b->state == STATE_NEW) {
        set_up_shell(b, 32.0);
        return;
    }
    if (b->state == STATE_ACTIVE) {
        b->vy += BOMBLET_GRAVITY;
        b->x += b->vx;
        b->y += b->vy;
        b->draw_angle = angle_to(0.0, 0.0, b->vx, b->vy);
        bullet_cycle_frame(b);
    } else if (b->state == STATE_DYING) {
        if (first_vanishing_frame(b)) {
            alloc_shot_slot(SHOT_BLAST, b->x, b->y, 0, 1.1);
            spread_fire_on_floor(b);
        }
        bullet_vanish_step(b);
    }
}

// The growing blast's frames loop 0-3, one step every third frame.
static void cycle_blast_frame(EnemyBulletRecord* b)
{
    if (b->tick % 3 != 0) return;
    if (++b->frame > 3) b->frame = 0;
}

void bullet_area42_kind21(EnemyBulletRecord* b)
{
    constexpr int16_t FULL_RADIUS = 28;
    if (b->state == STATE_NEW) {
        b->state = STATE_ACTIVE;
        request_se(SE_ENEMY_SHOT2);
        set_circle(b, FULL_RADIUS);
        b->blend = 1;
        b->alpha = 255;
        b->age = 99;
        b->work_d = b->speed / 100.0;
        b->work_e = b->speed;
        b->cull_margin = 512.0;
        b->view_margin = 48.0;
        b->scale = 25.0;
        b->speed = 0.0;
        return;
    }
    if (b->state == STATE_ACTIVE) {
        b->scale = approach(b->scale, 10.0, 100.0);
        b->hit_radius[0] = (int16_t)(b->scale * FULL_RADIUS / 100.0);
        b->speed = approach(b->speed, b->work_d, b->work_e);
        b->vx = cos_at(b->angle) * b->speed;
        b->vy = sin_at(b->angle) * b->speed;
        b->x += b->vx;
        b->y += b->vy;
        cycle_blast_frame(b);
    } else if (b->state == STATE_DYING) {
        cycle_blast_frame(b);
        b->scale = approach(b->scale, 5.0, 0.0);
        if (b->scale == 0.0) b->state = STATE_FREE;
    }
}

void bullet_area42_kind22(EnemyBulletRecord* b)
{
    if (b->state == STATE_NEW) {
        b->state = STATE_ACTIVE;
        request_se(SE_ENEMY_SHOT1);
        set_circle(b, 4);
        b->cull_margin = 160.0;
        b->view_margin = 37.0;
        b->work_d = divide_by_difficulty(3.2, 0);
        b->work_e = b->work_d * 0.0625;
        b->work_f = b->speed * 0.0625;
        b->work_m = 2.0 * (int32_t)b->speed;
        b->heading = b->angle;
        return;
    }
    if (b->state == STATE_DYING) {
        bullet_vanish_step(b);
        return;
    }
    if (b->state != STATE_ACTIVE) return;
    int16_t to_player = angle_to(b->x, b->y, player_hit_circle_x(0), player_hit_circle_y(0));
    b->heading = turn_towards(to_player, b->heading, b->work_d);
    b->angle = (int16_t)b->heading;
    b->vx = cos_at(b->angle) * b->speed;
    b->vy = sin_at(b->angle) * b->speed;
    b->x += b->vx;
    b->y += b->vy;
    bullet_cycle_frame(b);
    if (b->tick > HOMING_TURN_FRAMES) b->work_d = approach(b->work_d, b->work_e, 0.0);
    if (b->tick % 5 == 0) {
        int32_t direction = game_rand() % 1024;
        int32_t rotation = game_rand() % 1024;
        spawn_effect(EFFECT_SPARK, 1, b->x, b->y, 0.0, direction, rotation, 1.0);
    }
    b->speed = approach(b->speed, b->work_f, b->work_m);
}
