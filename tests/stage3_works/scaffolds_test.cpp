// Area 34: scaffolds that give way under the player and the timed spawners.
#include "stage3_works/works_fixture.h"

#include <cstring>
#include <vector>

#include "core/camera.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "front/hud.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/hazards_world.h"
#include "support/run.h"

// Kind number of the area 34 scaffold passed to set_up_at; the giving-way tests also count its
// fallen pieces by this kind.
constexpr int32_t KIND_SCAFFOLD = 27;
// First slot of the range up to 600 where a giving-way scaffold places its two pieces (left at
// 568, right at 569); the tests read and clear this range.
constexpr int32_t RESERVED = 568;

// Every test here runs as area 34 with children_alive zeroed, so the spawner tests can check the
// count their own set-up and beats leave.
class Area34 : public Works {
protected:
    void SetUp() override
    {
        Works::SetUp();
        area_number = 34;
        children_alive = 0;
    }
};

TEST_F(Area34, ScaffoldGivesWayUnderThePlayerAndFallsAway)
{
    ObjectRecord* s = set_up_at(KIND_SCAFFOLD, 300.0, 200.0, 0, WORKS_SLOT, 170, 6);
    EXPECT_DOUBLE_EQ(s->y, 264.0);
    EXPECT_EQ(s->hp, -99);
    EXPECT_GE(s->solid_index, 0);
    EXPECT_EQ(s->map_down, 96);
    EXPECT_DOUBLE_EQ(s->cull_margin, -1.0);
    run_object(s, 10);
    EXPECT_EQ(s->phase, 0);                 // nobody on it yet

    // Standing the player on the scaffold's slot is what makes the next run give way; the ten runs
    // before it left phase at 0.
    player_platform = s->slot;
    int32_t effects = count_live_effects();
    run_object(s, 1);
    EXPECT_EQ(s->phase, 1);
    EXPECT_EQ(area_event_state, 0);
    EXPECT_EQ(shake_length, 64);
    EXPECT_EQ(se_requests[SE_CRUMBLE], 1);
    EXPECT_EQ(s->frame, 1);
    EXPECT_EQ(count_live_effects(), effects + 12);
    EXPECT_DOUBLE_EQ(s->y, 264.0);          // it stands still on this frame
    ObjectRecord* left = &object_pool[RESERVED];
    ObjectRecord* right = &object_pool[RESERVED + 1];
    EXPECT_EQ(left->kind, KIND_SCAFFOLD);
    EXPECT_EQ(left->frame, 2);
    EXPECT_DOUBLE_EQ(left->x, 252.0);
    EXPECT_EQ(right->frame, 3);
    EXPECT_DOUBLE_EQ(right->x, 348.0);
    EXPECT_EQ(left->state, STATE_NEW);
    EXPECT_GE(layer3_reserve_high, RESERVED + 2);

    // The fall gathers speed by 0.1 a frame: y goes 264.1, then 264.3; after 62 frames it would be
    // 6.2, so the check at 4.8 shows the speed is capped.
    run_object(s, 1);
    EXPECT_DOUBLE_EQ(s->y, 264.1);
    run_object(s, 1);
    EXPECT_NEAR(s->y, 264.3, 1e-9);
    run_object(s, 60);
    EXPECT_DOUBLE_EQ(s->vy, 4.8);
    // Limited to 200 frames so a scaffold that never frees itself fails the check below instead of
    // hanging the test.
    for (int32_t i = 0; i < 200 && s->state != STATE_FREE; i++) run_object(s, 1);
    EXPECT_EQ(s->state, STATE_FREE);
    EXPECT_GT(s->y, 400.0 + 112.0);

    // The pieces were placed as STATE_NEW; one update sets them up as scenery that takes no hits
    // and does not fall.
    update_object(left, left->slot);        // the pieces are scenery
    EXPECT_EQ(left->state, STATE_ACTIVE);
    EXPECT_EQ(left->hit_mode, HIT_NEITHER);
    EXPECT_DOUBLE_EQ(left->view_margin, 112.0);
    run_object(left, 20);
    EXPECT_DOUBLE_EQ(left->y, 264.0);
}

