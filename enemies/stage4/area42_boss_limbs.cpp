// Area 42 final boss: the legs of the first form and the arms of both forms.
// The legs step from the body's motion through the shared leg routine, make
// the body pause between steps and carry it at its standing height. The
// near arm runs the attack cycle: it picks the near hand weapon's mode or
// orders the far arm to punch; the far arm winds up and strikes, which
// launches its rifle as a rocket fist.
//
// Fields used:
// Leg words: mirror_angle the segment (0 thigh, 1 shin, 2 foot); the thigh's
// aux_s1 the step pause and the shin's bend the step lift, both kept by the
// shared leg routine; the foot's aux_d4 its reach to the ground.
// Arm words: aux_s1 the forearm's attack mode (far: 1 wind-up, 2 strike;
// near: 1 gatling, 2 cluster, 3 shotgun), copied to the upper arm; bend the
// far forearm's counted frames, or the near one's cycle ticks; mirror_angle
// the near forearm's next attack slot; aux_i3 the rifle's hold on the aim;
// aux_d1 the far arm's wind-up or strike angle.
// Legs and arms: aux_b1 1 marks a crushing piece (read only by the crushing
// test, which this boss does not run); a near arm's aux_d4 0 at set-up.
// Owner: counter_a the lasers (and small cannon) busy; step, the second
// form's phase (area42_boss.h): the near arm's cycle runs while A42_2_CHASE or
// A42_2_FINAL_CHASE, and the final chase has no punch.
#include "core/dispatch_stage4.h"

#include "core/angles.h"
#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "enemies/stage4/area42_boss.h"
#include "player/player.h"

enum { SEGMENT_THIGH = 0, SEGMENT_SHIN = 1, SEGMENT_FOOT = 2 };
constexpr int16_t STATE_LOOSE = 4;
constexpr int16_t RAISED_LIFT = -250;   // the legs stand raised until the lift is up
constexpr double FOOT_REACH = 40.0;
constexpr int16_t MODE_GATLING = 1, MODE_CLUSTER = 2, MODE_SHOTGUN = 3;
constexpr int16_t MODE_WIND_UP = 1, MODE_STRIKE = 2;
constexpr int32_t WIND_UP_FRAMES = 64;
constexpr int16_t PUNCH_BAR = 50;       // the first form punches while its gauge is this full

// ---------------------------------------------------------------- legs

static bool faces_right(const ObjectRecord* o) { return o->facing_row >= 2; }

static void set_up_leg(PartRecord* p)
{
    static const HitCircle CIRCLES[3][3] = {
        {{32, 0, 0}, {28, 47, -4}, {22, 92, 0}},
        {{44, 18, 9}, {31, 78, -3}, {25, 130, -2}},
        {{16, 31, -20}, {20, 26, 22}, {25, 20, 20}},
    };
    int32_t s = p->image % 3;
    if (s < 0) s = 0;
    p->state = STATE_ACTIVE;
    p->mirror_angle = p->image;
    p->aux_d4 = s == SEGMENT_FOOT ? FOOT_REACH : 0.0;
    a42_set_up_armour(p, CIRCLES[s], 3, s == SEGMENT_FOOT ? 128.0 : 160.0);
    p->aux_b1 = 1;
    p->roll_phase = (int16_t)p->angle;
}

// One step of a leg segment, then the legs held raised while the lift has
// not yet brought the player up.
void part_area42_kind24_helper(PartRecord* p, ObjectRecord* owner, int32_t lift_step)
{
    bend_leg_part(p, owner, 24, 256, 384, -96, lift_step, 16, 24, 0);
    if (area_event_value >= AREA42_LIFT_ARRIVED || p->image % 3 != SEGMENT_FOOT) return;
    p->body_dy = RAISED_LIFT;
    if (p->parent) {
        p->parent->body_dy = RAISED_LIFT;
        if (p->parent->parent) p->parent->parent->body_dy = RAISED_LIFT;
    }
}

