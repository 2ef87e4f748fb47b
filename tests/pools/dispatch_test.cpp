/*
 * Checks that the dispatchers turn a kind into the right routine for each standard set and area,
 * then runs some of the area-specific routines the dispatchers return and checks what they do to
 * an object or part. The kind lookups depend on the globals standard_set and area_number as well
 * as on the kind. The part routines also depend on lift_height. Each case sets these globals
 * before it asks for a routine.
 */
#include <gtest/gtest.h>

#include "core/bullet_kinds.h"
#include "core/dispatch.h"
#include "core/game_state.h"
#include "core/part_motion.h"
#include "core/progress.h"
#include "tests/pools/pools_world.h"

class Dispatch : public ::testing::Test {
protected:
    // The world is reset before and after each test, so the standard_set, area_number and
    // lift_height values a test leaves behind cannot reach other suites.
    void SetUp() override { reset_pools_world(); }
    void TearDown() override { reset_pools_world(); }
};

TEST_F(Dispatch, KindAndSelectorLeadToTheRoutine)
{
    // These kinds must give the same result in every set: part kinds 22 and 23 and bullet kinds 0
    // and 5 each have one routine, and bullet kinds 2 and 7 have none.
    for (int16_t set = 0; set < DISPATCH_SETS; set++) {
        standard_set = set;
        EXPECT_EQ(part_handler(22), part_kind22) << set;
        EXPECT_EQ(part_handler(23), part_kind23) << set;
        EXPECT_EQ(bullet_handler(0), bullet_kind00) << set;
        EXPECT_EQ(bullet_handler(5), bullet_kind01) << set;
        EXPECT_EQ(bullet_handler(2), nullptr) << set;
        EXPECT_EQ(bullet_handler(7), nullptr) << set;
    }
    // These bullet kinds give a routine that depends on the set. Kind 4 gives bullet_set1_kind04
    // in both set 0 and set 3 but bullet_set3_kind04 in set 2. Kind 12 has no routine at all in
    // set 3.
    struct { int16_t set; int32_t kind; BulletHandler* routine; } bullets[] = {
        {0, 4, bullet_set1_kind04}, {2, 4, bullet_set3_kind04}, {3, 4, bullet_set1_kind04},
        {1, 10, bullet_set2_kind10}, {2, 10, bullet_set1_kind10}, {3, 10, bullet_set4_kind10},
        {2, 12, bullet_set3_kind12}, {3, 12, nullptr}, {1, 13, bullet_set2_kind13},
        {2, 13, bullet_set3_kind13},
    };
    for (auto b : bullets) {
        standard_set = b.set;
        EXPECT_EQ(bullet_handler(b.kind), b.routine) << b.set << " " << b.kind;
    }
    standard_set = 0;
    EXPECT_NE(bullet_handler(13), nullptr);   // the laser entered afresh
    // Kind 13 in set 0 must also differ from the shared bullet_kind09 routine.
    EXPECT_NE(bullet_handler(13), bullet_kind09);

    // Out of range: nothing.
    EXPECT_EQ(object_handler(35), nullptr);
    EXPECT_EQ(object_handler(-1), nullptr);
    EXPECT_EQ(bullet_handler(23), nullptr);
    // An out-of-range standard_set (-1) or area_number (44) must also give no routine, even for
    // kinds that have one elsewhere.
    standard_set = -1;
    EXPECT_EQ(part_handler(22), nullptr);
    area_number = 44;
    EXPECT_EQ(object_handler(24), nullptr);
}

