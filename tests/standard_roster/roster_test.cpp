// The shared skeleton of the enemy routines: score from HP, the two small
// deaths, placing a child object, looking up the parts of an object's lists,
// and which routine serves which kind and set.
#include <gtest/gtest.h>

#include "core/dispatch.h"
#include "core/enemy_basics.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/shake.h"
#include "standard_world.h"

// Each test starts from reset_standard_world, so the pools, the counters, area_number and
// standard_set begin at their reset values.
class Roster : public ::testing::Test {
protected:
    void SetUp() override { reset_standard_world(); }
};

// The score is the whole square root of the HP times 100, and never less than 100. For example, 99
// has a root of 9.95 and scores 900, and 12000 has a root of 109.5 and scores 10900. Both 0 and -1
// score 100.
TEST_F(Roster, ScoreIsTheWholeSquareRootOfHpInHundreds)
{
    struct Case {
        int32_t hp, score;
    };
    const Case cases[] = {{0, 100},   {1, 100},   {3, 100},     {4, 200},    {99, 900},
                          {100, 1000}, {256, 1600}, {1024, 3200}, {-1, 100}, {12000, 10900}};
    for (const Case& c : cases) EXPECT_EQ(enemy_score_for_hp(c.hp), c.score) << c.hp;

    // set_enemy_hp writes hp and max_hp together and derives the score by the same rule, so 99 HP
    // scores 900.
    ObjectRecord* o = make_object(200, 100, 100);
    set_enemy_hp(o, 99);
    EXPECT_EQ(o->hp, 99);
    EXPECT_EQ(o->max_hp, 99);
    EXPECT_EQ(o->score, 900);
}

// With area_cleared set and both the layer's first slot and slot 189 taken, the child is expected
// in slot 190. The layer's high mark then moves one past it, to 191.
TEST_F(Roster, ChildTakesTheFirstFreeSlotOfTheNormalRangeEvenAfterTheClear)
{
    area_cleared = 1;
    make_object(OBJECT_LAYER_FIRST[1], 0, 0);
    make_object(189, 0, 0);
    // The arguments after the position are, in order, map_flag, waiting, dir_x, push_out and
    // counted. The other fields checked below start at zero, except the view margin, which is 32.
    ObjectRecord* child = place_child_object(1, 5, 300.0, 120.0, 1, 1, -1, 2, 1);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child, &object_pool[190]);
    EXPECT_EQ(child->slot, 190);
    EXPECT_EQ(child->state, STATE_NEW);
    EXPECT_EQ(child->kind, 5);
    EXPECT_EQ(child->x, 300.0);
    EXPECT_EQ(child->y, 120.0);
    EXPECT_EQ(child->angle, 0);
    EXPECT_EQ(child->angle_f, 0.0);
    EXPECT_EQ(child->column, 0);
    EXPECT_EQ(child->row, 0);
    EXPECT_EQ(child->view_margin, 32.0);
    EXPECT_EQ(child->frame, 0);
    EXPECT_EQ(child->map_flag, 1);
    EXPECT_EQ(child->waiting, 1);
    EXPECT_EQ(child->dir_x, -1);
    EXPECT_EQ(child->push_out, 2);
    EXPECT_EQ(child->counted, 1);
    // Only a child placed with counted set raises children_alive. The layer-1 high mark is kept
    // both in layer_high[1] and in layer1_high.
    EXPECT_EQ(children_alive, 1);
    EXPECT_EQ(layer_high[1], 191);
    EXPECT_EQ(layer1_high, 191);

    // Uncounted, on layer 3: from slot 388, the count unchanged.
    ObjectRecord* lamp = place_child_object(3, 24, 0.0, 0.0, 0, 0, 0, 0, 0);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->slot, OBJECT_LAYER_FIRST[3]);
    EXPECT_EQ(lamp->counted, 0);
    EXPECT_EQ(children_alive, 1);
    // The high mark again sits one past the slot used, 389 for slot 388.
    EXPECT_EQ(layer3_high, 389);
}

