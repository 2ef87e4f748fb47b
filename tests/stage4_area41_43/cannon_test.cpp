// The cannons of the area-38 wall: hidden until the fight, sliding out,
// firing as their type, coming back as the next type when destroyed, and
// going with the wall.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/balance.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "support/area38_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t WALL = 32;
constexpr int WALL_SLOT = 200;
// The cannons' frame counts scaled by difficulty: normal on the blended row
// takes entry 2's factor 1495 (160 frames make 239, truncated).
constexpr int32_t TWIN_PERIOD = 239, TWIN_BEAT = 149;      // 160, 100
constexpr int32_t SWEEP_PERIOD = 284, SWEEP_BEAT = 171;    // 190, 115
constexpr int32_t BEAM_PERIOD = 313;                       // 210

class Area38Cannon : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_area38_world();
        clear_bullet_pool();
        spawn_wave = 2;
        scroll_limit_bottom = 960;
        view_offset_x = -4400;
        view_offset_y = -300;
        place_player(4600, 600);
        wall = new_area38_object(WALL_SLOT, WALL, 150 * 32, 15 * 32, 0);
        run_object(wall);
    }
    PartRecord* cannon(int i) { return &part_pool[wall->list_a[i]]; }
    // Leaves only cannon i on the wall.
    PartRecord* only_cannon(int i)
    {
        for (int k = 0; k < 3; k++)
            if (k != i) cannon(k)->state = STATE_FREE;
        return cannon(i);
    }
    // Runs the wall until cannon i is out of it; false when it never comes.
    bool run_until_out(int i, int limit = 1000)
    {
        for (int f = 0; f < limit && cannon(i)->bend == 0; f++) run_object(wall);
        return cannon(i)->bend == 1;
    }
    static std::vector<EnemyBulletRecord*> bullets(int32_t kind)
    {
        std::vector<EnemyBulletRecord*> found;
        for (EnemyBulletRecord& b : enemy_bullet_pool)
            if (b.state != STATE_FREE && b.kind == kind) found.push_back(&b);
        return found;
    }
    ObjectRecord* wall = nullptr;
};

TEST_F(Area38Cannon, HiddenUntilTheFightThenSlidesOutAndCanBeShot)
{
    PartRecord* c = cannon(0);
    EXPECT_EQ(c->hp, 2080);
    EXPECT_EQ(c->score, 4500);
    run_object(wall, 100);
    EXPECT_DOUBLE_EQ(c->offset_x, 0.0);
    EXPECT_EQ(c->hit_mode, HIT_NEITHER);
    EXPECT_EQ(c->bend, 0);

    spawn_wave = 3;
    int frames = 0;
    while (c->bend == 0 && frames < 200) {
        run_object(wall);
        frames++;
        EXPECT_EQ(c->hit_mode, c->offset_x <= -96.0 ? HIT_TOUCH_AND_SHOT : HIT_NEITHER)
            << c->offset_x;
    }
    EXPECT_EQ(frames, 68);  // 135 px at 2 a frame, at once for a fresh cannon
    EXPECT_DOUBLE_EQ(c->offset_x, -135.0);
    EXPECT_EQ(c->ticks, 1);
    for (int i = 1; i < 3; i++) EXPECT_EQ(cannon(i)->bend, 1);
}

TEST_F(Area38Cannon, TwinGunFiresSixPairsOnItsBeatAimedIntoTheLeftHalf)
{
    PartRecord* c = only_cannon(0);
    spawn_wave = 3;
    ASSERT_TRUE(run_until_out(0));
    const int32_t period = TWIN_PERIOD;
    std::vector<int32_t> volleys;
    int32_t first_volley_tick = -1;
    for (int f = 0; f < period; f++) {
        int32_t trigger = c->aux_s1;
        size_t before = bullets(1).size();
        run_object(wall);
        size_t made = bullets(1).size() - before;
        if (made == 0) continue;
        if (volleys.empty()) first_volley_tick = c->ticks;
        EXPECT_EQ(made, 2u);
        EXPECT_DOUBLE_EQ(c->recoil, 6.0 - 0.5);  // eased once after the routine
        volleys.push_back(trigger + 1);
        // The pair leaves side by side, 6 either side of the barrel's line.
        std::vector<EnemyBulletRecord*> pair = bullets(1);
        EnemyBulletRecord* a = pair[pair.size() - 2];
        EnemyBulletRecord* b = pair[pair.size() - 1];
        EXPECT_NEAR(std::hypot(a->x - b->x, a->y - b->y), 12.0, 1e-6) << "twin shots' spacing";
        EXPECT_DOUBLE_EQ(a->base_speed, 2.1);
        EXPECT_DOUBLE_EQ(b->base_speed, 2.1);
    }
    EXPECT_EQ(volleys, (std::vector<int32_t>{35, 40, 45, 50, 55, 60}));
    EXPECT_EQ(first_volley_tick % period, TWIN_BEAT + 34) << "twin gun's beat";
    EXPECT_EQ(c->aux_s1, 0);
    // The player below and left of the cannon: the aim stays in the left half.
    EXPECT_GE(c->base_angle, 384.0);
    EXPECT_LE(c->base_angle, 640.0);

    // Behind the wall the aim is held at the arc's end.
    place_player(5400, 400);
    run_object(wall, 100);
    EXPECT_DOUBLE_EQ(c->base_angle, 640.0) << "up and right: held at the upper end, up-left";
}

