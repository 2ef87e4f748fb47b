// Area 29's fortress weapons: the big cannon that charges and fires one fast
// shell, the turret whose three small cannons fire homing shots one after
// another in alternating order, and the two kinds of shot. They arm only
// while the fortress attacks with its cannon set.
//
// Fields used:
// Turret (part kind 28):
//   aux_s1     salvo counter (0 idle, 1-48), which the small cannons fire on
//   bend       salvo pattern: -1 at set-up, then 0, 1, 0, ... at each salvo
//   aux_b1     1: a piece that smashes the aircraft it touches
// Big cannon (part kind 30):
//   aux_s1     charge counter (0 idle, 1-47; fires at 32, holds its aim from
//              17); cleared when destroyed
//   base_angle  aim
// Small cannon (part kind 31):
//   aux_s1     cleared when destroyed (the same wreck rule as the big cannon)
//   roll_phase  its angle on the turret
// Fortress (object): step and phase, read through fortress_arms (area29.h).
// Shell (bullet kind 16):
//   work_a     1 once its vanishing blast was thrown
// Homing shot (bullet kinds 17 and 18):
//   work_a     0 braking, 1 homing
//   work_c     start speed (whole)
//   work_d     turn rate
//   work_e     the turn rate's decay each frame
//   work_f     speed step (a sixteenth of the start speed)
//   heading    exact heading
#include "core/dispatch_stage3.h"

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "enemies/stage3/area29.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"

constexpr int16_t STATE_WRECK = 4;
constexpr double MUZZLE_MARGIN = 16.0;   // a muzzle off the view by more fires nothing

// A shot of the kind from the part's muzzle (along, 0) along the angle. It
// is made only while the area runs and the muzzle is on the view.
static void fire_from(PartRecord* p, int32_t kind, double along, double angle, double speed,
                      bool keep_speed)
{
    double x = rotate_x(p->x, along, 0.0, angle);
    double y = rotate_y(p->y + p->body_dy, along, 0.0, angle);
    spawn_bullet(kind, p->owner->slot, keep_speed ? BULLET_GIVEN_SPEED : BULLET_SCALED_SPEED,
                 BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, x, y, speed, angle, MUZZLE_MARGIN);
}

// A destroyed cannon shows its broken image, bursts and stays as a wreck
// until the fortress stops attacking.
static bool run_cannon_wreck(PartRecord* p, bool big)
{
    if (p->state == STATE_DYING) {
        p->aux_s1 = 0;
        follow_owner_part(p);
        p->image = 1;
        if (big) burst_explosion_medium(1, p->x + 32.0, p->y);
        else burst_explosion(1, p->x + 32.0, p->y);
        p->state = STATE_WRECK;
        return true;
    }
    if (p->state == STATE_WRECK) {
        follow_owner_part(p);
        if (!p->owner || p->owner->state != STATE_ACTIVE) p->state = STATE_FREE;
        return true;
    }
    return p->state != STATE_ACTIVE;
}

// The player's hit point seen from the part's centre, kept in the arc of 64
// below the fortress's angle; the fire timer only runs while that line is clear.
static double aim_below_fortress(PartRecord* p)
{
    double aim = angle_to(p->x, p->y + p->body_dy, player_hit_circle_x(0), player_hit_circle_y(0));
    aim = clamp_angle(aim, p->owner->angle, 0, 64);
    part_fire_blocked((int32_t)aim, p);
    return aim;
}

// The weapon's arming beat: the fire timer at the given point of its period.
static bool on_beat(const PartRecord* p, int32_t period, int32_t at)
{
    int32_t scaled = scale_by_difficulty(2, period, 0);
    return scaled > 0 && p->fire_timer % scaled == scale_by_difficulty(2, at, 0);
}

// ---------------------------------------------------------------- turret

constexpr int16_t SALVO_LENGTH = 48;
static const HitCircle TURRET_CIRCLE = {43, 37, -13};

