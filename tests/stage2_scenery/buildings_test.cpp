// The collapsing buildings of area 14: set-up by variant, the one-sided
// 32-px trigger band, and the collapse with its debris and released enemy.
#include <cmath>

#include <gtest/gtest.h>

#include "core/angles.h"
#include "core/objects.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/scenery_world.h"
#include "support/world.h"

// The x the set-up moves the building to; place_building spawns it 128 px to the left of this, so
// SetUpByVariant can see the shift.
constexpr double BUILDING_X = 1000.0;   // after the set-up's shift
constexpr double BUILDING_Y = 300.0;

static ObjectRecord* place_building(int16_t variant)
{
    // The first run_object call performs the set-up, so callers get a building already in
    // STATE_ACTIVE at BUILDING_X.
    ObjectRecord* o = spawn_at(200, 24, BUILDING_X - 128.0, BUILDING_Y, variant);
    run_object(o, 1);
    return o;
}

TEST(CollapsingBuildings, SetUpByVariant)
{
    struct Case {
        int16_t variant;
        int16_t frame;
        int32_t released;
        double y;
    };
    // Variants 0 and 1 use frame 0 and sit 96 px down; the others use frame 1 and 64 px. counter_a
    // holds the kind released on collapse: variant 4 stores 8, the kind
    // CollapseThrowsDebrisAndReleasesTheEnemy later finds alive.
    const Case cases[] = {
        {0, 0, 14, BUILDING_Y + 96}, {1, 0, 14, BUILDING_Y + 96}, {2, 1, 3, BUILDING_Y + 64},
        {3, 1, 3, BUILDING_Y + 64},  {4, 1, 8, BUILDING_Y + 64},  {5, 1, 8, BUILDING_Y + 64},
        {7, 1, 14, BUILDING_Y + 64},
    };
    for (const Case& c : cases) {
        // A player x of -2000 keeps the player far outside the trigger band while the set-up frame
        // runs.
        reset_scenery_world(14, -2000.0, 0.0);
        ObjectRecord* o = place_building(c.variant);
        EXPECT_EQ(o->state, STATE_ACTIVE) << c.variant;
        EXPECT_EQ(o->frame, c.frame) << c.variant;
        EXPECT_EQ(o->counter_a, c.released) << c.variant;
        EXPECT_EQ(o->x, BUILDING_X) << c.variant;
        EXPECT_EQ(o->y, c.y) << c.variant;
        EXPECT_EQ(o->hit_mode, HIT_NEITHER);
        EXPECT_EQ(o->cull_margin, -1.0);
    }
}

// The player's x relative to the building on the frame tested, and whether
// the building falls: even variants look right, odd ones left.
TEST(CollapsingBuildings, TriggerBandIsOneSidedAndNarrow)
{
    struct Case {
        int16_t variant;
        double dx;
        bool falls;
    };
    // For even variants, 320 and 352 miss while 321 and 336 hit, so the band lies strictly between
    // them. Odd variants mirror it: -336 and -351 hit, and -360 misses.
    const Case cases[] = {
        {0, 336.0, true},   {0, 320.0, false}, {0, 352.0, false}, {0, -336.0, false},
        {1, -336.0, true},  {1, 336.0, false}, {1, -360.0, false}, {2, 321.0, true},
        {3, -351.0, true},  {5, 200.0, false},
    };
    for (const Case& c : cases) {
        reset_scenery_world(14, -2000.0, 0.0);
        ObjectRecord* o = place_building(c.variant);
        place_player(BUILDING_X + c.dx, 200.0);
        // A single frame with the player in place decides the fall, and STATE_DYING marks it.
        run_object(o, 1);
        EXPECT_EQ(o->state == STATE_DYING, c.falls) << c.variant << " " << c.dx;
    }
}

TEST(CollapsingBuildings, JumpingAcrossTheBandSetsNothingOff)
{
    reset_scenery_world(14, -2000.0, 0.0);
    ObjectRecord* o = place_building(0);
    // The player goes to 300, 360, 500 and back to 300. Each frame is either short of the band or
    // past it, so only the position on the frame counts, not a crossing.
    for (double dx : {300.0, 360.0, 500.0, 300.0}) {
        place_player(BUILDING_X + dx, 200.0);
        run_object(o, 1);
    }
    EXPECT_EQ(o->state, STATE_ACTIVE);
}

