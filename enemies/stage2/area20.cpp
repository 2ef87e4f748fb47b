// Area 20: shuttle platforms that invisible spawners send along the track,
// the wall sensors with sixteen variants, and the eight-wheeled car that
// stands as scenery.
//
// Fields used, shuttle (object kind 24):
//   phase      the variant (0 runs left, others right)
//   aux_d1, aux_d2  the y it was set up at
// spawner (object kind 25):
//   phase      the variant (a negative variant names the slot 388 + |variant|
//              of its platforms; a platform still alive there is left alone
//              and the next one takes the first free slot)
// wall sensor (object kind 26): step, the map's spawn parameter (where
// enemy_set2_kind17 keeps it), picks the head's image.
// eight-wheeled car (object kind 27): step, phase, counter_a and counter_b
// 0 (counter_a is the bob its wheels read); aux_d0 2, read by nothing.
#include "core/dispatch_stage2.h"

#include "core/balance.h"
#include "core/dispatch_standard.h"
#include "core/enemy_lifts.h"
#include "core/objects.h"
#include "core/parts.h"
#include "enemies/stage2/trains.h"

constexpr double SHUTTLE_LEFT_END = 3088.0;
constexpr double SHUTTLE_RIGHT_END = 5008.0;
constexpr double SHUTTLE_SPEED = 1.6;
constexpr double SHUTTLE_SPEED_HARD = 2.4;
constexpr int32_t SHUTTLE_INTERVAL = 120;
constexpr int32_t SHUTTLE_INTERVAL_HARD = 80;
constexpr int32_t SHUTTLE_KIND = 24;
constexpr int32_t SHUTTLE_CODE = SHUTTLE_KIND + 3 * SPAWN_CODES_PER_LAYER;

static bool hard_or_above() { return difficulty >= DIFFICULTY_HARD; }

void enemy_area20_kind24(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->phase = o->frame;
        o->view_margin = 48.0;
        o->hp = o->max_hp = -1;
        o->frame = 0;
        set_platform_boxes(o, 48, 16, 12);
        o->obj_class = CLASS_SOLID;
        register_solid_object(o);
        if (o->state == STATE_FREE) return;
        o->aux_d1 = o->aux_d2 = o->y;
        remember_platform_position(o);
        o->state = STATE_ACTIVE;
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    remember_platform_position(o);
    double speed = hard_or_above() ? SHUTTLE_SPEED_HARD : SHUTTLE_SPEED;
    o->vx = o->phase != 0 ? speed : -speed;
    o->x += o->vx;
    if (o->x < SHUTTLE_LEFT_END || o->x > SHUTTLE_RIGHT_END) o->state = STATE_FREE;
}

static void send_shuttle(const ObjectRecord* spawner)
{
    int16_t variant = (int16_t)spawner->phase;
    // A negative variant names the platforms' slot, taken only while free.
    ObjectRecord* p = alloc_object_slot(SHUTTLE_CODE, 0,
                                        free_fixed_slot_parameter(SHUTTLE_CODE, variant), 0);
    if (!p) return;
    int16_t slot = p->slot;
    init_object(p);
    p->slot = slot;
    p->state = STATE_NEW;
    raise_object_high_water(slot, 0);
    p->kind = SHUTTLE_KIND;
    p->angle = 0;
    p->angle_f = 0.0;
    p->column = p->row = 0;
    p->counted = 0;
    p->view_margin = 32.0;
    p->frame = variant < 0 ? 0 : variant;
    p->map_flag = 0;
    p->waiting = 0;
    p->dir_x = 0;
    p->x = spawner->x;
    p->y = spawner->y;
}

void enemy_area20_kind25(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->phase = o->frame;
        o->frame = -1;
        o->state = STATE_ACTIVE;
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    int32_t interval = hard_or_above() ? SHUTTLE_INTERVAL_HARD : SHUTTLE_INTERVAL;
    if (o->ticks % interval == 0) send_shuttle(o);
}

// The set-1 wall sensor, whose head shows the variant's image.
void enemy_area20_kind26(ObjectRecord* o)
{
    bool setting_up = o->state == STATE_NEW;
    enemy_set2_kind17(o);
    if (!setting_up || o->state != STATE_ACTIVE) return;
    int16_t head = o->list_b[0];
    if (head >= 0 && head < PART_POOL_SIZE) part_pool[head].image = o->step;
}

void enemy_area20_kind27(ObjectRecord* o)
{
    if (o->state != STATE_NEW) return;
    o->view_margin = 256.0;
    o->step = 0;
    o->y -= 16.0;
    o->push_speed = 0.0;
    o->hp = o->max_hp = -1;
    o->aux_d0 = 2.0;
    o->angle_f = 0.0;
    o->hit_mode = HIT_SHOT_ONLY;
    o->obj_class = CLASS_CRUSHABLE;
    o->phase = 0;
    o->ticks = 0;
    o->angle = 0;
    o->counter_a = o->counter_b = 0;
    set_platform_boxes(o, 192, 81, 40);
    o->state = STATE_ACTIVE;
    attach_wheel_set(o, true);
}
