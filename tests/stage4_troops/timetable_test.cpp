#include <gtest/gtest.h>

#include <vector>

#include "core/game_state.h"
#include "core/objects.h"
#include "core/progress.h"
#include "support/world.h"

namespace {

constexpr int CONTROLLER_SLOT = 300;

struct Released {
    int32_t kind;
    double x, y;
    int32_t frame;  // the controller's frame of the wave it came out on
};

class Timetable : public ::testing::Test {
protected:
    ObjectRecord* c = nullptr;
    std::vector<Released> released;

    void SetUp() override
    {
        reset_world(40, 12);
        area_number = 37;
        area_cleared = 0;
        children_alive = 0;
        place_player(320.0, 300.0);
        c = make_object(CONTROLLER_SLOT, 320.0, 200.0);
        c->state = STATE_NEW;
        c->kind = 30;
        c->cull_margin = -1.0;
    }
    void TearDown() override
    {
        area_cleared = 0;
        children_alive = 0;
    }

    // Runs the controller for a frame and takes note of (and removes) what
    // it released, as if those enemies lived on until kill_released().
    void frame()
    {
        int32_t tick = c->ticks;
        update_object(c, CONTROLLER_SLOT);
        for (int s = OBJECT_LAYER_FIRST[2]; s < OBJECT_LAYER_FIRST[3]; s++) {
            ObjectRecord* o = &object_pool[s];
            if (s == CONTROLLER_SLOT || o->state != STATE_NEW) continue;
            EXPECT_EQ(o->counted, 1);
            EXPECT_EQ(o->angle, 0);
            EXPECT_EQ(o->frame, 0);
            released.push_back({o->kind, o->x, o->y, tick});
            o->state = STATE_FREE;
        }
    }
    void run(int frames)
    {
        for (int i = 0; i < frames; i++) frame();
    }
    // Every released enemy is gone: only the controller is counted.
    void kill_released() { children_alive = 1; }
    // What was released, in order: kind, place and frame of the wave.
    void expect_released(const std::vector<Released>& expected, size_t from = 0)
    {
        ASSERT_EQ(released.size(), from + expected.size());
        for (size_t i = 0; i < expected.size(); i++) {
            const Released& r = released[from + i];
            EXPECT_EQ(r.kind, expected[i].kind) << "release " << i;
            EXPECT_EQ(r.x, expected[i].x) << "release " << i;
            EXPECT_EQ(r.y, expected[i].y) << "release " << i;
            EXPECT_EQ(r.frame, expected[i].frame) << "release " << i;
        }
    }
};

TEST_F(Timetable, WavesReleaseOnTheirFramesAndWaitForTheKills)
{
    frame();
    EXPECT_EQ(children_alive, 1);
    EXPECT_EQ(c->hit_mode, HIT_NEITHER);
    run(400);
    // Wave A, then the wait while its four gunships live.
    expect_released({{7, 352, 104, 60}, {7, 2016, 104, 120}, {10, 352, 104, 240},
                     {10, 2016, 104, 300}});
    EXPECT_EQ(c->step, 1);
    EXPECT_EQ(children_alive, 5);

    kill_released();
    released.clear();
    frame();  // the wait ends: wave B counts from here
    EXPECT_EQ(c->step, 2);
    EXPECT_EQ(c->ticks, 1);
    run(700);
    expect_released({{7, 352, 40, 120}, {10, 224, 168, 180}, {7, 96, 40, 240},
                     {10, 2016, 40, 241}, {7, 2144, 168, 300}, {10, 224, 168, 420},
                     {7, 96, 40, 480}, {10, 2016, 40, 481}, {7, 2144, 168, 540},
                     {10, 2272, 40, 600}});
    EXPECT_EQ(c->step, 3);

    kill_released();
    released.clear();
    run(2);
    // Wave C opens with the troop ship at the controller itself.
    expect_released({{29, 320, 200, 1}});
    run(1000);
    expect_released({{7, 352, 168, 660}, {7, 2016, 168, 720}, {10, 352, 168, 840},
                     {10, 2016, 168, 900}}, 1);
    EXPECT_EQ(c->step, 5);

    // The boss comes 60 frames after the last wait; the controller leaves two
    // frames later and takes its own count back.
    kill_released();
    released.clear();
    frame();
    EXPECT_EQ(c->step, 6);
    run(59);
    EXPECT_TRUE(released.empty());
    frame();
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].kind, 25);
    EXPECT_EQ(released[0].x, 960.0);
    EXPECT_EQ(released[0].y, 200.0);
    EXPECT_EQ(c->state, STATE_ACTIVE);
    run(2);
    EXPECT_EQ(c->state, STATE_FREE);
    EXPECT_EQ(children_alive, 1);  // the boss stays counted
}

// While the area is cleared the releases are skipped, not delayed; the wave
// still ends on its frame and the wait still runs.
TEST_F(Timetable, ClearedAreaSkipsReleases)
{
    area_cleared = 1;
    run(303);
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(c->step, 1);
    area_cleared = 0;
    run(50);
    EXPECT_EQ(c->step, 2);  // only the controller counted: the wait is over at once
    EXPECT_TRUE(released.empty());
}

// A released enemy that never dies holds the controller in its wait.
TEST_F(Timetable, WaitHoldsWhileAnEnemyLives)
{
    run(303);
    children_alive = 2;
    run(2000);
    EXPECT_EQ(c->step, 1);
    EXPECT_EQ(released.size(), 4u);
}

}  // namespace
