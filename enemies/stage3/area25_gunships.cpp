// The grenade gunship of the area-25 flight: it holds station in front of
// the player and lobs fans of grenades from a hatch on its back; its engine
// pod, hatch and grenades.
//
// Fields used (besides step, aux_d0 and aux_d1 of area25.h):
// Gunship (object kind 30):
//   step       -3 placed, -2 and -1 braking in, 0 holding station, 1 braking
//              out, 2 leaving
//   aux_d2     aim of the grenade fan (512, turning by 32 a grenade)
//   aux_d3, aux_d4  cleared at set-up; not read
//   phase      volley counter: 0 none, from 1 the frames of the volley once
//              the hatch stands open
//   counter_a  hatch close-down: 1 while a volley runs, then counts to 16 and
//              back to 0, when the hatch closes
//   counter_b  grenades thrown in the volley (each starts 2 px further right)
//   counter_c  the variant: 0 keeps to the upper half of the screen, else the
//              lower
// Hatch (part kind 27, entry 0 of list A):
//   aux_s1     1 opens it, 0 closes it (set by the gunship)
//   bend       1 while it stands open (read by the gunship)
// Engine pod (part kind 26, list B 1) follows the gunship's step; list B 0 is
// the jet flame on the pod.
#include "core/dispatch_stage3.h"

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/view.h"
#include "enemies/stage3/area25.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/player.h"

constexpr int32_t PART_FLAME = 24;
constexpr int32_t PART_POD = 26;
constexpr int32_t PART_HATCH = 27;

constexpr int16_t PLACED = -3;
constexpr int16_t BRAKE_IN_START = -2;
constexpr int16_t BRAKE_IN = -1;
constexpr int16_t HOLD = 0;
constexpr int16_t BRAKE_OUT = 1;
constexpr int16_t LEAVE = 2;
constexpr double GUNSHIP_SPEED = 3.2;
constexpr double ENTRY_GUNSHIP_SPEED = 2.4;
constexpr double GUNSHIP_MARGIN = 192.0;     // placed, and freed, this far off the right edge
constexpr double GUNSHIP_VX_FACTOR = 0.8;
constexpr double GUNSHIP_VY_FACTOR = 5.0 / 6.0;
constexpr double BRAKE_IN_STEP = 0.08;
constexpr double STATION_AHEAD = 400.0;
constexpr double STATION_BELOW = 56.0;
constexpr double SHIFT_BESIDE_PLAYER = 40.0;
constexpr int32_t GUNSHIP_TURN = 8;
constexpr double VOLLEY_DRIFT = 0.08;
constexpr int32_t HOLD_FRAMES = 1200;
constexpr int32_t VOLLEY_INTERVAL = 200;
constexpr int32_t VOLLEY_BEAT = 40;
constexpr int32_t FAN_STEP_FRAMES = 6;
constexpr double FAN_FIRST = 512.0;
constexpr double FAN_TURN = 32.0;
constexpr double FAN_LAST = 704.0;          // the volley ends once the fan has passed it
constexpr int32_t HATCH_CLOSE_AFTER = 16;
constexpr double GRENADE_SPEED = 3.6;
constexpr double GRENADE_MARGIN = 512.0;
constexpr double LEAVE_STEP = 0.05;

static PartRecord* hatch_of(ObjectRecord* o) { return area25_carried_part(o, false, 0); }

static bool set_up_gunship(ObjectRecord* o)
{
    static const int16_t circles[][3] = {
        {56, -69, -9}, {48, 27, -11}, {27, 101, -18}, {26, -138, -62}};
    int16_t variant = o->frame;
    area25_flyer_body(o, 1280);
    set_object_circles(o, circles, 4);
    o->view_margin = 192.0;
    o->cull_margin = 384.0;
    o->aux_d0 = GUNSHIP_SPEED;
    if (!attach_part_to_list_a(0, PART_HATCH, o, -64.0, -60.0, 0.0, nullptr, 0)) return false;
    int32_t pod = attach_part_to_list_b(1, PART_POD, o, -64.0, 32.0, 0.0, nullptr, 0);
    if (pod < 0) return false;
    if (attach_part_to_list_b(0, PART_FLAME, o, -105.0, 0.0, 512.0, &part_pool[pod], 0) < 0)
        return false;
    o->aux_d1 = area25_speed_factor();
    o->aux_d2 = o->aux_d3 = o->aux_d4 = 0.0;
    o->counter_c = variant;
    o->step = PLACED;
    o->frame = 0;
    o->state = STATE_ACTIVE;
    return true;
}

