// The guns of the stationary enemies: the scatter-burst guns of the
// emplacements and turrets, the fixed forward gun, the single-shot gun of the
// fourth set's emplacement and the wall gun. The sweeping guns are in
// sweeping_guns.cpp; part_set1_kind20 hands its sweeping variant there.
//
// Fields used:
//   gun (part)
//     aux_s1     burst clock: 0 idle, 1 when a burst starts, then the frames
//                of the burst (back to 0 at its end)
//     aux_i4     the image it was attached with (gun_set_up keeps it): 1
//                picks the sweeping gun in part_set1_kind20, 0 the wall gun
//                in part_set2_kind20
//   the owner's (object)
//     phase      wall gun body: 2 while fully out of the wall
#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/dispatch_standard.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/part_motion.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "enemies/standard/gun_parts.h"
#include "enemies/standard/sweeping_guns.h"
#include "player/effects/effects.h"
#include "player/player.h"

constexpr int32_t SHOT_SMALL = 1;
constexpr int32_t SHOT_HEAVY = 12;
constexpr double GUN_TURN = 4.8;
constexpr double MUZZLE_SCREEN_MARGIN = 16.0;
constexpr int32_t EFFECT_BLAST_SMALL = 2;

// A gun that fires a five-shot scatter burst at the player within an arc
// around its owner's angle.
struct ScatterGun {
    int16_t left_from, left_to;    // arc while the owner faces left
    int16_t right_from, right_to;  // arc while it faces right
    int32_t interval, entry;       // fire interval and its balance entry
    uint8_t fifth_slot;            // the interval follows the owner's fifth-slot rule
    double muzzle;
    uint8_t leg_flag;              // bob with the owner's previous body offset
    uint8_t own_facing;            // keeps its own facing row, drawn unmirrored
};

static const ScatterGun EMPLACEMENT_GUN = {384, 704, 832, 1152, 72, 1, 0, 31.0, 1, 0};
static const ScatterGun TURRET_GUN_SET2 = {320, 640, 896, 1216, 80, 1, 0, 31.0, 1, 0};
static const ScatterGun TURRET_GUN_SET1 = {320, 512, 0, 192, 80, 0, 1, 30.0, 0, 1};

static void run_scatter_gun(PartRecord* part, const ScatterGun& gun)
{
    double c = aim_turret_gun(part, gun.leg_flag, !gun.own_facing, gun.left_from, gun.left_to,
                              gun.right_from, gun.right_to);
    uint8_t fifth = gun.fifth_slot && owner_is_fifth_slot(part) ? 1 : 0;
    if (gun_owner_alerted(part) && part->image != -1 &&
        part->fire_timer % scale_by_difficulty(gun.entry, gun.interval, fifth) == 0 &&
        gun_aimed_within_window(c, part->base_angle) &&
        part_ready_to_fire(gun.interval, gun.entry, part) &&
        gun_on_screen(part, MUZZLE_SCREEN_MARGIN) && part->aux_s1 == 0)
        part->aux_s1 = 1;

    if (part->aux_s1 > 0 && !area_cleared) {
        part->aux_s1++;
        if (part->aux_s1 % 8 == 0 && part->aux_s1 <= 40) {
            double direction = part->base_angle + game_rand() % 65 - 32;
            fire_gun_shot(part, SHOT_SMALL, gun.muzzle, part->base_angle, direction, 1.9, 0);
            part->recoil = 6.0;
        }
        if (part->aux_s1 >= 44) part->aux_s1 = 0;
    } else if (gun_owner_alerted(part)) {
        part->base_angle = turn_towards(c, part->base_angle, GUN_TURN);
    }
    bool mirrored = !gun.own_facing && part->facing > 1;
    part->angle = mirrored ? wrap_angle_f(part->base_angle + 512.0) : part->base_angle;
}

// Points straight ahead and fires one heavy shot per burst.
static void run_fixed_gun(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    gun_hide_while_turning(part);
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 0.0);
    mirror_part_angle_to_facing(part);
    double s = gun_straight_ahead(owner->facing_row);
    if (owner->awareness == AWARE_UNAWARE || (gun_owner_alerted(part) && part->aux_s1 == 0))
        part->base_angle = s;
    part_fire_blocked((int32_t)s, part);

    if (gun_owner_alerted(part) && part->image != -1 &&
        part->fire_timer % scale_by_difficulty(0, 40, owner_is_fifth_slot(part) ? 1 : 0) == 0 &&
        gun_aimed_within_window(s, part->base_angle) && part_ready_to_fire(40, 0, part)) {
        // In area 6 the gun holds its fire while the player is to its right.
        if (area_number == 6 && player_hit_circle_x(0) > owner->x) part->aux_s1 = 0;
        else if (part->aux_s1 == 0) part->aux_s1 = 1;
    }

    if (part->aux_s1 > 0 && !area_cleared) {
        part->aux_s1++;
        if (part->aux_s1 == 8) {
            fire_gun_shot(part, SHOT_HEAVY, 45.0, part->base_angle, part->base_angle, 1.9, 1);
            part->recoil = 16.0;
        }
        if (part->aux_s1 >= 16) {
            part->angle = part->base_angle;
            part->aux_s1 = 0;
        }
    }
    part->angle = part->base_angle;
}

