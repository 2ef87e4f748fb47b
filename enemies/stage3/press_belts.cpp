// The conveyor belts of the press works (areas 31 and 33): a registered solid
// object that never moves but whose vx the solid-object collision hands to
// whatever stands on it, drawn by its belt segments (list A) and the stands
// it rests on (list B). Kinds 24-27: 24 runs right, 25 left, 26 and 27 the
// same twice as fast.
//
// Fields used:
// Belt segment (part kind 24):
//   bend       frame step a frame (+-1, +-2 for the fast belts; its sign is
//              the belt's direction)
//   mirror_angle  base image (0 flat, 8 the curved end)
//   aux_i3     running frame 0-7 (added to the base image)
#include "core/dispatch_stage3.h"

#include "core/enemy_basics.h"
#include "core/objects.h"
#include "core/parts.h"

constexpr int32_t BELT_KIND_FIRST = 24;
constexpr int32_t BELT_SEGMENT_KIND = 24;
constexpr int32_t BELT_STAND_KIND = 25;
constexpr int32_t BELT_END_IMAGE = 8;
constexpr int32_t BELT_FRAMES = 8;
constexpr double BELT_BASE_SPEED = 2.0;
constexpr double BELT_LIFT = 16.0;          // the belt's surface sits this far below its cell
constexpr double SHORT_BELT_SHIFT = 16.0;   // variants 6 and 7 stand half a tile right

struct BeltPiece {
    double dx, dy;
    int32_t image;
    double angle;
};

struct BeltShape {
    int16_t variant;
    double cull_margin;
    int16_t half_width;
    int32_t segment_count;
    BeltPiece segments[10];
    int32_t stand_count;
    BeltPiece stands[3];
};

// Rows by variant; the last row is the plain two-segment belt of any other variant.
static const BeltShape belt_shapes[] = {
    {6, 96, 96, 3, {{-64, -24, 0, 0}, {0, -24, 0, 0}, {64, -24, 0, 0}},
     2, {{-48, 0, 1, 0}, {48, 0, 1, 0}}},
    {7, 96, 97, 8,
     {{-88, 0, 8, 0}, {88, 0, 8, 512}, {-48, -24, 0, 0}, {0, -24, 0, 0}, {48, -24, 0, 0},
      {-48, 24, 0, 512}, {0, 24, 0, 512}, {48, 24, 0, 512}},
     2, {{-48, 0, 0, 0}, {48, 0, 2, 0}}},
    {9, 144, 144, 5,
     {{-112, -24, 0, 0}, {-48, -24, 0, 0}, {0, -24, 0, 0}, {48, -24, 0, 0}, {112, -24, 0, 0}},
     3, {{-96, 0, 1, 0}, {0, 0, 1, 0}, {96, 0, 1, 0}}},
    {10, 144, 145, 10,
     {{-136, 0, 8, 0}, {136, 0, 8, 512}, {-96, -24, 0, 0}, {-32, -24, 0, 0}, {32, -24, 0, 0},
      {96, -24, 0, 0}, {-96, 24, 0, 512}, {-32, 24, 0, 512}, {32, 24, 0, 512},
      {96, 24, 0, 512}},
     3, {{-96, 0, 0, 0}, {0, 0, 1, 0}, {96, 0, 2, 0}}},
    {-1, 48, 48, 2, {{-16, -24, 0, 0}, {16, -24, 0, 0}}, 1, {{0, 0, 1, 0}}},
};

static const BeltShape* belt_shape_of(int16_t variant)
{
    constexpr int count = sizeof(belt_shapes) / sizeof(belt_shapes[0]);
    for (int i = 0; i < count - 1; i++)
        if (belt_shapes[i].variant == variant) return &belt_shapes[i];
    return &belt_shapes[count - 1];
}

// The plain belt enters its pieces with the bare attach; a full pool frees
// the belt as the list forms do.
static bool attach_plain(ObjectRecord* o, bool list_b, int32_t position, int32_t kind,
                         const BeltPiece& p)
{
    int32_t index = attach_part(position, kind, p.dx, p.dy, p.angle, nullptr, p.image, o);
    if (index < 0) {
        o->state = STATE_FREE;
        return false;
    }
    int16_t* list = list_b ? o->list_b : o->list_a;
    int16_t* count = list_b ? &o->list_b_count : &o->list_a_count;
    list[position] = (int16_t)index;
    if (*count < position + 1) *count = (int16_t)(position + 1);
    return true;
}

static bool attach_belt_pieces(ObjectRecord* o, const BeltShape* shape)
{
    bool plain = shape->variant < 0;
    for (int32_t i = 0; i < shape->segment_count; i++) {
        const BeltPiece& p = shape->segments[i];
        if (plain) {
            if (!attach_plain(o, false, i, BELT_SEGMENT_KIND, p)) return false;
        } else if (!attach_part_to_list_a(i, BELT_SEGMENT_KIND, o, p.dx, p.dy, p.angle,
                                          nullptr, p.image)) {
            return false;
        }
    }
    for (int32_t i = 0; i < shape->stand_count; i++) {
        const BeltPiece& p = shape->stands[i];
        if (plain) {
            if (!attach_plain(o, true, i, BELT_STAND_KIND, p)) return false;
        } else if (attach_part_to_list_b(i, BELT_STAND_KIND, o, p.dx, p.dy, p.angle, nullptr,
                                         p.image) < 0) {
            return false;
        }
    }
    return true;
}

static void set_up_belt(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    o->hp = o->max_hp = -1;
    o->obj_class = CLASS_SOLID;
    register_solid_object(o);
    if (o->state == STATE_FREE) return;
    int32_t step = o->kind - BELT_KIND_FIRST;   // 0-3
    double speed = step >= 2 ? 2 * BELT_BASE_SPEED : BELT_BASE_SPEED;
    o->vx = step % 2 == 1 ? -speed : speed;

    const BeltShape* shape = belt_shape_of(o->frame);
    if (shape->variant == 6 || shape->variant == 7) o->x += SHORT_BELT_SHIFT;
    o->cull_margin = shape->cull_margin;
    if (!attach_belt_pieces(o, shape)) return;
    set_object_boxes(o, shape->half_width, 32, 32, shape->half_width, 32, 32);
    o->frame = -1;
    o->y += BELT_LIFT;
    remember_platform_position(o);
}

void enemy_area31_kind24(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        set_up_belt(record);
        return;
    }
    if (record->state == STATE_ACTIVE) remember_platform_position(record);
}

void part_area31_kind24(PartRecord* part)
{
    if (part->state == STATE_NEW) {
        ObjectRecord* owner = part->owner;
        int32_t kind = owner ? owner->kind : BELT_KIND_FIRST;
        int32_t step = (kind - BELT_KIND_FIRST) % 2 == 1 ? -1 : 1;
        if (kind - BELT_KIND_FIRST >= 2) step *= 2;
        part->view_margin = 32.0;
        part->bend = step;
        part->mirror_angle = part->image >= BELT_END_IMAGE ? BELT_END_IMAGE : 0;
        part->aux_i3 = 0;
        part->state = STATE_ACTIVE;
    }
    if (part->state == STATE_ACTIVE) {
        follow_owner(part);
        part->aux_i3 += part->bend;
        if (part->aux_i3 > BELT_FRAMES - 1) part->aux_i3 = 0;
        if (part->aux_i3 < 0) part->aux_i3 = BELT_FRAMES - 1;
        part->image = part->mirror_angle + part->aux_i3;
    } else if (part->state >= STATE_DYING) {
        part->state = STATE_FREE;
    }
}
