// Arm animators of the bosses (shoulder, elbow, hand chains driven by the
// owner's vertical movement) and the pendulum swing of loose parts.
//
// Fields used by swing_part_on_arc, from the part's first frames on:
//   aux_d1  the x it started from
//   aux_d2  the y it started from (left alone when asked to keep y)
//   aux_d3  the cosine of its start angle
//   aux_d4  the sine of its start angle
//   aux_s1  its turn rate: it starts at -4, a turn of 1 every -aux_s1
//           frames; it rises by one every period frames (skipping 0), and
//           from 1 on the part turns by aux_s1 a frame
#include <cmath>

#include "core/angles.h"
#include "core/enemy_helpers.h"
#include "core/part_motion.h"
#include "core/part_motion_internal.h"
#include "front/sound.h"

void swing_boss_arm_part(PartRecord* part, ObjectRecord* owner, int32_t lo, int32_t hi,
                         int32_t base)
{
    if (!owner) return;
    swing_segment_by_vy(part, owner, lo, hi);
    PartRecord* parent = part->parent;
    if (!parent || part->image < 2 || part->image > 5) return;
    if (part->image <= 3 && part->state != STATE_ACTIVE) part->bend = 0;
    part->roll_phase = parent->roll_phase;
    bool window = phase_within(part->roll_phase, 65, 447) && owner->vy != 0.0;
    if (part->image <= 3) {
        int32_t pa = (int32_t)parent->angle;
        int32_t c = pa > 512 ? 1536 : 512;
        part->angle = wrap_angle(c - pa + (part->image == 2 ? -part->bend : part->bend));
        part->mirror_angle = wrap_angle(512 - pa);
        if (window) {
            part->bend = approach_int(4, part->bend, 96);
        } else if (part->bend > 0) {
            part->bend -= 8;
            if (part->bend <= 0) {
                part->bend = 0;
                foot_down(0, SE_ENEMY_WALK3, SE_ENEMY_WALK3, -1);
            }
        }
    } else {
        part->angle = wrap_angle(base + part->bend);
        if (window) {
            if (part->bend < 0) part->bend = approach_int(4, part->bend, 0);
        } else if (part->bend > 0) {
            part->bend = approach_int(8, part->bend, 0);
        }
    }
}

void thrust_boss_arm_part(PartRecord* part, uint8_t forward, ObjectRecord* owner)
{
    if (!owner) return;
    swing_segment_by_vy(part, owner, 576, 448);
    PartRecord* parent = part->parent;
    if ((part->image == 0 || part->image == 1) && forward) {
        part->angle = wrap_angle_f(512.0 - part->angle);
        return;
    }
    if (!parent) return;
    if (part->image == 2 || part->image == 3) {
        part->roll_phase = parent->roll_phase;
        part->angle = wrap_angle(512 - (int32_t)parent->angle);
    } else if (part->image == 4 || part->image == 5) {
        part->roll_phase = parent->roll_phase;
        part->angle = forward ? 512.0 : 0.0;
        part->x += forward ? part->bend : -part->bend;
        if (phase_within(part->roll_phase, 65, 383) && owner->vy != 0.0) {
            part->bend = approach_int(2, part->bend, 33);
        } else if (part->bend > 0) {
            part->bend -= 8;
            if (part->bend <= 0) {
                part->bend = 0;
                foot_down(0, SE_ENEMY_WALK3, SE_ENEMY_WALK3, -1);
            }
        }
    }
}

void swing_part_on_arc(PartRecord* part, double radius, int32_t period, double target,
                       uint8_t keep_y)
{
    if (part->ticks <= 1) {
        part->aux_d1 = part->x;
        part->aux_s1 = -4;
        if (!keep_y) part->aux_d2 = part->y;
        part->aux_d3 = cos_at(part->angle);
        part->aux_d4 = sin_at(part->angle);
    }
    if (part->aux_s1 >= 0) {
        part->angle = turn_towards(target, part->angle, part->aux_s1);
    } else if (part->ticks % -part->aux_s1 == 0) {
        part->angle = turn_towards(target, part->angle, 1.0);
    }
    // A period below 1 would divide by zero; the rate then rises every frame.
    if (period < 1 || part->ticks % period == 0) {
        part->aux_s1++;
        if (part->aux_s1 == 0) part->aux_s1 = 1;
    }
    part->x = part->aux_d1 - radius * (cos_at(part->angle) - part->aux_d3);
    part->y = part->aux_d2 + radius * std::fabs(part->aux_d4 - sin_at(part->angle));
}
