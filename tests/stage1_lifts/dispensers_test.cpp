// The enemy dispensers of areas 3 and 5 and the rider spawner of area 4:
// arrows, release schedule and kinds, counting, and the clock held while the
// area-3 message is shown.
#include <utility>
#include <vector>

#include "core/balance.h"
#include "core/game_state.h"
#include "core/objects.h"
#include "core/progress.h"
#include "front/hud.h"
#include "player/indicators.h"
#include "stage1_lifts/lifts_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"

namespace {

// Slot used for the dispenser in most tests here; the counting test uses slot 200.
constexpr int32_t DISPENSER_SLOT = 100;

// One release: the dispenser's frame and the kind of the new object; operator== lets vectors of
// them be compared.
struct Release {
    int32_t frame;
    int32_t kind;
    bool operator==(const Release& o) const { return frame == o.frame && kind == o.kind; }
};

// Counts STATE_NEW objects from layer 1's first slot up to layer 2's; a rise across one run_object
// call marks a release.
int32_t new_in_layer1()
{
    int32_t n = 0;
    for (int32_t s = OBJECT_LAYER_FIRST[1]; s < OBJECT_LAYER_FIRST[2]; s++) n += object_pool[s].state == STATE_NEW;
    return n;
}

// Runs the dispenser until it is gone (or for at most `frames`) and lists what
// it released and on which of its frames (its set-up frame is frame 0).
std::vector<Release> run_until_gone(ObjectRecord* o, int32_t frames, int32_t* gone_at)
{
    std::vector<Release> out;
    *gone_at = -1;
    for (int32_t f = 1; f <= frames; f++) {
        int32_t before = new_in_layer1();
        run_object(o, 1);
        // The kind is read from the slot just after the earlier new objects, so this relies on
        // releases filling layer 1 in order from its first slot.
        if (new_in_layer1() > before) out.push_back({f, object_pool[OBJECT_LAYER_FIRST[1] + before].kind});
        // The loop stops on the frame the dispenser frees itself; gone_at stays -1 if that never
        // happens within `frames`.
        if (o->state == STATE_FREE) {
            *gone_at = f;
            break;
        }
    }
    return out;
}

class Dispensers : public LiftWorld {};

TEST_F(Dispensers, EachDispenserReleasesItsSequenceAndRemovesItself)
{
    struct Case {
        int16_t area;
        int32_t kind;
        int16_t difficulty;
        std::vector<Release> releases;
        int32_t gone_at;
    };
    // Area-3 steps come 220 frames apart from 160 (160, 380, 600, 820), the kind-29 steps 274
    // apart (160, 434, 708); difficulty only changes kind 29's first enemy, and each dispenser
    // frees itself on the frame of its last step.
    const Case cases[] = {
        {3, 24, DIFFICULTY_NORMAL, {{160, 0}, {380, 0}, {600, 1}, {820, 0}}, 820},
        {3, 25, DIFFICULTY_NORMAL, {{160, 1}, {380, 1}, {600, 0}, {820, 1}}, 820},
        // Step 1 of the side dispenser of area 5 releases nothing.
        {5, 28, DIFFICULTY_NORMAL, {{160, 5}, {600, 1}, {820, 5}}, 820},
        {5, 29, DIFFICULTY_EASY, {{160, 1}, {434, 5}, {708, 3}}, 708},
        {5, 29, DIFFICULTY_NORMAL, {{160, 1}, {434, 5}, {708, 3}}, 708},
        {5, 29, DIFFICULTY_HARD, {{160, 3}, {434, 5}, {708, 3}}, 708},
        {5, 29, DIFFICULTY_INSANE, {{160, 3}, {434, 5}, {708, 3}}, 708},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << "area " << c.area << " kind " << c.kind
                                        << " difficulty " << c.difficulty);
        enter_area(c.area);
        difficulty = c.difficulty;
        ObjectRecord* o = set_up_at(DISPENSER_SLOT, c.kind, 640, 200, 0);
        ASSERT_EQ(o->state, STATE_ACTIVE);
        // Set-up counts the dispenser itself before any enemy comes out.
        EXPECT_EQ(children_alive, 1);
        int32_t gone_at;
        std::vector<Release> got = run_until_gone(o, 2000, &gone_at);
        EXPECT_EQ(got, c.releases);
        EXPECT_EQ(gone_at, c.gone_at);
        // The dispenser's own count is given back; its enemies stay counted.
        EXPECT_EQ(children_alive, (int16_t)c.releases.size());
    }
}

