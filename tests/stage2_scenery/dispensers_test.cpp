// The enemy dispensers of area 16: release schedules and kinds, the count of
// living children, the held clock, and the two stages of the third kind.
#include <gtest/gtest.h>

#include <vector>

#include "core/objects.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "front/hud.h"
#include "player/indicators.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/scenery_world.h"

struct Release {
    int32_t tick;    // the dispenser's clock on the frame of the release
    int32_t kind;
    int32_t slot;
};

// Runs the dispenser alone until it frees itself (or the frame limit) and
// lists what it released, by the clock value of the frame.
static std::vector<Release> run_dispenser(ObjectRecord* o, int32_t limit, int32_t* freed_at)
{
    std::vector<Release> out;
    *freed_at = -1;
    for (int32_t frame = 0; frame < limit && o->state != STATE_FREE; frame++) {
        int32_t tick = o->ticks;
        bool before[OBJECT_POOL_SIZE];
        for (int32_t s = 0; s < OBJECT_POOL_SIZE; s++)
            before[s] = object_pool[s].state != STATE_FREE;
        run_object(o, 1);
        for (int32_t s = 0; s < OBJECT_POOL_SIZE; s++)
            if (!before[s] && object_pool[s].state != STATE_FREE)
                out.push_back({tick, object_pool[s].kind, s});
        if (o->state == STATE_FREE) *freed_at = tick;
    }
    return out;
}

TEST(AreaSixteenDispensers, SchedulesOfTheSimpleKinds)
{
    struct Case {
        int32_t kind;
        std::vector<std::pair<int32_t, int32_t>> releases;   // (tick, kind)
        int32_t freed_at;
    };
    const Case cases[] = {
        {24, {{160, 7}, {360, 7}, {560, 10}}, 760},
        {25, {{60, 7}, {260, 7}, {460, 7}, {660, 10}}, 660},
    };
    for (const Case& c : cases) {
        reset_scenery_world(16);
        ObjectRecord* o = spawn_at(5, c.kind, 700.0, 200.0, 2);
        int32_t freed_at = 0;
        std::vector<Release> got = run_dispenser(o, 2000, &freed_at);
        ASSERT_EQ(got.size(), c.releases.size()) << c.kind;
        for (size_t i = 0; i < got.size(); i++) {
            EXPECT_EQ(got[i].tick, c.releases[i].first) << c.kind << " " << i;
            EXPECT_EQ(got[i].kind, c.releases[i].second) << c.kind << " " << i;
            EXPECT_GE(got[i].slot, OBJECT_LAYER_FIRST[2]);
            EXPECT_LT(got[i].slot, OBJECT_LAYER_RESERVE_FIRST[2]);
            const ObjectRecord& e = object_pool[got[i].slot];
            EXPECT_EQ(e.state, STATE_NEW);
            EXPECT_EQ(e.x, 700.0);
            EXPECT_EQ(e.dir_x, -1);
            EXPECT_EQ(e.push_out, -2);
            EXPECT_EQ(e.counted, 1);
        }
        EXPECT_EQ(freed_at, c.freed_at) << c.kind;
        // The dispenser counted itself until it went; its enemies still count.
        EXPECT_EQ(children_alive, (int16_t)c.releases.size()) << c.kind;
    }
}

TEST(AreaSixteenDispensers, DirectionsAndMapFlagFromTheParameter)
{
    struct Case {
        int16_t parameter;
        int16_t walk, axis;
        uint8_t map_flag;
    };
    const Case cases[] = {{0, 1, 2, 0}, {1, 0, 2, 1}, {2, -1, -2, 0}, {3, 0, -2, 1},
                          {7, 0, 0, 1}, {8, 0, 0, 0}};
    for (const Case& c : cases) {
        reset_scenery_world(16);
        ObjectRecord* o = spawn_at(5, 25, 700.0, 200.0, c.parameter);
        int32_t freed_at = 0;
        std::vector<Release> got = run_dispenser(o, 61, &freed_at);
        ASSERT_EQ(got.size(), 1u) << c.parameter;
        const ObjectRecord& e = object_pool[got[0].slot];
        EXPECT_EQ(e.dir_x, c.walk) << c.parameter;
        EXPECT_EQ(e.push_out, c.axis) << c.parameter;
        EXPECT_EQ(e.map_flag, c.map_flag) << c.parameter;
    }
}

TEST(AreaSixteenDispensers, ClearedAreaReleasesNothingButKeepsTheSchedule)
{
    reset_scenery_world(16);
    area_cleared = 1;
    ObjectRecord* o = spawn_at(5, 24, 700.0, 200.0, 0);
    int32_t freed_at = 0;
    std::vector<Release> got = run_dispenser(o, 2000, &freed_at);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(freed_at, 760);
    EXPECT_EQ(children_alive, 0);
}

