// Area 28, the guns that bring the burning ship down: three beam turrets
// fire at their own frames (the variant-0 beam breaks the ship by setting
// area_event_state 0 in its 80th frame), and ground guns send four-shot
// volleys every 64 frames until the ship has broken.
//
// Fields used:
// Beam turret (object kind 25):
//   phase      the frame it fires on
//   counter_a  1 once fired
//   counter_b  the variant (0 the beam that breaks the ship, and is wider)
// Ground gun (object kind 26):
//   phase      its start frame
//   counter_a  frames since the start (a volley every 64)
//   counter_b  shots of the volley
//   step       0 idle, else the volley's frame (a shot every 8)
// Beam gun (part kind 25):
//   aux_s1     1 fires, then the beam's remaining frames (140 down to 0); the
//              beam's strength (8 x aux_s1) fades with it
//   aux_i4     1 from the shot until aux_s1 is back at 0 (the beam reads it
//              only as an aiming line's end)
// Its beam (bullet kind 9):
//   work_a     beam width (16 for variant 0, else 9)
//   work_j, work_k  muzzle offset from the gun, along and across its angle
// Ground-gun shot (bullet kind 16):
//   work_a     1 once its vanishing blast was thrown
#include "core/dispatch_stage3.h"

#include "core/angles.h"
#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/stage3/area28.h"
#include "front/sound.h"
#include "player/effects/effects.h"

// ---------------------------------------------------------------- beam turrets

struct TurretSetting {
    double gun_angle;
    int32_t fire_tick;
    double shift_x;
};
static const TurretSetting TURRETS[3] = {{704, 120, 125}, {640, 30, 190}, {608, 60, 100}};

constexpr int32_t BEAM_FRAMES = 140;
constexpr int32_t BREAK_AT_REMAINING = 60;

void enemy_area28_kind25(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        int16_t variant = o->frame;
        o->cull_margin = -1.0;
        o->state = STATE_ACTIVE;
        if (variant >= 0 && variant < 3) {
            const TurretSetting& t = TURRETS[variant];
            if (!attach_part_to_list_a(0, AREA28_PART_BEAM_GUN, o, 0, 0, t.gun_angle, nullptr,
                                       -1))
                return;
            o->phase = t.fire_tick;
            o->x += t.shift_x;
        }
        o->counter_b = variant;
        o->frame = -1;
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    PartRecord* gun = part_in_list(o, false, 0, true);
    if (gun && o->ticks == o->phase && o->counter_a == 0 && area_event_state < 0) {
        gun->aux_s1 = 1;
        o->counter_a = 1;
    }
}

static void fire_beam(PartRecord* p)
{
    p->aux_i4 = 1;
    request_se(SE_ENEMY_BEAM0);
    p->aux_s1 = BEAM_FRAMES;
    EnemyBulletRecord* beam = spawn_bullet(9, p->owner->slot, BULLET_GIVEN_SPEED,
                                           BULLET_EVEN_WHEN_CLEARED, BULLET_ARMED, 0, 0.0, 0.0,
                                           15.0, p->angle, -1.0);
    if (!beam) return;
    beam->owner = p;
    beam->work_j = 0.0;
    beam->work_k = 0.0;
    beam->work_a = (p->owner->counter_b == 0) ? 16 : 9;
}

void part_area28_kind25(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->state = STATE_ACTIVE;
        p->image = -1;
    }
    if (p->state == STATE_DYING) {
        p->state = STATE_FREE;
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    follow_owner(p);
    if (p->aux_s1 == 1) fire_beam(p);
    if (p->aux_s1 > 0) {
        p->aux_s1--;
        if (p->owner->counter_b == 0 && p->aux_s1 == BREAK_AT_REMAINING) area_event_state = 0;
        if (p->aux_s1 == 1) p->aux_s1 = 0;
    }
    if (p->aux_s1 == 0) p->aux_i4 = 0;
}

// ---------------------------------------------------------------- ground guns

struct GunSetting {
    int16_t angle;
    int32_t start_tick;
    double shift_x;
};
static const GunSetting GUNS[4] = {{704, 48, 0}, {672, 8, 0}, {640, 16, 40}, {608, 64, 80}};

constexpr int32_t VOLLEY_EVERY = 64;
constexpr int32_t VOLLEY_SHOT_EVERY = 8;
constexpr int32_t VOLLEY_SHOTS = 4;
constexpr double GUN_SHOT_SPEED = 6.4;
constexpr double GUN_FIRE_MARGIN = 1920.0;

static void gun_volley_step(ObjectRecord* o)
{
    if (o->step % VOLLEY_SHOT_EVERY == 1) {
        int32_t spread = game_rand() % 19;
        // spawn_bullet refuses the shot after the clear and beyond the margin.
        spawn_bullet(AREA28_BULLET_SHOT, o->slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                     BULLET_ARMED, 0, o->x, o->y, GUN_SHOT_SPEED, wrap_angle(o->angle + spread - 9),
                     GUN_FIRE_MARGIN);
        if (++o->counter_b >= VOLLEY_SHOTS) {
            o->step = 0;
            return;
        }
    }
    o->step++;
}

void enemy_area28_kind26(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        int16_t variant = o->frame;
        o->cull_margin = -1.0;
        o->state = STATE_ACTIVE;
        o->frame = -1;
        if (variant >= 0 && variant < 4) {
            o->angle = GUNS[variant].angle;
            o->phase = GUNS[variant].start_tick;
            o->x += GUNS[variant].shift_x;
        }
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    if (o->ticks >= o->phase) o->counter_a++;
    if (o->step == 0 && o->counter_a % VOLLEY_EVERY == 1 && area_event_state < 0) {
        o->step = 1;
        o->counter_b = 0;
    }
    if (o->step > 0) gun_volley_step(o);
}

// ---------------------------------------------------------------- ground-gun shot

void bullet_area28_kind16(EnemyBulletRecord* b)
{
    if (b->state == STATE_NEW) {
        b->state = STATE_ACTIVE;
        request_se(SE_ENEMY_SHOT2);
        b->hit_radius[0] = 5;
        b->hit_dx[0] = 0;
        b->hit_dy[0] = 0;
        b->hit_radius[1] = -1;
        b->cull_margin = 512.0;
        b->view_margin = 48.0;
    }
    if (b->state == STATE_ACTIVE) {
        b->x += b->vx;
        b->y += b->vy;
        bullet_cycle_frame(b);
    } else if (b->state == STATE_DYING) {
        if (b->work_a == 0) {
            spawn_effect(3, 1, b->x, b->y, 0.0, 0, game_rand() % 1024, 1.0);
            b->work_a = 1;
        }
        bullet_vanish_step(b);
    }
}
