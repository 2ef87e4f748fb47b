// The area-15 boss's legs and shield. The legs step with the body's walk and
// give it its bob; the shield swings up in front of the body when asked,
// breaks for good after 4600 damage, and while the body rises on its wire it
// sprays bullets down at the player from its lower edge.
//
// Fields used (the body's: see area15_boss.h), legs (part kind 24): the
// body's aux_s4, the ground angle they sink with.
// shield (part kind 27):
//   aux_s1        1 raised, 0 lowered (the body asks)
//   aux_d1        the angle the lowered shield turns to
//   aux_i3        1 once its spray while the body rises has stopped
//   bend          frames since it was last raised or lowered; its image
//                 steps every third
//   mirror_angle  aux_s1 of the frame before
#include "core/dispatch_stage2.h"

#include <cmath>
#include <cstdlib>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage2/area15_boss.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/player.h"

// ---- Legs -------------------------------------------------------------------

void part_area15_kind24(PartRecord* part)
{
    ObjectRecord* body = part->owner;
    if (!body) return;
    if (part->state == STATE_NEW) {
        part->view_margin = 64.0;
        part->roll_phase = (int16_t)part->base_angle;
    }
    animate_leg_part(body, part, 7, 14, 2);
    bool rear = part->bright < 255;
    if (part->state == STATE_ACTIVE) {
        // The rear leg sets the body's bob from its step; both legs sink
        // with the slope under the body.
        if (rear) {
            body->body_dy = body->facing_row % 3 == 0
                                ? (int16_t)(std::fabs(8.0 * cos_at(part->roll_phase)) +
                                            body->timer / 2)
                                : 0;
        }
        part->body_dy = (int16_t)std::fabs((body->map_down / 2) * sin_at(body->aux_s4));
        if (rear) {
            body->body_dy = (int16_t)(body->body_dy + part->body_dy);
            body->bob_phase = part->roll_phase;
        }
    } else if (part->state == STATE_DYING && !rear && part->ticks % 6 == 0) {
        double dx = game_rand() % 33 - 16;
        double dy = game_rand() % 33 - 16;
        spawn_effect(2, 1, part->x + dx, part->y + dy, 0.0, 0, 0, 1.0);
    }
}

// ---- Shield -----------------------------------------------------------------

constexpr int32_t SHIELD_HP = 20000;
constexpr int32_t SHIELD_BREAKS_BELOW = 15401;
constexpr int16_t SHIELD_INTACT = 2;        // its contact mode while it guards
constexpr int32_t SHIELD_BROKEN_IMAGE = 3;
constexpr int32_t SHIELD_RAISED_IMAGE = 2;
constexpr double SHIELD_TURN = 16.0;
constexpr double SHIELD_SHOT_SPEED = 2.2;
constexpr int32_t SHIELD_SHOT_KIND = 1;

static void set_up_shield(PartRecord* part)
{
    static const int16_t circles[6][3] = {{18, -16, 34}, {18, 5, 34},  {18, 26, 34},
                                          {18, 47, 34},  {18, 68, 34}, {18, 89, 34}};
    part->image = 0;
    part->view_margin = 128.0;
    part->state = STATE_ACTIVE;
    part->hit_mode = HIT_TOUCH_AND_SHOT;
    part->contact = SHIELD_INTACT;
    part->hp = part->max_hp = SHIELD_HP;
    set_part_circles(part, circles, 6);
    part->aux_d1 = 512.0;
    part->side_a = 1;
}

// True when the angle lies on the far side of the shield's angle as seen
// from the body's facing: below it facing left, beyond it (counted from 512)
// facing right.
static bool beyond_shield(const ObjectRecord* body, double angle, double shield)
{
    if (body->facing_row < 2) return angle < shield;
    return wrap_angle_f(angle - 512.0) > wrap_angle_f(shield - 512.0);
}

