// Area 41: invisible spawners that bring standard enemies onto the field on
// fixed beats of their clocks, each beat announced by a warning arrow. A
// spawner counts in children_alive from its set-up until it frees itself
// after its last beat, and so does every enemy it places, so the area's end
// waits for them all. Nothing is placed once the area is cleared, nor when
// the layer is full; the beats count all the same.
//
// Fields used:
// phase      beats done (in the current stage)
// counter_a  dir_x and counter_b dir_y handed to each enemy
// counter_c  heavy-walker spawner: 0 first stage, 1 second stage
// ticks      the clock; it stands still while a trapped message is typed
#include "core/dispatch_stage4.h"

#include "core/enemy_dispensers.h"
#include "core/enemy_helpers.h"
#include "core/objects.h"
#include "core/progress.h"
#include "player/indicators.h"

namespace {

constexpr double ARROW_BELOW = 80.0, ARROW_BESIDE = 112.0;
constexpr int16_t POINT_UP = 768, POINT_LEFT = 512, POINT_RIGHT = 0;
constexpr int32_t DRONE = 9 + 2 * SPAWN_CODES_PER_LAYER;          // 137
constexpr int32_t WALKER_A = 0 + SPAWN_CODES_PER_LAYER;           // 64
constexpr int32_t WALKER_B = 1 + SPAWN_CODES_PER_LAYER;           // 65
constexpr int32_t LARGE_WALKER = 2 + 2 * SPAWN_CODES_PER_LAYER;   // 130
constexpr int32_t HEAVY_3 = 3 + SPAWN_CODES_PER_LAYER;            // 67, reserved top
constexpr int32_t HEAVY_4 = 4 + SPAWN_CODES_PER_LAYER;            // 68, reserved top
constexpr int32_t HEAVY_11 = 11 + SPAWN_CODES_PER_LAYER;          // 75, reserved top
constexpr int16_t ENOUGH_LEFT = 4;   // counted objects (the spawner too) for stage 2

void set_up_spawner(ObjectRecord* o)
{
    o->state = STATE_ACTIVE;
    set_spawner_directions(o);
    // A spawner flagged by the map hands on no walk direction either.
    if (o->map_flag != 0) o->counter_a = 0;
    o->counter_c = 0;
    children_alive++;
    o->frame = -1;
}

void end_spawner(ObjectRecord* o)
{
    children_alive--;
    o->state = STATE_FREE;
}

void arrow(double x, double y, int16_t angle)
{
    spawn_info_indicator(INFO_DANGER, x, y, angle, nullptr, nullptr, 0, 0);
}

// The arrow on the side the enemy comes in from: left of the spawner for
// enemies heading up the map's y (dir_y negative), right of it otherwise.
void side_arrow(const ObjectRecord* o)
{
    if (o->counter_b >= 0) arrow(o->x + ARROW_BESIDE, o->y, POINT_LEFT);
    else arrow(o->x - ARROW_BESIDE, o->y, POINT_RIGHT);
}

// One enemy at the spawner, counted, with its directions and flag; codes of
// the heavy walkers go into layer 1's reserved top.
void place(const ObjectRecord* o, int32_t code, int16_t variant = 0, uint8_t reserved = 0)
{
    if (area_cleared == 1) return;
    spawn_object(code, 0, 0, 0, (int16_t)o->counter_a, (int16_t)o->counter_b, 1, variant,
                 o->map_flag, 0, reserved, 0, o->x, o->y);
}

// Two drones, 200 frames apart.
void run_drone_spawner(ObjectRecord* o)
{
    int32_t t = o->ticks;
    if (o->phase < 2 && t % 200 == 100) arrow(o->x, o->y + ARROW_BELOW, POINT_UP);
    if (t % 200 != 160) return;
    if (o->phase <= 1) place(o, DRONE);
    if (o->phase == 1) end_spawner(o);
    o->phase++;
}

// Three walkers, 300 frames apart after a pause of 480 frames.
void run_walker_spawner(ObjectRecord* o)
{
    static const int32_t codes[3] = {WALKER_B, WALKER_A, WALKER_B};
    int32_t t = o->ticks;
    if (t <= 480) return;
    if (o->phase < 3 && t % 300 == 10) {
        if (o->map_flag == 1) arrow(o->x, o->y + ARROW_BELOW, POINT_UP);
        else side_arrow(o);
    }
    if (t % 300 != 70) return;
    if (o->phase >= 0 && o->phase < 3) place(o, codes[o->phase]);
    if (o->phase == 2) end_spawner(o);
    o->phase++;
}

// First stage: two beats; the walkers come only from a spawner whose
// enemies head up. Then it waits, testing every 110 frames, until few
// enough counted objects are left.
void heavy_first_stage(ObjectRecord* o)
{
    int32_t t = o->ticks;
    if (o->phase < 2 && o->counter_b < 0 && t % 400 == 50)
        arrow(o->x - ARROW_BESIDE, o->y, POINT_RIGHT);
    if (t % 400 != 110) return;
    if (o->counter_b < 0) {
        if (o->phase == 0) place(o, HEAVY_4, 0, 1);
        else if (o->phase == 1) place(o, HEAVY_3, 0, 1);
    }
    if (o->phase < 2) o->phase++;
    if (o->phase != 2) return;
    o->ticks = 0;
    if (children_alive <= ENOUGH_LEFT) {
        o->counter_c = 1;
        o->phase = 0;
    }
}

// Second stage, its clock counted from the change of stage.
void heavy_second_stage(ObjectRecord* o)
{
    int32_t t = o->ticks;
    bool heads_up = o->counter_b < 0;
    if (o->phase < 3 && (heads_up || o->phase < 2) && t % 400 == 120) side_arrow(o);
    if (t % 400 != 180) return;
    if (o->counter_b > 0) {
        if (o->phase == 0) place(o, LARGE_WALKER);
        else if (o->phase == 1) place(o, LARGE_WALKER, 1);
    } else if (o->phase == 0) {
        place(o, HEAVY_11, 0, 1);
    } else if (o->phase == 1 || (o->phase == 2 && heads_up)) {
        place(o, WALKER_B);
    }
    if (o->phase == 2) end_spawner(o);
    o->phase++;
}

void run_spawner(ObjectRecord* o, void (*beats)(ObjectRecord*))
{
    if (o->state == STATE_NEW) {
        set_up_spawner(o);
        return;
    }
    if (o->state != STATE_ACTIVE) return;
    if (beat_held_for_message(o)) return;
    beats(o);
}

void run_heavy_spawner(ObjectRecord* o)
{
    if (o->counter_c == 0) heavy_first_stage(o);
    else heavy_second_stage(o);
}

}  // namespace

void enemy_area41_kind25(ObjectRecord* o) { run_spawner(o, run_drone_spawner); }
void enemy_area41_kind26(ObjectRecord* o) { run_spawner(o, run_walker_spawner); }
void enemy_area41_kind27(ObjectRecord* o) { run_spawner(o, run_heavy_spawner); }
