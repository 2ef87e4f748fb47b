// The flying boss of area 8: set-up where the map put it, the fixed band and
// its turn-back headings before and after the scaffold event, the capped
// hover height, the wreck falling to the ground; and the shared body under
// the area-4 configuration flying frame for frame like the area-4 boss.
#include <limits>
#include <vector>

#include "core/dispatch_stage1.h"
#include "core/hits.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "enemies/stage1/flying_boss.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "stage1_bridges/bridges_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t BOSS = 25;
constexpr int32_t BOSS_SLOT = 200;

class FlyingBoss : public BridgeWorld {
protected:
    void SetUp() override
    {
        BridgeWorld::SetUp();
        enter_area(8);
        widen_world(220, 30);
    }
    ObjectRecord* boss_at(double x, double y)
    {
        ObjectRecord* o = spawn_at(BOSS_SLOT, BOSS, x, y, 0);
        run_world_frame();
        return o;
    }
};

TEST_F(FlyingBoss, SetUpKeepsTheMapPosition)
{
    ObjectRecord* o = boss_at(5800, 200);
    ASSERT_EQ(o->state, STATE_ACTIVE);
    EXPECT_DOUBLE_EQ(o->x, 5800.0);
    EXPECT_DOUBLE_EQ(o->aux_d1, 5800.0);
    EXPECT_EQ(o->hp, 4100);
    EXPECT_EQ(o->score, 6400);
    EXPECT_EQ(o->list_a_count, 3);
    EXPECT_EQ(o->list_b_count, 4);
    EXPECT_DOUBLE_EQ(o->angle_f, 256.0);
}

// Leaving the band it brakes and turns back: diagonally until the scaffold
// event, level after it.
TEST_F(FlyingBoss, TurnBackHeadingsFollowTheEvent)
{
    struct Case {
        int16_t event;
        double x, heading, turned;
    };
    const Case cases[] = {
        {-1, 6100, 0, 640}, {0, 6100, 0, 512}, {-1, 5480, 512, 896}, {0, 5480, 512, 0}};
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << "event " << c.event << " x " << c.x);
        area_event_state = c.event;
        place_player(5800, 900);
        ObjectRecord* o = boss_at(c.x, 300);
        o->step = 1;
        o->angle_f = c.heading;
        o->aux_d0 = 3.2;
        for (int32_t f = 0; f < 40 && o->aux_d0 > 0.0; f++) run_world_frame();
        EXPECT_DOUBLE_EQ(o->aux_d0, 0.0);
        EXPECT_DOUBLE_EQ(o->angle_f, c.turned);
    }
}

TEST_F(FlyingBoss, HoversNoHigherThanItsCap)
{
    place_player(5700, 1000);
    ObjectRecord* o = boss_at(5800, 250);
    run_world_frames(100);
    // It circles its hover point (its turn is limited): on average at the cap,
    // far above the 800 that the player's height alone would give.
    double sum = 0.0;
    for (int32_t f = 0; f < 300; f++) {
        run_world_frame();
        sum += o->y;
        EXPECT_LT(o->y, 352.0 + 200.0);
        EXPECT_GE(o->x, 5504.0 - 200);
        EXPECT_LE(o->x, 6080.0 + 200);
    }
    EXPECT_NEAR(sum / 300, 352.0, 60.0);
}

// Its hover point is never higher than y 352 (a player far below would put
// it lower), and it brakes while it sinks closer than 112 above the player.
TEST_F(FlyingBoss, HoverPointCapAndBrakingAboveThePlayer)
{
    struct Case {
        double player_y;
        double boss_dy;  // from the cap, or from the player when braking
        double heading;
        double speed_after;  // -1 when only the heading is checked
    };
    const Case cases[] = {
        {1000.0, -16.0, 256.0, -1.0},  // just above the cap: keeps heading down
        {1000.0, 16.0, 768.0, -1.0},   // just below it: keeps heading up
        {700.0, -104.0, 256.0, 1.8},   // sinking within 112: brakes
        {700.0, -120.0, 256.0, 2.1},   // sinking farther above: speeds up
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << "player y " << c.player_y << " boss dy " << c.boss_dy);
        place_player(5700, c.player_y);
        ObjectRecord* o = boss_at(5800, 250);
        for (int32_t f = 0; f < 400 && o->step != 1; f++) run_world_frame();
        ASSERT_EQ(o->step, 1);
        double px = player_hit_circle_x(0), py = player_hit_circle_y(0);
        o->x = px + 64.0;
        o->y = c.speed_after < 0 ? 352.0 + c.boss_dy : py + c.boss_dy;
        o->angle_f = c.heading;
        o->aux_d0 = 2.0;
        o->vy = 1.0;
        o->phase = 10;
        run_world_frame();
        if (c.speed_after < 0) {
            EXPECT_NEAR(o->angle_f, c.heading, 1.5);
        } else {
            EXPECT_NEAR(o->aux_d0, c.speed_after, 1e-9);
        }
    }
}

