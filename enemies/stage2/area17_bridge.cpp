// The bridge of area 17: a platform that shakes for 40 frames once the
// player (or an object it spawned) stands on it, then its two halves swing
// down and it lets everything through for the rest of 720 frames before
// they swing back up. It publishes the gap it leaves for the shells:
// area_scratch_a holds the gap's x band, area_scratch_b[0] the bridge's y,
// and area_event_state is 1 while the bridge is down. A non-zero
// area_event_flag keeps it open without counting as down.
//
// Fields used, bridge (object kind 25):
//   phase         0 standing, 1 triggered
//   step          frames since it was triggered (0 once it is back)
//   counter_a     1 while it is down
// halves (part kind 29):
//   bend          the image it rests with (0 left half, 2 right half)
//   mirror_angle  frames of its shaking
#include "core/dispatch_stage2.h"

#include "core/angles.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "player/player.h"

constexpr int16_t BRIDGE_HALF_WIDTH = 96;
constexpr int16_t BRIDGE_HALF_HEIGHT = 16;
constexpr int32_t PART_PIECE = 29;
constexpr int16_t WARNING_FRAMES = 40;
constexpr int16_t DOWN_UNTIL = 720;
constexpr double PIECE_TURN = 16.0;

static void set_boxes(ObjectRecord* o, int16_t half_width)
{
    o->map_half_w = o->body_half_w = o->stance_width = half_width;
}

static void set_up_bridge(ObjectRecord* o)
{
    o->view_margin = 96.0;
    o->frame = 0;
    o->cull_margin = 64.0;
    o->state = STATE_ACTIVE;
    o->hp = o->max_hp = -1;
    set_boxes(o, BRIDGE_HALF_WIDTH);
    o->map_up = o->map_down = BRIDGE_HALF_HEIGHT;
    o->body_up = o->body_down = BRIDGE_HALF_HEIGHT;
    o->obj_class = CLASS_SOLID;
    register_solid_object(o);
    if (o->state == STATE_FREE) return;
    o->x += 16;
    o->known_x = o->x;
    o->known_y = o->y;
    if (attach_part_to_list_b(0, PART_PIECE, o, -BRIDGE_HALF_WIDTH, -16, 0, nullptr, 0) < 0 ||
        attach_part_to_list_b(1, PART_PIECE, o, BRIDGE_HALF_WIDTH, -16, 0, nullptr, 2) < 0) {
        o->state = STATE_FREE;
        return;
    }
    area_scratch_a[0] = o->x - BRIDGE_HALF_WIDTH;
    area_scratch_a[1] = o->x + BRIDGE_HALF_WIDTH;
    area_scratch_b[0] = o->y;
    area_event_flag = 0;
}

void enemy_area17_kind25(ObjectRecord* o)
{
    if (o->state == STATE_NEW) {
        set_up_bridge(o);
        if (o->state == STATE_FREE) return;
    }
    if (o->state != STATE_ACTIVE) return;
    o->known_x = o->x;
    o->known_y = o->y;
    if (o->phase == 0) {
        if (player_platform == o->slot || has_child_object(o)) {
            o->phase = 1;
            o->step = 1;
        }
    } else {
        if (o->step > 0) {
            o->step++;
            if (o->step >= WARNING_FRAMES) o->counter_a = 1;
            if (o->step > DOWN_UNTIL) o->step = 0;
        }
        if (o->step <= 0 && o->counter_a == 0) o->phase = 0;
    }
    set_boxes(o, o->counter_a == 0 && area_event_flag == 0 ? BRIDGE_HALF_WIDTH : 0);
    area_event_state = (int16_t)o->counter_a;
}

// The bridge's two halves: they shake while the bridge warns, hang down
// while it is down, and swing back up (which puts the bridge back) after.
void part_area17_kind29(PartRecord* part)
{
    bool first;
    if (!carried_part_runs(part, 96.0, &first)) return;
    if (first) part->bend = part->image;
    ObjectRecord* bridge = part->owner;
    follow_owner(part);
    int16_t p = bridge->step;
    if (p < 1) {
        part->angle = turn_towards(0.0, part->angle, PIECE_TURN);
        bridge->counter_a = 0;
        part->mirror_angle = 0;
        if (part->angle == 0.0) part->image = part->bend;
    } else if (p < WARNING_FRAMES) {
        part->mirror_angle++;
        part->image = part->bend + (part->mirror_angle / 4) % 2;
    } else {
        part->angle = turn_towards(part->bend == 0 ? 256.0 : 768.0, part->angle, PIECE_TURN);
    }
}
