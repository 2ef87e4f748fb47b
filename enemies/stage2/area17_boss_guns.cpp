// The area-17 boss's weapons: a gun that fires bursts of eight shots, the
// beam cannon (its weak point) that charges a sighting beam and then fires,
// and three shell launchers that throw volleys of shells in five patterns.
//
// Fields used (the body's: see area17_boss.h), gun (part kind 26):
//   aux_s1  the burst's clock: 0 idle, else frames since it began (a shot
//           every 8 frames from 16 on)
//   bend    shots of the burst (it ends at 8)
// beam cannon (part kind 27):
//   aux_s1  the charge count-down: 0 idle; the sighting beam starts at the
//           top, the firing beam at 40 (a beam reads it as its strength)
//   aux_i3  frames left of the slow turn after a charge
//   aux_i4  1 from the firing beam on: it ends the sighting beam
// shell launchers (part kind 28): none of their own; they read the body's
// volley clock and pattern.
// beam (bullet kind 9), as fired:
//   work_a  0 the sighting beam, 40 the firing beam (its width)
//   work_j  the muzzle's distance along the cannon
#include "core/dispatch_stage2.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "core/view.h"
#include "enemies/stage2/area17_boss.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"

static double angle_to_player_from(double x, double y)
{
    return angle_to(x, y, player_hit_circle_x(0), player_hit_circle_y(0));
}

// ---- Gun ----------------------------------------------------------------------

constexpr double GUN_MUZZLE = 54.0;
constexpr int32_t GUN_SHOT_KIND = 3;
constexpr double GUN_SHOT_SPEED = 2.1;
constexpr int32_t GUN_BURST = 8;

void part_area17_kind26(PartRecord* part)
{
    bool first;
    if (!carried_part_runs(part, 96.0, &first)) return;
    if (first) part->image = 0;
    ObjectRecord* body = part->owner;
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 0.0);
    double mx = part->x + GUN_MUZZLE * cos_at(part->base_angle);
    double my = part->y + part->body_dy + GUN_MUZZLE * sin_at(part->base_angle);
    double aim = clamp_angle(angle_to_player_from(part->x, part->y), body->angle, 352, 512);
    part_fire_blocked((int32_t)aim, part);

    if ((body->step == A17_PHASE_GUNS || body->step == A17_PHASE_GUN_ONLY) &&
        part->fire_timer % scale_by_difficulty(2, 120, 0) == 0 &&
        std::fabs(angle_diff_f(aim, part->base_angle)) < 64.0 &&
        part_ready_to_fire(120, 2, part) && !is_off_screen(1, mx, my, 16.0) && part->aux_s1 == 0) {
        part->aux_s1 = 1;
        part->bend = 0;
    }
    if (part->aux_s1 <= 0) {
        part->base_angle = turn_towards(aim, part->base_angle, 4.8);
    } else {
        part->aux_s1++;
        if (part->aux_s1 >= 16 && part->aux_s1 % 8 == 0) {
            spawn_bullet(GUN_SHOT_KIND, part->owner_slot, BULLET_SCALED_SPEED,
                         BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, mx, my, GUN_SHOT_SPEED,
                         part->base_angle, -1.0);
            part->recoil = 6.0;
            if (++part->bend >= GUN_BURST) part->aux_s1 = part->bend = 0;
        }
    }
    part->angle = wrap_angle_f(part->base_angle + 512.0);
}

// ---- Beam cannon --------------------------------------------------------------

constexpr int32_t CANNON_HP = 10400;
constexpr int32_t CANNON_CHARGE = 90;        // eased on the lower difficulties
constexpr int32_t CANNON_FIRES_AT = 40;
constexpr int32_t BEAM_KIND = 9;
constexpr double BEAM_SPEED = 15.0;
constexpr double BEAM_MUZZLE = 168.0;
constexpr int32_t BEAM_SIGHTING = 0;
constexpr int32_t BEAM_FIRING = 40;
constexpr int32_t CANNON_WRECK = 4;

static void fire_beam(PartRecord* part, int32_t mode)
{
    EnemyBulletRecord* beam = spawn_bullet(BEAM_KIND, part->owner_slot, BULLET_GIVEN_SPEED,
                                           BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, part->x,
                                           part->y, BEAM_SPEED, part->base_angle, -1.0);
    if (!beam) return;
    beam->owner = part;
    beam->work_a = mode;
    beam->work_j = BEAM_MUZZLE;
}

static void set_up_cannon(PartRecord* part)
{
    static const int16_t circles[6][3] = {{18, -10, 3}, {9, -42, 1},  {9, -64, 1},
                                          {9, -86, 1},  {9, -108, 1}, {9, -130, 1}};
    part->view_margin = 192.0;
    part->state = STATE_ACTIVE;
    part->base_angle = 512.0;
    part->hp = part->max_hp = CANNON_HP;
    set_part_score_from_hp(part, CANNON_HP, 1);
    set_part_circles(part, circles, 6);
    part->hit_mode = HIT_TOUCH_AND_SHOT;
    part->contact = 1;
}