// While the body rises the lowered shield fires down at the player from
// its edge, until the player has slipped past its angle.
static void spray_while_rising(PartRecord* part, ObjectRecord* body, double aim_x, double aim_y)
{
    if (part->ticks % 4 == 0 && part->aux_i3 == 0) {
        if (area_cleared != 1 && !is_off_screen(1, aim_x, aim_y, 64.0)) {
            spawn_bullet(SHIELD_SHOT_KIND, part->owner_slot, BULLET_SCALED_SPEED,
                         BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 2, aim_x, aim_y, SHIELD_SHOT_SPEED,
                         part->base_angle, -1.0);
            part->recoil = 8.0;
        }
    }
    int16_t to_player = angle_to(aim_x, aim_y, player_hit_circle_x(0), player_hit_circle_y(0));
    bool far_off = std::abs(angle_diff(to_player, (int32_t)part->base_angle)) > 80;
    bool below = player_hit_circle_y(0) - aim_y > difficulty * 8 + 64;
    if (beyond_shield(body, to_player, part->base_angle) && (far_off || below)) part->aux_i3 = 1;
}

static void lower_shield(PartRecord* part, ObjectRecord* body)
{
    if (part->mirror_angle != 0) part->bend = 0;
    part->offset_x = approach(part->offset_x, 4.0, 16.0);
    part->base_angle = turn_towards(part->aux_d1, part->base_angle, SHIELD_TURN);
    if (part->bend % 3 == 0 && part->image > 0) part->image--;
    part->hit_mode = HIT_NEITHER;

    bool left = body->facing_row < 2;
    double aim_x = rotate_x(part->x, 80.0, left ? -8.0 : 8.0, part->base_angle);
    double aim_y = rotate_y(part->y, 80.0, left ? -8.0 : 8.0, part->base_angle);
    double target = left ? 384.0 : 128.0;
    if (body->phase >= A15_REQUEST_WIRE) {
        double px = player_x + player_hit_dx[0] + 32.0;
        double py = player_y + player_hit_circle_dy(2);
        double a = angle_to(part->x, part->y, px, py);
        target = left ? clamp_angle(a, body->angle, 384, 512) : clamp_angle(a, body->angle, 0, 128);
    }
    int32_t a = (int32_t)part->base_angle;
    bool downward = (a >= 384 && a <= 640) || a >= 896 || a <= 128;
    if (body->phase == A15_REQUEST_RISE && downward) {
        spray_while_rising(part, body, aim_x, aim_y);
    } else {
        part->aux_i3 = 0;
        part->aux_d1 = target;
    }
}

static void raise_shield(PartRecord* part)
{
    if (part->mirror_angle != 1) part->bend = 0;
    part->offset_x = approach(part->offset_x, 4.0, -8.0);
    part->base_angle = turn_towards(768.0, part->base_angle, SHIELD_TURN);
    if (part->bend % 3 == 0 && part->image < SHIELD_RAISED_IMAGE) part->image++;
    part->hit_mode = HIT_TOUCH_AND_SHOT;
}

void part_area15_kind27(PartRecord* part)
{
    ObjectRecord* body = part->owner;
    if (!body) return;
    if (part->state == STATE_DYING) {
        part->state = STATE_FREE;
        return;
    }
    if (part->state == STATE_NEW) set_up_shield(part);
    bool broken = part->contact != SHIELD_INTACT;
    if (!broken && part->hp < SHIELD_BREAKS_BELOW) {
        part->hit_mode = HIT_NEITHER;
        part->contact = 1;
        burst_explosion_medium(1, part->x, part->y);
        broken = true;
    }
    part->facing = body->facing_row;
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 2.0);
    if (body->facing_row % 3 != 0 || broken) part->aux_s1 = 0;
    mirror_part_angle_to_facing(part);

    part->bend++;
    if (part->aux_s1 != 0) raise_shield(part);
    else lower_shield(part, body);

    part->mirror_angle = part->aux_s1;
    part->angle = wrap_angle_f(part->base_angle + (body->facing_row < 2 ? 512.0 : 0.0));
    if (broken) part->image = SHIELD_BROKEN_IMAGE;
}