// Aims within half a turn around its owner's direction; one shot per burst.
static void run_single_shot_gun(PartRecord* part)
{
    double c = aim_gun_around_owner(part, 0, 512);

    if (gun_owner_alerted(part) &&
        part->fire_timer % scale_by_difficulty(0, 40, owner_is_fifth_slot(part) ? 1 : 0) == 0 &&
        gun_aimed_within_window(c, part->base_angle) && part_ready_to_fire(40, 0, part) &&
        part->aux_s1 == 0)
        part->aux_s1 = 1;

    if (part->aux_s1 > 0 && !area_cleared) {
        part->aux_s1++;
        if (part->aux_s1 == 8) {
            fire_gun_shot(part, SHOT_SMALL, 33.0, part->base_angle, part->base_angle, 2.6, 1);
            part->recoil = 6.0;
        }
        if (part->aux_s1 >= 16) {
            part->angle = part->base_angle;
            part->aux_s1 = 0;
        }
    } else if (part->aux_s1 == 0 && gun_owner_alerted(part)) {
        part->base_angle = turn_towards(c, part->base_angle, GUN_TURN);
    }
    part->angle = part->base_angle;
}

// The gun of the retractable wall gun: fires a four-shot burst only while the
// body is fully out of the wall.
static void run_wall_gun(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 0.0);
    int16_t a = gun_angle_to_player(part, part->x, part->y);
    double c = clamp_angle(a, owner->angle, 768, 1280);
    part_fire_blocked((int32_t)c, part);

    if (owner->phase == 2 && gun_owner_alerted(part) && part->image != -1 &&
        part->fire_timer % scale_by_difficulty(2, 40, 0) == 0 &&
        gun_aimed_within_window(c, part->base_angle) && part_ready_to_fire(40, 2, part) &&
        gun_on_screen(part, MUZZLE_SCREEN_MARGIN) && part->aux_s1 == 0)
        part->aux_s1 = 1;

    if (part->aux_s1 > 0 && !area_cleared) {
        part->aux_s1++;
        if (part->aux_s1 >= 8 && part->aux_s1 <= 20 && part->aux_s1 % 4 == 0) {
            double direction = part->base_angle + game_rand() % 33 - 16;
            fire_gun_shot(part, SHOT_SMALL, 29.0, part->base_angle, direction, 3.2, 0);
            part->recoil = 6.0;
        }
        if (part->aux_s1 >= 22) part->aux_s1 = 0;
        part->base_angle = turn_towards(c, part->base_angle, 3.2);
    } else if (part->aux_s1 == 0 && gun_owner_alerted(part)) {
        part->base_angle = turn_towards(c, part->base_angle, 6.4);
    }
    part->angle = part->base_angle;
}

// While its wall gun is shot down and retracting, the gun rides along, turns
// back to the wall gun's direction, and comes back to life with it.
static void retract_wall_gun(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    follow_owner(part);
    part->base_angle = turn_towards(owner->angle, part->base_angle, GUN_TURN);
    part->angle = part->base_angle;
    part->state = owner->state;
}

// Two small blasts, at the muzzle end and at the mount, then the gun is gone.
static void destroy_turret_gun(PartRecord* part)
{
    double mx = rotate_x(part->x, 32.0, 0.0, part->base_angle);
    double my = rotate_y(part->y, 32.0, 0.0, part->base_angle);
    spawn_effect(EFFECT_BLAST_SMALL, 1, mx, my, 0.0, 0, game_rand() % 1024, 1.0);
    spawn_effect(EFFECT_BLAST_SMALL, 1, part->x, part->y, 0.0, 0, game_rand() % 1024, 1.0);
    part->state = STATE_FREE;
}

void part_set1_kind10(PartRecord* part)
{
    if (!part->owner) return;
    if (part->state == STATE_NEW) gun_set_up(part, 48.0);
    else if (part->state == STATE_ACTIVE) run_fixed_gun(part);
    else if (part->state == STATE_DYING) part->state = STATE_FREE;
}

void part_set1_kind20(PartRecord* part)
{
    if (!part->owner) return;
    if (part->state == STATE_NEW) {
        gun_set_up(part, 32.0);
        part->bright = 255;
    } else if (part->state == STATE_ACTIVE) {
        if (part->aux_i4 == 1) run_sweeping_gun(part);
        else run_scatter_gun(part, TURRET_GUN_SET1);
    } else if (part->state == STATE_DYING) {
        destroy_turret_gun(part);
    }
}

void part_set2_kind10(PartRecord* part)
{
    if (!part->owner) return;
    if (part->state == STATE_NEW) gun_set_up(part, 32.0);
    else if (part->state == STATE_ACTIVE) run_scatter_gun(part, EMPLACEMENT_GUN);
    else if (part->state == STATE_DYING) part->state = STATE_FREE;
}

// Image 0 is the wall gun's, image 1 the turret's.
void part_set2_kind20(PartRecord* part)
{
    if (!part->owner) return;
    bool wall_gun = part->state == STATE_NEW ? part->image == 0 : part->aux_i4 == 0;
    if (part->state == STATE_NEW) {
        gun_set_up(part, wall_gun ? 40.0 : 32.0);
        part->bright = 255;
    } else if (part->state == STATE_ACTIVE) {
        if (wall_gun) run_wall_gun(part);
        else run_scatter_gun(part, TURRET_GUN_SET2);
    } else if (part->state == STATE_DYING) {
        if (wall_gun) retract_wall_gun(part);
        else part->state = STATE_FREE;
    }
}

void part_set4_kind06(PartRecord* part)
{
    if (!part->owner) return;
    if (part->state == STATE_NEW) gun_set_up(part, 32.0);
    else if (part->state == STATE_ACTIVE) run_single_shot_gun(part);
    else if (part->state == STATE_DYING) part->state = STATE_FREE;
}