static void place_gunship(ObjectRecord* o)
{
    o->x = area25_right_edge() + GUNSHIP_MARGIN;
    o->angle_f = 512.0;
    o->aux_d0 = ENTRY_GUNSHIP_SPEED;
    o->ticks = 0;
    o->fire_timer = 0;
    o->step = BRAKE_IN_START;
}

static void move_gunship(ObjectRecord* o)
{
    int32_t h = (int32_t)o->angle_f;
    o->vx = GUNSHIP_VX_FACTOR * o->aux_d0 * cos_at(h);
    o->vy = GUNSHIP_VY_FACTOR * o->aux_d0 * sin_at(h);
    double px, py;
    area25_flyer_push(o, &px, &py);
    if (area25_push_opposes(px, o->vx) || area25_push_opposes(py, o->vy)) o->aux_d0 = 0.0;
    o->x += px + o->vx + area_scratch_a[0];
    o->y += py + o->vy;
}

// The station ahead of and a little below the player, kept to the gunship's
// half of the screen and to the side of the player away from the middle line.
static void hold_station(ObjectRecord* o)
{
    double cx = area25_circle_x(), cy = area25_circle_y();
    int32_t middle = area25_middle_line();
    double tx = cx + STATION_AHEAD, ty = cy + STATION_BELOW;
    if (o->counter_c == 0) {
        if (ty < scroll_limit_top + 32) ty = scroll_limit_top + 32;
        if (ty > middle - 64) ty = middle - 64;
    } else {
        if (ty < middle + 64) ty = middle + 64;
        if (ty > scroll_limit_bottom + 64) ty = scroll_limit_bottom + 64;
    }
    if (tx > area25_right_edge() + GUNSHIP_MARGIN) tx = area25_right_edge() + GUNSHIP_MARGIN;
    if (cx + 16 > o->x) ty += middle > cy ? SHIFT_BESIDE_PLAYER : -SHIFT_BESIDE_PLAYER;
    double a = angle_to(o->x, o->y, tx, ty);
    o->angle_f = turn_towards(a, o->angle_f, GUNSHIP_TURN);
    double s = area25_cruise_speed(o, a, tx, ty, 1.4, 0.003);
    bool volley = o->phase != 0;
    if (!volley) o->aux_d0 = approach(o->aux_d0, s / 32.0, s);
    else o->aux_d0 = approach(o->aux_d0, VOLLEY_DRIFT, VOLLEY_DRIFT);
    if ((!volley && o->ticks > HOLD_FRAMES) || spawn_wave == AREA25_WAVE_FLYERS_LEAVE ||
        player_hp <= 0)
        o->step = BRAKE_OUT;
    if (volley) return;
    if (o->fire_timer % scale_by_difficulty(1, VOLLEY_INTERVAL, 0) ==
            scale_by_difficulty(1, VOLLEY_BEAT, 0) &&
        object_ready_to_fire(VOLLEY_INTERVAL, 1, o)) {
        o->aux_d2 = FAN_FIRST;
        o->phase = 1;
        o->counter_a = 0;
        o->counter_b = 0;
        PartRecord* hatch = hatch_of(o);
        if (hatch) hatch->aux_s1 = 1;
    }
}

static void brake_out(ObjectRecord* o)
{
    o->aux_d0 = approach(o->aux_d0, LEAVE_STEP, 0.0);
    if (is_off_screen(1, o->x, o->y, GUNSHIP_MARGIN)) {
        o->state = STATE_FREE;
        return;
    }
    if (o->aux_d0 == 0.0) {
        double a = angle_to(o->x, o->y, area25_circle_x(), area25_circle_y());
        o->angle_f = wrap_angle_f(a + 512.0);
        o->step = LEAVE;
    }
}

