// Area 42 final boss: the beam-cannon frame of the second form with its small
// and great beam cannons, and the pods on the frame (a gun pod, a beam pod, a
// missile launcher, seven missile hatches and three overlay pictures). The
// frame slides in while the boss docks and starts its dash; the small cannon
// lowers and turns and starts the final chase, in which everything fires
// while the player is level with its muzzle or on its own beat.
//
// Fields used:
//   aux_s1     the countdown (or count) of one shot, 0 idle; the launcher: 1
//              turning up, then its count; a hatch: 1 opening, 2 open, 3
//              closing; the frame: a copy of the great cannon's countdown
//   bend       the cooldown before the next shot (the small cannon's wait while
//              it lowers; a hatch's frame count; the launcher's next angle step)
//   mirror_angle  the launcher's next launch point
//   aux_i4     1 while a beam is out
//   aux_d1, aux_d2  the frame's drift and fall speed once it falls away
// Owner: step, the second form's phase (area42_boss.h): the frame slides in
// while A42_2_DOCKING, then sets A42_2_DASH; the small cannon lowers while
// A42_2_CANNON_LOWERING, then sets A42_2_FINAL_CHASE, in which all fire.
#include "core/dispatch_stage4.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage4/area42_boss.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/missiles/missiles.h"
#include "player/player.h"

constexpr int16_t STATE_FALLING = 4;
constexpr int32_t EFFECT_BURST = 1;
constexpr double FRAME_SLIDE = 9.6;
constexpr double FRAME_DRIFT = 2.4;
constexpr double FRAME_FALL = 0.05999999865889549;   // 0.06 in single precision
constexpr double LEVEL = 32.0;             // the player must be this close to a muzzle's height
constexpr int32_t FIRST_SHOT_AFTER = 280;
enum { IMAGE_FRAME = 0, IMAGE_SMALL = 1, IMAGE_SMALL_WRECK = 2, IMAGE_GREAT = 3 };
enum { POD_GUN = 0, POD_BEAM = 1, POD_LAUNCHER = 2, POD_HATCH = 3, HATCH_OPEN = 6,
       POD_OVERLAY = 7 };

// One beam weapon: its muzzle height against the player, its countdown, the
// frame its beam comes on, its width and mount, and its cooldown.
struct BeamGun {
    double muzzle_dy;
    int32_t countdown;        // before easing on EASY
    int16_t beam_at;
    int32_t width;
    double along, across;
    int32_t cooldown;         // before scaling by difficulty
    double recoil;
};
static const BeamGun SMALL_CANNON = {-57.0, 90, 50, 32, 163.0, 55.0, 240, 12.0};
static const BeamGun GREAT_CANNON = {-2.0, 210, 170, 64, 187.0, 2.0, 480, 0.0};
static const BeamGun BEAM_POD = {0.0, 90, 50, 32, 88.0, 0.0, 240, 12.0};

static bool level_with_player(const PartRecord* p, double muzzle_dy)
{
    return std::fabs(p->y + muzzle_dy - player_hit_circle_y(0)) < LEVEL;
}

// The shared beam firing: a shot starts once the player is level with the
// muzzle and the cooldown is over; the aiming line comes first, the beam
// when the countdown reaches its frame.
static void fire_beam_gun(PartRecord* p, const BeamGun& g)
{
    int16_t start = (int16_t)ease_for_low_difficulty(g.countdown);
    if (p->ticks > FIRST_SHOT_AFTER && p->bend == 0 && p->aux_s1 == 0 &&
        level_with_player(p, g.muzzle_dy)) {
        p->aux_s1 = start;
        p->bend = scale_by_difficulty(2, g.cooldown, 0);
    }
    if (p->aux_s1 < 1) {
        p->aux_i4 = 0;
        if (p->bend > 0) p->bend--;
        return;
    }
    if (p->aux_s1 == start) {
        request_se(SE_ENEMY_CHARGE);
        a42_fire_beam(p, 0, g.along, g.across);
    }
    if (p->aux_s1 == g.beam_at) {
        p->aux_i4 = 1;
        request_se(SE_ENEMY_BEAM1);
        a42_fire_beam(p, g.width, g.along, g.across);
        if (g.recoil > 0.0) p->recoil = g.recoil;
    }
    p->aux_s1--;
}

