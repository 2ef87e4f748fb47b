// Area 35: the boss's laser beams and bullets.
//
// Fields used:
// Laser beam (bullet kind 16), bound to its emitter part:
//   work_a      as spawned, the beam's width (0 a guide beam); then 0 guide
//               beam, 1 real beam; frames counted while vanishing
//   work_b      cleared at set-up
//   work_c      scratch entry it publishes to (0 left emitter, 1 right)
//   work_f      full damage (48)
//   work_g      length reached from the origin (muzzle_x, muzzle_y)
//   work_j, work_k  origin offset from the emitter, along and across its angle
//   beam_x/y    where the beam stops (map, a sturdy object or the player)
//   The emitter's aux_s1 is the beam's strength (8 x aux_s1, at most 255);
//   its aux_i4, 1 once the real beam is fired, ends the guide beam.
// The real beam writes beam_y into area_scratch_b[work_c] every frame, -1
// once it vanishes; the emitter writes its x into area_scratch_a while the
// beam is held, so the two held beams stand as the walls of a box.
//
// Bouncing shot (kind 17):
//   work_a      frames since the start or the last bounce
//   work_b      1 once it has slipped under a beam's end (it never bounces
//               again)
// Bomb (kind 18): falls to the ground line and bursts into two ground fires.
//   work_b      1 once it has burst
// Ground fire (kind 19): runs along the ground line.
#include "core/dispatch_stage3.h"

#include <cmath>
#include <cstdlib>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "core/view.h"
#include "enemies/stage3/area35.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"

constexpr int32_t BEAM_PULSE_KIND = 8;
constexpr int32_t GROUND_FIRE_KIND = 19;
constexpr int32_t EFFECT_TRAIL = 31;
constexpr int32_t EFFECT_SPARK = 32;
constexpr double BEAM_FULL_DAMAGE = 48.0;
constexpr double BEAM_GROWTH = 32.0;
constexpr double PULSE_LEAD = 32.0;        // pulses start this far down the beam
constexpr int32_t BEAM_FADE_FRAMES = 3;
constexpr int32_t TOP_LAYER_FIRST = 388;
constexpr double WALL_INSET = 4.0;         // shots turn this far inside a beam wall
constexpr int16_t WALL_AXIS = 768;         // a beam wall mirrors shots in x
constexpr double BOMB_GRAVITY = (double)0.08f;
constexpr double GROUND_LINE_Y = 568.0;
constexpr double GROUND_FIRE_SPEED = 2.4;

// ---- Laser beam --------------------------------------------------------------

static void set_up_beam(EnemyBulletRecord* b)
{
    bool guide = b->work_a == 0;
    b->cull_margin = b->view_margin = -1.0;
    b->alpha = 255;
    b->hit_radius[0] = 0;
    b->work_b = 0;
    b->state = STATE_ACTIVE;
    b->blend = 1;
    b->age = guide ? 99 : 0;
    b->hits = 1;
    b->frame = guide ? -1 : 4;
    b->beam_width = guide ? 2 : (int16_t)b->work_a;
    if (b->beam_width <= 2) b->alpha = 64;
    b->beam_image = 0;
    b->work_g = 0.0;
    b->work_f = BEAM_FULL_DAMAGE;
    b->hit_radius[0] = (int16_t)(b->beam_width / 5);
    b->owner_bound = 1;
    b->work_a = guide ? 0 : 1;
    // The scratch entry is kept here so that the vanishing frames need not
    // read an emitter that may already be gone.
    b->work_c = (b->owner && b->owner->list_pos == AREA35_B_EMITTER_RIGHT) ? 1 : 0;
}

