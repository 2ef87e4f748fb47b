// Shared set-up, deaths, wrecks, child placement and part lists of the enemy
// routines.
#include "core/enemy_basics.h"

#include <cmath>

#include "core/enemy_helpers.h"
#include "core/enemy_walk.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/view.h"
#include "front/sound.h"
#include "player/effects/bursts.h"
#include "player/effects/effects.h"
#include "player/shake.h"
#include "player/shots.h"

// The shot kind handed to alloc_shot_slot for the blast that enemy_die_explosive leaves behind.
constexpr int32_t SHOT_KIND_BLAST = 3;
// fall_walker_wreck spawns one smoke puff on each frame whose ticks value is a multiple of this,
// such as ticks 0, 8 and 16.
constexpr int32_t WRECK_SMOKE_PERIOD = 8;

// Worked example: hp 50 gives int(7.07) = 7, so 70 tenths and a score of 700. hp 120 gives
// int(10.95) = 10, so 100 tenths and a score of 1000.
int32_t enemy_score_for_hp(int32_t hp)
{
    // Counted in tenths: int(sqrt) x 10, at least 10, then whole hundreds.
    int32_t tenths = hp > 0 ? (int32_t)std::sqrt((double)hp) * 10 : 0;
    // Only hp of 0 or below reaches this floor, since hp 1 to 3 already gives 10. The least score
    // is therefore 100.
    if (tenths < 10) tenths = 10;
    return tenths / 10 * 100;
}

// hp and max_hp start equal, and the score comes from that same value, so hp 50 scores 700.
void set_enemy_hp(ObjectRecord* object, int32_t hp)
{
    object->hp = hp;
    object->max_hp = hp;
    object->score = enemy_score_for_hp(hp);
}

// The first three extents go to the map fields and the last three to the body fields. Each box is
// a half width plus separate extents above and below the position.
void set_object_boxes(ObjectRecord* object, int16_t half_width, int16_t up, int16_t down,
                      int16_t contact_half_width, int16_t contact_up, int16_t contact_down)
{
    object->map_half_w = half_width;
    object->map_up = up;
    object->map_down = down;
    object->body_half_w = contact_half_width;
    object->body_up = contact_up;
    object->body_down = contact_down;
}

// Copies up to size circles into the record's lists; a shorter list ends
// with a negative radius.
static void copy_circles(int16_t* r, int16_t* dx, int16_t* dy, int32_t size,
                         const HitCircle* circles, int32_t count)
{
    // A negative count copies nothing, and a count above size is cut to size, so the record's
    // arrays are written only within size.
    if (count < 0) count = 0;
    if (count > size) count = size;
    for (int32_t k = 0; k < count; k++) {
        r[k] = circles[k].r;
        dx[k] = circles[k].dx;
        dy[k] = circles[k].dy;
    }
    // The -1 terminator goes in only when there is room, so a list filled to size has none after
    // it. A count of 0 writes r[0] = -1, which empties the list.
    if (count < size) r[count] = -1;
}

// Reads up to size circles of a (radius, dx, dy) table; returns how many.
static int32_t circles_from_table(const int16_t (*circles)[3], int32_t count, HitCircle* list,
                                  int32_t size)
{
    int32_t n = 0;
    // Stops at whichever of count and size comes first. A negative count leaves n at 0, which
    // copy_circles turns into an empty list.
    for (; n < count && n < size; n++) list[n] = {circles[n][0], circles[n][1], circles[n][2]};
    return n;
}

// The table is first read into a stack list of OBJECT_HIT_CIRCLES entries, so a longer table is
// cut to the record's capacity.
void set_object_circles(ObjectRecord* object, const int16_t (*circles)[3], int32_t count)
{
    HitCircle list[OBJECT_HIT_CIRCLES];
    set_hit_circles(object, list, circles_from_table(circles, count, list, OBJECT_HIT_CIRCLES));
}

void set_part_circles(PartRecord* part, const int16_t (*circles)[3], int32_t count)
{
    HitCircle list[PART_HIT_CIRCLES];
    set_part_hit_circles(part, list, circles_from_table(circles, count, list, PART_HIT_CIRCLES));
}

