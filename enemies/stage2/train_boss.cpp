// The train boss's first form: an invulnerable wheel-like machine, a core
// with a ring of sixteen saw pieces around it. In area 18 it drops onto the
// track behind the departing train, spins up and races off to the right; in
// area 19 it walks along the train crushing the cars until it passes x 7620,
// then falls, bursts and releases its second form. The pieces kill the
// player at a touch; nothing the player does can hurt it.
//
// Fields used, body (area 18 object 26, area 19 object 25):
//   phase      0 dropping, 1 landed (area 19: 1 from the set-up on)
//   aux_d1     the landing height (area 18); 0 once falling (area 19)
//   aux_d2     the spin speed (area 18)
//   counter_a  frames since landing (area 18)
//   angle_f    the spin (area 18)
//   aux_d0     0 at set-up: the walk in area 19 starts from a standstill
// core and ring pieces (part kinds 25, 26): aux_b1 1, they count as the
// body when it crushes the train cars it touches.
// debris (object kind 27):   angle_f  direction at spawn;  phase  spin step
// fragment (object kind 28): angle_f  direction at spawn
#include "core/dispatch_stage2.h"

#include "core/angles.h"
#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_lifts.h"
#include "core/enemy_walk.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/stage2/trains.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/shake.h"

constexpr int32_t CORE_KIND = 25;
constexpr int32_t RING_KIND = 26;
constexpr int32_t RING_PIECES = 16;
constexpr double RING_RADIUS = 128.0;
constexpr int32_t RING_CONTACT_DAMAGE = 201;   // more than the player's full HP
constexpr double GRAVITY = (double)0.24f;
constexpr int32_t CLEAR_TIMER_HOLD = 157;

constexpr double DROP_X = 4608.0;
constexpr double LANDING_Y = 780.0;            // bottom (y + 212) on the track at 992
constexpr int16_t WHEEL_HALF = 224;
constexpr int16_t WHEEL_DOWN = 212;
constexpr int32_t RACE_DELAY = 48;
constexpr double RACE_SPEED = 16.0;
constexpr double SPIN_SPEED = 12.0;

constexpr double WALK_SPEED = 2.4;
constexpr double WALK_END_X = 7620.0;
constexpr double BURST_Y = 544.0;
constexpr int16_t WALKER_DOWN = 230;
constexpr int32_t SECOND_FORM_KIND = 26;
constexpr int32_t DEBRIS_KIND = 27;
constexpr int32_t FRAGMENT_KIND = 28;
constexpr int32_t BURST_SHAKE = 64;

constexpr int32_t EFFECT_BLAST_LARGE = 0;
constexpr int32_t EFFECT_BLAST_64 = 1;
constexpr int32_t EFFECT_BLAST_40 = 2;
constexpr int32_t EFFECT_BLAST_24 = 3;
constexpr int32_t EFFECT_SPARK = 9;
constexpr int32_t EFFECT_FLASH = 19;

// The core in list A slot 0 and the ring pieces in slots 1-16 around it.
static bool build_wheel(ObjectRecord* o)
{
    PartRecord* core = attach_part_to_list_a(0, CORE_KIND, o, 0.0, 0.0, 768.0, nullptr, 0);
    if (!core) {
        abandon_set_up(o);
        return false;
    }
    for (int32_t i = 1; i <= RING_PIECES; i++) {
        int32_t a = 64 * (i - 1);
        if (!attach_part_to_list_a(i, RING_KIND, o, RING_RADIUS * cos_at(a),
                                   RING_RADIUS * sin_at(a), a, core, 0)) {
            abandon_set_up(o);
            return false;
        }
    }
    return true;
}

static void set_up_drop(ObjectRecord* o)
{
    o->view_margin = WHEEL_HALF;
    o->cull_margin = 448.0;
    o->aux_d0 = 0.0;
    o->hit_mode = HIT_NEITHER;
    o->frame = 0;
    set_platform_boxes(o, WHEEL_HALF, 16, WHEEL_DOWN);
    o->state = STATE_ACTIVE;
    if (!build_wheel(o)) return;
    o->x = DROP_X;
    o->y = -view_offset_y - WHEEL_DOWN - 64.0;
    o->aux_d1 = LANDING_Y;
    o->aux_d2 = 0.0;
    o->counter_a = 0;
    o->phase = 0;
}

static void throw_sparks(ObjectRecord* o)
{
    for (int32_t i = 0; i < 2; i++) {
        double x = o->x - 20 + game_rand() % 41;
        int32_t direction = 704 - game_rand() % 129;
        double speed = 8 + game_rand() % 6;
        spawn_effect(EFFECT_SPARK, 1, x, o->y + WHEEL_DOWN, speed, direction, 0, 1.0);
    }
}

