#include <gtest/gtest.h>

#include "core/hits.h"
#include "core/player_move.h"
#include "player/player.h"
#include "player/shots.h"
#include "tests/pools/pools_world.h"

class PartDispatch : public ::testing::Test {
protected:
    ObjectRecord* owner = nullptr;
    void SetUp() override
    {
        reset_pools_world();
        owner = place_object(300, 100, 100);
    }
    void TearDown() override { reset_pools_world(); }
};

TEST_F(PartDispatch, FollowOperationsPlaceTheMountPoint)
{
    PartRecord* parent = place_part(owner, 0, 50, 50);
    PartRecord* p = place_part(owner, 1, 0, 0);
    p->offset_x = 10;
    p->offset_y = 5;
    p->parent = parent;
    struct Case {
        const char* what;
        void (*follow)(PartRecord*);
        double scale;
        int16_t facing_row;
        int16_t angle;        // the owner's, or the parent's for the part variants
        int16_t parent_facing;
        double x, y;
    } cases[] = {
        {"owner", follow_owner, 100, 0, 0, 0, 110, 105},
        {"owner scaled and facing right", follow_owner, 200, 3, 0, 0, 80, 110},
        {"owner turned a quarter", follow_owner, 100, 0, 256, 0, 95, 110},
        {"owner unmirrored", follow_owner_unmirrored, 100, 3, 0, 0, 110, 105},
        {"parent", follow_owner_part, 100, 3, 0, 0, 60, 55},
        {"parent facing right, owner scale", follow_owner_part, 200, 0, 0, 3, 30, 60},
        {"parent turned half", follow_owner_part, 100, 0, 512, 0, 40, 45},
        {"parent unmirrored", follow_owner_part_unmirrored, 100, 0, 0, 3, 60, 55},
    };
    for (const Case& c : cases) {
        owner->scale = c.scale;
        owner->facing_row = c.facing_row;
        owner->angle = c.angle;
        parent->angle = c.angle;
        parent->facing = c.parent_facing;
        p->x = p->y = 0;
        p->placed = 0;
        c.follow(p);
        EXPECT_NEAR(p->x, c.x, 1e-9) << c.what;
        EXPECT_NEAR(p->y, c.y, 1e-9) << c.what;
        EXPECT_EQ(p->placed, 1) << c.what;
    }
    // Nothing at all while the parent is not yet active.
    parent->state = STATE_NEW;
    p->placed = 0;
    follow_owner_part(p);
    EXPECT_EQ(p->placed, 0);
}

TEST_F(PartDispatch, EasedFollowing)
{
    PartRecord* p = place_part(owner, 0, 0, 100);   // target: the owner's centre (100, 100)
    p->ticks = 5;
    follow_owner_eased(p, 4);
    EXPECT_DOUBLE_EQ(p->x, 25.0);
    p->ticks = 1;
    follow_owner_eased(p, 4);
    EXPECT_DOUBLE_EQ(p->x, 100.0);

    PartRecord* parent = place_part(owner, 1, 40, 100);
    PartRecord* q = place_part(owner, 2, 0, 100);
    q->parent = parent;
    q->ticks = 2;
    follow_owner_part_eased(q);
    EXPECT_DOUBLE_EQ(q->x, 10.0);
}

TEST_F(PartDispatch, LifeFollowsOwnerAndParent)
{
    PartRecord* p = place_part(owner, 0, 100, 100);
    PartRecord* child = place_part(owner, 1, 100, 100);
    child->parent = p;

    owner->state = STATE_NEW;   // the owner is being set up: an active part waits
    update_part(p);
    EXPECT_EQ(p->ticks, 0);

    owner->state = STATE_ACTIVE;
    p->state = STATE_FREE;      // the parent is gone: so is the child
    update_part(child);
    EXPECT_EQ(child->state, STATE_FREE);

    PartRecord* q = place_part(owner, 2, 100, 100);
    owner->state = 4;
    update_part(q);
    EXPECT_EQ(q->state, STATE_DYING);
    q->state = 6;               // a wreck keeps its own state while the owner dies
    update_part(q);
    EXPECT_EQ(q->state, 6);
}

