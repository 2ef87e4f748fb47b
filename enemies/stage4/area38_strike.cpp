// Area 38: the allied air strike that wins the area. The aircraft waits off
// the left edge until the wall calls it, flies in along the ground firing its
// cannon, hovers and drops its bomb, and climbs away; the bomb's rocket
// carries it to the wall, where its explosion bursts the wall.
//
// Fields used:
// Aircraft (object kind 26, variant 6):
//   step       AircraftStep: approach, braking, hovering, leaving
//   counter_a  frames flown, then from 0 the frames hovering (the bomb goes at
//              50, the aircraft leaves after 200)
//   aux_d0     speed along angle_f
//   phase, counter_b  set as for a trooper (its variant, a random 0-63); not read
// Cannon shell (variant 11): aux_d0 28, set at set-up (it moves by the constant).
// Bomb (part kind 25):
//   aux_s1     0 carried, 1 falling, 2 braking, 3 its rocket burning
//   aux_d0     speed along roll_phase, its heading (256 down, 0 right)
//   bend       frames falling (braking from 40); then frames at the wall
//   mirror_angle  the end count at the wall (freed once above 2)
//   aux_d1     cleared at the wall; not read
// Jet flame (part kind 24): follows the aircraft's step, or on the bomb its aux_s1 (lit at 3).
#include "core/dispatch_stage4.h"

#include <algorithm>

#include "core/angles.h"
#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage4/area38.h"
#include "front/sound.h"
#include "player/shake.h"

namespace {

constexpr int32_t KIND_AIRCRAFT = 26;
constexpr int32_t KIND_EXPLOSION = 29;
constexpr int32_t PART_JET = 24, PART_BOMB = 25;
constexpr int16_t FRAME_AIRCRAFT = 6, FRAME_FLASH = 7, FRAME_SHELL = 11;
constexpr double BRAKE_X = 4100.0;
constexpr double SHELL_END_X = 4864.0;
constexpr double BOMB_BURST_X = 4736.0;

enum AircraftStep : int16_t { APPROACH = 0, BRAKING = 1, HOVERING = 2, LEAVING = 3 };

// A child placed into the first free slot of layer 0's reserved top.
ObjectRecord* place_reserved_child(int32_t kind, double x, double y, int16_t frame)
{
    ObjectRecord* child = alloc_object_slot(kind, 1, 0, 0);
    if (!child) return nullptr;
    init_object(child);
    child->state = STATE_NEW;
    raise_object_high_water(child->slot, 1);
    child->kind = kind;
    child->x = x;
    child->y = y;
    child->angle = 0;
    child->angle_f = 0.0;
    child->view_margin = 32.0;
    child->column = child->row = 0;
    child->frame = frame;
    return child;
}

void free_with_parts(ObjectRecord* record)
{
    empty_part_list(record, false);
    empty_part_list(record, true);
    record->state = STATE_FREE;
}

void set_up_aircraft(ObjectRecord* record)
{
    record->cull_margin = -1.0;
    record->view_margin = 128.0;
    record->state = STATE_ACTIVE;
    record->parallax = 1;
    record->aux_d0 = 8.0;
    if (!attach_part_to_list(record, false, 0, PART_JET, -120, -13, 512, nullptr, 0)) return;
    PartRecord* bomb = attach_part_to_list(record, false, 2, PART_BOMB, 0, 0, 0, nullptr, 0);
    if (!bomb) return;
    if (!attach_part_to_list(record, false, 1, PART_JET, 0, 0, 0, bomb, 0)) return;
    record->y = 600.0;
    record->angle_f = 0.0;
    record->angle = 0;
    record->phase = FRAME_AIRCRAFT;
    record->counter_b = game_rand() & 63;
}

void fly_aircraft(ObjectRecord* record)
{
    record->vx = cos_at(record->angle_f) * record->aux_d0;
    record->vy = sin_at(record->angle_f) * record->aux_d0;
    switch (record->step) {
    case APPROACH:
        record->counter_a++;
        if (record->x > BRAKE_X) record->step = BRAKING;
        break;
    case BRAKING:
        record->counter_a++;
        record->aux_d0 = approach(record->aux_d0, 0.1, 0.0);
        if (record->aux_d0 == 0.0) {
            record->counter_a = 0;
            record->step = HOVERING;
        }
        break;
    case HOVERING:
        record->angle_f = 256.0;
        record->aux_d0 = approach(record->aux_d0, 0.01, 0.2);
        record->counter_a++;
        if (record->counter_a > 200) {
            record->step = LEAVING;
            record->angle_f = 900.0;
            request_se(SE_STRIKE_JET);
        }
        break;
    case LEAVING:
        record->aux_d0 = approach(record->aux_d0, 0.2, 8.0);
        break;
    default:
        break;
    }
    record->x += record->vx;
    record->y += record->vy;

    if (area_event_state < 1) {
        // Waiting for the call, just left of the view.
        record->ticks = 0;
        record->x = -view_offset_x - (record->view_margin + 96);
    }
    if (record->ticks == 1) request_se(SE_STRIKE_JET);
    if ((record->step == APPROACH || record->step == BRAKING) && record->ticks % 5 == 4)
        place_reserved_child(KIND_AIRCRAFT, record->x + 83, record->y - 6, FRAME_FLASH);

    if (!is_off_screen_x(1, record->x, 0.0)) record->cull_margin = record->view_margin + 64;
    if (is_off_screen_x(1, record->x, record->cull_margin)) free_with_parts(record);
}

void run_aircraft(ObjectRecord* record)
{
    if (record->state == STATE_NEW) set_up_aircraft(record);
    else if (record->state == STATE_ACTIVE) fly_aircraft(record);
}

void run_muzzle_flash(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        record->view_margin = 96.0;
        record->cull_margin = -1.0;
        record->state = STATE_ACTIVE;
        record->scale = 180.0;
        place_reserved_child(KIND_AIRCRAFT, record->x, record->y, FRAME_SHELL);
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    if (record->ticks % 3 == 0) record->frame++;
    if (record->frame > 10) record->state = STATE_FREE;
}

void run_cannon_shell(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        record->view_margin = 96.0;
        record->cull_margin = -1.0;
        record->state = STATE_ACTIVE;
        record->aux_d0 = 28.0;
        request_se(SE_RIFLE);
        record->scale = 180.0;
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    record->x += 28.0;
    area_scratch_c[1] = std::max(area_scratch_c[1], record->x);
    if (record->x > SHELL_END_X) record->state = STATE_FREE;
}

// Jet images: -1, 0, 1, 2, 3, then 2 and 3 alternating, one step every
// third frame.
void animate_jet(PartRecord* part)
{
    if (part->ticks % 3 != 0) return;
    part->image++;
    if (part->image > 3) part->image = 2;
}

}  // namespace

