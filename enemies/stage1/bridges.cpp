// The bridge spans of areas 6, 7 and 8 and their parts, and the small jet
// flame that the allied aircraft of areas 6 and 8 carry.
//
// A span is placed by the map on a cell and makes that cell and its two
// neighbours walkable (collision code 1001, a solid block written by an
// object). It breaks when shot to pieces, or when the chain of spans it
// belongs to touches solid ground on neither side; it then clears its cells
// and falls away, so its neighbours lose their support on the next frame.
//
// Span fields:
//   phase   first frame of its variant (0 plain, 4 with a pillar)
//   step    0 from set-up (not read)
//   column, row  the map cell it was placed on; it owns row, column - 1 .. column + 1
// Parts in list A: 0 left end piece, 1 right end piece, 2 pillar (variant B).
// Pillar fields: bend frames since it broke (it sinks every 8).
// Jet flame fields: bend and mirror_angle the first and last image of its loop.
#include "core/dispatch_stage1.h"

#include "core/angles.h"
#include "core/enemy_children.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/random.h"
#include "core/sight.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"

constexpr int32_t SPAN_HP = 768;
constexpr int16_t SPAN_HALF_WIDTH = 48;
constexpr int16_t SPAN_HALF_HEIGHT = 17;
constexpr double SPAN_MARGIN = 48.0;
constexpr int16_t SPAN_TILE = BREAKABLE_TILE_BASE + 1;  // a solid block written by an object
constexpr int32_t SPAN_SCAN_STEP = 3;                   // a neighbouring span's cells
constexpr int32_t SPAN_FRAME_TICKS = 18;
constexpr double SPAN_GRAVITY = (double)0.12f;
constexpr int16_t VARIANT_B_FIRST_FRAME = 4;
constexpr int32_t SPAN_LAST_FRAME = 3;                  // frames after the variant's first

constexpr int32_t PART_PILLAR = 31;
constexpr int32_t PART_END_PIECE = 32;
constexpr int32_t LEFT_END = 0;
constexpr int32_t RIGHT_END = 1;
constexpr int32_t PILLAR_ENTRY = 2;

constexpr int32_t EFFECT_ALT_BLAST_MEDIUM = 11;
constexpr int32_t EFFECT_ALT_BLAST_SMALL = 12;
constexpr int32_t EFFECT_RUBBLE = 30;

constexpr int32_t FLAME_LOOP_FIRST = 0;
constexpr int32_t FLAME_LOOP_LAST = 3;

// Writes one code into the three cells the span owns.
static void write_span_cells(const ObjectRecord* o, int16_t code)
{
    for (int32_t c = o->column - 1; c <= o->column + 1; c++) set_map_tile(code, c, o->row);
}

static void set_up_span(ObjectRecord* o)
{
    static const int16_t circles[5][3] = {
        {17, -32, 0}, {17, -16, 0}, {17, 0, 0}, {17, 16, 0}, {17, 32, 0}};
    o->frame = o->frame != 0 ? VARIANT_B_FIRST_FRAME : 0;
    o->phase = o->frame;
    o->step = 0;
    o->hp = o->max_hp = SPAN_HP;
    o->hit_mode = HIT_SHOT_ONLY;
    o->state = STATE_ACTIVE;
    o->obj_class = CLASS_CRUSHABLE;
    for (int32_t k = 0; k < 5; k++) {
        o->hit_r[k] = circles[k][0];
        o->hit_dx[k] = circles[k][1];
        o->hit_dy[k] = circles[k][2];
    }
    o->hit_r[5] = -1;
    o->map_half_w = o->body_half_w = SPAN_HALF_WIDTH;
    o->map_up = o->body_up = SPAN_HALF_HEIGHT;
    o->map_down = o->body_down = SPAN_HALF_HEIGHT;
    o->push_speed = 0.0;
    o->angle = 0;
    o->angle_f = 0.0;
    o->view_margin = SPAN_MARGIN;
    o->ticks = 0;
    write_span_cells(o, SPAN_TILE);

    bool attached =
        attach_part_to_list_a(LEFT_END, PART_END_PIECE, o, -SPAN_HALF_WIDTH, 0, 0, nullptr, 0) &&
        attach_part_to_list_a(RIGHT_END, PART_END_PIECE, o, SPAN_HALF_WIDTH, 0, 0, nullptr, 0) &&
        (o->frame == 0 ||
         attach_part_to_list_a(PILLAR_ENTRY, PART_PILLAR, o, 0, 80, 0, nullptr, 0));
    if (!attached) {
        // The span never stood: it leaves no walkable cells behind.
        write_span_cells(o, 0);
        o->state = STATE_FREE;
    }
}

