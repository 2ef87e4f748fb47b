// Part motion helpers: flames, mirroring, leg phases, planted feet, a body
// riding on its legs, and the pendulum swing.
#include <gtest/gtest.h>

#include <vector>

#include "core/part_motion.h"
#include "core/part_motion_internal.h"
#include "support/world.h"

class PartMotion : public ::testing::Test {
protected:
    ObjectRecord* owner = nullptr;
    void SetUp() override
    {
        reset_world();
        owner = make_object(200, 320, 100);
    }
    // A chain of three segments hanging from the owner: hip, knee, foot.
    void make_leg(PartRecord** hip, PartRecord** knee, PartRecord** foot, int32_t images[3],
                  double length, double foot_depth)
    {
        *hip = make_part(0, owner, owner->x, owner->y);
        *knee = make_part(1, owner, owner->x, owner->y);
        *foot = make_part(2, owner, owner->x, owner->y);
        (*knee)->parent = *hip;
        (*foot)->parent = *knee;
        (*knee)->offset_x = (*foot)->offset_x = length;
        (*hip)->image = images[0];
        (*knee)->image = images[1];
        (*foot)->image = images[2];
        (*foot)->aux_d4 = foot_depth;
    }
};

TEST_F(PartMotion, MirrorKeepsAnglesOnTheFacedSide)
{
    struct Case {
        int16_t facing;
        double in, out;
    };
    const Case cases[] = {{3, 300, 212}, {3, 256, 256}, {3, 800, 800}, {3, 768, 768},
                          {3, 700, 836}, {0, 100, 412}, {0, 600, 600}, {0, 1000, 536},
                          {1, 900, 636}};
    PartRecord* p = make_part(0, owner, 0, 0);
    for (const Case& c : cases) {
        owner->facing_row = c.facing;
        p->angle = p->base_angle = c.in;
        mirror_part_angle_to_facing(p);
        EXPECT_EQ(p->angle, c.out) << c.facing << " " << c.in;
        EXPECT_EQ(p->base_angle, c.out) << c.facing << " " << c.in;
    }
}

// The swing runs from lo at phase 0 to hi at phase 512 and back by 1024,
// the same on both halves of the turn.
TEST_F(PartMotion, SwingAngleRisesAndFallsAlikeOverTheTurn)
{
    struct Case { int32_t lo, hi; int16_t phase; int32_t angle; };
    const Case cases[] = {{0, 512, 0, 0},     {0, 512, 256, 256}, {0, 512, 512, 512},
                          {0, 512, 768, 256}, {0, 512, 1023, 1},  {704, 832, 1000, 710}};
    for (const Case& c : cases)
        EXPECT_EQ(swing_angle(c.lo, c.hi, c.phase), c.angle)
            << c.lo << ".." << c.hi << " at phase " << c.phase;
}

TEST_F(PartMotion, SnapPhaseToRest)
{
    struct Case {
        int16_t previous, phase, result;
        bool snapped;
    };
    const Case cases[] = {{500, 530, 512, true}, {0, 530, 530, false}, {600, 500, 512, true},
                          {513, 256, 256, false}, {950, 10, 0, true},  {100, 1000, 0, true},
                          {100, 0, 0, true},     {300, 400, 400, false}, {130, 1000, 1000, false}};
    for (const Case& c : cases) {
        int16_t phase = c.phase;
        EXPECT_EQ(snap_phase_to_rest(&phase, c.previous), c.snapped)
            << c.previous << " " << c.phase;
        EXPECT_EQ(phase, c.result) << c.previous << " " << c.phase;
    }
}

TEST_F(PartMotion, BobAndRecoilMoveThePart)
{
    PartRecord* p = make_part(0, owner, 100, 100);
    p->recoil = 4;
    p->base_angle = 0;
    owner->leg_dy = 10;
    owner->body_dy = -50;
    apply_part_bob_and_recoil(p, 1, 3.0);
    EXPECT_NEAR(p->x, 96.0, 1e-9);
    EXPECT_NEAR(p->y, 100.0 - 6.0 + 10.0, 1e-9);  // bob lifts by twice its size at phase 0
    p->y = 100;
    apply_part_bob_and_recoil(p, 0, 0.0);
    EXPECT_NEAR(p->y, 50.0, 1e-9);
}

TEST_F(PartMotion, JetFlameLoopsWhileRisingAndBurnsOutAfter)
{
    PartRecord* p = make_part(0, owner, 320, 100);
    p->state = STATE_NEW;
    p->image = 110;  // the flame size
    p->angle = 160;
    owner->airborne = 1;
    owner->vy = -3.0;
    std::vector<int32_t> frames;
    for (int t = 0; t < 28; t++) {
        part_kind22(p);
        if (t % 4 == 0) frames.push_back(p->image);
        p->ticks++;
    }
    EXPECT_EQ(p->scale, 110.0);
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, 3, 2, 3, 2}));
    owner->vy = -1.0;  // the rise slows
    frames.clear();
    for (int t = 28; t < 48; t++) {
        part_kind22(p);
        if (t % 4 == 0) frames.push_back(p->image);
        p->ticks++;
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{3, 4, 5, -1, -1}));
    owner->facing_row = 3;
    part_kind22(p);
    EXPECT_EQ(p->angle, 352.0);  // the attach angle, mirrored
}

