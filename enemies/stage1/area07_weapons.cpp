// The area-7 walking boss's weak point and weapons: the weak point that
// carries the boss's life, the beam emitter that sweeps a beam down across
// the ground in front of the boss, and the shoulder mortar whose salvos rise
// off the top of the screen and rain down in a line ahead of and behind it.
//
// Fields used:
//   beam emitter (part)
//     aux_s1     the volley's command, counting down from 140 (eased on low
//                difficulties): the sighting beam at the start, the firing
//                beam at 90, the sweep from 80 down; 0 idle. The beams'
//                strength follows it, and the walker copies it.
//     bend       the volley clock's beat, 0-2 (volleys on beats 1 and 2;
//                the clock beats only while the arm is at rest)
//     aux_i3     frames of slow turning left after a volley (40)
//     aux_i4     1 from the firing beam to the volley's end
//   mortar (part)
//     aux_s1        frames of the salvo, 0 idle
//     aux_i3        0 until the first trigger of the fight, which only arms
//                   the mortar; then counts triggers met while it fired
//     bend          frames the hatch has stood open
//     mirror_angle  the salvo's step, 1-8 (three shells each)
//   the walker (object)
//     counter_b     copy of the forearm's order
//   beam (bullet kind 9)
//     work_a     0 the sighting beam, else the firing beam's width
//     work_j/k   mount point on the emitter: along and across it
//   mortar shell (bullet kind 16)
//     work_a     0 rising, 1 waiting above the screen, 2 falling
//     work_b     its place in the salvo
//     work_c     frames waited above the screen
//     work_d     the x it falls at
#include "core/dispatch_stage1.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "core/view.h"
#include "enemies/stage1/area07_boss.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/indicators.h"

// Weapons and the weak point ride on the body, less their own recoil.
static void ride_on_body(PartRecord* part)
{
    follow_owner_part(part);
    apply_part_recoil(part);
}

// ---- Weak point -------------------------------------------------------------

constexpr int32_t WEAK_POINT_SCORE = 8700;
constexpr int32_t WEAK_POINT_FRAMES = 4;

void part_area07_kind28(PartRecord* part)
{
    static const int16_t weak_point_circle[1][3] = {{32, 0, 0}};
    ObjectRecord* owner = part->owner;
    if (!owner) return;
    switch (part->state) {
    case STATE_NEW:
        part->hp = part->max_hp = WALKER7_WEAK_POINT_HP;
        set_part_circles(part, weak_point_circle, 1);
        part->view_margin = 32.0;
        part->hit_mode = HIT_TOUCH_AND_SHOT;
        part->score = WEAK_POINT_SCORE;
        part->blend = 1;
        part->blend_param = 255;
        part->bright_fixed = 255;
        spawn_info_indicator(INFO_TARGET, part->x, part->y, 0, owner, part, 0, 0);
        part->state = STATE_ACTIVE;
        break;
    case STATE_ACTIVE:
        ride_on_body(part);
        if (part->ticks % 3 == 0) part->image = (part->image + 1) % WEAK_POINT_FRAMES;
        show_part_hp_bar(part);
        break;
    case STATE_DYING:
        owner->die_flag = 1;
        burst_explosion(1, part->x, part->y + part->body_dy);
        part->state = STATE_FREE;
        break;
    default: break;
    }
}

// ---- Beam emitter -----------------------------------------------------------

constexpr int32_t EMITTER_SCORE = 6100;
constexpr int32_t BEAM_BULLET_KIND = 9;
constexpr double BEAM_SPEED = 15.0;
constexpr double BEAM_MUZZLE = 158.0;
constexpr int32_t SIGHTING_BEAM = 0;
constexpr int32_t FIRING_BEAM = 64;
constexpr int32_t BEAM_FIRES_AT = 90;
constexpr int32_t SWEEP_FROM = 80;
constexpr int32_t VOLLEY_BEAT = 255;
constexpr int32_t VOLLEY_MOMENT = 65;
constexpr int32_t VOLLEY_BEATS = 3;       // volleys on beats 1 and 2 of every 3
constexpr double BEAM_START_MARGIN = 128.0;
constexpr int32_t SLOW_TURN_FRAMES = 40;

static double emitter_rest(void) { return difficulty == DIFFICULTY_EASY ? 900.0 : 996.0; }
static double emitter_sweep_end(void) { return difficulty == DIFFICULTY_EASY ? 996.0 : 56.0; }

// A kind-9 beam bound to the emitter, as the large walkers' cannons build
// theirs: speed 15 along the drawn angle, not scaled by difficulty.
static void spawn_emitter_beam(PartRecord* part, int32_t width)
{
    if (area_cleared) return;
    EnemyBulletRecord* beam = spawn_bullet(BEAM_BULLET_KIND, part->owner_slot, BULLET_GIVEN_SPEED,
                                           BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, part->x,
                                           part->y + part->body_dy, BEAM_SPEED,
                                           wrap_angle((int32_t)part->angle), -1.0);
    if (!beam) return;
    beam->owner = part;
    beam->work_a = width;
    beam->work_j = BEAM_MUZZLE;
    beam->work_k = 0.0;
}

