// The spider boss's weapons: the head (its life) with the charged double
// laser, the two cannons under it with their three-shot bursts, and the two
// hatches that throw the large shells.
//
// Head fields: aux_s1 charge (frames left; the laser's strength),
//   aux_i3 40 while charging, aux_i4 1 once the laser fires (ends the
//   sighting lines), base_angle copies the drawn angle for the beams.
// Cannon fields: base_angle aim, bend burst frames (0 none).
// Hatch fields: aux_s1 order to throw (1), bend frames since the order.
// The body's step (the attack cycle) is read: head and cannons fire only in 0.
// Beam fields (bullet kind 9): work_a 0 the sighting line, else the laser's
// width; work_j/k the muzzle on the head, along and across it.
#include "core/dispatch_stage1.h"

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/sight.h"
#include "core/view.h"
#include "enemies/stage1/area09_boss.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/indicators.h"
#include "player/player.h"

constexpr int32_t HEAD_HP = 8000;
constexpr int32_t HEAD_CHARGE = 110;        // eased on EASY and NORMAL
constexpr int32_t HEAD_PERIOD = 355;
constexpr int32_t HEAD_CHARGE_AT = 65;
constexpr int32_t HEAD_LASER_AT = 50;       // charge left when the laser fires
constexpr int32_t HEAD_AIM_HOLD = 40;       // above this the head holds its aim
constexpr double HEAD_TURN = 3.2;
constexpr double HEAD_TURN_FIRING = 0.2;
constexpr int32_t BEAM_KIND = 9;
constexpr double BEAM_SPEED = 15.0;
constexpr int32_t BEAM_SIGHTING = 0;
constexpr int32_t BEAM_LASER = 14;

constexpr int32_t CANNON_INTERVAL = 80;
constexpr int32_t CANNON_BURST_END = 17;
constexpr double CANNON_TURN = 4.8;
constexpr double CANNON_MUZZLE = 19.0;
constexpr double CANNON_SHOT_SPEED = 1.6;
constexpr int32_t CANNON_SHOT_KIND = 19;
constexpr double CANNON_RECOIL = 6.0;

constexpr int32_t HATCH_THROW_AT = 24;
constexpr int32_t HATCH_CLOSE_AT = 32;
constexpr int32_t HATCH_OPEN_IMAGE = 3;
constexpr int32_t SHELL_KIND = 16;
constexpr double SHELL_SPEED = 1.4;
constexpr double SHELL_SIDE = 10.0;

static double aim_at_player(const PartRecord* part)
{
    return angle_to(part->x, part->y + part->body_dy, player_hit_circle_x(0),
                    player_hit_circle_y(0));
}

// Placed on the body, moved with its bob and by the part's own recoil.
static void ride_on_body(PartRecord* part)
{
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 0.0);
}

// ---- Head -------------------------------------------------------------------

// The two beams from the head's two muzzles; the beam routine places them on
// the head every frame.
static void fire_head_beams(PartRecord* part, int32_t mode)
{
    static const double muzzle_across[2] = {-22.0, 22.0};
    for (double across : muzzle_across) {
        EnemyBulletRecord* beam = spawn_bullet(BEAM_KIND, part->owner_slot, BULLET_GIVEN_SPEED,
                                               BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, 40.0, 0.0,
                                               BEAM_SPEED, wrap_angle_f(part->angle), -1.0);
        if (!beam) continue;
        beam->owner = part;
        beam->work_a = mode;
        beam->work_j = 68.0;
        beam->work_k = across;
    }
}

static void set_up_head(PartRecord* part)
{
    part->state = STATE_ACTIVE;
    part->hp = part->max_hp = HEAD_HP;
    set_part_score_from_hp(part, HEAD_HP, 1);
    part->hit_r[0] = 48;
    part->hit_dx[0] = 0;
    part->hit_dy[0] = 0;
    part->hit_r[1] = -1;
    part->view_margin = 96.0;
    part->hit_mode = HIT_TOUCH_AND_SHOT;
    part->contact = 1;
    part->bright = 255;
    spawn_info_indicator(INFO_TARGET, 0.0, 0.0, 0, part->owner, part, 0, 0);
}

