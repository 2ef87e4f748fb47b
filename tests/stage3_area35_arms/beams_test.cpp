// Area 35 enemy bullets: the emitter's laser beams, the shots that bounce
// between two held beams, the bomb and its ground fires, all run through
// update_enemy_bullets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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
#include "player/effects/effects.h"
#include "player/player.h"
#include "support/hazards_world.h"
#include "support/world.h"

namespace {

constexpr int32_t COLS = 60, ROWS = 40;
constexpr int32_t BOSS_SLOT = 400;
constexpr int32_t FLOOR_ROW = 20;   // solid from y 640

class Area35Beams : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_hazard_world(COLS, ROWS);
        fill_row(HAZARD_FLOOR_ROW, 0, COLS - 1, 0);
        fill_row(FLOOR_ROW, 0, COLS - 1, 1);
        area_number = 35;
        standard_set = 2;
        difficulty = 1;
        area_cleared = 0;
        ride_mode = 0;
        view_offset_x = 0.0;
        view_offset_y = -200.0;   // the view covers y 200-600
        area_scratch_a[0] = area_scratch_a[1] = -1.0;
        area_scratch_b[0] = area_scratch_b[1] = -1.0;
        place_player(1500.0, 300.0);
        game_srand(1);
    }
    void TearDown() override { reset_hazard_world(40, 10); }
};

void run_bullets(int frames = 1)
{
    for (int i = 0; i < frames; i++) update_enemy_bullets(0, ENEMY_BULLET_POOL_SIZE);
}

int32_t count_beam_bullets(int32_t kind)
{
    int32_t n = 0;
    for (auto& b : enemy_bullet_pool)
        if (b.state != STATE_FREE && b.kind == kind) n++;
    return n;
}

// An emitter part of a boss body pointing straight down at (x, 300).
struct Emitter {
    ObjectRecord* body;
    PartRecord* part;
};

Emitter make_emitter(double x, int16_t list_pos)
{
    ObjectRecord* body = make_object(BOSS_SLOT, x, 200.0);
    PartRecord* p = make_part(10, body, x, 300.0);
    p->list_pos = list_pos;
    p->base_angle = 256.0;
    p->angle = 256.0;
    p->aux_s1 = 60;
    return {body, p};
}

EnemyBulletRecord* fire_beam(Emitter e, int32_t width)
{
    EnemyBulletRecord* b = spawn_bullet(16, (int16_t)e.body->slot, BULLET_GIVEN_SPEED,
                                        BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, 40.0, 0.0, 15.0,
                                        256.0, -1.0);
    b->owner = e.part;
    b->work_j = 28.0;
    b->work_k = 0.0;
    b->work_a = width;
    run_bullets();   // set-up
    return b;
}

TEST_F(Area35Beams, RealBeamReachesTheFloorAndPublishesItsEnd)
{
    Emitter e = make_emitter(400.0, AREA35_B_EMITTER_RIGHT);
    EnemyBulletRecord* b = fire_beam(e, 32);
    EXPECT_EQ(b->beam_width, 32);
    EXPECT_EQ(b->hit_radius[0], 6);
    EXPECT_EQ(b->owner_bound, 1);
    run_bullets(20);
    EXPECT_DOUBLE_EQ(b->muzzle_x, 400.0);
    EXPECT_DOUBLE_EQ(b->muzzle_y, 328.0);
    // Traced down in steps of 16 from the muzzle, it stops on the first
    // point inside the floor (y 640 and below): 328 + 20 x 16.
    EXPECT_DOUBLE_EQ(b->beam_y, 648.0);
    EXPECT_DOUBLE_EQ(area_scratch_b[1], b->beam_y);
    EXPECT_DOUBLE_EQ(area_scratch_b[0], -1.0);
    EXPECT_GT(count_beam_bullets(8), 0);   // pulses run down the beam
}

