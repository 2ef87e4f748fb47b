// The walker legs on a bare owner: the back leg's bob and stride, the drop
// of a tilted body, the gaits by attach image, and the set-1 standing frames.
#include <gtest/gtest.h>

#include <cmath>

#include "core/angles.h"
#include "core/game_state.h"
#include "standard_walkers/walker_world.h"
#include "support/world.h"

using Legs = WalkerWorld;

TEST_F(Legs, BackLegBobsTheBodyAndPublishesItsStride)
{
    ObjectRecord* o = gun_owner(200, 300.0, 216.0, true);
    o->map_down = 40;
    o->vx = 2.0;
    PartRecord* back = attach_part_to_list_a(0, 0, o, 0.0, 8.0, 256.0, nullptr, 0);
    PartRecord* front = attached_part(attach_part_to_list_b(0, 0, o, 0.0, 8.0, 768.0, nullptr, 0));
    ASSERT_NE(back, nullptr) << "the back leg was not attached";
    ASSERT_NE(front, nullptr) << "the front leg was not attached";
    for (int i = 0; i < 5; i++) {
        update_part(back);
        EXPECT_EQ(o->bob_phase, back->roll_phase);
        EXPECT_EQ(o->body_dy, (int16_t)std::fabs(8.0 * cos_at(back->roll_phase)));
        int16_t bob = o->body_dy;
        update_part(front);
        EXPECT_EQ(o->body_dy, bob) << "only the back leg writes the bob";
    }
    EXPECT_NE(back->roll_phase, 256) << "it rolled with the body's speed";

    // After a landing half the sink is added to the bob.
    o->timer = 10;
    update_part(back);
    EXPECT_EQ(o->body_dy, (int16_t)std::fabs(8.0 * cos_at(back->roll_phase)) + 5);
    o->timer = 0;

    // Turning: no bob. Tilted: both legs and the body drop by
    // |(40 / 2) x sin 64| = 7.
    o->facing_row = 1;
    o->aux_s4 = 64;
    update_part(back);
    update_part(front);
    EXPECT_EQ(o->body_dy, 7);
    EXPECT_EQ(back->body_dy, 7);
    EXPECT_EQ(front->body_dy, 7);
}

TEST_F(Legs, GaitAndRadiusFollowTheSetAndTheAttachImage)
{
    // At 2 px a frame the leg's phase rolls 1 + 120 / roll radius a frame,
    // and the leg sits on a circle of the stride around its mount.
    struct Case {
        int16_t set;
        int32_t kind, image;
        double radius;
        int32_t roll_radius, stride;
    };
    const Case cases[] = {
        {0, 0, 0, 32, 5, 8},  {0, 0, 8, 48, 6, 12},  {0, 4, 0, 32, 5, 8},  {0, 18, 0, 32, 5, 8},
        {1, 18, 0, 32, 5, 8}, {2, 0, 0, 24, 4, 6},   {2, 18, 8, 48, 6, 12}, {1, 14, 0, 32, 5, 8},
        {3, 0, 0, 32, 5, 9},  {3, 12, 0, 32, 5, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " kind " << c.kind);
        reset_world();
        standard_set = c.set;
        ObjectRecord* o = gun_owner(200, 300.0, 216.0, true);
        PartRecord* leg = attach_part_to_list_a(0, c.kind, o, 0.0, 8.0, 256.0, nullptr, c.image);
        ASSERT_NE(leg, nullptr) << "the leg was not attached";
        update_part(leg);
        EXPECT_EQ(leg->state, STATE_ACTIVE);
        EXPECT_EQ(leg->view_margin, c.radius);
        EXPECT_GE(leg->image, c.image) << "the frames run on the leg's own images";
        EXPECT_EQ(leg->placed, 1);
        o->vx = 2.0;
        int16_t before = leg->roll_phase;
        update_part(leg);
        EXPECT_EQ(wrap_angle(leg->roll_phase - before), 1 + 120 / c.roll_radius);
        EXPECT_DOUBLE_EQ(leg->x, o->x + c.stride * cos_at(leg->roll_phase));
    }
}

TEST_F(Legs, SetOneLegShowsStandingFramesWhenStill)
{
    standard_set = 1;
    ObjectRecord* o = gun_owner(200, 300.0, 216.0, true);
    PartRecord* leg = attach_part_to_list_a(0, 14, o, 12.0, 0.0, 256.0, nullptr, 0);
    ASSERT_NE(leg, nullptr) << "the leg was not attached";
    update_part(leg);
    bool standing_frame = false;
    for (int16_t phase = 0; phase < 1024; phase += 32) {
        leg->roll_phase = phase;
        update_part(leg);
        EXPECT_FALSE(leg->image >= 5 && leg->image <= 7) << phase;
        standing_frame = standing_frame || (leg->image >= 13 && leg->image <= 15);
    }
    EXPECT_TRUE(standing_frame);
    // Walking, the plain frames show.
    o->vx = 2.0;
    bool walking_frame = false;
    for (int i = 0; i < 64; i++) {
        update_part(leg);
        walking_frame = walking_frame || (leg->image >= 5 && leg->image <= 7);
    }
    EXPECT_TRUE(walking_frame);
}

TEST_F(Legs, LegInStateThreeStaysUntilFreed)
{
    ObjectRecord* o = gun_owner(200, 300.0, 216.0, true);
    PartRecord* leg = attach_part_to_list_a(0, 0, o, 0.0, 8.0, 256.0, nullptr, 0);
    ASSERT_NE(leg, nullptr) << "the leg was not attached";
    update_part(leg);
    leg->state = STATE_DYING;
    update_part(leg);
    EXPECT_EQ(leg->state, STATE_DYING);
    o->state = STATE_FREE;
    update_part(leg);
    EXPECT_EQ(leg->state, STATE_FREE);
}