// Blasts (effect kind 2) left so far; the world frame runs no effects.
static int32_t count_blasts()
{
    int32_t n = 0;
    for (const EffectRecord& e : effect_pool)
        if (e.state != 0 && e.kind == 2) n++;
    return n;
}

TEST_F(FlyingBoss, WreckFallsToTheGroundAndLeavesTheLiftAlone)
{
    lift_height = 123.0;
    ObjectRecord* o = boss_at(5800, 200);
    damage_object(o, 5000, -1, -1);
    ASSERT_EQ(o->state, STATE_DYING);
    run_world_frame();
    ASSERT_EQ(o->state, 4);
    // The fall's first frame runs on tick 0, so its blasts come on fall
    // frames 1, 5, 9, ...; it falls 0.24 x (0 + 1 + ... + (n - 1)) px in n
    // frames, which first reaches the 376 px down to y 576 at n = 57 (383.0;
    // 56 give 369.6).
    o->ticks = 0;
    std::vector<int32_t> blast_frames;
    int32_t frames = 0;
    ASSERT_TRUE(wait_until(
        200, "the wreck never reached the ground", [&] { return o->state != 4; },
        [&] {
            int32_t blasts = count_blasts();
            run_world_frame();
            frames++;
            if (o->state == 4 && count_blasts() > blasts) blast_frames.push_back(frames);
        }));
    EXPECT_EQ(frames, 57) << "fall frames until it meets the ground";
    EXPECT_EQ(blast_frames, (std::vector<int32_t>{1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 45,
                                                  49, 53}))
        << "a blast every fourth frame of the fall";
    ASSERT_EQ(o->state, 5);
    EXPECT_GE(o->y, 576.0);
    EXPECT_EQ(o->frame, -1);
    EXPECT_EQ(shake_length, 16);
    run_world_frame();
    EXPECT_EQ(o->state, STATE_FREE);
    EXPECT_EQ(se_request_count(SE_ENEMY_DEATH2), 2) << "a burst when hit, a heavy one on the ground";
    EXPECT_DOUBLE_EQ(lift_height, 123.0);
}

// The area-4 boss's own values, as its Part gives them.
const FlyingBossConfig area04_values = {
    16.0, true, -24.0, 24.0, std::numeric_limits<double>::infinity(), 120.0, true, 0.0};

struct Trace {
    double x, y, heading, speed;
    int32_t step, phase, state;
    int16_t angle;
};

// Runs a boss body alone for n frames (timers counted as the dispatcher
// does), shooting it down at frame 700, and records its flight.
template <typename Body>
static void trace_boss(Body body, Trace* out, int32_t n)
{
    ObjectRecord* o = spawn_at(BOSS_SLOT, BOSS, 3000, 300, 0);
    lift_height = 1000.0;
    for (int32_t f = 0; f < n; f++) {
        place_player(2800 + (f % 300) * 2, 700 - (f % 200));
        if (f == 700) damage_object(o, 5000, -1, -1);
        o->prev_x = o->x;
        o->prev_y = o->y;
        body(o);
        o->ticks++;
        out[f] = {o->x, o->y, o->angle_f, o->aux_d0, o->step, o->phase, o->state, o->angle};
    }
}

TEST_F(FlyingBoss, SharedBodyFliesLikeTheAreaFourBoss)
{
    constexpr int32_t N = 800;
    static Trace own[N], shared[N];
    enter_area(4);
    widen_world(220, 40);
    trace_boss([](ObjectRecord* o) { enemy_area04_kind25(o); }, own, N);
    double own_lift = lift_height;
    widen_world(220, 40);
    trace_boss([](ObjectRecord* o) { run_flying_boss(o, area04_values); }, shared, N);
    EXPECT_DOUBLE_EQ(lift_height, own_lift);
    for (int32_t f = 0; f < N; f++) {
        ASSERT_DOUBLE_EQ(shared[f].x, own[f].x) << f;
        ASSERT_DOUBLE_EQ(shared[f].y, own[f].y) << f;
        ASSERT_DOUBLE_EQ(shared[f].heading, own[f].heading) << f;
        ASSERT_DOUBLE_EQ(shared[f].speed, own[f].speed) << f;
        ASSERT_EQ(shared[f].step, own[f].step) << f;
        ASSERT_EQ(shared[f].phase, own[f].phase) << f;
        ASSERT_EQ(shared[f].state, own[f].state) << f;
        ASSERT_EQ(shared[f].angle, own[f].angle) << f;
    }
}

}  // namespace