// One giving-way setup: area_event_state before and after the give-way frame, and the live effects
// and reserved-range pieces it should add.
struct GiveWayCase {
    int16_t variant;
    int32_t column;
    int16_t event_before, event_after;
    int32_t effects, pieces;
};

TEST_F(Area34, GivingWayDependsOnVariantAndColumn)
{
    // Variant 1 adds no effects or pieces; for variant 0, column 163 leaves area_event_state at
    // -1, column 164 sets it to 0, and a state already at 2 stays 2.
    const GiveWayCase cases[] = {
        {1, 170, -1, 0, 0, 0},   // bare scaffold: shake and sound only
        {0, 163, -1, -1, 12, 2}, // left of the event column
        {0, 164, -1, 0, 12, 2},
        {0, 164, 2, 2, 12, 2},   // the event already ran on
    };
    for (const GiveWayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << " " << c.column);
        // Emptying the reserved range and the effect pool, and zeroing the sound cooldown, keeps
        // one case's pieces, effects and crumble request out of the next case's counts.
        for (int32_t slot = RESERVED; slot < 600; slot++) object_pool[slot].state = STATE_FREE;
        area_event_state = c.event_before;
        se_requests[SE_CRUMBLE] = 0;
        se_cooldowns[SE_CRUMBLE] = 0;
        memset(effect_pool, 0, sizeof effect_pool);
        ObjectRecord* s = set_up_at(KIND_SCAFFOLD, 300.0, 200.0, c.variant, WORKS_SLOT, c.column, 6);
        player_platform = s->slot;
        int32_t effects = count_live_effects();
        run_object(s, 1);
        EXPECT_EQ(area_event_state, c.event_after);
        EXPECT_EQ(se_requests[SE_CRUMBLE], 1);
        EXPECT_EQ(count_live_effects() - effects, c.effects);
        EXPECT_EQ(count_objects(KIND_SCAFFOLD, RESERVED, 600), c.pieces);
        run_object(s, 2);
        EXPECT_GT(s->y, 264.0);                // falls all the same
        // Freeing the scaffold and clearing player_platform lets the next case start with nobody
        // on a platform.
        s->state = STATE_FREE;
        update_object(s, s->slot);
        player_platform = -1;
    }
}

// One placed child as the tests compare it; dir_y is filled from the object's push_out field.
struct Placed {
    int32_t layer, kind;
    int16_t dir_x, dir_y;
    uint8_t map_flag;
};

// Children placed so far, in slot order of layer 1 then layer 2.
static std::vector<Placed> children()
{
    // Scans layers 1 and 2 in slot order, skipping free slots and WORKS_SLOT; any child found with
    // counted not 1 fails the calling test.
    std::vector<Placed> out;
    for (int32_t s = OBJECT_LAYER_FIRST[1]; s < OBJECT_LAYER_FIRST[3]; s++) {
        const ObjectRecord& o = object_pool[s];
        if (o.state == STATE_FREE || s == WORKS_SLOT) continue;
        EXPECT_EQ(o.counted, 1) << "slot " << s;
        out.push_back({s < OBJECT_LAYER_FIRST[2] ? 1 : 2, o.kind, o.dir_x, o.push_out, o.map_flag});
    }
    return out;
}

// A spawner's run to its end, by its ticks (its set-up was tick 0): the ticks
// on which it placed a child and showed an arrow, and the tick it ended on.
struct SpawnerRun {
    std::vector<int32_t> children, arrows;
    int32_t ended = -1;
};

