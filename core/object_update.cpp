// The object dispatcher: the walk over a layer with the player's contact
// test, and one object's frame (drawing, timers, its routine, culling, its
// parts, the player's shots, ramming and the counted bookkeeping), with the
// helpers the routines call to face the player, become solid and fire.
#include "core/objects.h"

#include "core/balance.h"
#include "core/dispatch.h"
#include "core/enemy_helpers.h"
#include "core/hits.h"
#include "core/map.h"
#include "core/progress.h"
#include "core/shot_hits.h"
#include "core/view.h"
#include "front/draw_objects.h"
#include "player/player.h"

constexpr int32_t COUNT_RETURN_STATE = 5;   // a counted object gives its count back here
constexpr int32_t KIND_SUPPLY_CRATE = 23;   // never culled by waves or by falling out

// Objects that the area's culling and boss clean-up reach: layers 1 and 2.
static bool in_middle_layers(int32_t slot)
{
    return slot >= OBJECT_LAYER_FIRST[1] && slot < OBJECT_LAYER_FIRST[3];
}

int32_t skip_object_slot_gap(int32_t slot)
{
    if (slot >= layer1_high && slot < layer1_reserve) slot = layer1_reserve;
    if (slot >= layer_high[1] && slot < OBJECT_LAYER_FIRST[2]) slot = OBJECT_LAYER_FIRST[2];
    if (slot >= layer2_high && slot < layer2_reserve) slot = layer2_reserve;
    if (slot >= layer3_high && slot < layer3_reserve) slot = layer3_reserve;
    return slot;
}

// The player touching the object: hurt by its contact damage, and the
// object alerted (and, if it does contact damage, destroyed).
static void touch_player(ObjectRecord* record, double px, double py)
{
    if (player_death_timer != 0 || ride_mode != 0) return;
    if (player_bounds >= 0 &&
        (is_off_screen_x(1, px, player_bounds) || is_off_screen_y(1, py, player_bounds)))
        return;
    int32_t c = object_touches_player(px, py, record);
    if (c > 0 && player_hp > 0) {
        damage_player((int16_t)c);
        if (record->contact_damage > 0) record->state = STATE_DYING;
    }
    if (c >= 0) alert_to_player(record);
}

void update_objects(int32_t first, int32_t end, double px, double py)
{
    if (first < 0) first = 0;
    if (end > OBJECT_POOL_SIZE) end = OBJECT_POOL_SIZE;
    for (int32_t slot = skip_object_slot_gap(first); slot < end;
         slot = skip_object_slot_gap(slot + 1)) {
        ObjectRecord* record = &object_pool[slot];
        touch_player(record, px, py);
        update_object(record, slot);
    }
}

// A counted object gives its count back once, when it is freed or reaches
// state 5; the last one opens the way on. A spawner that counted itself and
// was culled or freed by others before it could take its count back gives
// it back here, without a death.
static void give_back_count(ObjectRecord* record)
{
    if (record->state != STATE_FREE && record->state < COUNT_RETURN_STATE) return;
    if (record->own_count) {
        children_alive--;
        record->own_count = 0;
    }
    if (!record->counted) return;
    children_alive--;
    record->counted = 0;
    child_died = 1;
    open_scroll_when_cleared();
}

static void release_solid_entry(ObjectRecord* record)
{
    int16_t entry = record->solid_index;
    if (entry >= 0 && entry < SOLID_OBJECT_LIST_SIZE && solid_object_list[entry] == record->slot)
        solid_object_list[entry] = -1;
    record->solid_index = -1;
}

// A waiting object sleeps until the player enters an event area or the
// object comes on screen.
static void wake_waiting(ObjectRecord* record)
{
    if (!record->waiting || record->state != STATE_ACTIVE) return;
    if (event_area_hit == 1) {
        record->waiting = 0;
        record->awareness = AWARE_ALERTED;
        return;
    }
    if (!is_off_screen(1, record->x, record->y, record->cull_margin)) {
        record->waiting = 0;
        return;
    }
    record->awareness = AWARE_UNAWARE;
}

static bool off_screen_by_cull_margin(const ObjectRecord* record)
{
    return is_off_screen(1, record->x, record->y + record->body_dy, record->cull_margin);
}

// The wave culls: objects of the waves up to cull_wave_all (or cull_wave for
// layers 1 and 2) go once they are off screen.
static bool culled_by_all_waves(const ObjectRecord* record)
{
    return cull_wave_all > 0 && record->parallax == 1 && record->wave <= cull_wave_all &&
           off_screen_by_cull_margin(record);
}

static void cull_object(ObjectRecord* record, int32_t slot)
{
    double body_y = record->y + record->body_dy;
    if (record->state == STATE_ACTIVE && in_middle_layers(slot) && area_cleared) {
        if (is_outside_map(record->x, body_y, record->cull_margin)) record->state = STATE_FREE;
        else if (boss_cleanup == 1) record->state = STATE_DYING;
    }
    if (slot < OBJECT_LAYER_FIRST[1]) {
        if (culled_by_all_waves(record)) record->state = STATE_FREE;
        return;
    }
    if (record->state == STATE_FREE) return;
    if (cull_wave > 0 && in_middle_layers(slot) && record->kind != KIND_SUPPLY_CRATE) {
        if (record->wave <= cull_wave && off_screen_by_cull_margin(record))
            record->state = STATE_FREE;
    } else if (culled_by_all_waves(record)) {
        record->state = STATE_FREE;
    }
    if (is_outside_map(record->x, body_y, record->cull_margin)) record->state = STATE_FREE;
    // Fallen out of the bottom of the view.
    if (record->cull_margin >= 0 && flight_mode == 0 && in_middle_layers(slot) &&
        record->kind != KIND_SUPPLY_CRATE &&
        body_y >= scroll_limit_bottom + record->view_margin)
        record->state = STATE_FREE;
}

