// The gunships of the fourth set: a body with two three-segment arms, a jet
// flame and a weapon (a side gun, or a claw with which the heavier one
// swoops past the player). They hover above the player with the flyers'
// hover and dash cycle and leave after about 1600 frames.
//
// Fields used:
//   gunship (object; the flight model's words as in flight.h)
//     step       0 approach, 1 hover, 2 dash, 3-6 swoop (brake, pause,
//                swoop, stop), 99 and 100 leaving; the claw reads it
//     phase      frames hovered or dashed
//     aux_d0     flight speed
//     aux_d1     x offset of the hover point from the player
//     aux_d2     speed factor (always 1.0)
//     aux_d3/4   gun ship: the goal point; claw ship: distance flown since
//                the swoop locked and its planned length
//     counter_b  claw ship: frames of the pause before the swoop
//     bob_phase  dash heading
//   side gun (part)
//     aux_s1     shot clock: 0 idle, 1 on the decision, fires at 8, idle
//                again at 16 (the body turns only while it is 0)
//   claw (part)
//     aux_s1        1 while the claw is not fully drawn in (the body turns
//                   only while it is 0)
//     mirror_angle  1 while striking (opening out)
//     bend          frames fully open (the strike ends past 16)
#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/camera.h"
#include "core/bullets.h"
#include "core/dispatch_standard.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/part_motion.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "enemies/standard/flight.h"
#include "player/player.h"

static constexpr int16_t SHIP_SWOOP_BRAKE = 3;
static constexpr int16_t SHIP_SWOOP_PAUSE = 4;
static constexpr int16_t SHIP_SWOOP = 5;
static constexpr int16_t SHIP_SWOOP_STOP = 6;
static constexpr int16_t SHIP_LEAVE = 99;
static constexpr int16_t SHIP_LEAVING = 100;
static constexpr int32_t SHIP_STAY_TICKS = 1599;
static constexpr double SHIP_FLOOR = 576.0;
static constexpr int32_t ARM_KIND_GUN_SHIP = 11;
static constexpr int32_t ARM_KIND_CLAW_SHIP = 15;
static constexpr int32_t WEAPON_POSITION = 3;

struct GunshipKindRecord {
    int32_t hp;
    int32_t arm_kind;
    double hover_height;
    double speed_k, speed_b;   // hover speed: |512 - |off heading|| x k + b
    bool claw;
};

static const GunshipKindRecord GUNSHIP_GUN = {120, ARM_KIND_GUN_SHIP, 160, 0.004, 2.4, false};
static const GunshipKindRecord GUNSHIP_CLAW = {240, ARM_KIND_CLAW_SHIP, 190, 0.005, 2.5, true};

static PartRecord* ship_weapon(ObjectRecord* o)
{
    return part_in_list(o, true, WEAPON_POSITION);
}

static void gunship_set_up(ObjectRecord* o, const GunshipKindRecord& k)
{
    static const HitCircle CIRCLES[3] = {{22, 8, -12}, {10, 5, 19}, {10, 9, 37}};
    flyer_set_up(o, k.hp, CIRCLES, 3, 48, 96, FLYER_SET_UP_SPEED);
    o->frame = 0;
    // Two arms (shoulder, upper, lower segment), the jet, the weapon.
    PartRecord* a0 = attach_part_to_list_a(0, k.arm_kind, o, 0, 4, 256, nullptr, 0);
    PartRecord* a1 = attach_part_to_list_a(1, k.arm_kind, o, 15, 0, 256, a0, 1);
    attach_part_to_list_a(2, k.arm_kind, o, 18, 0, 256, a1, 2);
    attach_part_to_list_a(3, ARM_KIND_GUN_SHIP, o, 16, -16, 256, nullptr, 4);
    int32_t b0 = attach_part_to_list_b(0, k.arm_kind, o, 0, 4, 256, nullptr, 0);
    int32_t b1 = attach_part_to_list_b(1, k.arm_kind, o, 15, 0, 256,
                                       b0 >= 0 ? &part_pool[b0] : nullptr, 1);
    attach_part_to_list_b(2, k.arm_kind, o, 18, 0, 256, b1 >= 0 ? &part_pool[b1] : nullptr, 2);
    if (k.claw) attach_part_to_list_b(3, ARM_KIND_CLAW_SHIP, o, -3, 3, 0, nullptr, 4);
    else attach_part_to_list_b(3, ARM_KIND_GUN_SHIP, o, 0, -17, 256, nullptr, 3);

    double tx = flyer_target_x(), ty = flyer_target_y();
    o->angle_f = angle_to(o->x, o->y, tx, ty);
    o->aux_d2 = 1.0;
    if (k.claw) {
        o->aux_d1 = o->slot % 2 == 0 ? 80.0 : -80.0;
        o->aux_d3 = o->aux_d4 = 0.0;
    } else {
        o->aux_d1 = o->x > tx ? 60.0 : -60.0;
        o->aux_d3 = tx;
        o->aux_d4 = ty;
    }
    flyer_face_axis(o);
    // Comes in from beyond a screen edge.
    double edge_margin = o->view_margin;
    if (o->x > area_scratch_a[0]) {
        double left = -view_offset_x - edge_margin;
        if (o->x > left) o->x = left;
    } else {
        double right = 640.0 - view_offset_x + edge_margin;
        if (o->x < right) o->x = right;
    }
}

