// The tracked vehicle: its body, wheels, bob and dust, shared by the ride
// of area 2, and the area-1 vehicle that rides the lift down and drives off
// the screen, which ends the area.
//
// Fields used by the vehicle routines:
//   aux_d1     driving speed
//   phase      area 2: frames since the wall was rammed, from 1 (0 none)
//   frame      image 4, counted down to 0 before the mech jumps out
#include "enemies/stage1/vehicle.h"

#include <cmath>

#include "core/angles.h"
#include "core/dispatch_stage1.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/effects/effects.h"

constexpr int32_t EFFECT_TRACK_DUST = 19;
constexpr int32_t WHEEL_ROLL_RADIUS = 5;
constexpr double AREA1_TOP_SPEED = 6.4;
constexpr double AREA1_ACCELERATION = 0.05;
constexpr double DRIVE_OFF_MARGIN = 288.0;
constexpr double LIFT_OVER_TEST = 9000.0;

static const int16_t wheel_offsets[3][2] = {{-71, 36}, {27, 36}, {97, 36}};
static const int16_t dust_offsets_x[3] = {-96, -22, 77};

bool set_up_vehicle_body(ObjectRecord* o, int32_t wheel_kind)
{
    o->dir_x = 1;
    o->frame = 4;
    o->facing_row = 3;
    set_object_boxes(o, 8, 56, 64, 8, 56, 64);
    o->stance_width = 8;
    for (int32_t w = 0; w < 3; w++) {
        if (attach_part_to_list_b(w, wheel_kind, o, wheel_offsets[w][0], wheel_offsets[w][1],
                                  0.0, nullptr, 0) < 0)
            return false;
    }
    return true;
}

void drive_vehicle(ObjectRecord* o, double speed)
{
    walk_with_map_collision(o, WALK_GROUP_SMALL, o->dir_x, 0, WALK_FREE, WALK_ANY_GROUND,
                            WALK_ON_FLOOR, WALK_MAY_TURN, speed, 0.0);
}

void bob_vehicle_body(ObjectRecord* o)
{
    int16_t wheel = o->list_b_count > 0 ? o->list_b[0] : (int16_t)-1;
    if (wheel < 0 || wheel >= PART_POOL_SIZE) return;
    int32_t a = part_pool[wheel].roll_phase / 2;
    o->body_dy = (int16_t)std::fabs(8.0 * cos_at(a));
}

void raise_vehicle_dust(ObjectRecord* o, double speed)
{
    if (o->ticks % 5 != 0 || speed <= VEHICLE_DUST_SPEED) return;
    for (int16_t dx : dust_offsets_x) {
        int32_t rotation = game_rand() % 1024;
        spawn_effect(EFFECT_TRACK_DUST, 1, o->x + dx, o->y + 66.0, 0.0, 0, rotation, 1.0);
    }
}

void enemy_area01_kind26(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        record->aux_d1 = 0.0;
        record->view_margin = 288.0;
        record->state = STATE_ACTIVE;
        set_up_vehicle_body(record, 26);
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    if (lift_height <= LIFT_OVER_TEST) {
        // Standing on the lift. Until the lift publishes its floor (0 before
        // its first frame) the vehicle keeps the height it was placed at:
        // above the map's top it would be culled as outside the map.
        if (lift_height > 0.0) record->y = lift_height - 64.0;
    } else {
        if (record->aux_d1 == 0.0) request_se(SE_TRACKS_AREA1);
        record->aux_d1 = approach(record->aux_d1, AREA1_ACCELERATION, AREA1_TOP_SPEED);
    }
    drive_vehicle(record, record->aux_d1);
    bob_vehicle_body(record);
    if (is_off_screen(1, record->x, record->y, DRIVE_OFF_MARGIN)) {
        // Gone: the clear sequence skips ahead to its last frames.
        record->state = STATE_FREE;
        area_cleared = 1;
        clear_timer = 159;
    }
    raise_vehicle_dust(record, record->aux_d1);
}

void part_area02_kind24(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->view_margin = 28.0;
        part->roll_phase = (int16_t)part->angle;
    }
    if (part->state != STATE_NEW && part->state != STATE_ACTIVE) return;
    ObjectRecord* owner = part->owner;
    // The parked vehicle is scenery: its wheels keep their last state.
    if (!owner || owner->obj_class != CLASS_ORDINARY) return;
    part->image = 0;
    if (owner->frame % 4 == 0) {
        start_part_and_follow(part, owner, WHEEL_ROLL_RADIUS);
        part->angle = part->roll_phase;
    } else {
        // Hidden while the body shows the frames of the countdown.
        part->image = -1;
    }
}