void part_area29_kind28(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 96.0;
        p->bend = -1;
        p->hp = p->max_hp = -1;
        p->roll_phase = 0;
        set_part_hit_circles(p, &TURRET_CIRCLE, 1);
        p->hit_mode = HIT_TOUCH_AND_SHOT;
        p->contact = 1;
        p->aux_b1 = 1;
        p->state = STATE_ACTIVE;
    }
    if (p->state == STATE_DYING) {
        spawn_effect(1, 1, p->x, p->y, 0.0, 0, game_rand() % 1024, 1.0);
        p->state = STATE_FREE;
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    follow_owner_part_eased(p);
    p->angle = 0.0;
    if (fortress_arms(p, WEAPONS_CANNONS) && on_beat(p, 140, 100) &&
        part_ready_to_fire(120, 2, p) && p->aux_s1 == 0) {
        if (++p->bend >= 2) p->bend = 0;
        p->aux_s1 = 1;
    }
    if (p->aux_s1 > 0 && ++p->aux_s1 > SALVO_LENGTH) p->aux_s1 = 0;
}

// ---------------------------------------------------------------- small cannon

constexpr int32_t SMALL_CANNON_HP = 3200;
constexpr double HOMING_SPEED = 5.2;
static const HitCircle SMALL_CANNON_CIRCLES[2] = {{9, 0, 0}, {7, 20, 0}};

// The turret's counter at which each small cannon (list positions 5-7)
// fires, by the turret's pattern; pattern 0 fires the first kind of shot.
static const int16_t SALVO_BEATS[2][3] = {{16, 32, 48}, {48, 32, 16}};

void part_area29_kind31(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 32.0;
        p->roll_phase = (int16_t)p->angle;
        p->hp = p->max_hp = SMALL_CANNON_HP;
        set_part_score_from_hp(p, SMALL_CANNON_HP, 1);
        set_part_hit_circles(p, SMALL_CANNON_CIRCLES, 2);
        p->hit_mode = HIT_TOUCH_AND_SHOT;
        p->contact = 1;
        p->state = STATE_ACTIVE;
    }
    if (run_cannon_wreck(p, false)) return;
    PartRecord* turret = p->parent;
    if (!turret) return;
    follow_owner_part(p);
    int32_t pattern = turret->bend;
    int32_t index = p->list_pos - 5;
    if (pattern >= 0 && pattern <= 1 && index >= 0 && index <= 2 &&
        turret->aux_s1 == SALVO_BEATS[pattern][index]) {
        double speed = scale_speed_by_difficulty(HOMING_SPEED, 0);
        fire_from(p, pattern == 0 ? AREA29_HOMING_A : AREA29_HOMING_B, 30.0, p->angle, speed,
                  true);
        p->recoil = 6.0;
    }
    p->angle = wrap_angle_f(turret->angle + p->roll_phase);
}

// ---------------------------------------------------------------- big cannon

constexpr int32_t BIG_CANNON_HP = 7200;
constexpr int16_t AIM_HELD_FROM = 17;
constexpr int16_t FIRE_AT = 32;
constexpr int16_t CHARGE_LENGTH = 48;
constexpr double AIM_TURN = 4.8;
constexpr double SHELL_SPEED = 4.9;
static const HitCircle BIG_CANNON_CIRCLES[3] = {{18, 0, 0}, {8, 26, 0}, {7, 41, 0}};

void part_area29_kind30(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 64.0;
        p->base_angle = 0.0;
        p->roll_phase = 0;
        p->hp = p->max_hp = BIG_CANNON_HP;
        set_part_score_from_hp(p, BIG_CANNON_HP, 1);
        set_part_hit_circles(p, BIG_CANNON_CIRCLES, 3);
        p->hit_mode = HIT_TOUCH_AND_SHOT;
        p->contact = 1;
        p->state = STATE_ACTIVE;
    }
    if (run_cannon_wreck(p, true)) return;
    follow_owner_part(p);
    double aim = aim_below_fortress(p);
    if (fortress_arms(p, WEAPONS_CANNONS) && on_beat(p, 100, 30) &&
        part_ready_to_fire(100, 2, p) && p->aux_s1 == 0)
        p->aux_s1 = 1;
    if (p->aux_s1 < AIM_HELD_FROM) p->base_angle = turn_towards(aim, p->base_angle, AIM_TURN);
    if (p->aux_s1 > 0) {
        if (p->aux_s1 == FIRE_AT) {
            fire_from(p, AREA29_SHELL, 57.0, p->base_angle, SHELL_SPEED, false);
            p->recoil = 9.0;
        }
        if (++p->aux_s1 >= CHARGE_LENGTH) p->aux_s1 = 0;
    }
    p->angle = p->base_angle;
}

