// Generic enemy bullet kinds: the plain projectiles (straight, accelerating,
// lobbed), the homing and the bouncing shot, and the two invisible emitters
// that throw debris effects. The beams are in bullet_kinds_beams.cpp.
//
// Fields used:
//   work_a  plain kinds: 1 once the end blast or flash has been made
//           bouncer (set 3 kind 13): frames since the last bounce
//           debris emitters (14, 15): the effect kind of the trail
//   work_b  bouncer: bounces made (it ends at 8)
//           emitters: frames between trail effects
//   work_c  kind 15: the trail's effect layer (1 when launched with a
//           non-negative base speed, else 0)
//   work_d  kind 0: speed gained per frame
//           homing shot (set 3 kind 12): its turn rate
//           emitters: speed added to the fall each frame
//   work_e  kind 0: the speed it accelerates to
//           homing shot: turn rate lost per frame after 160 frames
//           emitters: the fall speed added so far
//   work_f  emitters: the launch's vertical speed; the emitter ends once the
//           added fall speed is as large
#include "core/bullet_kinds.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/enemy_helpers.h"
#include "core/frame.h"
#include "core/view.h"
#include "front/sound.h"
#include "core/random.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shots.h"

constexpr double GRAVITY = (double)0.24f;
constexpr double LIGHT_GRAVITY = (double)0.08f;
constexpr int32_t LAYER_FRONT = 1;

// The numbers that tell one plain projectile kind from another.
struct PlainKind {
    int32_t sound;
    int16_t radius;
    int16_t damage;
    double cull_margin, view_margin;  // both negative: as created
    double launch_scale;              // velocity factor at set-up (per difficulty below)
    bool scale_by_difficulty;
    double gravity;                   // 0: straight; else per difficulty below
    double blast;                     // blast size at the end, 0 none
    bool end_flash;                   // effect kind 2 on the first vanishing frame
    int32_t trail;                    // see run_trail
};

enum { TRAIL_NONE, TRAIL_SMOKE, TRAIL_SPARKS };

constexpr double AS_CREATED = -1000.0;

static double difficulty_gravity(double g) { return (difficulty + 3) * g / 6.0; }

static int32_t random_angle() { return game_rand() % 1024; }

static void spawn_random_effect(int32_t kind, double x, double y)
{
    int32_t a = random_angle();
    spawn_effect(kind, LAYER_FRONT, x, y, 0.0, a, a, 1.0);
}

static void run_trail(EnemyBulletRecord* b, int32_t trail)
{
    if (trail == TRAIL_SMOKE && b->tick % 3 == 0) {
        double x = b->x - 15.0 * cos_at(b->draw_angle);
        double y = b->y - 15.0 * sin_at(b->draw_angle);
        spawn_random_effect(26, x, y);
    } else if (trail == TRAIL_SPARKS && b->tick % 5 == 0) {
        spawn_random_effect(16, b->x, b->y);
    }
}

static void setup_plain(EnemyBulletRecord* b, const PlainKind& k)
{
    b->state = 2;
    request_se(k.sound);
    b->hit_radius[0] = k.radius;
    b->hit_dx[0] = 0;
    b->hit_dy[0] = 0;
    b->damage = k.damage;
    if (k.cull_margin != AS_CREATED) {
        b->cull_margin = k.cull_margin;
        b->view_margin = k.view_margin;
    }
    if (k.scale_by_difficulty) {
        double s = k.launch_scale * (difficulty + 6) / 9.0;
        b->vx *= s;
        b->vy *= s;
    }
}

// The end of a vanishing projectile: its blast or flash on the first
// vanishing frame, then the vanishing images.
static void end_plain(EnemyBulletRecord* b, const PlainKind& k)
{
    if (b->work_a == 0 && (k.blast > 0.0 || k.end_flash)) {
        b->work_a = 1;
        if (k.blast > 0.0) alloc_shot_slot(SHOT_ENEMY_BLAST, b->x, b->y, 0, k.blast);
        else spawn_random_effect(2, b->x, b->y);
    }
    bullet_vanish_step(b);
}