// The hover speed: fastest when the heading points at the aim direction.
static double ship_speed_target(ObjectRecord* o, const GunshipKindRecord& k, double toward)
{
    return std::fabs(512.0 - std::fabs(angle_diff_f(toward, o->angle_f))) * k.speed_k +
           k.speed_b;
}

// Near the bottom of the map it stops rather than descend, and climbs.
static double apply_floor_rule(ObjectRecord* o, double target)
{
    if (o->y >= SHIP_FLOOR - o->map_down && o->angle_f <= 512.0) {
        target = 0.0;
        if (o->aux_d0 == 0.0) o->angle_f = 768.0;
    }
    return target;
}

static void gunship_phase_step(ObjectRecord* o, const GunshipKindRecord& k, double a)
{
    double tx = flyer_target_x(), ty = flyer_target_y();
    switch (o->step) {
    case FLIGHT_APPROACH:
        if (!k.claw && o->awareness != AWARE_ALERTED) flyer_turn_to_point(o, o->aux_d3, o->aux_d4);
        else flyer_turn_to_angle(o, a);
        flyer_ease_speed(o, 0.05, 0.0);
        if (o->aux_d0 == 0.0) {
            o->aux_d2 = 1.0;
            o->angle_f = a;
            o->step = o->ticks <= SHIP_STAY_TICKS ? FLIGHT_HOVER : SHIP_LEAVE;
        }
        break;
    case FLIGHT_HOVER: {
        flyer_hover_count(o, a);
        // Always 1 in integers; the draw still takes a number.
        if (o->phase % 60 == 0) o->aux_d2 = (game_rand() % 20 + 100) / 100;
        double target = apply_floor_rule(o, ship_speed_target(o, k, a));
        flyer_ease_speed(o, 0.1, target * o->aux_d2);
        break;
    }
    case FLIGHT_DASH: {
        bool may_end = !k.claw || (o->y <= SHIP_FLOOR - o->map_down && player_death_timer == 0);
        flyer_dash_count(o, 32, may_end);
        double target = apply_floor_rule(o, ship_speed_target(o, k, o->bob_phase));
        flyer_ease_speed(o, 0.1, target);
        break;
    }
    case SHIP_SWOOP_BRAKE:
        if (flyer_brake(o)) o->step = SHIP_SWOOP_PAUSE;
        break;
    case SHIP_SWOOP_PAUSE:
        if (flyer_hold(o)) {
            o->aux_d4 = std::hypot(tx - o->x, ty - o->y) - 67.68;
            o->angle_f = a;
            o->step = SHIP_SWOOP;
        }
        break;
    case SHIP_SWOOP:
        flyer_ease_speed(o, 0.3, 6.4);
        if (o->aux_d3 > o->aux_d4) o->step = SHIP_SWOOP_STOP;
        break;
    case SHIP_SWOOP_STOP:
        flyer_ease_speed(o, 0.3, 0.0);
        if (o->aux_d0 == 0.0) o->step = FLIGHT_APPROACH;
        break;
    case SHIP_LEAVE:
        o->cull_margin = o->view_margin;
        o->angle_f = wrap_angle(angle_to(o->x, o->y, tx, ty) + 512);
        o->step = SHIP_LEAVING;
        break;
    case SHIP_LEAVING:
        flyer_ease_speed(o, 0.05, 5.6);
        // Unaware from now on, so that its weapon falls silent. The notice at
        // the top of the frame may have alerted it again: forget at once too.
        o->alert_timer = 0;
        forget_player(o);
        break;
    default:
        break;
    }
}