// The dispatcher's own cases for some area kinds.
TEST_F(Dispatch, AreaCasesOfTheDispatcher)
{
    // A case gives the area_event_state it runs under (-1 for no event) and the object's state
    // before and after one call of its routine.
    struct Case {
        const char* what;
        int16_t area;
        int32_t kind;
        int16_t event_state;
        int16_t state_before, state_after;
    } cases[] = {
        {"area 8 kind 26 only starts", 8, 26, -1, STATE_NEW, STATE_ACTIVE},
        {"area 10 kind 26 only starts", 10, 26, -1, STATE_NEW, STATE_ACTIVE},
        {"area 22 kind 28 only starts", 22, 28, -1, STATE_NEW, STATE_ACTIVE},
        {"area 42 kind 32 only starts", 42, 32, -1, STATE_NEW, STATE_ACTIVE},
        {"area 43 kind 28 goes during the event", 43, 28, 1, STATE_ACTIVE, STATE_FREE},
        {"area 43 kind 29 goes during the event", 43, 29, 1, STATE_NEW, STATE_FREE},
    };
    for (const auto& c : cases) {
        area_number = c.area;
        area_event_state = c.event_state;
        // The kind is written after placing, so the routine sees the kind the case is about.
        ObjectRecord* o = place_object(300, 100, 100, c.state_before);
        o->kind = c.kind;
        ObjectHandler* routine = object_handler(c.kind);
        ASSERT_NE(routine, nullptr) << c.what;
        routine(o);
        EXPECT_EQ(o->state, c.state_after) << c.what;
        // Besides the state, two cases check a side effect: area 22 widens the view margin to 448,
        // and area 42 turns the object's hits off.
        if (c.area == 22) {
            EXPECT_EQ(o->view_margin, 448.0);
        }
        if (c.area == 42) {
            EXPECT_EQ(o->hit_mode, HIT_NEITHER);
        }
    }
    area_number = 40;   // the gate of area 40 is never culled
    ObjectRecord* gate = place_object(300, 100, 100);
    object_handler(26)(gate);
    EXPECT_EQ(gate->cull_margin, -1.0);
}

TEST_F(Dispatch, AreaPartCasesOfTheDispatcher)
{
    ObjectRecord* owner = place_object(300, 100, 100);
    // Part kind 25 in these areas is a mounted part with a view margin that depends on the area:
    // 64 in areas 12 and 24, 48 in areas 31 and 33.
    struct { int16_t area; double margin; } mounted[] = {{12, 64}, {24, 64}, {31, 48}, {33, 48}};
    for (auto m : mounted) {
        area_number = m.area;
        PartRecord* p = place_part(owner, 0, 0, 0);
        p->state = STATE_NEW;
        p->placed = 0;
        p->offset_x = 10;
        // The first call only starts the part and leaves placed at 0. The second call positions it
        // from the owner. With the owner at x 100 and offset_x 10, the part lands at 110 and
        // placed becomes 1.
        part_handler(25)(p);
        EXPECT_EQ(p->state, STATE_ACTIVE) << m.area;
        EXPECT_EQ(p->view_margin, m.margin) << m.area;
        EXPECT_EQ(p->placed, 0) << m.area;
        part_handler(25)(p);
        EXPECT_EQ(p->x, 110.0) << m.area;
        EXPECT_EQ(p->placed, 1) << m.area;
    }
    // During the lift the platform sits 96 px under lift_height, raised by
    // the dispatcher: 5 px in areas 12, 24 and 36, 3 px in area 13.
    struct { int16_t area; double rise; } lifts[] = {{12, 5}, {13, 3}, {24, 5}, {36, 5}};
    // Worked example for area 13: with lift_height 400 and a rise of 3, the platform's y is 400 -
    // 96 - 3 = 301.
    for (auto l : lifts) {
        area_number = l.area;
        lift_height = 400;
        PartRecord* lift = place_part(owner, 1, 0, 0);
        part_handler(24)(lift);
        EXPECT_EQ(lift->y, 400 - 96 - l.rise) << "area " << l.area;
        lift->state = STATE_FREE;
    }
    // The lift platform is freed once the lift's sequence is over.
    area_number = 13;
    // With lift_height at 9500, the single call below is expected to free the platform instead of
    // placing it.
    lift_height = 9500;
    PartRecord* lift = place_part(owner, 1, 0, 0);
    part_handler(24)(lift);
    EXPECT_EQ(lift->state, STATE_FREE);
}