static void set_up_emitter(PartRecord* part)
{
    static const int16_t circles[3][3] = {{36, 43, 10}, {15, 96, 2}, {15, 126, 2}};
    part->hp = part->max_hp = WALKER7_EMITTER_HP;
    set_part_circles(part, circles, 3);
    part->view_margin = 160.0;
    part->hit_mode = HIT_TOUCH_AND_SHOT;
    part->score = EMITTER_SCORE;
    part->angle = 0.0;
    part->bright_fixed = 255;
    part->state = STATE_ACTIVE;
}

static void run_emitter(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    double rest = emitter_rest();
    int32_t start = ease_for_low_difficulty(140);
    ride_on_body(part);
    part->base_angle = part->angle;
    part_fire_blocked((int32_t)part->angle, part);

    if (part->fire_timer % VOLLEY_BEAT == VOLLEY_MOMENT && owner->counter_b == 0) {
        part->bend++;
        if (part->bend < VOLLEY_BEATS && part->angle == rest && part->aux_s1 == 0 &&
            !is_off_screen(1, part->x, part->y + part->body_dy, BEAM_START_MARGIN))
            part->aux_s1 = (int16_t)start;
        if (part->bend >= VOLLEY_BEATS) part->bend = 0;
    }

    if (part->aux_s1 < 1) {
        part->aux_i4 = 0;
        if (part->aux_i3 > 0) part->aux_i3--;
        if (owner->awareness == AWARE_ALERTED)
            part->angle = turn_towards(rest, part->angle, part->aux_i3 > 0 ? 0.4 : 4.8);
        return;
    }
    part->aux_i3 = SLOW_TURN_FRAMES;
    if (part->aux_s1 == start) {
        request_se(SE_ENEMY_CHARGE);
        spawn_emitter_beam(part, SIGHTING_BEAM);
    }
    if (part->aux_s1 == BEAM_FIRES_AT) {
        part->aux_i4 = 1;
        request_se(SE_ENEMY_BEAM0);
        spawn_emitter_beam(part, FIRING_BEAM);
    }
    part->aux_s1--;
    if (part->aux_s1 <= SWEEP_FROM)
        part->angle = turn_towards(emitter_sweep_end(), part->angle, 1.2);
}

static void destroy_emitter(PartRecord* part)
{
    part->aux_s1 = 0;
    ride_on_body(part);
    burst_explosion_medium(1, part->x, part->y);
    double ex = rotate_x(part->x, 100.0, 2.0, part->angle);
    double ey = rotate_y(part->y + part->body_dy, 100.0, 2.0, part->angle);
    spawn_effect(1, 1, ex, ey, 0.0, 0, game_rand() % 1024, 1.0);
    part->state = 4;
    part->image = -1;
}

void part_area07_kind29(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    if (!owner) return;
    switch (part->state) {
    case STATE_NEW: set_up_emitter(part); break;
    case STATE_ACTIVE: run_emitter(part); break;
    case STATE_DYING: destroy_emitter(part); break;
    case 4:
        if (owner->state != STATE_ACTIVE) {
            part->state = STATE_FREE;
            break;
        }
        ride_on_body(part);
        break;
    default: break;
    }
}

// ---- Mortar cannon ------------------------------------------------------------

constexpr int32_t SHELL_KIND = 16;
constexpr double SHELL_SPEED = 8.0;
constexpr int32_t HATCH_OPEN = 3;
constexpr int32_t SALVO_WAIT = 16;
constexpr int32_t SALVO_STEPS = 8;      // three shells each
constexpr double SHELL_MARGIN = 128.0;

struct MortarMuzzle {
    double dx, dy;
    int32_t angle;
};
static const MortarMuzzle mortar_muzzles[3] = {{32, -47, 831}, {57, -34, 863}, {74, -16, 895}};

static void fire_shell(PartRecord* part, double x, double y, int32_t angle)
{
    EnemyBulletRecord* shell = spawn_bullet(SHELL_KIND, part->owner_slot, BULLET_GIVEN_SPEED,
                                            BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, x, y,
                                            SHELL_SPEED, angle, SHELL_MARGIN);
    if (shell) shell->owner = part;
}

static void run_salvo(PartRecord* part)
{
    part->aux_s1++;
    if (part->aux_s1 % 4 == 0 && part->image < HATCH_OPEN) part->image++;
    if (part->image == HATCH_OPEN) part->bend++;
    if (part->bend > SALVO_WAIT && part->bend % scale_by_difficulty(1, 9, 0) == 0) {
        part->mirror_angle++;
        if (part->mirror_angle <= SALVO_STEPS) {
            double y = part->y + part->body_dy;
            for (const MortarMuzzle& m : mortar_muzzles)
                fire_shell(part, part->x + m.dx, y + m.dy, m.angle + part->mirror_angle);
        }
        if (part->mirror_angle >= SALVO_STEPS + 1) part->aux_s1 = 0;
    }
}

