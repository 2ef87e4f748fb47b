// The stage-1 boss mech's parts: the two legs that carry the body's bob and
// crouch, the gun arm with its bursts, the missile pod on that arm, the
// shield arm that guards the mech's back and drives a pile into a player in
// reach in front of it (its own file), the shoulder, and a small follower.
//
// Fields used:
//   the mech (object; see area11_mech.h)
//     aux_s1     crouch while dashing (0-8), moved by the back leg and added
//                to the body's height
//     aux_s4     ground angle of the walk (a tilted body drops)
//     timer      landing sink, half of it added to the body's height
//     step, counter_a, counter_b, walk_flag: read as the mech sets them
//   gun arm (part)
//     aux_s1     0 idle; from 1 the burst: turning to its aim, then frames
//                (a shot every 4 from 8)
//     aux_d1     the aim taken when the burst was decided
//     bend       shot steps of the burst (8 shots, over past 14)
//   missile pod (part)
//     aux_s1        the mech's order: 1 launch when free, 2 launching, 0 idle
//     mirror_angle  frames of the volley (a missile every 5 after 20)
//     bend          missiles launched (8 a volley)
//     aux_i3        the spread of the next missile, 0-5, carried from volley
//                   to volley
//   shield arm (part, read by the gun)
//     aux_s1     above 0 while raised (the gun waits longer)
#include "core/dispatch_stage1.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/sight.h"
#include "core/view.h"
#include "enemies/stage1/area11_mech.h"
#include "player/missiles/missiles.h"
#include "player/player.h"

// A part that cannot be hit and does not touch the player.
static void set_up_inert(PartRecord* part, double radius)
{
    part->hp = -1;
    part->hit_mode = HIT_NEITHER;
    part->contact = 0;
    part->view_margin = radius;
    part->state = STATE_ACTIVE;
}

// ---- Legs -----------------------------------------------------------------

constexpr int32_t LEG_ROLL_RADIUS = 7;
constexpr int32_t LEG_STRIDE = 14;
constexpr int32_t LEG_LIFT = 2;
constexpr int16_t DASH_CROUCH = 8;

void part_area11_kind24(PartRecord* part)
{
    ObjectRecord* o = part->owner;
    if (!o) return;
    if (part->state == STATE_NEW) {
        part->hp = 0;
        part->hit_mode = HIT_NEITHER;
        part->view_margin = 64.0;
        part->roll_phase = (int16_t)part->angle;
    }
    animate_leg_part(o, part, LEG_ROLL_RADIUS, LEG_STRIDE, LEG_LIFT);
    if (part->state != STATE_ACTIVE) return;

    // The back leg (list A, drawn darker) rebuilds the body's height.
    bool back = part->bright < 255;
    if (back) {
        o->body_dy = o->facing_row % 3 == 0
                         ? (int16_t)std::fabs(12.0 * cos_at(part->roll_phase))
                         : 0;
        o->body_dy = (int16_t)(o->body_dy + o->timer / 2);
    }
    part->body_dy = (int16_t)std::fabs((o->map_down / 2) * sin_at(o->aux_s4));
    if (back) {
        o->body_dy = (int16_t)(o->body_dy + part->body_dy);
        o->bob_phase = part->roll_phase;
    }
    if (part->ticks % 3 == 0)
        o->aux_s1 = approach_short(1, o->aux_s1, o->walk_flag[0] == 1 ? DASH_CROUCH : 0);
    o->body_dy = (int16_t)(o->body_dy + o->aux_s1);
}

// ---- Gun arm --------------------------------------------------------------------

constexpr double GUN_MUZZLE = 88.0;
constexpr double GUN_SIDE = 11.0;
constexpr double GUN_SHOT_SPEED = 3.2;
constexpr int32_t GUN_SHOT_KIND = 3;
constexpr double GUN_MARGIN = 16.0;
constexpr int32_t GUN_INTERVAL = 96;
constexpr int32_t GUARDED_INTERVAL = 144;   // while the shield arm is up
constexpr int32_t BURST_SHOTS = 8;
constexpr int32_t BURST_LENGTH = 14;

