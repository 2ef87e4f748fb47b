// The chain of an area-22 tentacle arm: eight segments that stand straight
// up or bend toward the player in a sweep and give the fire orders from the
// tip down, the side guns that fire on those orders, the joint pieces that
// cover the links, the tip that sprays shells in a grab, and its two claws.
//
// Fields used (the arm's: see area22_boss.h), segments (part kind 24):
//   bend    frames of the attack since the arm's wind-up (0 when not
//           attacking)
//   aux_s1  1 when its side guns are to fire (the guns clear it)
//   aux_b1  1: it counts as the arm's body, crushing the floor it touches
// side guns (part kind 25):  aux_d1  its angle off its segment's
// tip (part kind 27):        aux_b1  as the segments'
// claws (part kind 28):      aux_d1  how far open, off the tip's angle
#include "core/dispatch_stage2.h"

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage2/area22_boss.h"
#include "player/effects/effects.h"
#include "player/player.h"

constexpr int32_t ENTRY_FIRST_SEGMENT = 24;
constexpr int32_t ENTRY_LAST_SEGMENT = 31;
constexpr int32_t WIND_UP = 32;            // frames of an attack before the chain acts
constexpr double SWEEP_LINE = 480.0;       // the chain bends only above this y
constexpr double UPRIGHT = 768.0;

static bool attacking(const ObjectRecord* arm) { return arm->counter_a == A22_ARM_ATTACKING; }

// A sweep that is still being carried out (not sinking back yet).
static bool sweeping(const ObjectRecord* arm)
{
    return arm->step == A22_ORDER_SWEEP && arm->counter_a != A22_ARM_SINKING;
}

static int16_t chain_hit_mode(const ObjectRecord* arm)
{
    return arm->step != 0 ? HIT_TOUCH_AND_SHOT : HIT_NEITHER;
}

// Segments and the tip count as the arm's body for the player's shots and
// crush the floor sections they touch.
static void set_up_chain_part(PartRecord* part, const int16_t (*circles)[3])
{
    part->bright = 255;
    part->view_margin = 64.0;
    part->roll_phase = 0;
    part->state = STATE_ACTIVE;
    set_part_circles(part, circles, 3);
    part->hit_mode = HIT_TOUCH_AND_SHOT;
    part->contact = 0;
    part->contact_value = 1;
    part->aux_b1 = 1;
}

static void end_attack(PartRecord* segment, ObjectRecord* arm)
{
    segment->aux_s1 = 0;
    arm->counter_a = A22_ARM_SINKING;
}

// Thrust and sweep: the fire orders run from the last segment down the
// chain, one every v frames; a player who crosses under the arm ends it.
static void time_attack(PartRecord* part, ObjectRecord* arm)
{
    if (arm->step == A22_ORDER_GRAB) {
        if (part->bend == 8 * scale_by_difficulty(2, 8, 0) + WIND_UP) end_attack(part, arm);
        return;
    }
    double px = player_hit_circle_x(0);
    if ((arm->counter_b == 1 && px < arm->x) || (arm->counter_b == -1 && px > arm->x)) {
        end_attack(part, arm);
        return;
    }
    bool thrust = arm->step == A22_ORDER_THRUST;
    int32_t v = scale_by_difficulty(2, thrust ? 9 : 11, 0);
    if (part->bend == v * (ENTRY_LAST_SEGMENT - part->list_pos) + WIND_UP) part->aux_s1 = 1;
    if (part->bend >= (thrust ? 7 : 9) * v + WIND_UP) end_attack(part, arm);
}