static void follow_frame(PartRecord* p)
{
    follow_owner_part(p);
    apply_part_recoil(p);
}

static bool in_final_chase(const PartRecord* p)
{
    return p->owner->step == A42_2_FINAL_CHASE;
}

// ---------------------------------------------------------------- kind 31

static void set_up_cannon(PartRecord* p)
{
    static const HitCircle FRAME[6] = {{48, -99, -168}, {48, -9, -169}, {85, 90, -135},
                                       {44, -36, 170},  {35, 82, 124},  {35, 113, 186}};
    static const HitCircle SMALL[5] = {{8, -141, -56}, {9, -120, -56}, {10, -98, -56},
                                       {10, -77, -56}, {11, -53, -56}};
    static const HitCircle GREAT[2] = {{36, -152, -12}, {42, -93, -7}};
    p->state = STATE_ACTIVE;
    p->hit_mode = HIT_TOUCH_AND_SHOT;
    p->contact = 1;
    p->bright_fixed = 255;
    if (p->image == IMAGE_FRAME) {
        a42_set_up_armour(p, FRAME, 6, 256.0);
        return;
    }
    bool small = p->image == IMAGE_SMALL;
    p->hp = p->max_hp = small ? 5600 : 7200;
    set_part_score_from_hp(p, p->hp, 1);
    if (small) set_part_hit_circles(p, SMALL, 5);
    else set_part_hit_circles(p, GREAT, 2);
    p->view_margin = small ? 192.0 : 224.0;
}

// The frame slides in to dock, and once the boss is beaten and falls it
// drifts right and drops away with whatever is still on it.
static void cannon_frame(PartRecord* p)
{
    ObjectRecord* o = p->owner;
    if (p->state == STATE_ACTIVE || p->state == STATE_DYING) {
        follow_frame(p);
        if (p->state == STATE_ACTIVE && o->step == A42_2_DOCKING) {
            p->offset_x = approach(p->offset_x, FRAME_SLIDE, 0.0);
            if (p->offset_x == 0.0) o->step = A42_2_DASH;
        }
        if (p->state == STATE_DYING) {
            p->aux_d1 = FRAME_DRIFT;
            p->aux_d2 = 0.0;
            if (o->state >= STATE_FALLING) p->state = STATE_FALLING;
        }
        return;
    }
    if (p->state != STATE_FALLING) return;
    p->angle = wrap_angle_f(p->angle + 0.3);
    p->x += p->aux_d1;
    p->y += p->aux_d2;
    if (p->aux_d2 == 0.0)
        spawn_effect(EFFECT_BURST, 1, p->x, p->y, 0.0, 0, game_rand() % 1024, 1.0);
    p->aux_d2 += FRAME_FALL;
    if (is_off_screen(1, p->x, p->y, p->view_margin)) p->state = STATE_FREE;
}

static void small_cannon(PartRecord* p)
{
    ObjectRecord* o = p->owner;
    if (p->state == STATE_ACTIVE) {
        follow_frame(p);
        if (o->step == A42_2_CANNON_LOWERING) {
            p->offset_y = approach(p->offset_y, 4.0, 0.0);
            if (p->offset_y == 0.0 && ++p->bend >= 25) p->angle = turn_towards(0.0, p->angle, 1.0);
            if (p->angle == 0.0) o->step = A42_2_FINAL_CHASE;
        } else if (in_final_chase(p)) {
            p->base_angle = 512.0;
            fire_beam_gun(p, SMALL_CANNON);
        }
    } else if (p->state == STATE_DYING) {
        p->aux_s1 = 0;
        follow_frame(p);
        p->image = IMAGE_SMALL_WRECK;
        burst_explosion_large(1, 1, p->x - 80, p->y);
        p->state = STATE_FALLING;
    } else if (p->state == STATE_FALLING) {
        follow_frame(p);
    }
}

