/*
 * Checks how spawn_object and alloc_object_slot place records in the object pool. A code picks a
 * layer by its multiple of 64 and a kind by the rest. Slots are searched from a start offset,
 * either in the layer's normal range or in its reserved top. A negative parameter asks for one
 * direct slot, and per-layer high-water levels follow the highest slot taken. Each test starts
 * from reset_area_world(20, 10), and TearDown empties both pools and clears the two globals the
 * tests change.
 */
#include <gtest/gtest.h>

#include "core/angles.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "player/player.h"
#include "support/world.h"

// A freshly loaded area: empty pools, the usual layer splits and levels.
class ObjectPool : public ::testing::Test {
protected:
    void SetUp() override
    {
        build_trig_tables();
        reset_area_world(20, 10);
    }
    void TearDown() override
    {
        clear_object_pool();
        clear_part_pool();
        area_cleared = 0;
        children_alive = 0;
    }

    // Spawns at column 3, row 4, position (100, 200). A positive parameter becomes the frame,
    // while a negative one requests a direct slot. reserved selects the reserved top, and start
    // offsets where the search begins.
    ObjectRecord* spawn(int32_t code, int16_t parameter = 0, uint8_t reserved = 0,
                        int32_t start = 0, int32_t angle = 0, uint8_t counted = 0)
    {
        return spawn_object(code, angle, 3, 4, 0, 0, counted, parameter, 0, 0, reserved, start,
                            100.0, 200.0);
    }
};

TEST_F(ObjectPool, SpawnSetsUpTheRecord)
{
    spawn_wave = 3;
    // Code 70 is layer 1, kind 6. The position is given as 32*7+16 and 32*8+16, so the record
    // holds 240 and 272.
    ObjectRecord* o = spawn_object(64 + 6, 0, 7, 8, -1, 2, 1, 5, 1, 1, 0, 0, 32.0 * 7 + 16,
                                   32.0 * 8 + 16);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o, &object_pool[OBJECT_LAYER_FIRST[1]]);
    EXPECT_EQ(o->slot, OBJECT_LAYER_FIRST[1]);
    EXPECT_EQ(o->state, STATE_NEW);
    EXPECT_EQ(o->kind, 6);
    EXPECT_EQ(o->x, 240.0);
    EXPECT_EQ(o->y, 272.0);
    EXPECT_EQ(o->column, 7);
    EXPECT_EQ(o->row, 8);
    EXPECT_EQ(o->dir_x, -1);
    EXPECT_EQ(o->push_out, 2);
    EXPECT_EQ(o->frame, 5);
    EXPECT_EQ(o->map_flag, 1);
    EXPECT_EQ(o->waiting, 1);
    EXPECT_EQ(o->counted, 1);
    EXPECT_EQ(o->view_margin, 32.0);
    EXPECT_EQ(o->wave, 3);
    // Spawning with counted set raises children_alive from 0 to 1.
    EXPECT_EQ(children_alive, 1);
    // Reset values of the record.
    EXPECT_EQ(o->parallax, 1);
    EXPECT_EQ(o->parent_id, -1);
    EXPECT_EQ(o->hit_r[0], -1);
    EXPECT_EQ(o->hit_r[15], -1);
    EXPECT_EQ(o->aux_s5, -1);
    EXPECT_EQ(o->bright, 255);
    EXPECT_EQ(o->hit_mode, HIT_TOUCH_AND_SHOT);
    EXPECT_EQ(o->scale, 100.0);
    EXPECT_EQ(o->awareness, AWARE_UNAWARE);
    EXPECT_EQ(o->push_speed, 0.8);
    EXPECT_EQ(o->push_factor, 1.0);
    EXPECT_EQ(o->push_dir_mode, -2);
    EXPECT_EQ(o->list_a[28], -1);
    EXPECT_EQ(o->list_b[39], -1);
    EXPECT_EQ(o->solid_index, -1);
    EXPECT_EQ(o->shot_tag, -1);
    EXPECT_EQ(walk_flag_word(o), 0);
}

TEST_F(ObjectPool, WalkFlagReadsAsBytesAndAsAWord)
{
    // walk_flag is two bytes read as one word with byte 0 as the low byte: byte 0 alone gives 1,
    // and both bytes set give 0x101.
    ObjectRecord o{};
    o.walk_flag[0] = 1;
    EXPECT_EQ(walk_flag_word(&o), 1);  // knocked, not braking: "walk_flag is 1"
    o.walk_flag[1] = 1;
    EXPECT_EQ(walk_flag_word(&o), 0x101);
    set_walk_flag_word(&o, 0);
    EXPECT_EQ(o.walk_flag[0], 0);
    EXPECT_EQ(o.walk_flag[1], 0);
}

