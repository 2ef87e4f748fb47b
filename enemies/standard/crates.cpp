// Two invisible helpers of every set. The supply point (object kind 23) puts
// one item on the map where it was spawned and then idles hidden. The message
// trigger (object kind 22) opens and closes the captive message window of
// area 3, and in area 14 marks that message as already shown.
//
// Record words of the supply point:
//   step       1 while its item waits for a free item record
//   counter_a  the item it gives
// Record words of the message trigger:
//   step       0 waiting for the text, 1 delay before the window, 2 showing
//   counter_a  frames counted within the phase
#include "core/dispatch_standard.h"

#include "core/balance.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "front/hud.h"
#include "player/items.h"

constexpr int32_t ITEM_LEVEL_STEP = 16;   // a flagged weapon crate gives level 3 of it
constexpr double CRATE_LIFT = 16.0;
constexpr int16_t CRATE_ITEM_PLACED = 0;  // step of a supply point whose item is out
constexpr int16_t CRATE_ITEM_PENDING = 1; // step while its item waits for a free record

constexpr int32_t MESSAGE_DELAY = 33;     // frames before the window opens
constexpr int32_t MESSAGE_HOLD = 97;      // frames the whole text stays shown
constexpr int32_t MESSAGE_OPEN = -63;

// The repairs that flagged crates 8, 9 and 10 give, by difficulty.
static const int32_t flagged_repairs[4][3] = {
    {ITEM_LIFE_50, ITEM_LIFE_100, ITEM_LIFE_25},   // EASY
    {ITEM_LIFE_50, ITEM_LIFE_100, ITEM_LIFE_25},   // NORMAL
    {ITEM_LIFE_50, ITEM_LIFE_50, ITEM_LIFE_100},   // HARD
    {ITEM_LIFE_25, ITEM_LIFE_50, ITEM_LIFE_100},   // INSANE
};

// The item a crate of the map's kind gives; the map flag swaps it for a
// better one.
static int32_t crate_item_kind(int32_t kind, uint8_t map_flag)
{
    if (map_flag != 1) return kind;
    if (kind >= 8 && kind <= 10) {
        int32_t level = difficulty < 0 ? 0 : difficulty > 3 ? 3 : difficulty;
        return flagged_repairs[level][kind - 8];
    }
    return kind + ITEM_LEVEL_STEP;
}

// The supply point puts its item on the map at set-up; when every item
// record is taken it keeps trying, hidden, until one comes free.
void enemy_kind23(ObjectRecord* record)
{
    if (record->state == STATE_ACTIVE && record->step == CRATE_ITEM_PENDING) {
        if (spawn_item(record->counter_a, record->x, record->y, record->wave))
            record->step = CRATE_ITEM_PLACED;
        return;
    }
    if (record->state != STATE_NEW) return;
    record->view_margin = 32.0;
    record->cull_margin = 64.0;
    record->state = STATE_ACTIVE;
    record->hit_mode = HIT_NEITHER;
    int32_t item = crate_item_kind(record->frame, record->map_flag);
    bool placed = spawn_item(item, record->x, record->y - CRATE_LIFT, record->wave);
    record->frame = -1;
    record->y -= CRATE_LIFT;
    if (!placed && item >= 0) {
        record->counter_a = item;
        record->step = CRATE_ITEM_PENDING;
    }
}

static void set_up_message_trigger(ObjectRecord* record)
{
    record->frame = -1;
    record->state = STATE_ACTIVE;
    if (area_number == 3) return;
    // Area 14 waits for this message, which it never shows: count it as read.
    if (area_number == 14) trapped_text_progress = trapped_text_length + 64;
    record->state = STATE_FREE;
}

static void run_message_trigger(ObjectRecord* record)
{
    if (record->step == 0) {
        if (trapped_text_length < 1) record->state = STATE_FREE;
        else record->step = 1;
    } else if (record->step == 1) {
        record->counter_a++;
        if (record->counter_a >= MESSAGE_DELAY) {
            trapped_text_progress = MESSAGE_OPEN;
            record->step = 2;
            record->counter_a = 0;
        }
    } else if (record->step == 2) {
        if (trapped_text_progress <= trapped_text_length + 64) return;
        record->counter_a++;
        if (record->counter_a >= MESSAGE_HOLD) {
            trapped_text_progress = TRAPPED_TEXT_HIDDEN;
            record->state = STATE_FREE;
        }
    }
}

void enemy_kind22(ObjectRecord* record)
{
    if (record->state == STATE_NEW) set_up_message_trigger(record);
    else if (record->state == STATE_ACTIVE) run_message_trigger(record);
}
