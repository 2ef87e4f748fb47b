// The sensors of set 1: the wall sensor (object kind 17, head part kind 17)
// and the sensor car (object kind 19, head part kind 19). Each head keeps
// one detection beam (enemy bullet kind 13) that raises the alarm when the
// player walks into it; destroying a sensor raises it as well. While the
// alarm runs the sensors hide and their beams are gone; a head starts a new
// beam once the alarm is over.
//
// Fields used:
//   wall sensor and sensor car (object)
//     aux_d0     the walk's move factor, 0 at set-up
//     aux_d1/2   the out point, where it watches (the car's x follows it as
//                it drives)
//     aux_d3/4   the hidden point, where it goes while the alarm runs (the
//                car drives only while fully out)
//     step       wall sensor: the spawn parameter (angle in its low two
//                bits; the head's sweep direction reads it)
//     phase      car: the spawn parameter (0 starts left, else right)
//     counter_a  car: wheel step 0-11
//     counter_b  car: frames of the pause after it turned (80)
//     counter_c  car: blink offset of its images, 0 or 4
//   head (part)
//     bend          1 once this watch's beam is out
//     mirror_angle  wall head: frames of rest left at a sweep end; car head:
//                   its turn count 3-12
//     aux_i3        frames watched since the last alarm (the beam comes at
//                   16, the head moves from 128)
//     aux_i4        wall head: the image it was attached with; car head: its
//                   direction frame 0-3
//     aux_d1/2      wall head: the sweep's ends
//     aux_d3        wall head: the sweep step (+-4)
//   detection beam (bullet kind 13)
//     work_j/k   mount point on the head: along and across it
#include <cstdint>

#include "core/angles.h"
#include "core/bullets.h"
#include "core/dispatch_standard.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"

constexpr int32_t SENSOR_HP = 4;
constexpr int32_t WALL_HEAD_KIND = 17;
constexpr int32_t CAR_HEAD_KIND = 19;
constexpr int32_t BEAM_KIND = 13;
constexpr double BEAM_OFFSET = 16.0;     // the beam starts this far out along the head
constexpr int32_t WATCH_BEAM = 16;       // watch count at which the beam is spawned
constexpr int32_t WATCH_SETTLED = 128;   // watch count from which the head moves
constexpr int32_t SWEEP_STEP = 4;
constexpr int32_t SWEEP_REST = 128;      // rest at an end of the sweep (125 frames still)
constexpr double CAR_SPEED = 1.6;
constexpr int32_t CAR_WHEEL_STEPS = 12;
constexpr int32_t CAR_TURN_PAUSE = 80;
constexpr int32_t CAR_HEAD_TURNS_BELOW = 21;   // the head turns once the pause is down to 20
constexpr int32_t CAR_BLINK = 4;

// One detection beam per watch, from the head along its drawn angle. The
// head counts it as spawned only once a bullet record took it.
static void spawn_detection_beam(PartRecord* head)
{
    double x = head->x + BEAM_OFFSET * cos_at(head->base_angle);
    double y = head->y + BEAM_OFFSET * sin_at(head->base_angle);
    EnemyBulletRecord* b = spawn_bullet(BEAM_KIND, head->owner_slot, BULLET_GIVEN_SPEED,
                                        BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, x, y, 0.0,
                                        wrap_angle((int32_t)head->angle), -1.0);
    if (!b) return;
    b->owner = head;
    b->work_j = BEAM_OFFSET;
    b->work_k = 0.0;
    head->bend = 1;
}

// The watch count of a head: it restarts with every alarm, and the beam
// comes back at WATCH_BEAM; a beam that found the bullet pool full is tried
// again on the following frames.
static void keep_watch(PartRecord* head)
{
    if (head->aux_i3 < WATCH_SETTLED) head->aux_i3++;
    if (alarm_timer > 0) {
        head->aux_i3 = 0;
        head->bend = 0;
    }
    follow_owner(head);
    if (head->aux_i3 >= WATCH_BEAM && head->bend == 0 && area_cleared != 1)
        spawn_detection_beam(head);
}