TEST(AreaSixteenDispensers, MessageWindowHoldsTheClock)
{
    reset_scenery_world(16);
    ObjectRecord* o = spawn_at(5, 25, 700.0, 200.0, 0);
    run_object(o, 10);
    trapped_text_progress = 0;
    run_object(o, 30);
    trapped_text_progress = -64;
    int32_t freed_at = 0;
    std::vector<Release> got = run_dispenser(o, 100, &freed_at);
    // The clock stood still for the 30 frames of the window.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].tick, 60);
    EXPECT_EQ(o->ticks, 110);
}

// Kind 26: four releases into layer 1, a wait for the living count to fall
// to four, then (for enemies that walk left) a heavy enemy into layer 2's
// reserved top and two more into layer 1.
TEST(AreaSixteenDispensers, TwoStagesOfTheThirdKind)
{
    struct Case {
        int16_t parameter;
        bool heavy;
    };
    for (const Case& c : {Case{2, true}, Case{0, false}}) {
        reset_scenery_world(16);
        ObjectRecord* o = spawn_at(5, 26, 700.0, 200.0, c.parameter);
        int32_t freed_at = 0;
        std::vector<Release> first = run_dispenser(o, 800, &freed_at);
        ASSERT_EQ(first.size(), 4u);
        const int32_t kinds[4] = {5, 3, 5, 9};
        for (int32_t i = 0; i < 4; i++) {
            EXPECT_EQ(first[i].tick, 110 + 200 * i);
            EXPECT_EQ(first[i].kind, kinds[i]);
            EXPECT_GE(first[i].slot, OBJECT_LAYER_FIRST[1]);
            EXPECT_LT(first[i].slot, OBJECT_LAYER_RESERVE_FIRST[1]);
        }
        EXPECT_EQ(count_indicators(INFO_DANGER), 4);
        // The arrows stand 112 px to the side the enemies head to, pointing back.
        for (const InfoIndicatorRecord& r : info_indicators) {
            if (r.state == 0 || r.kind != INFO_DANGER) continue;
            EXPECT_EQ(r.x, c.heavy ? o->x - 112.0 : o->x + 112.0) << c.parameter;
            EXPECT_EQ(r.angle, c.heavy ? 0 : 512) << "arrow direction, parameter " << c.parameter;
        }
        // Five counted (itself and four): it waits, checking every 110 frames.
        std::vector<Release> idle = run_dispenser(o, 600, &freed_at);
        EXPECT_TRUE(idle.empty());
        EXPECT_EQ(o->counter_c, 0);
        children_alive = 4;
        for (InfoIndicatorRecord& r : info_indicators) r.state = 0;
        int32_t checked_at = -1;   // the clock on the frame it moved on
        for (int32_t i = 0; i < 120 && o->counter_c == 0; i++) {
            checked_at = o->ticks;
            run_object(o, 1);
        }
        ASSERT_EQ(o->counter_c, 1);
        EXPECT_EQ(checked_at, 110) << "the living count is checked on clock 110";
        EXPECT_EQ(o->phase, 0);
        std::vector<Release> second = run_dispenser(o, 800, &freed_at);
        ASSERT_EQ(second.size(), c.heavy ? 3u : 2u) << c.parameter;
        size_t n = 0;
        if (c.heavy) {
            EXPECT_EQ(second[0].tick, 180);
            EXPECT_EQ(second[0].kind, 14);
            EXPECT_GE(second[0].slot, OBJECT_LAYER_RESERVE_FIRST[2]);
            EXPECT_LT(second[0].slot, OBJECT_LAYER_FIRST[3]);
            EXPECT_EQ(object_pool[second[0].slot].counted, 1);
            EXPECT_EQ(object_pool[second[0].slot].dir_x, -1);
            n = 1;
        }
        EXPECT_EQ(second[n].kind, 3);
        EXPECT_EQ(second[n].tick, 380);
        EXPECT_EQ(second[n + 1].kind, 9);
        EXPECT_EQ(second[n + 1].tick, 580);
        EXPECT_EQ(freed_at, 580);
        // Arrows before steps 1 and 2, and before step 0 only for the heavy one.
        EXPECT_EQ(count_indicators(INFO_DANGER), c.heavy ? 3 : 2) << c.parameter;
        EXPECT_EQ(children_alive, 4 - 1 + (c.heavy ? 3 : 2));
    }
}
