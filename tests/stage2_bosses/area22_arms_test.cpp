// Area 22's tentacle arms: an arm waits in the pit, takes the order in its
// command word, warns for 96 frames, rises to the order's height, attacks
// (timed fire orders from the tip down, or a grab with open claws and a
// spray of shells) and sinks back; it breaks the floor it passes; a
// destroyed arm is replaced from below.
#include <gtest/gtest.h>

#include <vector>

#include "core/balance.h"
#include "core/camera.h"
#include "core/hits.h"
#include "core/map.h"
#include "core/progress.h"
#include "enemies/stage2/area22_boss.h"
#include "front/sound.h"
#include "player/indicators.h"
#include "player/player.h"
#include "support/area22_world.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/walker_bosses_world.h"
#include "support/world.h"

constexpr double ARM_X = 320.0;
constexpr int32_t ARM_INDEX = 2;
constexpr double DEPTH = 1152.0;
constexpr int32_t TIP = 32;

static ObjectRecord* start_arm(int32_t index, double player_x)
{
    reset_area22_world(player_x, 400.0);
    reset_launch_counts();
    ObjectRecord* arm = spawn_at(A22_TEST_ARM_SLOT, 26, ARM_X, 0.0, (int16_t)index);
    run_walker_frame();
    run_walker_frame();
    return arm;
}

static PartRecord* entry(ObjectRecord* arm, int32_t e) { return boss_list_b(arm, e); }

// Runs until the arm's stage is the one given; the frames it took. Fails
// the test, naming the stage, when it does not come within the limit.
static int32_t run_until_stage(ObjectRecord* arm, int32_t stage, int32_t limit)
{
    int32_t f = 0;
    EXPECT_TRUE(wait_until(limit, "the arm never reached its stage",
                           [&] { return arm->counter_a == stage; }, run_walker_frame, &f))
        << "stage " << stage;
    return f;
}

TEST(Area22Arms, SetsUpAtDepthWithItsChain)
{
    ObjectRecord* arm = start_arm(ARM_INDEX, 100.0);
    EXPECT_EQ(arm->state, STATE_ACTIVE);
    EXPECT_EQ(arm->y, DEPTH);
    EXPECT_EQ(arm->hp, 4400);
    EXPECT_EQ(arm->counter_c, ARM_INDEX);
    EXPECT_EQ(*area22_arm_position(ARM_INDEX), ARM_X);
    EXPECT_EQ(arm->facing_row, 0);
    ASSERT_EQ(arm->list_b_count, 35);
    for (int32_t e = 0; e < 35; e++) {
        int32_t kind = e < 8 ? 26 : e < 24 ? 25 : e < 32 ? 24 : e == 32 ? 27 : 28;
        EXPECT_EQ(entry(arm, e)->kind, kind) << e;
    }
    EXPECT_EQ(entry(arm, 25)->parent, entry(arm, 24));
    EXPECT_EQ(entry(arm, TIP)->parent, entry(arm, 31));
    EXPECT_EQ(entry(arm, 8)->parent, entry(arm, 24));
    EXPECT_EQ(entry(arm, 23)->parent, entry(arm, 31));
    EXPECT_EQ(entry(arm, 34)->image, 1);
    // Upright chain: the tip 8 links above the root.
    EXPECT_EQ(entry(arm, TIP)->y, DEPTH - 8 * 64);
    EXPECT_EQ(entry(arm, 24)->hit_mode, HIT_NEITHER);  // shots pass between attacks
}

