// Area 20: the shuttle platforms and their spawners, the wall sensor with
// sixteen variants, and the eight-wheeled car.
#include "core/balance.h"
#include "core/bullets.h"
#include "core/collision.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "stage2_trains/trains_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t SPAWNER_SLOT = 390;

class Area20 : public TrainWorld {
protected:
    void SetUp() override
    {
        TrainWorld::SetUp();
        enter_area(20);
    }
};

// Platforms by difficulty: one every 120 frames at 1.6 px per frame, or
// every 80 at 2.4 on HARD and INSANE; variant 0 goes left, others right.
TEST_F(Area20, SpawnerSendsShuttlesByDifficulty)
{
    struct Case {
        int16_t difficulty;
        int16_t variant;
        int32_t interval;
        double vx;
    };
    const Case cases[] = {
        {DIFFICULTY_NORMAL, 0, 120, -1.6},
        {DIFFICULTY_EASY, 1, 120, 1.6},
        {DIFFICULTY_HARD, 2, 80, 2.4},
        {DIFFICULTY_INSANE, 0, 80, -2.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "difficulty " << c.difficulty << ", variant "
                                          << c.variant);
        SetUp();
        difficulty = c.difficulty;
        ObjectRecord* s = set_up_point(SPAWNER_SLOT, 25, 4000.0, 200.0, c.variant);
        EXPECT_EQ(s->frame, -1);
        run_world_frames(c.interval - 1);
        EXPECT_EQ(count_objects(24), 0) << c.difficulty;
        run_world_frames(1);
        EXPECT_EQ(count_objects(24), 1) << c.difficulty;
        ObjectRecord* p = first_object(24);
        EXPECT_DOUBLE_EQ(p->x, 4000.0);
        EXPECT_DOUBLE_EQ(p->y, 200.0);
        EXPECT_EQ(p->frame, c.variant);
        run_world_frames(2);
        EXPECT_DOUBLE_EQ(p->vx, c.vx) << c.difficulty;
        EXPECT_EQ(p->obj_class, CLASS_SOLID);
        EXPECT_EQ(p->map_half_w, 48);
        EXPECT_EQ(p->view_margin, 48.0) << "drawn until both its ends are off the view";
        run_world_frames(c.interval);
        EXPECT_EQ(count_objects(24), 2) << c.difficulty;
    }
}

// Shuttles are not counted: one leaving the band neither counts as a death
// nor takes anything from the living count.
TEST_F(Area20, ShuttleLeavingTheBandCountsForNothing)
{
    set_up_point(SPAWNER_SLOT, 25, 3100.0, 200.0, 0);
    run_world_frames(140);   // the first shuttle is sent at 120 and gone 8 frames later
    EXPECT_EQ(count_objects(24), 0);
    EXPECT_EQ(children_alive, 0);
    EXPECT_EQ(child_died, 0);
}

// A platform standing exactly on a bound stays; one past it is freed.
TEST_F(Area20, ShuttleLivesWithinTheBand)
{
    const double bounds[2] = {3088.0, 5008.0};
    for (int32_t i = 0; i < 2; i++) {
        SetUp();
        double step = i == 0 ? -1.6 : 1.6;
        ObjectRecord* p = set_up_point(392, 24, bounds[i] - step, 200.0, (int16_t)i);
        run_world_frames(1);
        ASSERT_DOUBLE_EQ(p->x, bounds[i]) << i;
        EXPECT_EQ(p->state, STATE_ACTIVE) << i;
        run_world_frames(1);
        EXPECT_EQ(p->state, STATE_FREE) << i;
    }
}

// A body falling onto a running shuttle lands 16 px above its centre and is
// carried along.
TEST_F(Area20, BodyLandsOnTheRunningShuttle)
{
    constexpr int32_t BODY_HALF_WIDTH = 2, HEAD = 32, FEET = 32;
    ObjectRecord* p = set_up_point(392, 24, 4000.0, 200.0, 0);
    run_world_frames(100);
    double stand = 200.0 - 16.0 - FEET;
    double x0 = p->x + 40.0, x = x0, y = stand + 4.0;
    int32_t wall, squeezed, carried, platform = -1;
    EXPECT_EQ(resolve_solid_object_collision(&x, &y, true, &wall, &squeezed, &platform, &carried,
                                             BODY_HALF_WIDTH, HEAD, FEET, x0, stand - 2.0),
              1);
    EXPECT_DOUBLE_EQ(y, stand) << "standing on the top";
    EXPECT_DOUBLE_EQ(x, x0 - 1.6) << "carried along";
    EXPECT_EQ(platform, 392);
}

