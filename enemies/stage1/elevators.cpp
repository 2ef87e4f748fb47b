// The large elevator platforms of areas 4 and 9 and the end-of-area elevator
// of area 10. The elevators of areas 4 and 9 start when the player stands on
// them, ride to their target with the gear sound, publish their floor in
// lift_height and their phase in area_event_flag, pull the camera's bottom
// limit along while the player is on them, and fall when the dying boss
// writes -999 into lift_height. The area-10 elevator rises once the player
// has passed a fixed x.
//
// Fields used:
//   phase      the elevator's phase: 0 waiting, 1 moving, 2 arrived,
//              3 falling, 4 braking (area 4) or crashed (area 9), 5 stopped
//              (ELEVATOR_*)
//   aux_d1     target y; area 4 reuses it for the distance fallen; area 10:
//              its starting y
//   aux_d2     area 10: its starting y
//   known_x/y  position of the previous frame (what stands on it is carried)
#include "core/dispatch_stage1.h"

#include <cmath>

#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_lifts.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int32_t ELEVATOR_WAITING = 0;
constexpr int32_t ELEVATOR_MOVING = 1;
constexpr int32_t ELEVATOR_ARRIVED = 2;
constexpr int32_t ELEVATOR_FALLING = 3;
constexpr int32_t ELEVATOR_BRAKING = 4;       // area 4
constexpr int32_t ELEVATOR_CRASHED = 4;       // area 9
constexpr int32_t ELEVATOR_STOPPED = 5;

constexpr double LIFT_FALL_ORDER = -999.0;    // written by a dying boss
constexpr double ELEVATOR_SPEED = 0.8;
constexpr int16_t ELEVATOR_HALF_WIDTH = 192;
constexpr int16_t ELEVATOR_HALF_HEIGHT = 32;
constexpr double AREA04_TARGET_Y = 448.0;
constexpr double AREA09_TARGET_Y = 3008.0;
constexpr double AREA09_CRASH_Y = 3136.0;
constexpr double FALL_GRAVITY = (double)0.24f;
constexpr double FALL_SPEED_LOW = 4.8;        // EASY and NORMAL
constexpr double FALL_SPEED_HIGH = 6.4;       // HARD and INSANE
constexpr double FALL_BEFORE_BRAKING = 128.0;
constexpr double BRAKING = 3.2;
constexpr int32_t CAMERA_STEP = 15;
constexpr int32_t VIEW_HEIGHT = 400;
constexpr int32_t START_SHAKE = 4;
constexpr int32_t CRASH_SHAKE = 12;
constexpr int32_t EFFECT_SPARK = 9;
constexpr int32_t EFFECT_BLAST_ALT = 11;

// Area 10.
constexpr int16_t AREA10_HALF_WIDTH = 48;
constexpr int16_t AREA10_UP = 16;
constexpr int16_t AREA10_DOWN = 12;
constexpr double AREA10_START_X = 6336.0;     // the player's x that sends it up
constexpr double AREA10_END_X = 6816.0;
constexpr double AREA10_TOP_Y = 240.0;
constexpr double AREA10_SPEED = -0.9;
constexpr int32_t AREA10_CAMERA_STEP = 5;

static void set_up_elevator(ObjectRecord* o, double vy, double target_y)
{
    o->vy = vy;
    o->frame = 0;
    o->view_margin = ELEVATOR_HALF_WIDTH;
    o->hp = -1;
    set_up_platform(o, ELEVATOR_HALF_WIDTH, ELEVATOR_HALF_HEIGHT, ELEVATOR_HALF_HEIGHT);
    o->aux_d1 = target_y;
    o->x += 16.0;
    o->y -= 16.0;
    remember_platform_position(o);
}

// Follows the fall order. The distance fallen is counted from where the fall
// starts: an elevator still on its way holds its target y there.
static void take_fall_order(ObjectRecord* o)
{
    if (lift_height > LIFT_FALL_ORDER) return;
    if (o->phase < ELEVATOR_ARRIVED) o->aux_d1 = 0.0;
    o->phase = ELEVATOR_FALLING;
}

static void start_ride(ObjectRecord* o)
{
    if (std::abs(player_x - o->x) >= o->map_half_w - 16) return;
    o->phase = ELEVATOR_MOVING;
    start_screen_shake(START_SHAKE);
    request_se(SE_GEAR_START);
}

static void arrive(ObjectRecord* o, double y)
{
    o->vy = 0.0;
    o->y = y;
    start_screen_shake(START_SHAKE);
    o->phase = ELEVATOR_ARRIVED;
}

static void throw_sparks(const ObjectRecord* o)
{
    if (o->ticks % 2 != 0) return;
    for (int32_t side = -1; side <= 1; side += 2) {
        double speed = 4 + game_rand() % 3;
        int32_t angle = 704 + game_rand() % 129;
        spawn_effect(EFFECT_SPARK, 1, o->x + side * ELEVATOR_HALF_WIDTH, o->y - 32, speed, angle,
                     0, 1.0);
    }
}