static void run_plain(EnemyBulletRecord* b, const PlainKind& k)
{
    if (b->state == 1) setup_plain(b, k);
    if (b->state == 2) {
        if (k.gravity > 0.0) b->vy += difficulty_gravity(k.gravity);
        b->x += b->vx;
        b->y += b->vy;
        bullet_cycle_frame(b);
        if (k.gravity > 0.0) b->draw_angle = angle_to(0.0, 0.0, b->vx, b->vy);
        run_trail(b, k.trail);
    } else if (b->state == 3) {
        end_plain(b, k);
    }
}

// Fields: sound, radius, damage, cull and view margins, launch factor and
// whether it scales with difficulty, gravity, blast size, end flash, trail.
static const PlainKind small_shot =
    {SE_ENEMY_SHOT2, 3, 30, AS_CREATED, 0, 1.0, false, 0, 0, false, TRAIL_NONE};
static const PlainKind large_shot =
    {SE_ENEMY_SHOT2, 5, 34, AS_CREATED, 0, 1.0, false, 0, 0, false, TRAIL_NONE};
static const PlainKind rocket =
    {SE_ENEMY_SHOT1, 4, 0, 192, 37, 1.0, false, 0, 1.5, false, TRAIL_SMOKE};
static const PlainKind shell =
    {SE_ENEMY_SHOT1, 4, 32, 160, 16, 1.28, true, LIGHT_GRAVITY, 0, false, TRAIL_NONE};
static const PlainKind grenade =
    {SE_GRENADE_LAUNCH, 4, 0, AS_CREATED, 0, 1.0, false, GRAVITY, 1.2, false, TRAIL_NONE};
static const PlainKind fire_shell =
    {SE_ENEMY_SHOT1, 4, 32, 320, 8, 1.0, true, GRAVITY, 0, false, TRAIL_SPARKS};
static const PlainKind grenade_small =
    {SE_GRENADE_LAUNCH, 4, 0, AS_CREATED, 0, 1.0, false, GRAVITY, 0.8, false, TRAIL_NONE};
static const PlainKind fire_bomb =
    {SE_ENEMY_SHOT1, 4, 0, 320, 8, 1.0, true, GRAVITY, 0.55, false, TRAIL_SPARKS};
static const PlainKind heavy_shot =
    {SE_ENEMY_SHOT0, 6, 56, 80, 64, 1.0, false, 0, 0, true, TRAIL_NONE};
static const PlainKind heavy_shot_b =
    {SE_ENEMY_SHOT0, 5, 48, 80, 64, 1.0, false, 0, 0, true, TRAIL_NONE};

void bullet_kind01(EnemyBulletRecord* record) { run_plain(record, small_shot); }
void bullet_kind03(EnemyBulletRecord* record) { run_plain(record, large_shot); }
void bullet_set1_kind04(EnemyBulletRecord* record) { run_plain(record, rocket); }
void bullet_set3_kind04(EnemyBulletRecord* record) { run_plain(record, shell); }
void bullet_kind06(EnemyBulletRecord* record) { run_plain(record, grenade); }
void bullet_set1_kind10(EnemyBulletRecord* record) { run_plain(record, fire_shell); }
void bullet_set2_kind10(EnemyBulletRecord* record) { run_plain(record, grenade_small); }
void bullet_set4_kind10(EnemyBulletRecord* record) { run_plain(record, fire_bomb); }
void bullet_kind11(EnemyBulletRecord* record) { run_plain(record, heavy_shot); }
void bullet_set1_kind12(EnemyBulletRecord* record) { run_plain(record, heavy_shot_b); }

static void fly_along_angle(EnemyBulletRecord* b)
{
    b->vx = b->speed * cos_at(b->angle);
    b->vy = b->speed * sin_at(b->angle);
    b->x += b->vx;
    b->y += b->vy;
    bullet_cycle_frame(b);
}

// Accelerates from rest to the requested speed over 100 frames.
void bullet_kind00(EnemyBulletRecord* b)
{
    if (b->state == 1) {
        setup_plain(b, small_shot);
        b->work_e = b->speed;
        b->work_d = b->speed / 100.0;
        b->speed = 0.0;
    }
    if (b->state == 2) {
        b->speed = approach(b->speed, b->work_d, b->work_e);
        fly_along_angle(b);
    } else if (b->state == 3) {
        bullet_vanish_step(b);
    }
}

static const PlainKind homing =
    {SE_ENEMY_SHOT1, 4, 32, 160, 37, 1.0, false, 0, 0, false, TRAIL_SPARKS};
