// Spider leg segments through the real part dispatcher: set-up of each leg
// kind, dangling in the air and the landing dip, footfalls, the ceiling
// knees folding the other way, and how each leg kind breaks up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/angles.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "spider_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

// Each test starts from a freshly reset spider world and leaves one behind, so parts, effects and
// sounds from one test never reach the next.
class SpiderLegs : public ::testing::Test {
protected:
    void SetUp() override { reset_spider_world(); }
    void TearDown() override { reset_spider_world(); }
};

// Counts pool entries with a nonzero state and the given kind; an entry whose state is 0 counts as
// free, so zeroing the pool hides every earlier effect.
static int32_t count_effects(int32_t kind)
{
    int32_t n = 0;
    for (const EffectRecord& e : effect_pool)
        if (e.state != 0 && e.kind == kind) n++;
    return n;
}

// Each row names one leg by its list and root position: the root, knee and foot sit at first,
// first + 1 and first + 2, and only the foot's fields differ by row.
TEST_F(SpiderLegs, SetUpByLegKind)
{
    struct Case {
        int16_t set;
        int32_t kind, row;
        bool list_b;
        int32_t first;           // list position of the leg's root
        double radius, foot_depth;
        int16_t phase;
        int32_t foot_image;
        int16_t foot_hit_mode, foot_contact;
        int16_t foot_r0;         // -1: no circles
    } cases[] = {
        {0, 4, SPIDER_STAND_ROW, false, 0, 64, 54, 256, 4, HIT_TOUCH_AND_SHOT, 0, 16},
        {0, 4, SPIDER_STAND_ROW, true, 3, 64, 54, 768, 5, HIT_TOUCH_AND_SHOT, 0, 16},
        {0, 4, SPIDER_STAND_ROW, true, 6, 64, 54, 768, 2, HIT_NEITHER, 0, -1},  // centre leg
        {0, 4, SPIDER_STAND_ROW, false, 6, 64, 54, 256, 2, HIT_NEITHER, 1, -1},
        {1, 3, SPIDER_STAND_ROW, true, 0, 32, 32, 768, 4, HIT_NEITHER, 1, -1},
        {2, 3, SPIDER_STAND_ROW, false, 3, 32, 28, 256, 5, HIT_NEITHER, 1, -1},
        {2, 4, SPIDER_HANG_ROW, true, 0, 32, 28, 768, 4, HIT_NEITHER, 1, -1},
        {2, 9, SPIDER_STAND_ROW, true, 0, 48, 48, 768, 4, HIT_NEITHER, 1, -1},
        {2, 10, SPIDER_HANG_ROW, false, 0, 48, 48, 256, 4, HIT_NEITHER, 1, -1},
        {2, 14, SPIDER_STAND_ROW, true, 0, 64, 32, 256, 4, HIT_TOUCH_AND_SHOT, 0, 12},
        {2, 14, SPIDER_STAND_ROW, true, 9, 64, 32, 768, 11, HIT_TOUCH_AND_SHOT, 0, 12},  // ceiling leg
    };
    for (const Case& c : cases) {
        // The world is reset per row, so each spawn finds the same free pool and list positions.
        reset_spider_world();
        ObjectRecord* o = spawn_spider(c.set, c.kind, 10, c.row);
        // Gives failure messages a label such as "2/14 B9" (set, kind, list and root position).
        std::string what = std::to_string(c.set) + "/" + std::to_string(c.kind) + " " +
                           (c.list_b ? "B" : "A") + std::to_string(c.first);
        ASSERT_EQ(o->state, STATE_ACTIVE) << what;
        for (int32_t s = 0; s < 3; s++) {
            PartRecord* p = spider_part(o, c.list_b, c.first + s);
            ASSERT_NE(p, nullptr) << what;
            EXPECT_EQ(p->state, STATE_ACTIVE) << what;
            EXPECT_EQ(p->show_turning, 1) << what;
            EXPECT_EQ(p->view_margin, c.radius) << what;
            EXPECT_EQ(p->roll_phase, c.phase) << what << " segment " << s;
        }
        // The foot is the third segment, two positions past the root.
        PartRecord* foot = spider_part(o, c.list_b, c.first + 2);
        EXPECT_EQ(foot->image, c.foot_image) << what;
        EXPECT_EQ(foot->aux_d4, c.foot_depth) << what;
        EXPECT_EQ(foot->hit_mode, c.foot_hit_mode) << what;
        EXPECT_EQ(foot->contact, c.foot_contact) << what;
        EXPECT_EQ(foot->hit_r[0], c.foot_r0) << what;
    }
}

