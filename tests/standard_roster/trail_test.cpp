// The suicide drone's thrust trail: hidden until lit, then ignition and a
// loop of three images, turned and carried by its owner.
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "standard_world.h"
#include "support/run.h"
#include "support/world.h"

class Trail : public ::testing::Test {
protected:
    void SetUp() override { reset_standard_world(); }

    // An owner with no routine of its own (kind 20) carrying the trail.
    static PartRecord* trail_on(ObjectRecord** owner_out, int32_t kind)
    {
        ObjectRecord* owner = make_object(200, 300.0, 150.0);
        owner->kind = 20;
        owner->angle = 96;
        *owner_out = owner;
        return attached_part(attach_part_to_list_b(0, kind, owner, 10.0, 0.0, 0, nullptr, 3));
    }
};

TEST_F(Trail, HiddenUntilLitThenIgnitesAndLoops)
{
    ObjectRecord* owner;
    PartRecord* trail = trail_on(&owner, 15);
    ASSERT_NE(trail, nullptr) << "the trail was not attached";
    run_object(owner, 1);
    EXPECT_EQ(trail->state, STATE_ACTIVE);
    EXPECT_EQ(trail->view_margin, 96.0);
    EXPECT_EQ(trail->blend, 1);
    EXPECT_EQ(trail->blend_param, 255);
    EXPECT_EQ(trail->image, -1);
    EXPECT_EQ(trail->angle, 96.0);
    run_object(owner, 9);
    EXPECT_EQ(trail->image, -1);

    trail->bend = 1;   // the drone lights it
    trail->ticks = 0;
    const int32_t images[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 4, 4, 5, 5, 6, 6, 4};
    for (int32_t f = 0; f < (int32_t)(sizeof images / sizeof images[0]); f++) {
        run_object(owner, 1);
        ASSERT_EQ(trail->image, images[f]) << "frame " << f << " after it was lit";
    }
    // Carried at the owner's mount point and turned with it.
    owner->angle = 0;
    owner->x = 500.0;
    run_object(owner, 1);
    EXPECT_EQ(trail->angle, 0.0);
    EXPECT_DOUBLE_EQ(trail->x, 510.0);
    EXPECT_DOUBLE_EQ(trail->y, 150.0);
}

TEST_F(Trail, ServesArea40AndGoesWithItsOwner)
{
    area_number = 40;
    standard_set = 3;
    ObjectRecord* owner;
    PartRecord* trail = trail_on(&owner, 30);
    ASSERT_NE(trail, nullptr) << "the trail was not attached";
    run_object(owner, 2);
    EXPECT_EQ(trail->state, STATE_ACTIVE);
    EXPECT_EQ(trail->image, -1);
    EXPECT_EQ(trail->view_margin, 96.0);
    owner->state = STATE_DYING;   // the dispatcher marks it dying, the trail frees itself
    run_object(owner, 2);
    EXPECT_EQ(trail->state, STATE_FREE);
}