struct GunFrame {
    double pivot_x, pivot_y, muzzle_x, muzzle_y;
    double target;
};

static double clamp_to_gun_arc(const ObjectRecord* o, double angle)
{
    return mech_faces_right(o) ? clamp_angle(angle, o->angle, 832, 192)
                          : clamp_angle(angle, o->angle, 320, 704);
}

static GunFrame gun_frame(PartRecord* part)
{
    const ObjectRecord* o = part->owner;
    double side = mech_faces_right(o) ? GUN_SIDE : -GUN_SIDE;
    double y = part->y + part->body_dy;
    GunFrame g;
    g.pivot_x = rotate_x(part->x, 0.0, side, part->base_angle);
    g.pivot_y = rotate_y(y, 0.0, side, part->base_angle);
    g.muzzle_x = rotate_x(part->x, GUN_MUZZLE, side, part->base_angle);
    g.muzzle_y = rotate_y(y, GUN_MUZZLE, side, part->base_angle);
    double a = angle_to(g.pivot_x, g.pivot_y, player_hit_circle_x(0), player_hit_circle_y(0));
    g.target = clamp_to_gun_arc(o, a);
    return g;
}

static bool gun_may_open_fire(PartRecord* part, const GunFrame& g)
{
    const ObjectRecord* o = part->owner;
    if (o->awareness != AWARE_ALERTED || o->step != 0 || o->airborne || o->walk_flag[0] == 1 ||
        o->counter_a != 0)
        return false;
    PartRecord* shield = mech_part(part->owner, false, MECH_A_SHIELD);
    int32_t interval = shield && shield->aux_s1 > 0 ? GUARDED_INTERVAL : GUN_INTERVAL;
    if (part->fire_timer % scale_by_difficulty(2, interval, 0) != 0) return false;
    if (!part_ready_to_fire(GUN_INTERVAL, 2, part)) return false;
    if (is_off_screen(1, g.muzzle_x, g.muzzle_y, GUN_MARGIN)) return false;
    return part->aux_s1 == 0;
}

static void fire_burst(PartRecord* part)
{
    part->aux_d1 = clamp_to_gun_arc(part->owner, part->aux_d1);
    part->base_angle = turn_towards(part->aux_d1, part->base_angle, 8.0);
    if (part->base_angle != part->aux_d1) return;
    part->aux_s1++;
    if (part->aux_s1 < 8 || part->aux_s1 % 4 != 0) return;
    part->bend++;
    if (part->bend < BURST_SHOTS + 1) {
        GunFrame g = gun_frame(part);
        spawn_bullet(GUN_SHOT_KIND, part->owner_slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                     BULLET_ARMED, 0, g.muzzle_x, g.muzzle_y, GUN_SHOT_SPEED,
                     (int32_t)part->base_angle, GUN_MARGIN);
        part->recoil = 6.0;
        eject_casing_from_owner(part, 0);
    }
    if (part->bend > BURST_LENGTH) part->aux_s1 = 0;
}

static void aim_idle_gun(PartRecord* part, const GunFrame& g)
{
    ObjectRecord* o = part->owner;
    if (o->awareness != AWARE_ALERTED) return;
    bool right = mech_faces_right(o);
    double target = g.target;
    PartRecord* pod = mech_part(o, true, MECH_B_POD);
    if (o->counter_b == 1) target = right ? 192.0 : 320.0;
    else if (pod && pod->aux_s1 != 0) target = right ? 0.0 : 512.0;
    part->base_angle = turn_towards(target, part->base_angle, 6.4);
}