static void run_gunship(ObjectRecord* o, const GunshipKindRecord& k)
{
    if (o->state == STATE_NEW) {
        gunship_set_up(o, k);
        return;
    }
    if (!flyer_frame_runs(o)) return;
    double tx = flyer_target_x(), ty = flyer_target_y();
    double ax = tx + o->aux_d1, ay = ty - k.hover_height;
    if (k.claw && o->step == SHIP_SWOOP_PAUSE) {
        ax = tx + (o->x > tx ? 48.0 : -48.0);
        ay = ty - 56.0;
    }
    double a = angle_to(o->x, o->y, ax, ay);
    if (!o->waiting) {
        PartRecord* weapon = ship_weapon(o);
        bool weapon_idle = !weapon || weapon->aux_s1 == 0;
        step_anim_direction(o, 0, weapon_idle ? 1 : 0);
    }
    FlightStep fs;
    if (flight_move(o, &fs, FLYER_SET_UP_SPEED, 1.0, 0.0, 0.0, k.claw ? &o->aux_d3 : nullptr) !=
        FLIGHT_FLYING)
        return;
    if (area_cleared) o->hit_mode = HIT_SHOT_ONLY;

    gunship_phase_step(o, k, a);
    if (k.claw && o->step <= FLIGHT_DASH &&
        o->fire_timer % scale_by_difficulty(0, 50, is_fifth_slot_object(o) ? 1 : 0) == 0 &&
        object_ready_to_fire(50, 0, o) && sight_to_player_blocked((int32_t)a, o->x, o->y) == 0 &&
        !area_cleared)
        o->step = SHIP_SWOOP_BRAKE;
    flight_collide(o, &fs);
    if (area_cleared) o->state = STATE_DYING;
}

void enemy_set4_kind07(ObjectRecord* record) { run_gunship(record, GUNSHIP_GUN); }
void enemy_set4_kind10(ObjectRecord* record) { run_gunship(record, GUNSHIP_CLAW); }

// Starts a part (radius given) and frees a destroyed one. Returns true when
// the part runs this frame.
static bool ship_part_alive(PartRecord* part, double radius)
{
    if (part->state >= STATE_DYING) {
        part->state = STATE_FREE;
        return false;
    }
    if (part->state == STATE_NEW) {
        part->view_margin = radius;
        part->state = STATE_ACTIVE;
        return part->owner != nullptr;
    }
    return part->state == STATE_ACTIVE && part->owner != nullptr;
}

// An arm segment swings by the body's horizontal motion.
static void run_arm_segment(PartRecord* part)
{
    struct ArmPose {
        double forward, backward, rest, fast_rate;
    };
    static const ArmPose POSES[3] = {{384, 256, 320, 3.0}, {288, 128, 208, 4.5},
                                     {256, 128, 192, 6.0}};
    if (part->state == STATE_NEW && part->facing >= 2) part->angle = wrap_angle_f(part->angle + 512);
    if (!ship_part_alive(part, 32.0)) return;
    ObjectRecord* owner = part->owner;
    int16_t old_facing = part->facing;
    part->facing = owner->facing_row;
    if (part->image == 0) follow_owner(part);
    else follow_owner_part(part);
    if ((old_facing < 2) != (part->facing < 2))
        part->angle = wrap_angle_f(512.0 - wrap_angle_f(part->angle + 512.0));

    const ArmPose& pose = POSES[part->image < 0 ? 0 : (part->image > 2 ? 2 : part->image)];
    bool left = part->facing < 2;
    double target = pose.rest;
    if ((owner->vx > 0.8 && left) || (owner->vx < -0.8 && !left)) target = pose.forward;
    else if ((owner->vx < -0.8 && left) || (owner->vx > 0.8 && !left)) target = pose.backward;
    if (part->facing == 3) target = wrap_angle_f(wrap_angle_f(512.0 - target) + 512.0);
    double rate = std::fabs(angle_diff_f(target, part->angle)) > 16.0 ? pose.fast_rate : 1.0;
    part->angle = turn_towards(target, part->angle, rate);
}

// The jet flame cycles its two images and leans with the body's speed.
static void run_ship_jet(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->scale = 100.0;
        part->blend = 1;
        part->blend_param = 255;
    }
    if (!ship_part_alive(part, 32.0)) return;
    ObjectRecord* owner = part->owner;
    follow_owner(part);
    if (part->ticks % 3 == 0) part->image = part->image >= 5 ? 4 : part->image + 1;
    double target;
    if (owner->facing_row == 0) target = owner->vx < -1.6 ? 128.0 : 192.0;
    else target = owner->vx > 1.6 ? 384.0 : 320.0;
    part->angle = turn_towards(target, part->angle, 4.0);
}

