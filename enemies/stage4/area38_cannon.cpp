// Area 38: the cannons of the fortified wall. Each hides in the wall until
// the fight begins, slides out to the left and fires as its type: the twin
// gun, the sweeping gun or the beam cannon. The player cannot silence them:
// a destroyed cannon goes back into the wall and comes out again, after 400
// frames, as the next type. They all go when the wall bursts.
//
// Fields used:
// image        type: 0 twin gun, 1 sweeping gun, 2 beam cannon
// bend         1 once out of the wall
// mirror_angle frames spent hidden
// aux_s1       firing count (0 idle)
// aux_i4       1 while the beam fires: its aiming line ends itself
// aux_d1       the sweeping gun's swing off its aim
// base_angle   aim; angle the drawn and firing direction
// Beam bullet (the shared beam kind 9):
//   work_a       width: 0 the aiming line, else the beam's width
//   work_j, work_k  its mount along and across the cannon's angle
#include "core/dispatch_stage4.h"

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/player.h"

namespace {

constexpr int32_t CANNON_HP = 2080;
constexpr int32_t TYPE_COUNT = 3;
constexpr int32_t TWIN_GUN = 0, SWEEPING_GUN = 1, BEAM_CANNON = 2;
constexpr int16_t FIGHT_WAVE = 3;
constexpr int32_t FIRST_HIDDEN = 440;     // a fresh cannon slides out at once
constexpr int32_t HIDDEN_AT_LEAST = 400;
constexpr double OUT_X = -135.0, SHOOTABLE_X = -96.0, SLIDE_STEP = 2.0;
constexpr double REST_ANGLE = 512.0;
constexpr double RECOIL = 6.0;
constexpr double NEAR_SCREEN = 64.0;
constexpr int32_t SHOT_KIND_TWIN = 1, SHOT_KIND_SWEEP = 3, BEAM_KIND = 9;
constexpr int32_t AIMING_LINE = 0, FIRING_BEAM = 8;
constexpr int16_t BEAM_FIRES_AT = 50, BEAM_FAST_BELOW = 40;

const HitCircle CIRCLES[] = {{16, 0, 0}, {6, 19, 0}, {6, 27, 0}};

void make_whole(PartRecord* p)
{
    p->hp = p->max_hp = CANNON_HP;
    set_part_score_from_hp(p, CANNON_HP, 1);
}

void set_up_cannon(PartRecord* p)
{
    p->view_margin = 64.0;
    p->bright = 255;
    p->angle = REST_ANGLE;
    make_whole(p);
    set_part_hit_circles(p, CIRCLES, 3);
    p->hit_mode = HIT_TOUCH_AND_SHOT;
    p->contact = 1;
    p->mirror_angle = FIRST_HIDDEN;
    p->state = STATE_ACTIVE;
}

// Hidden in the wall; in the fight it slides out once it has hidden long
// enough, and can be shot once it is most of the way out.
void hide_or_slide_out(PartRecord* p)
{
    p->hit_mode = HIT_NEITHER;
    p->angle = p->base_angle = REST_ANGLE;
    p->aux_s1 = 0;
    p->mirror_angle++;
    if (p->mirror_angle < HIDDEN_AT_LEAST || spawn_wave != FIGHT_WAVE) return;
    p->offset_x = approach(p->offset_x, SLIDE_STEP, OUT_X);
    if (p->offset_x <= SHOOTABLE_X) p->hit_mode = HIT_TOUCH_AND_SHOT;
    if (p->offset_x == OUT_X) {
        p->bend = 1;
        p->ticks = 0;
    }
}

// The firing beat of a type: its count starts on this frame of the cycle,
// when idle and near enough to the screen to be seen.
bool fire_beat(const PartRecord* p, int32_t period, int32_t at)
{
    return p->ticks % scale_by_difficulty(2, period, 0) == scale_by_difficulty(2, at, 0) &&
           p->aux_s1 == 0 && !is_off_screen(1, p->x, p->y, NEAR_SCREEN);
}

void fire_shot(PartRecord* p, int32_t kind, double along, double across, double speed)
{
    double x = rotate_x(p->x, along, across, p->angle);
    double y = rotate_y(p->y, along, across, p->angle);
    spawn_bullet(kind, p->owner_slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED, BULLET_UNARMED,
                 0, x, y, speed, p->angle, -1.0);
}

void run_twin_gun(PartRecord* p, double aim)
{
    if (fire_beat(p, 160, 100)) p->aux_s1 = 1;
    if (p->aux_s1 == 0) {
        p->base_angle = turn_towards(aim, p->base_angle, 4.8);
    } else {
        p->aux_s1++;
        if (p->aux_s1 >= 32 && p->aux_s1 <= 64 && p->aux_s1 % 5 == 0 && area_cleared != 1) {
            fire_shot(p, SHOT_KIND_TWIN, 38.0, -6.0, 2.1);
            fire_shot(p, SHOT_KIND_TWIN, 38.0, 6.0, 2.1);
            p->recoil = RECOIL;
        }
        if (p->aux_s1 == 80) p->aux_s1 = 0;
    }
    p->angle = p->base_angle;
}

// Fires a fan of shots sweeping from 64 above its aim to 64 below.
void run_sweeping_gun(PartRecord* p, double aim)
{
    if (fire_beat(p, 190, 115)) p->aux_s1 = 1;
    if (p->aux_s1 == 0) {
        p->base_angle = turn_towards(aim, p->base_angle, 4.8);
        p->aux_d1 = approach(p->aux_d1, 8.0, 64.0);
    } else {
        p->aux_s1++;
        int32_t every = scale_by_difficulty(2, 20, 0);
        if (p->aux_s1 >= 8 && p->aux_s1 % every == 0 && area_cleared != 1) {
            fire_shot(p, SHOT_KIND_SWEEP, 48.0, 0.0, 1.9);
            p->recoil = RECOIL;
        }
        p->aux_d1 = approach(p->aux_d1, divide_by_difficulty(1.5, 2), -64.0);
        if (p->aux_d1 <= -64.0) p->aux_s1 = 0;
    }
    p->angle = wrap_angle_f(p->base_angle + p->aux_d1);
}

void fire_beam(PartRecord* p, int32_t width)
{
    if (area_cleared == 1) return;
    EnemyBulletRecord* b = spawn_bullet(BEAM_KIND, p->owner_slot, BULLET_GIVEN_SPEED,
                                        BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, 40.0, 0.0, 15.0,
                                        p->angle, -1.0);
    if (!b) return;
    b->owner = p;
    b->work_a = width;
    b->work_j = 24.0;
    b->work_k = 0.0;
}

// Charges with an aiming line, then fires the beam along it. The count runs
// down faster at its end; it stops at 0, where the cannon aims again (a count
// that ran past 0 would never let it fire again).
void run_beam_cannon(PartRecord* p, double aim)
{
    int16_t charge = (int16_t)ease_for_low_difficulty(120);
    if (fire_beat(p, 210, 130)) p->aux_s1 = charge;
    if (p->aux_s1 == 0) {
        p->aux_i4 = 0;
        p->base_angle = turn_towards(aim, p->base_angle, 3.2);
    } else {
        if (p->aux_s1 == charge) {
            request_se(SE_ENEMY_CHARGE);
            fire_beam(p, AIMING_LINE);
        }
        if (p->aux_s1 == BEAM_FIRES_AT) {
            p->aux_i4 = 1;
            request_se(SE_ENEMY_BEAM2);
            fire_beam(p, FIRING_BEAM);
        }
        p->aux_s1--;
        if (p->aux_s1 <= BEAM_FAST_BELOW) p->aux_s1 -= 2;
        if (p->aux_s1 < 0) p->aux_s1 = 0;
    }
    p->angle = p->base_angle;
}

// Destroyed: back into the wall as the next type, whole again.
void turn_into_next_type(PartRecord* p)
{
    p->image = (p->image + 1) % TYPE_COUNT;
    p->bend = p->mirror_angle = 0;
    p->aux_s1 = 0;
    p->state = STATE_ACTIVE;
    make_whole(p);
    p->offset_x = 0.0;
    burst_explosion(1, p->x, p->y);
}

}  // namespace

void part_area38_kind26(PartRecord* p)
{
    // The cannons go with the wall.
    const ObjectRecord* wall = p->owner;
    if (!wall || wall->state == STATE_FREE || wall->state >= STATE_DYING) {
        burst_explosion(1, p->x, p->y);
        p->state = STATE_FREE;
        return;
    }
    if (p->state == STATE_NEW) {
        set_up_cannon(p);
        return;
    }
    if (p->state == STATE_DYING) {
        turn_into_next_type(p);
        return;
    }
    if (p->state != STATE_ACTIVE) return;
    follow_owner(p);
    apply_part_bob_and_recoil(p, 0, 0.0);
    if (p->bend == 0) {
        hide_or_slide_out(p);
        return;
    }
    double to_player = angle_to(p->x, p->y, player_hit_circle_x(0), player_hit_circle_y(0));
    double aim = clamp_angle(to_player, 0, 384, 640);
    if (p->image == TWIN_GUN) run_twin_gun(p, aim);
    else if (p->image == SWEEPING_GUN) run_sweeping_gun(p, aim);
    else if (p->image == BEAM_CANNON) run_beam_cannon(p, aim);
}
