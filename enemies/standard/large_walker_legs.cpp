// The large walkers' leg segments: root, middle and foot of each leg, bent
// onto the ground as the body strides, and folding as a wreck when the
// walker is destroyed.
//
// Fields used (leg segment, part):
//   mirror_angle  the segment: 0 root, 1 middle, 2 foot
//   aux_d4        foot: how far below its sole the ground is looked for;
//                 middle: the root's y, written by the leg service
//   The leg service keeps the hip's stride pause in aux_s1, and the wreck's
//   swing its arc in aux_s1 and aux_d1-aux_d4 (swing_part_on_arc).
#include <cmath>

#include "core/angles.h"
#include "core/dispatch_standard.h"
#include "core/enemy_basics.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "enemies/standard/large_walkers.h"

constexpr int32_t KNEE_LIMIT = 64;
constexpr int32_t LEG_SHAKE = 0;
constexpr int32_t STRIDE_PAUSE = 8;
constexpr int32_t WEAPON_IMAGE_FIRST = 6;   // set 2 keeps its weapons in the leg kind's sheet
constexpr double WRECK_THIGH_TURN = 2.0;
constexpr int32_t WRECK_KNEE_PERIOD = 5;

// One set's leg: swing and knee parameters for the leg service, and the
// segments' hit circles (root, middle, foot) as they are facing left.
struct LegShape {
    int32_t roll_radius;
    int32_t swing_a, swing_c;
    int32_t knee_base;
    int32_t probe_dx;            // facing right; mirrored facing left
    double foot_depth;
    double radius_upper, radius_foot;
    HitCircle circles[3][4];
    int32_t circle_count[3];
    bool mirror[3];              // dy negated while the owner faces right
};

static const LegShape leg_shapes[4] = {
    {16, 10, 205, 269, 0, 23, 96, 96,
     {{{16, 6, 0}, {16, 36, 0}, {16, 66, 0}},
      {{16, 6, 0}, {16, 36, 0}, {16, 66, 0}},
      {{8, 20, -20}, {19, 8, 0}, {8, 18, 20}, {6, 24, 30}}},
     {3, 3, 4},
     {false, false, true}},
    {16, 32, 244, 224, 0, 30, 96, 64,
     {{{16, 6, 0}, {16, 36, 0}, {16, 66, 0}},
      {{16, 6, 0}, {16, 36, 0}, {16, 66, 0}},
      {{8, 20, -20}, {19, 8, 0}, {8, 18, 20}, {6, 24, 30}}},
     {3, 3, 4},
     {false, false, true}},
    {15, 0, 288, 160, 48, 70, 64, 80,
     {{},
      {{24, -4, -1}, {18, 33, -9}, {13, 54, -10}},
      {{17, 2, 4}, {27, 47, 16}, {11, 61, 48}}},
     {0, 3, 3},
     {false, true, true}},
    {16, 32, 244, 224, 0, 14, 80, 80,
     {{{29, 0, 0}, {13, 45, 0}},
      {{16, 16, 0}, {13, 46, 0}},
      {{16, 2, 0}, {7, 11, -23}, {7, 11, 23}}},
     {2, 2, 3},
     {false, false, false}},
};

static bool owner_faces_right(const ObjectRecord* owner) { return owner->facing_row >= 2; }

static void set_up_segment(PartRecord* part, const LegShape& s)
{
    ObjectRecord* owner = part->owner;
    int32_t segment = part->image;
    if (segment < 0 || segment > 2) segment = 0;
    part->state = STATE_ACTIVE;
    part->mirror_angle = segment;
    part->hit_mode = HIT_TOUCH_AND_SHOT;
    part->contact = 0;
    if (owner && owner_faces_right(owner)) part->image = segment + 3;
    part->roll_phase = (int16_t)part->base_angle;
    for (int32_t k = 0; k < PART_HIT_CIRCLES; k++) part->hit_r[k] = -1;
    set_part_hit_circles(part, s.circles[segment], s.circle_count[segment]);
    part->view_margin = segment == 2 ? s.radius_foot : s.radius_upper;
    part->aux_d4 = segment == 2 ? s.foot_depth : 0.0;
}

// States 2 and 3: the image follows the owner's side, the circles mirror
// with it, and the leg service bends the segment; a dying segment becomes a
// wreck.
static void run_segment(PartRecord* part, const LegShape& s)
{
    ObjectRecord* owner = part->owner;
    if (!owner) return;
    int32_t segment = part->mirror_angle;
    bool right = owner_faces_right(owner);
    part->facing = (int16_t)(owner->facing_row % 3);
    part->image = segment + (right ? 3 : 0);
    if (s.mirror[segment]) {
        for (int32_t k = 0; k < s.circle_count[segment]; k++) {
            int16_t dy = s.circles[segment][k].dy;
            part->hit_dy[k] = (int16_t)(right ? -dy : dy);
        }
    }
    int32_t probe = right ? s.probe_dx : -s.probe_dx;
    bend_leg_part(part, owner, s.roll_radius, s.swing_a, s.swing_c, s.knee_base, KNEE_LIMIT,
                  LEG_SHAKE, STRIDE_PAUSE, probe);
    if (part->state == STATE_DYING) {
        part->ticks = 0;
        part->state = 4;
    }
}

// The wreck: the thigh falls flat with the body, the middle segment swings
// down around where it was, the foot stays.
static void fold_segment(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    if (!owner) return;
    bool left = owner->facing_row <= 1;
    if (part->mirror_angle == 0) {
        follow_owner(part);
        part->angle = turn_towards(left ? 0.0 : 512.0, part->angle, WRECK_THIGH_TURN);
    } else if (part->mirror_angle == 1) {
        swing_part_on_arc(part, (int32_t)part->offset_x, WRECK_KNEE_PERIOD, left ? 512.0 : 0.0, 0);
    }
}

static void large_walker_leg(PartRecord* part, int32_t set)
{
    const LegShape& s = leg_shapes[set];
    switch (part->state) {
    case STATE_NEW: set_up_segment(part, s); break;
    case STATE_ACTIVE:
    case STATE_DYING: run_segment(part, s); break;
    case 4: fold_segment(part); break;
    default: break;
    }
}

void part_set1_kind02(PartRecord* part) { large_walker_leg(part, 0); }
void part_set2_kind02(PartRecord* part) { large_walker_leg(part, 1); }
void part_set4_kind02(PartRecord* part) { large_walker_leg(part, 3); }

// Set 2 carries its beam emitter and gun in the leg kind's sheet (images 6
// and 7).
void part_set3_kind02(PartRecord* part)
{
    if (part->image >= WEAPON_IMAGE_FIRST) large_walker_set2_weapon(part);
    else large_walker_leg(part, 2);
}
