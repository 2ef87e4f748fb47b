// Leg animators: chains of parts (hip, knee, foot) driven by the owner's
// movement so that walkers step, crouch on landing and keep their feet on
// the floor or the ceiling.
//
// Fields used by the leg segments:
//   aux_s1  hip (bend_leg_part): frames left of the countdown set when the
//           step snaps back to rest
//   aux_d4  foot: the reach of its ground probe; knee (bend_leg_part): the
//           hip's y, which the foot reads
//   aux_d1  foot (bend_leg_part): its height below the hip plus its reach,
//           which caps the body's sink
//   aux_d3  jump legs (animate_jump_leg_part): the stretch, eased while in
//           the air
//   bend    knee and foot: the bend of the step
#include <cmath>

#include "core/angles.h"
#include "core/collision.h"
#include "core/collision_geometry.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/part_motion.h"
#include "core/part_motion_internal.h"
#include "front/sound.h"
#include "player/aim.h"
#include "player/shake.h"

// animate_leg_part and plant_leg_part write this into owner->timer on the first grounded frame
// after a jump, and bend_leg_part adds owner->timer to the body's sink.
constexpr int16_t LANDING_SINK = 20;
constexpr double AIR_TURN = 8.0;            // phase turn toward the rest pose in the air
constexpr int32_t AREA_KEEPS_BEND = 42;     // knees keep their bend while dying there

// The phase folds into a triangle and the result truncates toward zero. Example: lo 704, hi 832 at
// phase 256 gives 704 + 128/512 × 256 = 768, and phase 768 gives the same 768.
int32_t swing_angle(int32_t lo, int32_t hi, int16_t phase)
{
    int32_t tri = phase <= 512 ? phase : 1024 - phase;
    return lo + (int32_t)((hi - lo) / 512.0 * tri);
}

// Both ends are inclusive and nothing wraps, so a range with from above to is never true. The walk
// windows 65..447 and 577..959 sit half a turn apart.
bool phase_within(int16_t phase, int32_t from, int32_t to)
{
    return phase >= from && phase <= to;
}

// The front test is bright at 255 or more; any lower value rests at 256.
int16_t rest_phase(const PartRecord* part)
{
    return part->bright >= 255 ? 768 : 256;
}

void foot_down(int32_t shake, int32_t sound_zero, int32_t sound_more, int32_t sound_negative)
{
    if (shake >= 0) {
        start_screen_shake(shake);
        request_se(shake == 0 ? sound_zero : sound_more);
    } else if (sound_negative >= 0) {
        request_se(sound_negative);
    }
}

// Each share is truncated on its own. A gap of 5 adds 5 to the foot, 3 to the knee (3.33) and 1 to
// the hip. A chain with no knee stops after the foot.
void settle_leg_chain(PartRecord* foot, double gap)
{
    foot->body_dy = (int16_t)(foot->body_dy + (int32_t)gap);
    PartRecord* knee = foot->parent;
    if (!knee) return;
    knee->body_dy = (int16_t)(knee->body_dy + (int32_t)(2.0 * gap / 3.0));
    PartRecord* hip = knee->parent;
    if (hip) hip->body_dy = (int16_t)(hip->body_dy + (int32_t)(gap / 3.0));
}

// The slope starts at 0 and the ground is written even when the result is false. True needs the
// probe point in tiles on the map and a ground above 32 × map_height_tiles.
bool foot_ground_below(double x, double y, double depth, double* ground, int16_t* slope)
{
    *slope = 0;
    *ground = find_ground_below_raw(slope, false, x, y, 0, (int32_t)depth);
    // c and r are read only after tile_index filled them, through the short-circuit of &&.
    int32_t c, r;
    return tile_index(x, &c) && tile_index(y, &r) && map_cell_on_map(c, r) &&
           *ground < 32.0 * map_height_tiles;
}

enum SwingMode { SWING_MIRRORED, SWING_UNMIRRORED, SWING_BY_VY };