TEST_F(ObjectPool, CodesPickLayersAndKinds)
{
    struct Case { int32_t code; int slot; int32_t kind; } cases[] = {
        {5, 0, 5},
        {64 + 6, OBJECT_LAYER_FIRST[1], 6},
        {128 + 34, OBJECT_LAYER_FIRST[2], 34},
        {192 + 8, OBJECT_LAYER_FIRST[3], 8},
    };
    for (const Case& c : cases) {
        ObjectRecord* o = spawn(c.code);
        ASSERT_NE(o, nullptr) << c.code;
        EXPECT_EQ(o->slot, c.slot) << c.code;
        EXPECT_EQ(o->kind, c.kind) << c.code;
    }
    // Slots are taken from the start offset on, skipping used ones.
    EXPECT_EQ(spawn(5)->slot, 1);
    // With start 10 the search begins at slot 10. The next call finds 10 used and takes 11.
    EXPECT_EQ(spawn(5, 0, 0, 10)->slot, 10);
    EXPECT_EQ(spawn(5, 0, 0, 10)->slot, 11);
    // Layer 0's reserved top would begin at 188, which is layer 1's first slot, so it holds
    // nothing and a reserved request fails.
    EXPECT_EQ(spawn(5, 0, 1), nullptr);  // layer 0 has no reserved top at split 188
    // Moving layer3_reserve moves layer 3's reserved top, and the reserved request lands exactly
    // on it.
    layer3_reserve = 568;
    EXPECT_EQ(spawn(192, 0, 1)->slot, 568);
}

TEST_F(ObjectPool, FullNormalRangeGivesNullEvenWithAnEmptyReservedTop)
{
    for (int i = OBJECT_LAYER_FIRST[1]; i < OBJECT_LAYER_RESERVE_FIRST[1]; i++) ASSERT_NE(spawn(64 + 1), nullptr);
    // When the normal range is full, the search does not spill into the reserved top; only a
    // reserved request reaches it.
    EXPECT_EQ(spawn(64 + 1), nullptr);
    ObjectRecord* top = spawn(64 + 1, 0, 1);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->slot, OBJECT_LAYER_RESERVE_FIRST[1]);
}

TEST_F(ObjectPool, ClearedAreaRefusesLayersOneAndTwoUnlessForced)
{
    area_cleared = 1;
    EXPECT_EQ(spawn(70), nullptr);
    EXPECT_EQ(spawn(140), nullptr);
    // A negated code is forced: -70 still gets layer 1, kind 6, in a cleared area.
    ObjectRecord* forced = spawn(-70);
    ASSERT_NE(forced, nullptr);
    EXPECT_EQ(forced->slot, OBJECT_LAYER_FIRST[1]);
    EXPECT_EQ(forced->kind, 6);
    // Layers 0 and 3 are unaffected by area_cleared.
    EXPECT_NE(spawn(5), nullptr);
    ObjectRecord* top = spawn(200);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->kind, 8);
}

TEST_F(ObjectPool, DirectSlotRequestTakesTheSlotEvenWhenUsed)
{
    // Parameter -3 asks for slot 3 of layer 2, which starts at 288, giving 288 + 3 = 291. Because
    // the parameter is negative, the frame stays 0.
    ObjectRecord* first = spawn(128 + 2, -3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->slot, 291);
    EXPECT_EQ(first->frame, 0);
    first->hp = 77;
    first->state = STATE_ACTIVE;
    // Repeating the request takes the used slot again and resets it: hp goes back to 0 and state
    // to STATE_NEW.
    ObjectRecord* again = spawn(128 + 2, -3);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->hp, 0);
    EXPECT_EQ(again->state, STATE_NEW);
    // The start offset moves the direct slot too.
    EXPECT_EQ(spawn(128 + 2, -3, 0, 4)->slot, 295);
}