TEST_F(Roster, FullNormalRangePlacesNothing)
{
    // Every slot from the layer's first up to, but not including, layer1_reserve is taken. The
    // placement therefore fails and leaves the reserved slot, the count and the high mark
    // untouched.
    for (int slot = OBJECT_LAYER_FIRST[1]; slot < layer1_reserve; slot++) make_object(slot, 0, 0);
    int16_t high = layer1_high;
    EXPECT_EQ(place_child_object(1, 5, 300.0, 120.0, 0, 0, 0, 0, 1), nullptr);
    EXPECT_EQ(children_alive, 0);
    EXPECT_EQ(object_pool[layer1_reserve].state, STATE_FREE);   // the reserved top stays free
    EXPECT_EQ(layer1_high, high);
}

TEST_F(Roster, OwnerWhoseLastPartFailsIsRemovedWithItsEarlierParts)
{
    ObjectRecord* o = spawn_at(200, 20, 100.0, 100.0, 0);
    // Every part except index 7 is taken. The first attachment gets part 7, and the second finds
    // none, returns -1 and frees the owner.
    fill_part_pool();
    part_pool[7].state = STATE_FREE;
    PartRecord* first = attach_part_to_list_a(0, 2, o, 0.0, 0.0, 0.0, nullptr, 0);
    ASSERT_EQ(first, &part_pool[7]);
    EXPECT_EQ(o->state, STATE_NEW);
    EXPECT_EQ(attach_part_to_list_b(0, 2, o, 0.0, 0.0, 0.0, nullptr, 0), -1);
    EXPECT_EQ(o->state, STATE_FREE);
    // The part attached earlier is freed only when the freed owner is updated.
    update_object(o, 200);
    EXPECT_EQ(first->state, STATE_FREE);
}

// A list position may hold a live part of the object, a part freed in
// place (its owner kept), a part now carried by another object, nothing, or
// lie past the list's count: each lookup sees only what it should.
TEST_F(Roster, ListLookupsTellOwnedAndLivePartsApart)
{
    ObjectRecord* o = make_object(200, 100, 100);
    ObjectRecord* other = make_object(201, 100, 100);
    PartRecord* live = make_part(10, o, 0, 0);
    PartRecord* freed = make_part(11, o, 0, 0);
    freed->state = STATE_FREE;
    PartRecord* taken = make_part(12, other, 0, 0);
    o->list_b[0] = 10;
    o->list_b[1] = 11;
    o->list_b[2] = 12;
    o->list_b[3] = -1;
    // Position 4 holds a valid index but lies past the count of 4, so every lookup there gives
    // null.
    o->list_b[4] = 10;
    o->list_b_count = 4;

    struct Case {
        int32_t position;
        PartRecord *any, *owned, *owned_live;
    };
    const Case cases[] = {{0, live, live, live},
                          {1, freed, freed, nullptr},
                          {2, taken, nullptr, nullptr},
                          {3, nullptr, nullptr, nullptr},
                          {4, nullptr, nullptr, nullptr},   // past the count
                          {-1, nullptr, nullptr, nullptr}};
    for (const Case& c : cases) {
        EXPECT_EQ(part_in_list(o, true, c.position), c.any) << c.position;
        EXPECT_EQ(part_in_list(o, true, c.position, true), c.owned) << c.position;
        EXPECT_EQ(live_part_in_list(o, true, c.position), c.owned_live) << c.position;
        EXPECT_EQ(live_part_in_list(o, false, c.position), nullptr) << c.position;  // list A empty
    }
}

// For each set and kind pair no handler exists. An update leaves the object unset: still
// STATE_NEW, with its spawn value 7 in frame and its x unchanged.
TEST_F(Roster, KindsWithoutARoutineRunNothing)
{
    struct Case {
        int16_t set;
        int32_t kind;
    };
    const Case cases[] = {{0, 20}, {1, 20}, {2, 21}, {3, 21}, {0, 19}, {2, 19},
                          {3, 19}, {1, 0},  {1, 4},  {0, 9},  {1, 11}, {2, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " kind " << c.kind);
        standard_set = c.set;
        EXPECT_EQ(object_handler(c.kind), nullptr) << c.set << " " << c.kind;
        ObjectRecord* o = spawn_at(200, c.kind, 100.0, 100.0, 7);
        update_object(o, 200);
        EXPECT_EQ(o->state, STATE_NEW) << c.set << " " << c.kind;   // never set up
        EXPECT_EQ(o->frame, 7);
        EXPECT_EQ(o->x, 100.0);
    }
    // Part kinds 14 and 16 have no routine in set 0.
    standard_set = 0;
    EXPECT_EQ(part_handler(14), nullptr);
    EXPECT_EQ(part_handler(16), nullptr);
}

