/*
 * Tests the part pool: attach_part fills the lowest free part, the list A and list B attaches also
 * record that part at a position in the owner's list, and failures either leave or free the owner
 * depending on the call. Replacing a filled list position frees the old part unless the new part
 * hangs on it or another owner holds it. Resetting or respawning a freed owner frees every part
 * still listed on it. SetUp clears both pools and spawns the owner at (40, 50), and TearDown
 * clears them again so no part or object leaks into the next test.
 */
#include <gtest/gtest.h>

#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"

class PartPool : public ::testing::Test {
protected:
    ObjectRecord* owner = nullptr;

    void SetUp() override
    {
        clear_part_pool();
        clear_object_pool();
        area_cleared = 0;
        // The owner sits at (40, 50); attach_part copies this position into each new part, which
        // the first test checks.
        owner = spawn_object_simple(192 + 3, 0, -1, -1, 0, 0, 0, 0, 0, 0, 40.0, 50.0);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override
    {
        clear_object_pool();
        clear_part_pool();
        children_alive = 0;
    }

    int used_parts() const
    {
        int n = 0;
        // Any state other than STATE_FREE counts, so parts still STATE_NEW are included as well as
        // active ones.
        for (const PartRecord& p : part_pool) n += p.state != STATE_FREE;
        return n;
    }
};

TEST_F(PartPool, AttachTakesTheLowestFreePartAndSetsItUp)
{
    // Marking part 0 as used forces the attach onto part 1, which shows it takes the lowest free
    // index rather than always index 0.
    part_pool[0].state = STATE_ACTIVE;
    PartRecord* parent = &part_pool[0];
    // The arguments are list position 7, kind 21, offset (12.5, -8), angle 300, the parent, image
    // 3 and the owner, each matched by a check below.
    int32_t index = attach_part(7, 21, 12.5, -8.0, 300.0, parent, 3, owner);
    ASSERT_EQ(index, 1);
    const PartRecord& p = part_pool[1];
    EXPECT_EQ(p.state, STATE_NEW);
    EXPECT_EQ(p.kind, 21);
    EXPECT_EQ(p.x, 40.0);
    EXPECT_EQ(p.y, 50.0);
    EXPECT_EQ(p.parent, parent);
    EXPECT_EQ(p.owner, owner);
    EXPECT_EQ(p.owner_slot, owner->slot);
    EXPECT_EQ(p.list_pos, 7);
    EXPECT_EQ(p.offset_x, 12.5);
    EXPECT_EQ(p.offset_y, -8.0);
    EXPECT_EQ(p.base_angle, 300.0);
    EXPECT_EQ(p.angle, 300.0);
    EXPECT_EQ(p.view_margin, 32.0);
    EXPECT_EQ(p.image, 3);
    EXPECT_EQ(p.hit_r[5], -1);
    EXPECT_EQ(p.contact, 1);
    EXPECT_EQ(p.bright_fixed, -1);
    EXPECT_EQ(p.scale, 100.0);
    // attach_part enters the part in no list.
    EXPECT_EQ(owner->list_a_count, 0);
    EXPECT_EQ(owner->list_b_count, 0);
}

TEST_F(PartPool, ListsRecordPositionsAndCounts)
{
    PartRecord* a = attach_part_to_list_a(5, 1, owner, 0, 0, 1300, nullptr, 0);
    ASSERT_NE(a, nullptr);
    // The count becomes the position plus one, so position 5 gives 6, and positions 0 to 4 stay
    // -1.
    EXPECT_EQ(owner->list_a_count, 6);
    for (int i = 0; i < 5; i++) EXPECT_EQ(owner->list_a[i], -1) << "entry " << i;
    EXPECT_EQ(&part_pool[owner->list_a[5]], a);
    EXPECT_EQ(a->angle, 1300.0);  // list A keeps the angle as given
    EXPECT_EQ(a->bright, 192);

    int32_t b = attach_part_to_list_b(2, 1, owner, 0, 0, -256, nullptr, 0);
    ASSERT_GE(b, 0);
    EXPECT_EQ(owner->list_b[2], b);
    EXPECT_EQ(owner->list_b_count, 3);
    // List B wraps the angle: -256 + 1024 = 768 here, and 1300 - 1024 = 276 below. List A keeps
    // 1300 unchanged.
    EXPECT_EQ(part_pool[b].angle, 768.0);
    EXPECT_EQ(part_pool[b].base_angle, 768.0);
    EXPECT_EQ(part_pool[b].bright, 255);
    int32_t c = attach_part_to_list_b(0, 1, owner, 0, 0, 1300, nullptr, 0);
    ASSERT_GE(c, 0) << "nothing attached at position 0 of list B";
    EXPECT_EQ(part_pool[c].angle, 276.0);
    EXPECT_EQ(owner->list_b_count, 3);  // a lower position leaves the count
}

TEST_F(PartPool, PositionsBeyondTheListsAttachNothing)
{
    // The test name calls position 29 past the end of list A and 40 past the end of list B; -1 is
    // refused by both.
    EXPECT_EQ(attach_part_to_list_a(29, 1, owner, 0, 0, 0, nullptr, 0), nullptr);
    EXPECT_EQ(attach_part_to_list_a(-1, 1, owner, 0, 0, 0, nullptr, 0), nullptr);
    EXPECT_EQ(attach_part_to_list_b(40, 1, owner, 0, 0, 0, nullptr, 0), -1);
    EXPECT_EQ(attach_part_to_list_b(-1, 1, owner, 0, 0, 0, nullptr, 0), -1);
    EXPECT_EQ(used_parts(), 0);
    // An out-of-range position leaves the owner as it was, unlike a full pool, which frees it.
    EXPECT_EQ(owner->state, STATE_NEW);
    EXPECT_EQ(owner->list_a_count, 0);
    EXPECT_EQ(owner->list_b_count, 0);
}

// With every part in use the attach fails visibly and frees the owner.
TEST_F(PartPool, FullPoolFailsAndFreesTheOwner)
{
    for (PartRecord& p : part_pool) p.state = STATE_ACTIVE;
    // attach_part alone fails with -1 but does not touch the owner; only the list wrappers below
    // free it.
    EXPECT_EQ(attach_part(0, 1, 0, 0, 0, nullptr, 0, owner), -1);
    EXPECT_EQ(owner->state, STATE_NEW);

    EXPECT_EQ(attach_part_to_list_a(0, 1, owner, 0, 0, 0, nullptr, 0), nullptr);
    EXPECT_EQ(owner->state, STATE_FREE);
    EXPECT_EQ(owner->list_a[0], -1);
    EXPECT_EQ(owner->list_a_count, 0);

    // The owner is made active again so that the list B failure can be seen turning it back to
    // STATE_FREE.
    owner->state = STATE_ACTIVE;
    EXPECT_EQ(attach_part_to_list_b(0, 1, owner, 0, 0, 0, nullptr, 0), -1);
    EXPECT_EQ(owner->state, STATE_FREE);
    EXPECT_EQ(owner->list_b[0], -1);
}

// Attaching over a filled position frees the part it held, which would
// otherwise stay in the pool unlisted; a part the new one hangs on is kept.
TEST_F(PartPool, ReplacedPartIsFreed)
{
    PartRecord* old_part = attach_part_to_list_a(3, 1, owner, 0, 0, 0, nullptr, 0);
    ASSERT_NE(old_part, nullptr) << "the first part was not attached";
    PartRecord* new_part = attach_part_to_list_a(3, 2, owner, 0, 0, 0, nullptr, 0);
    ASSERT_NE(new_part, nullptr) << "the replacing part was not attached";
    EXPECT_EQ(old_part->state, STATE_FREE);
    EXPECT_EQ(part_pool[owner->list_a[3]].kind, 2);
    // Only one part remains in use, so the replaced part went back to the pool instead of staying
    // unlisted.
    EXPECT_EQ(used_parts(), 1);

    int32_t old_b = attach_part_to_list_b(1, 1, owner, 0, 0, 0, nullptr, 0);
    ASSERT_GE(old_b, 0) << "the first part of list B was not attached";
    // The new part's parent is the old part, so the replacement must keep the old part alive.
    int32_t new_b = attach_part_to_list_b(1, 2, owner, 0, 0, 0, &part_pool[old_b], 0);
    EXPECT_NE(new_b, old_b);
    EXPECT_EQ(part_pool[old_b].state, STATE_NEW);  // still the new part's parent

    // A part of another owner found at the position is left alone.
    ObjectRecord* other = spawn_object_simple(192 + 4, 0, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0);
    PartRecord* theirs = attach_part_to_list_a(0, 1, other, 0, 0, 0, nullptr, 0);
    ASSERT_NE(theirs, nullptr) << "the other owner's part was not attached";
    int32_t foreign = theirs - part_pool;
    // This plants another owner's part index in this owner's list; the replacement checks the
    // part's owner before freeing it.
    owner->list_a[0] = (int16_t)foreign;
    owner->list_a_count = 4;
    attach_part_to_list_a(0, 1, owner, 0, 0, 0, nullptr, 0);
    EXPECT_EQ(part_pool[foreign].state, STATE_NEW);
    EXPECT_EQ(part_pool[foreign].owner, other);
}

// An owner freed by someone else never runs its parts again: resetting the
// record (as the dispatcher does with a free slot, or a new spawn does) frees
// the parts it still carried.
TEST_F(PartPool, PartsOfAFreedOwnerAreFreed)
{
    PartRecord* a = attach_part_to_list_a(0, 1, owner, 0, 0, 0, nullptr, 0);
    ASSERT_NE(a, nullptr) << "the list A part was not attached";
    int32_t b = attach_part_to_list_b(4, 1, owner, 0, 0, 0, a, 0);
    ASSERT_GE(b, 0) << "the list B part was not attached";
    ObjectRecord* other = spawn_object_simple(192 + 4, 0, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0);
    PartRecord* kept = attach_part_to_list_a(0, 1, other, 0, 0, 0, nullptr, 0);
    ASSERT_NE(kept, nullptr) << "the other owner's part was not attached";
    ASSERT_EQ(used_parts(), 3);

    owner->state = STATE_FREE;
    // init_object on a freed record frees the parts in both of its lists and empties them; the
    // other owner's part is untouched.
    init_object(owner);
    EXPECT_EQ(a->state, STATE_FREE);
    EXPECT_EQ(part_pool[b].state, STATE_FREE);
    EXPECT_EQ(owner->list_a_count, 0);
    EXPECT_EQ(owner->list_a[0], -1);
    EXPECT_EQ(kept->state, STATE_NEW);

    // Reusing a freed slot frees what the old object carried.
    PartRecord* c = attach_part_to_list_a(2, 1, other, 0, 0, 0, nullptr, 0);
    ASSERT_NE(c, nullptr) << "the other owner's second part was not attached";
    other->state = STATE_FREE;
    // This slot argument makes the spawn reuse other's record, and the spawn's reset frees both
    // parts that record still carried.
    ObjectRecord* reused = spawn_object_simple(192 + 5, 0, -1, -1, 0, 0, 0, 0, 0,
                                               other->slot - OBJECT_LAYER_FIRST[3], 0, 0);
    EXPECT_EQ(reused, other);
    EXPECT_EQ(kept->state, STATE_FREE);
    EXPECT_EQ(c->state, STATE_FREE);
    EXPECT_EQ(used_parts(), 0);
}