// A direct request must stay inside its layer: one past the end (or before
// the start) yields nothing and writes nothing.
TEST_F(ObjectPool, DirectSlotRequestOutsideTheLayerWritesNothing)
{
    // Each case computes a slot outside the layer it asks for, either before the layer's first
    // slot or past its end or the pool's end.
    struct Case { int32_t code; int16_t parameter; uint8_t reserved; int32_t start; } cases[] = {
        {5, -OBJECT_LAYER_FIRST[1], 0, 0},  // slot 188: layer 1's first slot
        {5, -20, 1, 0},                     // reserved top 188 + 20
        {192, -212, 0, 0},                  // slot 600: past the pool
        {192, -1, 0, 300},                  // slot 689
        {64, -1, 0, -100},                  // slot 89: below layer 1
        {192, -32000, 0, 0},
    };
    // Values are planted where a stray write would land, then checked after the loop.
    object_pool[OBJECT_LAYER_FIRST[1]].hp = 5;
    object_pool[291].hp = 6;
    for (const Case& c : cases) {
        EXPECT_EQ(alloc_object_slot(c.code, c.reserved, c.parameter, c.start), nullptr)
            << c.code << " " << c.parameter;
        EXPECT_EQ(spawn(c.code, c.parameter, c.reserved, c.start), nullptr)
            << c.code << " " << c.parameter;
    }
    EXPECT_EQ(object_pool[OBJECT_LAYER_FIRST[1]].hp, 5);
    EXPECT_EQ(object_pool[OBJECT_LAYER_FIRST[1]].state, STATE_FREE);
    // The levels keep their starting values: 0 for layer 0 and each other layer's first slot.
    EXPECT_EQ(layer_high[0], 0);
    EXPECT_EQ(layer_high[1], OBJECT_LAYER_FIRST[1]);
    EXPECT_EQ(layer_high[3], OBJECT_LAYER_FIRST[3]);
    EXPECT_EQ(layer3_high, OBJECT_LAYER_FIRST[3]);
    // The last slot of a layer is still reachable.
    ObjectRecord* last = spawn(192, -211);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->slot, 599);
}

// Kinds beyond 34 have no behaviour and no images: such codes spawn nothing.
TEST_F(ObjectPool, CodesBeyondTheKindTablesSpawnNothing)
{
    // These codes all carry a kind of 35 or more, or lie outside any layer's codes.
    const int32_t refused[] = {35, 63, 64 + 35, 128 + 63, 192 + 35, 255, 1000, -1000};
    for (int32_t code : refused) EXPECT_EQ(spawn(code), nullptr) << code;
    EXPECT_EQ(layer_high[0], 0);
    EXPECT_EQ(layer_high[3], OBJECT_LAYER_FIRST[3]);
    ObjectRecord* last_kind = spawn(192 + 34);
    ASSERT_NE(last_kind, nullptr);
    EXPECT_EQ(last_kind->kind, 34);
}

TEST_F(ObjectPool, AngleIsWrappedOrAimedAtThePlayer)
{
    // 1030 wraps to 6, -1 aims from (100, 200) at the player's hit circle, and 2047 wraps to 1023
    // in both the integer and double fields.
    EXPECT_EQ(spawn(5, 0, 0, 0, 1030)->angle, 6);
    EXPECT_EQ(spawn(5, 0, 0, 0, -1)->angle, angle_to(100.0, 200.0, player_hit_circle_x(0),
                                                        player_hit_circle_y(0)));
    ObjectRecord* o = spawn(5, 0, 0, 0, 2047);
    EXPECT_EQ(o->angle, 1023);
    EXPECT_EQ(o->angle_f, 1023.0);
}

TEST_F(ObjectPool, HighWaterLevelsFollowTheRangeTaken)
{
    // Taking slot 300 sets layer_high[2] and layer2_high to 301, one past the slot, while the
    // reserved level stays at the reserved top's first slot.
    ObjectRecord* o = spawn(128, -12);  // slot 300, normal range of layer 2
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->slot, 300);
    EXPECT_EQ(layer_high[2], 301);
    EXPECT_EQ(layer2_high, 301);
    EXPECT_EQ(layer2_reserve_high, OBJECT_LAYER_RESERVE_FIRST[2]);

    // The reserved top of layer 2 starts at 372, so -5 gives 377. layer_high[2] follows the
    // highest slot of either range, while layer2_high follows only the normal one.
    ObjectRecord* r = spawn(128, -5, 1);  // slot 377, reserved top
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->slot, 377);
    EXPECT_EQ(layer_high[2], 378);
    EXPECT_EQ(layer2_reserve_high, 378);
    EXPECT_EQ(layer2_high, 301);

    // Slot 290 is below both levels, so neither moves.
    spawn(128, -2);  // lower slots never shrink the levels
    EXPECT_EQ(layer_high[2], 378);
    EXPECT_EQ(layer2_high, 301);
}
