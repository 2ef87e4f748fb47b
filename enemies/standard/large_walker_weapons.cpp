// The large walkers' weapons: beam cannons that lay a harmless sighting beam
// on the player before the damaging one, missile hatches whose opening the
// body turns into a fan of missiles, and the guns.
//
// Fields used:
//   beam cannon (part)
//     aux_s1     the volley's command, counting down from 140 (eased on low
//                difficulties; the set-2 emitter first holds at 60 above
//                that until its gun has reloaded): the sighting beam at the
//                start, the firing beam at 90 (set 0 then jumps to 55);
//                0 idle. The beams' strength follows it.
//     aux_i3     frames of slow aiming left after a volley (40)
//     aux_i4     1 from the firing beam to the volley's end (the sighting
//                beam goes then)
//   missile hatch (part)
//     aux_s1     frames since the hatch was ordered open (0 closed); the
//                body launches the missiles on 10, 15 ... 30
//     bend       frames the hatch has stood open (closes at 40)
//   set-2 gun (part)
//     aux_s1     the body's order to fire one shot (1)
//     bend       reload frames left (the emitter holds while above 0)
//   set-3 guns (part)
//     aux_s1     frames of the shot or burst, 0 idle
//     aux_d1     twin gun: the sweep's offset from its aim (+80 to -80)
//   beam (bullet kind 9)
//     work_a     0 the sighting beam, else the firing beam's width
//     work_j/k   mount point on the cannon: along and across its barrel
#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/dispatch_standard.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "core/view.h"
#include "enemies/standard/large_walkers.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"

constexpr int32_t BEAM_BULLET_KIND = 9;
constexpr double BEAM_SPEED = 15.0;
constexpr int32_t SIGHTING_BEAM = 0;          // beam width 0: the harmless sighting beam
constexpr int32_t BEAM_FIRES_AT = 90;
constexpr int32_t TURNING_AFTER_VOLLEY = 40;
constexpr double AIM_TURN = 4.8;
constexpr double SLOW_AIM_TURN = 0.4;
constexpr double BEAM_START_MARGIN = 128.0;
constexpr int32_t BLAST_EFFECT_KIND = 2;
constexpr int32_t EMITTER_WAIT = 60;          // the set-2 emitter's wait for the gun's reload

constexpr int32_t HATCH_OPEN_FRAMES = 40;
constexpr double LID_TURN = 16.0;

constexpr int32_t GUN_BULLET_KIND = 11;
constexpr double GUN_MUZZLE = 43.0;
constexpr double GUN_SPEED = 3.2;
constexpr double GUN_MARGIN = 80.0;

constexpr int32_t ROCKET_BULLET_KIND = 4;
constexpr int32_t TWIN_BULLET_KIND = 3;
constexpr int32_t TWIN_GUN_IMAGE = 0;
constexpr int32_t ROCKET_GUN_IMAGE = 3;
constexpr int32_t SET2_EMITTER_IMAGE = 6;
constexpr int32_t CANNON_IMAGE = 0;
constexpr double SWEEP = 80.0;

// ---- Shared helpers -------------------------------------------------------

static bool owner_faces_left(const ObjectRecord* owner) { return owner->facing_row <= 1; }

static double forward_angle(const ObjectRecord* owner)
{
    return owner_faces_left(owner) ? 512.0 : 0.0;
}

// Each weapon rides on the body's height of the previous frame, with no bob.
static void ride_on_owner(PartRecord* part)
{
    follow_owner(part);
    apply_part_bob_and_recoil(part, 1, 0.0);
}

static double aim_at_player(const PartRecord* part)
{
    return angle_to(part->x, part->y + part->body_dy, player_hit_circle_x(0),
                    player_hit_circle_y(0));
}

// Drawn angle of the mirrored pictures: turned half round facing right.
static void draw_mirrored(PartRecord* part)
{
    part->angle = wrap_angle((int32_t)part->base_angle + (part->facing >= 2 ? 512 : 0));
}

// The first frame sets the weapon up (facing ahead of the body when asked)
// and does nothing else; a dying weapon is freed. True on a frame the weapon
// runs.
static bool weapon_runs(PartRecord* part, double radius, bool faces_ahead)
{
    if (part->state == STATE_NEW) {
        part->view_margin = radius;
        part->state = STATE_ACTIVE;
        if (faces_ahead) part->base_angle = forward_angle(part->owner);
        return false;
    }
    if (part->state == STATE_DYING) {
        part->state = STATE_FREE;
        return false;
    }
    return part->state == STATE_ACTIVE && part->owner;
}

