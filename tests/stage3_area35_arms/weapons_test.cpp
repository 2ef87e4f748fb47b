// Area 35 boss parts: weak point, laser emitters, cannons, bomb launcher and
// guns, run through update_part on a stand-in body whose phase the tests set.
#include <gtest/gtest.h>

#include <cmath>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/stage3/area35.h"
#include "player/indicators.h"
#include "player/player.h"
#include "support/hazards_world.h"
#include "support/world.h"

namespace {

constexpr int32_t BODY_SLOT = 400;

class Area35Weapons : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_hazard_world(60, 40);
        fill_row(HAZARD_FLOOR_ROW, 0, 59, 0);
        area_number = 35;
        standard_set = 2;
        difficulty = 1;
        area_cleared = 0;
        ride_mode = 0;
        view_offset_x = 0.0;
        view_offset_y = 0.0;
        area_scratch_a[0] = area_scratch_a[1] = -1.0;
        area_scratch_b[0] = area_scratch_b[1] = -1.0;
        place_player(320.0, 380.0);
        game_srand(1);
        body = make_object(BODY_SLOT, 320.0, 150.0);
        body->awareness = 0;
    }
    void TearDown() override { reset_hazard_world(40, 10); }

    PartRecord* attach(int index, int32_t kind, int16_t list_pos, double dx, double dy)
    {
        PartRecord* p = make_part(index, body, body->x + dx, body->y + dy);
        p->kind = kind;
        p->list_pos = list_pos;
        p->offset_x = dx;
        p->offset_y = dy;
        p->state = STATE_NEW;
        update_part(p);
        return p;
    }

    ObjectRecord* body = nullptr;
};

void run(PartRecord* p, int frames)
{
    for (int i = 0; i < frames; i++) {
        update_part(p);
        update_enemy_bullets(0, ENEMY_BULLET_POOL_SIZE);
    }
}

// One frame of the cannon with the bullet pool emptied first: each shot it
// fires leaves the muzzle, 37 out along the cannon; the shots fired.
int32_t cannon_frame(PartRecord* p)
{
    for (auto& b : enemy_bullet_pool) b.state = STATE_FREE;
    update_part(p);
    int32_t shots = 0;
    for (auto& b : enemy_bullet_pool) {
        if (b.state == STATE_FREE || b.kind != 3) continue;
        const double dx = b.x - p->x, dy = b.y - (p->y + p->body_dy);
        EXPECT_NEAR(std::hypot(dx, dy), 37.0, 1e-9) << "muzzle distance";
        const double steps = std::atan2(dy, dx) * 512.0 / M_PI;
        EXPECT_NEAR(wrap_angle_f(steps), (int32_t)p->base_angle, 1e-6) << "muzzle bearing";
        shots++;
    }
    update_enemy_bullets(0, ENEMY_BULLET_POOL_SIZE);
    return shots;
}

int32_t count_bullets(int32_t kind)
{
    int32_t n = 0;
    for (auto& b : enemy_bullet_pool)
        if (b.state != STATE_FREE && b.kind == kind) n++;
    return n;
}

EnemyBulletRecord* find_bullet(int32_t kind)
{
    for (auto& b : enemy_bullet_pool)
        if (b.state != STATE_FREE && b.kind == kind) return &b;
    return nullptr;
}

TEST_F(Area35Weapons, WeakPointIsRevealedInCombatAndItsDeathKillsTheBody)
{
    body->step = AREA35_PHASE_LEAP;
    PartRecord* p = attach(10, AREA35_PART_WEAK_POINT, AREA35_B_WEAK_POINT, 0, 56);
    EXPECT_EQ(p->hp, 24000);
    EXPECT_EQ(p->score, 15400);
    EXPECT_EQ(p->contact, 1);   // hurts on contact, guards nothing
    EXPECT_EQ(p->blend, 1);     // drawn added
    EXPECT_EQ(p->blend_param, 255);
    run(p, 5);
    EXPECT_EQ(p->hit_mode, HIT_NEITHER);
    EXPECT_EQ(p->image, -1);
    body->step = AREA35_PHASE_FIRE;
    run(p, 1);
    EXPECT_EQ(p->hit_mode, HIT_TOUCH_AND_SHOT);
    EXPECT_EQ(p->aux_s1, 1);
    int32_t signs = 0;
    for (auto& ind : info_indicators) signs += ind.kind == INFO_TARGET && ind.part == p;
    EXPECT_EQ(signs, 1);
    // Revealed, it glows through images 0-3, one every 3 frames.
    bool seen[4] = {};
    for (int32_t f = 0; f < 24; f++) {
        run(p, 1);
        ASSERT_GE(p->image, 0);
        ASSERT_LE(p->image, 3);
        seen[p->image] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]) << "weak point glow images";

    p->state = STATE_DYING;   // as the damage path leaves it
    update_part(p);
    EXPECT_EQ(body->die_flag, 1);
    EXPECT_EQ(p->state, STATE_FREE);
}

