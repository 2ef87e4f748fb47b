// Area 42 final boss: the hand weapon at the end of each rifle. It takes the
// shape of the attack the near forearm picks, pulled in while it changes:
// a gatling burst, one cluster shell or a shotgun spread, each after 32
// frames of aiming with a step every 6 frames. On the far arm it stays a
// fist and flies with the rocket fist.
//
// Fields used:
// Words: bend the frames out in the current attack, mirror_angle the steps
// taken. It tells its rifle when the arm must hold its aim (aux_i3) and when
// the attack is over (bend 1).
// The rifle's words it reads: aux_s1 the attack (1 gatling, 2 cluster, 3
// shotgun) or the fist's flight (-1 out, -2 returning); aux_d1 the fist's
// speed (above 0 while it moves).
#include "core/dispatch_stage4.h"

#include "core/angles.h"
#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "enemies/stage4/area42_boss.h"

constexpr double REACH_OUT = 66.0;
constexpr double REACH_STEP = 4.0;
constexpr int32_t IMAGE_FIST = 0, IMAGE_GATLING = 1, IMAGE_GATLING_LAST = 4;
constexpr int32_t IMAGE_CLUSTER = 5, IMAGE_SHOTGUN = 6;
constexpr int32_t AIMING_FRAMES = 32;
constexpr int32_t STEP_FRAMES = 6;
constexpr int32_t GATLING_SHOTS = 16, GATLING_STEPS = 18;
constexpr int32_t BULLET_GATLING = 20, BULLET_CLUSTER = 18, BULLET_SPREAD = 3;
constexpr double RECOIL = 16.0;

static bool is_gatling_image(int32_t image)
{
    return image >= IMAGE_GATLING && image <= IMAGE_GATLING_LAST;
}

// Pulled in to reshape, then pushed out; true once out and ready.
static bool reach_out_as(PartRecord* p, bool shaped, int32_t image)
{
    if (!shaped) {
        p->offset_x = approach(p->offset_x, REACH_STEP, 0.0);
        if (p->offset_x == 0.0) p->image = image;
        return false;
    }
    p->offset_x = approach(p->offset_x, REACH_STEP, REACH_OUT);
    return p->offset_x == REACH_OUT;
}

// The attack is over (or cut by the owner's beating): the rifle hears it.
static void end_attack(PartRecord* p, PartRecord* rifle)
{
    p->bend = p->mirror_angle = 0;
    rifle->bend = 1;
}

static bool on_step(const PartRecord* p)
{
    return p->bend > AIMING_FRAMES && p->bend % STEP_FRAMES == 0;
}

static void gatling(PartRecord* p, PartRecord* rifle)
{
    if (reach_out_as(p, is_gatling_image(p->image), IMAGE_GATLING)) {
        p->bend++;
        if (p->ticks % 4 == 0 && ++p->image > IMAGE_GATLING_LAST) p->image = IMAGE_GATLING;
        if (p->bend > AIMING_FRAMES) rifle->aux_i3 = 1;
        if (p->bend > 40 && p->bend % STEP_FRAMES == 0) {
            if (p->mirror_angle < GATLING_SHOTS) {
                a42_fire_shot(p, BULLET_GATLING, 67.0, p->angle, 4.4, true);
                p->recoil = RECOIL;
                eject_casing_from_part(p, 2);
            }
            p->mirror_angle++;
        }
    }
    if (p->mirror_angle > GATLING_STEPS || p->owner->state == STATE_DYING) {
        end_attack(p, rifle);
        rifle->aux_i3 = 0;
    }
}

static void cluster(PartRecord* p, PartRecord* rifle)
{
    if (reach_out_as(p, p->image == IMAGE_CLUSTER, IMAGE_CLUSTER)) {
        p->bend++;
        if (on_step(p)) {
            if (p->mirror_angle == 1) {
                a42_fire_shot(p, BULLET_CLUSTER, 47.0, p->angle, 6.4, false);
                p->recoil = RECOIL;
            }
            p->mirror_angle++;
        }
    }
    if (p->mirror_angle > 3 || p->owner->state == STATE_DYING) end_attack(p, rifle);
}

// Seven pellets: one straight on, and three pairs 8, 16 and 24 steps off it,
// each pair slower than the last.
static void shotgun(PartRecord* p, PartRecord* rifle)
{
    if (reach_out_as(p, p->image == IMAGE_SHOTGUN, IMAGE_SHOTGUN)) {
        p->bend++;
        if (on_step(p)) {
            if (p->mirror_angle != 1) {
                p->mirror_angle++;
            } else {
                a42_fire_shot(p, BULLET_SPREAD, 43.0, p->angle, 4.0, true);
                for (int32_t k = 1; k <= 3; k++) {
                    double speed = 3.6 - 0.6 * k;
                    a42_fire_shot(p, BULLET_SPREAD, 43.0, wrap_angle_f(p->angle - 8 * k), speed,
                                  true);
                    a42_fire_shot(p, BULLET_SPREAD, 43.0, wrap_angle_f(p->angle + 8 * k), speed,
                                  true);
                }
                p->recoil = RECOIL;
                eject_casing_from_part(p, 3);
                p->mirror_angle++;
            }
        }
    }
    if (p->mirror_angle > 3 || p->owner->state == STATE_DYING) end_attack(p, rifle);
}

// The fist: held out, or flying with the rocket fist, where it hurts.
static void fist(PartRecord* p, const PartRecord* rifle, bool returning)
{
    if (returning) {
        p->offset_x = approach(p->offset_x, REACH_STEP, 0.0);
    } else {
        reach_out_as(p, p->image == IMAGE_FIST, IMAGE_FIST);
        if (rifle->aux_s1 == -1) p->contact_value = 64;
    }
    p->bend = p->mirror_angle = 0;
    p->hit_mode = rifle->aux_s1 != 0 ? HIT_TOUCH_AND_SHOT : HIT_NEITHER;
}

void part_area42_kind33(PartRecord* p)
{
    static const HitCircle HAND = {23, 0, 0};
    if (!p->owner || a42_freed_with_first_form(p)) return;
    if (p->state == STATE_NEW) {
        p->state = STATE_ACTIVE;
        a42_set_up_armour(p, &HAND, 1, 64.0);
    }
    PartRecord* rifle = p->parent;
    if ((p->state != STATE_ACTIVE && p->state != STATE_DYING) || !rifle) return;
    follow_owner_part(p);
    apply_part_recoil(p);
    p->contact_value = 0;
    switch (rifle->aux_s1) {
    case 1:
        gatling(p, rifle);
        break;
    case 2:
        cluster(p, rifle);
        break;
    case 3:
        shotgun(p, rifle);
        break;
    default:
        fist(p, rifle, rifle->aux_s1 == -2 && rifle->aux_d1 > 0.0);
        break;
    }
    p->angle = p->base_angle = rifle->angle;
}
