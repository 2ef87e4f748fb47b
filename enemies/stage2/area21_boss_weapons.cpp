// The area-21 boss's weapons: the gun arm that sweeps bursts of six shots,
// the shield that bashes a player who walks into it, the cannon that fires
// salvos of three shells, and the mortar hatch that lobs one shell.
//
// Fields used (the body's: see area21_boss.h), gun arm (part kind 25):
//   aux_s1        the burst's clock: 0 idle, else frames on its mark (a beat
//                 every 4 from 8 on)
//   aux_d1        the aim taken when the burst began
//   bend          beats of the burst: shots on 1-6, the burst ends at 12
// shield (part kind 26):
//   aux_s1        0 guarding, 1 striking
//   bend          frames of the strike (the wind-up lasts 8, scaled by
//                 difficulty)
//   mirror_angle  0 while winding up, 1 once wound up, then counted up on
//                 each frame fully open: it bashes at 2 and closes past 32
//   aux_i3        cool-down after a strike
//   fire_timer    1 on a frame the player touches it
// cannon (part kind 27, image 1 the barrel):
//   aux_s1        the salvo's clock: 0 idle, else frames since it began
//   bend          shells of the salvo (it ends at 3)
// mortar hatch (part kind 28):
//   aux_s1        0 idle, 1 asked by the body, 2 firing
//   bend          frames since it began to open (fires at 25, ends at 30)
#include "core/dispatch_stage2.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/hits.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/sight.h"
#include "core/view.h"
#include "enemies/stage2/area21_boss.h"
#include "player/player.h"

// The direction from the part (with its bob) to the player's first hit circle.
static double angle_to_player(const PartRecord* part)
{
    return angle_to(part->x, part->y + part->body_dy, player_hit_circle_x(0),
                    player_hit_circle_y(0));
}

// A point along the part's working angle (and across it), from its bobbed
// position.
static void muzzle_point(const PartRecord* part, double along, double across, double* x,
                         double* y)
{
    *x = rotate_x(part->x, along, across, part->base_angle);
    *y = rotate_y(part->y + part->body_dy, along, across, part->base_angle);
}

// ---- Gun arm ----------------------------------------------------------------

constexpr int32_t GUN_SHOT_KIND = 3;
constexpr double GUN_SHOT_SPEED = 3.0;
constexpr double GUN_MUZZLE = 40.0;
constexpr int32_t GUN_SHOTS = 6;
constexpr int32_t GUN_BURST_END = 12;

static void fire_gun_burst(PartRecord* part, ObjectRecord* owner, bool right)
{
    double aim = right ? clamp_angle(part->aux_d1, owner->angle, 896, 128)
                       : clamp_angle(part->aux_d1, owner->angle, 384, 640);
    part->base_angle = turn_towards(aim, part->base_angle, 8.0);
    // The burst only goes on while the barrel is on its mark.
    if (part->base_angle != aim) return;
    part->aux_s1++;
    if (part->aux_s1 < 8 || part->aux_s1 % 4 != 0) return;
    part->bend++;
    if (part->bend >= 1 && part->bend <= GUN_SHOTS) {
        double mx, my;
        muzzle_point(part, GUN_MUZZLE, 0.0, &mx, &my);
        spawn_bullet(GUN_SHOT_KIND, owner->slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                     BULLET_ARMED, 2, mx, my, GUN_SHOT_SPEED, part->base_angle, -1.0);
        part->recoil = 6.0;
    }
    if (part->bend >= GUN_BURST_END) part->aux_s1 = 0;
}

void part_area21_kind25(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    if (!owner) return;
    if (part->state == STATE_NEW) {
        part->view_margin = 64.0;
        part->state = STATE_ACTIVE;
        part->image = 0;
        return;
    }
    if (part->state >= STATE_DYING) {
        part->state = STATE_FREE;
        return;
    }
    part->facing = owner->facing_row;
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 0.0);
    mirror_part_angle_to_facing(part);
    bool right = area21_faces_right(owner);
    double rest = right ? 64.0 : 448.0;
    if (owner->awareness == AWARE_UNAWARE) part->base_angle = turn_towards(rest, part->base_angle, 4.8);
    double mx, my;
    muzzle_point(part, GUN_MUZZLE, 0.0, &mx, &my);
    double aim = right ? clamp_angle(angle_to_player(part), owner->angle, 0, 128)
                       : clamp_angle(angle_to_player(part), owner->angle, 384, 512);
    part_fire_blocked((int32_t)aim, part);

    bool owner_idle = owner->awareness == AWARE_ALERTED && owner->step == A21_HOP_NONE &&
                      !owner->airborne && !owner->walk_flag[0] && owner->counter_a == 0;
    if (owner_idle &&
        part->fire_timer % scale_by_difficulty(2, 160, 0) == scale_by_difficulty(2, 80, 0) &&
        part_ready_to_fire(160, 2, part) && !is_off_screen(1, mx, my, 16.0) && part->aux_s1 == 0) {
        part->aux_d1 = aim;
        part->aux_s1 = 1;
        part->bend = 0;
    }
    if (owner->airborne || owner->walk_flag[0]) part->fire_timer--;

    if (part->aux_s1 > 0 && !area_cleared) {
        fire_gun_burst(part, owner, right);
    } else if (owner->awareness == AWARE_ALERTED) {
        bool stand_aside = owner->counter_b != 0 || owner->counter_a % 10 != 0;
        part->base_angle = turn_towards(stand_aside ? rest : aim, part->base_angle, 6.4);
    }
    part->angle = right ? part->base_angle : wrap_angle_f(part->base_angle + 512.0);
}