// Reads the spawner's tick before each frame, so a child, an arrow or the end is filed under the
// tick that frame started on; stops when the spawner leaves STATE_ACTIVE or after limit frames.
SpawnerRun run_spawner(ObjectRecord* sp, int32_t limit)
{
    SpawnerRun run;
    for (int32_t n = 0; n < limit && sp->state == STATE_ACTIVE; n++) {
        const int32_t tick = sp->ticks;
        const size_t placed = children().size();
        const int32_t shown = count_indicators();
        run_object(sp, 1);
        if (children().size() > placed) run.children.push_back(tick);
        if (count_indicators() > shown) run.arrows.push_back(tick);
        if (sp->state != STATE_ACTIVE) run.ended = tick;
    }
    return run;
}

TEST_F(Area34, PairAndGunnerSpawnerKeepsItsCount200FramesPastTheLast)
{
    ObjectRecord* sp = set_up_at(24, 300.0, 200.0, 0);
    EXPECT_EQ(children_alive, 1);
    run_object(sp, 159);
    EXPECT_TRUE(children().empty());
    // The first child comes on the 160th frame after set-up; the later ones follow 200 ticks
    // apart.
    run_object(sp, 1);                      // timer 160
    ASSERT_EQ(children().size(), 1u);
    EXPECT_EQ(children()[0].kind, 7);
    EXPECT_EQ(children()[0].layer, 2);
    EXPECT_EQ(children()[0].dir_x, 1);
    EXPECT_EQ(children()[0].dir_y, 2);
    const SpawnerRun run = run_spawner(sp, 1000);
    EXPECT_EQ(run.children, (std::vector<int32_t>{360, 560}));
    // The last child at 560 plus 200 more ticks gives the end at 760.
    EXPECT_EQ(run.ended, 760);   // still counted for 200 frames past the last
    std::vector<Placed> got = children();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].kind, 11);
    EXPECT_EQ(children_alive, 3);           // the end beat spawns nothing
}

TEST_F(Area34, ArrowSpawnerFarRightSendsItsFiveWithWarnings)
{
    // With the view moved by -4200, the spawner at x 4480 stands at 280 on screen.
    view_offset_x = -4200.0;
    ObjectRecord* sp = set_up_at(26, 4480.0, 200.0, 2);
    EXPECT_EQ(sp->counter_c, 1);
    run_object(sp, 50);
    EXPECT_EQ(count_indicators(), 1);
    EXPECT_EQ(info_indicators[0].kind, INFO_DANGER);
    EXPECT_DOUBLE_EQ(info_indicators[0].y, 88.0);
    EXPECT_EQ(info_indicators[0].angle, 256);
    // Clearing the signs lets run_spawner see each later arrow as a rise in count_indicators.
    memset(info_indicators, 0, sizeof info_indicators);
    const SpawnerRun run = run_spawner(sp, 1000);
    // Four arrows in all, 60 frames before the first four beats; the fifth
    // comes unannounced, and the spawner ends on it.
    EXPECT_EQ(run.arrows, (std::vector<int32_t>{250, 450, 650}));
    EXPECT_EQ(run.children, (std::vector<int32_t>{110, 310, 510, 710, 910}));
    EXPECT_EQ(run.ended, 910);
    std::vector<Placed> got = children();
    const int32_t kinds[5] = {9, 5, 3, 5, 9};
    ASSERT_EQ(got.size(), 5u);
    for (int32_t i = 0; i < 5; i++) {
        EXPECT_EQ(got[i].layer, 1);
        EXPECT_EQ(got[i].kind, kinds[i]);
        EXPECT_EQ(got[i].dir_x, -1);
        EXPECT_EQ(got[i].dir_y, -2);
    }
    EXPECT_EQ(children_alive, 5);
}

