// The legs of the two-legged walkers: each rolls its step with the body's
// speed, and the back leg bobs the body and publishes its stride angle for
// the guns to bob along.
//
// Fields used:
//   leg (part)
//     aux_i4     the image the leg was attached with: its row of images
//                starts there
//   the owner (object)
//     aux_s1     set-3 dashers: the crouch while dashing (0-5), added to
//                the body's bob
//     walk_flag  [0] dashing
#include <cmath>

#include "core/angles.h"
#include "core/dispatch_standard.h"
#include "core/enemy_basics.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "enemies/standard/walkers.h"

struct LegGait {
    double radius;              // broad-phase shot radius
    int32_t roll_radius;
    int32_t stride;
};

// The gait of a leg attached with image 0, or with another image.
struct LegKind {
    LegGait plain;
    LegGait other;
};

static const LegKind SET1_LEG = {{32.0, 5, 8}, {48.0, 6, 12}};
static const LegKind SET3_LEG = {{24.0, 4, 6}, {48.0, 6, 12}};
static const LegKind SET2_LEG = {{32.0, 5, 8}, {32.0, 5, 8}};
static const LegKind SET4_LEG = {{32.0, 5, 9}, {32.0, 5, 9}};

constexpr int32_t CROUCH_DEPTH = 5;
constexpr int32_t CROUCH_PERIOD = 3;

// Runs one leg for a frame. The image is the frame within the leg's own row
// of images, which starts at the image it was attached with (aux_i4).
// Returns false when the leg does not move this frame.
static bool run_leg(PartRecord* part, const LegKind* kind)
{
    ObjectRecord* o = part->owner;
    if (part->state >= STATE_DYING || !o) return false;
    if (part->state == STATE_NEW) set_up_walker_leg(part);
    const LegGait& g = part->aux_i4 != 0 ? kind->other : kind->plain;
    if (part->state == STATE_NEW) part->view_margin = g.radius;
    step_walker_leg(part, g.roll_radius, g.stride, 1);
    bob_walker_body(part);
    return true;
}

void part_set1_kind00(PartRecord* part) { run_leg(part, &SET1_LEG); }
void part_set3_kind00(PartRecord* part) { run_leg(part, &SET3_LEG); }
void part_set4_kind00(PartRecord* part) { run_leg(part, &SET4_LEG); }

// The set-3 legs crouch the body while it dashes. The back leg, which
// writes the body's bob, moves the crouch and adds it.
void part_set4_kind12(PartRecord* part)
{
    if (!run_leg(part, &SET4_LEG) || part->bright != PART_BRIGHT_LIST_A) return;
    ObjectRecord* o = part->owner;
    if (part->ticks % CROUCH_PERIOD == 0) {
        int16_t target = o->walk_flag[0] == 1 ? CROUCH_DEPTH : 0;
        if (o->aux_s1 < target) o->aux_s1++;
        else if (o->aux_s1 > target) o->aux_s1--;
    }
    o->body_dy = (int16_t)(o->body_dy + o->aux_s1);
}

// The pouncer's rear rotor: it spins, and hurts the player on contact while
// the body faces fully left or right.
constexpr int32_t ROTOR_IMAGE = 12;

static void run_rotor(PartRecord* part)
{
    ObjectRecord* o = part->owner;
    bool first;
    if (!carried_part_runs(part, 32.0, &first)) return;
    if (first) {
        part->hit_mode = HIT_TOUCH_ONLY;
        part->contact_value = 32;
        part->hit_r[0] = 16;
        part->hit_dx[0] = 0;
        part->hit_dy[0] = 0;
        part->hit_r[1] = -1;
        part->bright_fixed = 255;
    }
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 2.0);
    part->hit_mode = (o->facing_row == 0 || o->facing_row == 3) ? HIT_TOUCH_ONLY : HIT_NEITHER;
    part->angle = wrap_angle_f(part->angle + (o->facing_row == 0 ? -32.0 : 32.0));
}

// Set 1's leg; with image 12 it is the pouncer's rotor. A leg standing on
// the ground shows its standing frames 13-15 in place of 5-7.
void part_set2_kind14(PartRecord* part)
{
    // The leg's own frames never reach 12 (they run 0-10 and 13-15).
    if (part->image == ROTOR_IMAGE) {
        run_rotor(part);
        return;
    }
    if (!run_leg(part, &SET2_LEG)) return;
    const ObjectRecord* o = part->owner;
    if (!o->airborne && o->vx == 0.0 && part->image >= 5 && part->image <= 7) part->image += 8;
}