// The collapse: the thigh swings down, the shin falls like a pendulum.
static void swing_loose(PartRecord* p, ObjectRecord* o)
{
    if (!p->parent) follow_owner(p);
    int32_t s = p->image % 3;
    if (s == SEGMENT_THIGH) {
        p->angle = turn_towards(faces_right(o) ? 0.0 : 512.0, p->angle, 2.0);
    } else if (s == SEGMENT_SHIN) {
        swing_part_on_arc(p, (int32_t)p->offset_x + 40, 10, faces_right(o) ? 512.0 : 0.0, 0);
    }
}

void part_area42_kind24(PartRecord* p)
{
    ObjectRecord* o = p->owner;
    if (!o || a42_freed_with_first_form(p)) return;
    if (p->state == STATE_NEW) set_up_leg(p);
    if (p->state == STATE_ACTIVE || p->state == STATE_DYING) {
        p->facing = 0;
        p->image = p->mirror_angle;
        bool foot = p->image % 3 == SEGMENT_FOOT;
        if (foot) {
            p->hit_dy[0] = -20;
            p->hit_dy[2] = 20;
        }
        part_area42_kind24_helper(p, o, o->vx < 0.0 ? 128 : 96);
        if (p->state == STATE_DYING && o->state >= 4) {
            p->ticks = 0;
            p->state = STATE_LOOSE;
        }
        if (foot) p->angle = 256.0;
    }
    if (p->state == STATE_LOOSE) swing_loose(p, o);
}

// ---------------------------------------------------------------- arms

static bool is_near(const PartRecord* p) { return p->bright >= 255; }

static void set_up_arm(PartRecord* p)
{
    static const HitCircle CIRCLES[4] = {{16, 0, 0}, {16, 27, 0}, {16, 54, 0}, {16, 81, 0}};
    p->state = STATE_ACTIVE;
    p->hit_mode = HIT_NEITHER;
    p->view_margin = 160.0;
    p->contact = 1;
    if (is_near(p)) {
        a42_set_up_armour(p, CIRCLES, p->image == 0 ? 3 : 4, 160.0);
        p->aux_d4 = 0.0;
    }
    p->aux_b1 = 1;
}

static void turn(PartRecord* p, double target, double step)
{
    p->angle = turn_towards(wrap_angle_f(target), p->angle, step);
}

static void upper_arm(PartRecord* p, ObjectRecord* o)
{
    if (!a42_is_first_form(o) && area_scratch_a[0] == 0.0) {
        follow_owner_eased(p, 5);
        apply_part_bob_and_recoil(p, 1, 0.0);
    } else {
        follow_owner(p);
        apply_part_bob_and_recoil(p, 1, 8.0);
    }
    if (!is_near(p)) {
        if (p->aux_s1 == 0) turn(p, 192.0, 4.0);
        else if (p->aux_s1 == MODE_WIND_UP) turn(p, p->aux_d1 - 384.0, 2.0);
        else turn(p, p->aux_d1, 12.0);
        return;
    }
    double a = angle_to(p->x, p->y + p->body_dy, player_hit_circle_x(0), player_hit_circle_y(0));
    if (p->aux_s1 != 0) {
        turn(p, a - 256.0, 2.0);
        return;
    }
    bool busy = o->counter_a != 0 || a42_trigger(o, false, A42_A_FOREARM) != 0;
    turn(p, busy ? 160.0 : 192.0, 2.0);
}

static void far_forearm(PartRecord* p, ObjectRecord* o, double aim)
{
    switch (p->aux_s1) {
    case 0:
        turn(p, 384.0, 6.0);
        p->bend = 0;
        p->aux_d1 = wrap_angle_f((a42_is_first_form(o) ? 352.0 : aim) + 64.0);
        break;
    case MODE_WIND_UP:
        turn(p, p->aux_d1, 2.0);
        if (p->angle >= p->aux_d1) p->bend++;
        if (p->bend > WIND_UP_FRAMES) {
            p->aux_d1 = aim;
            p->aux_s1 = MODE_STRIKE;
            p->bend = 0;
        }
        break;
    case MODE_STRIKE:
        turn(p, p->aux_d1, 9.0);
        if (p->angle == p->aux_d1) p->bend++;
        break;
    default:
        break;
    }
    if (p->parent) p->parent->aux_d1 = p->aux_d1;
}

