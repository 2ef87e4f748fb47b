/*
 * Resets the globals the lift tests share, before and after each test, and offers helpers that
 * spawn and run an area object, count shown indicators or unrun objects in the pool from layer 1
 * on, and consume sound-effect requests.
 */
#include "stage1_lifts/lifts_fixture.h"

#include <cstring>

#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "front/hud.h"
#include "front/sound.h"
#include "player/indicators.h"
#include "player/missiles/missiles.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

// Called from both SetUp and TearDown, so no test's world state leaks into the next.
static void clear_lift_state()
{
    reset_hazard_world(LIFT_WORLD_COLUMNS, LIFT_WORLD_ROWS);
    memset(info_indicators, 0, sizeof info_indicators);
    clear_missile_pool();
    trapped_text_progress = -64;
    children_alive = 0;
    lift_height = 0.0;
    spawn_wave = 1;
    area_event_state = area_event_flag = -1;
    area_scratch_a[0] = area_scratch_a[1] = 0.0;
    camera_bottom_init = scroll_limit_bottom;
    layer3_reserve = 568;
}

void LiftWorld::SetUp() { clear_lift_state(); }

void LiftWorld::TearDown() { clear_lift_state(); }

void LiftWorld::enter_area(int16_t area)
{
    area_number = area;
    standard_set = 0;
}

ObjectRecord* set_up_at(int32_t slot, int32_t kind, double x, double y, int16_t parameter)
{
    ObjectRecord* o = spawn_at(slot, kind, x, y, parameter);
    // Runs one frame at once, so callers get an object whose set-up frame is done.
    run_object(o, 1);
    return o;
}

int32_t count_indicators(int32_t kind)
{
    int32_t n = 0;
    for (const InfoIndicatorRecord& r : info_indicators)
        if (r.state != 0 && r.kind == kind) n++;
    return n;
}

int32_t count_new_objects(int32_t kind)
{
    int32_t n = 0;
    // Starts at the first slot of layer 1, so layer 0 is never counted.
    for (int32_t s = OBJECT_LAYER_FIRST[1]; s < OBJECT_POOL_SIZE; s++)
        if (object_pool[s].state == STATE_NEW && object_pool[s].kind == kind) n++;
    return n;
}

ObjectRecord* first_new_object(int32_t kind)
{
    for (int32_t s = OBJECT_LAYER_FIRST[1]; s < OBJECT_POOL_SIZE; s++)
        if (object_pool[s].state == STATE_NEW && object_pool[s].kind == kind)
            return &object_pool[s];
    return nullptr;
}

bool take_se_request(int32_t index)
{
    // Clearing the cooldown as well lets the next frame ask again; a second call without a new
    // request returns false.
    bool asked = se_requests[index] != 0;
    se_requests[index] = 0;
    se_cooldowns[index] = 0;
    return asked;
}