// A thrust: warning sign and 96 frames at depth, a rise at 8 px a frame to
// 688, seven shots from the guns facing the player (the root's order comes
// on the last frame and is cleared), then back down and the word cleared.
TEST(Area22Arms, ThrustRisesFiresAndSinks)
{
    ObjectRecord* arm = start_arm(ARM_INDEX, 100.0);
    *area22_arm_command(ARM_INDEX) = A22_ORDER_THRUST;
    run_walker_frame();
    EXPECT_EQ(info_indicators[0].kind, INFO_DANGER);
    EXPECT_EQ(info_indicators[0].angle, 256);
    for (int32_t f = 1; f < 96; f++) run_walker_frame();
    EXPECT_EQ(arm->y, DEPTH);
    EXPECT_EQ(arm->counter_b, -1);   // the player is left of it
    EXPECT_EQ(se_request_count(SE_TENTACLE), 1);
    EXPECT_EQ(run_until_stage(arm, A22_ARM_ATTACKING, 100), (1152 - 688) / 8);
    EXPECT_EQ(arm->y, 688.0);
    EXPECT_EQ(entry(arm, 24)->hit_mode, HIT_TOUCH_AND_SHOT);

    // The timers start 32 frames into the attack; the fire orders go from the
    // tip down, one segment every 17 frames (9 scaled on NORMAL), and the
    // thrust ends at 7 x 17 + 32 = 151, the root's order cleared unfired.
    std::vector<int32_t> shots;   // the frames of the attack on which a shot left
    int32_t frames = 0;
    while (arm->counter_a != A22_ARM_SINKING && frames < 400) {
        int32_t before = launched_bullets(1);
        run_walker_frame();
        frames++;
        for (int32_t n = launched_bullets(1) - before; n > 0; n--) shots.push_back(frames);
    }
    EXPECT_EQ(shots, (std::vector<int32_t>{64, 81, 98, 115, 132, 149, 166}));
    EXPECT_EQ(frames, 182);   // 31 + 151
    EXPECT_EQ(entry(arm, 24)->aux_s1, 0);

    frames = 0;
    while (*area22_arm_command(ARM_INDEX) != 0 && frames < 200) {
        run_walker_frame();
        frames++;
    }
    EXPECT_EQ(arm->y, DEPTH);
    EXPECT_EQ(frames, (1152 - 688) / 8);
    run_walker_frame();
    EXPECT_EQ(arm->step, 0);
    EXPECT_EQ(arm->counter_a, A22_ARM_RISING);
}

// Once risen, a sweep gives its fire orders every 20 frames (11 scaled on
// NORMAL) and ends at 9 x 20 + 32, so every segment's guns fire once; a
// grab ends at 8 x 15 (8 scaled) + 32. Both start their timers 32 frames
// into the attack.
TEST(Area22Arms, SweepAndGrabLastTheirTimes)
{
    struct Case {
        int16_t order;
        int32_t frames, shots;
    };
    const Case cases[] = {{A22_ORDER_SWEEP, 31 + 212, 8}, {A22_ORDER_GRAB, 31 + 152, 0}};
    for (const Case& c : cases) {
        ObjectRecord* arm = start_arm(ARM_INDEX, 100.0);
        *area22_arm_command(ARM_INDEX) = c.order;
        run_until_stage(arm, A22_ARM_ATTACKING, 300);
        ASSERT_EQ(arm->step, c.order);
        reset_launch_counts();
        const char* name = c.order == A22_ORDER_SWEEP ? "sweep" : "grab";
        EXPECT_EQ(run_until_stage(arm, A22_ARM_SINKING, 600), c.frames) << name << " frames";
        EXPECT_EQ(launched_bullets(1), c.shots) << name << " shots";
    }
}