TEST(CollapsingBuildings, TheWreckStandsInForTheDestroyedPlayer)
{
    reset_scenery_world(14, -2000.0, 0.0);
    ObjectRecord* o = place_building(1);
    // A nonzero death timer makes the building test the wreck position instead of the player: 340
    // px to the left is inside the odd variant's band.
    player_death_timer = 1;
    player_wreck_x = BUILDING_X - 340.0;
    player_wreck_y = 200.0;
    run_object(o, 1);
    EXPECT_EQ(o->state, STATE_DYING);
}

TEST(CollapsingBuildings, CollapseThrowsDebrisAndReleasesTheEnemy)
{
    struct Case {
        int16_t variant;
        int32_t kind;
        int32_t first_slot, end_slot;
    };
    for (const Case& c : {Case{0, 14, OBJECT_LAYER_FIRST[2], OBJECT_LAYER_RESERVE_FIRST[2]}, Case{3, 3, OBJECT_LAYER_FIRST[1], OBJECT_LAYER_RESERVE_FIRST[1]}, Case{4, 8, OBJECT_LAYER_FIRST[1], OBJECT_LAYER_RESERVE_FIRST[1]}}) {
        reset_scenery_world(14, -2000.0, 0.0);
        ObjectRecord* o = place_building(c.variant);
        int16_t frame = o->frame;
        // Setting STATE_DYING by hand skips the trigger, and the next frame performs the whole
        // collapse.
        o->state = STATE_DYING;
        run_object(o, 1);
        EXPECT_EQ(o->state, 4);
        EXPECT_EQ(o->frame, frame + 2);
        // Fifteen debris pieces go into effect layer 1: five of kind 23, four of kind 22 and six
        // of kind 24.
        EXPECT_EQ(count_layer_effects(1, 23), 5);
        EXPECT_EQ(count_layer_effects(1, 22), 4);
        EXPECT_EQ(count_layer_effects(1, 24), 6);
        // Each piece starts out along its own direction from the centre, the
        // first group 85 px out from a large building, 50 from a small one.
        double first = c.variant < 2 ? 85.0 : 50.0;
        for (int32_t s = EFFECT_LAYER_FIRST[1]; s < EFFECT_LAYER_FIRST[2]; s++) {
            const EffectRecord& e = effect_pool[s];
            if (e.state == 0 || e.kind < 22 || e.kind > 24) continue;
            double dx = e.x - o->x, dy = e.y - o->y;
            // The first expression is the offset across the piece's angle, which is zero when the
            // piece lies on that line; the second is the distance along it, which must be
            // positive.
            EXPECT_NEAR(dx * sin_at(e.angle) - dy * cos_at(e.angle), 0.0, 1e-6) << "piece off its direction";
            EXPECT_GT(dx * cos_at(e.angle) + dy * sin_at(e.angle), 0.0) << "piece behind the centre";
            if (e.kind == 23) {
                EXPECT_NEAR(std::hypot(dx, dy), first, 1e-6) << c.variant;
            }
        }
        ObjectRecord* enemy = find_live_object(c.kind, 1);
        ASSERT_NE(enemy, nullptr) << c.variant;
        // The enemy takes a normal slot of its layer, below the reserved ones: kind 14 goes in
        // layer 2, and kinds 3 and 8 go in layer 1.
        EXPECT_GE(enemy->slot, c.first_slot);
        EXPECT_LT(enemy->slot, c.end_slot);
        EXPECT_EQ(enemy->x, o->x);
        EXPECT_EQ(enemy->y, o->y);
        EXPECT_EQ(enemy->vy, -6.4);
        EXPECT_EQ(enemy->airborne, 1);
        EXPECT_EQ(enemy->on_floor, 1);
        // The ruin stays for good.
        place_player(BUILDING_X + 336.0, 200.0);
        run_object(o, 10);
        EXPECT_EQ(o->state, 4);
        // Ten more frames with the player inside the band leave the ruin in state 4 with still one
        // enemy, so nothing retriggers.
        EXPECT_EQ(count_live_objects(c.kind, 1), 1);
    }
}

TEST(CollapsingBuildings, FullLayerReleasesNobodyButTheBuildingFalls)
{
    reset_scenery_world(14, -2000.0, 0.0);
    // All normal slots of layer 2 are taken, so the kind 14 enemy finds no slot; the debris, which
    // lives in the effect pool, still appears.
    fill_normal_range(2);
    ObjectRecord* o = place_building(0);
    o->state = STATE_DYING;
    run_object(o, 1);
    EXPECT_EQ(o->state, 4);
    EXPECT_EQ(find_live_object(14), nullptr);
    EXPECT_EQ(count_layer_effects(1, 23), 5);
}