// ---- Shield -----------------------------------------------------------------

constexpr int32_t SHIELD_OPEN_IMAGE = 6;
constexpr int16_t SHIELD_STRIKE_DAMAGE = 64;
constexpr int32_t SHIELD_STRIKE_END = 32;
constexpr int32_t SHIELD_COOL_DOWN = 128;

static void set_up_shield(PartRecord* part)
{
    static const int16_t circles[5][3] = {
        {15, -144, 16}, {15, -112, 16}, {15, -80, 16}, {15, -48, 16}, {15, -16, 16}};
    part->image = 0;
    part->view_margin = 160.0;
    part->state = STATE_ACTIVE;
    part->hit_mode = HIT_TOUCH_AND_SHOT;
    part->contact = 2;
    part->hp = -1;
    set_part_circles(part, circles, 5);
}

static void guard(PartRecord* part, const ObjectRecord* owner, bool right)
{
    double px = player_hit_circle_x(0);
    double target;
    if (right) {
        target = part->x > px ? owner->angle : clamp_angle(angle_to_player(part), owner->angle, 0, 96);
    } else {
        target = part->x < px ? wrap_angle_f(owner->angle + 512.0)
                              : clamp_angle(angle_to_player(part), owner->angle, 416, 512);
    }
    part->base_angle = turn_towards(target, part->base_angle, 8.0);
    part->hit_mode = HIT_NEITHER;
    part->contact_value = 0;
    part->bend = 0;
    if (part->ticks % 4 == 0 && part->image > 0) part->image--;
}

// The strike: after a wind-up the shield swings open, bashes once on the
// second frame fully open, and closes after a cool-down is set.
static void strike(PartRecord* part)
{
    part->bend++;
    part->hit_mode = HIT_NEITHER;
    part->contact_value = 0;
    if (part->bend == scale_by_difficulty(2, 8, 0)) part->mirror_angle = 1;
    if (part->mirror_angle < 1) return;
    if (part->image < SHIELD_OPEN_IMAGE && part->ticks % 3 == 0) part->image++;
    if (part->image < SHIELD_OPEN_IMAGE) return;
    part->mirror_angle++;
    if (part->mirror_angle == 2) {
        part->hit_mode = HIT_TOUCH_ONLY;
        part->contact_value = SHIELD_STRIKE_DAMAGE;
        part_destroys_touching_objects(part, SHIELD_STRIKE_DAMAGE);
    }
    if (part->mirror_angle > SHIELD_STRIKE_END) {
        part->aux_s1 = 0;
        part->bend = 0;
        part->aux_i3 = SHIELD_COOL_DOWN;
    }
}

void part_area21_kind26(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    if (!owner) return;
    if (part->state == STATE_NEW) {
        set_up_shield(part);
        return;
    }
    if (part->state >= STATE_DYING) {
        part->state = STATE_FREE;
        return;
    }
    if (part->aux_i3 > 0) part->aux_i3--;
    part->facing = owner->facing_row;
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 0.0);
    if (owner->facing_row % 3 != 0) {
        part->aux_s1 = 0;
        part->bend = 0;
    }
    mirror_part_angle_to_facing(part);
    bool right = area21_faces_right(owner);
    if (part->aux_s1 == 0) guard(part, owner, right);
    else strike(part);
    part->angle = right ? part->base_angle : wrap_angle_f(part->base_angle + 512.0);

    // The fire timer serves as the touch flag of this frame.
    part->fire_timer = 0;
    if (part->aux_s1 == 0 && owner->counter_a == 0 && part_hits_player(part) >= -1)
        part->fire_timer = 1;
    if (owner->awareness == AWARE_ALERTED && part->fire_timer == 1 && !area_cleared &&
        part->bend == 0 && part->aux_i3 == 0 && part->image == 0) {
        part->aux_s1 = 1;
        part->mirror_angle = 0;
    }
}

// ---- Cannon -----------------------------------------------------------------

constexpr int32_t SHELL_KIND = 16;
constexpr double SHELL_SPEED = 2.1;
constexpr int32_t SALVO_SHELLS = 3;

