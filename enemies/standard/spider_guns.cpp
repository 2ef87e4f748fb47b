// Spider head guns: the set-0 mortar that lobs a volley on its body's order,
// the neck guns of sets 1 and 2, the missile launcher and the heavy spider's
// gun battery. The bodies stand still while a gun's command runs.
//
// Fields used (part):
//   aux_s1     the command, 0 idle. Mortar: the volley's step 1-5 (set to 1
//              by the body); the barrel turns to each step's angle and lobs
//              a bomb as it moves on. Neck gun: frames of the burst (a shot
//              every 5, over at 50) or of the single shot (at 5, over at 8).
//              Missile launcher: frames (the missile at 13, over at 24).
//              Battery main gun: frames of the volley (the side guns fire on
//              12, 24 and 36; over at 48).
//   aux_d1     missile launcher: its angle off the body's, taken at set-up
#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/dispatch_standard.h"
#include "core/enemy_helpers.h"
#include "core/part_motion.h"
#include "core/progress.h"
#include "core/sight.h"
#include "core/view.h"
#include "enemies/standard/spiders.h"
#include "player/player.h"

constexpr int32_t BULLET_STRAIGHT_ACCEL = 0;
constexpr int32_t BULLET_STRAIGHT = 1;
constexpr int32_t BULLET_BOMB = 10;
constexpr int32_t BULLET_HOMING = 12;
constexpr int32_t BULLET_BOUNCING = 13;
constexpr double MUZZLE_SCREEN_MARGIN = 16.0;

static bool owner_faces_left(const PartRecord* part) { return part->owner->facing_row <= 1; }

static bool owner_turning(const PartRecord* part)
{
    return part->owner->facing_row == 1 || part->owner->facing_row == 2;
}

// The muzzle: length px along the angle from the part's aim point.
static void muzzle_at(const PartRecord* part, double length, double angle, double* x, double* y)
{
    *x = rotate_x(part->x, length, 0.0, angle);
    *y = rotate_y(part->y + part->body_dy, length, 0.0, angle);
}

// An enemy bullet from the part's owner; seen 0 lets a shot fired from
// beyond the screen edge fly in. A fixed speed is not scaled by difficulty.
static void fire_shot(const PartRecord* part, int32_t kind, double x, double y, double angle,
                      double speed, uint8_t seen_on_screen, uint8_t fixed_speed)
{
    spawn_bullet(kind, part->owner_slot, fixed_speed, BULLET_NOT_WHEN_CLEARED, seen_on_screen, 0, x,
                 y, speed, angle, -1.0);
}

// --- Mortar of the set-0 spider ---

static const int32_t VOLLEY_LEFT[5] = {640, 672, 704, 736, 608};
static const int32_t VOLLEY_RIGHT[5] = {896, 864, 832, 800, 928};

static void mortar_barrel(PartRecord* part)
{
    part->facing = part->owner->facing_row;
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 0.0);
    mirror_part_angle_to_facing(part);
    if (owner_turning(part)) part->aux_s1 = 0;
    int16_t c0 = part->aux_s1;

    const int32_t* targets = owner_faces_left(part) ? VOLLEY_LEFT : VOLLEY_RIGHT;
    double turn = divide_by_difficulty(3.2, 0);
    for (int16_t k = 1; k <= 5; k++) {
        if (part->aux_s1 != k) continue;
        part->angle = turn_towards(targets[k - 1], part->angle, turn);
        if (part->angle == targets[k - 1]) part->aux_s1 = k < 5 ? k + 1 : 0;
    }

    if (part->aux_s1 > 0 && part->aux_s1 != c0) {
        double x, y;
        muzzle_at(part, 72.0, part->angle, &x, &y);
        fire_shot(part, BULLET_BOMB, x, y, part->angle, 8.8, 0, 1);
        part->recoil = 6.0;
    }
    if (part->aux_s1 == 0)
        part->angle = turn_towards(owner_faces_left(part) ? 608 : 928, part->angle, 4.8);
    if (part->facing == 3) part->facing = 0;
    part->view_margin = 80;
}

void part_set1_kind08(PartRecord* part)
{
    if (!carried_part_runs(part, 32)) return;
    if (part->image == 0) {
        part->facing = 0;
        follow_owner_unmirrored(part);
        apply_part_bob_and_recoil(part, 0, 0.0);
        part->view_margin = 32;
        return;
    }
    mortar_barrel(part);
}

