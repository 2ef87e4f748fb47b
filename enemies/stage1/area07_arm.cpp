// The area-7 walking boss's arm: the upper arm and forearm swing the fist
// down onto the ground on the beats of a swing clock, with a danger sign
// before the blow; the fist punches out and hurts while it reaches.
//
// Fields used:
//   forearm (part)
//     aux_s1        the arm's order: 0 rest, 1 raised, 2 blow (copied into
//                   the upper arm's aux_s1)
//     bend          frames held in the raised or blow pose (the danger sign
//                   at 16, the next order past 64)
//     mirror_angle  the swing clock's beat, 0-3 (a swing on beats 1-3)
//     aux_i3        0 swings free, 1 spent (EASY swings once), 2 rush
//                   (past x 12288 it swings on every beat)
//   the walker (object)
//     counter_a     copy of the beam emitter's order: no swing starts while
//                   the beam fires
#include "core/dispatch_stage1.h"

#include "core/angles.h"
#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/part_motion.h"
#include "enemies/stage1/area07_boss.h"
#include "player/indicators.h"

constexpr int32_t ARM_BEAT = 320;           // the swing clock
constexpr int32_t ARM_BEAT_MOMENT = 239;
constexpr int32_t ARM_BEATS = 4;            // a swing on beats 1-3 of every 4
constexpr double ARM_RUSH_X = 12288.0;      // past it the arm swings on every beat
constexpr int32_t ARM_HOLD = 64;
constexpr double FIST_REACH = 180.0;
constexpr double FIST_REST = 66.0;
constexpr int16_t FIST_DAMAGE = 64;

constexpr int16_t ARM_REST = WALKER7_ARM_REST;
constexpr int16_t ARM_RAISED = WALKER7_ARM_RAISED;
constexpr int16_t ARM_BLOW = WALKER7_ARM_BLOW;
constexpr int32_t ARM_WARNING_AT = WALKER7_ARM_STOPS_AT;

enum SwingMode : int32_t { SWING_FREE = 0, SWING_SPENT = 1, SWING_RUSH = 2 };

constexpr int32_t FOREARM_IMAGE = 1;

static void set_up_arm(PartRecord* part)
{
    static const int16_t forearm_circle[1][3] = {{32, 160, 0}};
    part->hp = -1;
    part->view_margin = 224.0;
    part->hit_mode = HIT_TOUCH_AND_SHOT;
    set_part_circles(part, forearm_circle, part->image == FOREARM_IMAGE ? 1 : 0);
    if (part->image != FOREARM_IMAGE) {
        part->angle = 256.0;
    }
    part->state = STATE_ACTIVE;
}

static void run_upper_arm(PartRecord* part)
{
    follow_owner(part);
    apply_part_bob_and_recoil(part, 1, 8.0);
    switch (part->aux_s1) {
    case ARM_REST: part->angle = turn_towards(320.0, part->angle, 4.0); break;
    case ARM_RAISED: part->angle = turn_towards(384.0, part->angle, 2.0); break;
    case ARM_BLOW: part->angle = turn_towards(64.0, part->angle, 12.0); break;
    default: break;
    }
}

// The swing clock: one beat every 320 frames of the fire timer; a swing
// starts on beats 1-3 of every four while the arm and the beam are idle.
static void beat_swing_clock(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    if (part->fire_timer % ARM_BEAT == ARM_BEAT_MOMENT) {
        part->mirror_angle++;
        if (part->mirror_angle < ARM_BEATS) {
            bool idle = part->aux_i3 == SWING_FREE && part->aux_s1 == ARM_REST &&
                        owner->counter_a == 0;
            if (part->aux_i3 == SWING_RUSH || idle) {
                part->aux_s1 = ARM_RAISED;
                if (difficulty == DIFFICULTY_EASY) part->aux_i3 = SWING_SPENT;
            }
        }
        if (part->mirror_angle >= ARM_BEATS) part->mirror_angle = 0;
    }
    if (owner->x >= ARM_RUSH_X) {
        part->aux_i3 = SWING_RUSH;
        part->mirror_angle = 0;
    }
}

static void run_forearm(PartRecord* part)
{
    follow_owner_part(part);
    apply_part_recoil(part);
    beat_swing_clock(part);
    switch (part->aux_s1) {
    case ARM_REST:
        part->angle = turn_towards(128.0, part->angle, 6.0);
        part->bend = 0;
        break;
    case ARM_RAISED:
        part->angle = turn_towards(4.0, part->angle, 2.0);
        if (part->angle <= 4.0) part->bend++;
        if (part->bend == ARM_WARNING_AT)
            spawn_info_indicator(INFO_DANGER, 180.0, 320.0, 512, nullptr, nullptr, 0, 0);
        if (part->bend > ARM_HOLD) {
            part->aux_s1 = ARM_BLOW;
            part->bend = 0;
        }
        break;
    case ARM_BLOW:
        part->angle = turn_towards(64.0, part->angle, 9.0);
        if (part->angle == 64.0) part->bend++;
        if (part->bend > ARM_HOLD) {
            part->aux_s1 = ARM_REST;
            part->bend = 0;
        }
        break;
    default: break;
    }
    if (part->parent) part->parent->aux_s1 = part->aux_s1;
}

void part_area07_kind25(PartRecord* part)
{
    if (!part->owner) return;
    if (part->state == STATE_NEW) {
        set_up_arm(part);
        return;
    }
    part->facing = 0;
    if (part->image == FOREARM_IMAGE) run_forearm(part);
    else run_upper_arm(part);
}

void part_area07_kind27(PartRecord* part)
{
    if (!part->owner) return;
    if (part->state == STATE_NEW) {
        static const int16_t fist_circle[1][3] = {{32, 96, 0}};
        part->hp = -1;
        set_part_circles(part, fist_circle, 1);
        part->view_margin = 160.0;
        part->hit_mode = HIT_TOUCH_AND_SHOT;
        part->state = STATE_ACTIVE;
        return;
    }
    follow_owner_part(part);
    part->contact_value = 0;
    PartRecord* forearm = part->parent;
    if (forearm && forearm->aux_s1 == ARM_BLOW && forearm->bend >= ARM_WARNING_AT) {
        part->offset_x = approach(part->offset_x, 8.0, FIST_REACH);
        if (part->offset_x < FIST_REACH) part->contact_value = FIST_DAMAGE;
    } else {
        part->offset_x = approach(part->offset_x, 2.0, FIST_REST);
    }
    if (forearm) part->angle = forearm->angle;
}