constexpr int32_t HOMING_FULL_TICKS = 160;

void bullet_set3_kind12(EnemyBulletRecord* b)
{
    if (b->state == 1) {
        setup_plain(b, homing);
        b->work_d = divide_by_difficulty(8.0, 2);
        b->work_e = b->work_d / 80.0;
        b->heading = b->angle;
    }
    if (b->state == 2) {
        int16_t to_player = angle_to(b->x, b->y, player_hit_circle_x(0), player_hit_circle_y(0));
        b->heading = turn_towards(to_player, b->heading, b->work_d);
        b->angle = (int16_t)b->heading;
        fly_along_angle(b);
        if (b->tick > HOMING_FULL_TICKS) b->work_d = approach(b->work_d, b->work_e, 0.0);
        run_trail(b, TRAIL_SPARKS);
    } else if (b->state == 3) {
        bullet_vanish_step(b);
    }
}

static const PlainKind bouncer =
    {SE_ENEMY_SHOT1, 4, 32, 160, 37, 1.0, false, 0, 0, false, TRAIL_NONE};
constexpr int32_t BOUNCES = 8;

void bullet_set3_kind13(EnemyBulletRecord* b)
{
    if (b->state == 1) {
        setup_plain(b, bouncer);
        b->map_mode = BULLET_MAP_BOUNCE;
        b->work_a = 2;
    }
    if (b->state == 2) {
        if (b->work_b >= BOUNCES) {
            b->state = 3;
            return;
        }
        fly_along_angle(b);
        if (b->tick % 5 == 0)
            spawn_effect(17, LAYER_FRONT, b->x, b->y, 0.0, b->angle, b->angle, 1.0);
        b->work_a++;
    } else if (b->state == 3) {
        bullet_vanish_step(b);
    }
}

// Debris emitters: invisible points that fall on a curve and throw effects.
static void run_debris_emitter(EnemyBulletRecord* b, bool layer_by_sign)
{
    b->frame = -1;
    b->view_margin = 0.0;
    b->hits = 0;
    b->map_mode = BULLET_MAP_VANISH;
    b->blend = 0;
    b->age = 99;
    if (b->state == 1) {
        if (is_off_screen(1, b->x, b->y, 128.0)) {
            b->state = 0;
            return;
        }
        b->state = 2;
        b->hit_radius[0] = 4;
        if (layer_by_sign) {
            b->work_c = b->base_speed >= 0.0 ? 1 : 0;
            b->speed = std::fabs(b->speed);
            b->base_speed = std::fabs(b->base_speed);
        }
        double s = b->speed;
        int32_t row = s <= 8.6 ? 0 : (s == 9.2 ? 1 : 2);
        static const int32_t trail_14[3] = {12, 11, 10};
        static const int32_t trail_15[3] = {3, 2, 1};
        b->work_a = layer_by_sign ? trail_15[row] : trail_14[row];
        b->work_b = 4 + row;
        int32_t divisor = row == 0 ? 15 + game_rand() % 6
                          : row == 1 ? 25 + game_rand() % 8
                                     : 35 + game_rand() % 10;
        b->work_d = s / divisor;
        b->vx = s * cos_at(b->angle) * 2.0 / 3.0;
        b->vy = b->work_f = s * sin_at(b->angle) * 3.0 * 0.5;
        b->work_e = 0.0;
    }
    if (b->state != 2 && b->state != 3) return;
    b->work_e += b->work_d;
    b->vy += b->work_d;
    b->x += b->vx + scroll_dx;
    b->y += b->vy + scroll_dy;
    b->draw_angle = angle_to(0.0, 0.0, b->vx, b->vy);
    if (std::fabs(b->work_e) >= std::fabs(b->work_f)) {
        b->state = 0;
        return;
    }
    if (b->work_b > 0 && b->tick % b->work_b == 0) {
        int32_t a = random_angle();
        spawn_effect(b->work_a, layer_by_sign ? b->work_c : LAYER_FRONT, b->x, b->y, 0.0, a, a,
                     1.0);
    }
}

void bullet_kind14(EnemyBulletRecord* record) { run_debris_emitter(record, false); }
void bullet_kind15(EnemyBulletRecord* record) { run_debris_emitter(record, true); }