// --- Neck and gun of the set-1 and set-2 gun spiders ---

struct NeckGunInfo {
    double radius;
    double muzzle;
    int32_t interval;
    uint8_t burst;          // set 1: bursts of ten; set 2: one shot per order
};

static const NeckGunInfo SET2_NECK_GUN = {32, 35, 90, 1};
static const NeckGunInfo SET3_NECK_GUN = {24, 27, 60, 0};

// The line of aim: ahead while unaware, else toward the player, kept within
// the arc in front of the body.
static double neck_gun_aim(const PartRecord* part)
{
    const ObjectRecord* owner = part->owner;
    bool left = owner_faces_left(part);
    double a = left ? 512 : 0;
    if (owner->awareness < AWARE_UNAWARE) {
        a = angle_to(part->x, part->y + part->body_dy, player_hit_circle_x(0),
                     player_hit_circle_y(0));
        a = left ? clamp_angle(a, owner->angle, 320, 704) : clamp_angle(a, owner->angle, 832, 192);
    }
    return a;
}

static void neck_step(PartRecord* part, double a)
{
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 2.0);
    bool hanging = part->image == 2;
    if (owner_turning(part)) {
        part->base_angle = hanging ? 768 : 256;
        return;
    }
    // The neck stands across the line of aim.
    bool right = !owner_faces_left(part);
    double across = (right != hanging) ? a + 256 : a - 256;
    part->base_angle = turn_towards(wrap_angle_f(across), part->base_angle, 2.0);
}

static void gun_step(PartRecord* part, double a, const NeckGunInfo& info)
{
    ObjectRecord* owner = part->owner;
    follow_owner_part(part);
    apply_part_recoil(part);
    mirror_part_angle_to_facing(part);
    double mx, my;
    muzzle_at(part, info.muzzle, part->base_angle, &mx, &my);
    part_fire_blocked((int32_t)a, part);

    if (owner->awareness == AWARE_ALERTED && owner->airborne == 0 && !walk_blocked(owner) &&
        part->fire_timer % scale_by_difficulty(0, info.interval, owner_is_fifth_slot(part)) == 0 &&
        std::fabs(angle_diff_f(a, part->base_angle)) < 64.0 && part_ready_to_fire(30, 0, part) &&
        (!info.burst || !is_off_screen(1, mx, my, MUZZLE_SCREEN_MARGIN)) && part->aux_s1 == 0)
        part->aux_s1 = 1;
    if (owner->airborne) part->fire_timer--;

    if (part->aux_s1 > 0 && !area_cleared) {
        part->aux_s1++;
        if (info.burst) {
            if (part->aux_s1 % 5 == 0) {
                fire_shot(part, BULLET_STRAIGHT_ACCEL, mx, my, part->base_angle, 1.6, 0, 0);
                part->recoil = 6.0;
            }
            if (part->aux_s1 == 50) part->aux_s1 = 0;
        } else {
            if (part->aux_s1 == 5) {
                if (!is_off_screen(1, mx, my, MUZZLE_SCREEN_MARGIN))
                    fire_shot(part, BULLET_STRAIGHT, mx, my, part->base_angle, 2.1, 1, 0);
                part->recoil = 6.0;
            }
            if (part->aux_s1 == 8) part->aux_s1 = 0;
        }
    } else if (owner->awareness == AWARE_ALERTED) {
        part->base_angle = turn_towards(a, part->base_angle, 4.8);
    }
}

static void run_neck_gun(PartRecord* part, const NeckGunInfo& info)
{
    bool first = part->state == STATE_NEW;
    if (!carried_part_runs(part, info.radius)) return;
    if (first && part->image == 0) part->base_angle = 256;

    part->facing = part->owner->facing_row;
    double a = neck_gun_aim(part);
    if (part->image == 0 || part->image == 2) neck_step(part, a);
    else gun_step(part, a, info);
    // The picture is mirrored when the body faces right.
    double drawn = owner_faces_left(part) ? part->base_angle : part->base_angle + 512;
    part->angle = wrap_angle_f(drawn);
}

void part_set2_kind05(PartRecord* part) { run_neck_gun(part, SET2_NECK_GUN); }
void part_set3_kind05(PartRecord* part) { run_neck_gun(part, SET3_NECK_GUN); }

// --- Missile launcher of the set-2 kind 9 and 10 spiders ---