void set_hit_circles(ObjectRecord* object, const HitCircle* circles, int32_t count)
{
    copy_circles(object->hit_r, object->hit_dx, object->hit_dy, OBJECT_HIT_CIRCLES, circles, count);
}

void set_part_hit_circles(PartRecord* part, const HitCircle* circles, int32_t count)
{
    copy_circles(part->hit_r, part->hit_dx, part->hit_dy, PART_HIT_CIRCLES, circles, count);
}

static void burst_if_on_screen(ObjectRecord* object)
{
    if (!is_off_screen(object->parallax, object->x, object->y, object->view_margin))
        burst_explosion(1, object->x, object->y);
}

// The burst is the only step skipped off screen. The record is freed and the sound requested
// either way.
void enemy_die_small(ObjectRecord* object)
{
    burst_if_on_screen(object);
    object->state = STATE_FREE;
    request_se(SE_ENEMY_DEATH1);
}

void enemy_die_explosive(ObjectRecord* object, int32_t length, double blast_dy,
                         double blast_size)
{
    start_screen_shake(length);
    // The blast keeps the object's x and sits blast_dy from its y, so a blast_dy of 8 centres it
    // at y + 8.
    alloc_shot_slot(SHOT_KIND_BLAST, object->x, object->y + blast_dy, 0, blast_size);
    burst_if_on_screen(object);
    object->state = STATE_FREE;
    request_se(SE_ENEMY_DEATH2);
}

void start_falling_wreck(ObjectRecord* object, int16_t wreck_state)
{
    // ticks restarts at 0, so fall_walker_wreck's smoke clock begins with a puff on the first
    // frame whose ticks is still 0.
    object->vy = 0.0;
    object->map_down = 0;
    object->ticks = 0;
    object->airborne = 1;
    object->state = wreck_state;
}

void start_walker_wreck(ObjectRecord* object, int16_t wreck_state)
{
    burst_explosion(1, object->x, object->y);
    drop_walker_wreck(object, wreck_state);
}

void drop_walker_wreck(ObjectRecord* object, int16_t wreck_state)
{
    request_se(SE_ENEMY_DEATH1);
    start_falling_wreck(object, wreck_state);
    // The 4 px shift is applied after start_falling_wreck, so it moves where the fall starts, not
    // its speed.
    object->y += 4.0;
    set_anim_rows_by_facing(object);
}

bool fall_walker_wreck(ObjectRecord* object)
{
    // Landing is read from airborne after fall_as_wreck's step. On the frame airborne is 0, the
    // wreck is freed and bursts, and false tells the caller to stop.
    fall_as_wreck(1, object);
    if (object->airborne == 0) {
        object->state = STATE_FREE;
        burst_explosion(1, object->x, object->y);
        return false;
    }
    if (object->ticks % WRECK_SMOKE_PERIOD == 0) {
        // r1 and r2 from 0 to 16, minus 8, place the puff from x - 8 to x + 8 and y - 8 to y + 8.
        // rotation takes one of 1024 steps.
        int32_t r1 = game_rand() % 17;
        int32_t r2 = game_rand() % 17;
        int32_t rotation = game_rand() % 1024;
        spawn_effect_screen_fixed(1, object->x + r1 - 8, object->y + r2 - 8, 0.0, rotation);
    }
    return true;
}

void remember_platform_position(ObjectRecord* object)
{
    // This must run before the object moves this frame; run after the move, the difference that
    // carries riders would be 0.
    object->known_x = object->x;
    object->known_y = object->y;
}