static void great_cannon(PartRecord* p)
{
    PartRecord* frame = p->parent;
    if (p->state == STATE_ACTIVE) {
        follow_frame(p);
        if (frame) p->body_dy = frame->body_dy;
        if (in_final_chase(p)) {
            p->base_angle = 512.0;
            fire_beam_gun(p, GREAT_CANNON);
        }
        if (frame) frame->aux_s1 = p->aux_s1;
    } else if (p->state >= STATE_DYING) {
        p->aux_s1 = 0;
        if (frame) frame->aux_s1 = 0;
        burst_explosion_large(1, 1, p->x - 80, p->y);
        p->state = STATE_FREE;
    }
}

void part_area42_kind31(PartRecord* p)
{
    if (!p->owner) return;
    if (p->state == STATE_NEW) set_up_cannon(p);
    if (p->image == IMAGE_FRAME) cannon_frame(p);
    else if (p->image == IMAGE_GREAT) great_cannon(p);
    else small_cannon(p);
}

// ---------------------------------------------------------------- kind 34

static void set_up_pod(PartRecord* p)
{
    static const HitCircle GUN[2] = {{11, 28, 0}, {13, 9, 0}};
    static const HitCircle BEAM[5] = {{14, 80, 0}, {14, 65, 0}, {14, 50, 0}, {14, 35, 0},
                                      {14, 20, 0}};
    static const HitCircle LAUNCHER[4] = {{7, -8, -9}, {7, -4, -23}, {6, 6, -32}, {6, 17, -40}};
    static const int32_t HP[3] = {4900, 4900, 5200};
    static const double MARGIN[3] = {64.0, 96.0, 64.0};
    static const double OVERLAY_MARGIN[3] = {48.0, 32.0, 64.0};
    p->state = STATE_ACTIVE;
    p->bright_fixed = 255;
    if (p->image <= POD_LAUNCHER) {
        p->hp = p->max_hp = HP[p->image];
        set_part_score_from_hp(p, p->hp, 1);
        if (p->image == POD_GUN) set_part_hit_circles(p, GUN, 2);
        else if (p->image == POD_BEAM) set_part_hit_circles(p, BEAM, 5);
        else set_part_hit_circles(p, LAUNCHER, 4);
        p->view_margin = MARGIN[p->image];
        p->hit_mode = HIT_TOUCH_AND_SHOT;
        p->contact = 1;
    } else if (p->image < POD_OVERLAY) {
        p->view_margin = 24.0;
    } else {
        p->view_margin = OVERLAY_MARGIN[(p->image - POD_OVERLAY) % 3];
    }
}

// The gun pod fires one shot on the eighth frame of its count.
static void gun_pod(PartRecord* p)
{
    if (p->ticks > FIRST_SHOT_AFTER && p->bend == 0 && p->aux_s1 == 0 &&
        level_with_player(p, 0.0)) {
        p->aux_s1 = 1;
        p->bend = scale_by_difficulty(2, 120, 0);
    }
    if (p->aux_s1 == 0) {
        if (p->bend > 0) p->bend--;
        return;
    }
    p->aux_s1++;
    if (p->aux_s1 == 8) {
        a42_fire_shot(p, 11, 39.0, p->angle, 2.4, true);
        p->recoil = 12.0;
    }
    if (p->aux_s1 == 16) p->aux_s1 = 0;
}