TEST_F(Dispensers, ReleasedEnemyTakesTheDirectionsOfTheSpawnParameter)
{
    struct Case {
        int16_t parameter;
        int16_t walk, facing;
        uint8_t map_flag;
    };
    // Walk: 0 gives 1, 2 gives -1, the others 0. Facing: 0 and 1 give 2, 2 and 3 give -2, 4 and 5
    // give 0. map_flag is 1 for each odd parameter.
    const Case cases[] = {
        {0, 1, 2, 0}, {1, 0, 2, 1}, {2, -1, -2, 0}, {3, 0, -2, 1}, {4, 0, 0, 0}, {5, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        enter_area(3);
        ObjectRecord* o = set_up_at(DISPENSER_SLOT, 24, 640, 200, c.parameter);
        // 160 frames reach the first step, which puts the enemy in layer 1's first slot.
        run_object(o, 160);
        ObjectRecord* e = &object_pool[OBJECT_LAYER_FIRST[1]];
        SCOPED_TRACE(c.parameter);
        ASSERT_EQ(e->state, STATE_NEW);
        EXPECT_EQ(e->kind, 0);
        EXPECT_DOUBLE_EQ(e->x, 640.0);
        EXPECT_DOUBLE_EQ(e->y, 200.0);
        EXPECT_EQ(e->dir_x, c.walk);
        EXPECT_EQ(e->push_out, c.facing);
        EXPECT_EQ(e->map_flag, c.map_flag);
        EXPECT_EQ(e->counted, 1);
        EXPECT_EQ(e->waiting, 0);
    }
}

TEST_F(Dispensers, ArrowStandsWhereTheEnemyHeadsAndPointsBack)
{
    struct Case {
        int16_t area;
        int32_t kind;
        int16_t parameter;
        double dx, dy;
        int16_t angle;
    };
    // Each arrow stands 112 px out along the enemy's heading; arrows for opposite headings differ
    // by 512 in angle.
    const Case cases[] = {
        {3, 24, 0, 112, 0, 512},  {3, 24, 2, -112, 0, 0},
        {3, 25, 1, 0, 112, 768},  {3, 25, 3, 0, -112, 256},
        {5, 28, 0, 112, 0, 512},  {5, 29, 3, 0, -112, 256},
        // An unlisted parameter hands no facing: the arrow stands ahead.
        {3, 24, 4, 112, 0, 512},  {3, 25, 5, 0, 112, 768},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " parameter " << c.parameter);
        enter_area(c.area);
        ObjectRecord* o = set_up_at(DISPENSER_SLOT, c.kind, 320, 200, c.parameter);
        run_object(o, 99);
        EXPECT_EQ(count_indicators(INFO_DANGER), 0);
        // The arrow comes on frame 100, 60 frames before the release, with no owner object.
        run_object(o, 1);
        ASSERT_EQ(count_indicators(INFO_DANGER), 1);
        const InfoIndicatorRecord& r = info_indicators[0];
        EXPECT_EQ(r.owner, nullptr);
        EXPECT_DOUBLE_EQ(r.x, 320 + c.dx);
        EXPECT_DOUBLE_EQ(r.y, 200 + c.dy);
        EXPECT_EQ(r.angle, c.angle);
    }
}

TEST_F(Dispensers, MessageWindowHoldsTheSchedule)
{
    enter_area(3);
    ObjectRecord* o = set_up_at(DISPENSER_SLOT, 24, 640, 200, 0);
    run_object(o, 50);
    trapped_text_progress = -63;   // the window is revealed
    // These 120 held frames span both the arrow's frame (100) and the release's (160), so neither
    // appearing shows that the whole clock stops, not just the release.
    run_object(o, 120);
    EXPECT_EQ(count_indicators(INFO_DANGER), 0);
    EXPECT_EQ(new_in_layer1(), 0);
    // At -64 the clock runs on from where it stopped.
    trapped_text_progress = -64;
    int32_t gone_at;
    std::vector<Release> got = run_until_gone(o, 200, &gone_at);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].frame, 110);  // 160 frames of its own clock, 50 of them before
}

TEST_F(Dispensers, WindowOpenedRightAfterAReleaseRepeatsNothing)
{
    enter_area(3);
    ObjectRecord* o = set_up_at(DISPENSER_SLOT, 24, 640, 200, 0);
    run_object(o, 160);  // the release comes on the last of these frames
    ASSERT_EQ(new_in_layer1(), 1);
    // The window opens just after the release at 160; the 30 held frames must not bring a second
    // release.
    trapped_text_progress = -63;
    run_object(o, 30);
    EXPECT_EQ(new_in_layer1(), 1);
}

