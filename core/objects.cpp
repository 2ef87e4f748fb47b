// The object pool: reset, slot choice by layer and spawning.
//
// Fields used: aux_s5 (the facing stepper's target row) starts at -1, no
// target yet; the other handler fields start at 0.
#include "core/objects.h"

#include <cstdlib>

#include "core/angles.h"
#include "core/parts.h"
#include "core/progress.h"
#include "player/player.h"

// Every object lives here; a record is free while its state is STATE_FREE, and a record's slot
// field must match its index in this array.
ObjectRecord object_pool[OBJECT_POOL_SIZE];

// Per-layer split between the normal range below and the reserved top. alloc_object_slot reads
// these through layer_reserve_of, so moving a split changes which slots reserved spawns may take.
int16_t layer0_reserve = OBJECT_LAYER_RESERVE_FIRST[0],
        layer1_reserve = OBJECT_LAYER_RESERVE_FIRST[1],
        layer2_reserve = OBJECT_LAYER_RESERVE_FIRST[2],
        layer3_reserve = OBJECT_LAYER_RESERVE_FIRST[3];
// Whole-layer high-water level, raised by both normal and reserved spawns. Each entry starts at
// its layer's first slot, meaning nothing has been taken yet.
int16_t layer_high[OBJECT_LAYER_COUNT] = {OBJECT_LAYER_FIRST[0], OBJECT_LAYER_FIRST[1],
                                          OBJECT_LAYER_FIRST[2], OBJECT_LAYER_FIRST[3]};
int16_t layer0_high = OBJECT_LAYER_FIRST[0], layer1_high = OBJECT_LAYER_FIRST[1],
        layer2_high = OBJECT_LAYER_FIRST[2], layer3_high = OBJECT_LAYER_FIRST[3];
// High-water levels of the reserved tops start at the split, the first reserved slot.
int16_t layer0_reserve_high = OBJECT_LAYER_RESERVE_FIRST[0],
        layer1_reserve_high = OBJECT_LAYER_RESERVE_FIRST[1],
        layer2_reserve_high = OBJECT_LAYER_RESERVE_FIRST[2],
        layer3_reserve_high = OBJECT_LAYER_RESERVE_FIRST[3];

int16_t children_alive = 0;
uint8_t child_died = 0;
// All 64 entries start free (-1). solid_object_count starts at 0, so no entry is in use.
int16_t solid_object_list[SOLID_OBJECT_LIST_SIZE] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int16_t solid_object_count = 0;
uint8_t boss_cleanup = 0;
double lift_height = 0.0;

// Per-layer split and high-water levels, indexed by layer.
static int16_t* const layer_reserve_of[OBJECT_LAYER_COUNT] = {
    &layer0_reserve, &layer1_reserve, &layer2_reserve, &layer3_reserve};
static int16_t* const layer_normal_high_of[OBJECT_LAYER_COUNT] = {
    &layer0_high, &layer1_high, &layer2_high, &layer3_high};
static int16_t* const layer_reserve_high_of[OBJECT_LAYER_COUNT] = {
    &layer0_reserve_high, &layer1_reserve_high, &layer2_reserve_high, &layer3_reserve_high};

// Maps a spawn code to its layer by blocks of 64, sign ignored. For example, 70 and -70 both give
// layer 1. Every code of 192 or more falls in layer 3.
static int layer_of_code(int32_t code)
{
    code = std::abs(code);
    if (code < SPAWN_CODES_PER_LAYER) return 0;
    if (code < 2 * SPAWN_CODES_PER_LAYER) return 1;
    if (code < 3 * SPAWN_CODES_PER_LAYER) return 2;
    return 3;
}

// Scans the layer boundaries. For example, slot 188 gives layer 1, slot 387 gives layer 2, and 600
// or a negative slot gives -1.
int object_layer_of_slot(int slot)
{
    for (int layer = 0; layer < OBJECT_LAYER_COUNT; layer++) {
        if (slot >= OBJECT_LAYER_FIRST[layer] && slot < OBJECT_LAYER_FIRST[layer + 1])
            return layer;
    }
    return -1;
}

// Levels only ever rise. For example, slot 200 not reserved gives level 201. That raises
// layer_high[1] and layer1_high to 201 if either was lower, while layer1_reserve_high is left
// alone.
void raise_object_high_water(int slot, uint8_t reserved)
{
    int layer = object_layer_of_slot(slot);
    if (layer < 0) return;
    int16_t level = (int16_t)(slot + 1);
    if (layer_high[layer] < level) layer_high[layer] = level;
    int16_t* high = reserved ? layer_reserve_high_of[layer] : layer_normal_high_of[layer];
    if (*high < level) *high = level;
}

ObjectRecord* init_object(ObjectRecord* record)
{
    // Parts still carried by the record would never run again once its
    // lists are emptied: free them with it.
    free_owned_parts(record);
    // The slot is kept across the value-initialisation so that the record still names its own
    // index.
    int16_t slot = record->slot;
    *record = ObjectRecord{};
    record->slot = slot;
    record->wave = spawn_wave;
    record->parallax = 1;
    record->parent_id = -1;
    // A negative first radius leaves the record with no hit circles until its routine sets some.
    for (int k = 0; k < OBJECT_HIT_CIRCLES; k++) record->hit_r[k] = -1;
    record->column = -1;
    record->row = -1;
    record->aux_s5 = -1;
    record->bright = 255;
    record->hit_mode = HIT_TOUCH_AND_SHOT;
    record->blend_param = 255;
    record->scale = 100.0;
    record->awareness = AWARE_UNAWARE;
    record->push_speed = 0.8;
    record->push_factor = 1.0;
    record->push_dir_mode = -2;
    for (int k = 0; k < OBJECT_LIST_A_SIZE; k++) record->list_a[k] = -1;
    for (int k = 0; k < OBJECT_LIST_B_SIZE; k++) record->list_b[k] = -1;
    record->solid_index = -1;
    record->shot_tag = -1;
    return record;
}