void part_area22_kind24(PartRecord* part)
{
    // Sweep bend by place in the chain: turn rate factor and the angle
    // toward a player on the right and on the left.
    static const double factor[8] = {0.0, 1.9, 1.8, 1.7, 1.6, 1.4, 1.2, 1.0};
    static const int16_t toward_right[8] = {768, 800, 832, 864, 896, 960, 0, 0};
    static const int16_t toward_left[8] = {768, 736, 704, 672, 640, 576, 512, 512};
    static const int16_t circles[3][3] = {{24, 0, 0}, {16, -21, 0}, {16, 21, 0}};
    ObjectRecord* arm = part->owner;
    if (!arm) return;
    if (part->state == STATE_NEW) {
        set_up_chain_part(part, circles);
        return;
    }
    if (part->state >= STATE_DYING) {
        spawn_effect(1, 1, part->x, part->y, 0.0, 0, game_rand() % 1024, 1.0);
        part->state = STATE_FREE;
        return;
    }
    int32_t n = part->list_pos - ENTRY_FIRST_SEGMENT;
    if (n < 0 || n > 7) return;
    if (n == 0) follow_owner(part);
    else follow_owner_part(part);
    part->hit_mode = chain_hit_mode(arm);
    if (!sweeping(arm)) {
        part->angle = turn_towards(UPRIGHT, part->angle, n);
    } else if (n > 0 && part->y < SWEEP_LINE) {
        double target = arm->counter_b == 1 ? toward_right[n] : toward_left[n];
        part->angle = turn_towards(target, part->angle, n * factor[n]);
    }
    if (attacking(arm) && arm->phase >= WIND_UP) part->bend++;
    else part->bend = 0;
    if (attacking(arm)) time_attack(part, arm);
}

// ---- Side guns -------------------------------------------------------------------

constexpr int32_t FIRST_ROW_END = 16;      // list entries 8-15 face left, 16-23 right
constexpr double GUN_MUZZLE = 38.0;
constexpr double GUN_SHOT_SPEED = 1.6;
constexpr int32_t GUN_SHOT_KIND = 1;

static void aim_side_gun(PartRecord* part, const ObjectRecord* arm, const PartRecord* segment,
                         bool first_row)
{
    if (arm->step == A22_ORDER_SWEEP) {
        double to = angle_to(part->x, part->y + part->body_dy, player_hit_circle_x(0),
                             player_hit_circle_y(0));
        int16_t base = (int16_t)segment->angle;
        double clamped = first_row ? clamp_angle(to, base, 640, 896) : clamp_angle(to, base, 128, 384);
        part->aux_d1 = turn_towards(wrap_angle_f(clamped - segment->angle), part->aux_d1, 8.0);
    } else if (arm->step == A22_ORDER_THRUST) {
        part->aux_d1 = turn_towards(first_row ? 768.0 : 256.0, part->aux_d1, 8.0);
    }
}

void part_area22_kind25(PartRecord* part)
{
    ObjectRecord* arm = part->owner;
    PartRecord* segment = part->parent;
    if (!arm || !segment) return;
    if (part->state == STATE_NEW) {
        part->view_margin = 48.0;
        part->state = STATE_ACTIVE;
        part->aux_d1 = 512.0;
        return;
    }
    if (part->state >= STATE_DYING) {
        part->state = STATE_FREE;
        return;
    }
    follow_owner_part(part);
    apply_part_bob_and_recoil(part, 0, 0.0);
    part->angle = wrap_angle_f(segment->angle + part->aux_d1);
    if (!attacking(arm)) {
        part->aux_d1 = turn_towards(512.0, part->aux_d1, 8.0);
        return;
    }
    bool first_row = part->list_pos < FIRST_ROW_END;
    if (arm->counter_b != (first_row ? -1 : 1)) return;
    aim_side_gun(part, arm, segment, first_row);
    if (segment->aux_s1 != 1) return;
    if (!area_cleared) {
        double mx = part->x + GUN_MUZZLE * cos_at(part->angle);
        double my = part->y + part->body_dy + GUN_MUZZLE * sin_at(part->angle);
        spawn_bullet(GUN_SHOT_KIND, arm->slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                     BULLET_ARMED, 2, mx, my, GUN_SHOT_SPEED, part->angle, 16.0);
    }
    segment->aux_s1 = 0;
    part->recoil = 4.0;
}

