// Area 5's falling ceiling blocks and the broken ceiling they leave.
#include <cstring>
#include <vector>

#include "core/balance.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/player.h"
#include "player/shake.h"
#include "stage1_lifts/lifts_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

// Tests area 5's ceiling block (kind 27) and the broken ceiling (kind 30) it leaves behind. Each
// test starts a fresh lift world in area 5, hangs a block in slot 390 from cell (10, 15) and steps
// it alone with run_object. Counting frames shows when the player triggers it, how long its fall
// takes, and what it leaves in the collision map, the effect pool and the object layers. The
// trigger test calls SetUp again for each case, so no case sees a block, rider or indicator left
// by another.
constexpr int32_t BLOCK_SLOT = 390;

class Ceiling : public LiftWorld {
protected:
    void SetUp() override
    {
        LiftWorld::SetUp();
        enter_area(5);
    }
    // A block of the variant hung from cell (10, 15): it hangs at (352, 272)
    // and lands at y 496.
    ObjectRecord* hang_block(int16_t variant)
    {
        ObjectRecord* o = spawn_at_cell(BLOCK_SLOT, 27, 10, 15, variant);
        // One run sets the block up; the tests read what that frame writes, such as the hanging
        // position and the landing height in aux_d1.
        run_object(o, 1);
        return o;
    }
};

// Counts live effects (non-zero state) of one kind in the whole pool. Tests compare counts before
// and after a frame, so effects left by earlier frames are not taken as new.
int32_t effects_of_kind(int32_t kind)
{
    int32_t n = 0;
    // The comparison adds as 0 or 1.
    for (const EffectRecord& e : effect_pool) n += e.state != 0 && e.kind == kind;
    return n;
}

TEST_F(Ceiling, BlockSetUp)
{
    ObjectRecord* o = hang_block(1);
    ASSERT_EQ(o->state, STATE_ACTIVE);
    EXPECT_EQ(o->counter_a, 1);
    EXPECT_EQ(o->frame, 0);
    EXPECT_DOUBLE_EQ(o->x, 352.0);
    EXPECT_DOUBLE_EQ(o->y, 272.0);
    EXPECT_DOUBLE_EQ(o->aux_d1, 496.0);
    EXPECT_DOUBLE_EQ(o->view_margin, 80.0);
    EXPECT_EQ(o->map_half_w, 64);
    EXPECT_EQ(o->body_up, 16);
    EXPECT_EQ(o->obj_class, CLASS_SOLID);
    EXPECT_EQ(o->hp, SOLID_OBJECT_HP);
}

// Frames from the first one the player stands at the trigger point until the
// block starts to fall, with the arrow and the rider by difficulty.
TEST_F(Ceiling, TriggerDelayArrowAndRiderByVariantAndDifficulty)
{
    struct Case {
        int16_t variant;
        int16_t difficulty;
        double player_dx;
        // The frame on which phase first leaves 0, e.g. 65 for variant 0 on normal at dx 160.
        int32_t falls_on;   // -1 never
        bool arrow;
        bool rider;
    };
    const Case cases[] = {
        {0, DIFFICULTY_EASY, 160, 97, true, false},
        {0, DIFFICULTY_NORMAL, 160, 65, true, true},
        {1, DIFFICULTY_NORMAL, -160, 65, true, true},
        {0, DIFFICULTY_HARD, 160, 2, false, true},
        {1, DIFFICULTY_INSANE, -160, 2, false, true},
        {2, DIFFICULTY_EASY, 30, 64, true, false},
        {2, DIFFICULTY_HARD, -30, 64, false, true},
        {0, DIFFICULTY_NORMAL, 176, -1, false, false},   // too far
        {0, DIFFICULTY_NORMAL, 144, -1, false, false},   // too near
        {1, DIFFICULTY_NORMAL, -176, -1, false, false},
        {1, DIFFICULTY_NORMAL, -144, -1, false, false},
        {2, DIFFICULTY_NORMAL, 64, -1, false, false},    // beside it
        {2, DIFFICULTY_NORMAL, -64, -1, false, false},
        {1, DIFFICULTY_NORMAL, 160, -1, false, false},   // wrong side
        {3, DIFFICULTY_HARD, 0, -1, false, false},       // never falls
    };
    for (const Case& c : cases) {
        SetUp();
        difficulty = c.difficulty;
        ObjectRecord* o = hang_block(c.variant);
        // Subtracting the circle's offset puts the player's first hit circle, not its origin, 120
        // px below the block.
        place_player(o->x + c.player_dx, o->y + 120 - player_hit_circle_dy(0));
        int32_t frame = 0;
        // Each pass runs one frame, so falls_on 2 means the phase changed on the second run after
        // set-up; 300 frames without a change count as never.
        while (o->phase == 0 && frame < 300) {
            run_object(o, 1);
            frame++;
        }
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << " difficulty "
                                        << c.difficulty << " dx " << c.player_dx);
        EXPECT_EQ(o->phase == 0 ? -1 : frame, c.falls_on);
        EXPECT_EQ(count_indicators(INFO_DANGER), c.arrow ? 1 : 0);
        // The rider appears 40 px above the hanging block with these fields cleared or set as
        // shown.
        ObjectRecord* rider = first_new_object(5);
        EXPECT_EQ(rider != nullptr, c.rider);
        if (rider) {
            EXPECT_DOUBLE_EQ(rider->x, o->x);
            EXPECT_DOUBLE_EQ(rider->y, 272.0 - 40.0);
            EXPECT_EQ(rider->map_flag, 1);
            EXPECT_EQ(rider->dir_x, 0);
            EXPECT_EQ(rider->push_out, 2);
            EXPECT_EQ(rider->counted, 0);
        }
    }
}

