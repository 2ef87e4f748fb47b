// Items left by supply crates: they wait bobbing on their stands (or fall
// in area 19) until one of the player's hit circles touches them, then give
// a weapon, a level, ammunition or hit points.
#include "player/items.h"

#include "core/angles.h"
#include "core/collision.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/map.h"
#include "core/progress.h"
#include "core/view.h"
#include "front/achievements.h"
#include "front/hud.h"
#include "front/sound.h"
#include "player/player.h"
#include "player/weapons.h"

// The pool that spawn_item fills and run_item steps by slot; a state of 0 marks a free record.
ItemRecord item_pool[ITEM_POOL_SIZE];
uint8_t crate_hint_pending = 1;

const char item_message_new_weapon[] = "  YOU GOT A NEW WEAPON!   ";
const char item_message_upgraded[] = "YOU GOT AN UPGRADED WEAPON!";

constexpr int32_t ITEM_FALL_AREA = 19;
constexpr int32_t ITEM_FALL_ROW = 18;         // the map row that carries the stands in area 19

bool spawn_item(int32_t kind, double x, double y, int32_t section)
{
    if (kind < 0) return false;               // no such item: it would index no table
    // Takes the first free slot; the record stays in state 1 until run_item sets up its drawing
    // fields.
    for (int slot = 0; slot < ITEM_POOL_SIZE; slot++) {
        ItemRecord* item = &item_pool[slot];
        if (item->state != 0) continue;
        item->state = 1;
        item->age = 0;
        item->kind = kind;
        item->x = x;
        item->y = y;
        item->section = section;
        return true;
    }
    return false;
}

static bool is_weapon_item(int32_t kind)
{
    // Kinds 0 to WEAPON_LEVEL_SLOTS - 1 are weapons; every other kind, life packs included, goes
    // to take_life_pack.
    return kind >= 0 && kind < WEAPON_LEVEL_SLOTS;
}

static bool touches_player(const ItemRecord* item)
{
    // Any of the player's hit circles overlapping a circle of pick_radius around the stand counts
    // as a touch.
    for (int i = 0; i < PLAYER_HIT_CIRCLES; i++)
        if (circles_overlap(item->x, item->y, player_hit_circle_x(i), player_hit_circle_y(i),
                            item->pick_radius, player_hit_radius[i]))
            return true;
    return false;
}

// A life pack at full health stays; false then.
static bool take_life_pack(int32_t kind)
{
    if (player_hp >= PLAYER_HP_MAX) return false;
    // ITEM_LIFE_50 gives 50 and ITEM_LIFE_100 gives 100; every other kind gives 25. The sum is
    // capped, so 30 below the maximum plus a 50 pack ends at the maximum.
    int32_t gain = kind == ITEM_LIFE_50 ? 50 : (kind == ITEM_LIFE_100 ? 100 : 25);
    player_hp = player_hp + gain > PLAYER_HP_MAX ? PLAYER_HP_MAX : player_hp + gain;
    request_se(SE_REPAIR);
    return true;
}

static void offer_weapon_level_stats()
{
    // Counts the weapons above level 0 and above level 1 and passes the two counts as stats 0 and
    // 1.
    int32_t above_1 = 0, above_2 = 0;
    for (int w = 0; w < WEAPON_COUNT; w++) {
        if (weapon_level[w] > 0) above_1++;
        if (weapon_level[w] > 1) above_2++;
    }
    update_weapon_level_stat(above_1, 0);
    update_weapon_level_stat(above_2, 1);
}