static void leave_station(ObjectRecord* o)
{
    o->aux_d0 = approach(o->aux_d0, LEAVE_STEP, GUNSHIP_SPEED);
    if (is_off_screen(1, o->x, o->y, GUNSHIP_MARGIN)) o->state = STATE_FREE;
}

// The volley waits for the hatch to stand open, then throws one grenade per
// beat while the fan turns from 544 to 736; the hatch closes 16 frames after.
static void run_volley(ObjectRecord* o)
{
    PartRecord* hatch = hatch_of(o);
    if (o->phase <= 0) {
        if (o->counter_a > 0 && ++o->counter_a > HATCH_CLOSE_AFTER) o->counter_a = 0;
        if (o->counter_a == 0 && hatch) hatch->aux_s1 = 0;
        return;
    }
    o->counter_a = 1;
    if (!hatch || hatch->bend != 1) return;
    o->phase++;
    if (o->phase % scale_by_difficulty(1, FAN_STEP_FRAMES, 0) != 0) return;
    o->aux_d2 = wrap_angle_f(o->aux_d2 + FAN_TURN);
    spawn_bullet(18, o->slot, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0,
                 o->x - 84 + 2 * o->counter_b, o->y - 64, GRENADE_SPEED, (int32_t)o->aux_d2,
                 GRENADE_MARGIN);
    o->counter_b++;
    if (o->aux_d2 > FAN_LAST) o->phase = 0;
}

void enemy_area25_kind30(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_gunship(o);
        return;
    }
    if (o->state != STATE_ACTIVE) {
        burst_explosion_medium(1, o->x - 48, o->y);
        burst_explosion(1, o->x + 48, o->y);
        o->state = STATE_FREE;
        return;
    }
    if (!area25_flyer_awake(o)) return;
    int16_t step = o->step;
    if (step == PLACED) place_gunship(o);
    move_gunship(o);
    if (step == BRAKE_IN_START) {
        o->step = BRAKE_IN;
    } else if (step == BRAKE_IN) {
        o->aux_d0 = approach(o->aux_d0, BRAKE_IN_STEP, 0.0);
        if (o->aux_d0 == 0.0) o->step = HOLD;
    } else if (step == HOLD) {
        hold_station(o);
    } else if (step == BRAKE_OUT) {
        brake_out(o);
    } else if (step == LEAVE) {
        leave_station(o);
    }
    if (o->state == STATE_FREE) return;
    run_volley(o);
}

// The engine pod trails the gunship's moves once it has come in.
void part_area25_kind26(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->view_margin = 128.0;
        part->state = STATE_ACTIVE;
    }
    if (part->state != STATE_ACTIVE || !part->owner) return;
    if (part->owner->step < BRAKE_IN) follow_owner(part);
    else follow_owner_eased(part, 4);
}

// The hatch swings open by its drawn angle while commanded, and reports
// itself open once the angle has come to 192.
constexpr double HATCH_OPEN_ANGLE = 192.0;

void part_area25_kind27(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->view_margin = 96.0;
        part->state = STATE_ACTIVE;
    }
    if (part->state != STATE_ACTIVE) return;
    follow_owner(part);
    double target = part->aux_s1 >= 1 ? HATCH_OPEN_ANGLE : 0.0;
    part->angle = turn_towards(target, part->angle, 4);
    part->bend = part->angle >= HATCH_OPEN_ANGLE ? 1 : 0;
}

// ---------------------------------------------------------------- grenade

constexpr double GRENADE_GRAVITY = 0.026666665449738503;  // 2/75 in single precision

void bullet_area25_kind18(EnemyBulletRecord* b)
{
    if (b->state == STATE_NEW) {
        b->state = STATE_ACTIVE;
        request_se(SE_ENEMY_SHOT1);
        b->hit_radius[0] = 4;
        b->hit_dx[0] = b->hit_dy[0] = 0;
        b->cull_margin = 512.0;
        b->view_margin = 16.0;
    }
    if (b->state == STATE_ACTIVE) {
        b->vy += GRENADE_GRAVITY;
        b->x += b->vx;
        b->y += b->vy;
        b->draw_angle = angle_to(0.0, 0.0, b->vx, b->vy);
        bullet_cycle_frame(b);
    } else if (b->state >= STATE_DYING) {
        bullet_vanish_step(b);
    }
}