// The side gun: aimed shots straight ahead, a quarter turn either way.
static void run_side_gun(PartRecord* part)
{
    if (!ship_part_alive(part, 48.0)) return;
    ObjectRecord* owner = part->owner;
    part->facing = owner->facing_row;
    follow_owner(part);
    mirror_part_angle_to_facing(part);
    bool right = part->facing >= 2;
    bool alerted = owner->awareness == AWARE_ALERTED;
    if (owner->awareness == AWARE_UNAWARE)
        part->base_angle = turn_towards(right ? 0.0 : 512.0, part->base_angle, 4.8);

    double s = right ? 19.0 : -19.0;
    double y = part->y + part->body_dy;
    double aim_x = rotate_x(part->x, 0.0, s, part->base_angle);
    double aim_y = rotate_y(y, 0.0, s, part->base_angle);
    double muzzle_x = rotate_x(part->x, 47.0, s, part->base_angle);
    double muzzle_y = rotate_y(y, 47.0, s, part->base_angle);
    double target = angle_to(aim_x, aim_y, flyer_target_x(), flyer_target_y());
    target = right ? clamp_angle(target, owner->angle, 896, 128)
                   : clamp_angle(target, owner->angle, 384, 640);
    part_fire_blocked((int32_t)target, part);

    int32_t entry = owner_is_fifth_slot(part) ? 1 : 0;
    if (alerted && part->fire_timer % scale_by_difficulty(entry, 48, 0) == 0 &&
        std::fabs(angle_diff_f(target, part->base_angle)) < 64.0 &&
        part_ready_to_fire(48, 0, part) && part->aux_s1 == 0)
        part->aux_s1 = 1;

    if (part->aux_s1 >= 1 && !area_cleared) {
        part->aux_s1++;
        if (part->aux_s1 == 8) {
            spawn_bullet(1, part->owner_slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                         BULLET_ARMED, 0, muzzle_x, muzzle_y, 2.8, (int32_t)part->base_angle, 16.0);
            part->recoil = 6.0;
        }
        if (part->aux_s1 == 16) part->aux_s1 = 0;
    } else if (alerted) {
        part->base_angle = turn_towards(target, part->base_angle, 4.8);
    }
    part->angle = wrap_angle_f(part->base_angle + (right ? 0.0 : 512.0));
}

// The claw strikes when the ship swoops past the player within 96 px.
static void run_claw(PartRecord* part)
{
    static const int16_t CLAW_CIRCLES[5][2] = {{-57, 57}, {-47, 47}, {-37, 37}, {-27, 27},
                                               {-17, 17}};
    constexpr int32_t OUT = 11, IN = 4;
    if (part->state == STATE_NEW) {
        part->roll_phase = 0;
        for (int32_t k = 0; k < 5; k++) {
            part->hit_r[k] = 8;
            part->hit_dx[k] = CLAW_CIRCLES[k][0];
            part->hit_dy[k] = CLAW_CIRCLES[k][1];
        }
        part->hit_r[5] = -1;
        part->hit_mode = HIT_NEITHER;
        part->bend = 0;
        part->mirror_angle = 0;
        part->contact_value = 48;
    }
    if (!ship_part_alive(part, 64.0)) return;
    ObjectRecord* owner = part->owner;
    part->facing = owner->facing_row;
    follow_owner(part);
    if (part->ticks % 2 == 0) {
        double d = std::hypot(flyer_target_x() - part->x, flyer_target_y() - part->y);
        if (owner->step >= SHIP_SWOOP_PAUSE && part->mirror_angle == 0 && d < 96.0)
            part->mirror_angle = 1;
        if (part->mirror_angle == 1) {
            if (part->image < OUT) part->image++;
        } else if (part->image > IN) {
            part->image--;
        }
    }
    if (part->image == OUT) {
        part->bend++;
        part->hit_mode = HIT_TOUCH_ONLY;
        if (part->bend > 16) {
            part->mirror_angle = 0;
            if (owner->step == SHIP_SWOOP) owner->step = SHIP_SWOOP_STOP;
        }
    } else {
        part->bend = 0;
        part->hit_mode = HIT_NEITHER;
    }
    part->aux_s1 = part->image != IN ? 1 : 0;
}

void part_set4_kind11(PartRecord* part)
{
    if (part->image == 3) run_side_gun(part);
    else if (part->image >= 4) run_ship_jet(part);
    else run_arm_segment(part);
}

void part_set4_kind15(PartRecord* part)
{
    if (part->image >= 4) run_claw(part);
    else run_arm_segment(part);
}
