// Area 32 boss: its weapons. The turret under the body and the two side guns
// fire three-shot bursts at the player while the boss is closed (the side
// guns half a period after the turret); the ring emitter glows up when the
// body charges it and fires eight spiral shots that orbit their spawn point
// on a widening circle, successive rings turned by 64 and alternating their
// direction of turn.
//
// Fields used (the table in area32.h):
// Turret and side guns (part kinds 27 and 28):
//   bend       the burst clock (0 idle; shots at 8, 16 and 24, ends at 32)
//   aux_s1     the turret's, cleared when it is destroyed; not otherwise used
// Ring emitter (part kind 30):
//   aux_s1     the charge count (set to 1 by the body; fires after 32)
//   bend       the kind of the next ring (0 turning to smaller angles, 1 larger)
//   angle      the angle of its first shot
// Spiral shot (bullet kinds 16 and 17):
//   work_d, work_e  the centre of its orbit
//   work_b     the orbit angle
//   vx         the radius
#include "core/dispatch_stage3.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/sight.h"
#include "core/view.h"
#include "enemies/stage3/area32.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/player.h"

constexpr int32_t BURST_SHOT_EVERY = 8;
constexpr int32_t BURST_END = 32;
constexpr int32_t GUN_INTERVAL = 128;

struct GunShot {
    int32_t kind;
    double muzzle;
    double speed;
    double recoil;
};
static const GunShot TURRET_SHOT = {3, 33.0, 2.5, 6.0};
static const GunShot SIDE_GUN_SHOT = {1, 10.0, 2.1, 0.0};

// Runs a started burst: the clock counts on, a shot at 8, 16 and 24 and the
// burst ends at 32. The clock freezes once the area is cleared.
static void run_burst(PartRecord* p, const GunShot& shot)
{
    if (p->bend <= 0 || area_cleared) return;
    p->bend++;
    if (p->bend % BURST_SHOT_EVERY == 0 && p->bend < BURST_END) {
        double a = p->base_angle;
        double mx = rotate_x(p->x, shot.muzzle, 0, a);
        double my = rotate_y(p->y + p->body_dy, shot.muzzle, 0, a);
        spawn_bullet(shot.kind, p->owner->slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                     BULLET_UNARMED, 0, mx, my, shot.speed, wrap_angle((int32_t)a), -1.0);
        if (shot.recoil > 0.0) p->recoil = shot.recoil;
    }
    if (p->bend >= BURST_END) p->bend = 0;
}

static double aim_at_player(const PartRecord* p)
{
    return angle_to(p->x, p->y + p->body_dy, player_hit_circle_x(0), player_hit_circle_y(0));
}

static bool gun_on_screen(const PartRecord* p)
{
    return !is_off_screen(2, p->x, p->y, 16.0);
}

// ---------------------------------------------------------------- turret gun

constexpr double TURRET_OUT = 83.0, TURRET_IN = 50.0;

static void aim_turret(PartRecord* p)
{
    ObjectRecord* body = p->owner;
    double aim = aim_at_player(p);
    p->offset_y = approach(p->offset_y, 2.0, TURRET_OUT);
    // It points straight down until fully out, so it cannot fire coming out.
    double a = clamp_angle(aim, body->angle, 192, 320);
    if (p->offset_y < TURRET_OUT) a = 256.0;
    part_fire_blocked((int32_t)a, p);
    if (p->offset_y >= TURRET_OUT &&
        p->fire_timer % scale_by_difficulty(2, GUN_INTERVAL, 0) == 0 &&
        std::fabs(angle_diff_f(a, p->base_angle)) < 64.0 &&
        part_ready_to_fire(GUN_INTERVAL, 2, p) && gun_on_screen(p) && p->bend == 0)
        p->bend = 1;
    if (p->bend == 0 || area_cleared) p->base_angle = turn_towards(a, p->base_angle, 4.8);
    p->angle = p->base_angle;
}