// Positions A2 and A5 are the two side feet; they share radii and dx, and the left foot's dy is
// the right foot's with the sign flipped.
TEST_F(SpiderLegs, SetZeroFeetCirclesMirrorBySide)
{
    ObjectRecord* o = spawn_spider(0, 4, 10, SPIDER_STAND_ROW);
    PartRecord* left = spider_part(o, false, 2);
    PartRecord* right = spider_part(o, false, 5);
    const int16_t r[] = {16, 12, 7}, dx[] = {0, 29, 47}, dy[] = {0, 2, 6};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(left->hit_r[i], r[i]);
        EXPECT_EQ(left->hit_dx[i], dx[i]);
        EXPECT_EQ(left->hit_dy[i], -dy[i]);
        EXPECT_EQ(right->hit_dy[i], dy[i]);
    }
    // A negative radius in the fourth slot ends the list after three circles.
    EXPECT_LT(left->hit_r[3], 0);
    // Every side-leg segment takes the body's shots.
    EXPECT_EQ(spider_part(o, false, 0)->hit_mode, HIT_TOUCH_AND_SHOT);
    EXPECT_EQ(spider_part(o, false, 0)->contact, 0);
}

// Walking, a leg's phase rolls on by 1 + int(60 x |vx| / its roll radius)
// a frame: at each floor walker's alerted speed (slot 7 takes no spread)
// 2.6 / 10, 3.2 / 4, 2.8 / 5 and 3.2 / 8.
TEST_F(SpiderLegs, PhaseRollsByTheLegsRadius)
{
    struct Case {
        int16_t set;
        int32_t kind, row;
        double speed;
        int32_t roll;
    } cases[] = {
        {0, 4, SPIDER_STAND_ROW, 2.6, 16},   // 1 + 15.6
        {1, 3, SPIDER_STAND_ROW, 3.2, 49},   // 1 + 48
        {2, 3, SPIDER_STAND_ROW, 3.2, 49},
        {2, 9, SPIDER_STAND_ROW, 2.8, 34},   // 1 + 33.6
        {2, 14, SPIDER_STAND_ROW, 3.2, 25},  // 1 + 24
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set << "/" << c.kind);
        reset_spider_world();
        place_player(1200.0, 240.0);
        ObjectRecord* o = spawn_spider(c.set, c.kind, 5, c.row, 7);
        PartRecord* root = spider_part(o, true, 0);
        // Re-forces a fresh alert before every frame, so the walker holds its alerted speed.
        auto step = [&] {
            o->alert_timer = 1600;   // freshly alerted on every frame
            o->awareness = AWARE_ALERTED;
            o->waiting = 0;
            run_object(o, 1);
        };
        // Waits up to 60 frames for the walker to reach the case's speed (either direction) while
        // on the ground, so the phase step is measured at a known speed.
        ASSERT_TRUE(wait_until(
            60, "it never walked at its speed",
            [&] { return std::fabs(std::fabs(o->vx) - c.speed) < 1e-9 && o->airborne == 0; },
            step));
        int32_t before = root->roll_phase;
        step();
        ASSERT_LT(std::fabs(std::fabs(o->vx) - c.speed), 1e-9) << "still at its speed";
        // Adding 1024 before the modulo counts a wrap forward: a phase of 1020 that becomes 12
        // gives (12 - 1020 + 1024) % 1024 = 16.
        EXPECT_EQ((root->roll_phase - before + 1024) % 1024, c.roll);
    }
}

