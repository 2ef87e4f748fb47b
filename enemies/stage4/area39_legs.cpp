// Area 39 boss: the two three-segment legs with their toes, the weak point on
// the back that holds the machine's life, and the lights that flash over it.
//
// Fields used:
// Leg segment: mirror_angle the segment (0 hip, 1 knee, 2 foot); the hip's
//              aux_s1 is the stride pause, the knee's bend the stride count
//              (both kept by the shared leg routine); the foot's aux_d4 its
//              reach to the ground; aux_b1 1: with the body it crushes the
//              crushable objects it touches.
#include "core/dispatch_stage4.h"

#include "core/angles.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "enemies/stage4/area39.h"
#include "player/effects/bursts.h"
#include "player/indicators.h"

enum { SEGMENT_HIP = 0, SEGMENT_KNEE = 1, SEGMENT_FOOT = 2 };
constexpr int32_t WEAK_POINT_HP = 28000;
constexpr double BOB = 2.0;

static int32_t leg_image(const PartRecord* p)
{
    return p->mirror_angle + (p->owner->facing_row >= 2 ? 3 : 0);
}

static void set_up_leg(PartRecord* p)
{
    static const HitCircle circles[3][3] = {
        {{32, 0, 0}, {32, 48, 0}, {32, 96, 0}},
        {{32, 32, 0}, {32, 64, 0}, {32, 96, 0}},
        {{32, 16, 0}, {16, 48, -48}, {16, 48, 48}},
    };
    int32_t s = p->image;
    if (s < SEGMENT_HIP || s > SEGMENT_FOOT) s = SEGMENT_HIP;
    p->state = STATE_ACTIVE;
    p->hp = p->max_hp = -1;
    p->mirror_angle = s;
    p->view_margin = s == SEGMENT_FOOT ? 128.0 : 160.0;
    p->hit_mode = HIT_TOUCH_AND_SHOT;
    p->aux_b1 = 1;
    p->contact = 1;
    p->image = leg_image(p);
    p->roll_phase = (int16_t)p->angle;
    if (s == SEGMENT_FOOT) p->aux_d4 = 46.0;
    set_part_hit_circles(p, circles[s], 3);
}

void part_area39_kind24(PartRecord* p)
{
    ObjectRecord* body = p->owner;
    switch (p->state) {
    case STATE_NEW:
        set_up_leg(p);
        break;
    case STATE_ACTIVE:
    case STATE_DYING:
        p->facing = body->facing_row % 3;
        p->image = leg_image(p);
        bend_leg_part(p, body, 24, 10, 205, 269, 64, 16, 8, 0);
        if (p->state == STATE_DYING) {
            p->ticks = 0;
            p->state = 4;
        }
        break;
    case 4:   // falling apart
        if (!p->parent) follow_owner(p);
        if (p->mirror_angle == SEGMENT_HIP)
            p->angle = turn_towards(body->facing_row >= 2 ? 512.0 : 0.0, p->angle, 2.0);
        else if (p->mirror_angle == SEGMENT_KNEE)
            swing_part_on_arc(p, (int32_t)p->offset_x + 40, 10,
                              body->facing_row >= 2 ? 0.0 : 512.0, 0);
        break;
    default:
        break;
    }
}

// Toes spread while the foot is lifted and close when it stands.
void part_area39_kind25(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        static const HitCircle circles[3] = {{7, -71, 2}, {12, -46, -2}, {16, -16, -6}};
        p->state = STATE_ACTIVE;
        p->view_margin = 96.0;
        p->hp = p->max_hp = -1;
        p->hit_mode = HIT_TOUCH_AND_SHOT;
        p->contact = 1;
        set_part_hit_circles(p, circles, 3);
        return;
    }
    if (p->state < STATE_ACTIVE) return;
    follow_owner_part(p);
    apply_part_recoil(p);
    const PartRecord* foot = p->parent;
    if (!foot) return;
    if (foot->roll_phase > 576 && foot->roll_phase < 960)
        p->angle = turn_towards(p->image == 1 ? 64.0 : 960.0, p->angle, 2.0);
    else
        p->angle = turn_towards(0.0, p->angle, 8.0);
    p->base_angle = p->angle;
    p->body_dy = foot->body_dy;
}

void part_area39_kind30(PartRecord* p)
{
    switch (p->state) {
    case STATE_NEW: {
        static const HitCircle circle = {44, 0, 0};
        p->state = STATE_ACTIVE;
        p->hp = p->max_hp = WEAK_POINT_HP;
        p->score = enemy_score_for_hp(WEAK_POINT_HP);
        set_part_hit_circles(p, &circle, 1);
        p->view_margin = 32.0;
        p->hit_mode = HIT_TOUCH_AND_SHOT;
        p->contact = 1;
        p->bright_fixed = 255;
        spawn_info_indicator(INFO_TARGET, 0.0, 0.0, 0, p->owner, p, 0, 0);
        break;
    }
    case STATE_ACTIVE:
        follow_owner(p);
        apply_part_bob_and_recoil(p, 1, BOB);
        break;
    case STATE_DYING:
        // Destroyed: the body collapses at the end of its update.
        p->owner->die_flag = 1;
        burst_explosion(1, p->x, p->y + p->body_dy);
        p->state = STATE_FREE;
        break;
    default:
        break;
    }
    show_part_hp_bar(p);
}

void part_area39_kind31(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = 48.0;
        p->state = STATE_ACTIVE;
        p->contact = 1;
        p->bright = 255;
        p->blend = 1;
        p->blend_param = 255;
        return;
    }
    if (p->state != STATE_ACTIVE) {
        p->state = STATE_FREE;
        return;
    }
    follow_owner(p);
    apply_part_bob_and_recoil(p, 1, BOB);
    if (p->ticks % 3 == 0 && ++p->image > 3) p->image = 0;
}
