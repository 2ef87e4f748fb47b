// Area 10's moving lifts and the spawner that sends them.
#include <vector>

#include "core/balance.h"
#include "core/objects.h"
#include "core/progress.h"
#include "player/player.h"
#include "stage1_lifts/lifts_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

// Each test starts in area 10 with the player placed at (100, 200), far left of the spawner's x of
// 3000.
class Area10 : public LiftWorld {
protected:
    void SetUp() override
    {
        LiftWorld::SetUp();
        enter_area(10);
        place_player(100, 200);
    }
};

// The x of the lifts alive, from the newest to the oldest.
std::vector<double> lift_xs()
{
    std::vector<double> xs;
    // Only active kind-24 objects from layer 3's first slot to the pool's end count; inserting
    // each one at the front reverses slot order, so the highest slot comes first.
    for (int32_t s = OBJECT_LAYER_FIRST[3]; s < OBJECT_POOL_SIZE; s++)
        if (object_pool[s].state == STATE_ACTIVE && object_pool[s].kind == 24)
            xs.insert(xs.begin(), object_pool[s].x);
    return xs;
}

TEST_F(Area10, LiftsComeEvenlySpacedOnEveryDifficulty)
{
    struct Case {
        int16_t difficulty;
        int32_t interval;
        double speed;
    };
    // Interval times speed is 320 in every case (200 x 1.6 and 100 x 3.2), so the spacing checked
    // below is the same on every difficulty.
    const Case cases[] = {{DIFFICULTY_EASY, 200, 1.6},
                          {DIFFICULTY_NORMAL, 200, 1.6},
                          {DIFFICULTY_HARD, 100, 3.2},
                          {DIFFICULTY_INSANE, 100, 3.2}};
    for (const Case& c : cases) {
        SetUp();
        difficulty = c.difficulty;
        ObjectRecord* spawner = spawn_at(10, 26, 3000, 300, 0);
        run_world_frames(c.interval);
        SCOPED_TRACE(c.difficulty);
        EXPECT_TRUE(lift_xs().empty());
        // The first lift comes on frame interval + 1, not on the interval's last frame.
        run_world_frames(1);
        ASSERT_EQ(lift_xs().size(), 1u);
        // Two more intervals bring two more lifts; xs[0] is the newest, so each difference is how
        // far the older lift has moved ahead.
        run_world_frames(2 * c.interval);
        std::vector<double> xs = lift_xs();
        ASSERT_EQ(xs.size(), 3u);
        EXPECT_NEAR(xs[1] - xs[0], 320.0, 1e-9);
        EXPECT_NEAR(xs[2] - xs[1], 320.0, 1e-9);
        const ObjectRecord* lift = &object_pool[OBJECT_LAYER_FIRST[3]];
        EXPECT_DOUBLE_EQ(lift->vx, c.speed);
        EXPECT_EQ(lift->obj_class, CLASS_SOLID);
        EXPECT_EQ(lift->map_half_w, 48);
        EXPECT_EQ(lift->map_up, 16);
        EXPECT_EQ(lift->map_down, 12);
        // known_x lags x by the last move, so the difference equals one frame's speed.
        EXPECT_NEAR(lift->x - lift->known_x, c.speed, 1e-9);
        EXPECT_EQ(spawner->state, STATE_ACTIVE);
    }
}

TEST_F(Area10, SpawnerStopsAfterSectionFourAndLiftsGoOn)
{
    spawn_at(10, 26, 3000, 300, 0);
    run_world_frames(201);
    ASSERT_EQ(lift_xs().size(), 1u);
    // Section 4 still keeps the spawner; section 5 frees it on the next frame.
    spawn_wave = 4;
    run_world_frames(1);
    EXPECT_EQ(object_pool[10].state, STATE_ACTIVE) << "it still sends lifts in section four";
    spawn_wave = 5;
    run_world_frames(1);
    EXPECT_EQ(object_pool[10].state, STATE_FREE);
    double x = lift_xs()[0];
    run_world_frames(400);
    ASSERT_EQ(lift_xs().size(), 1u);
    // 400 frames at 1.6 is 640 px: the lift already out keeps moving after its spawner is gone.
    EXPECT_NEAR(lift_xs()[0], x + 400 * 1.6, 1e-6);
}

TEST_F(Area10, LiftVanishesPastItsEnd)
{
    // Set up at 4470 it is already past its end and is freed on its first frame; the next case
    // puts the limit between 4463.2 and 4464.8.
    ObjectRecord* far = set_up_at(400, 24, 4470, 300);
    ASSERT_EQ(far->state, STATE_ACTIVE);
    run_object(far, 1);
    EXPECT_EQ(far->state, STATE_FREE);
    // From 4460 at 1.6 a frame: 4463.2 after two moves, 4464.8 after three.
    ObjectRecord* near = set_up_at(401, 24, 4460, 300);
    run_object(near, 2);
    EXPECT_EQ(near->state, STATE_ACTIVE);
    run_object(near, 1);
    EXPECT_EQ(near->state, STATE_FREE);
}

}  // namespace