// In the air the legs dangle toward their falling poses; on landing the
// body gets the landing dip of 20.
TEST_F(SpiderLegs, DangleInTheAirAndDipOnLanding)
{
    // Spawned at row 4, the spider is still falling after 20 frames, which the next line requires.
    ObjectRecord* o = spawn_spider(1, 3, 10, 4);
    run_object(o, 20);
    ASSERT_EQ(o->airborne, 1);
    EXPECT_GT(o->vy, 0.0);
    EXPECT_EQ(spider_part(o, true, 0)->angle, 448.0);   // left root, falling
    EXPECT_EQ(spider_part(o, true, 3)->angle, 64.0);    // right root
    EXPECT_EQ(spider_part(o, true, 1)->angle, 384.0);   // left knee
    EXPECT_EQ(spider_part(o, true, 5)->angle, 256.0);   // foot
    // The timer stays 0 through the fall and only takes the dip of 20 on the landing frame.
    EXPECT_EQ(o->timer, 0);

    // The 60-frame cap turns a spider that never lands into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 60 && o->airborne; i++) run_object(o, 1);
    ASSERT_EQ(o->airborne, 0);
    EXPECT_EQ(o->timer, 20);
}

// The set-0 side legs and the heavy spider's legs shake the screen with
// SE_ENEMY_WALK3 at their footfalls; the smaller spiders walk silently.
TEST_F(SpiderLegs, FootfallsOnlyForTheHeavyLegs)
{
    struct Case {
        int16_t set;
        int32_t kind;
        bool loud;
    } cases[] = {{0, 4, true}, {2, 14, true}, {1, 3, false}, {2, 3, false}, {2, 9, false}};
    for (const Case& c : cases) {
        reset_spider_world();
        place_player(600.0, 240.0);
        ObjectRecord* o = spawn_spider(c.set, c.kind, 5, SPIDER_STAND_ROW, 7);
        // Each run_counting_sound call runs 60 more frames, so the two other sounds are counted on
        // frames 61 to 180, after the footfall count.
        int32_t steps = run_counting_sound(o, 60, SE_ENEMY_WALK3);
        bool quiet = true;
        for (int32_t se : {SE_ENEMY_WALK1, SE_QUAKE1})
            if (run_counting_sound(o, 60, se) > 0) quiet = false;
        if (c.loud) {
            EXPECT_GT(steps, 0) << c.set << "/" << c.kind;
        } else {
            EXPECT_EQ(steps, 0) << c.set << "/" << c.kind;
            // The shake is checked only for the quiet kinds; the loud ones are expected to shake.
            EXPECT_EQ(shake_active, 0) << c.set << "/" << c.kind;
        }
        EXPECT_TRUE(quiet) << c.set << "/" << c.kind;
    }
}

// The heavy spider's ceiling legs bend their knees the other way.
TEST_F(SpiderLegs, CeilingKneesFoldTheOtherWay)
{
    place_player(600.0, 240.0);
    ObjectRecord* o = spawn_spider(2, 14, 5, SPIDER_STAND_ROW, 7);
    // All three start at 0, so floor_max > 0 needs a positive floor bend, and ceiling_max == 0
    // means no ceiling knee ever bends the positive way.
    int32_t floor_max = 0, ceiling_min = 0, ceiling_max = 0;
    for (int i = 0; i < 60; i++) {
        run_object(o, 1);
        // Knees 1 and 4 are the middle segments of floor roots 0 and 3; adding 6 gives the ceiling
        // knees 7 and 10.
        for (int32_t knee : {1, 4}) {
            floor_max = std::max(floor_max, spider_part(o, true, knee)->bend);
            int32_t b = spider_part(o, true, knee + 6)->bend;
            ceiling_min = std::min(ceiling_min, b);
            ceiling_max = std::max(ceiling_max, b);
        }
    }
    EXPECT_GT(floor_max, 0);
    EXPECT_LT(ceiling_min, 0);
    EXPECT_EQ(ceiling_max, 0);
    for (int32_t pos = 6; pos < 12; pos++)
        EXPECT_GE(spider_part(o, true, pos)->image, 6) << pos;   // drawn from images 6-11
}

