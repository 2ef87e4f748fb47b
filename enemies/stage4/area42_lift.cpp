// Area 42: the lift that brings the player up to the final boss, the gate
// that opens once the boss allows it, and the booster that flies in through
// the opened gate and starts the player's free flight.
//
// Fields used:
// Lift platform (variant 0) and doors (1 left, 2 right):
//   step     0 moving, 1 arrived
//   phase    pause after arriving: counts 1-32
//   aux_d1   where it arrives (the platform's resting y, a door's open x)
// Gate: counter_c 1 once its plate has slid home; it then opens as soon as
//   the booster can be placed. Its plate's aux_s1 1 sets the plate sliding.
#include "core/dispatch_stage4.h"

#include "core/camera.h"
#include "core/dispatch_standard.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_lifts.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/sight.h"
#include "enemies/stage4/area42.h"
#include "front/hud.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/player.h"
#include "player/shake.h"

namespace {

constexpr int16_t MOVING = 0;
constexpr int16_t ARRIVED = 1;
constexpr int32_t PAUSE_END = 32;

constexpr int16_t LIFT_PLATFORM = 0;
constexpr int16_t LEFT_DOOR = 1;
constexpr double LIFT_SPEED = 2.4;
constexpr double LIFT_RISE = 600.0;
constexpr double DOOR_TRAVEL = 192.0;
constexpr int32_t LIFT_SHAKE = 32;
constexpr int16_t TILE_SOLID = 1;

constexpr double BOOSTER_SPEED = 5.6;
constexpr double BOOSTER_START_DX = -256.0;

// The pause after arriving: true on the frame it ends.
bool pause_ends(ObjectRecord* o)
{
    if (o->phase < 1 || o->phase >= PAUSE_END) return false;
    return ++o->phase == PAUSE_END;
}

void arrive(ObjectRecord* o)
{
    o->step = ARRIVED;
    o->phase = 1;
}

void set_up_lift(ObjectRecord* o)
{
    bool platform = o->frame == LIFT_PLATFORM;
    o->view_margin = platform ? 192.0 : 96.0;
    if (platform) o->cull_margin = -1.0;
    o->hp = -1;
    o->max_hp = -1;
    if (platform) set_up_platform(o, 192, 48, 48);
    else set_up_platform(o, 96, 32, 640);
    if (o->state == STATE_FREE) return;  // no room in the solid-object list
    o->x += 16.0;
    if (platform) {
        o->aux_d1 = o->y;
        o->y += LIFT_RISE;
    } else {
        o->y += 16.0;
        o->aux_d1 = o->frame == LEFT_DOOR ? o->x - DOOR_TRAVEL : o->x + DOOR_TRAVEL;
    }
    // Where it stands now is where it stood: a player already standing on
    // it is not taken for one coming from elsewhere.
    remember_platform_position(o);
}

// Rises through the opened doors to its resting height and lays a floor of
// twelve cells beside it there.
void run_platform(ObjectRecord* o)
{
    o->vy = 0.0;
    if (o->step == MOVING && area_event_value == AREA42_LIFT_RISING) {
        o->vy = -LIFT_SPEED;
        o->y = approach(o->y, LIFT_SPEED, o->aux_d1);
        if (o->y == o->aux_d1) {
            for (int32_t c = -5; c <= 6; c++) set_map_tile(TILE_SOLID, o->column + c, o->row - 1);
            arrive(o);
            start_screen_shake(LIFT_SHAKE);
        }
    }
    if (pause_ends(o)) {
        area_event_value = AREA42_LIFT_ARRIVED;
        stop_sound_loop(SE_LIFT_LOOP);
        request_se(SE_LIFT_STOP);
    }
}

// The doors open once the player enters the second spawn wave; until the
// lift has arrived they hold the player's controls only while a trapped
// message is being typed.
void run_door(ObjectRecord* o)
{
    o->vx = 0.0;
    if (area_event_value < 1 && spawn_wave == 2) {
        area_event_value = AREA42_DOORS_OPENING;
        request_se(SE_LIFT_START);
    }
    if (o->step == MOVING && area_event_value == AREA42_DOORS_OPENING) {
        keep_loop_running_after(SE_LIFT_START, SE_LIFT_LOOP);
        o->vx = o->frame == LEFT_DOOR ? -LIFT_SPEED : LIFT_SPEED;
        o->x = approach(o->x, LIFT_SPEED, o->aux_d1);
        if (o->x == o->aux_d1) arrive(o);
    }
    if (pause_ends(o)) area_event_value = AREA42_LIFT_RISING;
    if (area_event_value >= AREA42_LIFT_ARRIVED) return;
    ride_mode = 0;
    if (trapped_text_progress > TRAPPED_TEXT_HIDDEN) {
        ride_mode = 1;
        player_vx = 0.0;
    }
}

// The booster flies in from 256 px left of the gate at the player's height.
bool send_booster(const ObjectRecord* gate)
{
    return area42_place(2, AREA42_KIND_BOOSTER, gate->x + BOOSTER_START_DX, player_y, 1) !=
           nullptr;
}

// While the boss allows it the plate slides home; then the gate opens and
// sends the booster. With no free slot for the booster the gate stays shut
// and tries again next frame: an open gate without a booster would leave
// the player unable ever to fly.
void open_when_allowed(ObjectRecord* o)
{
    PartRecord* plate = part_in_list(o, false, 0, true);
    if (area_event_flag == 0 || area_event_flag == 1) {
        area_event_flag = 1;
        if (plate && plate->state == STATE_ACTIVE && plate->aux_s1 == 0) plate->aux_s1 = 1;
        if (plate && plate->state == STATE_DYING) o->counter_c = 1;
    }
    if (o->counter_c != 1) return;
    if (area_cleared != 1 && !send_booster(o)) return;
    o->state = STATE_DYING;
    for (int32_t r = o->row - 1; r <= o->row + 1; r++) set_map_tile(0, o->column, r);
}

}  // namespace

void enemy_area42_kind34(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_lift(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    remember_platform_position(o);
    if (o->frame == LIFT_PLATFORM) run_platform(o);
    else run_door(o);
}

void enemy_area42_kind28(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        attach_part_to_list_a(0, AREA42_PART_RIFLE, o, 0.0, 0.0, 0.0, nullptr,
                              AREA42_GATE_PLATE_IMAGE);
        o->view_margin = 48.0;
    }
    enemy_kind12(o);
    if (o->state == STATE_ACTIVE) open_when_allowed(o);
    if (o->state == STATE_DYING) {
        burst_explosion_medium(0, o->x, o->y);
        o->state = STATE_FREE;
    }
}

void enemy_area42_kind27(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->view_margin = 48.0;
        o->cull_margin = -1.0;
        o->state = STATE_ACTIVE;
        o->hit_mode = HIT_NEITHER;
        o->frame = 0;
        attach_part_to_list_a(0, AREA42_PART_FLAME, o, -43.0, -19.0, 0.0, nullptr,
                              AREA42_BOOSTER_FLAME_IMAGE);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    o->x += BOOSTER_SPEED;
    if (o->x < player_hit_circle_x(0)) return;
    // Docked: the player's mech flies.
    start_sound_loop(SE_FLIGHT_LOOP);
    request_se(SE_LAUNCH);
    o->state = STATE_FREE;
    flight_mode = 1;
    player_leg_angle = 256;
    player_wheel_angle = 768;
}
