// The walker legs on a bare owner: the back leg's bob and stride, the drop
// of a tilted body, the gaits by attach image, and the set-1 standing frames.
#include <gtest/gtest.h>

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
    // At 2 px a frame the phase rolls 1 + 120 / 5 = 25 a frame from 256; the
    // bob is |8 cos| of it, cut to whole pixels: at 281, 306, 331, 356 and
    // 381 (98.8, 107.6, 116.4, 125.2 and 133.9 degrees) 1.22, 2.42, 3.55,
    // 4.61 and 5.55.
    const int16_t bobs[5] = {1, 2, 3, 4, 5};
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        update_part(back);
        EXPECT_EQ(back->roll_phase, 256 + 25 * (i + 1));
        EXPECT_EQ(o->bob_phase, back->roll_phase);
        EXPECT_EQ(o->body_dy, bobs[i]);
        update_part(front);
        EXPECT_EQ(o->body_dy, bobs[i]) << "only the back leg writes the bob";
    }

    // After a landing half the sink is added to the bob: at 406 (142.7
    // degrees) |8 cos| is 6.37, cut to 6, and 10 / 2 more.
    o->timer = 10;
    update_part(back);
    ASSERT_EQ(back->roll_phase, 406);
    EXPECT_EQ(o->body_dy, 6 + 5);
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
    // and the leg sits on a circle of the stride around its mount: from 256
    // the phase comes to 281 (roll radius 5), 277 (6) or 287 (4), 98.8, 97.4
    // or 100.9 degrees, and the leg that far along x, stride x cos:
    // 8 x -0.15280, 9 x -0.15280, 12 x -0.12850 or 6 x -0.18907.
    struct Case {
        int16_t set;
        int32_t kind, image;
        double radius;
        int32_t roll_radius, stride;
        double dx;
    };
    const Case cases[] = {
        {0, 0, 0, 32, 5, 8, -1.222377},  {0, 0, 8, 48, 6, 12, -1.541977},
        {0, 4, 0, 32, 5, 8, -1.222377},  {0, 18, 0, 32, 5, 8, -1.222377},
        {1, 18, 0, 32, 5, 8, -1.222377}, {2, 0, 0, 24, 4, 6, -1.134412},
        {2, 18, 8, 48, 6, 12, -1.541977}, {1, 14, 0, 32, 5, 8, -1.222377},
        {3, 0, 0, 32, 5, 9, -1.375175},  {3, 12, 0, 32, 5, 9, -1.375175},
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
        ASSERT_EQ(leg->roll_phase, 256);
        update_part(leg);
        EXPECT_EQ(leg->roll_phase, 256 + 1 + 120 / c.roll_radius);
        EXPECT_NEAR(leg->x - o->x, c.dx, 1e-6);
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