// The aim at the player within the arc [lo, hi] around the body's angle
// (left arc while facing left); an unaware body's weapon turns back ahead.
static double aim_in_arc(PartRecord* part, int16_t left_lo, int16_t left_hi, int16_t right_lo,
                         int16_t right_hi)
{
    const ObjectRecord* owner = part->owner;
    if (owner->awareness == AWARE_UNAWARE)
        part->base_angle = turn_towards(forward_angle(owner), part->base_angle, AIM_TURN);
    double a = aim_at_player(part);
    return owner_faces_left(owner) ? clamp_angle(a, owner->angle, left_lo, left_hi)
                                   : clamp_angle(a, owner->angle, right_lo, right_hi);
}

static void spawn_beam(PartRecord* part, int32_t width, double muzzle)
{
    if (area_cleared) return;
    EnemyBulletRecord* beam = spawn_bullet(BEAM_BULLET_KIND, part->owner_slot, BULLET_GIVEN_SPEED,
                                           BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, part->x,
                                           part->y + part->body_dy, BEAM_SPEED,
                                           wrap_angle((int32_t)part->base_angle), -1.0);
    if (!beam) return;
    beam->owner = part;
    beam->work_a = width;
    beam->work_j = muzzle;
    beam->work_k = 0.0;
}

static void spawn_gun_bullet(PartRecord* part, int32_t kind, double along, double across,
                             double angle, double speed, uint8_t armed, double margin)
{
    double y = part->y + part->body_dy;
    spawn_bullet(kind, part->owner_slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED, armed, 0,
                 rotate_x(part->x, along, across, angle), rotate_y(y, along, across, angle), speed,
                 angle, margin);
}

// ---- Beam cannons (sets 0, 1 and the set-2 emitter) ------------------------

struct BeamCannonKind {
    double radius;
    bool aims;                     // false: fixed straight ahead along the body
    int16_t left_lo, left_hi, right_lo, right_hi;  // aiming arc around the owner's angle
    bool scaled_timing;            // the start test on the balance table with the ready gate
    int32_t period, moment;        // fire_timer % period == moment starts a volley
    int32_t muzzle, width;
    bool shortened;                // the firing beam's counter jumps to 55
    int32_t blasts;                // effects left when destroyed
};

static const BeamCannonKind set0_cannon = {96, true, 384, 640, 896, 128, true,
                                           200, 65, 82, 24, true, 3};
static const BeamCannonKind set1_cannon = {64, true, 480, 544, 992, 32, true,
                                           320, 80, 50, 8, false, 2};
static const BeamCannonKind set2_emitter = {0, false, 0, 0, 0, 0, false,
                                            480, 80, 40, 30, false, 0};

constexpr int16_t SHORTENED_BEAM = 55;

static int32_t volley_start(void) { return ease_for_low_difficulty(140); }

static bool volley_may_start(PartRecord* part, const BeamCannonKind& s)
{
    const ObjectRecord* owner = part->owner;
    if (owner->awareness != AWARE_ALERTED) return false;
    if (part->facing != 0 && part->facing != 3) return false;
    if (s.scaled_timing) {
        if (part->fire_timer % scale_by_difficulty(1, s.period, 0) !=
            scale_by_difficulty(1, s.moment, 0))
            return false;
        if (!part_ready_to_fire(40, 1, part)) return false;
    } else if (part->fire_timer % s.period != s.moment) {
        return false;
    }
    if (part->aux_s1 != 0) return false;
    return !is_off_screen(1, part->x, part->y + part->body_dy, BEAM_START_MARGIN);
}

// The set-2 gun that shares the body with the emitter (list A, next position).
static PartRecord* emitter_gun(PartRecord* emitter)
{
    return large_walker_part(emitter->owner, false, WALKER_WEAPON_FIRST + 1);
}