void part_area07_kind30(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    if (!owner) return;
    if (part->state == STATE_NEW) {
        part->hp = 0;
        set_part_circles(part, nullptr, 0);
        part->view_margin = 80.0;
        part->hit_mode = HIT_NEITHER;
        part->bright_fixed = 255;
        part->state = STATE_ACTIVE;
        return;
    }
    ride_on_body(part);
    int32_t t = part->fire_timer;
    if (t % scale_by_difficulty(1, 320, 0) == scale_by_difficulty(1, 120, 0) &&
        t >= scale_by_difficulty(1, 40, 0) && part->cooldown <= 0 && owner->facing_row % 3 == 0) {
        part->cooldown = (int16_t)scale_by_difficulty(1, 40, 0);
        if (part->aux_s1 == 0 && part->aux_i3 > 0) {
            // The first trigger of the fight only arms the cannon.
            if (difficulty != DIFFICULTY_EASY) part->aux_s1 = 1;
            part->bend = 0;
            part->mirror_angle = 0;
            area_event_state = 0;
        } else {
            part->aux_i3++;
        }
    }
    if (part->aux_s1 > 0) run_salvo(part);
    else if (part->ticks % 4 == 0 && part->image > 0) part->image--;
}

// ---- Mortar shell ---------------------------------------------------------------

// The shell rises off the top of the screen, waits there by its place in the
// salvo and falls at its x (fields in the table at the top).
enum ShellFlight : int32_t { SHELL_RISING = 0, SHELL_WAITING = 1, SHELL_FALLING = 2 };

constexpr double SHELL_GRAVITY = (double)0.06f;
constexpr double SHELL_TOP = -24.0;
constexpr double SHELL_REENTRY_Y = -128.0;
constexpr double SHELL_SMOKE_MARGIN = 24.0;
constexpr int32_t SHELL_SMOKE_KIND = 17;

// Place of a shell in its salvo from its launch angle: three muzzles, eight
// steps each, interleaved muzzle by muzzle.
static int32_t shell_order(int32_t angle)
{
    int32_t group, i;
    if (angle >= 832 && angle <= 863) {
        group = 0;
        i = angle - 832;
    } else if (angle >= 864 && angle <= 895) {
        group = 1;
        i = angle - 864;
    } else {
        group = 2;
        i = angle - 896;
    }
    return group + 3 * i;
}

static void set_up_shell(EnemyBulletRecord* b)
{
    request_se(SE_ENEMY_SHOT2);
    b->hit_radius[0] = 3;
    b->hit_dx[0] = b->hit_dy[0] = 0;
    b->cull_margin = -1.0;
    b->view_margin = 24.0;
    b->damage = 52;
    b->alpha = 255;
    b->work_b = shell_order(b->angle);
    b->work_d = b->muzzle_x + 520.0 + (8 - b->work_b) * 72.0;
    b->state = STATE_ACTIVE;
}

static void fly_shell(EnemyBulletRecord* b)
{
    switch (b->work_a) {
    case SHELL_RISING:
        if (b->y < SHELL_TOP) {
            b->work_a = SHELL_WAITING;
            b->y = SHELL_REENTRY_Y;
            b->x = b->work_d;
            b->vx = b->vy = 0.0;
            if (area_event_state < 1) area_event_state = 1;
            b->work_c = area_event_state - 1;
        }
        break;
    case SHELL_WAITING:
        if (scale_by_difficulty(0, 15, 0) * b->work_b <= b->work_c) b->work_a = SHELL_FALLING;
        b->work_c++;
        break;
    case SHELL_FALLING:
        b->vy += SHELL_GRAVITY;
        if (b->y > 400.0 - view_offset_y + 24.0) {
            b->state = STATE_FREE;
            return;
        }
        break;
    default: break;
    }
    b->x += b->vx;
    b->y += b->vy;
    if (b->tick % 2 == 0) {
        b->frame++;
        if (b->frame > 7) b->frame = 4;
    }
    if (!is_off_screen(1, b->x, b->y, SHELL_SMOKE_MARGIN) && b->tick % 4 == 0)
        spawn_effect(SHELL_SMOKE_KIND, 1, b->x, b->y, 0.0, 0, game_rand() % 1024, 1.0);
}

void bullet_area07_kind16(EnemyBulletRecord* b)
{
    switch (b->state) {
    case STATE_NEW: set_up_shell(b); break;
    case STATE_ACTIVE: fly_shell(b); break;
    case STATE_DYING: bullet_vanish_step(b); break;
    default: break;
    }
}
