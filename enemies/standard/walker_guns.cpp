// The walker guns: the aimed single-shot guns, the heavy gun's volley of
// ten, the lances that thrust at a touching player, and the body gunner's
// barrel. Each follows its owner and turns within a sector in front of it.
//
// Fields used:
//   guns (part)
//     aux_s1     the command, 0 idle (the body turns only then). Aimed gun
//                and heavy gun: frames since the decision (aimed: the shot
//                at 16, over at 32; heavy: shots every 5 from 32 to 80, over
//                at 96). Lance: 2 and up thrusting, 1 drawing back.
//     mirror_angle  lance: 0 before the thrust, then frames out (back past 16)
//   the owner (object)
//     phase      body gunner: 1 on the frame after a shot (the barrel recoils)
//     walk_flag  [0] dashing (the set-3 lance reaches further)
#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/dispatch_standard.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/hits.h"
#include "core/part_motion.h"
#include "core/progress.h"
#include "core/sight.h"
#include "core/view.h"
#include "enemies/standard/walker_guns.h"
#include "enemies/standard/walkers.h"
#include "player/player.h"

constexpr double GUN_TURN = 4.8;
constexpr double GUN_RECOIL = 6.0;
constexpr double MUZZLE_SCREEN_MARGIN = 16.0;
constexpr double GUN_FIRE_CONE = 64.0;

bool point_on_screen(double x, double y, double margin)
{
    return !is_off_screen(1, x, y, margin);
}

void start_gun_frame(PartRecord* part, double bob)
{
    part->facing = part->owner->facing_row;
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, bob);
    mirror_part_angle_to_facing(part);
}

double straight_ahead(const PartRecord* part) { return part->facing > 1 ? 0.0 : 512.0; }

void draw_walker_gun(PartRecord* part)
{
    part->angle = part->facing <= 1 ? wrap_angle_f(part->base_angle + 512.0) : part->base_angle;
}

void aim_walker_gun(PartRecord* part, double length, double side, GunAim* aim)
{
    const ObjectRecord* o = part->owner;
    bool right = part->facing > 1;
    if (o->awareness == AWARE_UNAWARE)
        part->base_angle = turn_towards(straight_ahead(part), part->base_angle, GUN_TURN);
    double s = right ? side : -side;
    double px = part->x, py = part->y + part->body_dy;
    double a_base = part->base_angle;
    int16_t a = angle_to(rotate_x(px, 0.0, s, a_base), rotate_y(py, 0.0, s, a_base),
                         player_hit_circle_x(0), player_hit_circle_y(0));
    aim->muzzle_x = rotate_x(px, length, s, a_base);
    aim->muzzle_y = rotate_y(py, length, s, a_base);
    aim->clamped = right ? clamp_angle(a, o->angle, 896, 1152) : clamp_angle(a, o->angle, 384, 640);
    part_fire_blocked((int32_t)aim->clamped, part);
}

// The aimed single-shot gun.
struct AimedGun {
    double length;              // muzzle distance along the barrel
    double side;                // muzzle offset across it
    uint8_t casing;
};

static const AimedGun SET1_AIMED_GUN = {51.0, 11.0, 1};
static const AimedGun SET2_AIMED_GUN = {40.0, 10.0, 0};
static const AimedGun SET4_AIMED_GUN = {50.0, 9.0, 1};

constexpr int16_t AIMED_SHOT_AT = 16;
constexpr int16_t AIMED_END_AT = 32;

