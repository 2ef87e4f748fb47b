// The small flyers of the area-25 flight: the hovering gunship that keeps
// station behind or in front of the player and fires three-shot bursts, the
// fighter that crosses from the left, turns back and fires while turning, the
// jet flame the fighters and gunships carry, and the straight shots.
//
// Fields used:
// Hovering gunship (object kind 27), besides the flyer and station flyer
// words of area25.h (aux_d0 speed, aux_d1 speed factor, aux_d2 and aux_d4
// cleared):
//   step       -1 entering, 0 attacking, 1 leaving
//   aux_d3     entry x offset
//   counter_a  station x offset x 16
//   phase      burst counter: 0 idle, then counting frames (a shot every 8 up
//              to 24; the burst ends after 25)
//   counter_b  side: 0 behind the player, 1-3 in front
//   counter_c  stagger after a push (20, counting down; adds to the x offset)
// Crossing fighter (object kind 29; it uses no speed, speed factor or heading):
//   step       -1 entering, 0 crossing, 1 turning and firing, 2 turning quietly
//   aux_d1     target y speed (to drift level with the player)
//   aux_d2     the step the y speed moves by toward it
//   aux_d4     x speed at the entry (the sprite turns below two thirds of it)
//   aux_d3     cleared at set-up; not read
#include "core/dispatch_stage3.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage3/area25.h"
#include "front/sound.h"
#include "player/player.h"

constexpr int16_t STEP_ENTERING = -1;
constexpr double BULLET_MARGIN = 512.0;    // no shot from a muzzle further off screen

// ---------------------------------------------------------------- hovering gunship

constexpr int16_t HOVER_ATTACK = 0;
constexpr int16_t HOVER_LEAVE = 1;
constexpr double HOVER_SPEED = 3.2;
constexpr double HOVER_VY_FACTOR = 0.75;
constexpr double HOVER_ENTRY_DY = 96.0;    // enters this far beyond the top or bottom limit
constexpr int32_t STAGGER_FRAMES = 20;
constexpr double HOVER_DODGE = 120.0;
constexpr double HOVER_LEFT_MARGIN = 96.0;
constexpr double HOVER_AHEAD = 128.0;      // station distance in front of the player
constexpr int32_t HOVER_ATTACK_FRAMES = 480;
constexpr double HOVER_FIRE_RANGE_Y = 192.0;
constexpr int32_t BURST_INTERVAL = 80;
constexpr int32_t BURST_SHOT_EVERY = 8;
constexpr int32_t BURST_LAST_SHOT = 24;
constexpr int32_t BURST_END = 25;
constexpr double MUZZLE_DX = 57.0, MUZZLE_DY = 1.0;
constexpr double SHOT_SPEED = 3.6;
constexpr double LEAVE_ACCEL = 0.05;
constexpr double LEAVE_MARGIN = 96.0;
constexpr int16_t HOVER_FRAMES = 12;

static void set_up_hover(ObjectRecord* o)
{
    static const int16_t circles[][3] = {{32, -18, 0}, {32, 18, 0}};
    int16_t variant = o->frame;
    area25_flyer_body(o, 96);
    set_object_circles(o, circles, 2);
    o->view_margin = 96.0;
    o->cull_margin = 256.0;
    o->aux_d0 = HOVER_SPEED;
    area25_start_station_flyer(o, variant);
    o->counter_b = game_rand() % 4;
}

// Enters at the left edge (right half for a flyer in front of the player),
// beyond the scroll limit on the side its spawn point lies.
static void enter_hover(ObjectRecord* o)
{
    area25_place_station_flyer(o, HOVER_ENTRY_DY);
    if (o->counter_b != 0 && o->x < area25_left_edge() + 320.0) o->x += 320.0;
    area25_head_in(o, area25_circle_x(), HOVER_SPEED);
}