static double distance(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

static void start_beam_pulse(EnemyBulletRecord* b)
{
    double px = b->muzzle_x + PULSE_LEAD * cos_at(b->draw_angle);
    double py = b->muzzle_y + PULSE_LEAD * sin_at(b->draw_angle);
    EnemyBulletRecord* pulse = spawn_bullet(BEAM_PULSE_KIND, b->owner_slot, BULLET_GIVEN_SPEED,
                                            BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, px, py, 0.0,
                                            b->draw_angle, -1.0);
    if (!pulse) return;
    pulse->parent = b;
    pulse->beam_image = -1;
    pulse->beam_width = -1;
}

// Every sturdy object of the top layer is burnt; the first that outlives the
// hit stops the beam where it was met.
static void burn_objects(EnemyBulletRecord* b)
{
    for (int32_t s = top_layer_slot_at(TOP_LAYER_FIRST); s < OBJECT_POOL_SIZE;
         s = top_layer_slot_at(s + 1)) {
        ObjectRecord* o = &object_pool[s];
        if (o->state != STATE_ACTIVE || !hit_mode_shootable(o->hit_mode)) continue;
        double ex = b->beam_x, ey = b->beam_y;
        int32_t hp = segment_hits_object(&ex, &ey, b->muzzle_x, b->muzzle_y, b->hit_radius[0], o);
        if (hp < 0) continue;
        damage_object(o, b->damage, -1, -1);
        if (hp > b->damage) {
            b->beam_x = ex;
            b->beam_y = ey;
            b->work_g = distance(b->muzzle_x, b->muzzle_y, ex, ey);
            return;
        }
    }
}

// The beam stops at the first of the player's circles that it meets.
static void burn_player(EnemyBulletRecord* b)
{
    if (player_death_timer != 0 || ride_mode != 0) return;
    if (is_off_screen(1, player_x, player_y, player_bounds)) return;
    for (int32_t i = 0; i < PLAYER_HIT_CIRCLES; i++) {
        double px = b->muzzle_x, py = b->muzzle_y;
        double r = player_hit_radius[i] + b->hit_radius[0];
        if (!segment_hits_circle(&px, &py, b->beam_x, b->beam_y, player_hit_circle_x(i),
                                 player_hit_circle_y(i), r))
            continue;
        b->beam_x = px;
        b->beam_y = py;
        b->work_g = distance(b->muzzle_x, b->muzzle_y, px, py);
        damage_player(b->damage);
        return;
    }
}

static void run_beam(EnemyBulletRecord* b)
{
    PartRecord* emitter = b->owner;
    if (!emitter || emitter->state == STATE_FREE) {
        b->state = STATE_FREE;
        return;
    }
    b->alpha = (int16_t)(8 * std::abs((int32_t)emitter->aux_s1));
    int32_t c = b->alpha < 255 ? b->alpha : 255;
    double full = b->work_f * c / 255.0;
    b->damage = (int16_t)(full > 2.0 ? full : 2.0);
    if (emitter->state != STATE_ACTIVE || b->alpha <= 16) {
        b->state = STATE_DYING;
        return;
    }

    b->draw_angle = (int16_t)emitter->base_angle;
    double ox = rotate_x(emitter->x, b->work_j, b->work_k, b->draw_angle);
    double oy = rotate_y(emitter->y + emitter->body_dy, b->work_j, b->work_k, b->draw_angle);
    b->x = b->beam_x = b->muzzle_x = ox;
    b->y = b->beam_y = b->muzzle_y = oy;
    b->muzzle_angle = b->draw_angle;
    b->work_g += BEAM_GROWTH;
    trace_beam(&b->work_g, b->draw_angle, &b->beam_x, &b->beam_y);

    if (b->work_a == 0) {
        // The guide only shows the aim; it goes once the real beam is fired.
        if (emitter->aux_i4 != 0) b->state = STATE_FREE;
        return;
    }
    if (!area_cleared) start_beam_pulse(b);
    burn_objects(b);
    burn_player(b);
    if (b->tick % 2 == 0 && ++b->age > 3) b->age = 0;
    area_scratch_b[b->work_c] = b->beam_y;
}

void bullet_area35_kind16(EnemyBulletRecord* b)
{
    switch (b->state) {
    case STATE_NEW:
        set_up_beam(b);
        break;
    case STATE_ACTIVE:
        run_beam(b);
        break;
    case STATE_DYING:
        area_scratch_b[b->work_c & 1] = -1.0;
        if (++b->work_a >= BEAM_FADE_FRAMES) b->state = STATE_FREE;
        break;
    default:
        break;
    }
}

// ---- Shots, bombs and ground fire --------------------------------------------

static void set_up_round(EnemyBulletRecord* b, bool sound)
{
    b->state = STATE_ACTIVE;
    if (sound) request_se(SE_ENEMY_SHOT1);
    b->hit_radius[0] = 4;
    b->hit_dx[0] = 0;
    b->hit_dy[0] = 0;
    b->hit_radius[1] = -1;
    b->cull_margin = 640.0;
    b->view_margin = 37.0;
}

// The start of a round's frame: a new round is set up, a vanishing one
// takes its next step. True when it flies this frame.
static bool round_flies(EnemyBulletRecord* b, bool sound)
{
    if (b->state == STATE_NEW) {
        set_up_round(b, sound);
        return false;
    }
    if (b->state == STATE_DYING) {
        bullet_vanish_step(b);
        return false;
    }
    return b->state == STATE_ACTIVE;
}

static void spark(EnemyBulletRecord* b)
{
    if (b->tick % 5 != 0) return;
    int32_t angle = game_rand() % 1024;
    int32_t rotation = game_rand() % 1024;
    spawn_effect(EFFECT_SPARK, 1, b->x, b->y, 0.0, angle, rotation, 1.0);
}

// Between the two held beams: a shot above a beam's end turns back off it,
// one that gets below the end beyond the wall line passes on for good.
static void bounce_off_beams(EnemyBulletRecord* b, double old_x, double old_y)
{
    if (b->work_a <= 1 || area_scratch_a[0] < 0.0) return;
    double left = area_scratch_a[0] + WALL_INSET;
    double right = area_scratch_a[1] - WALL_INSET;
    bool meets = (b->x <= left && b->y < area_scratch_b[0]) ||
                 (b->x >= right && b->y < area_scratch_b[1]);
    if (meets) {
        if (b->work_b != 0) return;
        b->x = old_x;
        b->y = old_y;
        b->angle = reflect_angle(b->angle, WALL_AXIS);
        b->vx = b->speed * cos_at(b->angle);
        b->vy = b->speed * sin_at(b->angle);
        b->work_a = 0;
    } else if ((b->x <= left && b->y >= area_scratch_b[0]) ||
               (b->x >= right && b->y >= area_scratch_b[1])) {
        b->work_b = 1;
    }
}

void bullet_area35_kind17(EnemyBulletRecord* b)
{
    if (!round_flies(b, true)) return;
    b->work_a++;
    double old_x = b->x, old_y = b->y;
    b->x += b->vx;
    b->y += b->vy;
    bounce_off_beams(b, old_x, old_y);
    bullet_cycle_frame(b);
    if (b->tick % 5 == 0) spawn_effect(EFFECT_TRAIL, 1, b->x, b->y, 0.0, b->angle, b->angle, 1.0);
}

static void start_ground_fire(EnemyBulletRecord* bomb, int32_t angle, double speed)
{
    EnemyBulletRecord* fire = spawn_bullet(GROUND_FIRE_KIND, bomb->owner_slot, BULLET_GIVEN_SPEED,
                                           BULLET_NOT_WHEN_CLEARED, BULLET_UNARMED, 0, bomb->x,
                                           GROUND_LINE_Y, speed, angle, -1.0);
    if (!fire) return;
    fire->vx = angle == 0 ? speed : -speed;
    fire->vy = 0.0;
}

void bullet_area35_kind18(EnemyBulletRecord* b)
{
    if (!round_flies(b, true)) return;
    b->vy += BOMB_GRAVITY;
    b->x += b->vx;
    b->y += b->vy;
    if (b->work_b == 0 && b->y >= GROUND_LINE_Y) {
        b->vy = 0.0;
        b->y = GROUND_LINE_Y;
        double e = scale_speed_by_difficulty(GROUND_FIRE_SPEED, 0);
        b->vx = e;
        if (!area_cleared) {
            start_ground_fire(b, 0, std::fabs(e));
            start_ground_fire(b, 512, std::fabs(e));
        }
        b->work_b = 1;
        b->state = STATE_DYING;
    }
    bullet_cycle_frame(b);
    spark(b);
}

void bullet_area35_kind19(EnemyBulletRecord* b)
{
    if (!round_flies(b, false)) return;
    b->x += b->vx;
    bullet_cycle_frame(b);
    spark(b);
}