// One frame of a running volley. Returns false when the frame ends early
// (the emitter waiting for its gun).
static bool run_volley(PartRecord* part, const BeamCannonKind& s, int32_t start)
{
    part->aux_i3 = TURNING_AFTER_VOLLEY;
    if (!s.aims && part->aux_s1 == start + EMITTER_WAIT) {
        PartRecord* gun = emitter_gun(part);
        if (!gun || gun->bend <= 0) part->aux_s1 = (int16_t)start;
        return false;
    }
    if (part->aux_s1 == start) {
        request_se(SE_ENEMY_CHARGE);
        spawn_beam(part, SIGHTING_BEAM, s.muzzle);
    }
    if (part->aux_s1 == BEAM_FIRES_AT) {
        part->aux_i4 = 1;
        request_se(SE_ENEMY_BEAM2);
        spawn_beam(part, s.width, s.muzzle);
        if (s.shortened) part->aux_s1 = SHORTENED_BEAM;
        if (!s.aims) {
            PartRecord* gun = emitter_gun(part);
            if (gun) gun->recoil = 8.0;
        }
    }
    part->aux_s1--;
    return true;
}

static void beam_cannon(PartRecord* part, const BeamCannonKind& s)
{
    ObjectRecord* owner = part->owner;
    if (part->state == STATE_DYING) {
        for (int32_t n = s.blasts - 1; n >= 0; n--) {
            double d = 40.0 * n;
            spawn_effect(BLAST_EFFECT_KIND, 1, part->x + d * cos_at(part->base_angle),
                         part->y + d * sin_at(part->base_angle), 0.0, 0, game_rand() % 1024, 1.0);
        }
    }
    if (!weapon_runs(part, s.radius, s.aims)) return;

    part->facing = owner->facing_row;
    ride_on_owner(part);
    mirror_part_angle_to_facing(part);
    bool alerted = owner->awareness == AWARE_ALERTED;
    double a = 0.0;
    if (s.aims) {
        a = aim_in_arc(part, s.left_lo, s.left_hi, s.right_lo, s.right_hi);
        double px = player_hit_circle_x(0);
        if (part->facing <= 1) {
            if (part->x < px) a = 512.0;
        } else {
            if (part->x > px) a = 0.0;
        }
        part_fire_blocked((int32_t)a, part);
    } else {
        part->base_angle = wrap_angle((int32_t)(owner->angle + forward_angle(owner)));
    }

    int32_t start = volley_start();
    if (volley_may_start(part, s)) part->aux_s1 = (int16_t)(s.aims ? start : start + EMITTER_WAIT);

    if (part->aux_s1 > 0) {
        if (!run_volley(part, s, start)) return;
    } else {
        part->aux_i4 = 0;
        if (part->aux_i3 > 0) part->aux_i3--;
        if (s.aims && alerted)
            part->base_angle =
                turn_towards(a, part->base_angle, part->aux_i3 > 0 ? SLOW_AIM_TURN : AIM_TURN);
    }
    if (s.aims) draw_mirrored(part);
}

// ---- Missile hatches (set 1, set 3) ---------------------------------------

static void missile_hatch(PartRecord* part, double radius, bool screen_test)
{
    ObjectRecord* owner = part->owner;
    if (!weapon_runs(part, radius, false)) return;

    ride_on_owner(part);
    part->image = owner->facing_row == 0 ? 1 : owner->facing_row == 3 ? 2 : -1;
    part_fire_blocked(aim_at_player(part), part);

    if (owner->awareness == AWARE_ALERTED &&
        part->fire_timer % scale_by_difficulty(1, 320, 0) == scale_by_difficulty(1, 240, 0) &&
        part_ready_to_fire(40, 1, part) &&
        (!screen_test || !is_off_screen(1, part->x, part->y + part->body_dy, 32.0))) {
        part->aux_s1 = 1;
        part->bend = 0;
    }
    if (part->aux_s1 > 0) {
        part->aux_s1++;
        double open = part->image == 2 ? 768.0 : 256.0;
        if (part->bend == 0 && part->base_angle != open) {
            part->base_angle = turn_towards(open, part->base_angle, LID_TURN);
        } else if (++part->bend >= HATCH_OPEN_FRAMES) {
            part->aux_s1 = 0;
        }
    } else {
        part->base_angle = turn_towards(0.0, part->base_angle, LID_TURN);
    }
    part->angle = wrap_angle_f(owner->angle + part->base_angle);
}

// ---- Set-2 gun: one shot per order of the body -----------------------------