// The common swing of one segment: it follows its parent (or owner, for the
// hip), and a hip rolls its phase and swings its angle between lo and hi.
static void swing_segment(PartRecord* part, ObjectRecord* owner, int32_t roll_radius,
                          int32_t lo, int32_t hi, SwingMode mode)
{
    if (!owner) return;
    bool mirrored = mode == SWING_MIRRORED;
    // Mirrored segments run in every state from STATE_ACTIVE up. The other modes run only while
    // exactly active.
    if (mirrored ? part->state < STATE_ACTIVE : part->state != STATE_ACTIVE) return;
    // Child segments follow their parent part. The root (the hip) follows the owner.
    if (part->parent) mirrored ? follow_owner_part(part) : follow_owner_part_unmirrored(part);
    else mirrored ? follow_owner(part) : follow_owner_unmirrored(part);
    // States above active other than dying only follow and keep their pose.
    if (part->state != STATE_ACTIVE && part->state != STATE_DYING) return;
    // Only the root rolls a phase. Callers copy the parent's roll_phase into knees and feet.
    if (!part->parent) {
        // In the air a mirrored hip eases toward its rest pose, AIR_TURN per frame, instead of
        // rolling with the owner's speed.
        if (mirrored && owner->airborne)
            part->roll_phase = (int16_t)turn_towards(rest_phase(part), part->roll_phase, AIR_TURN);
        else if (mode == SWING_BY_VY)
            roll_wheel_angle(8.0, owner->vy, &part->roll_phase);
        else
            roll_wheel_angle(roll_radius, owner->vx, &part->roll_phase);
        part->angle = swing_angle(lo, hi, part->roll_phase);
    }
    // The reset runs every frame, so the sinks that settle_leg_chain and animate_jump_leg_part add
    // never build up. A hip or knee updated after its foot loses the share the foot gave it.
    part->body_dy = owner->leg_dy;
}

// Reports whether this frame's roll from previous carried the phase across 512 or 0, and pins it
// there. Example: 500 to 530 becomes 512, and 1000 to 20 becomes 0. A previous of 0 never snaps,
// so a phase resting at 0 does not fire again.
bool snap_phase_to_rest(int16_t* phase, int16_t previous)
{
    if (previous == 0) return false;
    int16_t p = *phase;
    // Covers crossing 512 forward (from below into 512..767) or backward (from above into
    // 257..512).
    if ((previous < 512 && p >= 512 && p < 768) || (previous > 512 && p > 256 && p <= 512)) {
        *phase = 512;
        return true;
    }
    // Covers crossing 0 forward through the wrap (from above 896 into 0..255) or backward (from
    // 1..127 to 0 or above 768).
    if ((previous > 896 && p >= 0 && p < 256) ||
        (previous > 0 && previous < 128 && (p == 0 || p > 768))) {
        *phase = 0;
        return true;
    }
    return false;
}

void swing_leg_segment(PartRecord* part, ObjectRecord* owner, int32_t roll_radius,
                       int32_t lo, int32_t hi)
{
    swing_segment(part, owner, roll_radius, lo, hi, SWING_MIRRORED);
}

void swing_segment_unmirrored(PartRecord* part, ObjectRecord* owner, int32_t roll_radius,
                              int32_t lo, int32_t hi)
{
    swing_segment(part, owner, roll_radius, lo, hi, SWING_UNMIRRORED);
}

// The phase rolls with vy at radius 8. The mode ignores the radius argument.
void swing_segment_by_vy(PartRecord* part, ObjectRecord* owner, int32_t lo, int32_t hi)
{
    swing_segment(part, owner, 8, lo, hi, SWING_BY_VY);
}

