// The gate (object kind 12 in every set): a door that shuts the player into an
// arena and holds the camera on its side until the arena's counted enemies
// are gone, then opens, and closes behind the player once passed. Spawn
// parameter 2 makes a plain beacon instead, which shows the go-ahead signs
// the first time it comes on screen.
//
// Record words of a gate:
//   phase      side: 0 the arena lies left of the gate (it holds the right
//              camera limit), 1 the arena lies right of it; for the beacon,
//              1 once its signs were shown
//   step       1: the gate never touches the camera limits
//   counter_b  gate state: 0 closed and waiting, 1 opening, 2 open
//   counter_a  1 once the player has passed through the open gate
//   aux_d1     closed y (the spawn y); aux_d2 open y (96 px higher)
//   aux_d0     the walk's move factor, cleared at set-up (a gate never walks)
#include "core/dispatch_standard.h"

#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/sight.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/indicators.h"
#include "player/player.h"

constexpr int16_t GATE_BEACON_PARAMETER = 2;
constexpr int32_t GATE_CLOSED = 0;
constexpr int32_t GATE_OPENING = 1;
constexpr int32_t GATE_OPEN = 2;
constexpr double GATE_TRAVEL = 96.0;
constexpr double GATE_OPEN_SPEED = 2.0;
constexpr double GATE_CLOSE_SPEED = 16.0;
constexpr double GATE_PASS_DISTANCE = 32.0;
constexpr int16_t GATE_HALF_WIDTH = 16;
constexpr int16_t GATE_HALF_HEIGHT = 48;
constexpr int16_t TILE_SOLID_BLOCK = 1;
constexpr int32_t VIEW_WIDTH = 640;

// The go-ahead signs, tied to nothing.
static void show_go_signs(const ObjectRecord* gate)
{
    spawn_info_indicator(INFO_BOSS_CURSOR, gate->x, gate->y, 0, nullptr, nullptr, 0, 0);
    spawn_info_indicator(INFO_GO, gate->x, gate->y, 0, nullptr, nullptr, 0, 0);
}

// The camera's own edges, so that a new limit never jumps past the view.
static int32_t camera_left_edge() { return (int32_t)(-view_offset_x); }
static int32_t camera_right_edge() { return (int32_t)(VIEW_WIDTH - view_offset_x); }

// Right limit at gx (or nearer when the target already is): never closer
// than one screen to the left target.
static void hold_right_limit(int32_t gx, bool only_nearer)
{
    if (!only_nearer || gx < scroll_target_right) scroll_target_right = gx;
    if (scroll_target_right < scroll_target_left + VIEW_WIDTH)
        scroll_target_right = scroll_target_left + VIEW_WIDTH;
    int32_t edge = camera_right_edge();
    scroll_limit_right = scroll_target_right > edge ? scroll_target_right : edge;
}

static void hold_left_limit(int32_t gx, bool only_nearer)
{
    if (!only_nearer || gx > scroll_target_left) scroll_target_left = gx;
    if (scroll_target_left > scroll_target_right - VIEW_WIDTH)
        scroll_target_left = scroll_target_right - VIEW_WIDTH;
    int32_t edge = camera_left_edge();
    scroll_limit_left = scroll_target_left < edge ? scroll_target_left : edge;
}

static void set_gate_boxes(ObjectRecord* gate, int16_t half_width, int16_t half_height)
{
    set_object_boxes(gate, half_width, half_height, half_height, half_width, half_height,
                     half_height);
    gate->stance_width = half_width;
}

// Closed: the three cells of its column are solid and the box is off.
// Moving: the cells are empty and the box pushes. Fully open: nothing blocks.
static void block_passage(ObjectRecord* gate)
{
    bool closed = gate->y == gate->aux_d1;
    int16_t code = closed ? TILE_SOLID_BLOCK : 0;
    for (int32_t row = gate->row - 1; row <= gate->row + 1; row++)
        set_map_tile(code, gate->column, row);
    bool moving = !closed && gate->y != gate->aux_d2;
    if (moving) set_gate_boxes(gate, GATE_HALF_WIDTH, GATE_HALF_HEIGHT);
    else set_gate_boxes(gate, 0, 0);
}

