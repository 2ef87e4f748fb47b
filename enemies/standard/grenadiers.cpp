// Grenadiers: two-legged walkers that keep the distance from which a lobbed
// grenade reaches the player's height, and their launchers, which lob a
// grenade onto the spot where the player stood when the shot was decided.
//
// Fields used:
//   grenadier (object)
//     aux_d0        move factor of the shared walk (0 at set-up)
//   launcher (part)
//     aux_s1        frames of the shot (0 idle; the body turns only then)
//     mirror_angle  1 once the shot is made (ends it that frame)
//     aux_d1/2      the player point the shot was decided on
#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/dispatch_standard.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/part_motion.h"
#include "core/progress.h"
#include "enemies/standard/gun_parts.h"
#include "player/player.h"

constexpr int32_t KIND_LEG = 0;
constexpr int32_t KIND_LAUNCHER = 13;
constexpr int32_t SHOT_GRENADE = 6;
constexpr double THROW_SPEED = 7.6;       // the lob the standing distance is measured by
constexpr double STAND_MARGIN = 4.0;      // kept from the screen edge
constexpr double STAND_TOLERANCE = 4.0;   // stops this close to its standing point
constexpr double RETURN_TOLERANCE = 48.0; // the same on the way back after losing sight
constexpr double GRENADE_SCREEN_MARGIN = 64.0;

struct GrenadierBody {
    int32_t hp;
    int16_t circles[3][3];  // radius, dx, dy
    int16_t map_half_w, up, down, contact_half_w;
    double view_margin, cull_margin;
    double leg_dy;
    int32_t leg_image;
    double launcher_dx, launcher_dy;
};

static const GrenadierBody GRENADIER = {
    640, {{24, -2, -12}, {16, 0, 28}, {15, 28, -18}}, 2, 24, 48, 8, 48, 96, 0, 8, -9, -18};
static const GrenadierBody GRENADIER_SET4 = {
    96, {{19, 2, -15}, {14, 2, 12}, {14, 2, 28}}, 2, 16, 40, 8, 40, 80, 8, 0, 3, -20};

static void set_up_grenadier(ObjectRecord* o, const GrenadierBody& b)
{
    o->state = STATE_ACTIVE;
    set_enemy_hp(o, b.hp);
    o->view_margin = b.view_margin;
    o->cull_margin = b.cull_margin;
    o->push_factor = 0.5;
    set_object_circles(o, b.circles, 3);
    set_object_boxes(o, b.map_half_w, b.up, b.down, b.contact_half_w, b.up, b.down);
    o->stance_width = 2;
    o->aux_d0 = 0.0;
    o->y += 16 - o->map_down;
    o->frame = 0;
    face_player(o);
    // Back leg, front leg, launcher; a full part pool removes the body.
    if (!attach_part_to_list_a(0, KIND_LEG, o, 0, b.leg_dy, 256, nullptr, b.leg_image)) return;
    if (attach_part_to_list_b(0, KIND_LEG, o, 0, b.leg_dy, 768, nullptr, b.leg_image) < 0)
        return;
    attach_part_to_list_b(1, KIND_LAUNCHER, o, b.launcher_dx, b.launcher_dy, 0, nullptr, 0);
}

static PartRecord* launcher_of(ObjectRecord* o)
{
    return part_in_list(o, true, 1, true);
}

static void run_grenadier(ObjectRecord* o, double aware_speed, double unaware_speed)
{
    int16_t saved_dir = o->dir_x;
    int32_t phase = notice_timer_state(o);
    // The distance a lob thrown back at 45 degrees covers down to the player's height.
    double range = phase == 0 ? ballistic_range(THROW_SPEED, player_y - o->y) : 0.0;
    double aim = clamp_x_to_screen(STAND_MARGIN, 0, o->x, range);
    notice_player(o, 192, o->facing_row > 1 ? 0 : 512);

    if (phase == 0) {
        o->known_x = aim;
        o->known_y = player_y;
        face_x(aim, o);
        if (std::fabs(o->x - aim) <= STAND_TOLERANCE) o->dir_x = 0;
    } else if (phase == 1) {
        o->dir_x = o->known_x < o->x ? -1 : 1;
        if (std::fabs(o->x - o->known_x) <= RETURN_TOLERANCE) o->dir_x = 0;
    }

    PartRecord* launcher = launcher_of(o);
    bool idle = !launcher || launcher->aux_s1 == 0;
    step_anim_direction(o, 0, idle ? 1 : 0);
    if (o->no_push == 1) o->dir_x = saved_dir;

    double speed = o->awareness <= AWARE_AWARE ? aware_speed : unaware_speed;
    speed += 0.4 * (o->slot % 3 - 1);
    // A jump speed of exactly 0: it never jumps, and turns back at ledges.
    walk_with_map_collision(o, WALK_GROUP_SMALL, saved_dir, 0, WALK_FREE, WALK_ANY_GROUND,
                            WALK_ON_FLOOR, WALK_MAY_TURN, speed, 0.0);
}

