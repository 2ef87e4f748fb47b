// Area 42 final boss: the body and its flames, the rifles (the far one flies
// as a rocket fist), and the weak point with its core and cover. The weak
// point is the boss's life: closed until the owner arms it, then hittable,
// and its destruction beats the owner. The booster's flame and the gate's
// sliding plate of the area's scene are pieces of these kinds too.
//
// Fields used:
// Owner: step, the second form's phase (area42_boss.h): below A42_2_FLY_UP
//   the main jet only flickers; at it the core and cover sit 4 px higher.
// Body pieces: the main jet's bend counts its smoke down; the body's aux_b1
//   1 marks it a crushing piece (read only by the crushing test, which this
//   boss does not run).
// Rifles: aux_s1 the near forearm's mode (near rifle) or the fist's flight
//   (far rifle: 0 held, -1 out, -2 returning); aux_d1 the fist's speed; bend
//   the frames it stood out (far), or 1 once the hand weapon is done (near);
//   aux_i3 the hand weapon's hold on the arm's aim. The far forearm's aux_s1
//   2 (strike) with its bend at 16 or more launches the fist.
// Weak point: aux_s1 0 closed, 1 armed by the owner, 2 open; the cover's
//   aux_s1 2 opens it, 1 closes it.
// Gate plate: aux_s1 1 slides it home; bend its frames once there.
#include "core/dispatch_stage4.h"

#include "core/angles.h"
#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/stage4/area42_boss.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int32_t EFFECT_EXHAUST = 30;
constexpr int32_t EFFECT_IMPACT = 11;
constexpr double BODY_LEVEL = 103.0;      // the body's top above its position
constexpr double FIST_HELD = 66.0;        // the rifle's reach on its forearm
constexpr double FIST_TIP = 90.0;
constexpr double ARENA_LEFT_WALL = 192.0, ARENA_FLOOR = 3104.0;
constexpr double SECOND_FORM_REACH = 640.0, SECOND_FORM_EASE_FROM = 390.0;
constexpr int32_t FIST_STANDS = 8;         // frames out before it returns
constexpr int32_t FIRST_FORM_HP = 26000, SECOND_FORM_HP = 31000;
constexpr int16_t WEAK_ARMED = 1, WEAK_OPEN = 2;

static void set_additive(PartRecord* p)
{
    p->blend = 1;
    p->blend_param = 255;
}

// Advances a flame's frames on even frames, from `last` back to `loop`.
static void step_flame(PartRecord* p, int32_t loop, int32_t last)
{
    if (p->ticks % 2 == 0) p->image++;
    if (p->image > last) p->image = loop;
}

// ---------------------------------------------------------------- kind 26

static void set_up_body_piece(PartRecord* p)
{
    static const HitCircle BODY[3] = {{26, -24, -85}, {48, 3, -11}, {48, -1, 76}};
    p->state = STATE_ACTIVE;
    if (p->image == 0) {
        a42_set_up_armour(p, BODY, 3, 128.0);
        p->aux_b1 = 1;
        p->bright_fixed = 255;
    } else if (p->image == 1) {
        p->view_margin = 96.0;
        p->bright_fixed = 255;
    } else if (p->image <= 7) {
        p->view_margin = 112.0;
        set_additive(p);
        p->bend = 255;
    } else if (p->image <= 12) {
        p->view_margin = 128.0;
        set_additive(p);
    } else {
        p->view_margin = 48.0;
        set_additive(p);
    }
}

// The main jet: short flicker while the boss sinks and rises, the full
// flame later; it smokes while the player has not yet taken off.
static void main_jet(PartRecord* p)
{
    follow_owner_part(p);
    apply_part_recoil(p);
    if (p->ticks % 2 == 0) p->image++;
    if (p->owner->step < A42_2_FLY_UP) {
        if (p->image > 3) p->image = 2;
    } else if (p->image > 7) {
        p->image = 6;
    }
    if (flight_mode == 0 && p->bend > 0) {
        if (p->ticks % 4 == 0)
            spawn_effect(EFFECT_EXHAUST, 0, p->x, p->y - 80, 0.0, p->bend, game_rand() % 1024, 1.0);
        p->bend--;
    }
}