void animate_leg_part(ObjectRecord* owner, PartRecord* part, int32_t roll_radius,
                      int32_t swing_radius, int32_t lift_step)
{
    if (!owner) return;
    part->facing = owner->facing_row;
    start_part_and_follow(part, owner, roll_radius);
    if (part->state != STATE_ACTIVE) return;
    part->angle = 0.0;
    if (part->image >= 13) part->image -= 8;

    // On take-off the image drops to 0 and the phase to rest. After that it climbs one image every
    // 4 frames, up to 2 while rising and up to 4 while falling.
    if (owner->airborne) {
        if (!owner->was_airborne) {
            part->image = 0;
            part->roll_phase = rest_phase(part);
        } else if (part->ticks % 4 == 0 && part->image < (owner->vy < 0.0 ? 2 : 4)) {
            part->image++;
        }
    } else if (walk_flag_word(owner) == 1) {
        if (part->image < 8) {
            part->image = 8;
            part->roll_phase = rest_phase(part);
        } else if (part->ticks % 3 == 0 && part->image < 10) {
            part->image++;
        }
    } else {
        // On the landing frame front parts take phase 0 and the others 512. The sound plays only
        // for swing radii above 13 when the phase came down from above 512.
        if (owner->was_airborne) {
            int16_t before = part->roll_phase;
            part->roll_phase = part->bright >= 255 ? 0 : 512;
            owner->timer = LANDING_SINK;
            if (swing_radius > 13 && before > 512 && part->roll_phase <= 512)
                request_se(SE_ENEMY_WALK2);
        }
        // Images above 8 count back one on every odd frame; otherwise the image follows the phase.
        if (part->image > 8) {
            if (part->ticks % 2 == 1) part->image--;
        } else {
            part->image = frame_for_angle(6, part->roll_phase, owner->facing_row, 0);
        }
    }
    part->x += swing_radius * cos_at(part->roll_phase);

    // Step lift: the foot rises while the phase is in its upper half and the
    // body moves, holds until the phase comes back, then sets down.
    part->was_lifting = part->lifting;
    part->lifting = 0;
    if (std::fabs(owner->x - owner->prev_x) > 0.5) {
        if (part->roll_phase > 512) part->lifting = 1;
        else part->was_lifting = 0;
    }
    // Example with lift_step 2: while lifting the target is 6, reached in steps of 2 (2, 4, 6).
    // Once the phase falls to 512 or below during motion, the target is 0 and the foot sets down
    // by 2 a frame.
    int32_t target = 0;
    if (part->lifting) target = 3 * lift_step;
    else if (part->was_lifting) target = part->lift;
    part->lift = approach_short((int16_t)std::abs(lift_step), part->lift, (int16_t)target);
    part->y -= part->lift;
}

static bool is_hip(int32_t image) { return image == 0 || image == 3; }
static bool is_knee(int32_t image) { return image == 1 || image == 4; }