// Allied object kind 26: a ground trooper below the aircraft's variants, the
// aircraft (6), its muzzle flash (7 and up) and its cannon shell (11).
void enemy_area38_kind26(ObjectRecord* record)
{
    if (record->frame == FRAME_SHELL) run_cannon_shell(record);
    else if (record->frame >= FRAME_FLASH) run_muzzle_flash(record);
    else if (record->frame == FRAME_AIRCRAFT) run_aircraft(record);
    else run_area38_trooper(record, false);
}

// The jet flames of the aircraft and of the bomb's rocket.
void part_area38_kind24(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->view_margin = 64.0;
        part->angle = 512.0;
        part->blend = 1;
        part->blend_param = 255;
        part->scale = part->parent ? 80.0 : 120.0;
        part->image = -1;
        part->state = STATE_ACTIVE;
        return;
    }
    if (part->state != STATE_ACTIVE) {
        part->state = STATE_FREE;
        return;
    }
    if (part->parent) {
        follow_owner_part(part);
        if (part->parent->aux_s1 >= 3) animate_jet(part);
        return;
    }
    follow_owner(part);
    if (!part->owner) return;
    switch (part->owner->step) {
    case APPROACH:
    case BRAKING:
        animate_jet(part);
        break;
    case HOVERING:
        if (part->image >= 0 && part->ticks % 3 == 0) {
            part->image++;
            if (part->image > 5) {
                part->image = -1;
                part->offset_x += 7;
                part->offset_y += 23;
            }
        }
        break;
    case LEAVING:
        part->angle = 448.0;
        animate_jet(part);
        break;
    default:
        break;
    }
}

// The bomb: carried until the hovering aircraft lets it go, falls, brakes,
// then its rocket carries it right to the wall, where it explodes.
void part_area38_kind25(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->view_margin = 32.0;
        part->aux_d0 = part->owner ? part->owner->aux_d0 : 0.0;
        part->state = STATE_ACTIVE;
        return;
    }
    if (part->state != STATE_ACTIVE) {
        part->state = STATE_FREE;
        return;
    }
    if (part->aux_s1 == 0) {
        follow_owner(part);
        part->aux_d0 = 1.6;
        part->roll_phase = 256;
        if (part->owner && part->owner->step == HOVERING && part->owner->counter_a == 50)
            part->aux_s1 = 1;
    } else {
        part->offset_x = cos_at(part->roll_phase) * part->aux_d0;
        part->offset_y = sin_at(part->roll_phase) * part->aux_d0;
        part->x += part->offset_x;
        part->y += part->offset_y;
        if (part->aux_s1 == 1) {
            part->bend++;
            if (part->bend == 40) part->aux_s1 = 2;
        } else if (part->aux_s1 == 2) {
            part->aux_d0 = approach(part->aux_d0, 0.1, 0.0);
            if (part->aux_d0 == 0.0) {
                part->aux_s1 = 3;
                part->roll_phase = 0;
            }
        } else if (part->aux_s1 == 3) {
            part->aux_d0 = approach(part->aux_d0, 0.4, 9.6);
        }
    }
    if (part->x >= BOMB_BURST_X) {
        // The explosion comes on the first frame at the wall only: the bomb
        // lingers a few frames (its end count) before it is freed.
        bool first = part->image >= 0;
        part->image = -1;
        part->aux_d1 = 0.0;
        if (part->mirror_angle == 0 && first)
            place_child_object(3, KIND_EXPLOSION, part->x, part->y, 0, 0, 0, 0, 0);
        part->bend++;
        if (part->bend % 4 == 0) part->mirror_angle++;
        if (part->mirror_angle > 2) part->state = STATE_FREE;
    }
}

// The bomb's explosion: shakes the screen, and its third frame tells the
// wall that the strike has hit.
void enemy_area38_kind29(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        record->view_margin = 100.0;
        record->cull_margin = -1.0;
        record->state = STATE_ACTIVE;
        record->hit_mode = HIT_NEITHER;
        record->frame = 0;
        record->angle = (int16_t)(game_rand() & 1023);
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    shake_active = 1;
    shake_frame = 0;
    shake_length = 4;
    if (record->ticks % 6 == 0) record->frame++;
    if (record->frame > 2 && area_event_state < 2) area_event_state = 2;
    if (record->frame > 11) record->state = STATE_FREE;
}