// At each beat of the cycle the next of four slots picks an attack, unless
// one is under way, a laser or the small cannon is busy, or it is the
// fight's first beat.
static void pick_attack(PartRecord* p, ObjectRecord* o)
{
    PartRecord* far = a42_part(o, false, A42_A_FOREARM);
    if (p->aux_s1 == 0 && o->counter_a == 0 && p->bend >= 1) {
        int32_t slot = p->mirror_angle + 1;
        bool punch = false;
        if (a42_is_first_form(o)) {
            if (slot == 1) p->aux_s1 = MODE_GATLING;
            else if (slot == 3) p->aux_s1 = MODE_CLUSTER;
            else if (slot == 4 || boss_bar_length < PUNCH_BAR) p->aux_s1 = MODE_SHOTGUN;
            else punch = true;
        } else {
            if (slot == 1) p->aux_s1 = MODE_GATLING;
            else if (slot == 3) p->aux_s1 = MODE_SHOTGUN;
            else punch = o->step != A42_2_FINAL_CHASE;
        }
        if (punch) {
            p->aux_s1 = 0;
            if (far) far->aux_s1 = MODE_WIND_UP;
        }
        p->mirror_angle = slot % 4;
    }
    p->bend++;
    if (p->bend > 999) p->bend = 0;
}

static void near_forearm(PartRecord* p, ObjectRecord* o, double aim)
{
    bool first = a42_is_first_form(o);
    bool cycle = first || o->step == A42_2_CHASE || o->step == A42_2_FINAL_CHASE;
    if (cycle && p->ticks % scale_by_difficulty(2, 260, 0) == scale_by_difficulty(2, 40, 0) &&
        area_event_value >= AREA42_LIFT_ARRIVED)
        pick_attack(p, o);
    if (p->aux_s1 == 0) {
        bool busy = o->counter_a != 0 || a42_trigger(o, false, A42_A_FOREARM) != 0;
        if (!first && o->step < 0) busy = false;
        turn(p, busy ? 256.0 : 384.0, 6.0);
    } else if (p->aux_i3 == 0) {
        turn(p, p->aux_s1 == MODE_CLUSTER ? 512.0 : aim, 4.0);
    }
}

static void forearm(PartRecord* p, ObjectRecord* o)
{
    p->facing = 0;
    follow_owner_part(p);
    apply_part_recoil(p);
    double aim = angle_to(p->x, p->y + p->body_dy, player_hit_circle_x(0), player_hit_circle_y(0));
    aim = clamp_angle(aim, 0, 288, 704);
    if (is_near(p)) near_forearm(p, o, aim);
    else far_forearm(p, o, aim);
    if (p->parent) p->parent->aux_s1 = p->aux_s1;
}

// The owner is beaten: the arms hang down.
static void hang(PartRecord* p)
{
    p->facing = 0;
    if (p->image == 1) {
        follow_owner_part(p);
        apply_part_recoil(p);
        turn(p, 256.0, 6.0);
    } else {
        follow_owner(p);
        apply_part_bob_and_recoil(p, 1, 8.0);
        turn(p, 128.0, 6.0);
    }
}

void part_area42_kind25(PartRecord* p)
{
    ObjectRecord* o = p->owner;
    if (!o) return;
    if (p->state == STATE_NEW) set_up_arm(p);
    if (p->state == STATE_ACTIVE) {
        if (p->image == 1) forearm(p, o);
        else upper_arm(p, o);
    } else if (p->state >= STATE_DYING) {
        hang(p);
    }
    a42_freed_with_first_form(p);
}