TEST_F(Dispensers, ClearedAreaOrFullLayerReleasesNothingButTheStepsGoOn)
{
    for (int variant = 0; variant < 2; variant++) {
        SetUp();
        enter_area(3);
        ObjectRecord* o = set_up_at(DISPENSER_SLOT, 24, 640, 200, 0);
        // Variant 0 clears the area; variant 1 fills layer 1 up to layer1_reserve so there is no
        // free slot.
        if (variant == 0) {
            area_cleared = 1;
        } else {
            for (int32_t s = OBJECT_LAYER_FIRST[1]; s < layer1_reserve; s++) object_pool[s].state = STATE_ACTIVE;
        }
        // 820 frames reach the last step, so the dispenser still frees itself on schedule although
        // nothing came out.
        run_object(o, 820);
        SCOPED_TRACE(variant);
        EXPECT_EQ(o->state, STATE_FREE);
        EXPECT_EQ(children_alive, 0);
        EXPECT_EQ(count_new_objects(0) + count_new_objects(1), 0);
    }
}

// A dispenser counts itself once and gives that count back once, however it
// goes: by its own last step, culled outside the map, or freed by others.
TEST_F(Dispensers, OwnCountGoesBackOnceHoweverTheDispenserGoes)
{
    // Every dispenser kind of areas 3, 5 and 16, each taken away three ways.
    const std::pair<int16_t, int32_t> dispensers[] = {{3, 24}, {3, 25}, {5, 28}, {5, 29},
                                                      {16, 24}, {16, 25}, {16, 26}};
    const char* const ways[] = {"removes itself", "culled", "freed"};
    for (const auto& [area, kind] : dispensers) {
        for (int way = 0; way < 3; way++) {
            SetUp();
            enter_area(area);
            area_cleared = 1;  // nothing released: the dispenser's own count only
            ObjectRecord* o = set_up_at(200, kind, 640, 200, 0);
            SCOPED_TRACE(testing::Message() << "area " << area << " kind " << kind << ": "
                                            << ways[way]);
            EXPECT_EQ(children_alive, 1);
            // Far outside the map, so it is culled; the next line frees it from outside instead.
            if (way == 1) o->x = -4000.0;
            if (way == 2) o->state = STATE_FREE;
            run_object(o, 2000);
            EXPECT_EQ(o->state, STATE_FREE);
            // Zero, not -1: the own count is given back exactly once, whichever way it went.
            EXPECT_EQ(children_alive, 0);
        }
    }
}

class RiderSpawner : public LiftWorld {};

// Kind 26 with parameter 2 releases a walker heading as dispensers do for parameter 2 (walk -1,
// facing -2), and counts neither itself nor the walker.
TEST_F(RiderSpawner, ReleasesOneWalkerWhenTheRisingFloorComesNear)
{
    enter_area(4);
    ObjectRecord* o = set_up_at(DISPENSER_SLOT, 26, 500, 300, 2);
    ASSERT_EQ(o->state, STATE_ACTIVE);
    EXPECT_EQ(children_alive, 0);
    // No lift, or its floor still 96 px or more below the spawner.
    for (double floor : {0.0, -999.0, 396.0, 500.0}) {
        lift_height = floor;
        run_object(o, 1);
        EXPECT_EQ(o->state, STATE_ACTIVE) << floor;
    }
    // 395.5 is 95.5 px below the spawner's 300, just under 96: the walker comes and the spawner
    // frees itself on this frame.
    lift_height = 395.5;
    run_object(o, 1);
    EXPECT_EQ(o->state, STATE_FREE);
    ObjectRecord* w = first_new_object(29);
    ASSERT_NE(w, nullptr);
    // The walker takes layer 1's first slot.
    EXPECT_EQ(w->slot, OBJECT_LAYER_FIRST[1]);
    EXPECT_DOUBLE_EQ(w->x, 500.0);
    EXPECT_DOUBLE_EQ(w->y, 300.0);
    EXPECT_EQ(w->dir_x, -1);
    EXPECT_EQ(w->push_out, -2);
    EXPECT_EQ(w->counted, 0);
    EXPECT_EQ(children_alive, 0);
}

TEST_F(RiderSpawner, ClearedAreaOnlyRemovesTheSpawner)
{
    enter_area(4);
    ObjectRecord* o = set_up_at(DISPENSER_SLOT, 26, 500, 300, 1);
    // Parameter 1 sets map_flag at set-up, as for dispensers.
    EXPECT_EQ(o->map_flag, 1);
    area_cleared = 1;
    // The floor is within 96 px, yet with the area cleared the spawner frees itself and no walker
    // appears.
    lift_height = 350.0;
    run_object(o, 1);
    EXPECT_EQ(o->state, STATE_FREE);
    EXPECT_EQ(first_new_object(29), nullptr);
}

}  // namespace
