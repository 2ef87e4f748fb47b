/*
 * Resets the global state the train tests share and gives them helpers to spawn an object and run
 * its first frame, find parts by list entry, count live objects and effects by kind, check thrown
 * debris and aim the view. SetUp and TearDown run the same reset, so each test both starts and
 * leaves the globals alike. enter_area goes before spawning, since the set_up helpers run the new
 * object's first frame at once.
 */
#include "stage2_trains/trains_fixture.h"

#include "core/bullets.h"
#include "core/camera.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

static void clear_train_state()
{
    reset_hazard_world(TRAIN_WORLD_COLUMNS, TRAIN_WORLD_ROWS);
    clear_missile_pool();
    area_number = 18;
    standard_set = 1;
    area_event_state = area_event_flag = -1;
    area_scratch_a[0] = area_scratch_a[1] = 0.0;
    children_alive = 0;
    child_died = 0;
    clear_timer = 0;
    ride_vx = 0.0;
    boss_defeated = scroll_unlock_pending = 0;
    scroll_unlock_direction = 0;
    bullet_purge_timer = 0;
    player_platform = -1;
}

void TrainWorld::SetUp() { clear_train_state(); }

void TrainWorld::TearDown() { clear_train_state(); }

void TrainWorld::enter_area(int16_t area)
{
    area_number = area;
    standard_set = 1;
}

ObjectRecord* set_up_cell(int32_t slot, int32_t kind, int32_t col, int32_t row,
                          int16_t parameter)
{
    ObjectRecord* o = spawn_at_cell(slot, kind, col, row, parameter);
    // One frame is run here so the returned object has already done its set-up, and tests can
    // check its state and parts at once.
    run_object(o, 1);
    return o;
}

ObjectRecord* set_up_point(int32_t slot, int32_t kind, double x, double y, int16_t parameter)
{
    ObjectRecord* o = spawn_at(slot, kind, x, y, parameter);
    run_object(o, 1);
    return o;
}

static PartRecord* listed(int16_t index)
{
    // Entries outside the part pool, such as -1, give null instead of reading past part_pool.
    return index >= 0 && index < PART_POOL_SIZE ? &part_pool[index] : nullptr;
}

PartRecord* list_a_part(const ObjectRecord* o, int32_t entry) { return listed(o->list_a[entry]); }
PartRecord* list_b_part(const ObjectRecord* o, int32_t entry) { return listed(o->list_b[entry]); }

int32_t count_objects(int32_t kind)
{
    int32_t n = 0;
    // The scan starts at layer 1, so layer-0 objects are never counted; first_object scans in the
    // same order and returns the lowest slot.
    for (int32_t s = OBJECT_LAYER_FIRST[1]; s < OBJECT_POOL_SIZE; s++)
        if (object_pool[s].state != STATE_FREE && object_pool[s].kind == kind) n++;
    return n;
}

ObjectRecord* first_object(int32_t kind)
{
    for (int32_t s = OBJECT_LAYER_FIRST[1]; s < OBJECT_POOL_SIZE; s++)
        if (object_pool[s].state != STATE_FREE && object_pool[s].kind == kind)
            return &object_pool[s];
    return nullptr;
}

int32_t count_effects(int32_t kind)
{
    int32_t n = 0;
    for (const EffectRecord& e : effect_pool)
        if (e.state != 0 && e.kind == kind) n++;
    return n;
}

::testing::AssertionResult thrown_debris(int32_t count, double low, double high)
{
    int32_t n = 0;
    bool seen[3] = {false, false, false};
    for (const EffectRecord& e : effect_pool) {
        if (e.state == 0 || e.kind < 5 || e.kind > 7) continue;
        n++;
        seen[e.kind - 5] = true;
        // The first bad piece ends the check at once, so the count is only compared when every
        // piece has passed.
        if (!e.decelerating)
            return ::testing::AssertionFailure() << "a piece of kind " << e.kind << " that does not slow down";
        if (e.angle < 640 || e.angle > 896)
            return ::testing::AssertionFailure() << "a piece thrown at angle " << e.angle;
        if (e.speed < low - 1e-9 || e.speed > high + 1e-9)
            return ::testing::AssertionFailure()
                   << "a piece thrown at " << e.speed << ", outside " << low << "-" << high;
    }
    if (n != count)
        return ::testing::AssertionFailure() << n << " pieces of debris, not " << count;
    // Below twelve pieces the mix of kinds 5-7 is not checked.
    if (count >= 12 && !(seen[0] && seen[1] && seen[2]))
        return ::testing::AssertionFailure() << "not every debris kind 5-7 among the pieces";
    return ::testing::AssertionSuccess();
}

void centre_view_on(double x, double y)
{
    // The screen centre is (320, 200), so the point 1000 gives an offset of 320 - 1000 = -680.
    view_offset_x = 320.0 - x;
    view_offset_y = 200.0 - y;
}
