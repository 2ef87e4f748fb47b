// Area 40: the inclined elevator that carries the player down the diagonal
// shaft, the six blocks hanging under it, and the terrain blocks that sink
// out of the way while enemies are about.
//
// Fields used:
// Elevator: phase     0 waiting, 1 sliding, 2 stopped
//           counter_a scroll_limit_bottom at set-up
//           counter_b 1 while the player is walked back onto it
// Piece:    aux_tag   elevator slot + 1 (0: none), aux_d1/aux_d2 offset from it
// Terrain:  phase     0 in place, 1 sinking, 2 rising, 3 home again
//           aux_d1    home y, aux_d2 the y it rises back from
#include "core/dispatch_stage4.h"

#include <algorithm>
#include <cmath>

#include "core/bullets.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/enemy_lifts.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/player.h"
#include "player/shake.h"

// ---------------------------------------------------------------- elevator

constexpr int32_t ELEVATOR_KIND = 24;
constexpr double ELEVATOR_SLIDE = 0.8;
constexpr int16_t ELEVATOR_HALF_W = 192;
constexpr int16_t ELEVATOR_HALF_H = 16;
// The slide has no clamp. It stops on the first frame y is at or past this value, so the elevator
// can end up to one step (0.8) beyond it.
constexpr double ELEVATOR_STOP_Y = 3088.0;
// Caps the view's bottom scroll limit at this distance below the elevator. For example, at y 3000
// the limit becomes 3160, unless the limit saved at set-up is lower.
constexpr double ELEVATOR_VIEW_BELOW = 160.0;
constexpr int32_t ELEVATOR_SHAKE = 4;
constexpr double RETURN_WALK_SPEED = 3.0;
constexpr double RETURN_JUMP_REACH = 240.0;
constexpr int16_t RETURN_JUMP_LAND_TIMER = 12;
constexpr int PIECE_COUNT = 6;
constexpr int16_t PIECE_HALF = 16;
// Each piece sits 32 further left and 32 further down than the one before. The six pieces form a
// diagonal line, from 128 right and 32 below the elevator to 32 left and 192 below it.
static const double PIECE_OFFSETS[PIECE_COUNT][2] = {
    {128, 32}, {96, 64}, {64, 96}, {32, 128}, {0, 160}, {-32, 192}};

enum ElevatorPhase : int32_t { ELEVATOR_WAITING = 0, ELEVATOR_SLIDING = 1, ELEVATOR_STOPPED = 2 };

static void set_square_boxes(ObjectRecord* o, int16_t half)
{
    set_object_boxes(o, half, half, half, half, half, half);
    o->stance_width = half;
}

// Each piece is created at the elevator's own position and only reaches its offset when run_piece
// runs. frame 1 marks it as a piece. aux_tag stores slot + 1 so that 0 can mean "no elevator". A
// slot that cannot be found is skipped, so fewer than six pieces may exist.
static void place_pieces(ObjectRecord* o)
{
    for (const auto& offset : PIECE_OFFSETS) {
        ObjectRecord* piece = place_child_object(3, ELEVATOR_KIND, o->x, o->y, 0, 0, 0, 0, 0);
        if (!piece) continue;
        piece->frame = 1;
        piece->aux_tag = o->slot + 1;
        piece->aux_d1 = offset[0];
        piece->aux_d2 = offset[1];
    }
}

// Pieces come through here too, because they share the elevator's kind. frame tells the two apart.
static void set_up_elevator(ObjectRecord* o)
{
    o->vx = ELEVATOR_SLIDE;
    o->vy = ELEVATOR_SLIDE;
    o->state = STATE_ACTIVE;
    o->view_margin = 336.0;
    o->hp = -1;
    o->max_hp = -1;
    o->obj_class = CLASS_SOLID;
    register_solid_object(o);
    o->x += 16.0;
    remember_platform_position(o);
    // The scroll limit is saved before the elevator changes it, so run_elevator can only lower the
    // limit below its starting value, never raise it.
    o->counter_a = scroll_limit_bottom;
    o->counter_b = 0;
    o->map_down = ELEVATOR_HALF_H;
    o->body_down = ELEVATOR_HALF_H;
    // A piece stops here with square boxes. If it went on to place_pieces, every piece would spawn
    // six more.
    if (o->frame != 0) {
        set_square_boxes(o, PIECE_HALF);
        return;
    }
    o->stance_width = ELEVATOR_HALF_W;
    o->map_half_w = ELEVATOR_HALF_W;
    o->body_half_w = ELEVATOR_HALF_W;
    o->map_up = ELEVATOR_HALF_H;
    o->body_up = ELEVATOR_HALF_H;
    place_pieces(o);
}