TEST_F(Area35Beams, DamageFadesWithTheEmitterCount)
{
    struct Case {
        int16_t trigger;
        int16_t damage;
    };
    const Case cases[] = {{140, 48}, {32, 48}, {16, 24}, {8, 12}, {3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        SetUp();
        Emitter e = make_emitter(400.0, AREA35_B_EMITTER_LEFT);
        EnemyBulletRecord* b = fire_beam(e, 32);
        e.part->aux_s1 = c.trigger;
        run_bullets();
        EXPECT_EQ(b->state, STATE_ACTIVE);
        EXPECT_EQ(b->damage, c.damage);
    }
}

TEST_F(Area35Beams, BeamVanishesInTwoFramesAtCountTwo)
{
    Emitter e = make_emitter(400.0, AREA35_B_EMITTER_LEFT);
    EnemyBulletRecord* b = fire_beam(e, 32);
    run_bullets(5);
    EXPECT_GE(area_scratch_b[0], 0.0);
    e.part->aux_s1 = 2;
    run_bullets();
    EXPECT_EQ(b->state, STATE_DYING);
    run_bullets();
    EXPECT_DOUBLE_EQ(area_scratch_b[0], -1.0);
    EXPECT_EQ(b->state, STATE_DYING);
    run_bullets();
    EXPECT_EQ(b->state, STATE_FREE);
}

TEST_F(Area35Beams, RealBeamStopsAtAndHurtsThePlayerButTheGuideDoesNot)
{
    for (int32_t width : {0, 32}) {
        SCOPED_TRACE(width);
        SetUp();
        place_player(400.0, 480.0);
        player_hp = 200;
        player_invulnerable = 0;
        Emitter e = make_emitter(400.0, AREA35_B_EMITTER_LEFT);
        EnemyBulletRecord* b = fire_beam(e, width);
        run_bullets(20);
        if (width == 0) {
            EXPECT_EQ(player_hp, 200);
            EXPECT_DOUBLE_EQ(b->beam_y, 648.0);
        } else {
            EXPECT_EQ(player_hp, 200 - 48);
            // The first of the player's circles, in their order, that the
            // line x 400 meets (widened by the beam's radius, 32 / 5 = 6)
            // stops it at the point of the line nearest that circle's centre.
            double stop = -1.0;
            for (int32_t i = 0; i < PLAYER_HIT_CIRCLES && stop < 0.0; i++) {
                const double r = player_hit_radius[i] + 6.0;
                if (std::fabs(400.0 - player_hit_circle_x(i)) <= r) stop = player_hit_circle_y(i);
            }
            ASSERT_GE(stop, 0.0) << "the beam's line meets none of the player's circles";
            EXPECT_DOUBLE_EQ(b->beam_y, stop);
        }
    }
}

TEST_F(Area35Beams, GuideGoesOnceTheRealBeamIsFiredAndBeamsDieWithTheEmitter)
{
    Emitter e = make_emitter(400.0, AREA35_B_EMITTER_LEFT);
    EnemyBulletRecord* guide = fire_beam(e, 0);
    EXPECT_EQ(guide->age, 99);
    EXPECT_EQ(guide->frame, -1);
    run_bullets(3);
    EXPECT_EQ(guide->state, STATE_ACTIVE);
    e.part->aux_i4 = 1;
    run_bullets();
    EXPECT_EQ(guide->state, STATE_FREE);

    EnemyBulletRecord* beam = fire_beam(e, 32);
    run_bullets(2);
    e.part->state = STATE_FREE;
    run_bullets();
    EXPECT_EQ(beam->state, STATE_FREE);
}

TEST_F(Area35Beams, ShotsBounceOffHeldBeamsOnlyAboveTheirEnds)
{
    struct Case {
        double scratch_left;   // -1: the left beam is not held
        double y;
        bool bounces;
        int32_t passed;
    };
    const Case cases[] = {
        {100.0, 300.0, true, 0},    // above the beam's end: turns back
        {100.0, 500.0, false, 1},   // below it: slips under and passes on
        {-1.0, 300.0, false, 0},    // no beam held: flies on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        SetUp();
        area_scratch_a[0] = c.scratch_left;
        area_scratch_a[1] = 600.0;
        area_scratch_b[0] = area_scratch_b[1] = 450.0;
        EnemyBulletRecord* b = spawn_bullet(17, BOSS_SLOT, BULLET_GIVEN_SPEED,
                                            BULLET_NOT_WHEN_CLEARED, BULLET_UNARMED, 0, 130.0, c.y,
                                            3.0, 512.0, -1.0);
        ASSERT_NE(b, nullptr);
        // It leaves a trail every 5 frames.
        double lowest_x = b->x;
        std::vector<int32_t> trails;
        for (int32_t f = 0; f < 20; f++) {
            for (EffectRecord& e : effect_pool) e.state = 0;
            run_bullets();
            lowest_x = std::min(lowest_x, b->x);
            for (const EffectRecord& e : effect_pool)
                if (e.state != 0 && e.kind == 31) trails.push_back(f);
        }
        ASSERT_NE(b->state, STATE_FREE);
        EXPECT_EQ(b->vx > 0.0, c.bounces);
        EXPECT_EQ(b->work_b, c.passed);
        // On every fifth tick of the shot; frame 0 was its set-up (tick 0).
        EXPECT_EQ(trails, (std::vector<int32_t>{5, 10, 15})) << "trail beat";
        if (c.bounces) {
            // Stepping 3 left from 130, it turns back from 106: the step to
            // 103 would take it within 4 of the wall line at 100.
            EXPECT_DOUBLE_EQ(lowest_x, 106.0) << "turning point";
        }
    }
}

TEST_F(Area35Beams, BombBurstsIntoTwoGroundFires)
{
    for (uint8_t cleared : {0, 1}) {
        SCOPED_TRACE(cleared);
        SetUp();
        EnemyBulletRecord* bomb = spawn_bullet(18, BOSS_SLOT, BULLET_GIVEN_SPEED,
                                               BULLET_NOT_WHEN_CLEARED, BULLET_UNARMED, 0, 300.0,
                                               450.0, 1.0, 256.0, -1.0);
        ASSERT_NE(bomb, nullptr);
        area_cleared = cleared;
        int32_t frames = 0;
        while (bomb->state == STATE_ACTIVE || bomb->state == STATE_NEW) {
            run_bullets();
            ASSERT_LT(frames++, 200);
        }
        EXPECT_DOUBLE_EQ(bomb->y, 568.0);
        EXPECT_EQ(bomb->state, STATE_DYING);
        // Falling 118 from 1 a frame, gathering 0.08 a frame: it lands on
        // the 43rd frame after its set-up.
        EXPECT_EQ(frames, 1 + 43) << "bomb fall";
        if (cleared) {
            EXPECT_EQ(count_beam_bullets(19), 0);
            continue;
        }
        ASSERT_EQ(count_beam_bullets(19), 2);
        const double e = 2.4 * 700 / 850 * 1.25;   // 2.4 scaled on NORMAL
        double x0 = bomb->x;
        double vxs[2];
        int16_t angles[2];
        int n = 0;
        for (auto& f : enemy_bullet_pool)
            if (f.state != STATE_FREE && f.kind == 19) {
                EXPECT_DOUBLE_EQ(f.y, 568.0);
                EXPECT_DOUBLE_EQ(f.vy, 0.0);
                angles[n] = f.angle;
                vxs[n++] = f.vx;
            }
        // One runs right along 0, the other left along 512.
        EXPECT_EQ(angles[0], 0);
        EXPECT_EQ(angles[1], 512);
        EXPECT_DOUBLE_EQ(vxs[0], e);
        EXPECT_DOUBLE_EQ(vxs[1], -e);
        // The fires keep to the ground line.
        run_bullets(10);
        ASSERT_EQ(count_beam_bullets(19), 2);
        for (auto& f : enemy_bullet_pool)
            if (f.state == STATE_ACTIVE && f.kind == 19) {
                EXPECT_DOUBLE_EQ(f.y, 568.0);
                EXPECT_GT(std::fabs(f.x - x0), 8 * e);
            }
    }
}

// Only top-layer objects that shots can hit are burnt; one that outlives the
// hit blocks the rest of the beam.
TEST_F(Area35Beams, RealBeamBurnsSturdyTopLayerObjectsAndStopsAtThem)
{
    for (int16_t hit_mode : {HIT_NEITHER, HIT_TOUCH_AND_SHOT}) {
        SCOPED_TRACE(hit_mode);
        SetUp();
        ObjectRecord* target = make_object(450, 400.0, 500.0);
        raise_object_high_water(450, 0);
        target->hit_mode = hit_mode;
        target->hp = target->max_hp = 1000;
        target->hit_r[0] = 16;
        target->hit_dx[0] = target->hit_dy[0] = 0;
        target->hit_r[1] = -1;
        Emitter e = make_emitter(400.0, AREA35_B_EMITTER_LEFT);
        EnemyBulletRecord* b = fire_beam(e, 32);
        run_bullets(12);
        if (hit_mode == HIT_NEITHER) {
            EXPECT_EQ(target->hp, 1000);
            EXPECT_DOUBLE_EQ(b->beam_y, 648.0);
        } else {
            // Growing 32 a frame from the muzzle at y 328, it reaches the
            // object's circle (radius 16, widened by the beam's 6) at y 478
            // on its fifth frame: 48 a frame from then, eight frames in all.
            // It is cut at its point nearest the object's centre, short of
            // the floor.
            EXPECT_EQ(target->hp, 1000 - 8 * 48);
            EXPECT_DOUBLE_EQ(b->beam_y, 500.0);
        }
    }
}

}  // namespace
