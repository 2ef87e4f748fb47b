// The area-17 boss's four legs, three segments each: a hind leg (kind 24)
// and a fore leg (kind 25) on each side. They keep their feet on the ground
// while the body walks; when the body is destroyed they fold up under it,
// the feet dropping to the ground and swinging flat, and the fore legs burst
// once the wreck has landed.
//
// Fields used:
//   aux_d4  foot: the reach of its ground probe (32); its fallen length once
//           the body is destroyed, until the arc swing takes the field
//   bend    foot, folding: the y of the floor it drops to (before, the bend
//           of the step that plant_leg_part keeps)
//   aux_d2  foot, folding: the y it has dropped to
//   aux_d0  foot, folding: its fall speed
// A folding foot swings on its arc (swing_part_on_arc, which keeps its start
// in aux_d1..aux_d4 and its turn rate in aux_s1).
#include "core/dispatch_stage2.h"

#include <cmath>

#include "core/angles.h"
#include "core/collision.h"
#include "core/enemy_basics.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "enemies/stage2/area17_boss.h"
#include "player/effects/bursts.h"

constexpr int32_t LEG_WRECK = 4;
constexpr double FOOT_REACH = 32.0;
constexpr double FALL_GRAVITY = (double)0.24f;

struct LegKind {
    double view_margin;
    int32_t side_sign;        // the foot leans toward the walk (+1) or against it (-1)
    int32_t limit_a, limit_b, roll_radius;
    double fallen_length, arc_radius;
};
static const LegKind hind_leg = {128.0, 1, 496, 320, 8, 88.0, 120.0};
static const LegKind fore_leg = {192.0, -1, 448, 320, 12, 144.0, 144.0};

static bool is_hip(const PartRecord* p) { return p->image <= 1; }
static bool is_middle(const PartRecord* p) { return p->image == 2 || p->image == 3; }
static bool is_foot(const PartRecord* p) { return p->image >= 4; }

static void set_up_leg(PartRecord* part)
{
    static const int16_t foot_circles[5][3] = {
        {31, -14, 12}, {20, 17, 28}, {19, 47, 27}, {14, 77, 27}, {9, 98, 21}};
    static const int16_t middle_circle[1][3] = {{60, 0, 0}};
    const LegKind& k = part->kind == 24 ? hind_leg : fore_leg;
    part->view_margin = k.view_margin;
    part->state = STATE_ACTIVE;
    part->roll_phase = (int16_t)part->base_angle;
    if (part->kind == 24 && is_middle(part)) {
        set_part_circles(part, middle_circle, 1);
        part->hit_mode = HIT_TOUCH_ONLY;
        part->contact = 0;
        part->hp = -1;
    }
    if (is_foot(part)) {
        part->aux_d4 = FOOT_REACH;
        if (part->kind == 24) {
            set_part_circles(part, foot_circles, 5);
            part->hit_mode = HIT_TOUCH_AND_SHOT;
            part->contact = 0;
            part->hp = -1;
        }
    }
}

static void walk_leg(PartRecord* part, ObjectRecord* body, const LegKind& k)
{
    int32_t side = (body->vx < 0.0 ? -32 : 32) * k.side_sign;
    plant_leg_part(body, part, 160, side, 360, 0, 0, 0, (int32_t)(0.75 * part->aux_d4), k.limit_a,
                   k.limit_b, k.roll_radius);
    if (is_hip(part)) part->body_dy = body->body_dy;
    else if (is_middle(part)) part->body_dy = (int16_t)(body->body_dy / 2);
    else part->body_dy = 0;
}

// The body is destroyed: a foot takes its fallen length and finds the floor
// it will drop to.
static void start_collapse(PartRecord* part, const LegKind& k)
{
    part->ticks = 0;
    part->state = LEG_WRECK;
    if (!is_foot(part)) return;
    part->aux_d4 = k.fallen_length;
    double px = part->x + k.fallen_length * cos_at(part->angle);
    double py = part->y + k.fallen_length * sin_at(part->angle);
    double ground = find_ground_below(nullptr, false, px, py, 0, 0);
    part->bend = (int32_t)(ground - sin_at(part->angle) * k.fallen_length);
    part->aux_d2 = part->y < part->bend ? part->y : part->bend;
    part->aux_d0 = 0.0;
}

static void collapse(PartRecord* part, ObjectRecord* body, const LegKind& k)
{
    if (is_foot(part) && part->aux_d2 < part->bend) {
        part->aux_d2 += part->aux_d0;
        part->aux_d0 += FALL_GRAVITY;
        if (part->aux_d2 > part->bend) part->aux_d2 = part->bend;
    }
    if (is_hip(part)) {
        follow_owner_unmirrored(part);
        part->angle = turn_towards(part->image == 0 ? 704.0 : 832.0, part->angle, 4.0);
    } else if (is_middle(part)) {
        follow_owner_part_unmirrored(part);
        part->angle = turn_towards(part->image == 2 ? 384.0 : 128.0, part->angle, 4.0);
    } else {
        swing_part_on_arc(part, k.arc_radius, 5, part->image % 2 == 1 ? 0.0 : 512.0, 1);
    }
    // The fore legs' upper segments burst once the wreck has landed.
    if (part->kind == 25 && !is_foot(part) && body->state == A17_WRECK_LANDED &&
        part->image >= 0) {
        burst_explosion(1, part->x, part->y + part->body_dy);
        part->image = -1;
    }
}

static void run_leg(PartRecord* part)
{
    ObjectRecord* body = part->owner;
    if (!body) return;
    const LegKind& k = part->kind == 24 ? hind_leg : fore_leg;
    if (part->state == STATE_NEW) set_up_leg(part);
    if (part->state == STATE_ACTIVE || part->state == STATE_DYING) walk_leg(part, body, k);
    if (part->state == STATE_DYING) start_collapse(part, k);
    else if (part->state == LEG_WRECK) collapse(part, body, k);
}

void part_area17_kind24(PartRecord* part) { run_leg(part); }
void part_area17_kind25(PartRecord* part) { run_leg(part); }
