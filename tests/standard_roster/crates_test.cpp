// The supply point's item by map flag and difficulty, and the timing of the
// captive message trigger.
#include <gtest/gtest.h>

#include "core/balance.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "front/hud.h"
#include "front/images.h"
#include "player/items.h"
#include "standard_world.h"
#include "support/run.h"

class Crates : public ::testing::Test {
protected:
    void SetUp() override { reset_standard_world(); }
};

TEST_F(Crates, ItemKindByFlagAndDifficulty)
{
    struct Case {
        int16_t difficulty, parameter;
        uint8_t flag;
        int32_t item;
    };
    const Case cases[] = {
        // Unflagged crates keep the map's kind on every difficulty.
        {0, 3, 0, 3}, {3, 8, 0, 8}, {2, 10, 0, 10}, {3, 23, 0, 23}, {1, 25, 0, 25},
        // Flagged weapons rise two levels; 11-15 become 25-HP repairs (27-31).
        {1, 0, 1, 16}, {3, 7, 1, 23}, {2, 11, 1, 27}, {0, 15, 1, 31},
        // Flagged 8, 9, 10: repairs by difficulty.
        {0, 8, 1, 24}, {0, 9, 1, 25}, {0, 10, 1, 26},
        {1, 8, 1, 24}, {1, 9, 1, 25}, {1, 10, 1, 26},
        {2, 8, 1, 24}, {2, 9, 1, 24}, {2, 10, 1, 25},
        {3, 8, 1, 26}, {3, 9, 1, 24}, {3, 10, 1, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", parameter "
                                        << c.parameter << ", flag " << (int)c.flag);
        reset_standard_world();
        difficulty = c.difficulty;
        spawn_wave = 3;
        ObjectRecord* crate = spawn_at_cell(200, 23, 10, 6, c.parameter);
        crate->map_flag = c.flag;
        run_object(crate, 1);
        ASSERT_EQ(count_items(), 1);
        EXPECT_EQ(item_pool[0].kind, c.item);
        EXPECT_EQ(item_pool[0].x, 336.0);
        EXPECT_EQ(item_pool[0].y, 192.0);
        EXPECT_EQ(item_pool[0].section, 3);
        EXPECT_EQ(crate->frame, -1);
        EXPECT_EQ(crate->y, 192.0);
        EXPECT_EQ(crate->state, STATE_ACTIVE);
        EXPECT_EQ(crate->hit_mode, HIT_NEITHER);
        EXPECT_EQ(crate->cull_margin, 64.0);
        EXPECT_EQ(crate->view_margin, 32.0);
    }
}

// With every item record taken the supply point waits, hidden, and puts its
// item out on the first frame a record is free; then never again. Item kind 0
// waits like any other.
TEST_F(Crates, WaitsForAFreeItemRecordThenDropsOnce)
{
    struct Case {
        int16_t parameter;
        uint8_t flag;
        int32_t kind;
    } cases[] = {{1, 1, 17}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        for (ItemRecord& item : item_pool) item.state = 2;
        spawn_wave = 2;
        ObjectRecord* crate = spawn_at_cell(200, 23, 10, 6, c.parameter);
        crate->map_flag = c.flag;
        run_object(crate, 30);
        EXPECT_EQ(crate->state, STATE_ACTIVE);
        EXPECT_EQ(crate->frame, -1);
        EXPECT_EQ(crate->y, 192.0);
        item_pool[5].state = 0;
        run_object(crate, 1);
        EXPECT_EQ(item_pool[5].state, 1);
        EXPECT_EQ(item_pool[5].kind, c.kind);   // the flagged kind, worked out at set-up
        EXPECT_EQ(item_pool[5].x, 336.0);
        EXPECT_EQ(item_pool[5].y, 192.0);
        EXPECT_EQ(item_pool[5].section, 2);
        for (ItemRecord& item : item_pool) item.state = 0;
        run_object(crate, 30);
        EXPECT_EQ(count_items(), 0);
        EXPECT_EQ(crate->y, 192.0);
        crate->state = STATE_FREE;
    }
}

class MessageTrigger : public Crates {
protected:
    ObjectRecord* trigger()
    {
        ObjectRecord* t = spawn_at_cell(200, 22, 10, 6, 0);
        run_object(t, 1);
        return t;
    }
};

TEST_F(MessageTrigger, OpensTheWindowAfter33FramesAndClosesIt97FramesAfterTheText)
{
    area_number = 3;
    trapped_text_length = 128;
    ObjectRecord* t = trigger();
    EXPECT_EQ(t->state, STATE_ACTIVE);
    EXPECT_EQ(t->frame, -1);
    run_object(t, 33);   // the phase change, then 32 frames of delay
    EXPECT_EQ(trapped_text_progress, -64);
    run_object(t, 1);
    EXPECT_EQ(trapped_text_progress, -63);

    // The status display reveals the text 2 characters a frame; the reveal
    // stops one past the threshold, so the closing count starts at once.
    ASSERT_TRUE(wait_until(
        200, "the text was never all shown",
        [&] { return trapped_text_progress >= trapped_text_length + 64; },
        [&] {
            run_object(t, 1);
            trapped_text_progress += 2;
        }));
    EXPECT_EQ(trapped_text_progress, trapped_text_length + 65);
    EXPECT_EQ(t->counter_a, 0);
    run_object(t, 96);
    EXPECT_EQ(t->state, STATE_ACTIVE);
    EXPECT_EQ(trapped_text_progress, trapped_text_length + 65);
    run_object(t, 1);
    EXPECT_EQ(trapped_text_progress, -64);
    EXPECT_EQ(t->state, STATE_FREE);
}

TEST_F(MessageTrigger, OneCharacterOfTextIsEnoughToStay)
{
    area_number = 3;
    trapped_text_length = 1;
    ObjectRecord* t = trigger();
    run_object(t, 2);
    EXPECT_EQ(t->state, STATE_ACTIVE);
}

TEST_F(MessageTrigger, TextExactlyAtTheThresholdDoesNotCountYet)
{
    area_number = 3;
    trapped_text_length = 64;
    ObjectRecord* t = trigger();
    run_object(t, 34);
    trapped_text_progress = trapped_text_length + 64;
    run_object(t, 200);
    EXPECT_EQ(t->state, STATE_ACTIVE);
    EXPECT_EQ(trapped_text_progress, trapped_text_length + 64);
}

TEST_F(MessageTrigger, WithoutTextOrOutsideArea3ItLeaves)
{
    struct Case {
        int16_t area;
        int32_t length;
        int32_t frames;       // updates until it is gone
        int32_t progress;     // afterwards
    };
    const Case cases[] = {
        {3, 0, 2, -64},         // no text: gone on its first active frame, window shut
        {14, 192, 1, 256},      // the message counts as already shown
        {14, 0, 1, 64},
        {5, 192, 1, -64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << ", text " << c.length);
        reset_standard_world();
        area_number = c.area;
        trapped_text_length = c.length;
        ObjectRecord* t = spawn_at_cell(200, 22, 10, 6, 0);
        run_object(t, c.frames - 1);
        EXPECT_NE(t->state, STATE_FREE) << c.area;
        run_object(t, 1);
        EXPECT_EQ(t->state, STATE_FREE) << c.area;
        EXPECT_EQ(trapped_text_progress, c.progress) << c.area;
    }
}