// In a sweep the chain bends toward the player's side, each segment above
// y 480 to its own angle; shown 100 frames into it. The root stays upright,
// and so does the first segment, which stands at y 480 itself (544 - 64).
TEST(Area22Arms, SweepBendsTheChainTowardThePlayer)
{
    struct Case {
        double player_x;
        int16_t angles[8];   // segments from the root up
    };
    const Case cases[] = {{100.0, {768, 768, 704, 672, 640, 576, 512, 512}},
                          {500.0, {768, 768, 832, 864, 896, 960, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "player at " << c.player_x);
        ObjectRecord* arm = start_arm(ARM_INDEX, c.player_x);
        *area22_arm_command(ARM_INDEX) = A22_ORDER_SWEEP;
        run_until_stage(arm, A22_ARM_ATTACKING, 300);
        run_walker_frames(100);
        ASSERT_EQ(arm->counter_a, A22_ARM_ATTACKING);
        for (int32_t n = 0; n < 8; n++)
            EXPECT_EQ(entry(arm, 24 + n)->angle, c.angles[n]) << "segment " << n;
    }
}

// A player who crosses under an attacking arm ends the attack at once, from
// either side.
TEST(Area22Arms, PlayerCrossingEndsAttack)
{
    for (double from : {100.0, 500.0}) {
        SCOPED_TRACE(::testing::Message() << "player from " << from);
        ObjectRecord* arm = start_arm(ARM_INDEX, from);
        *area22_arm_command(ARM_INDEX) = A22_ORDER_THRUST;
        run_until_stage(arm, A22_ARM_ATTACKING, 300);
        run_walker_frame();
        EXPECT_EQ(arm->counter_a, A22_ARM_ATTACKING) << "the attack ended uncrossed";
        place_player(from < ARM_X ? 500.0 : 100.0, 400.0);
        run_walker_frame();
        EXPECT_EQ(arm->counter_a, A22_ARM_SINKING);
    }
}

// A sweep ordered to an outer arm with the player on the wall side becomes
// a thrust or a grab at the end of the warning; elsewhere it stays a sweep.
TEST(Area22Arms, SweepOnWallSideIsChanged)
{
    struct Case {
        int32_t index;
        double player_x;
        bool changed;
    };
    for (Case c : {Case{0, 100.0, true}, Case{1, 320.0, true}, Case{5, 500.0, true},
                   Case{0, 500.0, false}, Case{2, 100.0, false}}) {
        ObjectRecord* arm = start_arm(c.index, c.player_x);
        *area22_arm_command(c.index) = A22_ORDER_SWEEP;
        for (int32_t f = 0; f < 96; f++) run_walker_frame();
        if (c.changed)
            EXPECT_TRUE(arm->step == A22_ORDER_THRUST || arm->step == A22_ORDER_GRAB) << c.index;
        else
            EXPECT_EQ(arm->step, A22_ORDER_SWEEP) << c.index;
    }
}

// In a grab the claws open, the tip sprays shells upward, and the claws
// close again once the grab is over.
TEST(Area22Arms, GrabOpensClawsAndSprays)
{
    ObjectRecord* arm = start_arm(ARM_INDEX, 100.0);
    *area22_arm_command(ARM_INDEX) = A22_ORDER_GRAB;
    run_until_stage(arm, A22_ARM_ATTACKING, 300);
    EXPECT_EQ(arm->y, 924.0);
    // Once the timers run, two shells every 11 ticks (6 scaled on NORMAL).
    std::vector<int32_t> sprays;   // the frames of the attack on which shells left
    for (int32_t f = 1; f <= 100; f++) {
        int32_t before = launched_bullets(16);
        run_walker_frame();
        if (launched_bullets(16) == before) continue;
        EXPECT_EQ(launched_bullets(16) - before, 2) << "shells on frame " << f;
        sprays.push_back(f);
    }
    EXPECT_EQ(sprays, (std::vector<int32_t>{72, 83, 94}));
    EXPECT_EQ(entry(arm, 33)->aux_d1, 768.0);
    EXPECT_EQ(entry(arm, 34)->aux_d1, 256.0);
    run_until_stage(arm, A22_ARM_SINKING, 400);
    for (int32_t f = 0; f < 20; f++) run_walker_frame();
    EXPECT_EQ(entry(arm, 33)->aux_d1, 0.0);
}

// Destroyed, the arm clears its word and is replaced on its second frame
// of dying by a fresh arm of the same index rising from depth; not once
// the area is cleared.
TEST(Area22Arms, DestroyedArmIsReplaced)
{
    for (uint8_t cleared : {0, 1}) {
        ObjectRecord* arm = start_arm(ARM_INDEX, 100.0);
        *area22_arm_command(ARM_INDEX) = A22_ORDER_THRUST;
        run_walker_frame();
        damage_object(arm, 5000, -1, -1);
        area_cleared = cleared;
        run_walker_frame();
        EXPECT_EQ(arm->state, 4);
        EXPECT_EQ(*area22_arm_command(ARM_INDEX), 0);
        run_walker_frame();
        run_walker_frame();
        EXPECT_EQ(arm->state, STATE_FREE);
        int32_t left = 0;   // parts still held: the destroyed arm had the only ones
        for (const PartRecord& p : part_pool) left += p.state != STATE_FREE;
        EXPECT_EQ(left, 0) << "parts the destroyed arm left behind";
        ObjectRecord* fresh = nullptr;
        for (int32_t s = OBJECT_LAYER_FIRST[2]; s < OBJECT_LAYER_RESERVE_FIRST[2]; s++)
            if (object_pool[s].state != STATE_FREE && object_pool[s].kind == 26) fresh = &object_pool[s];
        if (cleared) {
            EXPECT_EQ(fresh, nullptr);
        } else {
            ASSERT_NE(fresh, nullptr);
            EXPECT_EQ(fresh->state, STATE_NEW);
            EXPECT_EQ(fresh->frame, ARM_INDEX);
            EXPECT_EQ(fresh->x, ARM_X);
            run_walker_frame();
            EXPECT_EQ(fresh->y, DEPTH);
            EXPECT_EQ(fresh->hp, 4400);
            EXPECT_EQ(fresh->counter_c, ARM_INDEX);
        }
        area_cleared = 0;
    }
}

// An arm of a negative variant is replaced into the fixed slot 288 +
// |variant| only while that slot is free; a live object there stays, and
// the new arm takes the first free slot of layer 2.
TEST(Area22Arms, ReplacementLeavesALiveObjectInItsFixedSlot)
{
    for (bool taken : {false, true}) {
        ObjectRecord* arm = start_arm(-3, 100.0);
        ObjectRecord* body = &object_pool[291];
        if (taken) {
            spawn_at(291, 28, 500.0, 300.0, 0);
            run_walker_frame();
            ASSERT_EQ(body->state, STATE_ACTIVE);
        }
        damage_object(arm, 5000, -1, -1);
        for (int32_t f = 0; f < 3; f++) run_walker_frame();
        ASSERT_EQ(arm->state, STATE_FREE) << taken;
        ObjectRecord* fresh = taken ? &object_pool[OBJECT_LAYER_FIRST[2]] : body;
        EXPECT_EQ(fresh->kind, 26) << taken;
        EXPECT_EQ(fresh->state, STATE_NEW) << taken;
        EXPECT_EQ(fresh->frame, 0) << taken;
        if (taken) {
            EXPECT_EQ(body->kind, 28);
            EXPECT_EQ(body->state, STATE_ACTIVE);
            EXPECT_DOUBLE_EQ(body->x, 500.0);
        }
    }
}

// A rising arm breaks a floor section its chain passes through.
TEST(Area22Arms, RisingArmBreaksFloor)
{
    start_arm(ARM_INDEX, 100.0);
    ObjectRecord* floor = spawn_at_cell(400, 24, (int32_t)ARM_X / 32, 15, 0);   // y 496
    run_walker_frame();
    EXPECT_EQ(floor->state, STATE_ACTIVE);
    *area22_arm_command(ARM_INDEX) = A22_ORDER_THRUST;
    int32_t f = 0;
    while (floor->state == STATE_ACTIVE && f < 300) {
        run_walker_frame();
        f++;
    }
    EXPECT_EQ(f, 108) << "the 96 frames of warning, then 12 of the rise";
    EXPECT_NE(floor->state, STATE_ACTIVE);
}

// Once no counted object is left and one has died, the arms die.
TEST(Area22Arms, ArmsDieWithTheLastCountedObject)
{
    ObjectRecord* arm = start_arm(ARM_INDEX, 100.0);
    run_walker_frame();
    EXPECT_EQ(arm->state, STATE_ACTIVE);
    child_died = 1;
    run_walker_frame();
    EXPECT_GE(arm->state, STATE_DYING);
}

// Shots at the chain hit the arm itself, but only while it carries out an
// order; between orders they pass through.
TEST(Area22Arms, ChainCountsAsArmBodyOnlyWhileOrdered)
{
    ObjectRecord* arm = start_arm(ARM_INDEX, 100.0);
    PartRecord* segment = entry(arm, 27);
    EXPECT_EQ(circle_hits_object(HIT_MODE_SHOT, 4, segment->x, segment->y, arm, nullptr, nullptr,
                                 nullptr, nullptr),
              NO_HIT);
    *area22_arm_command(ARM_INDEX) = A22_ORDER_THRUST;
    run_walker_frame();
    run_walker_frame();
    EXPECT_EQ(circle_hits_object(HIT_MODE_SHOT, 4, segment->x, segment->y, arm, nullptr, nullptr,
                                 nullptr, nullptr),
              4400);
}

// An arm whose map variant is no arm index (0-5) never takes an order and
// writes no arm position; it waits at depth.
TEST(Area22Arms, VariantOutsideArmRangeStaysIdle)
{
    reset_area22_world(100.0, 400.0);
    set_area22_arm_positions(300.0);
    for (int32_t i = 0; i < A22_ARM_COUNT; i++) *area22_arm_command(i) = A22_ORDER_THRUST;
    ObjectRecord* arm = spawn_at(A22_TEST_ARM_SLOT, 26, ARM_X, 0.0, 9);
    for (int32_t f = 0; f < 200; f++) run_walker_frame();
    EXPECT_EQ(arm->state, STATE_ACTIVE);
    EXPECT_EQ(arm->y, DEPTH);
    EXPECT_EQ(arm->step, 0);
    for (int32_t i = 0; i < A22_ARM_COUNT; i++) {
        EXPECT_EQ(*area22_arm_position(i), 300.0 + 100.0 * i);
        EXPECT_EQ(*area22_arm_command(i), A22_ORDER_THRUST);
    }
}
