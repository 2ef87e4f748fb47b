// Area 37: the carriers of the convoy. The near carrier is the deck the
// player fights on; once no counted enemy is left it takes the camera, walks
// the player to its middle, breaks apart under the beams, falls, halts the
// streaming scenery and clears the area. Distant carriers bob in the sky and
// break up on their own clock; a carrier record with a high spawn parameter
// is a distant explosion flash.
//
// Fields used:
// Carrier (object kind 24), every role:
//   aux_s1     the role: the spawn parameter (0-1 near, 2-7 distant, 8 and up flash)
// Near carrier:
//   step       CARRIER_* (area37.h); 1-31 the settling count up to the break-up
//   phase      1 once the player has been walked to its middle
//   counter_b  frames of the break-up (the sections are struck on fixed ones)
//   aux_d1     how far below it the camera's bottom stays (128, eased to 40)
// Distant carrier:
//   step       CARRIER_* (area37.h)
//   counter_b  frames of the break-up
//   aux_d1, aux_d2  its home point (x, y), about which it bobs
//   aux_d3, aux_d4  the bob's angles across and down
// Section parts: aux_s1 the trigger (see area37_sections.cpp).
// Jet flame (part kind 24): bend, mirror_angle the first and last image of its loop.
#include <cmath>

#include "core/angles.h"
#include "core/camera.h"
#include "core/dispatch_stage4.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/sight.h"
#include "enemies/stage4/area37.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"

constexpr int32_t JET_PART = 24, SECTION_PART = 25, BEAM_PART = 31;
constexpr int32_t SMOKE_CLOUD = 14;
constexpr int16_t DISTANT_SMOKE = 1;  // spawn parameter: drawn in the distance
constexpr double CARRIER_FLOOR_Y = 2256.0;
constexpr double CAMERA_MARGIN_FINAL = 40.0, CAMERA_MARGIN_STEP = 0.8;
constexpr double WALK_SPEED = 3.0;
constexpr int32_t LOCK_IN_TICKS = 128;

ObjectRecord* area37_place_in_layer0(int32_t kind, double x, double y, int16_t parameter,
                                     int32_t angle)
{
    ObjectRecord* child = place_child_object(0, kind, x, y, 0, 0, 0, 0, 0);
    if (!child) return nullptr;
    child->frame = parameter;
    child->angle = wrap_angle(angle);
    child->angle_f = child->angle;
    return child;
}

// One attachment row: list, position, part kind, image, offset, parent
// position in list B (-1 none).
struct CarrierPartRow {
    bool list_b;
    int32_t position, kind, image;
    double dx, dy;
    int32_t parent;
};

const CarrierPartRow NEAR_CARRIER_PARTS[] = {
    {false, 0, JET_PART, 0, -522, 48, -1},
    {true, 0, SECTION_PART, 0, -107, -21, -1},   // last to break
    {true, 1, SECTION_PART, 0, -226, -30, -1},   // first
    {true, 2, SECTION_PART, 0, -313, -45, -1},   // third
    {true, 3, SECTION_PART, 0, -160, 15, -1},    // second
    {true, 4, BEAM_PART, 8, 0, 0, 0},
    {true, 5, BEAM_PART, 8, 0, 0, 1},
    {true, 6, BEAM_PART, 8, 0, 0, 2},
    {true, 7, BEAM_PART, 8, 0, 0, 3},
};

const CarrierPartRow DISTANT_CARRIER_PARTS[] = {
    {false, 0, JET_PART, 4, -264, 24, -1},
    {true, 0, SECTION_PART, 2, -184, -18, -1},   // hull, last
    {true, 1, SECTION_PART, 4, 55, 2, -1},       // trailer, third
    {true, 2, SECTION_PART, 4, 148, 2, -1},      // trailer, second
    {true, 3, SECTION_PART, 2, -50, 1, -1},      // hull, first
    {true, 4, SECTION_PART, 7, -8, 20, 1},       // wheel of trailer 1
    {true, 5, SECTION_PART, 7, -8, 20, 2},       // wheel of trailer 2
    {true, 6, SECTION_PART, 6, 93, 40, -1},      // heavy trailer, never breaks
    {true, 7, BEAM_PART, 0, 0, 0, 0},
    {true, 8, BEAM_PART, 0, 0, 0, 1},
    {true, 9, BEAM_PART, 0, 0, 0, 2},
    {true, 10, BEAM_PART, 0, 0, 0, 3},
};

// Attaches the rows in order; a full pool frees the carrier (the attach
// operation does that) and the set-up goes on.
static void attach_carrier_parts(ObjectRecord* carrier, const CarrierPartRow* rows, int32_t count)
{
    for (int32_t i = 0; i < count; i++) {
        const CarrierPartRow& r = rows[i];
        PartRecord* parent = r.parent >= 0 ? part_in_list(carrier, true, r.parent, true) : nullptr;
        attach_part_to_list(carrier, r.list_b, r.position, r.kind, r.dx, r.dy, 0.0, parent,
                            r.image);
    }
}

