// The allied air strike of area 38: the aircraft that waits for the call,
// its cannon, the bomb and the explosion that tells the wall it has hit.
#include <gtest/gtest.h>

#include "core/camera.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/shake.h"
#include "support/area38_world.h"
#include "support/run.h"

namespace {

constexpr int32_t ALLY = 26, EXPLOSION = 29;
constexpr int AIRCRAFT_SLOT = 160;

class Area38Strike : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_area38_world();
        se_volume = 100;
        se_handles[SE_STRIKE_JET] = se_handles[SE_RIFLE] = 1;
    }
    void clear_sounds()
    {
        for (int i = 0; i < SE_SLOT_COUNT; i++) se_requests[i] = se_cooldowns[i] = 0;
    }
    // Runs the aircraft and the layer-0 reserved top (flashes and shells).
    void frame(ObjectRecord* aircraft)
    {
        for (int s = AREA38_LAYER0_SPLIT; s < OBJECT_LAYER_FIRST[1]; s++) {
            if (object_pool[s].state != STATE_FREE && s != AIRCRAFT_SLOT)
                update_object(&object_pool[s], s);
        }
        if (aircraft->state != STATE_FREE) update_object(aircraft, AIRCRAFT_SLOT);
        for (int s = OBJECT_LAYER_FIRST[3]; s < OBJECT_POOL_SIZE; s++) {
            if (object_pool[s].state != STATE_FREE) update_object(&object_pool[s], s);
        }
    }
};

TEST_F(Area38Strike, AircraftWaitsOffScreenUntilCalled)
{
    ObjectRecord* a = new_area38_object(AIRCRAFT_SLOT, ALLY, 0, 0, 6);
    view_offset_x = -1000;
    run_object(a);
    EXPECT_EQ(a->list_a_count, 3);
    EXPECT_DOUBLE_EQ(a->y, 600.0);
    clear_sounds();
    for (int f = 0; f < 50; f++) frame(a);
    EXPECT_EQ(a->state, STATE_ACTIVE);
    EXPECT_EQ(a->ticks, 1);  // held at 0 by the routine, raised after it
    EXPECT_DOUBLE_EQ(a->x, 1000 - 224.0);
    EXPECT_EQ(count_area38_objects(ALLY, AREA38_LAYER0_SPLIT, OBJECT_LAYER_FIRST[1]), 1);  // no flash
    EXPECT_EQ(se_requests[SE_STRIKE_JET], 0);

    // The wall calls during a frame after the aircraft has run: the next
    // frame is the aircraft's first with tick 1.
    area_event_state = 1;
    frame(a);
    EXPECT_EQ(se_requests[SE_STRIKE_JET], 1);
    EXPECT_GT(a->x, 1000 - 224.0);
    EXPECT_EQ(count_area38_objects(ALLY, AREA38_LAYER0_SPLIT, OBJECT_LAYER_FIRST[1]), 1);
    for (int f = 0; f < 4; f++) frame(a);
    EXPECT_EQ(count_area38_objects(ALLY, AREA38_LAYER0_SPLIT, OBJECT_LAYER_FIRST[1], 7), 1);  // at tick 4
}

TEST_F(Area38Strike, CannonShellsSweepAheadAndRecordTheFurthestPoint)
{
    ObjectRecord* a = new_area38_object(AIRCRAFT_SLOT, ALLY, 0, 0, 6);
    run_object(a);
    area_event_state = 1;
    for (int f = 0; f < 30; f++) frame(a);
    EXPECT_GE(count_area38_objects(ALLY, AREA38_LAYER0_SPLIT, OBJECT_LAYER_FIRST[1], 11), 4);
    EXPECT_GT(area_scratch_c[1], a->x + 83);
    // A shell is freed past 4864; the furthest point stays.
    ObjectRecord* s = new_area38_object(170, ALLY, 4850, 600, 11);
    run_object(s, 2);
    EXPECT_EQ(s->state, STATE_FREE);
    EXPECT_DOUBLE_EQ(area_scratch_c[1], 4878.0);
    ObjectRecord* t = new_area38_object(171, ALLY, 100, 600, 11);
    run_object(t, 2);
    EXPECT_DOUBLE_EQ(area_scratch_c[1], 4878.0);
}

TEST_F(Area38Strike, StrikeDropsItsBombAndTheExplosionHitsTheWall)
{
    ObjectRecord* a = new_area38_object(AIRCRAFT_SLOT, ALLY, 0, 0, 6);
    run_object(a);
    area_event_state = 1;
    PartRecord* bomb = &part_pool[a->list_a[2]];
    int f = 0;
    while (a->step < 2 && f < 2000) {
        view_offset_x = 320 - a->x;
        frame(a);
        f++;
    }
    ASSERT_EQ(a->step, 2);
    EXPECT_GT(a->x, 4100);
    int hover = 0;
    while (bomb->aux_s1 == 0 && hover < 100) {
        frame(a);
        hover++;
    }
    EXPECT_EQ(hover, 50);
    int explosions = 0;
    for (int n = 0; n < 800 && area_event_state < 2; n++) {
        frame(a);
        explosions = count_area38_objects(EXPLOSION, OBJECT_LAYER_FIRST[3], OBJECT_POOL_SIZE);
        EXPECT_LE(explosions, 1);
    }
    EXPECT_EQ(area_event_state, 2);
    EXPECT_EQ(explosions, 1);
    EXPECT_EQ(shake_active, 1);
    EXPECT_EQ(shake_length, 4);
    for (int n = 0; n < 100; n++) frame(a);
    EXPECT_EQ(bomb->state, STATE_FREE);
    EXPECT_EQ(count_area38_objects(EXPLOSION), 0);
    EXPECT_EQ(a->step, 3);
}

}  // namespace
