// The shared flight model of the flying enemies and their aimed gun.
//
// Fields used:
//   flyer (object)
//     step       flight phase: 0 approach, 1 hover, 2 dash
//     phase      frames hovered (a dash after 480) or dashed
//     aux_d0     speed along the heading (angle_f)
//     aux_d1     x offset of the hover point (negated when a dash ends)
//     aux_d3     distance flown, cleared when the hold before a charge ends
//     counter_b  frames of the hold before a charge
//     counter_c  1 once on screen (the approach brakes from then on)
//     bob_phase  dash heading (also set by a bounce)
//   aimed gun (part)
//     bend       0 idle, else frames since it wound up (fires at 8, ready
//                again at 16)
#include "enemies/standard/flight.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/collision.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/part_motion.h"
#include "core/progress.h"
#include "core/sight.h"
#include "core/view.h"
#include "player/aim.h"
#include "player/effects/bursts.h"
#include "player/player.h"

// Moves the flying enemies and aims the gun some of them carry. All shared state lives in the
// ObjectRecord fields listed above, and the helpers steer only the heading angle_f and the speed
// aux_d0. A frame begins with flyer_frame_runs. The phase helpers (approach, hover, dash, brake,
// hold) then adjust heading and speed, and flight_move moves the flyer and fills the FlightStep
// that flight_contact and flight_bounce read afterwards. run_aimed_gun drives a part through a
// wind-up counter in bend and fires once per wind-up.
constexpr int32_t HOVER_FRAMES = 480;
// The hover ends at once when the player's aim lies within this many angle units of the direction
// from the player to the flyer.
constexpr int32_t AIM_DODGE_ANGLE = 16;

double flyer_target_x() { return player_hit_circle_x(0); }
double flyer_target_y() { return player_hit_circle_y(0); }

void flyer_set_up(ObjectRecord* o, int32_t hp, const HitCircle* circles, int32_t count,
                  double margin_below, double margin_sides, double speed)
{
    o->state = STATE_ACTIVE;
    set_enemy_hp(o, hp);
    set_hit_circles(o, circles, count);
    o->view_margin = margin_below;
    o->cull_margin = margin_sides;
    o->aux_d0 = speed;
    set_object_boxes(o, FLYER_BOX, FLYER_BOX, FLYER_BOX, FLYER_BOX, FLYER_BOX, FLYER_BOX);
    o->airborne = 1;
}

void flyer_face_axis(ObjectRecord* o)
{
    // A push_out of 2 or -2 keeps the axis already set; any other value is replaced by one facing
    // the player.
    if (o->push_out != 2 && o->push_out != -2) face_player_axis(o);
}

int32_t flight_move(ObjectRecord* o, FlightStep* step, double emerge_speed, double vx_factor,
                    double side_speed, double side_angle, double* distance)
{
    step->x0 = o->x;
    step->y0 = o->y;
    double push_cos = cos_at(o->recoil_dir), push_sin = sin_at(o->recoil_dir);
    // The step uses last frame's velocity, so a heading or speed change shows in the position one
    // frame later. For example, vx 2 with recoil_speed 1 along direction 0 and side_speed 0 gives
    // dx 3.
    step->dx = o->vx + o->recoil_speed * push_cos + side_speed * cos_at(side_angle);
    step->dy = o->vy + o->recoil_speed * push_sin + side_speed * sin_at(side_angle);
    // While waiting, the step is filled but velocity, speed and position stay as they are.
    if (o->waiting) return FLIGHT_WAITING;

    // Only the x part is scaled by vx_factor; the y part always uses the full speed.
    o->vx = o->aux_d0 * cos_at(o->angle_f) * vx_factor;
    o->vy = o->aux_d0 * sin_at(o->angle_f);
    // A push against the flight stops it; the velocity of this frame stays.
    if (push_cos * o->vx * o->recoil_speed < 0.0 || push_sin * o->vy * o->recoil_speed < 0.0)
        o->aux_d0 = 0.0;
    o->x += step->dx;
    o->y += step->dy;
    // The distance adds the speed, after any zeroing by a push, not the length of the step
    // actually taken.
    if (distance) *distance += o->aux_d0;

    // While the flyer is still inside a block, the speed is eased toward emerge_speed by 0.1 per
    // frame and the frame reports emerging.
    bool inside = o->map_flag == 1 ? push_out_of_floor(0, o->aux_d0, o)
                                   : push_out_of_wall(o->aux_d0, o);
    if (inside) {
        o->aux_d0 = approach(o->aux_d0, 0.1, emerge_speed);
        return FLIGHT_EMERGING;
    }
    return FLIGHT_FLYING;
}