static void set_section_trigger(ObjectRecord* carrier, int32_t position, int16_t trigger)
{
    PartRecord* section = part_in_list(carrier, true, position, true);
    if (section) section->aux_s1 = trigger;
}

static void end_jet_flame(ObjectRecord* carrier)
{
    PartRecord* jet = part_in_list(carrier, false, 0, true);
    if (jet) jet->state = STATE_DYING;
}

static void start_shake(int32_t length)
{
    shake_active = 1;
    shake_frame = 0;
    shake_length = length;
}

static void near_carrier_setup(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    o->view_margin = 480.0;
    o->hp = o->max_hp = -1;
    o->obj_class = CLASS_SOLID;
    register_solid_object(o);
    static const HitCircle circles[] = {{17, -32, 0}, {17, -16, 0}, {17, 0, 0}, {17, 16, 0},
                                        {17, 32, 0}};
    set_hit_circles(o, circles, 5);
    o->known_x = o->x;
    o->known_y = o->y;
    attach_carrier_parts(o, NEAR_CARRIER_PARTS, 9);
    o->vx = o->vy = 0.0;
    o->x -= 16.0;
    set_object_boxes(o, 224, 32, 32, 224, 32, 32);
    o->stance_width = 224;
    o->aux_d1 = 128.0;
    scroll_limit_top += 16;
    for (int16_t p = 0; p < 3; p++) area37_place_in_layer0(AREA37_CARGO_SPAWNER, o->x, o->y, p, 0);
}

// Camera pinned, the player walked to the carrier's middle, then a short
// settling count up to the break-up.
static void near_carrier_lock_in(ObjectRecord* o)
{
    bool walk = true;
    if (ride_mode != 1) {
        if (player_motion != 0) {
            walk = false;
        } else {
            ride_mode = 1;
            scroll_limit_left = (int32_t)(-view_offset_x);
            scroll_limit_right = (int32_t)(640.0 - view_offset_x);
            scroll_target_left = 768;
            scroll_target_right = 1408;
        }
    }
    if (walk) {
        double hit_x = player_hit_circle_x(0);
        if (o->phase == 0) player_vx = hit_x <= o->x ? WALK_SPEED : -WALK_SPEED;
        if (o->step == CARRIER_WAITING) {
            if (std::fabs(hit_x - o->x) < 16.0) {
                player_vx = WALK_SPEED;
                o->phase = 1;
                o->step = 1;
            }
        } else if (o->step >= 1 && o->step <= 31) {
            o->step++;
        }
    }
    o->aux_d1 = approach(o->aux_d1, CAMERA_MARGIN_STEP, CAMERA_MARGIN_FINAL);
}

static void near_carrier_break_up(ObjectRecord* o)
{
    player_vx = 0.0;
    o->map_up = o->map_down = 48;
    o->body_up = o->body_down = 48;
    for (int32_t row = o->row - 3; row <= o->row + 2; row++)
        for (int32_t col = o->column - 14; col <= o->column + 13; col++) set_map_tile(0, col, row);
    o->counter_b++;
    if (o->counter_b == 292) set_section_trigger(o, 1, 1);
    else if (o->counter_b == 388) set_section_trigger(o, 3, 1);
    else if (o->counter_b == 484) set_section_trigger(o, 2, 1);
    else if (o->counter_b == 580) {
        end_jet_flame(o);
        set_section_trigger(o, 0, 1);
        o->step = CARRIER_FALLING;
        area_event_state = 1;
    }
}

static void halt_blast(int32_t kind, double x, double y)
{
    int32_t rotation = game_rand() & 1023;
    double dy = game_rand() % 33;
    double dx = game_rand() % 81;
    double bx = kind == 11 ? x + 320.0 - dx : x - dx;
    spawn_effect(kind, 1, bx, y - 32.0 + dy, 0.0, 512, rotation, 1.0);
}

static void near_carrier_halt(ObjectRecord* o)
{
    ride_speed_target = approach(ride_speed_target, 0.05, 0.0);
    start_shake(8);
    if (ride_speed_target == 0.0) {
        scroll_unlock_direction = -1;
        boss_defeated = 1;
        scroll_unlock_pending = 1;
        boss_cleanup = 1;
        open_scroll_when_cleared();
        o->step = CARRIER_DONE;
    } else if (o->ticks % 3 == 0) {
        halt_blast(11, o->x, o->y);
        halt_blast(12, o->x, o->y);
    }
}