static void run_aimed_gun(PartRecord* part, const AimedGun* gun)
{
    ObjectRecord* o = part->owner;
    if (!carried_part_runs(part, 48.0)) return;

    start_gun_frame(part, 2.0);
    GunAim aim;
    aim_walker_gun(part, gun->length, gun->side, &aim);
    uint8_t fifth = owner_is_fifth_slot(part) ? 1 : 0;
    if (o->awareness == AWARE_ALERTED &&
        part->fire_timer % scale_by_difficulty(0, 64, fifth) == 0 &&
        std::fabs(angle_diff_f(aim.clamped, part->base_angle)) < GUN_FIRE_CONE &&
        part_ready_to_fire(64, 0, part) && part->aux_s1 == 0)
        part->aux_s1 = 1;

    if (part->aux_s1 > 0 && !area_cleared) {
        part->aux_s1++;
        if (part->aux_s1 == AIMED_SHOT_AT) {
            if (point_on_screen(aim.muzzle_x, aim.muzzle_y, MUZZLE_SCREEN_MARGIN))
                launch_walker_shot(part->owner_slot, 1, aim.muzzle_x, aim.muzzle_y,
                                   part->base_angle, 2.5, 1);
            part->recoil = GUN_RECOIL;
            if (gun->casing) eject_casing_from_owner(part, 0);
        }
        if (part->aux_s1 == AIMED_END_AT) part->aux_s1 = 0;
    } else if (o->awareness == AWARE_ALERTED) {
        part->base_angle = turn_towards(aim.clamped, part->base_angle, GUN_TURN);
    }
    draw_walker_gun(part);
}

void part_set1_kind01(PartRecord* part) { run_aimed_gun(part, &SET1_AIMED_GUN); }

void part_set2_kind01(PartRecord* part)
{
    if (part->image == 0) run_aimed_gun(part, &SET2_AIMED_GUN);
    else run_set2_heavy_gun(part);
}

void part_set4_kind01(PartRecord* part)
{
    if (part->image == 0) run_aimed_gun(part, &SET4_AIMED_GUN);
    else run_set4_heavy_gun(part);
}

// The big walker's heavy gun: a spinning barrel that fires ten shots.
constexpr int16_t VOLLEY_FIRST = 32;
constexpr int16_t VOLLEY_LAST = 80;
constexpr int16_t VOLLEY_PERIOD = 5;
constexpr int16_t VOLLEY_END = 96;

void part_set1_kind05(PartRecord* part)
{
    ObjectRecord* o = part->owner;
    if (!carried_part_runs(part, 88.0)) return;

    start_gun_frame(part, 2.0);
    GunAim aim;
    aim_walker_gun(part, 88.0, 7.0, &aim);
    uint8_t fifth = owner_is_fifth_slot(part) ? 1 : 0;
    if (o->awareness == AWARE_ALERTED && !o->airborne && !area_cleared && !walk_blocked(o) &&
        part->fire_timer % scale_by_difficulty(0, 150, fifth) ==
            scale_by_difficulty(0, 17, fifth) &&
        std::fabs(angle_diff_f(aim.clamped, part->base_angle)) < GUN_FIRE_CONE &&
        part_ready_to_fire(15, 0, part) &&
        point_on_screen(aim.muzzle_x, aim.muzzle_y, MUZZLE_SCREEN_MARGIN) &&
        (part->facing == 0 || part->facing == 3) && part->aux_s1 == 0)
        part->aux_s1 = 1;
    // The fire timer stands still during jumps.
    if (o->airborne) part->fire_timer--;

    if (part->aux_s1 > 0) {
        if (part->ticks % 3 == 0) part->image = (part->image + 1) % 4;
        part->aux_s1++;
        if (part->aux_s1 >= VOLLEY_FIRST && part->aux_s1 <= VOLLEY_LAST &&
            part->aux_s1 % VOLLEY_PERIOD == 0) {
            launch_walker_shot(part->owner_slot, 3, aim.muzzle_x, aim.muzzle_y,
                               part->base_angle, 2.9, 0);
            part->recoil = GUN_RECOIL;
            eject_casing_from_owner(part, 0);
        }
        if (part->aux_s1 >= VOLLEY_END) part->aux_s1 = 0;
    } else if (o->awareness == AWARE_ALERTED) {
        part->base_angle = turn_towards(aim.clamped, part->base_angle, GUN_TURN);
    }
    part->angle = part->facing > 1 ? wrap_angle_f(part->base_angle + 512.0) : part->base_angle;
}

// The lances: a long gun that thrusts out for 16 frames when it touches the
// player, hurting by its contact value while out.
struct Lance {
    int16_t contact_value;
    int32_t circles;
    HitCircle circle[6];
    uint8_t dash_reach;         // the last circle reaches far while dashing
};

static const Lance SET1_LANCE = {32, 2, {{16, -41, 4}, {10, -16, 4}}, 0};
static const Lance SET4_LANCE = {
    48, 6, {{8, -17, 0}, {8, -30, 0}, {8, -43, 0}, {8, -56, 0}, {8, -69, 0}, {8, -84, 0}}, 1};

