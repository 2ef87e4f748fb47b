// The gun clusters of the heavy walkers. Their guns take turns through the
// owner's weapon choice (phase): each gun fires only on its own value and
// rolls or advances it when it starts or ends a volley. The owner keeps its
// busiest gun's command in counter_c; a busy shield arm (set 1) or middle
// fan barrel (set 3) lengthens the intervals.
//
// Fields used:
//   the owner (object)
//     phase      weapon choice: set 1: 0 lob gun, 1 burst gun; set 3: 0 and
//                1 shell gun, 2 fan
//     counter_c  the command of the busiest gun (set 1 the burst gun, set 3
//                the fan base), copied by the body: the lob gun's volley is
//                cancelled and the shell gun waits while it is set
//     step       the shield arm's order, copied by the body (0 lowered)
//   guns (part)
//     aux_s1     the command. Burst gun: 1 turning to its aim, then frames
//                of the volley (a shot every 8 up to 40, over at 44). Lob
//                gun: 1 turning to its aim, then frames (shells at 8, 13,
//                18). Shell gun: the sweep step 1-7 (a shell at each step).
//                Fan base: 1 turning to its aim, 2 barrels spreading,
//                3 spread and firing, 4 volley over. Fan barrel: 0 idle,
//                1 spreading, 2 firing. 0 is idle throughout.
//     aux_d1     burst gun and fan base: the aim taken at the decision; lob
//                gun: x of the next shell's target (96 px further each
//                shell); shell gun: the next angle of the sweep; fan barrel:
//                its spread off the base's angle (+-64)
//     aux_d2     lob gun: y of the target
//     bend       shell gun: the gun's facing at the decision (the sweep's
//                side); fan barrel: frames firing (a shot every 6)
//     mirror_angle  lob gun: 1 once the volley is made; fan barrel: shot
//                steps (shots on 1-3, done at 5)
//     aux_i3     fan barrel: 64 from set-up, not read
#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/part_motion.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "enemies/standard/walker_guns.h"
#include "enemies/standard/walkers.h"
#include "player/effects/effects.h"
#include "player/player.h"

constexpr int32_t BURST_GUN_IMAGE = 2;
constexpr int32_t LOB_GUN_IMAGE = 1;
constexpr int32_t SHELL_GUN_IMAGE = 1;
constexpr int32_t FAN_BASE_IMAGE = 2;
constexpr int32_t FAN_BARREL_IMAGE = 3;
constexpr double GUN_RECOIL = 6.0;
constexpr double REST_TURN = 16.0;

// Intervals of these guns scale by balance entry 1.
static int32_t scaled(int32_t value) { return scale_by_difficulty(1, value, 0); }

// The command of the owner's list-A part that makes the guns wait longer.
static bool other_busy(const ObjectRecord* o, int32_t position)
{
    const PartRecord* other = part_in_list(o, false, position);
    return other && other->aux_s1 != 0;
}

static bool set_up_cluster_part(PartRecord* part) { return carried_part_runs(part, 64.0); }

static double barrel_x(const PartRecord* part, double along, double across)
{
    return rotate_x(part->x, along, across, part->base_angle);
}
static double barrel_y(const PartRecord* part, double along, double across)
{
    return rotate_y(part->y + part->body_dy, along, across, part->base_angle);
}

static bool arrived(const PartRecord* part, double target)
{
    return std::fabs(angle_diff_f(part->base_angle, target)) < 1e-9;
}