TEST_F(Area35Weapons, EmitterRunsGuideRealBeamTurnHoldAndCountDown)
{
    body->step = AREA35_PHASE_LASERS;
    PartRecord* p = attach(11, AREA35_PART_EMITTER, AREA35_B_EMITTER_LEFT, -130, -72);
    p->angle = p->base_angle = 512.0;
    p->aux_s1 = AREA35_LASER_START;
    run(p, 1);
    EnemyBulletRecord* guide = find_bullet(16);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->beam_width, 2);
    run(p, 50);   // the count reaches 90: the real beam, and the guide goes
    EXPECT_EQ(p->aux_i4, 1);
    run(p, 2);
    ASSERT_EQ(count_bullets(16), 1);
    EXPECT_EQ(find_bullet(16)->beam_width, 32);
    EXPECT_DOUBLE_EQ(area_scratch_a[0], -1.0);

    // Waits at 80 until it points down, then holds at 48 through the phase.
    int frames = 0;
    while (p->aux_s1 != AREA35_LASER_HOLD && frames++ < 300) run(p, 1);
    EXPECT_DOUBLE_EQ(p->angle, 256.0);
    // Down to 80 in 6 more frames, then from 512 to 256 at 3 a frame.
    EXPECT_EQ(frames, 6 + 86) << "emitter turn";
    run(p, 100);
    EXPECT_EQ(p->aux_s1, AREA35_LASER_HOLD);
    EXPECT_DOUBLE_EQ(area_scratch_a[0], p->x);
    EXPECT_GE(area_scratch_b[0], 0.0);

    body->step = 3;
    run(p, 46);   // the count reaches 2: the beam vanishes in two frames
    ASSERT_NE(find_bullet(16), nullptr);
    EXPECT_EQ(find_bullet(16)->state, STATE_DYING);
    run(p, 2);
    EXPECT_EQ(count_bullets(16), 0);
    EXPECT_DOUBLE_EQ(area_scratch_b[0], -1.0);
    EXPECT_EQ(p->aux_s1, 0);
    run(p, 10);
    EXPECT_DOUBLE_EQ(area_scratch_a[0], -1.0);
    EXPECT_DOUBLE_EQ(p->angle, 256.0 + 10 * 5.0);   // turning back to rest at 512, 5 a frame
}

TEST_F(Area35Weapons, EmitterFiresNoBeamOnceTheAreaIsCleared)
{
    body->step = AREA35_PHASE_LASERS;
    PartRecord* p = attach(11, AREA35_PART_EMITTER, AREA35_B_EMITTER_RIGHT, 130, -72);
    area_cleared = 1;
    p->aux_s1 = AREA35_LASER_START;
    run(p, 60);
    EXPECT_EQ(count_bullets(16), 0);
    EXPECT_EQ(p->aux_i4, 1);
}

// Each gun (list B 13-18: upper, middle, lower; left, right) fires along
// the angle of the body's salvo pattern 1-7, 32 frames after its trigger.
TEST_F(Area35Weapons, GunFiresAlongThePatternAngle33FramesAfterItsTrigger)
{
    const int16_t angles[7][6] = {
        {384, 128, 384, 128, 384, 128}, {448, 192, 384, 128, 320, 64},
        {320, 192, 384, 128, 448, 64},  {448, 128, 384, 128, 384, 64},
        {384, 64, 384, 128, 448, 128},  {384, 128, 384, 128, 384, 128},
        {320, 192, 384, 128, 448, 64},
    };
    for (int32_t pattern = 1; pattern <= 7; pattern++) {
        for (int16_t gun = 0; gun < 6; gun++) {
            SCOPED_TRACE(testing::Message() << "pattern " << pattern << ", gun B" << 13 + gun);
            SetUp();
            body->counter_c = pattern;
            PartRecord* p = attach(20, AREA35_PART_GUN, (int16_t)(13 + gun), 0, 5);
            p->aux_s1 = 1;
            run(p, 31);
            EXPECT_EQ(count_bullets(17), 0);
            EXPECT_GT(p->blend_param, 200);
            run(p, 1);
            EnemyBulletRecord* b = find_bullet(17);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->angle, angles[pattern - 1][gun]);
            EXPECT_EQ(p->aux_s1, 0);
            run(p, 3);
            EXPECT_LT(p->blend_param, 255);   // the glow fades between shots
        }
    }
}