class LegWrecks : public SpiderLegs {
protected:
    // Runs 10 live frames, then one dying frame, then clears the effect pool and runs frames - 1
    // more, so `frames` counts every dying frame and count_effects sees only what those later
    // frames spawn.
    ObjectRecord* kill(int16_t set, int32_t kind, int32_t frames)
    {
        ObjectRecord* o = spawn_spider(set, kind, 10, SPIDER_STAND_ROW);
        run_object(o, 10);
        o->state = STATE_DYING;
        run_object(o, 1);
        memset(effect_pool, 0, sizeof effect_pool);   // leaves only the legs' effects
        run_object(o, frames - 1);
        return o;
    }
};

TEST_F(LegWrecks, SmallLegsVanishWithABlast)
{
    // For kinds 3 and 9, all twelve segments (six per list) are freed by the second dying frame,
    // matching the twelve kind-2 effects.
    for (int32_t kind : {3, 9}) {
        reset_spider_world();
        ObjectRecord* o = kill(2, kind, 2);
        ASSERT_EQ(o->state, 4);
        for (int32_t pos = 0; pos < 6; pos++) {
            EXPECT_EQ(spider_part(o, false, pos)->state, STATE_FREE) << kind << " A" << pos;
            EXPECT_EQ(spider_part(o, true, pos)->state, STATE_FREE) << kind << " B" << pos;
        }
        EXPECT_EQ(count_effects(2), 12) << kind;
    }
}

TEST_F(LegWrecks, SetZeroLegsFoldAndTheCentreFootBursts)
{
    // Two dying frames leave list-B positions 0 to 8 in state 4; one more frame frees the centre
    // foot B8 but not knee B7.
    ObjectRecord* o = kill(0, 4, 2);
    for (int32_t pos = 0; pos < 9; pos++)
        EXPECT_EQ(spider_part(o, true, pos)->state, 4) << pos;
    run_object(o, 1);
    EXPECT_EQ(spider_part(o, true, 8)->state, STATE_FREE);   // centre foot
    EXPECT_EQ(spider_part(o, true, 7)->state, 4);
    // The roots fold 4 a frame on to 704 (left) and 832 (right) and stay
    // there.
    PartRecord* root = spider_part(o, true, 0);
    PartRecord* right_root = spider_part(o, true, 3);
    // Both roots are set just short of their stops so one fold step shows: 640 + 4 = 644 and 880 -
    // 4 = 876.
    root->angle = 640.0;
    right_root->angle = 880.0;
    run_object(o, 1);
    EXPECT_DOUBLE_EQ(root->angle, 644.0);
    EXPECT_DOUBLE_EQ(right_root->angle, 876.0);
    // Over these 20 frames the left root takes 15 more steps (644 to 704) and the right root 11
    // (876 to 832); the spare frames show that both stay put.
    for (int32_t f = 0; f < 20; f++) {
        // Asserting state 4 before each frame keeps the angle check on a body that is still a
        // falling wreck.
        ASSERT_EQ(o->state, 4) << "still falling at frame " << f;
        run_object(o, 1);
    }
    EXPECT_DOUBLE_EQ(root->angle, 704.0);
    EXPECT_DOUBLE_EQ(right_root->angle, 832.0);
}

TEST_F(LegWrecks, HeavySpiderLeavesOnlyItsFloorFeet)
{
    // Three dying frames free the ceiling legs B6 to B11 with six kind-2 effects, while the floor
    // legs B0 to B5 stay in state 4.
    ObjectRecord* o = kill(2, 14, 3);
    ASSERT_EQ(o->state, 4);
    for (int32_t pos = 6; pos < 12; pos++)
        EXPECT_EQ(spider_part(o, true, pos)->state, STATE_FREE) << pos;
    EXPECT_EQ(count_effects(2), 6);
    for (int32_t pos = 0; pos < 6; pos++) {
        PartRecord* p = spider_part(o, true, pos);
        EXPECT_EQ(p->state, 4) << pos;
        bool foot = pos == 2 || pos == 5;
        // Among the floor segments, only feet 2 and 5 keep an image of 0 or more; every root and
        // knee has a negative image.
        EXPECT_EQ(p->image >= 0, foot) << pos;
    }
    EXPECT_EQ(count_effects(3), 6);   // one small blast per floor segment
}
