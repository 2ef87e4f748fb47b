// The heavy walkers' big launchers, each drawn in two halves: the missile pod
// that fires volleys of four destroyable missiles, and the twin beam cannon
// that sights with a thin line and then fires a wide beam along it. The
// cover half (image 1) only holds straight ahead; image 0 aims and fires.
//
// Fields used:
//   missile pod (part)
//     aux_s1        frames of the volley (0 idle)
//     mirror_angle  launch steps of the volley (missiles on 1-4, over at 6)
//     bend          spread of the next missile off the aim, 0-6, carried
//                   from volley to volley
//   beam cannon (part)
//     aux_s1        the command, counting down from 120 (0 idle); the beam
//                   fires at 70 and its strength follows the command
//     mirror_angle  1 once this command's sighting line is out
//   beam (bullet kind 9)
//     work_a     0 the sighting line, else the firing beam's width
//     work_g     the beam's reach; set here, but the beam starts its own
//                reach at 0 on its first frame
//     work_j/k   mount point on the cannon: along and across its barrel
#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/dispatch_standard.h"
#include "core/part_motion.h"
#include "core/sight.h"
#include "front/sound.h"
#include "player/missiles/missiles.h"
#include "player/player.h"

constexpr int32_t MISSILE_KIND_POD = 3;
constexpr int32_t BULLET_KIND_BEAM = 9;
constexpr double LAUNCHER_TURN = 4.8;
constexpr double LAUNCHER_RECOIL = 6.0;

struct Launcher {
    double radius;
    double side;                // aim base and muzzle lie this far to the facing side
    int16_t arc_left[2];        // aim sector around the body angle, facing left
    int16_t arc_right[2];       // and facing right
    int32_t lift;               // aim raised above the direct line, in 1024ths
};

static const Launcher POD = {64.0, 2.0, {448, 704}, {832, 1088}, 32};
static const Launcher CANNON = {80.0, 9.0, {320, 704}, {832, 1216}, 0};

constexpr double POD_MUZZLE = 58.0;
constexpr int32_t POD_LAST_MISSILE = 5;    // the fifth step of a volley launches nothing
constexpr int32_t POD_VOLLEY_END = 6;
constexpr int32_t POD_MAX_SPREAD = 6;
constexpr double BEAM_MOUNT_ALONG = 40.0;
constexpr double BEAM_LENGTH = 80.0;
constexpr double BEAM_SPEED = 15.0;
constexpr int32_t BEAM_SIGHTING = 0;       // the thin line that shows where it will fire
constexpr int32_t BEAM_FIRING_WIDTH = 18;
constexpr int16_t BEAM_FIRE_AT = 70;       // command value at which the beam itself starts

// The point `along` px ahead and `across` px to the side of the launcher
// (its body offset included), turned by its working angle.
static void launcher_point(const PartRecord* part, double along, double across, double* x,
                           double* y)
{
    *x = rotate_x(part->x, along, across, part->base_angle);
    *y = rotate_y(part->y + part->body_dy, along, across, part->base_angle);
}

// One frame of either half: placed on the body; the cover half holds
// straight ahead. For the aiming half the target sector c of this frame is
// returned (fire_timer is cleared while the player is out of sight);
// false for the cover half, a part being freed, or no owner.
static bool launcher_frame(PartRecord* part, const Launcher* l, double* c)
{
    ObjectRecord* o = part->owner;
    if (part->state == STATE_DYING || !o) {
        part->state = STATE_FREE;
        return false;
    }
    if (part->state == STATE_NEW) {
        part->state = STATE_ACTIVE;
        part->view_margin = l->radius;
        if (part->image == 0) part->side_a = 1;
        else part->side_b = 1;
    }
    part->facing = o->facing_row;
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 2.0);
    double ahead = part->facing > 1 ? 0.0 : 512.0;
    if (part->image != 0) {
        part->base_angle = ahead;
        return false;
    }
    mirror_part_angle_to_facing(part);
    if (o->awareness == AWARE_UNAWARE)
        part->base_angle = turn_towards(ahead, part->base_angle, LAUNCHER_TURN);
    bool right = part->facing > 1;
    double base_x, base_y;
    launcher_point(part, 0.0, right ? l->side : -l->side, &base_x, &base_y);
    int16_t a = angle_to(base_x, base_y, player_hit_circle_x(0), player_hit_circle_y(0));
    *c = right ? clamp_angle(wrap_angle(a - l->lift), o->angle, l->arc_right[0], l->arc_right[1])
               : clamp_angle(wrap_angle(a + l->lift), o->angle, l->arc_left[0], l->arc_left[1]);
    part_fire_blocked((int32_t)*c, part);
    return true;
}