bool part_set3_kind08_ready(PartRecord* part)
{
    if (part->fire_timer < 50 || part->cooldown > 0 || part->owner->facing_row % 3 != 0)
        return false;
    part->cooldown = 50;
    return true;
}

static bool launcher_ordered(PartRecord* part)
{
    switch (difficulty) {
    case DIFFICULTY_EASY:
        return part->fire_timer % scale_by_difficulty(1, 150, 0) == 0 &&
               part_ready_to_fire(50, 1, part);
    case DIFFICULTY_NORMAL:
        return part->fire_timer % scale_by_difficulty(2, 150, 0) == 0 &&
               part_ready_to_fire(50, 2, part);
    default:
        return part->fire_timer % 150 == 0 && part_set3_kind08_ready(part);
    }
}

void part_set3_kind08(PartRecord* part)
{
    bool first = part->state == STATE_NEW;
    if (!carried_part_runs(part, 24)) return;
    if (first) part->aux_d1 = part->angle;

    part->image = 0;
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 0.0);
    // Along the body's up (or down) axis, tilting with it on slopes.
    part->angle = wrap_angle_f(part->owner->angle + part->aux_d1);
    int32_t a = angle_to(part->x, part->y + part->body_dy, player_hit_circle_x(0),
                         player_hit_circle_y(0));
    part_fire_blocked(a, part);
    if (launcher_ordered(part) && part->aux_s1 == 0) part->aux_s1 = 1;

    if (part->aux_s1 <= 0) return;
    part->aux_s1++;
    if (part->aux_s1 == 13) {
        double mx, my;
        muzzle_at(part, 23.0, part->base_angle, &mx, &my);
        if (!is_off_screen(1, mx, my, MUZZLE_SCREEN_MARGIN))
            fire_shot(part, BULLET_HOMING, mx, my, part->angle, 1.2, 1, 0);
        part->recoil = 8.0;
    }
    if (part->aux_s1 == 24) part->aux_s1 = 0;
}

// --- Gun battery of the heavy spider ---

static bool battery_ordered(PartRecord* part)
{
    switch (difficulty) {
    case DIFFICULTY_EASY:
        return part->fire_timer % scale_by_difficulty(0, 200, 0) == scale_by_difficulty(0, 150, 0) &&
               part_ready_to_fire(50, 0, part);
    case DIFFICULTY_NORMAL:
        return part->fire_timer % scale_by_difficulty(1, 200, 0) == scale_by_difficulty(1, 70, 0) &&
               part_ready_to_fire(50, 1, part);
    default:
        return part->fire_timer % scale_by_difficulty(1, 200, 0) == scale_by_difficulty(1, 60, 0) &&
               part_ready_to_fire(50, 1, part);
    }
}

// The main gun turns to the player's side and gives the orders; it never
// fires itself.
static void battery_main_gun(PartRecord* part)
{
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 0.0);
    double tx = player_hit_circle_x(0), ty = player_hit_circle_y(0);
    bool right = tx > part->x;
    part->angle = turn_towards(right ? 0 : 512, part->angle, 16);
    int32_t a = angle_to(part->x + (right ? 64 : -64), part->y + part->body_dy, tx, ty);
    part_fire_blocked(a, part);

    if ((part->angle == 0.0 || part->angle == 512.0) && battery_ordered(part) &&
        !is_off_screen(1, part->x, part->y, 48) && part->aux_s1 == 0)
        part->aux_s1 = 1;
    if (part->aux_s1 > 0) {
        part->aux_s1++;
        if (part->aux_s1 == 48) part->aux_s1 = 0;
    }
}

// A side gun keeps its fixed offset from the main gun's direction and fires
// on the main gun's count.
static void battery_side_gun(PartRecord* part)
{
    follow_owner_part(part);
    apply_part_recoil(part);
    const PartRecord* main_gun = part->parent;
    if (!main_gun) return;
    part->angle = wrap_angle_f(main_gun->angle + part->base_angle);
    int16_t count = main_gun->aux_s1;
    if (count == 12 || count == 24 || count == 36) {
        double mx, my;
        muzzle_at(part, 36.0, part->angle, &mx, &my);
        fire_shot(part, BULLET_BOUNCING, mx, my, part->angle, 1.5, 0, 0);
        part->recoil = 12.0;
    }
}

void part_set3_kind15(PartRecord* part)
{
    if (!carried_part_runs(part, part->image == 0 ? 64 : 48)) return;
    if (part->image == 0) battery_main_gun(part);
    else battery_side_gun(part);
}