static void race_off(ObjectRecord* o)
{
    o->counter_a++;
    if (o->counter_a == RACE_DELAY) request_se(SE_SAW);
    if (o->counter_a <= RACE_DELAY) {
        throw_sparks(o);
    } else {
        o->vx = approach(o->vx, 0.1, RACE_SPEED);
        if (o->ticks % 3 == 0) throw_sparks(o);
    }
    if (o->ticks % 2 == 0) {
        double x = o->x - 20 + game_rand() % 41;
        spawn_effect(EFFECT_FLASH, 1, x, o->y + WHEEL_DOWN, 0.0, 0, game_rand() % 1024, 1.0);
    }
    o->aux_d2 = approach(o->aux_d2, 1.0, SPIN_SPEED);
}

void enemy_area18_kind26(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_drop(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    if (o->phase == 0) o->vy += GRAVITY;
    else race_off(o);
    o->angle_f = wrap_angle_f(o->angle_f + o->aux_d2);
    o->angle = (int16_t)o->angle_f;
    o->x += o->vx;
    o->y += o->vy;
    if (o->phase == 0 && o->y >= o->aux_d1) {
        o->y = o->aux_d1;
        o->vy = 0.0;
        o->phase = 1;
        start_screen_shake(40);
        burst_explosion_alt_medium(1, 0, o->x - 48.0, o->y + WHEEL_DOWN);
        burst_explosion_alt_medium(1, 0, o->x + 48.0, o->y + WHEEL_DOWN);
    }
    if (o->x > 640.0 - view_offset_x + WHEEL_HALF) {
        o->state = STATE_FREE;
        return;
    }
    if (clear_timer > CLEAR_TIMER_HOLD) clear_timer = CLEAR_TIMER_HOLD;
}

static PartRecord* wheel_core(ObjectRecord* o)
{
    int16_t index = o->list_a[0];
    if (o->list_a_count < 1 || index < 0 || index >= PART_POOL_SIZE) return nullptr;
    PartRecord* core = &part_pool[index];
    return core->owner == o && core->state != STATE_FREE ? core : nullptr;
}

static void set_up_walker(ObjectRecord* o)
{
    o->view_margin = 128.0;
    o->cull_margin = 256.0;
    o->hp = o->max_hp = -1;
    o->push_factor = 0.0;
    o->aux_d0 = 0.0;
    o->y = o->y + 16.0 - WALKER_DOWN;
    o->map_half_w = 8;
    o->map_up = 16;
    o->map_down = WALKER_DOWN;
    o->stance_width = 8;
    o->body_half_w = 24;
    o->body_up = 16;
    o->body_down = WALKER_DOWN;
    o->frame = 0;
    face_player(o);
    o->state = STATE_ACTIVE;
    if (!build_wheel(o)) return;
    o->phase = 1;
    o->facing_row = 3;
}

static void walk_along_train(ObjectRecord* o)
{
    double start_x = o->x;
    alert_to_player(o);
    destroy_touching_objects(o, -1);
    o->dir_x = 1;
    walk_with_map_collision(o, WALK_GROUP_LARGE, 1, 0, WALK_FREE, WALK_ANY_GROUND, WALK_ON_FLOOR,
                            WALK_MAY_TURN, WALK_SPEED, 0.0);
    o->push_extra = o->x - start_x;
    o->leg_dy = o->body_dy;
    o->body_dy = 0;
    if (o->x > WALK_END_X) o->state = STATE_DYING;
    PartRecord* core = wheel_core(o);
    if (core) o->angle = (int16_t)core->angle;
}

static void start_fall(ObjectRecord* o)
{
    o->cull_margin = -1.0;
    o->aux_d1 = 0.0;
    o->state = 4;
    o->airborne = 1;
    o->map_down = 0;
    o->ticks = 0;
    o->y += o->body_dy;
    o->body_dy = 0;
    o->leg_dy = 0;
    o->vy = 0.0;
    burst_explosion_medium(1, o->x, o->y);
    start_screen_shake(BURST_SHAKE);
}

// The burst at the foot of the train: the second form leaps out and eight
// pieces of the wheel fly off, all counted so that the area waits for them.
static void burst_and_release(ObjectRecord* o)
{
    burst_explosion_large(1, 0, o->x + 64.0, o->y - 80.0);
    throw_debris_effects(16, o->x, o->y, 48, 24, 12.0);
    if (area_cleared != 1)
        place_child_object(1, SECOND_FORM_KIND, o->x - 34.0, o->y + o->body_dy + 14.0, 0, 0, 0,
                           0, 1);
    for (int32_t k = 0; k < 8; k++) {
        int16_t h = wrap_angle(o->angle + 64 + 128 * k);
        ObjectRecord* d = place_child_object(3, DEBRIS_KIND, o->x + 64.0 * cos_at(h),
                                             o->y + 64.0 * sin_at(h), 0, 0, 0, 0, 1);
        if (!d) continue;
        d->angle_f = h;
        d->angle = h;
    }
    start_screen_shake(BURST_SHAKE);
    o->state = STATE_FREE;
}

static void fall_from_train(ObjectRecord* o)
{
    o->y += o->vy;
    o->vy += GRAVITY;
    o->angle = wrap_angle(o->angle + 12);
    if (o->ticks % 4 == 0)
        spawn_effect(EFFECT_BLAST_LARGE, 0, o->x, o->y, 0.0, 0, game_rand() % 1024, 1.0);
    if (o->y >= BURST_Y) burst_and_release(o);
}

void enemy_area19_kind25(ObjectRecord* o)
{
    switch (o->state) {
    case STATE_NEW:
        set_up_walker(o);
        break;
    case STATE_ACTIVE:
        walk_along_train(o);
        break;
    case STATE_DYING:
        start_fall(o);
        break;
    case 4:
        fall_from_train(o);
        break;
    default:
        break;
    }
}

void part_area18_kind25(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->state = STATE_ACTIVE;
        p->hit_r[0] = 160;
        p->hit_dx[0] = p->hit_dy[0] = 0;
        p->hit_r[1] = -1;
        p->view_margin = 192.0;
        p->hp = -1;
        p->hit_mode = HIT_TOUCH_AND_SHOT;
        p->contact = 1;
        p->aux_b1 = 1;   // the wheel crushes the train cars it touches
    } else if (p->state == STATE_ACTIVE) {
        if (!p->owner) return;
        follow_owner(p);
        if (area_number == 19) p->angle = wrap_angle((int32_t)p->angle + 12);
        else p->angle = p->owner->angle;
    } else if (p->state >= STATE_DYING) {
        request_se(SE_WALL_BREAK1);
        for (int32_t k = 0; k < 4; k++) {
            double a = p->angle + 256 * k;
            spawn_effect(EFFECT_BLAST_40, 1, p->x + 80.0 * cos_at(a), p->y + 80.0 * sin_at(a),
                         0.0, 0, game_rand() % 1024, 1.0);
        }
        p->state = STATE_FREE;
    }
}