// The sweeping gun swings 64 above its aim while idle, then on its beat
// sweeps down to 64 below, a shot every 20 frames (by difficulty).
TEST_F(Area38Cannon, SweepingGunSwingsUpThenFiresAsItSweepsDown)
{
    PartRecord* c = only_cannon(0);
    c->image = 1;
    spawn_wave = 3;
    ASSERT_TRUE(run_until_out(0));
    const int32_t period = SWEEP_PERIOD;
    int32_t start_tick = -1;
    for (int f = 0; f < period && start_tick < 0; f++) {
        double swing = c->aux_d1;
        run_object(wall);
        if (c->aux_s1 != 0) {
            start_tick = c->ticks;
            EXPECT_DOUBLE_EQ(swing, 64.0) << "swung up before the sweep";
        }
    }
    ASSERT_GE(start_tick, 0);
    // The clock has stepped on once the beat frame has run.
    EXPECT_EQ(start_tick % period, SWEEP_BEAT + 1) << "sweeping gun's beat";
    std::vector<int32_t> shots;  // the sweep's count on each shot
    ASSERT_TRUE(wait_until(
        period, "the sweep never ended", [&] { return c->aux_s1 == 0; },
        [&] {
            int32_t count = c->aux_s1 + 1;
            size_t before = bullets(3).size();
            run_object(wall);
            if (bullets(3).size() == before) return;
            shots.push_back(count);
            EXPECT_DOUBLE_EQ(bullets(3).back()->base_speed, 1.9);
        }));
    // Down from 64 to -64 at 1.5 / 1.495 a frame: 128 counts, a shot on each
    // 29th (20 frames scaled).
    EXPECT_EQ(shots, (std::vector<int32_t>{29, 58, 87, 116}));
    EXPECT_DOUBLE_EQ(c->aux_d1, -64.0);
}

// Idle, the guns turn toward their aim 4.8 a frame, the beam cannon 3.2.
TEST_F(Area38Cannon, EachTypeTurnsToItsAimAtItsRate)
{
    const double rates[3] = {4.8, 4.8, 3.2};
    for (int32_t type = 0; type < 3; type++) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        SetUp();
        PartRecord* c = only_cannon(0);
        c->image = type;
        spawn_wave = 3;
        ASSERT_TRUE(run_until_out(0));
        place_player(c->x - 400.0, c->y);  // level: aim 512
        c->base_angle = 420.0;
        run_object(wall);
        EXPECT_NEAR(c->base_angle - 420.0, rates[type], 1e-9) << "type " << type;
    }
}

TEST_F(Area38Cannon, DestroyedCannonReturnsAsTheNextTypeAfterHiding)
{
    spawn_wave = 3;
    ASSERT_TRUE(run_until_out(0));
    const int32_t next[3] = {1, 2, 0};
    for (int32_t type = 0; type < 3; type++) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        PartRecord* c = cannon(0);
        c->image = type;
        damage_part(c, 5000);
        EXPECT_EQ(c->state, STATE_DYING);
        run_object(wall);
        EXPECT_EQ(c->state, STATE_ACTIVE);
        EXPECT_EQ(c->image, next[type]);
        EXPECT_EQ(c->hp, 2080);
        EXPECT_DOUBLE_EQ(c->offset_x, 0.0);
        EXPECT_EQ(c->bend, 0);
        run_object(wall, 399);
        EXPECT_DOUBLE_EQ(c->offset_x, 0.0);  // hidden for 400 frames
        ASSERT_TRUE(run_until_out(0, 80));
    }
}

// The beam cannon's count runs down past 0 on its fast end; it must come
// back to rest and fire again on its next beat.
TEST_F(Area38Cannon, BeamCannonChargesFiresAndFiresAgain)
{
    PartRecord* c = only_cannon(0);
    c->image = 2;
    spawn_wave = 3;
    ASSERT_TRUE(run_until_out(0));
    const int32_t period = BEAM_PERIOD;
    std::vector<int32_t> lines, beams;
    int32_t beam_frames = 0;
    for (int f = 0; f < 3 * period; f++) {
        run_object(wall);
        if (c->aux_i4 == 1 && lines.size() <= 1 && beams.size() <= 1) beam_frames++;
        for (EnemyBulletRecord* b : bullets(9)) {
            if (b->state != STATE_NEW) continue;
            EXPECT_EQ(b->owner, c);
            EXPECT_DOUBLE_EQ(b->work_j, 24.0);
            (b->work_a == 0 ? lines : beams).push_back(c->ticks);
            b->state = STATE_FREE;
        }
        EXPECT_GE(c->aux_s1, 0);
    }
    ASSERT_GE(lines.size(), 2u);
    ASSERT_EQ(beams.size(), lines.size());
    EXPECT_EQ(lines[1] - lines[0], period);
    // Its 120-frame charge eased on normal: 120 x 19 / 14 = 162, less 50.
    EXPECT_EQ(beams[0] - lines[0], 162 - 50);
    // From 50 the count runs down 1 a frame, then 3 a frame from 40.
    EXPECT_EQ(beam_frames, 23) << "frames the beam fires";
}

TEST_F(Area38Cannon, CannonsGoWhenTheWallBursts)
{
    spawn_wave = 3;
    ASSERT_TRUE(run_until_out(0));
    area_event_state = 2;
    run_object(wall);
    EXPECT_EQ(wall->state, STATE_DYING);
    for (int i = 0; i < 3; i++) EXPECT_EQ(cannon(i)->state, STATE_FREE);
    EXPECT_TRUE(bullets(1).empty());
}

}  // namespace