static void move_hover(ObjectRecord* o)
{
    int32_t h = (int32_t)o->angle_f;
    o->vx = cos_at(h) * o->aux_d0;
    o->vy = sin_at(h) * o->aux_d0 * HOVER_VY_FACTOR;
    double px, py;
    area25_flyer_push(o, &px, &py);
    bool against_y = area25_push_opposes(py, o->vy);
    if (area25_push_opposes(px, o->vx) || against_y) {
        o->aux_d0 = 0.0;
        o->counter_c = STAGGER_FRAMES;
    }
    if (against_y && o->step == HOVER_LEAVE) o->state = STATE_DYING;
    if (o->counter_c > 0) o->counter_c--;
    o->x += px + o->vx + area_scratch_a[0];
    o->y += py + o->vy;
}

// A burst starts on the beat of the fire timer while the player is ahead and
// roughly level; otherwise the fire timer stands still.
static void decide_burst(ObjectRecord* o)
{
    double cx = area25_circle_x(), cy = area25_circle_y();
    if (!(cx > o->x && std::abs(cy - o->y) < HOVER_FIRE_RANGE_Y)) {
        o->fire_timer--;
        return;
    }
    int32_t e = is_fifth_slot_object(o) ? 1 : 0;
    if (o->phase == 0 &&
        o->fire_timer % scale_by_difficulty(e, BURST_INTERVAL, 0) ==
            scale_by_difficulty(e, 1, 0) &&
        object_ready_to_fire(BURST_INTERVAL, 0, o))
        o->phase = 1;
}

static void attack(ObjectRecord* o)
{
    double x_offset = o->counter_a / 16 + o->counter_c;
    double tx, ty;
    area25_station_behind(o, x_offset, HOVER_DODGE, HOVER_LEFT_MARGIN, &tx, &ty);
    if (o->counter_b != 0) {
        double cx = area25_circle_x();
        if (tx <= cx) tx = cx + HOVER_AHEAD + x_offset;
        if (tx > area25_right_edge()) tx = area25_right_edge();
    }
    area25_steer(o, tx, ty, 1.8, 0.004, 32.0);
    if (o->ticks > HOVER_ATTACK_FRAMES || spawn_wave == AREA25_WAVE_FLYERS_LEAVE || player_hp <= 0)
        o->step = HOVER_LEAVE;
    decide_burst(o);
}

static void leave(ObjectRecord* o)
{
    o->aux_d0 = approach(o->aux_d0, LEAVE_ACCEL, HOVER_SPEED);
    double away = angle_to(o->x, o->y, area25_circle_x(), area25_circle_y()) + 512;
    o->angle_f = turn_towards(away, o->angle_f, 4);
    if (is_off_screen(1, o->x, o->y, LEAVE_MARGIN)) o->state = STATE_FREE;
}

static void run_burst(ObjectRecord* o)
{
    if (o->phase == 0) return;
    o->phase++;
    if (o->phase % BURST_SHOT_EVERY == 0 && o->phase <= BURST_LAST_SHOT)
        spawn_bullet(17, o->slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0,
                     o->x + MUZZLE_DX, o->y + MUZZLE_DY, SHOT_SPEED, 0, BULLET_MARGIN);
    if (o->phase > BURST_END) o->phase = 0;
}

void enemy_area25_kind27(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_hover(o);
        return;
    }
    if (!area25_flyer_flies(o)) return;
    int16_t step = o->step;
    if (step < 0) enter_hover(o);
    move_hover(o);
    if (step == HOVER_ATTACK) attack(o);
    else if (step == HOVER_LEAVE) leave(o);
    if (o->state == STATE_FREE) return;
    run_burst(o);
    if (o->ticks % 3 == 0 && ++o->frame >= HOVER_FRAMES) o->frame = 0;
}

// ---------------------------------------------------------------- crossing fighter