static bool player_has_passed(const ObjectRecord* gate)
{
    if (gate->phase == 0) return player_x >= gate->x + GATE_PASS_DISTANCE;
    return player_x <= gate->x - GATE_PASS_DISTANCE;
}

// Set-up shared by the door and the beacon.
static void finish_gate_setup(ObjectRecord* gate)
{
    gate->aux_d0 = 0.0;
    gate->state = STATE_ACTIVE;
    gate->hp = -1;
    gate->max_hp = -1;
    gate->view_margin = 48.0;
    gate->cull_margin = -1.0;
    gate->aux_d1 = gate->y;
    gate->aux_d2 = gate->y - GATE_TRAVEL;
    gate->known_x = gate->x;
    gate->known_y = gate->y;
}

static void set_up_door(ObjectRecord* gate)
{
    int32_t parameter = gate->frame;
    gate->step = 0;
    gate->phase = parameter % 2;
    int32_t start = parameter / 4;
    if (start >= 2) {
        gate->step = 1;
        start -= 2;
    }
    gate->counter_b = start;
    gate->frame = (area_number == 26 || area_number == 27) ? 1 : 0;
    set_gate_boxes(gate, GATE_HALF_WIDTH, GATE_HALF_HEIGHT);
    gate->obj_class = CLASS_SOLID;
    register_solid_object(gate);
    // A full solid-object list frees the gate: it must not come back to life.
    if (gate->state == STATE_FREE) return;
    finish_gate_setup(gate);
}

static void run_beacon(ObjectRecord* beacon)
{
    if (beacon->phase != 0 || is_off_screen(1, beacon->x, beacon->y, 1.0)) return;
    show_go_signs(beacon);
    beacon->phase = 1;
}

static void run_door(ObjectRecord* gate)
{
    // The values of the frame's start tell the first frame of a change.
    int32_t state_at_start = gate->counter_b;
    int32_t passed_at_start = gate->counter_a;
    bool holds_camera = gate->step != 1;
    int32_t gx = (int32_t)gate->x;

    if (gate->counter_b == GATE_CLOSED && holds_camera) {
        if (gate->phase == 0) hold_right_limit(gx, true);
        else hold_left_limit(gx, true);
    }
    if (gate->counter_b == GATE_CLOSED && children_alive == 0 && child_died == 1) {
        gate->counter_b = GATE_OPENING;
        child_died = 0;
        show_go_signs(gate);
    }
    gate->known_x = gate->x;
    gate->known_y = gate->y;

    if (gate->counter_b == GATE_OPENING) {
        if (state_at_start == GATE_CLOSED) {
            request_se(SE_GATE_OPEN);
            if (holds_camera) {
                if (gate->phase == 0) scroll_target_right = scroll_init_right;
                else scroll_target_left = scroll_init_left;
            }
        }
        gate->y = approach(gate->y, GATE_OPEN_SPEED, gate->aux_d2);
        if (gate->y == gate->aux_d2) gate->counter_b = GATE_OPEN;
    }

    if (gate->counter_b == GATE_OPEN) {
        if (gate->counter_a == 0 && player_has_passed(gate)) gate->counter_a = 1;
        if (gate->counter_a == 1) {
            if (passed_at_start == 0) {
                request_se(SE_GATE_CLOSE);
                // Shut the camera behind the player.
                if (holds_camera) {
                    if (gate->phase == 0) hold_left_limit(gx, false);
                    else hold_right_limit(gx, false);
                }
            }
            gate->y = approach(gate->y, GATE_CLOSE_SPEED, gate->aux_d1);
        }
    }

    block_passage(gate);
}

void enemy_kind12(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        if (record->frame == GATE_BEACON_PARAMETER) {
            record->frame = -1;
            record->hit_mode = HIT_NEITHER;
            finish_gate_setup(record);
        } else {
            set_up_door(record);
        }
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    // Only the door is a solid object.
    if (record->obj_class == CLASS_SOLID) run_door(record);
    else run_beacon(record);
}