void part_area11_kind25(PartRecord* part)
{
    ObjectRecord* o = part->owner;
    if (!o) return;
    switch (part->state) {
    case STATE_NEW:
        part->hp = 0;
        part->hit_mode = HIT_NEITHER;
        part->view_margin = 128.0;
        part->side_b = 1;
        part->state = STATE_ACTIVE;
        return;
    case STATE_ACTIVE: break;
    default: part->state = STATE_FREE; return;
    }
    bool right = mech_faces_right(o);
    part->facing = o->facing_row;
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 2.0);
    mirror_part_angle_to_facing(part);
    if (o->awareness == AWARE_UNAWARE)
        part->base_angle = turn_towards(right ? 0.0 : 512.0, part->base_angle, 4.8);

    GunFrame g = gun_frame(part);
    part_fire_blocked((int32_t)g.target, part);
    if (gun_may_open_fire(part, g)) {
        part->aux_d1 = g.target;
        part->aux_s1 = 1;
        part->bend = 0;
    }
    if (o->airborne || o->walk_flag[0] == 1) part->fire_timer--;

    if (part->aux_s1 >= 1 && !area_cleared) fire_burst(part);
    else aim_idle_gun(part, g);
    part->angle = wrap_angle((int32_t)part->base_angle + (right ? 0 : 512));
}

// ---- Missile pod ------------------------------------------------------------------

constexpr int32_t POD_OPEN = 3;
constexpr int32_t POD_VOLLEY = 8;
constexpr int32_t POD_WAIT = 20;
constexpr int32_t POD_INTERVAL = 5;
constexpr int32_t POD_SPREAD = 6;
constexpr int32_t MISSILE_AREA40 = 40;

void part_area11_kind27(PartRecord* part)
{
    ObjectRecord* o = part->owner;
    if (!o) return;
    if (part->state == STATE_NEW) {
        set_up_inert(part, 80.0);
        part->image = 0;
        return;
    }
    if (part->state != STATE_ACTIVE) {
        part->state = STATE_FREE;
        return;
    }
    part->facing = o->facing_row;
    follow_owner_part(part);
    apply_part_recoil(part);
    if (part->aux_s1 == 1 && o->counter_a < 10 && (part->angle == 0.0 || part->angle == 512.0)) {
        part->aux_s1 = 2;
        part->bend = 0;
        part->mirror_angle = 0;
    }
    if (part->aux_s1 == 2) {
        part->mirror_angle++;
        if (part->mirror_angle % 3 == 0 && part->image < POD_OPEN) part->image++;
        if (part->mirror_angle > POD_WAIT && part->mirror_angle % POD_INTERVAL == 0) {
            double x = part->x - (part->bend == 0 ? 10.0 : 0.0);
            double y = part->y + part->body_dy - (o->facing_row != 0 ? 28.0 : 24.0);
            int32_t kind = area_number == MISSILE_AREA40 ? 5 : 3;
            spawn_missile(kind, o->slot, x, y, wrap_angle(768 + part->aux_i3));
            part->aux_i3 = (part->aux_i3 + 1) % POD_SPREAD;
            part->bend++;
            if (part->bend >= POD_VOLLEY) part->aux_s1 = 0;
        }
    } else if (part->aux_s1 == 0 && part->ticks % 3 == 0 && part->image > 0) {
        part->image--;
    }
    if (part->parent) {
        part->base_angle = part->parent->base_angle;
        part->angle = part->parent->angle;
    }
}

// ---- Shoulder and small follower ----------------------------------------------------

void part_area11_kind29(PartRecord* part)
{
    ObjectRecord* o = part->owner;
    if (!o) return;
    if (part->state == STATE_NEW) {
        set_up_inert(part, 48.0);
        part->side_a = 1;
        return;
    }
    if (o->state != STATE_ACTIVE || part->state != STATE_ACTIVE) {
        part->state = STATE_FREE;
        return;
    }
    PartRecord* pod = mech_part(o, true, MECH_B_POD);
    if (pod) part->image = pod->image;
    part->facing = o->facing_row;
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 0.0);
}

void part_area11_kind28(PartRecord* part)
{
    if (!part->owner) return;
    if (part->state == STATE_NEW) {
        set_up_inert(part, 34.0);
        part->image = 0;
        return;
    }
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 0.0);
}