ObjectRecord* place_child_object(int32_t layer, int32_t kind, double x, double y,
                                 uint8_t map_flag, uint8_t waiting, int16_t walk_dir,
                                 int16_t axis_dir, uint8_t counted)
{
    // A layer outside 0 to OBJECT_LAYER_COUNT - 1 returns null before any slot is taken.
    if (layer < 0 || layer >= OBJECT_LAYER_COUNT) return nullptr;
    // The spawn code is kind + SPAWN_CODES_PER_LAYER × layer, so layer 1, kind 5 gives
    // SPAWN_CODES_PER_LAYER + 5.
    ObjectRecord* child = alloc_object_slot(kind + SPAWN_CODES_PER_LAYER * layer, 0, 0, 0);
    if (!child) return nullptr;
    // init_object runs before every field below is set, so none of these values is overwritten,
    // and the state STATE_NEW marks the child as new to its routine.
    init_object(child);
    child->state = STATE_NEW;
    raise_object_high_water(child->slot, 0);
    child->x = x;
    child->y = y;
    child->kind = kind;
    child->angle = 0;
    child->angle_f = 0.0;
    child->column = 0;
    child->row = 0;
    child->view_margin = 32.0;
    child->frame = 0;
    child->map_flag = map_flag;
    child->waiting = waiting;
    // walk_dir goes into dir_x and axis_dir into push_out; the dispensers pass their counter_a and
    // counter_b here.
    child->dir_x = walk_dir;
    child->push_out = axis_dir;
    child->counted = counted;
    // Only counted == 1 raises children_alive; any other non-zero value is stored in counted but
    // not counted.
    if (counted == 1) children_alive++;
    return child;
}

bool carried_part_runs(PartRecord* part, double radius, bool* first)
{
    // first is read before the state changes, so it is true only on the frame the part is still
    // STATE_NEW.
    if (first) *first = part->state == STATE_NEW;
    if (part->state == STATE_DYING) {
        part->state = STATE_FREE;
        return false;
    }
    // An ownerless part keeps its state and does not run.
    if (!part->owner) return false;
    if (part->state == STATE_NEW) {
        part->state = STATE_ACTIVE;
        part->view_margin = radius;
    }
    // A new part with an owner is made active and runs on that same frame; any other state returns
    // false.
    return part->state == STATE_ACTIVE;
}

PartRecord* attach_part_to_list(ObjectRecord* object, bool list_b, int32_t position, int32_t kind,
                                double dx, double dy, double angle, PartRecord* parent,
                                int32_t image)
{
    if (!list_b)
        return attach_part_to_list_a(position, kind, object, dx, dy, angle, parent, image);
    // List B's attach returns a pool index, negative when nothing was attached, which becomes null
    // here, while list A's returns the record itself.
    int32_t index = attach_part_to_list_b(position, kind, object, dx, dy, angle, parent, image);
    return index < 0 ? nullptr : &part_pool[index];
}

void raise_boss_end(int16_t unlock_direction)
{
    // All four flags are set together, and unlock_direction is stored as given, -1 included.
    scroll_unlock_direction = unlock_direction;
    boss_defeated = 1;
    scroll_unlock_pending = 1;
    boss_cleanup = 1;
}

void abandon_set_up(ObjectRecord* object)
{
    free_owned_parts(object);
    object->state = STATE_FREE;
}

PartRecord* part_in_list(const ObjectRecord* object, bool list_b, int32_t position, bool owned)
{
    int32_t count = list_b ? object->list_b_count : object->list_a_count;
    int32_t size = list_b ? OBJECT_LIST_B_SIZE : OBJECT_LIST_A_SIZE;
    // The position must be below both the recorded count and the array size, so a count larger
    // than the array cannot read past it.
    if (position < 0 || position >= count || position >= size) return nullptr;
    int32_t index = list_b ? object->list_b[position] : object->list_a[position];
    if (index < 0 || index >= PART_POOL_SIZE) return nullptr;
    PartRecord* part = &part_pool[index];
    // Only the owner is compared, not the state, so an owned freed part is still returned;
    // live_part_in_list adds the state check.
    if (owned && part->owner != object) return nullptr;
    return part;
}

PartRecord* live_part_in_list(const ObjectRecord* object, bool list_b, int32_t position)
{
    PartRecord* part = part_in_list(object, list_b, position, true);
    return part && part->state != STATE_FREE ? part : nullptr;
}

void empty_part_list(ObjectRecord* object, bool list_b)
{
    int16_t* count = list_b ? &object->list_b_count : &object->list_a_count;
    // Only parts this object owns that are not already free go through init_part; parts owned by
    // another object are left alone. The count then drops to 0 whatever the entries held.
    for (int32_t n = 0; n < *count; n++) {
        PartRecord* part = part_in_list(object, list_b, n, true);
        if (part && part->state != STATE_FREE) init_part(part);
    }
    *count = 0;
}