// The set-1 heavy walker's burst gun: five heavy shots at a snapshot of the
// player's direction. Its turn is weapon choice 1.
static void run_burst_gun(PartRecord* part)
{
    ObjectRecord* o = part->owner;
    if (part->state == STATE_DYING) {
        double a = part->base_angle;
        int32_t r1 = game_rand() % 1024;
        spawn_effect(2, 1, rotate_x(part->x, 40.0, 0.0, a), rotate_y(part->y, 40.0, 0.0, a), 0.0,
                     0, r1, 1.0);
        int32_t r2 = game_rand() % 1024;
        spawn_effect(2, 1, part->x, part->y, 0.0, 0, r2, 1.0);
        part->state = STATE_FREE;
        return;
    }
    bool first = part->state == STATE_NEW;
    if (!set_up_cluster_part(part)) return;
    if (first) part->side_a = 1;
    start_gun_frame(part, 2.0);
    GunAim aim;
    aim_walker_gun(part, 55.0, -4.0, &aim);
    double c = aim.clamped;
    bool in_cone = angle_within_facing(o, (int32_t)c);
    if (!in_cone) o->phase = 0;
    bool busy = other_busy(o, 1);
    if (o->phase == 1 && o->awareness == AWARE_ALERTED && !o->airborne && in_cone &&
        !area_cleared && !walk_blocked(o) &&
        part->fire_timer % scaled(busy ? 135 : 90) == scaled(30) &&
        part_ready_to_fire(90, 1, part) && point_on_screen(aim.muzzle_x, aim.muzzle_y, 16.0) &&
        (part->facing == 0 || part->facing == 3) && part->aux_s1 == 0) {
        part->aux_s1 = 1;
        o->phase = game_rand() % 10 > 2 ? 1 : 0;
        part->aux_d1 = c;
    }
    if (o->phase != 1) part->fire_timer = 0;
    if (o->airborne || !in_cone) part->fire_timer--;

    if (part->aux_s1 == 1) {
        double step = angle_within_facing(o, (int32_t)part->base_angle) ? 8.0 : 16.0;
        part->base_angle = turn_towards(part->aux_d1, part->base_angle, step);
        if (arrived(part, part->aux_d1)) part->aux_s1 = 2;
    } else if (part->aux_s1 >= 2) {
        part->aux_s1++;
        if (part->aux_s1 % 8 == 0 && part->aux_s1 <= 40) {
            launch_walker_shot(part->owner_slot, 3, aim.muzzle_x, aim.muzzle_y, part->base_angle,
                               3.1, 0);
            part->recoil = GUN_RECOIL;
        }
        if (part->aux_s1 >= 44) part->aux_s1 = 0;
    } else if (o->awareness == AWARE_ALERTED) {
        // Resting, the barrel is raised 45 degrees.
        part->base_angle = turn_towards(part->facing > 1 ? 896.0 : 640.0, part->base_angle,
                                        REST_TURN);
    }
    draw_walker_gun(part);
}

// Rests straight ahead while the owner is calm, else points down and forward.
static void rest_gun(PartRecord* part, bool calm)
{
    double target = calm ? straight_ahead(part) : (part->facing > 1 ? 192.0 : 320.0);
    part->base_angle = turn_towards(target, part->base_angle, REST_TURN);
}

// The set-1 heavy walker's lob gun: three shells walking across the spot
// where the player stood, 96 px apart. Its turn is weapon choice 0.
static void run_lob_gun(PartRecord* part)
{
    ObjectRecord* o = part->owner;
    bool first = part->state == STATE_NEW;
    if (!set_up_cluster_part(part)) return;
    if (first) part->side_b = 1;
    start_gun_frame(part, 2.0);
    bool right = part->facing > 1;
    double speed = 0.0;
    int16_t la = aim_lob(&speed, player_hit_circle_x(0), player_hit_circle_y(0), part->x,
                         part->y + part->body_dy);
    double c = right ? clamp_angle(la, 0, 769, 1279) : clamp_angle(la, 0, 257, 767);
    bool busy = other_busy(o, 1);
    if (o->awareness != AWARE_UNAWARE && o->phase == 0 &&
        part->fire_timer % scaled(busy ? 135 : 90) == 0 && part_ready_to_fire(90, 1, part) &&
        point_on_screen(part->x, part->y, 16.0) && part->aux_s1 == 0 &&
        (part->facing == 0 || part->facing == 3)) {
        part->aux_s1 = 1;
        part->aux_d1 = player_hit_circle_x(0) - 96.0;
        part->aux_d2 = player_hit_circle_y(0);
        o->phase = game_rand() % 10 > 2 ? 1 : 0;
    }
    if (o->awareness == AWARE_UNAWARE || o->phase != 0) part->fire_timer = 0;

    if (part->aux_s1 > 0 && !area_cleared && o->counter_c == 0) {
        part->base_angle = turn_towards(c, part->base_angle, REST_TURN);
        if (part->aux_s1 < 2) {
            if (arrived(part, c)) part->aux_s1 = 2;
        } else {
            part->aux_s1++;
        }
        int16_t n = part->aux_s1;
        if ((n == 8 || n == 13 || n == 18) && part->mirror_angle == 0) {
            double side = right ? 21.0 : -21.0;
            double mx = barrel_x(part, 62.0, side), my = barrel_y(part, 62.0, side);
            double v = 0.0;
            int16_t la2 = aim_lob(&v, part->aux_d1, part->aux_d2, mx, my);
            spawn_bullet(10, part->owner_slot, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED,
                         BULLET_UNARMED, 0, mx, my, v, la2, -1.0);
            part->recoil = GUN_RECOIL;
            part->aux_d1 += 96.0;
        }
        if (n >= 18) part->mirror_angle = 1;
        if (part->mirror_angle == 1) {
            part->aux_s1 = 0;
            part->mirror_angle = 0;
        }
    } else {
        // A volley is cancelled when the burst gun fires.
        part->aux_s1 = 0;
        rest_gun(part, o->step == 0 && o->phase == 0 && o->counter_c == 0);
    }
    draw_walker_gun(part);
}