static void grenadier(ObjectRecord* o, const GrenadierBody& b, double aware_speed,
                      double unaware_speed)
{
    if (o->state == STATE_NEW) set_up_grenadier(o, b);
    else if (o->state == STATE_ACTIVE) run_grenadier(o, aware_speed, unaware_speed);
    else if (o->state == STATE_DYING) enemy_die_small(o);
}

void enemy_set1_kind08(ObjectRecord* o) { grenadier(o, GRENADIER, 3.0, 1.5); }
void enemy_set4_kind08(ObjectRecord* o) { grenadier(o, GRENADIER_SET4, 1.6, 1.6); }

// The launcher: aux_s1 counts the frames of a shot (0 idle), mirror_angle
// marks the shot as made, aux_d1/aux_d2 hold the target it was decided on.
static void run_launcher(PartRecord* part, double muzzle, double side)
{
    ObjectRecord* owner = part->owner;
    part->facing = owner->facing_row;
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 2.0);
    mirror_part_angle_to_facing(part);

    double unused_speed;
    int16_t lob = aim_lob(&unused_speed, player_hit_circle_x(0), player_hit_circle_y(0),
                          part->x, part->y);
    bool left = owner->facing_row <= 1;
    double c = clamp_angle(lob, 0, left ? 257 : 769, left ? 767 : 1279);

    if (owner->awareness != AWARE_UNAWARE) {
        int32_t every = scale_by_difficulty(0, 60, owner_is_fifth_slot(part) ? 1 : 0);
        if (part->fire_timer % every == 0 && part_ready_to_fire(40, 0, part) &&
            part->aux_s1 == 0 && (part->facing == 0 || part->facing == 3)) {
            part->aux_s1 = 1;
            part->aux_d1 = player_hit_circle_x(0);
            part->aux_d2 = player_hit_circle_y(0);
        }
    } else {
        part->fire_timer = 0;
    }

    if (part->aux_s1 > 0 && !area_cleared) {
        part->base_angle = turn_towards(c, part->base_angle, 6.4);
        part->aux_s1++;
        if (part->aux_s1 >= 8 && part->base_angle == c && part->mirror_angle == 0) {
            double across = part->facing > 1 ? side : -side;
            double mx = rotate_x(part->x, muzzle, across, part->base_angle);
            double my = rotate_y(part->y, muzzle, across, part->base_angle);
            double speed;
            int16_t shot = aim_lob(&speed, part->aux_d1, part->aux_d2, mx, my);
            spawn_bullet(SHOT_GRENADE, part->owner_slot, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED,
                         BULLET_ARMED, 0, mx, my, speed, shot, GRENADE_SCREEN_MARGIN);
            // The shot counts as made even when no grenade could start.
            part->recoil = 6.0;
            part->mirror_angle = 1;
        }
        if (part->mirror_angle == 1) {
            part->aux_s1 = 0;
            part->mirror_angle = 0;
        }
    } else {
        part->base_angle =
            turn_towards(gun_straight_ahead(part->facing), part->base_angle, 4.8);
    }
    part->angle = part->facing <= 1 ? wrap_angle_f(part->base_angle + 512.0) : part->base_angle;
}

static void launcher(PartRecord* part, double radius, double muzzle, double side)
{
    if (!part->owner) return;
    if (part->state == STATE_NEW) {
        part->state = STATE_ACTIVE;
        part->view_margin = radius;
    } else if (part->state == STATE_ACTIVE) {
        run_launcher(part, muzzle, side);
    } else if (part->state == STATE_DYING) {
        part->state = STATE_FREE;
    }
}

void part_set1_kind13(PartRecord* part) { launcher(part, 64.0, 55.0, 16.0); }
void part_set2_kind13(PartRecord* part) { launcher(part, 48.0, 55.0, 16.0); }
void part_set4_kind13(PartRecord* part) { launcher(part, 48.0, 50.0, 9.0); }