// A list entry whose part was freed and taken by another object is not the
// owner's any more: the owner neither runs it nor is hit through it.
TEST_F(PartDispatch, AStaleListEntryIsSkipped)
{
    PartRecord* p = place_part(owner, 0, 100, 100);
    init_part(p);
    ObjectRecord* other = place_object(301, 500, 100);
    PartRecord* q = place_part(other, 0, 100, 100);
    ASSERT_EQ(q, p);
    EXPECT_EQ(object_part_index(owner, object_part_count(owner) - 1), -1);
    update_object(owner, 300);
    EXPECT_EQ(q->ticks, 0);
    q->contact = 0;   // an aim point: would count as the body of its owner
    owner->hit_r[0] = -1;
    EXPECT_EQ(circle_hits_object(HIT_MODE_SHOT, 4, 100, 100, owner, nullptr, nullptr, nullptr,
                                 nullptr),
              NO_HIT);

    // Freed by another object, the owner takes its parts with it when the
    // dispatcher comes to it.
    PartRecord* r = place_part(other, 1, 100, 100);
    other->state = STATE_FREE;
    update_object(other, 301);
    EXPECT_EQ(r->state, STATE_FREE);
    EXPECT_EQ(q->state, STATE_FREE);
}

TEST_F(PartDispatch, Timers)
{
    PartRecord* p = place_part(owner, 0, 100, 100);
    owner->awareness = AWARE_ALERTED;
    p->fire_timer = -3;
    p->recoil = 0.7;
    p->cooldown = 2;
    update_part(p);
    EXPECT_EQ(p->fire_timer, -2);
    EXPECT_DOUBLE_EQ(p->recoil, 0.2);
    EXPECT_EQ(p->cooldown, 1);
    update_part(p);
    EXPECT_DOUBLE_EQ(p->recoil, 0.0);
    owner->awareness = AWARE_UNAWARE;
    update_part(p);
    EXPECT_EQ(p->fire_timer, 0);
}

TEST_F(PartDispatch, FiresOnlyWhileTheOwnerIsFullyTurned)
{
    PartRecord* p = place_part(owner, 0, 100, 100);
    p->fire_timer = 100;
    owner->facing_row = 1;
    EXPECT_FALSE(part_ready_to_fire(1, 0, p));
    owner->facing_row = 2;
    EXPECT_FALSE(part_ready_to_fire(1, 0, p));
    owner->facing_row = 3;
    EXPECT_TRUE(part_ready_to_fire(1, 0, p));
    EXPECT_EQ(p->cooldown, 4);
    EXPECT_FALSE(part_ready_to_fire(1, 0, p));
}

TEST_F(PartDispatch, ShotsStrikeThePartAndTagTheOwner)
{
    PartRecord* p = place_part(owner, 0, 100, 100);
    p->hp = 25;
    p->score = 500;
    place_shot(3, 100, 100, 10);
    update_part(p);
    EXPECT_EQ(p->hp, 15);
    EXPECT_EQ(shot_state[3], SHOT_SPENT);
    EXPECT_EQ(shot_hit_tag[3], 3);
    EXPECT_EQ(owner->shot_tag, 3);

    // Parts are not hit while their owner is scaled.
    owner->scale = 50;
    place_shot(4, 100, 100, 10);
    update_part(p);
    EXPECT_EQ(p->hp, 15);
    owner->scale = 100;
    reset_shot_slot(4);

    // A beam that does not destroy the part stops at it.
    place_shot(5, 300, 100, 10, 0);
    shot_is_beam[5] = 1;
    shot_origin_x[5] = 0;
    shot_origin_y[5] = 100;
    update_part(p);
    EXPECT_EQ(p->hp, 5);
    EXPECT_DOUBLE_EQ(shot_origin_x[5], 100.0);
}

TEST_F(PartDispatch, GuardParriesASlashFromTheFacedSide)
{
    PartRecord* guard = place_part(owner, 0, 100, 100);
    guard->contact = 2;
    owner->facing_row = 0;
    place_shot(96, 100, 100, 10);
    shot_ends_on_hit[96] = 0;
    shot_is_blade[96] = 1;
    shot_kind[96] = SHOT_BLADE_RIGHT;
    player_x = 150;
    update_part(guard);
    EXPECT_EQ(owner->shot_tag, 96);
    EXPECT_EQ(shot_state[96], SHOT_ACTIVE);
    EXPECT_EQ(knockback_angle, 0);   // pushed away to the right
    EXPECT_EQ(guard->hp, 40);

    // From behind the slash is not parried.
    owner->shot_tag = -1;
    shot_kind[96] = SHOT_BLADE_LEFT;
    update_part(guard);
    EXPECT_EQ(owner->shot_tag, -1);
}