// Drawn turned half a turn while facing left.
static void launcher_draw_angle(PartRecord* part)
{
    part->angle = part->facing <= 1 ? wrap_angle_f(part->base_angle + 512.0) : part->base_angle;
}

// The fire gate both launchers share: the owner sees the player, the timer
// reaches its point in the cycle, the aim is near the target and the part is
// ready to fire again.
static bool launcher_gate(PartRecord* part, double c, int32_t cycle)
{
    return part->owner->awareness == AWARE_ALERTED &&
           part->fire_timer % scale_by_difficulty(1, cycle, 0) == scale_by_difficulty(1, 40, 0) &&
           std::fabs(angle_diff_f(c, part->base_angle)) < 64.0 &&
           part_ready_to_fire_fixed(part, cycle) && part->aux_s1 == 0;
}

static void launcher_idle_turn(PartRecord* part, double c)
{
    if (part->owner->awareness == AWARE_ALERTED)
        part->base_angle = turn_towards(c, part->base_angle, LAUNCHER_TURN);
}

// Missile pod: a volley of four missiles, one every scaled 10 frames from
// the 20th on, each a step further off the aim (0 to 6 steps, carried from
// volley to volley).
void part_set4_kind05(PartRecord* part)
{
    double c = 0.0;
    if (launcher_frame(part, &POD, &c)) {
        if (launcher_gate(part, c, 160)) {
            part->aux_s1 = 1;
            part->mirror_angle = 0;
        }
        if (part->aux_s1 > 0) {
            part->aux_s1++;
            int32_t every = scale_by_difficulty(1, 10, 0);
            if (part->aux_s1 >= 20 && part->aux_s1 % every == 0) {
                part->mirror_angle++;
                if (part->mirror_angle < POD_LAST_MISSILE) {
                    double side = part->facing > 1 ? POD.side : -POD.side;
                    double x, y;
                    launcher_point(part, POD_MUZZLE, side, &x, &y);
                    spawn_missile(MISSILE_KIND_POD, part->owner_slot, x, y,
                                  wrap_angle((int32_t)part->base_angle + part->bend));
                    part->recoil = LAUNCHER_RECOIL;
                    if (++part->bend > POD_MAX_SPREAD) part->bend = 0;
                }
                if (part->mirror_angle >= POD_VOLLEY_END) part->aux_s1 = 0;
            }
        } else {
            launcher_idle_turn(part, c);
        }
    }
    if (part->state != STATE_FREE) launcher_draw_angle(part);
}

// A kind-9 beam bullet held by the cannon: it starts at the mount point and
// follows the cannon's angle; its strength follows the cannon's command.
static void launch_cannon_beam(PartRecord* part, int32_t mode)
{
    double side = part->facing > 1 ? CANNON.side : -CANNON.side;
    double x, y;
    launcher_point(part, BEAM_MOUNT_ALONG, side, &x, &y);
    EnemyBulletRecord* b = spawn_bullet(BULLET_KIND_BEAM, part->owner_slot, BULLET_SCALED_SPEED,
                                        BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, x, y, BEAM_SPEED,
                                        (int32_t)part->base_angle, -1.0);
    if (!b) return;
    b->owner = part;
    b->work_j = BEAM_MOUNT_ALONG;
    b->work_k = side;
    b->work_g = BEAM_LENGTH;
    b->work_a = mode;
}

// Beam cannon: a sighting line on the first frame of its command, the firing
// beam when the command (counting down) reaches 70; the cannon holds its aim
// meanwhile.
void part_set4_kind18(PartRecord* part)
{
    double c = 0.0;
    if (launcher_frame(part, &CANNON, &c)) {
        if (launcher_gate(part, c, 190)) {
            part->aux_s1 = (int16_t)ease_for_low_difficulty(120);
            part->mirror_angle = 0;
        }
        if (part->aux_s1 > 0) {
            if (part->mirror_angle == 0) {
                part->mirror_angle = 1;
                request_se(SE_ENEMY_CHARGE);
                launch_cannon_beam(part, BEAM_SIGHTING);
            }
            if (part->aux_s1 == BEAM_FIRE_AT) {
                request_se(SE_ENEMY_BEAM2);
                launch_cannon_beam(part, BEAM_FIRING_WIDTH);
            }
            part->aux_s1--;
        } else {
            launcher_idle_turn(part, c);
        }
    }
    if (part->state != STATE_FREE) launcher_draw_angle(part);
}
