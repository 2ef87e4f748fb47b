// Area 42: the escort machine's pieces (part kind 32), their role picked by
// the image: two limbs of three swinging segments with glowing tips, the
// gun arm that fires bursts of homing shots, and the laser emitter. Gun and
// laser share one rhythm: three bursts of three shots, then one laser.
//
// Fields used:
// aux_s1  firing count: the gun counts up from 1, the laser down from its
//         start value (0 idle)
// bend    firing chances counted 0-3
// aux_i4  1 while the laser's live beam is out (ends the aiming line)
// Beam bullet (the shared beam kind 9): work_a its width (0 the aiming line),
// work_j, work_k its mount along and across the emitter's angle.
#include "core/dispatch_stage4.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "enemies/stage4/area42.h"
#include "enemies/stage4/area42_escort.h"
#include "front/sound.h"
#include "player/player.h"

namespace {

constexpr int32_t CHANCES_PER_ROUND = 4;     // three bursts, then the laser
constexpr int32_t LASER_CHANCE = 3;
constexpr int32_t GUN_STOP = 50;
constexpr double GUN_MUZZLE = 18.0;
constexpr double SHOT_SPEED = 1.6;
constexpr double GUN_RECOIL = 3.0;
constexpr int32_t LASER_CHARGE = 90;         // eased on the lower difficulties
constexpr int32_t LASER_FIRES_AT = 50;
constexpr double LASER_MOUNT = 40.0;
constexpr int32_t BEAM_KIND = 9;
constexpr double BEAM_SPEED = 15.0;
constexpr int32_t AIMING_LINE = 0;
constexpr int32_t LIVE_BEAM_WIDTH = 64;
constexpr double LASER_RECOIL = 12.0;

bool faces_right(int16_t facing) { return facing >= 2; }

// The drawn angle of a piece that aims along base_angle, turned over while
// the machine faces right.
double drawn_angle(double aim, int16_t facing)
{
    return wrap_angle_f(aim + (faces_right(facing) ? 512.0 : 0.0));
}

double angle_to_player(const PartRecord* p)
{
    return angle_to(p->x, p->y + p->body_dy, player_hit_circle_x(0), player_hit_circle_y(0));
}

// A firing chance: every 240 frames (scaled) once the part may fire. Each
// chance is counted, 0-3 around.
bool firing_chance(PartRecord* p, int32_t* chance)
{
    if (p->ticks % scale_by_difficulty(2, 240, 0) != 0 || !part_ready_to_fire(30, 2, p))
        return false;
    *chance = p->bend;
    if (++p->bend >= CHANCES_PER_ROUND) p->bend = 0;
    return true;
}

// ---------------------------------------------------------------- limbs

struct LimbSwing {
    double forward, backward, idle, step;
};
constexpr LimbSwing LIMB_SWING[] = {
    {384, 256, 320, 3.0},  // root
    {288, 128, 208, 4.5},  // middle
    {256, 128, 192, 6.0},  // end
};

// The segments trail behind when the machine speeds forward and swing ahead
// when it is pushed back.
void run_limb(PartRecord* p, const ObjectRecord* owner)
{
    int16_t before = p->facing;
    p->facing = owner->facing_row;
    if (p->image == ESCORT_LIMB_ROOT) follow_owner(p);
    else follow_owner_part(p);
    if (faces_right(before) != faces_right(p->facing))
        p->angle = wrap_angle_f(512.0 - wrap_angle_f(p->angle + 512.0));
    const LimbSwing& s = LIMB_SWING[p->image];
    bool right = faces_right(p->facing);
    double ahead = right ? owner->vx : -owner->vx;
    double u = ahead > 0.8 ? s.forward : ahead < -0.8 ? s.backward : s.idle;
    if (p->facing == 3) u = wrap_angle_f(wrap_angle_f(512.0 - u) + 512.0);
    double step = std::fabs(angle_diff_f(u, p->angle)) > 16.0 ? s.step : 1.0;
    p->angle = turn_towards(u, p->angle, step);
}

void run_tip(PartRecord* p)
{
    follow_owner_part(p);
    apply_part_recoil(p);
    if (p->ticks % 3 == 0 && ++p->image > ESCORT_LIMB_TIP_LAST) p->image = ESCORT_LIMB_TIP;
    const PartRecord* parent = p->parent;
    if (parent) p->angle = drawn_angle(parent->angle, parent->facing);
}

// ---------------------------------------------------------------- gun arm

// The arc the gun may aim in: ahead of the machine, on its side.
double aim_arc(const PartRecord* p, const ObjectRecord* owner, double a)
{
    if (faces_right(p->facing)) return clamp_angle(a, owner->angle, 832, 192);
    return clamp_angle(a, owner->angle, 320, 704);
}

void run_upper_arm(PartRecord* p, double c)
{
    follow_owner(p);
    apply_part_bob_and_recoil(p, 0, 2.0);
    if (p->facing % 3 != 0) {
        p->base_angle = 256.0;
    } else {
        double held = faces_right(p->facing) ? c + 128.0 : c - 128.0;
        p->base_angle = turn_towards(wrap_angle_f(held), p->base_angle, 2.0);
    }
    p->angle = drawn_angle(p->base_angle, p->facing);
}

void fire_homing_shot(PartRecord* p)
{
    double mx = rotate_x(p->x, GUN_MUZZLE, 0.0, p->base_angle);
    double my = rotate_y(p->y + p->body_dy, GUN_MUZZLE, 0.0, p->base_angle);
    spawn_bullet(AREA42_BULLET_HOMING, p->owner->slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                 BULLET_ARMED, 0, mx, my, SHOT_SPEED, (int32_t)p->base_angle, -1.0);
    p->recoil = GUN_RECOIL;
}

// Three shots 20 frames apart on each of three chances in four.
void run_gun(PartRecord* p, double c)
{
    follow_owner_part(p);
    apply_part_recoil(p);
    mirror_part_angle_to_facing(p);
    int32_t chance = 0;
    if (firing_chance(p, &chance) && p->aux_s1 == 0 && chance < LASER_CHANCE) p->aux_s1 = 1;
    if (p->aux_s1 > 0) {
        p->aux_s1++;
        if (p->aux_s1 == 5 || p->aux_s1 == 25 || p->aux_s1 == 45) fire_homing_shot(p);
        if (p->aux_s1 == GUN_STOP) p->aux_s1 = 0;
    }
    p->base_angle = turn_towards(c, p->base_angle, 4.8);
    p->angle = drawn_angle(p->base_angle, p->facing);
}

// ---------------------------------------------------------------- laser

// A beam held by the emitter; the beam kind keeps it on the emitter's aim.
void fire_beam(PartRecord* p, int32_t width)
{
    double mx = rotate_x(p->x, LASER_MOUNT, 0.0, p->angle);
    double my = rotate_y(p->y + p->body_dy, LASER_MOUNT, 0.0, p->angle);
    EnemyBulletRecord* beam = spawn_bullet(BEAM_KIND, p->owner->slot, BULLET_GIVEN_SPEED,
                                           BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, mx, my,
                                           BEAM_SPEED, (int32_t)p->angle, -1.0);
    if (!beam) return;
    beam->owner = p;
    beam->work_a = width;
    beam->work_j = LASER_MOUNT;
    beam->work_k = 0.0;
}

// On the fourth chance: an aiming line, 40 frames later the live beam. The
// emitter keeps the aim it had when the line came out.
void run_laser(PartRecord* p)
{
    follow_owner(p);
    apply_part_bob_and_recoil(p, 1, 0.0);
    int32_t start = ease_for_low_difficulty(LASER_CHARGE);
    int32_t chance = 0;
    if (firing_chance(p, &chance) && p->aux_s1 == 0 && chance == LASER_CHANCE)
        p->aux_s1 = (int16_t)start;
    if (p->aux_s1 > 0) {
        if (p->aux_s1 == start) {
            request_se(SE_ENEMY_CHARGE);
            fire_beam(p, AIMING_LINE);
        }
        if (p->aux_s1 == LASER_FIRES_AT) {
            p->aux_i4 = 1;
            request_se(SE_ENEMY_BEAM1);
            fire_beam(p, LIVE_BEAM_WIDTH);
            p->recoil = LASER_RECOIL;
        }
        p->aux_s1--;
    } else {
        p->aux_i4 = 0;
        p->base_angle = angle_to_player(p);
    }
}

void set_up(PartRecord* p)
{
    p->state = STATE_ACTIVE;
    switch (p->image) {
    case ESCORT_LIMB_ROOT:
    case ESCORT_LIMB_MIDDLE:
    case ESCORT_LIMB_END:
        p->view_margin = 16.0;
        if (faces_right(p->facing)) p->angle = wrap_angle_f(p->angle + 512.0);
        break;
    case ESCORT_LIMB_TIP:
    case ESCORT_LIMB_TIP_LAST:
        p->view_margin = 32.0;
        p->scale = 100.0;
        p->blend = 1;
        p->blend_param = 255;
        break;
    case ESCORT_UPPER_ARM:
        p->base_angle = 256.0;
        p->view_margin = 16.0;
        break;
    case ESCORT_GUN: p->view_margin = 16.0; break;
    default: p->view_margin = 0.0; break;
    }
}

}  // namespace

void part_area42_kind32(PartRecord* p)
{
    if (p->state >= STATE_DYING) {
        p->state = STATE_FREE;
        return;
    }
    ObjectRecord* owner = p->owner;
    if (!owner) return;
    if (p->state == STATE_NEW) {
        set_up(p);
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    switch (p->image) {
    case ESCORT_LIMB_ROOT:
    case ESCORT_LIMB_MIDDLE:
    case ESCORT_LIMB_END: run_limb(p, owner); break;
    case ESCORT_LIMB_TIP:
    case ESCORT_LIMB_TIP_LAST: run_tip(p); break;
    case ESCORT_UPPER_ARM:
    case ESCORT_GUN: {
        p->facing = owner->facing_row;
        double c = aim_arc(p, owner, angle_to_player(p));
        if (p->image == ESCORT_UPPER_ARM) run_upper_arm(p, c);
        else run_gun(p, c);
        break;
    }
    case ESCORT_LASER_EMITTER: run_laser(p); break;
    default: break;
    }
}