void flyer_turn_to_angle(ObjectRecord* o, double angle)
{
    o->angle_f = turn_towards(angle, o->angle_f, FLYER_TURN_STEP);
}

void flyer_turn_to_point(ObjectRecord* o, double px, double py)
{
    flyer_turn_to_angle(o, angle_to(o->x, o->y, px, py));
}

void flyer_ease_speed(ObjectRecord* o, double step, double target)
{
    o->aux_d0 = approach(o->aux_d0, step, target);
}

bool flyer_on_screen(ObjectRecord* o, double margin)
{
    return !is_off_screen(o->parallax, o->x, o->y, margin);
}

bool flyer_approach(ObjectRecord* o, double form_x, double form_y, double form_speed,
                    double stop_x, double stop_y, double brake)
{
    // counter_c is never cleared here, so a flyer that leaves the screen again keeps braking
    // toward the stop point.
    if (flyer_on_screen(o, 0)) o->counter_c = 1;
    if (o->counter_c == 0) {
        flyer_turn_to_point(o, form_x, form_y);
        flyer_ease_speed(o, 0.05, form_speed);
        return false;
    }
    flyer_turn_to_point(o, stop_x, stop_y);
    flyer_ease_speed(o, brake, 0.0);
    // This holds only once the eased speed is exactly 0.
    return o->aux_d0 == 0.0;
}

void flyer_hover_count(ObjectRecord* o, double hover_angle)
{
    if (o->awareness == AWARE_ALERTED) {
        flyer_turn_to_angle(o, hover_angle);
        int16_t from_player = angle_to(flyer_target_x(), flyer_target_y(), o->x, o->y);
        // Setting phase to 480 lets the increment below reach 481, so the dash starts on this same
        // frame.
        if (std::abs(angle_diff(from_player, aim_angle)) < AIM_DODGE_ANGLE) o->phase = HOVER_FRAMES;
    }
    o->phase++;
    if (o->phase > HOVER_FRAMES) {
        o->step = FLIGHT_DASH;
        o->phase = 0;
        // Headings from 256 up to but not including 768 dash at 512, and all others at 0. For
        // example, angle_f 300 gives 512.
        o->bob_phase = (o->angle_f >= 256.0 && o->angle_f < 768.0) ? 512 : 0;
    }
}

bool flyer_dash_count(ObjectRecord* o, int32_t length, bool may_end)
{
    flyer_turn_to_angle(o, o->bob_phase);
    o->phase++;
    // phase starts at 0, so the dash lasts at least length + 1 frames. With may_end false it keeps
    // counting and ends on the first frame that allows it.
    if (o->phase > length && may_end) {
        o->step = FLIGHT_APPROACH;
        // The hover point's x offset flips, so the next approach heads for the mirrored point.
        o->aux_d1 = -o->aux_d1;
        return true;
    }
    return false;
}

static bool opposite_sides(int16_t a, int16_t b)
{
    return (a == SIDE_FROM_LEFT && b == SIDE_FROM_RIGHT) ||
           (a == SIDE_FROM_RIGHT && b == SIDE_FROM_LEFT) ||
           (a == SIDE_FROM_ABOVE && b == SIDE_FROM_BELOW) ||
           (a == SIDE_FROM_BELOW && b == SIDE_FROM_ABOVE);
}

int32_t flight_contact(ObjectRecord* o, const FlightStep* step)
{
    int16_t solid_side = 0, map_side = 0;
    int32_t r = collide_box_with_solid_objects(o->map_half_w, o->map_up, o->map_down,
                                               &solid_side, step->x0, step->y0, &o->x, &o->y);
    // When squeezed, the flyer is marked dying and the map test is skipped.
    if (r >= HIT_SQUEEZED) {
        o->state = STATE_DYING;
        return r;
    }
    int32_t m = collide_box_with_map(&o->x, &o->y, o->map_half_w, o->map_up, o->map_down,
                                     &map_side, step->x0, step->y0);
    if (m >= 0) {
        // Contacts with a solid object and with the map on opposite sides crush the flyer. The
        // map's axis then replaces the object's.
        if (r >= 0 && opposite_sides(solid_side, map_side)) o->state = STATE_DYING;
        r = m;
    }
    return r;
}

void flight_bounce(ObjectRecord* o, const FlightStep* step, int32_t axis, double speed_factor)
{
    // The flyer is set back one step behind its start point, not onto it. For example, x0 100 and
    // dx 3 give x 97.
    o->x = step->x0 - step->dx;
    o->y = step->y0 - step->dy;
    if (axis > 1024) axis = 768;
    o->aux_d0 *= speed_factor;
    o->angle_f = reflect_angle((int32_t)o->angle_f, axis);
    // The dash heading follows the reflected heading, so a dash continues in the bounced
    // direction.
    o->bob_phase = (int16_t)o->angle_f;
}

