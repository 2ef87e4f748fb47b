// The hidden gunners of the press works (areas 31 and 33): a gunner waits in
// the floor, out of reach of shots, rises once the player comes within 256
// pixels and fires standard bullets along the floor from its gun (part kind 26).
//
// Fields used:
// Gunner (object kind 29):
//   step       0 hidden, 1 rising, 2 out
//   aux_d1     the height (y) it rises to
// Gun (part kind 26):
//   bend       frames since the gunner came out (the arming beat)
//   aux_s1     the shot counter (0 idle, 1-16; the shot at 8)
#include "core/dispatch_stage3.h"

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/part_motion.h"
#include "core/progress.h"
#include "core/sight.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/player.h"

constexpr int16_t GUNNER_HIDDEN = 0;
constexpr int16_t GUNNER_RISING = 1;
constexpr int16_t GUNNER_OUT = 2;
constexpr int32_t GUNNER_HP = 32;
constexpr double GUNNER_RISE_STEP = 30.0;   // per variant step
constexpr double GUNNER_RISE_SPEED = 2.0;
constexpr double GUNNER_WAKE_RANGE = 256.0;
constexpr int16_t GUNNER_WRECK_FRAME = 4;
constexpr int16_t GUNNER_WRECK_STATE = 5;
constexpr int32_t GUN_KIND = 26;
constexpr int32_t GUN_FIRE_AT = 8;
constexpr int32_t GUN_SHOT_END = 16;
constexpr double GUN_MUZZLE = 19.0;
constexpr double GUN_BULLET_SPEED = 1.9;
constexpr double GUN_RECOIL = 6.0;
constexpr int32_t GUN_BULLET_KIND = 1;

static const int16_t gunner_circles[5][3] = {
    {12, 4, -27}, {8, 3, -6}, {8, 3, 11}, {8, 3, 28}, {8, 3, 45},
};

static PartRecord* gunner_gun(ObjectRecord* o)
{
    if (o->list_a_count < 1 || o->list_a[0] < 0) return nullptr;
    return &part_pool[o->list_a[0]];
}

static void set_up_gunner(ObjectRecord* o)
{
    int16_t variant = o->frame;
    set_enemy_hp(o, GUNNER_HP);
    o->step = GUNNER_HIDDEN;
    o->aux_d1 = o->y - GUNNER_RISE_STEP * (variant + 1);
    o->hit_mode = HIT_NEITHER;
    set_object_circles(o, gunner_circles, 5);
    set_object_boxes(o, 8, 32, 48, 8, 32, 48);
    o->view_margin = 48.0;
    o->cull_margin = 96.0;
    o->aim_dy = -32;
    o->facing_row = player_x >= o->x ? 3 : 0;
    o->frame = 0;
    if (!attach_part_to_list_a(0, GUN_KIND, o, -8, -32, 0, nullptr, 0)) return;
    set_map_tile(1, o->column, o->row);
    o->state = STATE_ACTIVE;
}

static void run_gunner(ObjectRecord* o)
{
    if (o->step == GUNNER_HIDDEN) {
        double dx = player_hit_circle_x(0) - o->x;
        double dy = player_hit_circle_y(0) - o->y;
        if (dx * dx + dy * dy <= GUNNER_WAKE_RANGE * GUNNER_WAKE_RANGE) {
            o->step = GUNNER_RISING;
            o->hit_mode = HIT_TOUCH_AND_SHOT;
            request_se(SE_GUNNER_RISE);
        }
    } else if (o->step == GUNNER_RISING) {
        o->y = approach(o->y, GUNNER_RISE_SPEED, o->aux_d1);
        if (o->y == o->aux_d1) o->step = GUNNER_OUT;
    }
    PartRecord* gun = gunner_gun(o);
    bool idle = !gun || gun->aux_s1 == 0;
    step_anim_direction(o, 0, idle ? 1 : 0);
}

// Destroyed: a small burst, the wreck frame, and the gun taken away.
static void wreck_gunner(ObjectRecord* o)
{
    if (!is_off_screen(o->parallax, o->x, o->y, o->view_margin)) burst_explosion(1, o->x, o->y);
    o->state = GUNNER_WRECK_STATE;
    free_owned_parts(o);
    o->list_a_count = 0;
    o->list_b_count = 0;
    o->frame = GUNNER_WRECK_FRAME;
    request_se(SE_ENEMY_DEATH1);
}

void enemy_area31_kind29(ObjectRecord* record)
{
    switch (record->state) {
    case STATE_NEW: set_up_gunner(record); break;
    case STATE_ACTIVE: run_gunner(record); break;
    case STATE_DYING: wreck_gunner(record); break;
    default: break;
    }
}

// Arms on a beat while the gunner is out and the line along the floor is clear.
static void arm_gun(PartRecord* part, const ObjectRecord* owner)
{
    if (part->image < 0 || owner->step != GUNNER_OUT || part->aux_s1 != 0) return;
    int32_t m = scale_by_difficulty(0, 40, 0);
    int32_t n = difficulty <= DIFFICULTY_NORMAL ? scale_by_difficulty(0, 10, 0) : 2;
    if (m <= 0 || part->bend % m != n) return;
    if (sight_to_player_blocked((int32_t)part->base_angle, part->x, part->y) != 0) return;
    part->aux_s1 = 1;
}

static void fire_gun(PartRecord* part, const ObjectRecord* owner)
{
    if (part->aux_s1 <= 0 || area_cleared) return;
    part->aux_s1++;
    if (part->aux_s1 == GUN_FIRE_AT) {
        double a = part->base_angle;
        double mx = rotate_x(part->x, GUN_MUZZLE, 0, a);
        double my = rotate_y(part->y + part->body_dy, GUN_MUZZLE, 0, a);
        spawn_bullet(GUN_BULLET_KIND, owner->slot, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED,
                     BULLET_ARMED, 0, mx, my, GUN_BULLET_SPEED, a, 16.0);
        part->recoil = GUN_RECOIL;
    } else if (part->aux_s1 >= GUN_SHOT_END) {
        part->aux_s1 = 0;
    }
}

void part_area31_kind26(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->view_margin = 34.0;
        part->image = 0;
        part->state = STATE_ACTIVE;
    }
    if (part->state >= STATE_DYING) {
        part->state = STATE_FREE;
        return;
    }
    ObjectRecord* owner = part->owner;
    if (part->state != STATE_ACTIVE || !owner) return;
    part->image = owner->facing_row % 3 == 0 ? 0 : -1;
    follow_owner(part);
    mirror_part_angle_to_facing(part);
    part->base_angle = owner->facing_row > 1 ? 0 : 512;
    part->bend = owner->step == GUNNER_OUT ? part->bend + 1 : 0;
    arm_gun(part, owner);
    fire_gun(part, owner);
    part->angle = part->base_angle;
}