static void run_cannon(PartRecord* part, ObjectRecord* body)
{
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 0.0);
    mirror_part_angle_to_facing(part);
    double aim = clamp_angle(angle_to_player_from(part->x, part->y + part->body_dy), body->angle,
                             432, 576);
    if (player_hit_circle_x(0) > part->x) aim = 512.0;
    part_fire_blocked((int32_t)aim, part);

    int32_t charge = ease_for_low_difficulty(CANNON_CHARGE);
    if (body->step == A17_PHASE_GUNS && part->aux_s1 == 0 &&
        part->fire_timer % scale_by_difficulty(2, 240, 0) == scale_by_difficulty(2, 60, 0) &&
        part_ready_to_fire(40, 2, part) && !is_off_screen(1, part->x, part->y, 128.0))
        part->aux_s1 = (int16_t)charge;

    if (part->aux_s1 <= 0) {
        part->aux_i4 = 0;
        if (part->aux_i3 > 0) part->aux_i3--;
        if (body->step == A17_PHASE_SHELLS)
            part->base_angle = turn_towards(512.0, part->base_angle, 1.6);
        else
            part->base_angle = turn_towards(aim, part->base_angle, part->aux_i3 > 0 ? 0.4 : 4.8);
    } else {
        part->aux_i3 = 40;
        if (part->aux_s1 == charge) {
            request_se(SE_ENEMY_CHARGE);
            fire_beam(part, BEAM_SIGHTING);
        }
        if (part->aux_s1 == CANNON_FIRES_AT) {
            part->aux_i4 = 1;
            request_se(SE_ENEMY_BEAM1);
            fire_beam(part, BEAM_FIRING);
        }
        part->aux_s1--;
    }
    part->angle = wrap_angle_f(part->base_angle + 512.0);
}

// Destroyed: a burst and blasts along the barrel, then a hidden wreck that
// goes with the body.
static void break_cannon(PartRecord* part)
{
    burst_explosion_medium(1, part->x, part->y);
    static const double along[4] = {42.0, 64.0, 86.0, 108.0};
    for (double d : along) {
        double x = rotate_x(part->x, -d, 1.0, part->angle);
        double y = rotate_y(part->y, -d, 1.0, part->angle);
        spawn_effect(1, 1, x, y, 0.0, 0, game_rand() % 1024, 1.0);
    }
    part->state = CANNON_WRECK;
    part->image = -1;
}

void part_area17_kind27(PartRecord* part)
{
    ObjectRecord* body = part->owner;
    if (!body) return;
    if (part->state == STATE_NEW) set_up_cannon(part);
    if (part->state == STATE_ACTIVE) {
        run_cannon(part, body);
    } else if (part->state == STATE_DYING) {
        break_cannon(part);
    } else if (part->state == CANNON_WRECK) {
        follow_owner(part);
        if (body->state != STATE_ACTIVE) part->state = STATE_FREE;
    }
}

// ---- Shell launchers ----------------------------------------------------------

constexpr double LAUNCHER_MUZZLE = 11.0;
constexpr double LAUNCHER_TURN = 8.0;

struct ShellShot {
    int32_t kind;
    double speed;
};
// By pattern and launcher (list entries 8, 9, 10).
static const int16_t launcher_aim[5][3] = {
    {700, 720, 740}, {640, 672, 704}, {700, 720, 740}, {640, 715, 704}, {700, 672, 730}};
static const ShellShot launcher_shot[5][3] = {
    {{16, 1.5}, {16, 1.7}, {16, 1.9}},
    {{17, 1.5}, {16, 1.8}, {17, 0.9}},
    {{16, 1.4}, {16, 1.6}, {16, 1.8}},
    {{17, 1.5}, {16, 1.8}, {17, 1.9}},
    {{16, 1.9}, {17, 1.7}, {16, 1.9}},
};

void part_area17_kind28(PartRecord* part)
{
    bool first;
    if (!carried_part_runs(part, 16.0, &first)) return;
    if (first) part->base_angle = 640.0;
    ObjectRecord* body = part->owner;
    part->image = 0;
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 0.0);
    double to_player = angle_to_player_from(part->x, part->y);
    part_fire_blocked((int32_t)clamp_angle(to_player, body->angle, 384, 512), part);

    int32_t clock = body->counter_a;
    if (clock == 0) return;
    int32_t launcher = part->list_pos - A17_ENTRY_LAUNCHER_FIRST;
    if (launcher < 0 || launcher > 2) return;
    int32_t interval = scale_by_difficulty(2, 10, 0);
    if (part->list_pos == A17_ENTRY_LAUNCHER_LAST &&
        clock == 3 * interval + scale_by_difficulty(2, 3, 0))
        body->counter_a = 0;

    int32_t pattern = body->counter_b;
    if (pattern < 0 || pattern > 4) pattern = 0;
    part->angle = turn_towards(launcher_aim[pattern][launcher], part->angle, LAUNCHER_TURN);
    if (clock != interval * (launcher + 1)) return;
    double x = part->x + LAUNCHER_MUZZLE * cos_at(part->base_angle);
    double y = part->y + part->body_dy + LAUNCHER_MUZZLE * sin_at(part->base_angle);
    if (area_cleared == 1 || is_off_screen(1, x, y, 16.0)) return;
    const ShellShot& shot = launcher_shot[pattern][launcher];
    spawn_bullet(shot.kind, part->owner_slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                 BULLET_ARMED, 0, x, y, shot.speed, part->angle, -1.0);
    part->recoil = 6.0;
}