static void run_barrel(PartRecord* part, ObjectRecord* owner, bool right, double t)
{
    follow_owner_part(part);
    apply_part_recoil(part);
    mirror_part_angle_to_facing(part);
    part_fire_blocked((int32_t)t, part);
    if (owner->awareness == AWARE_ALERTED && !walk_blocked(owner) &&
        part->fire_timer % scale_by_difficulty(2, 90, 0) == 0 &&
        std::fabs(angle_diff_f(part->base_angle, t)) <= 64.0 && part_ready_to_fire(40, 2, part) &&
        part->aux_s1 == 0)
        part->aux_s1 = 1;
    if (part->aux_s1 > 0 && !area_cleared) {
        part->aux_s1++;
        if (part->aux_s1 % scale_by_difficulty(2, 30, 0) == 0 && part->bend < SALVO_SHELLS) {
            double mx, my;
            muzzle_point(part, 42.0, right ? 5.0 : -5.0, &mx, &my);
            spawn_bullet(SHELL_KIND, owner->slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                         BULLET_ARMED, 2, mx, my, SHELL_SPEED, part->base_angle, 192.0);
            part->recoil = 6.0;
            part->bend++;
        }
        if (part->bend >= SALVO_SHELLS) part->aux_s1 = part->bend = 0;
    }
    if (owner->awareness == AWARE_ALERTED)
        part->base_angle = turn_towards(t, part->base_angle, part->aux_s1 > 0 ? 1.6 : 4.8);
}

void part_area21_kind27(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    if (!owner) return;
    if (part->state == STATE_NEW) {
        part->state = STATE_ACTIVE;
        if (part->image == 0) part->base_angle = 256.0;
        part->view_margin = 64.0;
        return;
    }
    if (part->state >= STATE_DYING) {
        part->state = STATE_FREE;
        return;
    }
    // Base and barrel turn with the body, so the barrel keeps its place on
    // the base on either side.
    part->facing = owner->facing_row;
    bool right = area21_faces_right(owner);
    double t = right ? 0.0 : 512.0;
    if (owner->awareness <= AWARE_AWARE) {
        t = right ? clamp_angle(angle_to_player(part), owner->angle, 896, 192)
                  : clamp_angle(angle_to_player(part), owner->angle, 320, 640);
    }
    if (part->image == 0) {
        follow_owner(part);
        apply_part_bob_and_recoil(part, 0, 0.0);
        if (owner->facing_row % 3 != 0) part->base_angle = 256.0;
        else part->base_angle = turn_towards(wrap_angle_f(t + (right ? 256.0 : -256.0)),
                                             part->base_angle, 2.0);
    } else {
        run_barrel(part, owner, right, t);
    }
    part->angle = right ? wrap_angle_f(part->base_angle + 512.0) : part->base_angle;
}

// ---- Mortar hatch -----------------------------------------------------------

constexpr int32_t MORTAR_SHELL_KIND = 17;
constexpr double MORTAR_SHELL_SPEED = 7.2;
constexpr int32_t MORTAR_OPEN_IMAGE = 3;
constexpr int32_t MORTAR_FIRE_COUNT = 25;
constexpr int32_t MORTAR_END_COUNT = 30;

void part_area21_kind28(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    if (!owner) return;
    if (part->state == STATE_NEW) {
        static const int16_t circles[5][3] = {
            {10, -12, 27}, {10, -2, 27}, {10, 8, 27}, {10, 18, 27}, {10, 28, 27}};
        part->image = 0;
        part->view_margin = 64.0;
        part->hit_mode = HIT_NEITHER;
        part->state = STATE_ACTIVE;
        part->hp = -1;
        part->contact = 0;
        set_part_circles(part, circles, 5);
        return;
    }
    if (part->state >= STATE_DYING) {
        part->state = STATE_FREE;
        return;
    }
    part->facing = owner->facing_row;
    follow_owner_part(part);
    apply_part_recoil(part);
    // Asked to fire, it waits until the gun arm is idle.
    if (part->aux_s1 == 1 && owner->counter_a < 10) {
        part->aux_s1 = 2;
        part->bend = 0;
    }
    if (part->aux_s1 == 2) {
        part->bend++;
        if (part->bend % 3 == 0 && part->image < MORTAR_OPEN_IMAGE) part->image++;
        if (part->bend == MORTAR_FIRE_COUNT && !area_cleared) {
            double mx, my;
            muzzle_point(part, 43.0, 0.0, &mx, &my);
            spawn_bullet(MORTAR_SHELL_KIND, owner->slot, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED,
                         BULLET_ARMED, 0, mx, my, MORTAR_SHELL_SPEED, part->base_angle, 192.0);
        }
        if (part->bend == MORTAR_END_COUNT) part->aux_s1 = 0;
    } else if (part->aux_s1 == 0 && part->ticks % 3 == 0 && part->image > 0) {
        part->image--;
    }
    bool right = area21_faces_right(owner);
    part->base_angle = right ? 896.0 : 640.0;
    part->angle = right ? part->base_angle : part->base_angle + 512.0;
}
