// Area 18: the platforms that hang on two chains and fall when stepped on,
// and the train cars. The player walks over the waiting cars; once on the
// ground at or beyond x 4448 the ride is armed, and beyond 4512 the train
// starts and carries the player off to the right. When the player has been
// carried out of view the riding car calls in the train boss.
//
// Fields used, platform (object kind 24):
//   phase      0 hanging, 1 falling (vy its fall speed)
// car (object kind 25):
//   phase      the variant (the map's spawn parameter; 2 rides)
//   counter_c  the variant again
//   aux_d1, aux_d2  the y it was set up at
//   step       1 once the train boss has been placed
#include "core/dispatch_stage2.h"

#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_lifts.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "enemies/stage2/trains.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"

constexpr int32_t CHAIN_KIND = 27;
constexpr double PLATFORM_MARGIN = 48.0;
constexpr double FALL_SPEED = 4.8;
constexpr double FALL_EASE = 0.1;
constexpr double CHAIN_RADIUS = 128.0;
constexpr int32_t CHAIN_FRAGMENTS = 8;
constexpr int32_t EFFECT_CHAIN_LINK = 30;

constexpr double CAR_MARGIN = 96.0;
constexpr int16_t CAR_HALF_WIDTH = 96;
constexpr int16_t RIDING_VARIANT = 2;
constexpr double RIDE_ARM_X = 4448.0;     // standing here arms the ride
constexpr double RIDE_START_X = 4512.0;   // beyond here the train starts
constexpr double TRAIN_SPEED = 4.8;
constexpr double TRAIN_EASE = 0.1;
constexpr int32_t TRAIN_BOSS_KIND = 26;
constexpr int32_t CLEAR_TIMER_HOLD = 157;

void enemy_area18_kind24(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->view_margin = PLATFORM_MARGIN;
        o->cull_margin = PLATFORM_MARGIN;
        o->frame = 0;
        o->hp = o->max_hp = -1;
        set_platform_boxes(o, 48, 16, 12);
        o->obj_class = CLASS_SOLID;
        register_solid_object(o);
        if (o->state == STATE_FREE) return;
        remember_platform_position(o);
        o->state = STATE_ACTIVE;
        if (attach_part_to_list_b(0, CHAIN_KIND, o, -40.0, -144.0, 0.0, nullptr, 0) < 0 ||
            attach_part_to_list_b(1, CHAIN_KIND, o, 40.0, -144.0, 0.0, nullptr, 0) < 0)
            abandon_set_up(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    remember_platform_position(o);
    if (o->phase == 0) {
        if (player_platform == o->slot || has_child_object(o)) {
            o->phase = 1;
            request_se(SE_PLATFORM_DROP);
        }
        return;
    }
    int16_t first = o->list_b[0];
    if (first >= 0 && first < PART_POOL_SIZE && part_pool[first].state == STATE_ACTIVE &&
        part_pool[first].owner == o) {
        for (int32_t i = 0; i < 2; i++) {
            int16_t index = o->list_b[i];
            if (index >= 0 && index < PART_POOL_SIZE && part_pool[index].owner == o &&
                part_pool[index].state != STATE_FREE)
                part_pool[index].state = STATE_DYING;
        }
    }
    o->vy = approach(o->vy, FALL_EASE, FALL_SPEED);
    o->y += o->vy;
    if (is_off_screen(1, o->x, o->y, PLATFORM_MARGIN)) o->state = STATE_FREE;
}

void part_area18_kind27(PartRecord* p)
{
    if (p->state == STATE_NEW) {
        p->view_margin = CHAIN_RADIUS;
        p->state = STATE_ACTIVE;
    } else if (p->state == STATE_ACTIVE) {
        if (p->owner) follow_owner(p);
    } else if (p->state == STATE_DYING) {
        for (int32_t i = 0; i < CHAIN_FRAGMENTS; i++) {
            int32_t direction = 640 + game_rand() % 257;
            double speed = (48 + game_rand() % 24) / 12.0;
            int32_t rotation = game_rand() % 1024;
            spawn_effect(EFFECT_DECELERATING + EFFECT_CHAIN_LINK, 1, p->x, p->y - 112 + 30 * i,
                         speed, direction, rotation, 1.0);
        }
        p->state = STATE_FREE;
    }
}

static void set_up_car(ObjectRecord* o)
{
    int16_t variant = o->frame;
    o->view_margin = CAR_MARGIN;
    o->cull_margin = -1.0;
    o->phase = variant;
    o->counter_c = variant;
    o->y -= 16.0;
    set_platform_boxes(o, CAR_HALF_WIDTH, 16, 12);
    o->obj_class = CLASS_SOLID;
    o->hp = o->max_hp = -1;
    register_solid_object(o);
    if (o->state == STATE_FREE) return;
    o->aux_d1 = o->aux_d2 = o->y;
    remember_platform_position(o);
    o->state = STATE_ACTIVE;
    if (variant == 0 || variant == RIDING_VARIANT) {
        o->frame = 0;
        if (!attach_wheel_set(o, false)) return;
    } else {
        o->frame = 2;
        o->x -= 16.0;
    }
    area_scratch_a[0] = RIDE_ARM_X;
    area_scratch_a[1] = RIDE_START_X;
}

static double player_circle_x()
{
    double x = player_death_timer > 0 ? player_wreck_x : player_x;
    return x + player_hit_dx[0];
}

// The riding car: arms the ride, starts the train under the player and calls
// the boss once the player has been carried out of view.
static void drive_riding_car(ObjectRecord* o)
{
    if (player_circle_x() >= RIDE_ARM_X && player_motion == 0 && area_event_state < 0)
        area_event_state = 0;
    if (area_event_state < 0) return;
    if (player_hit_circle_x(0) >= RIDE_START_X && player_motion == 0) {
        if (o->vx == 0.0) request_se(SE_TRAIN_START);
        o->vx = approach(o->vx, TRAIN_EASE, TRAIN_SPEED);
    }
    if (is_off_screen(1, player_x, player_y, player_bounds)) {
        area_event_state = 2;
        if (o->step == 0) {
            // The call counts only once the boss has a slot: with layer 3
            // full the car tries again on the next frame.
            ObjectRecord* boss = place_child_object(3, TRAIN_BOSS_KIND, 0.0, 0.0, 0, 0, 0, 0, 0);
            if (boss) {
                o->step = 1;
                boss->column = -1;
                boss->row = -1;
            }
        }
    }
}

void enemy_area18_kind25(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_car(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    remember_platform_position(o);
    o->x += o->vx;
    if (o->x > scroll_limit_right + CAR_MARGIN) {
        o->state = STATE_FREE;
        return;
    }
    if (o->phase == RIDING_VARIANT) {
        drive_riding_car(o);
    } else if (area_event_state >= 0 && player_hit_circle_x(0) >= RIDE_START_X &&
               player_motion == 0) {
        o->vx = approach(o->vx, TRAIN_EASE, TRAIN_SPEED);
    }
    if (clear_timer > CLEAR_TIMER_HOLD) clear_timer = CLEAR_TIMER_HOLD;
}