static void set_sensor_hp(ObjectRecord* o)
{
    o->hp = o->max_hp = SENSOR_HP;
    o->score = 0;
}

void enemy_set2_kind17(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->state = STATE_ACTIVE;
        int16_t parameter = o->frame;
        o->angle = (int16_t)((parameter & 3) * 256);
        o->step = parameter;
        if (attach_part_to_list_b(0, WALL_HEAD_KIND, o, 0.0, 0.0, o->angle, nullptr, 0) < 0) {
            o->state = STATE_FREE;
            return;
        }
        set_sensor_hp(o);
        set_hit_circles(o, &SMALL_ROUND_BODY, 1);
        o->aux_d0 = 0.0;
        o->view_margin = 16.0;
        o->cull_margin = 0.0;
        o->frame = 0;
        sensor_set_beam(o, 0);
    } else if (o->state == STATE_ACTIVE) {
        sensor_move_beam(o, 0);
    } else if (o->state == STATE_DYING) {
        sensor_trigger_alarm(o);
    }
}

void part_set2_kind17(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->state = STATE_ACTIVE;
        p->view_margin = 32.0;
        p->score = 0;
        p->bend = p->mirror_angle = p->aux_i3 = 0;
        p->aux_i4 = p->image;
        p->image = 0;
        ObjectRecord* owner = p->owner;
        int16_t owner_parameter = owner ? owner->step : 0;
        if (owner && owner->kind == 17) {
            p->aux_d1 = wrap_angle_f(p->angle - 256.0);
            p->aux_d2 = wrap_angle_f(p->angle + 256.0);
            p->aux_d3 = owner_parameter <= 3 ? SWEEP_STEP : -SWEEP_STEP;
        } else {
            // Heads on other owners sweep a quarter turn on one side.
            bool forward = p->aux_i4 <= 7 ? owner_parameter <= 3 : owner_parameter < 12;
            if (p->aux_i4 <= 7) {
                p->aux_d1 = p->angle;
                p->aux_d2 = wrap_angle_f(p->angle + 256.0);
            } else {
                p->aux_d1 = wrap_angle_f(p->angle - 256.0);
                p->aux_d2 = p->angle;
            }
            bool start_low = p->aux_i4 <= 7 ? forward : !forward;
            p->angle = start_low ? p->aux_d1 : p->aux_d2;
            p->aux_d3 = forward ? SWEEP_STEP : -SWEEP_STEP;
        }
    }
    if (p->state == STATE_ACTIVE) {
        if (!p->owner) return;
        keep_watch(p);
        if (p->aux_i3 == WATCH_SETTLED) {
            if (p->mirror_angle > 0) p->mirror_angle--;
            if (p->mirror_angle < 4) p->angle = wrap_angle_f(p->angle + p->aux_d3);
            p->angle = clamp_angle(p->angle, 0, (int16_t)p->aux_d1, (int16_t)p->aux_d2);
            if (p->mirror_angle == 0 && (p->angle == p->aux_d1 || p->angle == p->aux_d2)) {
                p->mirror_angle = SWEEP_REST;
                p->aux_d3 = -p->aux_d3;
            }
        }
        p->base_angle = p->angle;
    } else if (p->state == STATE_DYING) {
        p->state = 4;   // a still image, no longer run once its owner is gone
    }
}

// The sensor car: it drives along its floor, pausing after each turn, and
// stands while its head turns or has not settled since the last alarm.
static void set_up_sensor_car(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    set_sensor_hp(o);
    static const int16_t circles[3][3] = {{10, 0, 0}, {8, -8, 8}, {8, 8, 8}};
    for (int i = 0; i < 3; i++) {
        o->hit_r[i] = circles[i][0];
        o->hit_dx[i] = circles[i][1];
        o->hit_dy[i] = circles[i][2];
    }
    o->hit_r[3] = -1;
    o->aux_d0 = 0.0;
    o->view_margin = 32.0;
    o->cull_margin = 64.0;
    set_object_boxes(o, 8, 16, 16, 8, 16, 16);
    int16_t parameter = o->frame;
    o->frame = 0;
    o->phase = parameter;
    o->dir_x = parameter != 0 ? 1 : -1;
    o->counter_c = 0;
    if (!attach_part_to_list_a(0, CAR_HEAD_KIND, o, 0.0, -6.0, o->dir_x >= 0 ? 0.0 : 512.0,
                               nullptr, 0)) {
        o->state = STATE_FREE;
        return;
    }
    sensor_set_beam(o, 1);
}