void part_area18_kind26(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        static const int16_t circles[4][3] = {{26, 35, 0}, {12, 76, -29}, {12, 71, 5}, {0, 99, 40}};
        p->bright = 255;
        p->view_margin = 96.0;
        p->state = STATE_ACTIVE;
        p->hp = -1;
        p->roll_phase = 0;
        for (int32_t k = 0; k < 4; k++) {
            p->hit_r[k] = circles[k][0];
            p->hit_dx[k] = circles[k][1];
            p->hit_dy[k] = circles[k][2];
        }
        p->hit_r[4] = -1;
        p->hit_mode = HIT_TOUCH_AND_SHOT;
        p->contact = 1;
        p->aux_b1 = 1;
        p->contact_value = RING_CONTACT_DAMAGE;
        return;
    }
    if (p->state != STATE_ACTIVE && p->state != STATE_DYING) return;
    follow_owner_part(p);
    if (p->parent) p->angle = angle_to(p->parent->x, p->parent->y, p->x, p->y);
    p->hit_r[3] = (p->angle >= 192.0 && p->angle <= 320.0) ? 7 : 0;
    if (p->state != STATE_DYING) return;
    spawn_effect(EFFECT_BLAST_64, 1, p->x, p->y, 0.0, 0, game_rand() % 1024, 1.0);
    ObjectRecord* f = place_child_object(3, FRAGMENT_KIND, p->x, p->y, 0, 0, 0, 0, 0);
    if (f) {
        f->angle_f = p->angle;
        f->angle = (int16_t)p->angle;
    }
    throw_debris_effects(3, p->x, p->y, 48, 24, 12.0);
}

// Debris of the burst and fragments of the ring: thrown along their
// direction, left behind by the train and falling.
struct FlungPiece {
    double margin;
    double x_factor, y_factor;
};

static void fling(ObjectRecord* o, const FlungPiece& k)
{
    o->view_margin = o->cull_margin = k.margin;
    o->hit_mode = HIT_NEITHER;
    o->frame = 0;
    double h = o->angle_f;
    int32_t rx = game_rand() % 50;
    o->vx = (100 + rx) * cos_at(h) * k.x_factor / 100.0;
    int32_t ry = game_rand() % 50;
    o->vy = 2.0 * (100 + ry) * sin_at(h) * k.y_factor / 100.0;
    o->state = STATE_ACTIVE;
}

static void drift(ObjectRecord* o, int32_t spin)
{
    o->x += o->vx;
    o->y += o->vy;
    o->angle = wrap_angle(o->angle + spin);
    o->vx -= GRAVITY;
    o->vy += (double)0.08f;
}

void enemy_area19_kind27(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        fling(o, {48.0, 4.8, 3.2});
        o->phase = o->vy < 0.0 ? -7 : 7;
    } else if (o->state == STATE_ACTIVE) {
        drift(o, o->phase);
    }
}

void enemy_area19_kind28(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        fling(o, {96.0, 2.4, 1.6});
    } else if (o->state == STATE_ACTIVE) {
        drift(o, 16);
        if (o->ticks % 8 == 0)
            spawn_effect(EFFECT_BLAST_24, 1, o->x, o->y, 0.0, 0, game_rand() % 1024, 1.0);
    }
}