TEST_F(Area35Weapons, LauncherDropsABombAtCount32AndResets)
{
    body->step = AREA35_PHASE_FIRE;
    PartRecord* p = attach(13, AREA35_PART_LAUNCHER, AREA35_A_LAUNCHER, 0, 84);
    EXPECT_EQ(p->score, 8000);
    int frames = 0;
    while (count_bullets(18) == 0 && frames++ < 400) run(p, 1);
    ASSERT_EQ(count_bullets(18), 1);
    EXPECT_EQ(p->aux_s1, 32);
    EXPECT_DOUBLE_EQ(p->recoil, 8.5);   // kicked back 9, eased 0.5 that frame
    EXPECT_DOUBLE_EQ(p->angle, 256.0);
    run(p, 16);
    EXPECT_EQ(p->aux_s1, 0);

    // No bomb outside phase 0.
    body->step = 2;
    for (auto& b : enemy_bullet_pool) b.state = STATE_FREE;
    run(p, 400);
    EXPECT_EQ(count_bullets(18), 0);
}

TEST_F(Area35Weapons, CannonFiresSixShotPatternThenIsShotOff)
{
    body->step = AREA35_PHASE_FIRE;
    PartRecord* p = attach(11, AREA35_PART_CANNON, AREA35_A_CANNON_LEFT, -60, 77);
    EXPECT_EQ(p->hp, 5200);
    int frames = 0;
    while (p->bend == 0 && frames++ < 400) run(p, 1);
    ASSERT_NE(p->bend, 0);
    EXPECT_EQ(p->mirror_angle, 1);
    // The pattern finishes even when phase 0 ends.
    body->step = 1;
    frames = 0;
    // Each shot leaves the muzzle, 37 out along the cannon, and kicks it
    // back by 6 (eased by 0.5 that frame).
    while (p->bend != 0 && frames++ < 400) {
        if (cannon_frame(p) > 0) {
            EXPECT_DOUBLE_EQ(p->recoil, 5.5);
        }
    }
    EXPECT_EQ(p->aux_i3, 6);
    EXPECT_EQ(p->bend, 0);

    p->state = STATE_DYING;
    update_part(p);
    EXPECT_EQ(p->state, 4);
    EXPECT_EQ(p->image, 1);
}

// The second pattern swings out to 448 and fires while it sweeps back
// down: each shot still leaves the muzzle 37 out along the cannon.
TEST_F(Area35Weapons, CannonSweepingPatternFiresFromTheMuzzle)
{
    body->step = AREA35_PHASE_FIRE;
    PartRecord* p = attach(11, AREA35_PART_CANNON, AREA35_A_CANNON_LEFT, -60, 77);
    p->mirror_angle = 1;
    int frames = 0;
    while (p->bend == 0 && frames++ < 400) run(p, 1);
    ASSERT_EQ(p->mirror_angle, 2);
    int32_t slanted = 0;
    frames = 0;
    while (p->bend != 0 && frames++ < 400) {
        int32_t shots = cannon_frame(p);
        if (std::fabs(p->base_angle - 256.0) > 16.0) slanted += shots;   // off straight down
    }
    EXPECT_GT(slanted, 0);
}

// Before the first salvo the body's pattern word is still 0: the guns keep
// the angle they were attached with instead of reading outside the table.
TEST_F(Area35Weapons, GunKeepsItsMountAngleBeforeTheFirstPattern)
{
    body->counter_c = 0;
    PartRecord* p = attach(20, AREA35_PART_GUN, 13, 0, 5);
    p->angle = 384.0;
    p->aux_s1 = 1;
    run(p, 32);
    EnemyBulletRecord* b = find_bullet(17);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->angle, 384);
    EXPECT_DOUBLE_EQ(p->angle, 384.0);
}

}  // namespace