static void drive_sensor_car(ObjectRecord* o)
{
    int16_t d0 = o->dir_x;
    if (o->counter_b > 0) o->counter_b--;
    if (o->counter_b >= 16 && o->counter_b <= 64) {
        if (o->counter_b % 4 == 0) o->counter_c = o->counter_c ? 0 : CAR_BLINK;
    } else {
        o->counter_c = 0;
    }
    o->awareness = AWARE_UNAWARE;

    const PartRecord* head = o->list_a[0] >= 0 ? &part_pool[o->list_a[0]] : nullptr;
    double speed = CAR_SPEED;
    if (o->counter_b > 0) speed = 0.0;
    if (head && (head->aux_i4 == 1 || head->aux_i4 == 2 || head->aux_i3 < WATCH_SETTLED))
        speed = 0.0;
    if (alarm_timer == 0 && o->y <= o->aux_d2)
        walk_with_map_collision(o, WALK_GROUP_SMALL, d0, 0, WALK_FREE, WALK_ANY_GROUND,
                                WALK_ON_FLOOR, WALK_MAY_TURN, speed, -1000.0);
    if (speed != 0.0) {
        o->counter_a += o->dir_x;
        o->counter_a = (o->counter_a % CAR_WHEEL_STEPS + CAR_WHEEL_STEPS) % CAR_WHEEL_STEPS;
    }
    o->frame = (int16_t)(o->counter_a / 3 + o->counter_c);
    if (o->dir_x != d0 && o->counter_b == 0) o->counter_b = CAR_TURN_PAUSE;
    sensor_move_beam(o, 1);
}

void enemy_set2_kind19(ObjectRecord* o)
{
    if (o->state == STATE_NEW) set_up_sensor_car(o);
    else if (o->state == STATE_ACTIVE) drive_sensor_car(o);
    else if (o->state == STATE_DYING) sensor_trigger_alarm(o);
}

void part_set2_kind19(PartRecord* p)
{
    ObjectRecord* owner = p->owner;
    if (p->state == STATE_NEW) {
        p->state = STATE_ACTIVE;
        p->view_margin = 16.0;
        p->score = 0;
        p->angle = 512.0;
        p->image = 0;
        p->aux_i4 = 0;
        p->mirror_angle = 3;
        p->aux_i3 = 0;
        if (owner && owner->dir_x == 1) {
            p->aux_i4 = 3;
            p->angle = 0.0;
            p->image = 3;
            p->mirror_angle = 12;
        }
        p->base_angle = p->angle;
    }
    if (p->state == STATE_ACTIVE) {
        if (!owner) return;
        if (p->aux_i3 < 15) p->aux_i3 = 15;
        keep_watch(p);
        if (p->aux_i3 == WATCH_SETTLED && owner->counter_b < CAR_HEAD_TURNS_BELOW) {
            if (p->ticks % 4 == 0) {
                if (owner->dir_x > 0 && p->mirror_angle < 12) p->mirror_angle++;
                else if (owner->dir_x <= 0 && p->mirror_angle > 3) p->mirror_angle--;
            }
            p->aux_i4 = p->mirror_angle / 4;
        }
        p->base_angle = p->aux_i4 <= 1 ? 512.0 : 0.0;
        p->angle = p->aux_i4 == 0 ? 512.0 : 0.0;
        p->image = p->aux_i4 + owner->counter_c;
    } else if (p->state == STATE_DYING) {
        p->state = 4;
    }
}