// Parts run after their owner, list A then list B, so that they see its
// state of this frame.
static void run_parts(ObjectRecord* record)
{
    int32_t count = object_part_count(record);
    for (int32_t n = 0; n < count; n++) {
        int32_t index = object_part_index(record, n);
        if (index >= 0) update_part(&part_pool[index]);
    }
}

static void run_timers(ObjectRecord* record)
{
    record->ticks = (record->ticks + 1) % RECORD_COUNTER_WRAP;
    record->fire_timer = (record->fire_timer + 1) % RECORD_COUNTER_WRAP;
    if (record->cooldown > 0) record->cooldown--;
    if (record->awareness == AWARE_UNAWARE || player_death_timer != 0) record->fire_timer = 0;
}

void update_object(ObjectRecord* record, int32_t slot)
{
    if (record->state == STATE_FREE) {
        // Freed elsewhere since its last frame: give back what it held.
        give_back_count(record);
        release_solid_entry(record);
        init_object(record);
        return;
    }
    draw_object(record);

    record->push_extra = 0;
    if (record->alert_timer > 0) {
        record->alert_timer--;
        if (record->alert_timer == 0) forget_player(record);
    }
    if (record->timer > 0) record->timer--;
    record->recoil_speed = approach(record->recoil_speed, 0.05, 0.0);
    wake_waiting(record);
    if (record->state == STATE_DYING) {
        bool right = record->facing_row >= 2;
        record->facing_row = right ? 3 : 0;
        record->anim_row = right ? 5 : 0;
    }
    record->prev_x = record->x;
    record->prev_y = record->y;

    ObjectHandler* routine = object_handler(record->kind);
    if (routine) routine(record);

    cull_object(record, slot);
    record->wall_left = record->wall_left_now;
    record->wall_right = record->wall_right_now;
    record->wall_left_now = 0;
    record->wall_right_now = 0;
    run_parts(record);
    run_timers(record);

    // Layer 0 is scenery: never shot, never ramming, no die flag. Its counted
    // objects still give their count back, or a boss area would never clear.
    if (slot < OBJECT_LAYER_FIRST[1]) {
        give_back_count(record);
        return;
    }
    if (record->state == STATE_ACTIVE && record->scale == 100.0)
        test_shots_on_object(record, slot);
    record->shot_tag = -1;
    if (record->state == STATE_ACTIVE && record->rams == 1) ram_objects(record);
    give_back_count(record);
    if (record->die_flag == 1 && record->state == STATE_ACTIVE) record->state = STATE_DYING;
}

int16_t face_player_axis(ObjectRecord* record)
{
    if (record->map_flag == 1) record->push_out = player_y < record->y ? -2 : 2;
    else record->push_out = player_x < record->x ? -2 : 2;
    return record->push_out;
}

int16_t face_player(ObjectRecord* record)
{
    if (record->dir_x != -1 && record->dir_x != 1) record->dir_x = player_x < record->x ? -1 : 1;
    if (record->push_out != -2 && record->push_out != 2) face_player_axis(record);
    bool left = record->dir_x == -1;
    record->facing_row = left ? 0 : 3;
    record->anim_row = left ? 0 : 5;
    return record->dir_x;
}

// An entry is free when empty, or when the object in its slot no longer
// claims it (that record was reset for a new object before the dispatcher
// saw it freed).
static bool solid_entry_free(int32_t entry)
{
    int16_t slot = solid_object_list[entry];
    if (slot < 0 || slot >= OBJECT_POOL_SIZE) return true;
    return object_pool[slot].solid_index != entry;
}

void register_solid_object(ObjectRecord* record)
{
    int32_t entry = record->solid_index;
    bool held = entry >= 0 && entry < SOLID_OBJECT_LIST_SIZE &&
                solid_object_list[entry] == record->slot;
    if (!held) {
        entry = -1;
        for (int32_t e = 0; e < SOLID_OBJECT_LIST_SIZE; e++) {
            if (solid_entry_free(e)) {
                entry = e;
                break;
            }
        }
    }
    if (entry < 0) {
        record->state = STATE_FREE;
        return;
    }
    solid_object_list[entry] = record->slot;
    record->solid_index = (int16_t)entry;
    record->hp = SOLID_OBJECT_HP;
    record->max_hp = SOLID_OBJECT_HP;
    if (solid_object_count < entry + 1) solid_object_count = (int16_t)(entry + 1);
}

bool object_ready_to_fire(int32_t value, int32_t entry, ObjectRecord* record)
{
    int32_t interval = scale_by_difficulty(entry, value, 0);
    if (record->fire_timer < interval || record->cooldown > 0) return false;
    record->cooldown = (int16_t)interval;
    return true;
}