// A piece hangs at its offset from the elevator and moves with it. An
// elevator that is gone (freed or reused) leaves the piece where it is.
static void run_piece(ObjectRecord* o)
{
    remember_platform_position(o);
    // Checks the tag's range before it is used to index object_pool.
    if (o->aux_tag <= 0 || o->aux_tag > OBJECT_POOL_SIZE) return;
    const ObjectRecord* e = &object_pool[o->aux_tag - 1];
    // The kind and frame checks keep a piece from following an object that has since taken over
    // the slot.
    if (e->state == STATE_FREE || e->kind != ELEVATOR_KIND || e->frame != 0) return;
    o->x = e->x + o->aux_d1;
    o->y = e->y + o->aux_d2;
    o->vx = e->vx;
    o->vy = e->vy;
}

static void publish_elevator_space(const ObjectRecord* o)
{
    // Once the elevator has stopped, all three values are zeroed. Before that they track its right
    // edge, its top, and a point 336 below it.
    if (o->phase >= ELEVATOR_STOPPED) {
        area_scratch_a[0] = 0.0;
        area_scratch_a[1] = 0.0;
        area_scratch_b[0] = 0.0;
        return;
    }
    area_scratch_a[0] = o->x + ELEVATOR_HALF_W;
    area_scratch_a[1] = o->y - ELEVATOR_HALF_H;
    area_scratch_b[0] = o->y + 336.0;
}

static void slide(ObjectRecord* o)
{
    keep_gear_loop_running();
    o->x += o->vx;
    o->y += o->vy;
    // The slide ends, with one shake and the stop sound, on the first frame past the stop height.
    if (o->y < ELEVATOR_STOP_Y) return;
    o->vx = 0.0;
    o->vy = 0.0;
    start_screen_shake(ELEVATOR_SHAKE);
    o->phase = ELEVATOR_STOPPED;
    stop_gear_loop();
    request_se(SE_GEAR_STOP);
}

// A player who steps off the left end is walked back to the right and,
// close enough, thrown up onto the platform by the area progress.
static void bring_player_back(ObjectRecord* o)
{
    bool on_board = player_platform == o->slot;
    double left_end = o->x - ELEVATOR_HALF_W;
    // Example: elevator x 1000, left end 808. A player standing at x 800 and not riding sets
    // counter_b. Because 800 is already past 1000 - 240 = 760, the area event is started right
    // away, provided the land timer is below 12 and the event is idle (negative).
    if (player_hit_circle_x(0) < left_end && player_motion == 0 && !on_board) o->counter_b = 1;
    if (o->counter_b == 1) {
        if (on_board) {
            o->counter_b = 0;
        } else {
            player_vx = RETURN_WALK_SPEED;
            ride_mode = 1;
            event_player_hittable = 1;
            if (player_hit_circle_x(0) > o->x - RETURN_JUMP_REACH && player_motion == 0 &&
                player_land_timer < RETURN_JUMP_LAND_TIMER && area_event_state < 0)
                area_event_state = 0;
        }
    }
    // Being on board clears the walk-back state and resets area_event_state to -1 on every frame.
    if (on_board) {
        player_motion_phase = 0;
        ride_mode = 0;
        event_player_hittable = 0;
        area_event_state = -1;
    }
}