void part_area32_kind27(PartRecord* p)
{
    switch (p->state) {
    case STATE_NEW: {
        static const HitCircle circles[3] = {{13, 0, 0}, {5, 18, 0}, {5, 26, 0}};
        p->view_margin = 32.0;
        p->image = 0;
        p->hp = 6400;
        p->max_hp = 6400;
        p->score = enemy_score_for_hp(6400);
        set_part_hit_circles(p, circles, 3);
        p->hit_mode = HIT_TOUCH_AND_SHOT;
        p->contact = 1;
        p->state = STATE_ACTIVE;
        break;
    }
    case STATE_ACTIVE:
        follow_owner(p);
        if (area32_boss_open(p->owner)) {
            p->base_angle = turn_towards(256, p->base_angle, 16);
            p->offset_y = approach(p->offset_y, 2.0, TURRET_IN);
        } else {
            aim_turret(p);
        }
        run_burst(p, TURRET_SHOT);
        break;
    case STATE_DYING:
        p->bend = 0;
        p->aux_s1 = 0;
        follow_owner(p);
        p->image = 1;
        burst_explosion(1, p->x, p->y);
        p->state = 4;
        break;
    case 4:
        follow_owner(p);  // the wreck rides along
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- side guns

static void aim_side_gun(PartRecord* p)
{
    ObjectRecord* body = p->owner;
    bool left = p->list_pos == AREA32_B_GUN_LEFT;
    double aim = aim_at_player(p);
    double a = clamp_angle(aim, body->angle, left ? 256 : 64, left ? 448 : 256);
    // Half a period after the turret.
    if (p->fire_timer % scale_by_difficulty(2, GUN_INTERVAL, 0) ==
            scale_by_difficulty(2, GUN_INTERVAL / 2, 0) &&
        std::fabs(angle_diff_f(aim, p->base_angle)) < 64.0 &&
        part_ready_to_fire(GUN_INTERVAL, 2, p) && gun_on_screen(p) && p->bend == 0)
        p->bend = 1;
    if (p->bend == 0) p->base_angle = turn_towards(a, p->base_angle, 4.8);
}

void part_area32_kind28(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 16.0;
        p->hit_mode = HIT_NEITHER;
        p->state = STATE_ACTIVE;
        return;
    }
    if (p->state == STATE_DYING) {
        p->state = STATE_FREE;
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    follow_owner(p);
    if (area32_boss_open(p->owner))
        p->base_angle = turn_towards(wrap_angle(p->owner->angle + 256), p->base_angle, 16);
    else
        aim_side_gun(p);
    run_burst(p, SIDE_GUN_SHOT);
    p->angle = p->base_angle;
}

// ---------------------------------------------------------------- ring emitter

constexpr int32_t RING_CHARGE = 32;
constexpr int32_t RING_SHOTS = 8;
constexpr double RING_SPEED = 2.4;

static void fire_ring(PartRecord* p)
{
    int32_t kind = p->bend == 0 ? AREA32_BULLET_SPIRAL_CW : AREA32_BULLET_SPIRAL_CCW;
    double y = p->y + p->body_dy;
    for (int32_t i = 0; i < RING_SHOTS; i++) {
        int16_t a = wrap_angle((int32_t)p->angle + 128 * i);
        if (area_cleared || is_off_screen(1, p->x, y, 1.0)) continue;
        spawn_bullet(kind, p->owner->slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                     BULLET_ARMED, 0, p->x, y, RING_SPEED, a, -1.0);
    }
    // The next ring turns by 64 and the other way, fired or not.
    p->angle = wrap_angle_f(p->angle + 64.0);
    p->bend = (p->bend + 1) % 2;
}

void part_area32_kind30(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 64.0;
        p->blend = 1;
        p->blend_param = 0;
        p->state = STATE_ACTIVE;
        return;
    }
    if (p->state == STATE_DYING) {
        p->state = STATE_FREE;
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    follow_owner(p);
    apply_part_bob_and_recoil(p, 0, 0.0);
    if (p->aux_s1 > 0) {
        p->aux_s1++;
        p->blend_param = approach_short(8, p->blend_param, 255);
        if (p->aux_s1 > RING_CHARGE) {
            p->aux_s1 = 0;
            fire_ring(p);
        }
    }
    if (p->aux_s1 == 0) p->blend_param = approach_short(4, p->blend_param, 0);
}

// ---------------------------------------------------------------- spiral shots

void bullet_area32_kind16(EnemyBulletRecord* b)
{
    int16_t turn = b->kind == AREA32_BULLET_SPIRAL_CW ? -1 : 1;
    if (b->state == STATE_NEW) {
        b->state = STATE_ACTIVE;
        request_se(SE_ENEMY_SHOT2);
        b->hit_radius[0] = 5;
        b->hit_dx[0] = 0;
        b->hit_dy[0] = 0;
        b->hit_radius[1] = -1;
        b->cull_margin = 512.0;
        b->view_margin = 32.0;
        b->work_d = b->x;
        b->work_e = b->y;
        b->work_b = b->draw_angle;
        b->damage = 38;
        b->vx = 0.0;
        b->speed *= 0.5;
        b->frame = b->kind == AREA32_BULLET_SPIRAL_CW ? 4 : 5;
        return;
    }
    if (b->state == STATE_ACTIVE) {
        b->x = rotate_x(b->work_d, b->vx, 0, b->work_b);
        b->y = rotate_y(b->work_e, b->vx, 0, b->work_b);
        b->work_b = wrap_angle(b->work_b + 2 * turn);
        b->vx += b->speed * 2.0 / 3.0;
        b->draw_angle = wrap_angle(b->draw_angle + 64 * turn);
        return;
    }
    if (b->state == STATE_DYING) bullet_vanish_step(b);
}