// With every solid entry held the shuttle is not set up at all.
TEST_F(Area20, FullSolidListFreesTheShuttle)
{
    for (int32_t e = 0; e < SOLID_OBJECT_LIST_SIZE; e++) {
        solid_object_list[e] = (int16_t)(100 + e);
        object_pool[100 + e].solid_index = (int16_t)e;
    }
    ObjectRecord* p = set_up_point(392, 24, 4000.0, 200.0, 0);
    EXPECT_EQ(p->state, STATE_FREE);
}

// A negative variant sends its platforms into the fixed slot 388 + |variant|,
// running left.
TEST_F(Area20, NegativeVariantUsesAFixedSlot)
{
    set_up_point(SPAWNER_SLOT, 25, 4000.0, 200.0, -5);
    run_world_frames(119);
    EXPECT_EQ(object_pool[393].state, STATE_FREE);
    run_world_frames(1);
    ObjectRecord* p = &object_pool[393];
    EXPECT_EQ(p->kind, 24);
    run_world_frames(2);
    EXPECT_DOUBLE_EQ(p->vx, -1.6);
}

// The fixed slot is taken only while it is free: a live object there is
// left as it is and the platform takes the first free slot of layer 3.
TEST_F(Area20, NegativeVariantLeavesALiveObjectInItsSlot)
{
    set_up_point(SPAWNER_SLOT, 25, 4000.0, 200.0, -5);
    ObjectRecord* car = set_up_cell(393, 27, 50, 5, 0);
    ASSERT_EQ(car->state, STATE_ACTIVE);
    run_world_frames(120);
    ASSERT_EQ(count_objects(24), 1);
    ObjectRecord* p = first_object(24);
    EXPECT_EQ(car->kind, 27);
    EXPECT_EQ(car->state, STATE_ACTIVE);
    EXPECT_EQ(car->list_a_count, 8);
    EXPECT_EQ(p->slot, OBJECT_LAYER_FIRST[3]);
    EXPECT_EQ(p->frame, 0);
    run_world_frames(2);
    EXPECT_DOUBLE_EQ(p->vx, -1.6);
}

// The wall sensor: facing from the variant mod 4, head image = the variant.
TEST_F(Area20, WallSensorHeadShowsItsVariant)
{
    for (int16_t variant : {0, 5, 10, 15}) {
        SetUp();
        ObjectRecord* o = set_up_point(SPAWNER_SLOT, 26, 500.0, 200.0, variant);
        ASSERT_EQ(o->state, STATE_ACTIVE) << variant;
        EXPECT_EQ(o->angle, (variant % 4) * 256) << variant;
        EXPECT_EQ(o->hp, 4);
        EXPECT_EQ(o->step, variant);
        PartRecord* head = list_b_part(o, 0);
        EXPECT_EQ(head->kind, 17);
        EXPECT_EQ(head->aux_i4, variant) << variant;   // the image it was attached with
    }
}

TEST_F(Area20, EightWheeledCarIsStillScenery)
{
    ObjectRecord* o = set_up_cell(SPAWNER_SLOT, 27, 50, 5, 3);
    EXPECT_DOUBLE_EQ(o->y, 5 * 32 + 16.0 - 16.0);
    EXPECT_EQ(o->list_a_count, 8);
    EXPECT_EQ(o->obj_class, CLASS_CRUSHABLE);
    EXPECT_EQ(o->map_half_w, 192);
    EXPECT_EQ(o->body_down, 40);
    EXPECT_EQ(o->solid_index, -1);
    EXPECT_EQ(map_collision[5][50], 0);
    int16_t phase = list_a_part(o, 5)->roll_phase;
    run_world_frames(30);
    EXPECT_EQ(list_a_part(o, 5)->roll_phase, phase);
    EXPECT_DOUBLE_EQ(list_a_part(o, 5)->x, o->x + 69.0);
    EXPECT_DOUBLE_EQ(o->x, 50 * 32 + 16.0);
}

}  // namespace
