// The cannons of the area-38 wall: hidden until the fight, sliding out,
// firing as their type, coming back as the next type when destroyed, and
// going with the wall.
#include <gtest/gtest.h>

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
    int32_t period = scale_by_difficulty(2, 160, 0);
    std::vector<int32_t> volleys;
    for (int f = 0; f < period; f++) {
        int32_t trigger = c->aux_s1;
        size_t before = bullets(1).size();
        run_object(wall);
        size_t made = bullets(1).size() - before;
        if (made == 0) continue;
        EXPECT_EQ(made, 2u);
        EXPECT_DOUBLE_EQ(c->recoil, 6.0 - 0.5);  // eased once after the routine
        volleys.push_back(trigger + 1);
    }
    EXPECT_EQ(volleys, (std::vector<int32_t>{35, 40, 45, 50, 55, 60}));
    EXPECT_EQ(c->aux_s1, 0);
    // The player below and left of the cannon: the aim stays in the left half.
    EXPECT_GE(c->base_angle, 384.0);
    EXPECT_LE(c->base_angle, 640.0);

    // Behind the wall the aim is held at the arc's end.
    place_player(5400, 400);
    run_object(wall, 100);
    EXPECT_TRUE(c->base_angle == 640.0 || c->base_angle == 384.0) << c->base_angle;
}

TEST_F(Area38Cannon, DestroyedCannonReturnsAsTheNextTypeAfterHiding)
{
    spawn_wave = 3;
    ASSERT_TRUE(run_until_out(0));
    const int32_t next[3] = {1, 2, 0};
    for (int32_t type = 0; type < 3; type++) {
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
    int32_t period = scale_by_difficulty(2, 210, 0);
    std::vector<int32_t> lines, beams;
    for (int f = 0; f < 3 * period; f++) {
        run_object(wall);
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
    EXPECT_EQ(beams[0] - lines[0], ease_for_low_difficulty(120) - 50);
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