static void near_carrier(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        near_carrier_setup(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    o->known_x = o->x;
    o->known_y = o->y;
    if (o->ticks >= LOCK_IN_TICKS && children_alive == 0) near_carrier_lock_in(o);
    if (o->step == CARRIER_BREAKING) {
        near_carrier_break_up(o);
        o->aux_d1 = approach(o->aux_d1, CAMERA_MARGIN_STEP, CAMERA_MARGIN_FINAL);
    } else if (o->step == CARRIER_FALLING) {
        o->vx = 0.0;
        o->vy += (double)0.08f;
        if (o->y >= CARRIER_FLOOR_Y) {
            o->vy = 0.0;
            o->step = CARRIER_HALTING;
            start_shake(64);
            request_se(SE_WALL_BREAK0);
        }
        o->aux_d1 = approach(o->aux_d1, CAMERA_MARGIN_STEP, CAMERA_MARGIN_FINAL);
    } else if (o->step == CARRIER_HALTING) {
        near_carrier_halt(o);
    }
    o->x += o->vx;
    o->y += o->vy;
    scroll_limit_bottom = (int32_t)(o->y + o->aux_d1);
}

static void distant_smoke(double x, double y)
{
    int32_t angle = game_rand() & 1023;
    area37_place_in_layer0(SMOKE_CLOUD, x, y, DISTANT_SMOKE, angle);
}

static void distant_carrier(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->aux_d1 = o->x;
        o->aux_d2 = o->y;
        o->view_margin = 240.0;
        o->state = STATE_ACTIVE;
        o->parallax = 4;
        attach_carrier_parts(o, DISTANT_CARRIER_PARTS, 12);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    if (o->step <= CARRIER_BREAKING) {
        o->x = o->aux_d1 + 8.0 * cos_at(o->aux_d3);
        o->y = o->aux_d2 + 8.0 * sin_at(o->aux_d4);
        o->aux_d3 = wrap_angle_f(o->aux_d3 + 4.8);
        o->aux_d4 = wrap_angle_f(o->aux_d4 + 2.2);
    }
    if (o->step < CARRIER_BREAKING && o->ticks >= LOCK_IN_TICKS && children_alive == 0)
        o->step = CARRIER_BREAKING;
    if (o->step == CARRIER_BREAKING) {
        o->counter_b++;
        if (o->counter_b == 102) {
            set_section_trigger(o, 3, 1);
            request_se(SE_SECTION_BLAST);
        } else if (o->counter_b == 172) {
            set_section_trigger(o, 2, 1);
            request_se(SE_SECTION_BLAST);
        } else if (o->counter_b == 300) {
            set_section_trigger(o, 1, 1);
            request_se(SE_SECTION_BLAST);
        } else if (o->counter_b == 428) {
            end_jet_flame(o);
            request_se(SE_SECTION_BLAST);
            set_section_trigger(o, 0, 1);
            o->step = CARRIER_FALLING;
            distant_smoke(o->x - 180.0, o->y - 24.0);
            distant_smoke(o->x - 90.0, o->y + 12.0);
            distant_smoke(o->x, o->y);
        }
    } else if (o->step == CARRIER_FALLING) {
        o->vx = 0.0;
        o->vy += (double)0.02f;
        if (o->ticks % 6 == 0) {
            int32_t angle = game_rand() & 1023;
            double dx = (game_rand() % 3) * 90.0;
            area37_place_in_layer0(SMOKE_CLOUD, o->x - dx, o->y - 24.0, DISTANT_SMOKE, angle);
        }
    }
    if (o->step >= CARRIER_FALLING) {
        o->x += o->vx;
        o->y += o->vy;
        if (o->y > map_height_tiles * 32.0 + o->view_margin) o->state = STATE_FREE;
    }
}

// Frames 8-13, ten frames each, drawn in the distance, then freed.
static void explosion_flash(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        o->parallax = 4;
        o->angle = (int16_t)(game_rand() & 1023);
        o->view_margin = 24.0;
        o->state = STATE_ACTIVE;
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    if (o->ticks % 10 == 0) o->frame++;
    if (o->frame >= 14) o->state = STATE_FREE;
}

// The role is the spawn parameter, read from `frame` at set-up and kept in
// `aux_s1` afterwards (the flash animates its frame).
void enemy_area37_kind24(ObjectRecord* record)
{
    if (record->state == STATE_NEW) record->aux_s1 = record->frame;
    int16_t role = record->aux_s1;
    if (role <= 1) near_carrier(record);
    else if (role < CARRIER_FLASH_PARAMETER) distant_carrier(record);
    else explosion_flash(record);
}

// Jet flame: additive, a loop of four images two frames each.
void part_area37_kind24(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        part->state = STATE_ACTIVE;
        part->view_margin = part->image >= 4 ? 48.0 : 96.0;
        part->blend = 1;
        part->blend_param = 255;
        part->bend = part->image;
        part->mirror_angle = part->image + 3;
        return;
    }
    if (part->state == STATE_ACTIVE) {
        follow_owner(part);
        if (part->ticks % 2 == 0) {
            part->image++;
            if (part->image > part->mirror_angle) part->image = part->bend;
        }
    } else if (part->state == STATE_DYING) {
        part->state = STATE_FREE;
    }
}