// The thruster behind a flying fist: it fires backward on the way out and
// forward on the way back, and dies down once the fist is held again.
static void fist_flame(PartRecord* p)
{
    follow_owner_part(p);
    apply_part_recoil(p);
    const PartRecord* rifle = p->parent;
    bool flying = rifle && rifle->aux_d1 > 0.0;
    if (flying && rifle->aux_s1 == -1) {
        p->offset_x = -50.0;
        step_flame(p, 11, 12);
        p->angle = wrap_angle_f(rifle->angle + 512.0);
    } else if (flying && rifle->aux_s1 == -2) {
        p->offset_x = 50.0;
        step_flame(p, 11, 12);
        p->angle = rifle->angle;
    } else if (p->image > 8) {
        p->image--;
    }
}

void part_area42_kind26(PartRecord* p)
{
    if (!p->owner || a42_freed_with_first_form(p)) return;
    if (p->state == STATE_NEW) set_up_body_piece(p);
    bool running = p->state == STATE_ACTIVE;
    if (p->image == 0 || p->image == 1) {
        if (!running && p->state != STATE_DYING) return;
        if (p->image == 0) {
            follow_owner(p);
            apply_part_bob_and_recoil(p, 1, 0.0);
            area_scratch_b[0] = p->y + p->body_dy - BODY_LEVEL;
        } else {
            follow_owner_part(p);
            apply_part_recoil(p);
        }
        return;
    }
    if (p->state == STATE_DYING) {
        p->state = STATE_FREE;
        return;
    }
    if (!running) return;
    if (p->image <= 7) {
        main_jet(p);
    } else if (p->image <= 12) {
        fist_flame(p);
    } else {
        follow_owner(p);
        step_flame(p, AREA42_BOOSTER_FLAME_IMAGE, AREA42_BOOSTER_FLAME_IMAGE + 1);
    }
}

// ---------------------------------------------------------------- kind 27

static double fist_speed()
{
    static const double SPEED[4] = {6.6, 6.8, 7.0, 7.2};
    return SPEED[difficulty >= 0 && difficulty < 4 ? difficulty : 0];
}

// The fist flies out until it strikes the arena's wall or floor (first
// form) or eases to a stop at most 640 px out (second form), stands a few
// frames and flies back, faster and faster, to its forearm.
static void fly_fist(PartRecord* p, PartRecord* arm)
{
    ObjectRecord* o = p->owner;
    bool first = a42_is_first_form(o);
    if (arm->aux_s1 == 2 && arm->bend >= 16 && p->aux_s1 == 0) {
        request_se(SE_FIST);
        p->aux_d1 = fist_speed();
        p->aux_s1 = -1;
        p->bend = 0;
    }
    if (p->aux_s1 == -1) {
        p->contact_value = 64;
        p->offset_x = approach(p->offset_x, p->aux_d1, first ? 9999.0 : SECOND_FORM_REACH);
        if (o->state >= STATE_DYING) {
            p->aux_d1 = 0.0;
        } else if (first) {
            double tip_x = rotate_x(p->x, FIST_TIP, 0.0, p->angle);
            double tip_y = rotate_y(p->y, FIST_TIP, 0.0, p->angle);
            if (o->state != STATE_ACTIVE || tip_x <= ARENA_LEFT_WALL || tip_y >= ARENA_FLOOR)
                p->aux_d1 = 0.0;
        } else if (p->offset_x > SECOND_FORM_EASE_FROM) {
            p->aux_d1 = approach(p->aux_d1, 0.1, 0.0);
        }
        if (p->aux_d1 == 0.0) {
            p->bend = o->state != STATE_ACTIVE ? FIST_STANDS + 1 : p->bend + 1;
            if (p->bend == 1 && first) {
                double ix = rotate_x(p->x, 96.0, 0.0, p->angle);
                double iy = rotate_y(p->y, 96.0, 0.0, p->angle);
                spawn_effect(EFFECT_IMPACT, 0, ix, iy, 0.0, 0, game_rand() % 1024, 1.0);
                start_screen_shake(64);
            }
            if (p->bend > FIST_STANDS) {
                p->aux_d1 = 0.0;
                p->aux_s1 = -2;
            }
        }
    } else if (p->aux_s1 == -2) {
        p->offset_x = approach(p->offset_x, p->aux_d1, FIST_HELD);
        p->aux_d1 = approach(p->aux_d1, 0.1, 9.0);
        if (p->offset_x == FIST_HELD) {
            p->aux_s1 = 0;
            arm->aux_s1 = 0;
        }
    }
    p->hit_mode = p->aux_s1 != 0 ? HIT_TOUCH_AND_SHOT : HIT_NEITHER;
}