// On its beat the launcher turns up and sends six missiles in a fan from
// three points in turn, then turns back.
static void launcher(PartRecord* p)
{
    static const double FROM[3][2] = {{-112, 141}, {-107, 138}, {-102, 135}};
    const PartRecord* frame = p->parent;
    if (p->ticks > FIRST_SHOT_AFTER &&
        p->ticks % scale_by_difficulty(2, 560, 0) == scale_by_difficulty(2, 80, 0) &&
        p->aux_s1 == 0)
        p->aux_s1 = 1;
    if (p->aux_s1 == 0) {
        p->angle = turn_towards(0.0, p->angle, 8.0);
        return;
    }
    if (p->aux_s1 == 1) {
        p->angle = turn_towards(704.0, p->angle, 8.0);
        if (p->angle == 704.0) {
            p->aux_s1 = 2;
            p->bend = 0;
        }
        return;
    }
    p->aux_s1++;
    if (p->aux_s1 >= 30 && p->aux_s1 <= 60 && p->aux_s1 % 6 == 0 && frame) {
        int32_t point = p->mirror_angle >= 0 && p->mirror_angle < 3 ? p->mirror_angle : 0;
        spawn_missile(2, p->owner->slot, frame->x + FROM[point][0], frame->y + FROM[point][1],
                      wrap_angle(p->bend + 576));
        if (++p->mirror_angle >= 3) p->mirror_angle = 0;
        if (++p->bend > 6) p->bend = 0;
    }
    if (p->aux_s1 == 80) p->aux_s1 = 0;
}

// The hatches open one after another, each sends one missile straight up
// and closes again.
static void hatch(PartRecord* p)
{
    int32_t beat = scale_by_difficulty(2, 10, 0) * (p->list_pos - A42_2_A_FIRST_HATCH) +
                   scale_by_difficulty(2, 360, 0);
    if (p->ticks > FIRST_SHOT_AFTER && p->ticks % scale_by_difficulty(2, 560, 0) == beat &&
        p->aux_s1 == 0) {
        p->aux_s1 = 1;
        p->bend = 0;
    }
    switch (p->aux_s1) {
    case 1:
        if (++p->bend % 3 == 0) p->image++;
        if (p->image >= HATCH_OPEN) {
            p->aux_s1 = 2;
            p->bend = 0;
        }
        break;
    case 2:
        ++p->bend;
        if (p->bend == 16) spawn_missile(1, p->owner->slot, p->x, p->y - 6, 768);
        if (p->bend == 32) {
            p->aux_s1 = 3;
            p->bend = 0;
        }
        break;
    case 3:
        if (++p->bend % 3 == 0) p->image--;
        if (p->image <= POD_HATCH) {
            p->aux_s1 = 0;
            p->bend = 0;
        }
        break;
    default:
        break;
    }
}

// A pod that leaves the fight bursts, and takes its overlay with it.
static void burst_pod(PartRecord* p)
{
    p->aux_s1 = 0;
    p->state = STATE_FREE;
    spawn_effect(EFFECT_BURST, 1, p->x, p->y, 0.0, 0, game_rand() % 1024, 1.0);
    if (p->image > POD_LAUNCHER) return;
    PartRecord* overlay = a42_part(p->owner, false, A42_2_A_FIRST_OVERLAY + p->image);
    if (overlay) overlay->state = STATE_FREE;
}

void part_area42_kind34(PartRecord* p)
{
    if (!p->owner) return;
    if (p->state == STATE_NEW) set_up_pod(p);
    if (p->state >= STATE_DYING) {
        if (p->image >= POD_OVERLAY) p->state = STATE_FREE;
        else burst_pod(p);
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    follow_frame(p);
    if (p->parent) p->body_dy = p->parent->body_dy;
    if (!in_final_chase(p) || p->image >= POD_OVERLAY) return;
    p->base_angle = 512.0;
    if (p->image == POD_GUN) gun_pod(p);
    else if (p->image == POD_BEAM) fire_beam_gun(p, BEAM_POD);
    else if (p->image == POD_LAUNCHER) launcher(p);
    else hatch(p);
}