bool flight_collide(ObjectRecord* o, const FlightStep* step)
{
    int32_t r = flight_contact(o, step);
    if (r < 0) return false;
    flight_bounce(o, step, r, 0.5);
    return true;
}

void flyer_die(ObjectRecord* o)
{
    burst_explosion(1, o->x, o->y);
    o->state = STATE_FREE;
}

bool flyer_brake(ObjectRecord* o)
{
    flyer_ease_speed(o, 0.1, 0.0);
    if (o->aux_d0 != 0.0) return false;
    // counter_b is cleared only on the frame the speed reaches 0, so the hold counts from 0.
    o->counter_b = 0;
    return true;
}

bool flyer_hold(ObjectRecord* o)
{
    o->aux_d0 = 0.0;
    // Calls with counter_b from 0 to 16 return false, which is 17 still frames; the 18th call
    // returns true.
    if (o->counter_b < 17) {
        o->counter_b++;
        return false;
    }
    o->aux_d3 = 0.0;
    return true;
}

bool flyer_frame_runs(ObjectRecord* o)
{
    // A dying flyer bursts and is freed, so its frame goes no further.
    if (o->state == STATE_DYING) {
        flyer_die(o);
        return false;
    }
    if (o->state != STATE_ACTIVE) return false;
    notice_player(o, 192, 256);
    return true;
}

double start_flyer_gun_frame(PartRecord* part)
{
    const ObjectRecord* owner = part->owner;
    follow_owner(part);
    apply_part_bob_and_recoil(part, 0, 0.0);
    // While the owner is unaware, the gun turns back toward the owner's angle plus 256, at 4.8 per
    // frame.
    if (owner->awareness == AWARE_UNAWARE)
        part->base_angle = turn_towards(wrap_angle(owner->angle + 256), part->base_angle, 4.8);
    // The player circle is aimed at from the body-offset point, not from the part's raw y.
    return angle_to(part->x, part->y + part->body_dy, flyer_target_x(), flyer_target_y());
}

void run_aimed_gun(PartRecord* part, int32_t interval, double base_speed, bool image_each_frame)
{
    constexpr double TURN = 4.8;
    constexpr int32_t FIRE_AT = 8, DONE_AT = 16;
    ObjectRecord* owner = part->owner;
    if (!carried_part_runs(part, 32.0)) return;
    if (image_each_frame) part->image = 0;

    double target = start_flyer_gun_frame(part);
    bool alerted = owner->awareness == AWARE_ALERTED;
    target = clamp_angle(target, owner->angle, 128, 384);
    part_fire_blocked((int32_t)target, part);

    // A fifth-slot owner reads entry 1 of the difficulty scaling.
    int32_t entry = owner_is_fifth_slot(part) ? 1 : 0;
    // A wind-up starts only while idle, alerted and not cleared, on the scaled interval, with the
    // barrel within 64 of the target.
    if (alerted && !area_cleared &&
        part->fire_timer % scale_by_difficulty(entry, interval, 0) == 0 &&
        std::fabs(angle_diff_f(target, part->base_angle)) < 64.0 &&
        part_ready_to_fire(interval, 0, part) && part->bend == 0)
        part->bend = 1;

    // bend reaches 2 on the frame the wind-up starts, so the shot comes six frames later. The gun
    // does not turn while winding up, and while area_cleared is set the counter stays where it is.
    if (part->bend >= 1 && !area_cleared) {
        part->bend++;
        if (part->bend == FIRE_AT) {
            double y = part->y + part->body_dy;
            // The muzzle sits 20 px along the barrel from the body-offset point.
            double mx = rotate_x(part->x, 20.0, 0.0, part->base_angle);
            double my = rotate_y(y, 20.0, 0.0, part->base_angle);
            spawn_bullet(1, part->owner_slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                         BULLET_ARMED, 0, mx, my, base_speed, wrap_angle((int32_t)part->base_angle),
                         16.0);
            part->recoil = 6.0;
        }
        if (part->bend == DONE_AT) part->bend = 0;
    } else if (alerted) {
        part->base_angle = turn_towards(target, part->base_angle, TURN);
    }
    // The second clamp also bounds the turns made while unaware.
    part->base_angle = clamp_angle(part->base_angle, owner->angle, 128, 384);
    part->angle = part->base_angle;
}