void bend_leg_part(PartRecord* part, ObjectRecord* owner, int32_t roll_radius,
                   int32_t limit_a, int32_t limit_b, int32_t bend_base, int32_t bend_max,
                   int32_t shake, int32_t snap_value, int32_t probe_offset)
{
    // Facing rows 1 and 2 leave the leg untouched. Row 3 reflects both limits about 512, so a
    // limit of 448 becomes 64.
    if (!owner || owner->facing_row == 1 || owner->facing_row == 2) return;
    if (owner->facing_row == 3) {
        limit_a = wrap_angle(512 - limit_a);
        limit_b = wrap_angle(512 - limit_b);
    }
    // The sign of bend_base decides whether a growing bend opens or closes the knee.
    int32_t s = bend_base >= 0 ? 1 : -1;
    // The phase is kept before the swing so snap_phase_to_rest can see the crossing.
    int16_t before = part->roll_phase;
    swing_leg_segment(part, owner, roll_radius, limit_a, limit_b);

    if (is_hip(part->image)) {
        // The countdown ticks down each frame and restarts at snap_value whenever the hip passes 0
        // or 512.
        if (part->aux_s1 > 0) part->aux_s1--;
        if (snap_phase_to_rest(&part->roll_phase, before)) part->aux_s1 = (int16_t)snap_value;
        return;
    }
    PartRecord* parent = part->parent;
    if (!parent) return;
    if (is_knee(part->image)) {
        // Knees lose their bend unless active, or dying in area AREA_KEEPS_BEND.
        bool keeps = part->state == STATE_ACTIVE ||
                     (area_number == AREA_KEEPS_BEND && part->state == STATE_DYING);
        if (!keeps) part->bend = 0;
        part->roll_phase = parent->roll_phase;
        int32_t knee = wrap_angle(bend_base + s * part->bend);
        // Image 1 adds the knee angle to the hip's and image 4 subtracts it, so the two legs bend
        // mirror-wise.
        part->angle = part->image == 1 ? wrap_angle(knee + (int32_t)parent->angle)
                                       : wrap_angle((int32_t)parent->angle - knee);
        bool lifting = part->image == 1 ? phase_within(part->roll_phase, 577, 959)
                                        : phase_within(part->roll_phase, 65, 447);
        // The bend grows 4 a frame toward bend_max. The walk sound plays once, on the frame the
        // bend turns positive from the range -3..0.
        if (lifting && owner->vx != 0.0 && !owner->airborne) {
            int32_t old = part->bend;
            part->bend = approach_int(4, part->bend, bend_max);
            if (old >= -3 && old <= 0 && part->bend > 0 && shake > 0) request_se(SE_ENEMY_WALK0);
        } else if (part->bend > 0) {
            // The bend unwinds 6 a frame while moving and 4 while standing. Reaching 0 is the
            // foot-down moment.
            part->bend -= owner->vx != 0.0 ? 6 : 4;
            if (part->bend <= 0) {
                part->bend = 0;
                foot_down(shake, SE_ENEMY_WALK2, SE_QUAKE0, SE_ENEMY_WALK3);
            }
        }
        // The foot, updated later, reads the hip's y from here.
        part->aux_d4 = parent->y;
        return;
    }

    // Foot: the body rides as high as the lowest sole allows, and the foot
    // is bent onto the ground below it.
    part->roll_phase = parent->roll_phase;
    // Example: foot y 140, hip y 110, reach 10 gives aux_d1 40. With map_down 300, the body's sink
    // is then capped at 260.
    part->aux_d1 = part->y - parent->aux_d4 + part->aux_d4;
    if (owner->state == STATE_ACTIVE || owner->state == STATE_DYING) {
        int32_t stand = (int32_t)(owner->map_down - part->aux_d1);
        if (owner->body_dy > stand) owner->body_dy = (int16_t)stand;
    }
    double probe_y = parent->y + part->body_dy;
    double ground;
    int16_t slope;
    // When the offset probe hits, the search is redone straight below and that result is used.
    // When it misses, the offset result stays.
    bool hit = foot_ground_below(part->x + probe_offset, probe_y, part->aux_d4, &ground, &slope);
    if (hit && probe_offset != 0)
        foot_ground_below(part->x, probe_y, part->aux_d4, &ground, &slope);
    // An angle outside 128..384 restarts at 256, the pose for slope 0. It then turns 8 a frame
    // toward the slope.
    if (part->angle < 128.0 || part->angle > 384.0) part->angle = 256.0;
    part->angle = turn_towards(wrap_angle(slope + 256), part->angle, 8.0);
    double gap = ground - (part->y + part->body_dy);
    // The foot settles only within twice its reach (20 for a reach of 10). While the knee is bent
    // it is not pulled down onto ground below.
    if (std::fabs(gap) < 2.0 * part->aux_d4 && !(parent->bend != 0 && gap >= 0.0))
        settle_leg_chain(part, gap);
    // The landing sink is added after the cap, so it can push the body past it.
    owner->body_dy = (int16_t)(owner->body_dy + owner->timer);
}

// Air pose of plant_leg_part's segments: (rising, falling) angle and turn step.
struct AirPose {
    int16_t rising, falling;
    double step;
};
// Indexed by image 0..5; both feet (4 and 5) point at 256 whether rising or falling.
static const AirPose air_poses[6] = {
    {384, 448, 12.8}, {128, 64, 12.8}, {320, 384, 19.2},
    {192, 128, 19.2}, {256, 256, 6.4}, {256, 256, 6.4},
};