constexpr double LANCE_TURN = 2.8;
constexpr int32_t LANCE_OUT_IMAGE = 5;
constexpr int32_t LANCE_OUT_FRAMES = 16;
constexpr int16_t LANCE_DASH_RADIUS = 72;
constexpr int16_t LANCE_RETRACT = 1;
constexpr int16_t LANCE_THRUST = 2;

static void run_lance(PartRecord* part, const Lance* lance)
{
    ObjectRecord* o = part->owner;
    bool first;
    if (!carried_part_runs(part, 80.0, &first)) return;
    if (first) {
        part->hit_mode = HIT_NEITHER;
        part->image = 0;
        part->contact_value = lance->contact_value;
        set_part_hit_circles(part, lance->circle, lance->circles);
    }

    start_gun_frame(part, 2.0);
    bool right = part->facing > 1;
    double tx = player_hit_circle_x(0);
    int16_t a = angle_to(part->x, part->y, tx, player_hit_circle_y(0));
    double c;
    if (!right) c = part->x < tx ? 512.0 : clamp_angle(a, o->angle, 448, 576);
    else c = part->x > tx ? 0.0 : clamp_angle(a, o->angle, 960, 1088);
    if (o->awareness == AWARE_ALERTED) part->base_angle = turn_towards(c, part->base_angle, LANCE_TURN);
    part->angle = right ? part->base_angle : wrap_angle_f(part->base_angle + 512.0);

    int32_t last = lance->circles - 1;
    if (lance->dash_reach && o->walk_flag[0] == 1) part->hit_r[last] = LANCE_DASH_RADIUS;
    int32_t r = part_hits_player(part);
    part->hit_r[last] = lance->circle[last].r;
    uint8_t fifth = owner_is_fifth_slot(part) ? 1 : 0;
    if (r < 0) part->fire_timer = 0;
    else if (part->fire_timer % scale_by_difficulty(0, 32, fifth) == 0) part->fire_timer = 1;

    if (o->awareness == AWARE_ALERTED && r >= 0 && part->fire_timer == 1 && !o->airborne &&
        !area_cleared && part->aux_s1 == 0 && part->image == 0) {
        part->aux_s1 = LANCE_THRUST;
        part->mirror_angle = 0;
    }
    if (part->aux_s1 >= LANCE_THRUST) {
        part->aux_s1++;
        if (part->aux_s1 == scale_by_difficulty(0, 8, fifth) && part->mirror_angle == 0)
            part->mirror_angle = 1;
        if (part->mirror_angle >= 1) {
            if (part->image < LANCE_OUT_IMAGE) part->image++;
            if (part->image >= LANCE_OUT_IMAGE) {
                part->mirror_angle++;
                part->hit_mode = HIT_TOUCH_ONLY;
            }
        }
        if (part->mirror_angle > LANCE_OUT_FRAMES) part->aux_s1 = LANCE_RETRACT;
    } else if (part->aux_s1 == LANCE_RETRACT) {
        part->hit_mode = HIT_NEITHER;
        if (part->ticks % 4 == 0 && part->image > 0) part->image--;
        if (part->image == 0) part->aux_s1 = 0;
    }
}

void part_set1_kind09(PartRecord* part) { run_lance(part, &SET1_LANCE); }
void part_set4_kind09(PartRecord* part) { run_lance(part, &SET4_LANCE); }

// The body gunner's barrel: it only follows the body's aim, and recoils in
// the frames the body fires (the body leaves its shot counter at 1 then).
void part_set3_kind01(PartRecord* part)
{
    ObjectRecord* o = part->owner;
    bool first;
    if (!carried_part_runs(part, 16.0, &first)) return;
    if (first) part->base_angle = o->facing_row > 1 ? 0.0 : 512.0;
    start_gun_frame(part, 0.0);
    bool right = o->facing_row > 1;
    part->base_angle = wrap_angle_f(o->angle + (right ? 0.0 : 512.0));
    if (o->phase == 1) part->recoil = GUN_RECOIL;
    part->angle = part->facing > 1 ? wrap_angle_f(part->base_angle + 512.0) : part->base_angle;
}