static void rifle(PartRecord* p)
{
    PartRecord* arm = p->parent;
    follow_owner_part(p);
    apply_part_recoil(p);
    p->contact_value = 0;
    if (!arm) return;
    if (p->bright >= 255) {
        p->aux_s1 = arm->aux_s1;
        if (p->aux_s1 == 0) p->bend = 0;
        else if (p->aux_s1 >= 1 && p->aux_s1 <= 3 && p->bend == 1) arm->aux_s1 = 0;
        arm->aux_i3 = p->aux_i3;
    } else {
        fly_fist(p, arm);
    }
    p->angle = arm->angle;
}

// The gate's plate slides to the gate once triggered, shakes the screen and
// goes two frames later.
static void gate_plate(PartRecord* p)
{
    if (p->state == STATE_ACTIVE) {
        follow_owner(p);
        if (p->aux_s1 == 1) {
            p->offset_x = approach(p->offset_x, 11.2, -16.0);
            if (p->offset_x == -16.0) {
                p->state = STATE_DYING;
                start_screen_shake(4);
            }
        }
    } else if (p->state == STATE_DYING) {
        if (++p->bend > 1) p->state = STATE_FREE;
    }
}

void part_area42_kind27(PartRecord* p)
{
    static const HitCircle RIFLE[2] = {{34, -21, -4}, {34, 21, -4}};
    if (!p->owner || a42_freed_with_first_form(p)) return;
    if (p->state == STATE_NEW) {
        p->state = STATE_ACTIVE;
        if (p->image == AREA42_GATE_PLATE_IMAGE) {
            p->view_margin = 48.0;
            set_additive(p);
            p->angle = 0.0;
            p->offset_x = -256.0;
        } else {
            a42_set_up_armour(p, RIFLE, 2, 96.0);
            p->aux_d1 = 0.0;
        }
    }
    if (p->image == AREA42_GATE_PLATE_IMAGE) gate_plate(p);
    else if (p->state == STATE_ACTIVE || p->state == STATE_DYING) rifle(p);
}

// ---------------------------------------------------------------- kind 28

static void weak_point(PartRecord* p)
{
    ObjectRecord* o = p->owner;
    if (p->state == STATE_ACTIVE) {
        if (p->aux_s1 == WEAK_ARMED) {
            spawn_info_indicator(INFO_TARGET, 0.0, 0.0, 0, o, p, 0, 0);
            p->hit_mode = HIT_TOUCH_AND_SHOT;
            p->aux_s1 = WEAK_OPEN;
        }
        follow_owner_part(p);
        apply_part_recoil(p);
        if (p->aux_s1 != WEAK_OPEN) p->image = -1;
        else if (p->ticks % 3 == 0 && ++p->image > 3) p->image = 0;
    } else if (p->state == STATE_DYING) {
        o->die_flag = 1;
        burst_explosion(1, p->x, p->y + p->body_dy);
        p->state = STATE_FREE;
    }
    if (p->aux_s1 >= WEAK_ARMED) show_part_hp_bar(p);
}

void part_area42_kind28(PartRecord* p)
{
    static const HitCircle WEAK = {32, 0, 0};
    ObjectRecord* o = p->owner;
    if (!o || a42_freed_with_first_form(p)) return;
    if (p->state == STATE_NEW) {
        p->state = STATE_ACTIVE;
        if (p->image < 4) {
            p->hp = p->max_hp = a42_is_first_form(o) ? FIRST_FORM_HP : SECOND_FORM_HP;
            set_part_hit_circles(p, &WEAK, 1);
            p->hit_mode = HIT_NEITHER;
            p->view_margin = 48.0;
            p->contact = 1;
            p->bright = 255;
            set_additive(p);
            set_part_score_from_hp(p, p->hp, 1);
        } else {
            p->view_margin = p->image == 4 ? 32.0 : 48.0;
        }
    }
    if (p->image < 4) {   // the weak point's pictures are 0-3, -1 while closed
        weak_point(p);
        return;
    }
    if (p->state < STATE_ACTIVE) return;
    follow_owner_part(p);
    apply_part_recoil(p);
    if (o->kind == A42_SECOND_FORM && o->step == A42_2_FLY_UP) p->y -= 4.0;
    if (p->image == 5 && p->aux_s1 == 1) p->angle = turn_towards(0.0, p->angle, 8.0);
    if (p->image == 5 && p->aux_s1 == 2) p->angle = turn_towards(896.0, p->angle, 8.0);
}