static void plant_foot(ObjectRecord* owner, PartRecord* part, uint8_t ceiling,
                       int32_t probe_margin)
{
    // The probe direction includes the bob, which plant_leg_part adds to the stored angle only
    // after this call.
    double d = wrap_angle_f(owner->bob_phase + part->angle);
    double reach_x = part->aux_d4 * cos_at(d);
    double reach_y = part->aux_d4 * sin_at(d);
    double px = part->x + reach_x;
    double from_y = (part->parent ? part->parent->y : part->y) + part->body_dy;
    double surface =
        ceiling ? find_ceiling_above(nullptr, true, px, from_y, 0, (int32_t)std::fabs(reach_y))
                : find_ground_below(nullptr, false, px, from_y, 0, (int32_t)reach_y);
    double gap = surface - (part->y + part->body_dy);
    // A probe_margin of 0 or less falls back to the reach.
    double margin = probe_margin > 0 ? probe_margin : part->aux_d4;
    bool bent = part->parent && part->parent->bend != 0;
    // On a ceiling the surface lies away when the gap is 0 or negative. A bent knee then keeps the
    // foot off it.
    bool away = ceiling ? gap <= 0.0 : gap >= 0.0;
    if (std::fabs(gap) < margin && !(bent && away)) settle_leg_chain(part, gap);

    // Example: a foot 30 from the owner gives 24, and one 10 away gives 8, raised to the floor of
    // 16.
    double stance = 0.8 * std::fabs(px - owner->x);
    owner->stance_width = (int16_t)(stance > 16.0 ? stance : 16.0);

    // Image 4 reads the left wall and the other foot reads the right. The flag is copied up to
    // knee and hip.
    bool wall = part->image == 4 ? owner->wall_left_now : owner->wall_right_now;
    uint8_t touch = owner->no_push_b == 1 && wall ? 1 : 0;
    part->wall_touch = touch;
    if (part->parent) {
        part->parent->wall_touch = touch;
        if (part->parent->parent) part->parent->parent->wall_touch = touch;
    }
}

void plant_leg_part(ObjectRecord* owner, PartRecord* part, int32_t knee_target,
                    int32_t foot_target, int32_t foot_base, int32_t shake, uint8_t ceiling,
                    uint8_t mirror, int32_t probe_margin, int32_t limit_a, int32_t limit_b,
                    int32_t roll_radius)
{
    // The 0..5 guard also keeps air_poses in range.
    if (!owner || part->image < 0 || part->image > 5) return;
    if (mirror) knee_target = -knee_target;
    int32_t image = part->image;
    PartRecord* parent = part->parent;

    if (owner->airborne) {
        if (part->state >= STATE_ACTIVE)
            parent ? follow_owner_part_unmirrored(part) : follow_owner_unmirrored(part);
        if (!owner->was_airborne) part->roll_phase = rest_phase(part);
        const AirPose& pose = air_poses[image];
        int32_t a = owner->vy < 0.0 ? pose.rising : pose.falling;
        // Mirroring reflects the pose about 0, so 384 becomes 640.
        if (mirror) a = wrap_angle(1024 - a);
        part->angle = turn_towards(a, part->angle, pose.step);
        return;
    }

    // Odd images take limits reflected about 512, so 448 becomes 64.
    bool odd = image % 2 == 1;
    swing_segment_unmirrored(part, owner, roll_radius, odd ? wrap_angle(512 - limit_a) : limit_a,
                             odd ? wrap_angle(512 - limit_b) : limit_b);
    if (owner->was_airborne) owner->timer = LANDING_SINK;
    if (image >= 2 && parent) {
        bool knee = image <= 3;
        int32_t pa = (int32_t)parent->angle;
        part->roll_phase = parent->roll_phase;
        if (knee) {
            // mirror_angle keeps the knee's unbent angle.
            part->angle = wrap_angle(1024 - pa + (image == 2 ? part->bend : -part->bend));
            part->mirror_angle = wrap_angle(1024 - pa);
        } else {
            part->angle = image == 4 ? wrap_angle(foot_base + part->bend)
                                     : wrap_angle(512 - foot_base - part->bend);
        }
        // Odd images lift in 577..959 and even ones in 65..447, so the legs alternate.
        bool lifting = odd ? phase_within(part->roll_phase, 577, 959)
                           : phase_within(part->roll_phase, 65, 447);
        if (lifting && owner->vx != 0.0) {
            // Stepping 4 a frame from 0, the size first lands on 4, so the sound fires once per
            // step.
            part->bend = approach_int(4, part->bend, knee ? knee_target : foot_target);
            int32_t size = std::abs(part->bend);
            if (knee && size >= 2 && size <= 5 && shake > 0) request_se(SE_ENEMY_WALK1);
        } else if (part->bend != 0) {
            part->bend = approach_int(8, part->bend, 0);
            if (part->bend == 0) foot_down(shake, SE_ENEMY_WALK3, SE_QUAKE1, -1);
        }
    }
    // Knees are left out here because their angle is already built from the parent's.
    if (mirror && (image <= 1 || image >= 4)) part->angle = wrap_angle_f(1024.0 - part->angle);
    if (image >= 4) {
        // With this map flag and push_out set, the foot is neither planted nor given the bob.
        if (owner->map_flag == 1 && owner->push_out != 0) return;
        plant_foot(owner, part, ceiling, probe_margin);
    }
    part->angle = wrap_angle_f(part->angle + owner->bob_phase);
}