// A weapon item of weapon kind % 8 at level kind / 8; false when it gives
// nothing (the ammunition is full and the level no higher) and stays.
static bool take_weapon_item(int32_t kind)
{
    // Kind 19 gives weapon 3 at level 2.
    int16_t w = (int16_t)(kind % WEAPON_COUNT);
    int16_t level = (int16_t)(kind / WEAPON_COUNT);
    int16_t old = current_weapon;
    bool upgrade = false, ammo_given = false;

    // Only a higher level raises the weapon and makes it current. When it is already in hand no
    // weapon change follows, so the muzzle offset and popup are refreshed here.
    if (weapon_level[w] < level) {
        weapon_level[w] = level;
        current_weapon = w;
        if (w == old) {
            update_muzzle_offset();
            weapon_popup_alpha = 255;
        }
        upgrade = true;
        offer_weapon_level_stats();
    }

    int16_t max = weapon_max_ammo[w];
    // Negative ammunition marks a weapon not yet held: it gets half its maximum and the item's
    // level, and becomes current.
    if (weapon_ammo[w] < 0) {
        weapon_ammo[w] = (int16_t)(max / 2);
        weapon_level[w] = level;
        current_weapon = w;
        ammo_given = true;
    } else if (weapon_ammo[w] >= max) {
        if (!upgrade) return false;
    } else {
        // Otherwise half the maximum is added, and the sum is capped below.
        weapon_ammo[w] = (int16_t)(weapon_ammo[w] + max / 2);
        ammo_given = true;
    }
    if (weapon_ammo[w] > max) weapon_ammo[w] = max;

    // A switch of weapon starts the change from the old one and sets the hint for the new-weapon
    // text. An upgrade clears the hint afterwards, so the upgraded text wins when both happen.
    bool changed = current_weapon != old;
    if (changed) {
        begin_weapon_change(old);
        crate_message_timer = CRATE_MESSAGE_FRAMES;
        crate_hint_pending = 1;
        request_se(SE_WEAPON_CHANGE);
    }
    if (upgrade) {
        // Keeps the change sound from playing twice when the switch already played it.
        if (!changed) request_se(SE_WEAPON_CHANGE);
        crate_message_timer = CRATE_MESSAGE_FRAMES;
        crate_hint_pending = 0;
    }
    if (ammo_given) request_se(SE_RESUPPLY);
    return true;
}

void run_item(int32_t slot)
{
    if (slot < 0 || slot >= ITEM_POOL_SIZE) return;
    ItemRecord* item = &item_pool[slot];
    item->age = (item->age + 1) % ITEM_AGE_WRAP;
    // The first run sets up the drawing fields; a weapon's test box is 64 wide to hold its label.
    if (item->state == 1) {
        item->draw_y = 0;
        item->vy = 0;
        item->box_w = is_weapon_item(item->kind) ? 64 : 16;
        item->box_h = 16;
        item->pick_radius = 16;
        item->label = is_weapon_item(item->kind) ? (int16_t)item->kind : -1;
        item->label_dy = -8;
        item->age = 0;
        item->state = 2;
    }
    if (item->state != 2) return;

    // While a wave cull is active, items from that wave or an earlier one go once they are off
    // screen (margin 64, tested 16 below the stand).
    if (cull_wave_all > 0 && item->section <= cull_wave_all &&
        is_off_screen(1, item->x, item->y + 16, 64)) {
        item->state = 0;
        return;
    }
    // In area 19, an item whose column has no tile in the stand row falls, gaining 0.24 per frame,
    // and goes once its box is off screen.
    if (area_number == ITEM_FALL_AREA &&
        tile_value_at(item->x, ITEM_FALL_ROW * MAP_TILE) == 0) {
        item->draw_y += item->vy;
        item->vy += (double)0.24f;
        if (is_off_screen_box(item->x, item->y, item->box_w / 2, item->box_h / 2)) {
            item->state = 0;
            return;
        }
    } else {
        // Bobs 3 above and below the stand, its phase stepping 16 with each frame of age.
        item->draw_y = item->y + 3 * cos_at(16 * item->age);
    }

    // Nothing is picked up while the death timer runs.
    if (player_death_timer != 0 || !touches_player(item)) return;
    bool taken = is_weapon_item(item->kind) ? take_weapon_item(item->kind)
                                            : take_life_pack(item->kind);
    // An item that gave nothing stays, to be taken later.
    if (taken) item->state = 0;
}
