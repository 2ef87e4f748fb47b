// The carriers' set-ups and the lift controller's steps, shared by the
// carriers of stages 1 and 2.
//
// Fields used by the lift controller:
//   aux_d1/2   its starting y
//   known_x/y  its position of the previous frame (platform carry)
#include "core/enemy_carrier_lift.h"

#include "core/enemy_lifts.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "front/sound.h"
#include "player/player.h"

constexpr int32_t PART_PLATFORM = 24;
constexpr int16_t CONTROLLER_HALF_WIDTH = 196;
constexpr int16_t CONTROLLER_UP = 16;
constexpr int16_t CONTROLLER_DOWN = 12;
constexpr double BOARDING_X = 416.0;           // where the mech stops on the platform
constexpr double SECOND_CARRIER_SPEED = 1.6;

void set_up_first_carrier(ObjectRecord* o, int16_t mode, double start_y, double speed)
{
    o->view_margin = 96.0;
    o->state = STATE_ACTIVE;
    o->cull_margin = -1.0;
    scroll_limit_top += 16;
    o->x += 16.0;
    ride_mode = mode;
    o->y = start_y;
    o->vy = speed;
    attach_part_to_list_a(0, PART_PLATFORM, o, 0.0, 0.0, 0.0, nullptr, 0);
}

void set_up_second_carrier(ObjectRecord* o)
{
    o->view_margin = 128.0;
    o->cull_margin = -1.0;
    o->state = STATE_ACTIVE;
    o->x -= 16.0;
    lift_height = 0.0;
    o->y = CARRIER_SECOND_START_Y;
    o->vy = SECOND_CARRIER_SPEED;
}

void set_up_lift_controller(ObjectRecord* o)
{
    o->vy = 0.0;
    o->frame = 0;
    o->view_margin = 48.0;
    o->hp = o->max_hp = -1;
    set_up_platform(o, CONTROLLER_HALF_WIDTH, CONTROLLER_UP, CONTROLLER_DOWN);
    o->aux_d1 = o->aux_d2 = o->y;
    o->known_x = o->x;
    o->known_y = o->y;
}

void move_lift_controller(ObjectRecord* o)
{
    o->known_x = o->x;
    o->known_y = o->y;
    lift_height = o->y - o->map_up;
    o->y += o->vy;
}

void start_lift(ObjectRecord* o, double speed)
{
    if (o->vy == 0.0) request_se(SE_LIFT_MOTOR);
    o->vy = speed;
}

bool walk_mech_aboard(ObjectRecord* o)
{
    o->vy = 0.0;
    player_vx = CARRIER_MECH_WALK;
    if (player_x < BOARDING_X) return false;
    player_x = BOARDING_X;
    player_vx = 0.0;
    return true;
}