void animate_jump_leg_part(PartRecord* part, ObjectRecord* owner, double stretch)
{
    if (!owner) return;
    // Jump legs always swing between 704 and 832 with roll radius 10.
    swing_segment_unmirrored(part, owner, 10, 704, 832);
    PartRecord* parent = part->parent;
    if (owner->airborne) {
        if (!owner->was_airborne) part->roll_phase = rest_phase(part);
        // The stretch eases 3.2 a frame toward the full value while rising and half of it while
        // falling.
        double goal = owner->vy < 0.0 ? stretch : stretch / 2.0;
        part->aux_d3 = approach(part->aux_d3, 3.2, goal);
        // Example: a stretch of 9 sinks image 0 by 3, image 1 by 6 and the foot by 9, matching
        // settle_leg_chain's shares.
        int32_t sink = part->image == 0   ? (int32_t)(part->aux_d3 / 3.0)
                       : part->image == 1 ? (int32_t)(2.0 * part->aux_d3 / 3.0)
                                          : (int32_t)part->aux_d3;
        part->body_dy = (int16_t)(part->body_dy + sink);
        return;
    }
    // The reset makes every jump ease in from 0.
    part->aux_d3 = 0.0;
    if (!parent) return;
    if (part->image == 1) {
        part->roll_phase = parent->roll_phase;
        part->angle = wrap_angle(1024 - (int32_t)parent->angle);
    } else if (part->image == 2) {
        part->angle = 256.0;
        part->roll_phase = parent->roll_phase;
        // The foot rises by its own bend, which grows 2 a frame up to 16 in the window 65..383
        // while moving.
        part->y -= part->bend;
        if (phase_within(part->roll_phase, 65, 383) && owner->vx != 0.0) {
            part->bend = approach_int(2, part->bend, 16);
        } else if (part->bend > 0) {
            part->bend -= 8;
            if (part->bend <= 0) {
                part->bend = 0;
                foot_down(0, SE_ENEMY_WALK3, SE_ENEMY_WALK3, -1);
            }
        }
        // The lifted foot is planted straight below, as the feet of the
        // three-segment legs are.
        double ground;
        int16_t slope;
        // The foot settles only while its own bend is 0 or the ground is above it.
        foot_ground_below(part->x, parent->y + part->body_dy, part->aux_d4, &ground, &slope);
        double gap = ground - (part->y + part->body_dy);
        if (std::fabs(gap) < 2.0 * part->aux_d4 && !(part->bend != 0 && gap >= 0.0))
            settle_leg_chain(part, gap);
    }
}