constexpr int16_t CROSS = 0;
constexpr int16_t TURN_FIRING = 1;
constexpr int16_t TURN_QUIET = 2;
constexpr double CROSS_VX = 9.6;
constexpr double CROSS_ENTRY_DY = 48.0;
constexpr double TURN_BEYOND_PLAYER = 240.0;
constexpr double TURN_BEFORE_EDGE = 600.0;  // screen x where it turns at the latest
constexpr double TURN_BRAKE = 0.11999999731779099;  // 0.12 in single precision
constexpr int16_t CROSS_LAST_FRAME = 5;
constexpr int32_t FIGHTER_SHOT_INTERVAL = 5;
constexpr double FIGHTER_SHOT_SPEED = 1.8;
constexpr double FIGHTER_GONE_MARGIN = 32.0;

static bool set_up_fighter(ObjectRecord* o)
{
    static const int16_t circles[][3] = {{14, 0, 0}, {7, 0, -20}, {7, 0, 20}};
    area25_flyer_body(o, 64);
    set_object_circles(o, circles, 3);
    o->view_margin = 32.0;
    o->cull_margin = 128.0;
    o->frame = 0;
    if (!attach_part_to_list_a(0, 24, o, -27.0, -20.0, 512.0, nullptr, 0)) return false;
    if (!attach_part_to_list_a(1, 24, o, -27.0, 20.0, 512.0, nullptr, 0)) return false;
    o->angle_f = 0.0;
    o->angle = 0;
    o->aux_d1 = o->aux_d2 = o->aux_d3 = o->aux_d4 = 0.0;
    o->step = STEP_ENTERING;
    o->vx = CROSS_VX;
    o->vy = 0.0;
    o->state = STATE_ACTIVE;
    return true;
}

// Enters at the left edge, a little further from the middle line, and will
// drift level with the player over the crossing.
static void enter_fighter(ObjectRecord* o)
{
    o->aux_d1 = (area25_circle_y() - o->y) / 80.0;
    o->aux_d2 = o->aux_d1 / 32.0;
    o->x = area25_left_edge() - 32.0;
    int32_t middle = area25_middle_line();
    if (o->y < middle) o->y -= CROSS_ENTRY_DY;
    else if (o->y > middle) o->y += CROSS_ENTRY_DY;
    o->aux_d4 = o->vx;
    o->step = CROSS;
    o->ticks = 0;
    o->fire_timer = 0;
}

// Brakes and flies back, turning its sprite; fires along the aim while its
// sprite shows the turn's middle frames, and leaves once turned.
static void turn_fighter(ObjectRecord* o, int16_t step, double aim)
{
    o->vx -= TURN_BRAKE;
    if (o->vx < o->aux_d4 * 2.0 / 3.0 && o->ticks % 10 == 0 && o->frame < CROSS_LAST_FRAME)
        o->frame++;
    if (step == TURN_FIRING && (o->frame == 2 || o->frame == 3) &&
        o->ticks % scale_by_difficulty(2, FIGHTER_SHOT_INTERVAL, 0) == 0)
        spawn_bullet(16, o->slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0,
                     o->x, o->y, FIGHTER_SHOT_SPEED, aim, BULLET_MARGIN);
    if (o->frame >= 4 && is_off_screen(1, o->x, o->y, FIGHTER_GONE_MARGIN))
        o->state = STATE_FREE;
}

void enemy_area25_kind29(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_fighter(o);
        return;
    }
    if (!area25_flyer_flies(o)) return;
    if (o->step < 0) enter_fighter(o);
    double aim = angle_to(o->x, o->y, area25_circle_x(), area25_circle_y());
    aim = clamp_angle(aim, 0, 448, 576);
    double px, py;
    area25_flyer_push(o, &px, &py);
    if (area25_push_opposes(px, o->vx) || spawn_wave == AREA25_WAVE_FLYERS_LEAVE) {
        o->vx = 0.0;
        if (o->step == CROSS) o->step = TURN_QUIET;
        else o->state = STATE_DYING;
    }
    o->x += px + o->vx;
    o->y += py + o->vy;
    if (o->state != STATE_ACTIVE) return;
    int16_t step = o->step;
    if (step == CROSS) {
        if (o->x - area25_circle_x() > TURN_BEYOND_PLAYER ||
            o->x > area25_left_edge() + TURN_BEFORE_EDGE)
            o->step = TURN_FIRING;
    } else {
        turn_fighter(o, step, aim);
        if (o->state == STATE_FREE) return;
    }
    o->vy = approach(o->vy, o->aux_d2, o->aux_d1);
}