void clear_object_pool()
{
    // Runs init_object on every record, so parts still held by any record are freed as well.
    for (int i = 0; i < OBJECT_POOL_SIZE; i++) init_object(&object_pool[i]);
}

void reset_object_layers()
{
    for (int l = 0; l < OBJECT_LAYER_COUNT; l++) {
        *layer_reserve_of[l] = *layer_reserve_high_of[l] = (int16_t)OBJECT_LAYER_RESERVE_FIRST[l];
        *layer_normal_high_of[l] = layer_high[l] = (int16_t)OBJECT_LAYER_FIRST[l];
    }
}

// Finds a slot for the code's layer. Normal spawns search [layer start, split) and reserved ones
// [split, next layer). For example, with layer 1 at its starting split of 272, normal slots are
// 188-271 and reserved slots are 272-287.
ObjectRecord* alloc_object_slot(int32_t code, uint8_t reserved, int16_t parameter,
                                int32_t start)
{
    int layer = layer_of_code(code);
    int layer_first = OBJECT_LAYER_FIRST[layer];
    int layer_end = OBJECT_LAYER_FIRST[layer + 1];
    int split = *layer_reserve_of[layer];
    int first = reserved ? split : layer_first;
    int end = reserved ? layer_end : split;
    // A negative parameter names a slot directly. For example, parameter -5 with start 0 in layer
    // 1's normal range gives 188 + 0 + 5 = 193.
    if (parameter < 0) {
        // A direct request takes the slot whether it is free or not, but
        // only inside the layer.
        int32_t slot = first + start - parameter;
        if (slot < layer_first || slot >= layer_end) return nullptr;
        object_pool[slot].slot = (int16_t)slot;
        return &object_pool[slot];
    }
    // Keeps the search inside the layer if a split has been set past the layer's end.
    if (end > layer_end) end = layer_end;
    int32_t from = first + start;
    // A negative start is clamped so the search never begins below the layer.
    if (from < layer_first) from = layer_first;
    for (int32_t slot = from; slot < end; slot++) {
        if (object_pool[slot].state == STATE_FREE) {
            object_pool[slot].slot = (int16_t)slot;
            return &object_pool[slot];
        }
    }
    // Returns null when every slot in the range is taken.
    return nullptr;
}

int16_t free_fixed_slot_parameter(int32_t code, int16_t parameter)
{
    if (parameter >= 0) return parameter;
    // Looks up the named slot without searching. A slot outside the layer gives null, so the
    // negative parameter is returned and the spawn later fails.
    const ObjectRecord* fixed = alloc_object_slot(std::abs(code), 0, parameter, 0);
    return fixed && fixed->state != STATE_FREE ? 0 : parameter;
}

ObjectRecord* spawn_object(int32_t code, int32_t angle, int32_t column, int32_t row,
                           int16_t dir_x, int16_t push_out, uint8_t counted,
                           int16_t parameter, uint8_t map_flag, uint8_t waiting,
                           uint8_t reserved, int32_t start, double x, double y)
{
    // A negative code stands for its absolute value and is not refused once
    // the area is cleared.
    bool forced = code < 0;
    code = std::abs(code);
    int layer = layer_of_code(code);
    // Codes in layers 1 and 2 are refused once the area is cleared, unless the code was negative.
    if (!forced && (layer == 1 || layer == 2) && area_cleared == 1) return nullptr;
    // For example, code 70 gives kind 6. Code 300 gives kind 108 and is refused by the next line.
    int32_t kind = code - SPAWN_CODES_PER_LAYER * layer;
    if (kind >= OBJECT_KIND_COUNT) return nullptr;  // no behaviour and no images

    ObjectRecord* record = alloc_object_slot(code, reserved, parameter, start);
    if (!record) return nullptr;
    int slot = record->slot;
    if (slot >= OBJECT_LAYER_FIRST[layer + 1]) return nullptr;

    // For a direct slot request this wipes whatever record was there, freeing its parts, before
    // the new object is set up.
    init_object(record);
    record->state = STATE_NEW;
    raise_object_high_water(slot, reserved);
    record->x = x;
    record->y = y;
    record->kind = kind;
    // A negative angle means aim from the spawn point at the player.
    if (angle < 0) {
        // Aimed at the player's first hit circle (the wreck once destroyed).
        angle = angle_to(x, y, player_hit_circle_x(0), player_hit_circle_y(0));
    }
    record->angle = wrap_angle(angle);
    record->angle_f = record->angle;
    record->view_margin = 32.0;
    record->column = column;
    record->row = row;
    record->map_flag = map_flag;
    record->waiting = waiting;
    record->counted = counted;
    record->dir_x = dir_x;
    record->push_out = push_out;
    // A non-negative parameter only picks the starting image frame. A fixed-slot request starts at
    // frame 0.
    record->frame = parameter < 0 ? 0 : parameter;
    // Only a counted value of exactly 1 adds to children_alive.
    if (counted == 1) children_alive++;
    return record;
}

ObjectRecord* spawn_object_simple(int32_t code, int32_t angle, int32_t column, int32_t row,
                                  uint8_t counted, int16_t parameter, uint8_t map_flag,
                                  uint8_t waiting, uint8_t reserved, int32_t start,
                                  double x, double y)
{
    // Spawns with no direction and no push-out; every other argument is passed through unchanged.
    return spawn_object(code, angle, column, row, 0, 0, counted, parameter, map_flag,
                        waiting, reserved, start, x, y);
}