TEST_F(Ceiling, PlayerTooFarBelowDoesNotTrigger)
{
    ObjectRecord* o = hang_block(2);
    // 256 px below the block is outside the trigger range, so neither the phase nor counter_b
    // moves in 100 frames.
    place_player(o->x, o->y + 256 - player_hit_circle_dy(0));
    run_object(o, 100);
    EXPECT_EQ(o->phase, 0);
    EXPECT_EQ(o->counter_b, 0);
}

TEST_F(Ceiling, BlockBreaksOffFallsAndBecomesGround)
{
    difficulty = DIFFICULTY_HARD;
    ObjectRecord* o = hang_block(0);
    // On hard the delay is two frames, so two runs are enough for the block to break off.
    place_player(o->x + 160, 400);
    run_object(o, 2);
    ASSERT_EQ(o->phase, 1);
    EXPECT_EQ(o->frame, 1);
    // The broken ceiling, in layer 3's reserved top.
    ObjectRecord* broken = first_new_object(30);
    ASSERT_NE(broken, nullptr);
    // The broken ceiling must lie in layer 3's reserved top, and both high marks must reach past
    // its slot.
    EXPECT_GE(broken->slot, layer3_reserve);
    EXPECT_DOUBLE_EQ(broken->x, 352.0);
    EXPECT_DOUBLE_EQ(broken->y, 272.0);
    EXPECT_EQ(broken->counted, 0);
    EXPECT_GE(layer3_reserve_high, broken->slot + 1);
    EXPECT_GE(layer_high[3], broken->slot + 1);
    // Five blasts in a row across the block, kinds 1, 2, 1, 2, 1, within 5 px
    // of its height.
    const struct {
        double dx;
        int32_t kind;
    } blasts[] = {{-60, 1}, {-30, 2}, {0, 1}, {30, 2}, {60, 1}};
    for (const auto& b : blasts) {
        int32_t found = 0;
        for (const EffectRecord& e : effect_pool)
            found += e.state != 0 && e.kind == b.kind && e.x == o->x + b.dx && e.y >= o->y - 5 &&
                     e.y <= o->y + 5;
        EXPECT_GE(found, 1) << "blast at dx " << b.dx;
    }

    int32_t frames = 0;
    ASSERT_TRUE(wait_until(
        200, "the block never landed", [&] { return o->phase != 1; },
        [&] {
            run_object(o, 1);
            frames++;
            if (o->phase == 1) {
                // The block's cell stays empty for every frame of the fall.
                EXPECT_EQ(map_collision[15][10], 0);
            }
        }));
    EXPECT_EQ(o->phase, 2);
    EXPECT_DOUBLE_EQ(o->y, 496.0);
    // 224 px from rest, gaining 0.24 a frame after each move: 0.12 x n x
    // (n - 1) first reaches 224 at n = 44 (227.0; 43 give 216.7).
    EXPECT_EQ(frames, 44) << "frames of the fall";
    // Cells are 32 px wide, so the landed block at x 352 with half width 64 covers cells 9 to 12.
    // It writes terrain there and zeroes its own widths, leaving the map to do the blocking.
    for (int32_t c = 9; c <= 12; c++) EXPECT_EQ(map_collision[15][c], 1) << c;
    EXPECT_EQ(map_collision[15][8], 0);
    EXPECT_EQ(map_collision[15][13], 0);
    EXPECT_EQ(o->map_half_w, 0);
    EXPECT_EQ(o->stance_width, 0);
    EXPECT_EQ(o->body_half_w, 0);
    EXPECT_EQ(shake_length, 8);
    EXPECT_TRUE(take_se_request(SE_BLOCK_LANDING));
    EXPECT_EQ(effects_of_kind(12), 3);
    // Further frames leave the landed block at y 496.
    run_object(o, 10);
    EXPECT_DOUBLE_EQ(o->y, 496.0);
}

TEST_F(Ceiling, BrokenCeilingSteamsNearTheScreen)
{
    // A broken ceiling set up directly in slot 590 at (320, 200), with no block before it.
    ObjectRecord* o = set_up_at(590, 30, 320, 200);
    EXPECT_EQ(o->hit_mode, HIT_NEITHER);
    EXPECT_DOUBLE_EQ(o->view_margin, 64.0);
    // A puff on every even tick: the set-up frame was tick 0, frame f runs on
    // tick f.
    std::vector<int32_t> puffs;
    for (int32_t f = 1; f <= 10; f++) {
        int32_t before = effects_of_kind(30);
        run_object(o, 1);
        if (effects_of_kind(30) > before) puffs.push_back(f);
    }
    EXPECT_EQ(puffs, (std::vector<int32_t>{2, 4, 6, 8, 10}));
    int32_t at_vent = 0;
    for (const EffectRecord& e : effect_pool)
        at_vent += e.state != 0 && e.kind == 30 && e.x == 320.0 - 14 && e.y == 200.0 - 4;
    EXPECT_EQ(at_vent, 5) << "puffs at (x - 14, y - 4)";
    // It steams while it stands within 320 px of the field's edge.
    const struct {
        double x, y;
        int32_t puffs;
    } places[] = {{960, 200, 5}, {961, 200, 0}};
    for (const auto& p : places) {
        // Clearing the pool makes each place's count start from zero.
        memset(effect_pool, 0, sizeof effect_pool);
        o->x = p.x;
        o->y = p.y;
        run_object(o, 10);
        EXPECT_EQ(effects_of_kind(30), p.puffs) << "at " << p.x << ", " << p.y;
    }
}

}  // namespace