// Whether the chain of spans reaches ground on one side: every third cell
// outward is either terrain (supported), empty (not supported) or another
// span's cell (look three cells further). Running off the map counts as
// supported.
static bool supported_toward(const ObjectRecord* o, int32_t direction)
{
    for (int32_t c = o->column + 2 * direction; c >= 0 && c < map_width_tiles;
         c += SPAN_SCAN_STEP * direction) {
        int16_t v = map_collision_at(c, o->row);
        if (v == 0) return false;
        if (v >= 1 && v <= 999) return true;
    }
    return true;
}

static void stand(ObjectRecord* o)
{
    PartRecord* left = list_a_entry(o, LEFT_END);
    PartRecord* right = list_a_entry(o, RIGHT_END);
    if (left && map_collision_at(o->column - 2, o->row) == 0) left->image = 0;
    if (right && map_collision_at(o->column + 2, o->row) == 0) right->image = 1;
    if (!supported_toward(o, -1) && !supported_toward(o, 1)) o->state = STATE_DYING;
}

static void break_span(ObjectRecord* o)
{
    if (!is_off_screen(o->parallax, o->x, o->y, SPAN_MARGIN)) {
        burst_explosion_alt_small(1, 0, o->x - SPAN_HALF_WIDTH, o->y);
        burst_explosion_alt_small(1, 0, o->x + SPAN_HALF_WIDTH, o->y);
    }
    write_span_cells(o, 0);
    for (int32_t dx = -40; dx <= 40; dx += 40) {
        int32_t r = game_rand() % 33;
        spawn_effect(EFFECT_RUBBLE, 1, o->x + dx, o->y + r - 16, 0.0, 0, 0, 1.0);
    }
    o->vy = 0.0;
    o->ticks = 0;
    o->state = 4;
    request_se(SE_WALL_BREAK0);
}

static void fall(ObjectRecord* o)
{
    if (o->ticks % SPAN_FRAME_TICKS == 0 && o->frame < o->phase + SPAN_LAST_FRAME) o->frame++;
    o->y += o->vy * 0.5;
    o->vy += SPAN_GRAVITY;
    if (is_off_screen(o->parallax, o->x, o->y, SPAN_MARGIN)) o->state = STATE_FREE;
}

void enemy_area06_kind24(ObjectRecord* record)
{
    switch (record->state) {
    case STATE_NEW:
        set_up_span(record);
        break;
    case STATE_ACTIVE:
        stand(record);
        break;
    case STATE_DYING:
        break_span(record);
        break;
    case 4:
        fall(record);
        break;
    }
}

// End piece: shown (by the span) only where the bridge has no neighbour;
// gone as soon as its span starts to fall.
void part_area06_kind32(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    switch (part->state) {
    case STATE_NEW:
        part->view_margin = 48.0;
        part->state = STATE_ACTIVE;
        part->image = -1;
        part->bright_fixed = 255;
        break;
    case STATE_ACTIVE:
        follow_owner_unmirrored(part);
        if (!owner || owner->state != STATE_ACTIVE || owner->frame % 4 != 0)
            part->state = STATE_DYING;
        break;
    case STATE_DYING:
        part->state = STATE_FREE;
        break;
    }
}

// Pillar under a span of variant B: breaks with its span, then sinks and
// tilts in steps, throwing up dust at the foot of the view.
void part_area06_kind31(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    switch (part->state) {
    case STATE_NEW:
        part->view_margin = 64.0;
        part->state = STATE_ACTIVE;
        part->bright_fixed = 255;
        break;
    case STATE_ACTIVE:
        follow_owner_unmirrored(part);
        if (!owner || owner->state != STATE_ACTIVE) {
            part->state = STATE_DYING;
            part->image = 1;
            spawn_effect(EFFECT_ALT_BLAST_SMALL, 0, part->x, part->y, 0.0, 0,
                         game_rand() % 1024, 1.0);
        }
        break;
    case STATE_DYING:
        part->bend++;
        if (part->bend % 8 == 0) {
            part->y += 11.0;
            part->angle = wrap_angle_f(part->angle + 11.0);
        }
        if (part->bend % 16 == 0)
            spawn_effect(EFFECT_ALT_BLAST_MEDIUM, 1, part->x, scroll_limit_bottom, 0.0, 0,
                         game_rand() % 1024, 1.0);
        break;
    }
}

// Jet flame of the allied aircraft: loops its four images every other
// frame and goes with its owner.
void part_area06_kind33(PartRecord* part)
{
    ObjectRecord* owner = part->owner;
    switch (part->state) {
    case STATE_NEW:
        part->view_margin = 64.0;
        part->state = STATE_ACTIVE;
        part->blend = 1;
        part->blend_param = 255;
        part->bend = FLAME_LOOP_FIRST;
        part->mirror_angle = FLAME_LOOP_LAST;
        part->scale = part->image != 0 ? 75.0 : 100.0;
        break;
    case STATE_ACTIVE:
        follow_owner(part);
        if (part->ticks % 2 == 0) {
            part->image++;
            if (part->image > part->mirror_angle) part->image = part->bend;
        }
        if (!owner || owner->state != STATE_ACTIVE) part->state = STATE_FREE;
        break;
    }
}