TEST_F(PartMotion, WalkingLegLiftsItsFootUpToThreeSteps)
{
    PartRecord* p = make_part(0, owner, 320, 100);
    p->state = STATE_NEW;
    owner->vx = 2.0;
    std::vector<int16_t> lifts;
    for (int i = 0; i < 5; i++) {
        owner->prev_x = owner->x;
        owner->x += 2.0;
        if (i == 0) {
            animate_leg_part(owner, p, 16, 10, 4);  // set-up frame
            p->roll_phase = 600;
            continue;
        }
        animate_leg_part(owner, p, 16, 10, 4);
        lifts.push_back(p->lift);
        p->ticks++;
    }
    EXPECT_EQ(lifts, (std::vector<int16_t>{4, 8, 12, 12}));
    EXPECT_DOUBLE_EQ(p->y, owner->y - 12);

    // Standing still, the foot sets down again.
    for (int i = 0; i < 4; i++) {
        owner->prev_x = owner->x;
        animate_leg_part(owner, p, 16, 10, 4);
    }
    EXPECT_EQ(p->lift, 0);
}

TEST_F(PartMotion, PlantedFootFollowsUnevenGround)
{
    // The hip hangs at 448, the shin mirrors it (576): the foot sits level
    // with the hip, 37 px to the left, its toe 16 px straight down.
    owner->y = 100.5;
    struct Case {
        const char* name;
        int32_t ground_row;     // full blocks on this row
        int32_t probe_margin;
        int16_t foot, knee, hip;  // body_dy after one frame
    };
    const Case cases[] = {
        {"ground 11.5 px below the toe", 4, 0, 11, 7, 3},
        {"ground 20.5 px above: beyond the reach", 3, 0, 0, 0, 0},
        {"ground 20.5 px above with a wider margin", 3, 24, -20, -13, -6},
        {"ground far below", 6, 0, 0, 0, 0},
    };
    int32_t images[3] = {0, 2, 4};
    for (const Case& c : cases) {
        reset_world();
        owner = make_object(200, 320, 100.5);
        fill_row(c.ground_row, 0, 19, 1);
        PartRecord *hip, *knee, *foot;
        make_leg(&hip, &knee, &foot, images, 20, 16);
        for (PartRecord* seg : {hip, knee, foot})
            plant_leg_part(owner, seg, 64, 32, 256, -1, 0, 0, c.probe_margin, 448, 448, 4);
        EXPECT_EQ(foot->body_dy, c.foot) << c.name;
        EXPECT_EQ(knee->body_dy, c.knee) << c.name;
        EXPECT_EQ(hip->body_dy, c.hip) << c.name;
        // The stance is as wide as the feet: 0.8 x 37 px, never below 16.
        EXPECT_EQ(owner->stance_width, 29) << c.name;
    }

    // A body being pushed out of a block makes no contact at all.
    reset_world();
    owner = make_object(200, 320, 100.5);
    fill_row(4, 0, 19, 1);
    PartRecord *hip, *knee, *foot;
    make_leg(&hip, &knee, &foot, images, 20, 16);
    owner->map_flag = 1;
    owner->push_out = 1;
    for (PartRecord* seg : {hip, knee, foot})
        plant_leg_part(owner, seg, 64, 32, 256, -1, 0, 0, 0, 448, 448, 4);
    EXPECT_EQ(foot->body_dy, 0);
    EXPECT_EQ(owner->stance_width, 0);
}

TEST_F(PartMotion, BodyRidesOnItsStraightLegs)
{
    // Hip, knee and foot straight down (lengths 40.25), the sole 10 px
    // below the foot: the legs reach 90.5 px below the hip, so a body whose
    // box ends 32 px below its point is raised by 58.5 to stand on them.
    owner->map_down = 32;
    int32_t images[3] = {0, 1, 2};
    PartRecord *hip, *knee, *foot;
    make_leg(&hip, &knee, &foot, images, 40.25, 10);
    for (PartRecord* seg : {hip, knee, foot})
        bend_leg_part(seg, owner, 16, 256, 256, 0, 64, 0, 8, 0);
    EXPECT_NEAR(foot->y, 180.5, 1e-6);
    EXPECT_EQ(owner->body_dy, -58);

    // Mid-turn the legs freeze.
    owner->body_dy = 0;
    owner->facing_row = 1;
    for (PartRecord* seg : {hip, knee, foot})
        bend_leg_part(seg, owner, 16, 256, 256, 0, 64, 0, 8, 0);
    EXPECT_EQ(owner->body_dy, 0);
}

TEST_F(PartMotion, PendulumSpeedsUpStepByStep)
{
    PartRecord* p = make_part(0, owner, 320, 100);
    p->angle = 0;
    int32_t deltas[70];
    for (int t = 0; t < 70; t++) {
        double before = p->angle;
        swing_part_on_arc(p, 30, 10, 500, 0);
        deltas[t] = (int32_t)(p->angle - before);
        p->ticks++;
    }
    auto sum = [&](int from, int to) {
        int32_t s = 0;
        for (int t = from; t <= to; t++) s += deltas[t];
        return s;
    };
    EXPECT_EQ(sum(1, 9), 2);     // every 4th frame (4, 8)
    EXPECT_EQ(sum(11, 19), 3);   // every 3rd
    EXPECT_EQ(sum(21, 29), 4);   // every 2nd
    EXPECT_EQ(sum(31, 39), 9);   // every frame
    EXPECT_EQ(sum(41, 49), 9);   // 1 unit a frame
    EXPECT_EQ(sum(51, 59), 18);  // 2 units
    EXPECT_EQ(sum(61, 69), 27);  // 3 units

    // A period of 0 raises the rate every frame instead of dividing by zero.
    PartRecord* q = make_part(1, owner, 320, 100);
    q->ticks = 2;
    q->aux_s1 = -4;
    swing_part_on_arc(q, 30, 0, 500, 1);
    EXPECT_EQ(q->aux_s1, -3);
}