// One frame of the accelerating fall.
static void fall(ObjectRecord* o)
{
    stop_gear_loop();
    o->y += o->vy;
    double top = difficulty >= DIFFICULTY_HARD ? FALL_SPEED_HIGH : FALL_SPEED_LOW;
    o->vy = approach(o->vy, FALL_GRAVITY, top);
}

// The camera's bottom limit follows the floor while the player is on the
// platform and goes back to the map's limit otherwise; never above the top
// limit plus the view's height.
static void pull_camera(const ObjectRecord* o, bool on_board, int32_t step)
{
    int32_t target = on_board ? (int32_t)(o->y + 32) : camera_bottom_init;
    scroll_limit_bottom = approach_int(step, scroll_limit_bottom, target);
    if (scroll_limit_bottom < scroll_limit_top + VIEW_HEIGHT)
        scroll_limit_bottom = scroll_limit_top + VIEW_HEIGHT;
}

static bool player_over(const ObjectRecord* o)
{
    double px = player_hit_circle_x(0);
    return px > o->x - o->body_half_w && px < o->x + o->body_half_w;
}

void enemy_area04_kind24(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_elevator(o, -ELEVATOR_SPEED, AREA04_TARGET_Y);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    remember_platform_position(o);
    take_fall_order(o);
    lift_height = o->y - ELEVATOR_HALF_HEIGHT;
    switch (o->phase) {
    case ELEVATOR_WAITING:
        start_ride(o);
        break;
    case ELEVATOR_MOVING:
        keep_gear_loop_running();
        o->y += o->vy;
        if (o->y <= o->aux_d1) {
            arrive(o, o->aux_d1);
            area_event_state = 0;
            o->aux_d1 = 0.0;
            stop_gear_with_sound();
        }
        break;
    case ELEVATOR_FALLING:
        fall(o);
        o->aux_d1 += o->vy;
        throw_sparks(o);
        if (o->aux_d1 > FALL_BEFORE_BRAKING) o->phase = ELEVATOR_BRAKING;
        break;
    case ELEVATOR_BRAKING:
        o->y += o->vy;
        o->vy = approach(o->vy, BRAKING, 0.0);
        throw_sparks(o);
        if (o->vy == 0.0) {
            request_se(SE_WALL_BREAK1);
            o->phase = ELEVATOR_STOPPED;
        }
        break;
    default:
        break;
    }
    area_event_flag = (int16_t)o->phase;
    pull_camera(o, o->phase < ELEVATOR_FALLING && player_over(o), CAMERA_STEP);
}

static void crash(ObjectRecord* o)
{
    o->phase = ELEVATOR_CRASHED;
    start_screen_shake(CRASH_SHAKE);
    for (int32_t k = -2; k <= 2; k++) {
        double y = o->y + 24 + game_rand() % 33 - 16;
        spawn_effect(EFFECT_BLAST_ALT, 1, o->x + k * 64, y, 0.0, 0, 0, 1.0);
    }
    request_se(SE_WALL_BREAK1);
}

void enemy_area09_kind24(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_elevator(o, ELEVATOR_SPEED, AREA09_TARGET_Y);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    remember_platform_position(o);
    if (lift_height <= LIFT_FALL_ORDER) o->phase = ELEVATOR_FALLING;
    lift_height = o->y - ELEVATOR_HALF_HEIGHT;
    switch (o->phase) {
    case ELEVATOR_WAITING:
        start_ride(o);
        if (o->phase == ELEVATOR_MOVING) area_event_state = 0;
        break;
    case ELEVATOR_MOVING:
        keep_gear_loop_running();
        o->y += o->vy;
        if (o->y >= AREA09_TARGET_Y) {
            arrive(o, AREA09_TARGET_Y);
            area_event_state = 1;
            stop_gear_with_sound();
        }
        break;
    case ELEVATOR_FALLING:
        fall(o);
        throw_sparks(o);
        if (o->y >= AREA09_CRASH_Y) crash(o);
        break;
    default:
        break;
    }
    area_event_flag = (int16_t)o->phase;
    area_scratch_a[0] = o->vy;
    pull_camera(o, o->phase < ELEVATOR_FALLING && player_over(o), CAMERA_STEP);
}

void enemy_area10_kind25(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->vy = 0.0;
        o->frame = 0;
        o->view_margin = 48.0;
        o->hp = -1;
        set_up_platform(o, AREA10_HALF_WIDTH, AREA10_UP, AREA10_DOWN);
        o->aux_d1 = o->aux_d2 = o->y;
        remember_platform_position(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    remember_platform_position(o);
    lift_height = o->y - AREA10_UP;
    o->y += o->vy;
    double px = player_hit_circle_x(0);
    if (px > AREA10_START_X && o->y > AREA10_TOP_Y) {
        if (o->vy == 0.0) request_se(SE_GEAR_START);
        o->vy = AREA10_SPEED;
    }
    if (o->vy == AREA10_SPEED) keep_gear_loop_running();
    if (o->y <= AREA10_TOP_Y) {
        if (o->vy < 0.0) stop_gear_with_sound();
        o->vy = 0.0;
    }
    pull_camera(o, px >= AREA10_START_X && px <= AREA10_END_X, AREA10_CAMERA_STEP);
}