// ---------------------------------------------------------------- shots

static void set_single_circle(EnemyBulletRecord* b, int16_t radius)
{
    b->hit_radius[0] = radius;
    b->hit_dx[0] = 0;
    b->hit_dy[0] = 0;
    b->hit_radius[1] = -1;
}

void bullet_area29_kind16(EnemyBulletRecord* b)
{
    if (b->state == STATE_NEW) {
        request_se(SE_ENEMY_SHOT0);
        set_single_circle(b, 6);
        b->cull_margin = 512.0;
        b->view_margin = 64.0;
        b->damage = 56;
        b->state = STATE_ACTIVE;
    }
    if (b->state == STATE_ACTIVE) {
        b->x += b->vx;
        b->y += b->vy;
        bullet_cycle_frame(b);
    } else if (b->state == STATE_DYING) {
        if (b->work_a == 0) {
            spawn_effect(2, 1, b->x, b->y, 0.0, 0, game_rand() % 1024, 1.0);
            b->work_a = 1;
        }
        bullet_vanish_step(b);
    }
}

constexpr int32_t HOMING_BRAKING = 0;
constexpr int32_t HOMING_HOMING = 1;
constexpr int32_t HOMING_SPEED_UP_AFTER = 240;

static void set_up_homing(EnemyBulletRecord* b)
{
    request_se(SE_ENEMY_SHOT1);
    set_single_circle(b, 4);
    b->cull_margin = 512.0;
    b->view_margin = 37.0;
    b->work_d = divide_by_difficulty(7.0, 1);
    b->work_e = divide_by_difficulty(b->work_d * 0.015625, 0);
    b->work_f = b->speed * 0.0625;
    b->work_c = (int32_t)b->speed;
    b->heading = b->angle;
    b->work_a = HOMING_BRAKING;
    b->state = STATE_ACTIVE;
}

static void home(EnemyBulletRecord* b)
{
    double target = angle_to(b->x, b->y, player_hit_circle_x(0), player_hit_circle_y(0));
    b->heading = turn_towards(target, b->heading, b->work_d);
    b->angle = (int16_t)b->heading;
    bullet_cycle_frame(b);
    b->work_d = approach(b->work_d, b->work_e, 0.0);
    int32_t cruise = b->tick > HOMING_SPEED_UP_AFTER ? b->work_c * 4 / 3 : b->work_c * 2 / 3;
    b->speed = approach(b->speed, b->work_f * 0.5, cruise);
}

void bullet_area29_kind17(EnemyBulletRecord* b)
{
    if (b->state == STATE_NEW) set_up_homing(b);
    if (b->state == STATE_DYING) {
        bullet_vanish_step(b);
        return;
    }
    if (b->state != STATE_ACTIVE) return;
    b->vx = cos_at(b->angle) * b->speed;
    b->vy = sin_at(b->angle) * b->speed;
    b->x += b->vx;
    b->y += b->vy;
    if (b->work_a == HOMING_BRAKING) {
        double slow = b->work_c * 0.25;
        b->speed = approach(b->speed, b->work_f * 2.0 / 5.0, slow);
        if (b->speed <= slow) {
            b->work_a = HOMING_HOMING;
            b->heading = b->angle;
        }
    } else {
        home(b);
    }
    if (b->tick % 4 == 0)
        spawn_effect(16, 1, b->x, b->y, -ride_vx, 0, game_rand() % 1024, 1.0);
}