static void charge_and_fire(PartRecord* part, double target)
{
    int32_t full = ease_for_low_difficulty(HEAD_CHARGE);
    if (part->aux_s1 <= 0) {
        part->aux_i4 = 0;
        part->aux_s1 = 0;
        part->angle = turn_towards(target, part->angle, HEAD_TURN);
        return;
    }
    part->aux_i3 = 40;
    if (part->aux_s1 == full) {
        request_se(SE_ENEMY_CHARGE);
        fire_head_beams(part, BEAM_SIGHTING);
    }
    if (part->aux_s1 == HEAD_LASER_AT) {
        part->aux_i4 = 1;
        request_se(SE_ENEMY_BEAM2);
        fire_head_beams(part, BEAM_LASER);
    }
    part->aux_s1--;
    if (part->aux_s1 <= HEAD_AIM_HOLD) {
        part->aux_s1 -= 2;
        part->angle = turn_towards(target, part->angle, HEAD_TURN_FIRING);
    }
}

void part_area09_kind26(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    if (!owner) return;
    if (part->state == STATE_NEW) set_up_head(part);
    if (part->state == STATE_DYING) {
        owner->die_flag = 1;
        burst_explosion(1, part->x, part->y + part->body_dy);
        part->state = STATE_FREE;
        show_part_hp_bar(part);
        return;
    }
    if (part->state != STATE_ACTIVE) return;
    ride_on_body(part);
    part->y += owner->body_dy;
    if (owner->awareness == AWARE_UNAWARE) return;
    double target = aim_at_player(part);
    part->base_angle = part->angle;
    part_fire_blocked((int32_t)target, part);
    if (owner->step == SPIDER_ATTACKING && part->fire_timer % HEAD_PERIOD == HEAD_CHARGE_AT &&
        part->aux_s1 == 0 && !is_off_screen(1, part->x, part->y, 128.0))
        part->aux_s1 = (int16_t)ease_for_low_difficulty(HEAD_CHARGE);
    charge_and_fire(part, target);
    show_part_hp_bar(part);
}

// ---- Cannons ----------------------------------------------------------------

static void fire_cannon(PartRecord* part)
{
    double a = part->base_angle;
    double y = part->y + part->body_dy;
    spawn_bullet(CANNON_SHOT_KIND, part->owner_slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                 BULLET_ARMED, 0, rotate_x(part->x, CANNON_MUZZLE, 0.0, a),
                 rotate_y(y, CANNON_MUZZLE, 0.0, a), CANNON_SHOT_SPEED, wrap_angle_f(a), -1.0);
    part->recoil = CANNON_RECOIL;
}

void part_area09_kind27(PartRecord* part)
{
    bool first;
    if (!carried_part_runs(part, 32.0, &first)) return;
    if (first) part->image = 0;
    ObjectRecord* owner = part->owner;
    ride_on_body(part);
    bool unaware = owner->awareness == AWARE_UNAWARE;
    if (unaware) part->base_angle = turn_towards(owner->angle + 256, part->base_angle, CANNON_TURN);
    int16_t m = part->list_pos == SPIDER_LIST_B_LEFT_CANNON ? 256 : 192;
    double clamped = clamp_angle(aim_at_player(part), owner->angle, m, (int16_t)(m + 64));

    if (owner->step == SPIDER_ATTACKING &&
        part->fire_timer % scale_by_difficulty(2, CANNON_INTERVAL, 0) == 0 &&
        part_ready_to_fire(CANNON_INTERVAL, 2, part) && part->bend == 0)
        part->bend = 1;
    if (part->bend > 0 && area_cleared != 1) {
        int32_t w = part->bend++;
        if (w == 7 || w == 10 || w == 13) fire_cannon(part);
        if (part->bend == CANNON_BURST_END) part->bend = 0;
    } else if (!unaware) {
        part->base_angle = turn_towards(clamped, part->base_angle, CANNON_TURN);
    }
    part->base_angle = clamp_angle(part->base_angle, owner->angle, 128, 384);
    part->angle = part->base_angle;
}

// ---- Hatches ----------------------------------------------------------------

void part_area09_kind28(PartRecord* part)
{
    bool first;
    if (!carried_part_runs(part, 16.0, &first)) return;
    if (first) {
        part->image = 0;
        part->bright = 255;
    }
    ride_on_body(part);
    if (part->aux_s1 != 1) {
        part->bend = 0;
        if (part->ticks % 3 == 0 && part->image > 0) part->image--;
        return;
    }
    int32_t w = ++part->bend;
    if (w % 3 == 0 && part->image < HATCH_OPEN_IMAGE) part->image++;
    if (w == HATCH_THROW_AT) {
        double side = part->angle < 256.0 ? SHELL_SIDE : -SHELL_SIDE;
        spawn_bullet(SHELL_KIND, part->owner_slot, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED,
                     BULLET_ARMED, 0, part->x + side, part->y + part->body_dy, SHELL_SPEED,
                     wrap_angle_f(part->angle), -1.0);
    }
    if (w == HATCH_CLOSE_AT) part->aux_s1 = 0;
}