static void run_elevator(ObjectRecord* o)
{
    remember_platform_position(o);
    publish_elevator_space(o);
    if (o->phase == ELEVATOR_WAITING) {
        // Only the horizontal distance is tested: within 192 - 16 = 176 of the centre starts the
        // slide, whatever the player's height.
        if (std::fabs(player_x - o->x) < o->map_half_w - 16) {
            o->phase = ELEVATOR_SLIDING;
            start_screen_shake(ELEVATOR_SHAKE);
            request_se(SE_GEAR_START);
        }
    } else if (o->phase == ELEVATOR_SLIDING) {
        slide(o);
    }
    // Walk-back help begins only after the slide has started, and it continues after the stop.
    if (o->phase >= ELEVATOR_SLIDING) bring_player_back(o);
    scroll_limit_bottom = std::min((int32_t)(o->y + ELEVATOR_VIEW_BELOW), o->counter_a);
}

void enemy_area40_kind24(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_elevator(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    // frame decides whether the object is a piece or the elevator itself.
    if (o->frame != 0)
        run_piece(o);
    else
        run_elevator(o);
}

// ---------------------------------------------------------------- terrain

constexpr int16_t TERRAIN_HALF_W = 128, TERRAIN_UP = 60, TERRAIN_DOWN = 64;
constexpr double TERRAIN_SPEED = 3.2;
constexpr double TERRAIN_ACCEL = 0.1;
constexpr double TERRAIN_PARK_Y = 4800.0;
constexpr double TERRAIN_RISE_FROM_Y = 3264.0;
constexpr int16_t TERRAIN_SINK_WAVE = 6;

enum TerrainPhase : int32_t { TERRAIN_IN_PLACE, TERRAIN_SINKING, TERRAIN_RISING, TERRAIN_HOME };

static void set_up_terrain(ObjectRecord* o)
{
    o->view_margin = 128.0;
    o->frame = 0;
    o->cull_margin = -1.0;
    o->state = STATE_ACTIVE;
    o->hp = -1;
    o->max_hp = -1;
    set_object_boxes(o, TERRAIN_HALF_W, TERRAIN_UP, TERRAIN_DOWN, TERRAIN_HALF_W, TERRAIN_UP,
                     TERRAIN_DOWN);
    o->stance_width = TERRAIN_HALF_W;
    o->obj_class = CLASS_SOLID;
    register_solid_object(o);
    o->x += 16.0;
    // The home y is taken after the 48-unit shift, so the platform rises back to its shifted
    // position.
    o->y += 48.0;
    o->aux_d1 = o->y;
    remember_platform_position(o);
    o->aux_d2 = TERRAIN_RISE_FROM_Y;
}

void enemy_area40_kind29(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_terrain(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    remember_platform_position(o);
    switch (o->phase) {
    case TERRAIN_IN_PLACE:
        // Sinking starts when wave 6 has living counted enemies, or when this object has a child
        // of its own.
        if ((spawn_wave == TERRAIN_SINK_WAVE && children_alive > 0) || has_child_object(o))
            o->phase = TERRAIN_SINKING;
        break;
    case TERRAIN_SINKING:
        o->vy = approach(o->vy, TERRAIN_ACCEL, TERRAIN_SPEED);
        o->y += o->vy;
        // Once off screen, the platform is parked at a fixed y far below. It stays in the sinking
        // phase and keeps being moved from there.
        if (is_off_screen(o->parallax, o->x, o->y, o->view_margin)) o->y = TERRAIN_PARK_Y;
        // The platform reappears at aux_d2 to rise. vy is not reset, so the rise begins with
        // whatever sinking speed was left over.
        if (children_alive == 0) {
            o->phase = TERRAIN_RISING;
            o->y = o->aux_d2;
        }
        break;
    case TERRAIN_RISING:
        o->vy = approach(o->vy, TERRAIN_ACCEL, -TERRAIN_SPEED);
        o->y += o->vy;
        // The rise is clamped at home y. The home phase falls to the default case, so the platform
        // then stays put.
        if (o->y <= o->aux_d1) {
            o->y = o->aux_d1;
            o->phase = TERRAIN_HOME;
        }
        break;
    default:
        break;
    }
}