// Placed left of x 4480 the arrow spawner sends the near plan's five.
TEST_F(Area34, ArrowSpawnerPlanDependsOnWhereItStands)
{
    struct Case {
        double x;
        int32_t kinds[5];
    };
    // One pixel apart, 4479 and 4480 pick different plans of five kinds.
    const Case cases[] = {{4479.0, {5, 3, 5, 9, 3}}, {4480.0, {9, 5, 3, 5, 9}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        for (int32_t s = OBJECT_LAYER_FIRST[1]; s < OBJECT_LAYER_FIRST[3]; s++)
            object_pool[s].state = STATE_FREE;
        view_offset_x = -4200.0;
        ObjectRecord* sp = set_up_at(26, c.x, 200.0, 0);
        for (int32_t i = 0; i < 1000 && sp->state == STATE_ACTIVE; i++) run_object(sp, 1);
        std::vector<Placed> got = children();
        ASSERT_EQ(got.size(), 5u);
        for (int32_t i = 0; i < 5; i++) EXPECT_EQ(got[i].kind, c.kinds[i]) << "beat " << i;
    }
}

TEST_F(Area34, OddVariantSpawnerFlagsItsEnemiesAndEndsOnItsLastBeat)
{
    // Variant 1 moves the spawner 16 px right and sets map_flag, which its children carry (checked
    // on the first child below).
    ObjectRecord* sp = set_up_at(25, 300.0, 200.0, 1);
    EXPECT_DOUBLE_EQ(sp->x, 316.0);
    EXPECT_EQ(sp->map_flag, 1);
    const SpawnerRun run = run_spawner(sp, 1000);
    // Beats 400 ticks apart; unlike the pair-and-gunner spawner, this one ends on the tick of its
    // last beat.
    EXPECT_EQ(run.children, (std::vector<int32_t>{120, 520}));
    EXPECT_EQ(run.ended, 520);
    std::vector<Placed> got = children();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, 7);
    EXPECT_EQ(got[1].kind, 11);
    EXPECT_EQ(got[0].dir_x, 0);
    EXPECT_EQ(got[0].dir_y, 2);
    EXPECT_EQ(got[0].map_flag, 1);
}

// The tick the routine takes back on a held frame is the tick of the beat
// just fired: tested again, it would fire that beat on every held frame.
TEST_F(Area34, HeldFramesRightAfterABeatRepeatNothing)
{
    ObjectRecord* sp = set_up_at(25, 300.0, 200.0, 0);
    ASSERT_TRUE(wait_until(
        300, "the spawner never placed its first child", [&] { return !children().empty(); },
        [&] { run_object(sp, 1); }));
    // A positive trapped_text_progress holds the spawner; -64 lets it run again.
    trapped_text_progress = 5;
    run_object(sp, 30);
    EXPECT_EQ(children().size(), 1u);
    EXPECT_EQ(sp->state, STATE_ACTIVE);
    trapped_text_progress = -64;
    // Held frames do not advance the schedule: after the 30 held frames the second child still
    // needs 400 free frames, 399 of them placing nothing.
    run_object(sp, 399);
    EXPECT_EQ(children().size(), 1u);
    run_object(sp, 1);
    EXPECT_EQ(children().size(), 2u);
}

TEST_F(Area34, ClearedAreaSkipsSpawnsButKeepsTheSchedule)
{
    area_cleared = 1;
    ObjectRecord* sp = set_up_at(25, 300.0, 200.0, 0);
    // 520 frames reach the tick of the last beat at 520, so the spawner is freed though it placed
    // nothing.
    run_object(sp, 520);
    EXPECT_TRUE(children().empty());
    EXPECT_EQ(sp->state, STATE_FREE);
    // children_alive stays 0, where an uncleared pair-and-gunner spawner counts 1 from its set-up.
    EXPECT_EQ(children_alive, 0);
}

TEST_F(Area34, BeatWaitsWhileATrappedMessageIsTyped)
{
    ObjectRecord* sp = set_up_at(25, 300.0, 200.0, 0);
    // 100 free frames, 300 held, then 20 more: the child comes after 120 free frames, the same
    // tick 120 as the first beat in the odd-variant test.
    run_object(sp, 100);
    trapped_text_progress = 5;
    run_object(sp, 300);
    EXPECT_TRUE(children().empty());
    trapped_text_progress = -64;
    run_object(sp, 19);
    EXPECT_TRUE(children().empty());
    run_object(sp, 1);
    EXPECT_EQ(children().size(), 1u);
}