static void single_shot_gun(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    if (!weapon_runs(part, 48.0, true)) return;

    if (part->bend > 0) part->bend--;
    part->facing = owner->facing_row;
    ride_on_owner(part);
    mirror_part_angle_to_facing(part);
    part->base_angle = wrap_angle((int32_t)(owner->angle + forward_angle(owner)));
    if (part->facing == 1 || part->facing == 2) part->aux_s1 = 0;
    if (part->aux_s1 > 0) {
        if (!area_cleared)
            spawn_gun_bullet(part, GUN_BULLET_KIND, GUN_MUZZLE, 0.0, part->base_angle, GUN_SPEED, 1,
                             GUN_MARGIN);
        part->recoil = 6.0;
        part->bend = scale_by_difficulty(owner_is_fifth_slot(part) ? 1 : 0, 40, 0);
        part->aux_s1 = 0;
    }
    draw_mirrored(part);
}

void large_walker_set2_weapon(PartRecord* part)
{
    if (part->image == SET2_EMITTER_IMAGE) beam_cannon(part, set2_emitter);
    else single_shot_gun(part);
}

// ---- Set-3 guns: sweeping twin gun and rocket gun ---------------------------

static void set3_gun(PartRecord* part, bool rocket)
{
    ObjectRecord* owner = part->owner;
    if (!weapon_runs(part, 64.0, true)) return;

    ride_on_owner(part);
    mirror_part_angle_to_facing(part);
    bool alerted = owner->awareness == AWARE_ALERTED;
    double a = aim_in_arc(part, 384, 704, 832, 128);
    bool left = owner_faces_left(owner);
    part_fire_blocked((int32_t)a, part);

    int32_t period = rocket ? 100 : 120;
    if (alerted && part->image != -1 && part->fire_timer % scale_by_difficulty(1, period, 0) == 0 &&
        std::fabs(angle_diff_f(a, part->base_angle)) < 64.0 &&
        part_ready_to_fire(period, 1, part) && !is_off_screen(1, part->x, part->y, 32.0) &&
        part->aux_s1 == 0)
        part->aux_s1 = 1;

    bool firing = part->aux_s1 > 0 && !area_cleared;
    if (rocket) {
        if (firing) {
            part->aux_s1++;
            if (part->aux_s1 == 8) {
                spawn_gun_bullet(part, ROCKET_BULLET_KIND, 56.0, 0.0, part->angle, 2.8, 0, -1.0);
                part->recoil = 8.0;
            }
            if (part->aux_s1 == 16) part->aux_s1 = 0;
        } else if (alerted) {
            part->base_angle = turn_towards(a, part->base_angle, AIM_TURN);
        }
        part->angle = wrap_angle_f(part->base_angle);
        return;
    }
    if (firing) {
        part->aux_s1++;
        if (part->aux_s1 >= 8 && part->aux_s1 % scale_by_difficulty(1, 15, 0) == 0) {
            spawn_gun_bullet(part, TWIN_BULLET_KIND, 58.0, -9.0, part->angle, 1.9, 0, -1.0);
            spawn_gun_bullet(part, TWIN_BULLET_KIND, 58.0, 9.0, part->angle, 1.9, 0, -1.0);
            part->recoil = 6.0;
        }
        if (part->aux_d1 <= -SWEEP) part->aux_s1 = 0;
        part->aux_d1 = approach(part->aux_d1, divide_by_difficulty(2.4, 1), -SWEEP);
    } else {
        if (alerted) part->base_angle = turn_towards(a, part->base_angle, AIM_TURN);
        part->aux_d1 = approach(part->aux_d1, 8.0, SWEEP);
    }
    part->angle = wrap_angle_f(part->base_angle + (left ? part->aux_d1 : -part->aux_d1));
}

// ---- The routines the part table names -------------------------------------

void part_set1_kind03(PartRecord* part) { beam_cannon(part, set0_cannon); }

void part_set2_kind03(PartRecord* part)
{
    if (part->image == CANNON_IMAGE) beam_cannon(part, set1_cannon);
    else missile_hatch(part, 32.0, false);
}

void part_set4_kind03(PartRecord* part)
{
    if (part->image == TWIN_GUN_IMAGE) set3_gun(part, false);
    else if (part->image == ROCKET_GUN_IMAGE) set3_gun(part, true);
    else missile_hatch(part, 64.0, true);
}