void run_set2_heavy_gun(PartRecord* part)
{
    if (part->image == BURST_GUN_IMAGE) run_burst_gun(part);
    else if (part->image == LOB_GUN_IMAGE) run_lob_gun(part);
}

// The set-3 heavy walker's shell gun: a sweep of six fast shells up from
// ahead. Weapon choices 0 and 1 are its turns; each sweep adds 1, and a
// player over 280 px from its muzzle hands the turn to the fan (2).
constexpr double FAN_HAND_OVER = 280.0;

static void run_shell_gun(PartRecord* part)
{
    ObjectRecord* o = part->owner;
    bool first = part->state == STATE_NEW;
    if (!set_up_cluster_part(part)) return;
    if (first) {
        part->side_b = 1;
        part->base_angle = o->facing_row > 1 ? 0.0 : 512.0;
    }
    start_gun_frame(part, 2.0);
    bool right = part->facing > 1;
    double s = right ? 13.0 : -13.0;
    double mx = barrel_x(part, 67.0, s), my = barrel_y(part, 67.0, s);
    if (std::fabs(player_hit_circle_x(0) - mx) > FAN_HAND_OVER) o->phase = 2;
    bool busy = other_busy(o, 2);
    if (o->phase >= 2) {
        part->fire_timer = 0;
    } else if (part->fire_timer % scaled(busy ? 180 : 120) == scaled(busy ? 150 : 100) &&
               part_ready_to_fire(30, 1, part) && point_on_screen(mx, my, 64.0) &&
               part->aux_s1 == 0 && (part->facing == 0 || part->facing == 3) && !area_cleared &&
               o->counter_c == 0) {
        part->aux_s1 = 1;
        part->bend = part->facing;
        part->aux_d1 = right ? 960.0 : 576.0;
    }

    int16_t before = part->aux_s1;
    if (part->aux_s1 >= 1 && part->aux_s1 <= 7) {
        bool sweep_right = part->bend > 1;
        double step = part->aux_s1 == 1 ? 12.0 : divide_by_difficulty(6.0, 0);
        part->base_angle = turn_towards(part->aux_d1, part->base_angle, step);
        if (arrived(part, part->aux_d1)) {
            part->aux_s1++;
            if (part->aux_s1 == 8) {
                part->aux_s1 = 0;
                o->phase++;
            } else if (part->aux_s1 == 7) {
                part->aux_d1 = sweep_right ? 928.0 : 608.0;
            } else {
                part->aux_d1 += sweep_right ? 30.0 : -30.0;
            }
        }
        if (part->aux_s1 != before && part->aux_s1 > 0) {
            spawn_bullet(10, part->owner_slot, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED,
                         BULLET_UNARMED, 0, mx, my, 7.9, (int32_t)part->base_angle, -1.0);
            part->recoil = GUN_RECOIL;
        }
    } else {
        rest_gun(part, o->step == 0 && o->phase < 2 && o->counter_c == 0);
    }
    draw_walker_gun(part);
}