// ---------------------------------------------------------------- jet flame

constexpr int32_t FLAME_FIRST_LOOP_IMAGE = 2;
constexpr int32_t FLAME_LAST_IMAGE = 3;
constexpr int32_t KIND_GUNSHIP = 30;
constexpr int32_t KIND_FIGHTER = 29;

// The flame's x offset on a turning flyer, by the flyer's sprite frame 0-4.
static const int16_t missile_flyer_flame_dx[5] = {-14, -7, 0, 7, 14};
static const int16_t fighter_flame_dx[5] = {-27, -14, 0, 14, 27};

// On a turning flyer the flame moves across the body with its frame, points
// right once the turn is half done, hides at the turn's middle and shows its
// side images next to it.
static void turn_flame_with_owner(PartRecord* part, const ObjectRecord* owner)
{
    int32_t f = owner->frame;
    if (f < 0) f = 0;
    if (f > 4) f = 4;
    const int16_t* dx = owner->kind == KIND_FIGHTER ? fighter_flame_dx : missile_flyer_flame_dx;
    part->offset_x = dx[f];
    if (f >= 2) part->angle = 0.0;
    if (f == 2) {
        part->image = -1;
    } else if (f == 1 || f == 3) {
        if (part->image >= FLAME_FIRST_LOOP_IMAGE) part->image -= 2;
        part->angle = 0.0;
    }
}

void part_area25_kind24(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->view_margin = 64.0;
        part->blend = 1;
        part->blend_param = 255;
        part->state = STATE_ACTIVE;
    }
    if (part->state != STATE_ACTIVE) {
        part->state = STATE_FREE;
        return;
    }
    if (part->ticks % 3 == 0 && ++part->image > FLAME_LAST_IMAGE)
        part->image = FLAME_FIRST_LOOP_IMAGE;
    const ObjectRecord* owner = part->owner;
    if (!owner) return;
    if (owner->kind == KIND_GUNSHIP) {
        follow_owner_part(part);
        part->scale = 125.0;
        return;
    }
    follow_owner(part);
    turn_flame_with_owner(part, owner);
}

// ---------------------------------------------------------------- straight shots

struct StraightShot {
    int16_t radius;
    double cull_margin;      // off the view by more than this once seen: freed
    double view_margin;
    int16_t damage;
};

static const StraightShot small_shot = {3, 320.0, 20.0, 30};
static const StraightShot shot = {5, 320.0, 32.0, 34};

static void run_straight_shot(EnemyBulletRecord* b, const StraightShot& kind)
{
    if (b->state == STATE_NEW) {
        b->state = STATE_ACTIVE;
        request_se(SE_ENEMY_SHOT2);
        b->hit_radius[0] = kind.radius;
        b->hit_dx[0] = b->hit_dy[0] = 0;
        b->cull_margin = kind.cull_margin;
        b->view_margin = kind.view_margin;
        b->damage = kind.damage;
    }
    if (b->state == STATE_ACTIVE) {
        b->x += b->vx;
        b->y += b->vy;
        bullet_cycle_frame(b);
    } else if (b->state >= STATE_DYING) {
        bullet_vanish_step(b);
    }
}

void bullet_area25_kind16(EnemyBulletRecord* b) { run_straight_shot(b, small_shot); }
void bullet_area25_kind17(EnemyBulletRecord* b) { run_straight_shot(b, shot); }
