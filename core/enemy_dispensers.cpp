// The enemy dispensers of areas 3 and 5: invisible objects that show a danger
// arrow where the next enemy will come from, release a standard enemy at
// their own position once per interval for a fixed sequence, and then remove
// themselves. A dispenser counts in children_alive from its set-up until it
// goes, and so does every enemy it releases, so a scroll lock waiting for the
// wave waits for the whole sequence.
//
// Fields used:
//   counter_a  walk direction handed to the released enemies
//   counter_b  facing direction handed to them
//   phase      release frames done (the step of the sequence)
//   ticks      the dispenser's clock
#include "core/dispatch_stage1.h"

#include "core/balance.h"
#include "core/enemy_basics.h"
#include "core/enemy_dispensers.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/progress.h"
#include "front/hud.h"
#include "player/indicators.h"

constexpr int32_t ARROW_AT = 100;            // clock phase of the danger arrow
constexpr int32_t RELEASE_AT = 160;          // clock phase of the release
constexpr double ARROW_DISTANCE = 112.0;
constexpr int8_t NO_RELEASE = -1;

struct DispenserPlan {
    int32_t interval;
    uint8_t vertical;          // the arrow stands above or below instead of beside
    int8_t last_step;
    int8_t releases[4];        // standard kind released at each step, NO_RELEASE none
    int8_t hard_first;         // kind of step 0 on HARD and INSANE, NO_RELEASE: as listed
};

static const DispenserPlan area03_side = {220, 0, 3, {0, 0, 1, 0}, NO_RELEASE};
static const DispenserPlan area03_vertical = {220, 1, 3, {1, 1, 0, 1}, NO_RELEASE};
static const DispenserPlan area05_side = {220, 0, 3, {5, NO_RELEASE, 1, 5}, NO_RELEASE};
static const DispenserPlan area05_vertical = {274, 1, 2, {1, 5, 3, NO_RELEASE}, 3};

void set_spawner_directions(ObjectRecord* o)
{
    static const int16_t walk[4] = {1, 0, -1, 0};
    static const int16_t facing[4] = {2, 2, -2, -2};
    int16_t parameter = o->frame;
    bool listed = parameter >= 0 && parameter < 4;
    o->counter_a = listed ? walk[parameter] : 0;
    o->counter_b = listed ? facing[parameter] : 0;
    if (parameter % 2 != 0) o->map_flag = 1;
}

void count_dispenser(ObjectRecord* o)
{
    children_alive++;
    o->own_count = 1;
}

void remove_dispenser(ObjectRecord* o)
{
    o->state = STATE_FREE;
    if (!o->own_count) return;
    children_alive--;
    o->own_count = 0;
}

// The arrow stands on the side the released enemy heads to and points back.
static void show_arrow(const ObjectRecord* o, const DispenserPlan& plan)
{
    bool ahead = o->counter_b >= 0;
    double x = o->x, y = o->y;
    int16_t angle;
    if (plan.vertical) {
        y += ahead ? ARROW_DISTANCE : -ARROW_DISTANCE;
        angle = ahead ? 768 : 256;
    } else {
        x += ahead ? ARROW_DISTANCE : -ARROW_DISTANCE;
        angle = ahead ? 512 : 0;
    }
    spawn_info_indicator(INFO_DANGER, x, y, angle, nullptr, nullptr, 0, 0);
}

static int32_t release_kind(const ObjectRecord* o, const DispenserPlan& plan)
{
    if (o->phase == 0 && plan.hard_first != NO_RELEASE && difficulty >= DIFFICULTY_HARD)
        return plan.hard_first;
    return plan.releases[o->phase];
}

static void release_step(ObjectRecord* o, const DispenserPlan& plan)
{
    if (!area_cleared) {
        int32_t kind = release_kind(o, plan);
        if (kind != NO_RELEASE)
            place_child_object(1, kind, o->x, o->y, o->map_flag, 0, (int16_t)o->counter_a,
                               (int16_t)o->counter_b, 1);
    }
    if (o->phase >= plan.last_step) {
        remove_dispenser(o);
        return;
    }
    o->phase++;
}

static void run_dispenser(ObjectRecord* o, const DispenserPlan& plan)
{
    if (o->state == STATE_NEW) {
        o->state = STATE_ACTIVE;
        set_spawner_directions(o);
        count_dispenser(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    if (beat_held_for_message(o)) return;
    int32_t clock = o->ticks % plan.interval;
    if (clock == ARROW_AT) show_arrow(o, plan);
    if (clock == RELEASE_AT) release_step(o, plan);
}

void enemy_area03_kind24(ObjectRecord* record) { run_dispenser(record, area03_side); }
void enemy_area03_kind25(ObjectRecord* record) { run_dispenser(record, area03_vertical); }
void enemy_area05_kind28(ObjectRecord* record) { run_dispenser(record, area05_side); }
void enemy_area05_kind29(ObjectRecord* record) { run_dispenser(record, area05_vertical); }
