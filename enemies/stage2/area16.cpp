// The enemy dispensers of area 16: invisible objects that release a fixed
// sequence of standard enemies at their own position, one every 200 frames,
// and then remove themselves. A dispenser counts in children_alive from its
// set-up until it goes, and so does every enemy it releases, so a scroll lock
// waiting for the wave waits for the whole sequence. The third kind runs in
// two stages and starts its second only once few counted enemies are left.
//
// Fields used:
//   counter_a  walk direction handed to the released enemies
//   counter_b  facing direction handed to them
//   counter_c  kind 26: 0 first stage, 1 second stage
//   phase      releases done (the step of the sequence)
//   ticks      the dispenser's clock
#include "core/dispatch_stage2.h"

#include "core/enemy_basics.h"
#include "core/enemy_children.h"
#include "core/enemy_dispensers.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/progress.h"
#include "player/indicators.h"

constexpr int32_t RELEASE_INTERVAL = 200;
constexpr double ARROW_DISTANCE = 112.0;
constexpr int16_t COUNTED_LEFT_FOR_SECOND_STAGE = 4;  // counted children, the dispenser included
constexpr int8_t NO_RELEASE = -1;

struct DispenserPlan {
    int32_t release_at;        // clock phase of the releases
    int32_t layer;
    int8_t last_step;          // the dispenser goes on this step's frame, after its release
    int8_t releases[4];        // standard kind released at each step, NO_RELEASE none
};

static const DispenserPlan area16_kind24 = {160, 2, 3, {7, 7, 10, NO_RELEASE}};
static const DispenserPlan area16_kind25 = {60, 2, 3, {7, 7, 7, 10}};

// Kind 26: the arrows and releases of its two stages.
constexpr int32_t FIRST_ARROW_AT = 50;
constexpr int32_t FIRST_RELEASE_AT = 110;
constexpr int8_t FIRST_STAGE_STEPS = 4;
static const int8_t first_stage_kinds[FIRST_STAGE_STEPS] = {5, 3, 5, 9};
constexpr int32_t SECOND_ARROW_AT = 120;
constexpr int32_t SECOND_RELEASE_AT = 180;
constexpr int8_t SECOND_STAGE_LAST = 2;
constexpr int32_t KIND_HEAVY = 14;             // the second stage's heavy enemy

static void set_up_dispenser(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    set_spawner_directions(o);
    count_dispenser(o);
}

// A counted enemy of the kind at the dispenser, into the layer's normal range;
// nothing once the area is cleared or when the range is full.
static void release(const ObjectRecord* o, int32_t layer, int32_t kind)
{
    if (area_cleared || kind == NO_RELEASE) return;
    place_child_object(layer, kind, o->x, o->y, o->map_flag, 0, (int16_t)o->counter_a,
                       (int16_t)o->counter_b, 1);
}

// The same into layer 2's reserved top.
static void release_reserved(const ObjectRecord* o, int32_t kind)
{
    if (area_cleared) return;
    ObjectRecord* enemy = place_area_child(2, kind, o->x, o->y, 0, 1, 0);
    if (!enemy) return;
    enemy->map_flag = o->map_flag;
    enemy->waiting = 0;
    enemy->dir_x = (int16_t)o->counter_a;
    enemy->push_out = (int16_t)o->counter_b;
    enemy->counted = 1;
    children_alive++;
}

// The danger arrow on the side the released enemies head to, pointing back.
static void show_arrow(const ObjectRecord* o)
{
    if (o->counter_b >= 0)
        spawn_info_indicator(INFO_DANGER, o->x + ARROW_DISTANCE, o->y, 512, nullptr, nullptr, 0, 0);
    else
        spawn_info_indicator(INFO_DANGER, o->x - ARROW_DISTANCE, o->y, 0, nullptr, nullptr, 0, 0);
}

static void run_dispenser(ObjectRecord* o, const DispenserPlan& plan)
{
    if (o->state == STATE_NEW) {
        set_up_dispenser(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    if (beat_held_for_message(o)) return;
    if (o->ticks % RELEASE_INTERVAL != plan.release_at) return;
    release(o, plan.layer, plan.releases[o->phase]);
    if (o->phase >= plan.last_step) {
        remove_dispenser(o);
        return;
    }
    o->phase++;
}

// First stage: four releases into layer 1, each announced by an arrow; then
// the dispenser waits, checking every 110 frames, until at most four counted
// objects are left.
static void run_first_stage(ObjectRecord* o, int32_t clock)
{
    if (o->phase < FIRST_STAGE_STEPS && clock == FIRST_ARROW_AT) show_arrow(o);
    if (clock != FIRST_RELEASE_AT) return;
    if (o->phase < FIRST_STAGE_STEPS) {
        release(o, 1, first_stage_kinds[o->phase]);
        o->phase++;
    }
    if (o->phase == FIRST_STAGE_STEPS) {
        o->ticks = 0;
        if (children_alive <= COUNTED_LEFT_FOR_SECOND_STAGE) {
            o->counter_c = 1;
            o->phase = 0;
        }
    }
}

// Second stage: a heavy enemy into layer 2's reserved top (only for a
// dispenser whose enemies walk left), then kinds 3 and 9 into layer 1.
static void run_second_stage(ObjectRecord* o, int32_t clock)
{
    if (o->phase < SECOND_STAGE_LAST + 1 && (o->counter_a < 0 || o->phase > 0) &&
        clock == SECOND_ARROW_AT)
        show_arrow(o);
    if (clock != SECOND_RELEASE_AT) return;
    switch (o->phase) {
    case 0:
        if (o->counter_a < 0) release_reserved(o, KIND_HEAVY);
        break;
    case 1:
        release(o, 1, 3);
        break;
    case 2:
        release(o, 1, 9);
        remove_dispenser(o);
        break;
    }
    o->phase++;
}

void enemy_area16_kind24(ObjectRecord* record) { run_dispenser(record, area16_kind24); }
void enemy_area16_kind25(ObjectRecord* record) { run_dispenser(record, area16_kind25); }

void enemy_area16_kind26(ObjectRecord* record)
{
    if (record->state == STATE_NEW) {
        set_up_dispenser(record);
        return;
    }
    if (record->state != STATE_ACTIVE) return;
    if (beat_held_for_message(record)) return;
    int32_t clock = record->ticks % RELEASE_INTERVAL;
    if (record->counter_c == 0)
        run_first_stage(record, clock);
    else
        run_second_stage(record, clock);
}