// The fan: a base that aims and three barrels on it that spread +-64 and
// fire three shots each. Its turn is weapon choice 2; it hands back 0 after
// a volley, or 1 when the player leaves its cone. Neither is ever mirrored.
static void run_fan_base(PartRecord* part)
{
    ObjectRecord* o = part->owner;
    bool first = part->state == STATE_NEW;
    if (!set_up_cluster_part(part)) return;
    if (first) part->side_a = 1;
    part->facing = 0;
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 0.0);
    mirror_part_angle_to_facing(part);
    double ahead = o->facing_row > 1 ? 0.0 : 512.0;
    if (o->awareness == AWARE_UNAWARE)
        part->base_angle = turn_towards(ahead, part->base_angle, 4.8);
    double bx = barrel_x(part, 0.0, 7.0), by = barrel_y(part, 0.0, 7.0);
    int16_t a = angle_to(bx, by, player_hit_circle_x(0), player_hit_circle_y(0));
    double c = o->facing_row > 1 ? clamp_angle(a, o->angle, 832, 1152)
                                 : clamp_angle(a, o->angle, 384, 704);
    part_fire_blocked((int32_t)c, part);
    bool in_cone = angle_within_facing(o, (int32_t)c);
    if (part->aux_s1 == 0 && o->phase == 2 && !in_cone) o->phase = 1;
    bool busy = other_busy(o, 2);
    if (o->phase == 2 && o->awareness == AWARE_ALERTED && !o->airborne && in_cone &&
        !area_cleared && !walk_blocked(o) &&
        part->fire_timer % scaled(busy ? 360 : 240) == scaled(busy ? 30 : 20) &&
        point_on_screen(part->x, part->y, 16.0) && part->aux_s1 == 0) {
        part->aux_d1 = c;
        part->aux_s1 = 1;
    }
    if (o->phase != 2) part->fire_timer = 0;
    if (o->airborne || !in_cone) part->fire_timer--;

    if (part->aux_s1 == 1) {
        part->base_angle = turn_towards(part->aux_d1, part->base_angle, REST_TURN);
        if (arrived(part, part->aux_d1)) part->aux_s1 = 2;
    } else if (part->aux_s1 == 4) {
        part->aux_s1 = 0;
        o->phase = 0;
    } else if (part->aux_s1 == 0) {
        part->base_angle = turn_towards(ahead, part->base_angle, REST_TURN);
    }
    part->angle = part->base_angle;
}

constexpr double FAN_SPREAD = 64.0;
constexpr double FAN_SPREAD_STEP = 8.0;

static void run_fan_barrel(PartRecord* part)
{
    PartRecord* base = part->parent;
    if (part->state == STATE_NEW && part->owner) {
        part->state = STATE_ACTIVE;
        part->view_margin = 64.0;
        part->side_a = 1;
        part->aux_i3 = 64;
    }
    if (part->state != STATE_ACTIVE || !base) return;
    part->facing = 0;
    follow_owner_part(part);
    apply_part_recoil(part);

    if (part->aux_s1 == 0) {
        part->aux_d1 = approach(part->aux_d1, FAN_SPREAD_STEP, 0.0);
        if (base->aux_s1 == 2) {
            part->aux_s1 = 1;
            part->bend = 0;
            part->mirror_angle = 0;
        }
    } else if (part->aux_s1 == 1) {
        if (base->aux_s1 == 3) part->aux_s1 = 2;
        if (part->list_pos == 1) part->aux_d1 = approach(part->aux_d1, FAN_SPREAD_STEP, -FAN_SPREAD);
        if (part->list_pos == 3) {
            part->aux_d1 = approach(part->aux_d1, FAN_SPREAD_STEP, FAN_SPREAD);
            if (part->aux_d1 == FAN_SPREAD) base->aux_s1 = 3;
        }
    } else if (part->aux_s1 == 2) {
        part->bend++;
        if (part->bend % 6 == 0) {
            if (part->mirror_angle >= 1 && part->mirror_angle <= 3) {
                launch_walker_shot(part->owner_slot, 1, barrel_x(part, 43.0, 0.0),
                                   barrel_y(part, 43.0, 0.0), part->base_angle, 1.9, 0);
                part->recoil = GUN_RECOIL;
            }
            part->mirror_angle++;
            if (part->mirror_angle == 5) {
                part->aux_s1 = 0;
                base->aux_s1 = 4;
            }
        }
    }
    part->base_angle = wrap_angle_f(base->base_angle + part->aux_d1);
    part->angle = part->base_angle;
}

void run_set4_heavy_gun(PartRecord* part)
{
    if (part->image == SHELL_GUN_IMAGE) run_shell_gun(part);
    else if (part->image == FAN_BASE_IMAGE) run_fan_base(part);
    else if (part->image == FAN_BARREL_IMAGE) run_fan_barrel(part);
}