// One routine serving several cells of the roster.
TEST_F(Roster, SharedRoutinesServeEveryCellTheyAreNamedIn)
{
    // Equal pointers in two cells of a table mean that one routine serves both kind and set.
    const auto& objects = object_dispatch.by_set;
    EXPECT_EQ(objects[1][8], objects[0][8]);
    EXPECT_EQ(objects[2][8], objects[0][8]);
    for (int kind : {16, 17, 18}) EXPECT_EQ(objects[3][kind], objects[3][14]) << kind;
    const auto& parts = part_dispatch.by_set;
    for (auto cell : {parts[0][4], parts[0][18], parts[1][0], parts[1][18]})
        EXPECT_EQ(cell, parts[0][0]);
    EXPECT_EQ(parts[0][17], parts[0][2]);
    EXPECT_EQ(parts[3][14], parts[3][12]);
    EXPECT_EQ(parts[3][17], parts[3][4]);
    EXPECT_EQ(parts[2][13], parts[0][13]);

    // The utility kinds run one routine whatever the set.
    for (int16_t set = 0; set < 4; set++) {
        standard_set = set;
        EXPECT_EQ(object_handler(12), &enemy_kind12);
        EXPECT_EQ(object_handler(13), &enemy_kind13);
        EXPECT_EQ(object_handler(22), &enemy_kind22);
        EXPECT_EQ(object_handler(23), &enemy_kind23);
    }
    // The drone's trail: part kind 15 in set 0, and part kind 30 in area 40.
    standard_set = 0;
    EXPECT_EQ(part_handler(15), &part_set1_kind15);
    standard_set = 1;
    EXPECT_EQ(part_handler(15), nullptr);
    // Part kind 30 resolves to the set-0 trail routine only while area_number is 40. standard_set
    // is still 1 here, and area 41 gives no routine.
    area_number = 40;
    EXPECT_EQ(part_handler(30), &part_set1_kind15);
    area_number = 41;
    EXPECT_EQ(part_handler(30), nullptr);
}

// A small death frees the object and requests SE_ENEMY_DEATH1 once in both cases. Effects appear
// only for the object at x 300, not for the one at x 1000, and no kind-3 enemy shot is left.
TEST_F(Roster, SmallDeathBurstsOnlyOnScreen)
{
    for (bool on_screen : {true, false}) {
        SCOPED_TRACE(on_screen ? "on screen" : "off screen");
        reset_standard_world();
        ObjectRecord* o = make_object(200, on_screen ? 300.0 : 1000.0, 100.0);
        o->view_margin = 32.0;
        enemy_die_small(o);
        EXPECT_EQ(o->state, STATE_FREE);
        EXPECT_EQ(count_live_effects() > 0, on_screen);
        EXPECT_EQ(se_requests[SE_ENEMY_DEATH1], 1);
        EXPECT_EQ(count_enemy_shots(3), 0);
    }
}

// An explosive death starts a shake whose length is the second argument, 8. It leaves one kind-3
// enemy shot even off screen and asks for SE_ENEMY_DEATH2 rather than SE_ENEMY_DEATH1.
TEST_F(Roster, ExplosiveDeathAlwaysLeavesItsBlast)
{
    for (bool on_screen : {true, false}) {
        SCOPED_TRACE(on_screen ? "on screen" : "off screen");
        reset_standard_world();
        ObjectRecord* o = make_object(200, on_screen ? 300.0 : 1000.0, 100.0);
        enemy_die_explosive(o, 8, -4.0, 1.0);
        EXPECT_EQ(o->state, STATE_FREE);
        EXPECT_EQ(shake_active, 1);
        EXPECT_EQ(shake_frame, 0);
        EXPECT_EQ(shake_length, 8);
        EXPECT_EQ(count_enemy_shots(3), 1);
        EXPECT_EQ(count_live_effects() > 0, on_screen);
        EXPECT_EQ(se_requests[SE_ENEMY_DEATH2], 1);
        EXPECT_EQ(se_requests[SE_ENEMY_DEATH1], 0);
    }
}