// ---- Joint pieces ------------------------------------------------------------------

void part_area22_kind26(PartRecord* part)
{
    ObjectRecord* arm = part->owner;
    if (!arm) return;
    if (part->state == STATE_NEW) {
        part->view_margin = 64.0;
        part->state = STATE_ACTIVE;
        return;
    }
    if (part->state >= STATE_DYING) {
        part->state = STATE_FREE;
        return;
    }
    // Halfway between the two chain parts it covers.
    PartRecord* a = live_part_in_list(arm, true, ENTRY_FIRST_SEGMENT + part->list_pos);
    PartRecord* b = live_part_in_list(arm, true, ENTRY_FIRST_SEGMENT + part->list_pos + 1);
    if (!a || !b) return;
    part->x = (a->x + b->x) / 2.0;
    part->y = (a->y + b->y) / 2.0;
    part->angle = wrap_angle_f(a->angle + angle_diff_f(b->angle, a->angle) / 2.0);
    part->placed = 1;
}

// ---- Tip and claws -------------------------------------------------------------------

constexpr int32_t TIP_SHELL_KIND = 16;

// In a grab the tip sprays two shells upward every few frames.
static void spray(PartRecord* part, const ObjectRecord* arm)
{
    if (part->ticks % scale_by_difficulty(2, 6, 0) != 0 || area_cleared) return;
    double x = part->x, y = part->y + part->body_dy - 40.0;
    if (is_off_screen(1, x, y, 128.0)) return;
    static const double speeds[2] = {7.2, 6.4};
    for (double speed : speeds) {
        int32_t direction = 640 + game_rand() % 257;
        spawn_bullet(TIP_SHELL_KIND, arm->slot, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED,
                     BULLET_ARMED, 0, x, y, speed, direction, -1.0);
    }
}

void part_area22_kind27(PartRecord* part)
{
    static const int16_t circles[3][3] = {{24, 0, 0}, {16, 0, 0}, {16, 23, 0}};
    ObjectRecord* arm = part->owner;
    if (!arm) return;
    if (part->state == STATE_NEW) {
        set_up_chain_part(part, circles);
        return;
    }
    if (part->state >= STATE_DYING) {
        spawn_effect(1, 1, part->x, part->y, 0.0, 0, 0, 1.0);
        part->state = STATE_FREE;
        return;
    }
    follow_owner_part(part);
    part->hit_mode = chain_hit_mode(arm);
    if (!sweeping(arm)) part->angle = turn_towards(UPRIGHT, part->angle, 8.0);
    else if (part->y < SWEEP_LINE) part->angle = turn_towards(arm->counter_b == 1 ? 0.0 : 512.0, part->angle, 9.6);
    const PartRecord* segment = part->parent;
    if (arm->step == A22_ORDER_GRAB && segment && segment->bend >= WIND_UP) spray(part, arm);
}

void part_area22_kind28(PartRecord* part)
{
    ObjectRecord* arm = part->owner;
    PartRecord* tip = part->parent;
    if (!arm || !tip) return;
    if (part->state == STATE_NEW) {
        part->view_margin = 64.0;
        part->state = STATE_ACTIVE;
        part->aux_d1 = 0.0;
        part->roll_phase = 0;
        part->bright = 255;
        part->hp = -1;
        part->hit_mode = HIT_TOUCH_AND_SHOT;
        part->contact = 1;
        part->contact_value = 1;
        return;
    }
    if (part->state >= STATE_DYING) {
        part->state = STATE_FREE;
        return;
    }
    follow_owner_part(part);
    part->angle = wrap_angle_f(tip->angle + part->aux_d1);
    bool grabbing = arm->step == A22_ORDER_GRAB && attacking(arm);
    double open = part->image == 0 ? 768.0 : 256.0;
    part->aux_d1 = turn_towards(grabbing ? open : 0.0, part->aux_d1, 16.0);
}
