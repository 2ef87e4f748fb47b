// The area-28 scene: the burning ship, its hatch and aircraft, the beam
// turrets and ground guns that bring it down, the wreck halves, the large
// explosions and the escaping flyer, driven through the real dispatchers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/angles.h"

#include "core/balance.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "stage3_ships/ships.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

// Object kinds as this area's dispatcher takes them in start and spawn_at. The part kinds checked
// in the ship's list (24 for jets, 26 for the hatch) are compared against PartRecord kinds, so
// they are a separate numbering that only happens to share values with SHIP and GUN.
constexpr int32_t SHIP = 24, TURRET = 25, GUN = 26, AIRCRAFT = 27, WRECK = 28, EXPLOSION = 29,
                  FLYER = 30;
constexpr int32_t SHIP_SLOT = 300;   // draw layer 2, as the map places it
// Frames after the hatch is told to open until its first aircraft leaves:
// the swing to 32 at 2 a frame, then 14 frames.
constexpr int32_t FIRST_LAUNCH = 28;
constexpr int32_t GUN1_FIRST_SHOT = 8;    // a variant-1 ground gun starts at frame 8

// Each test starts from the same globals and seed, because the scene's timing and its random
// jitter both depend on them.
class Area28 : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_hazard_world(60, 20);   // 1920 x 640
        area_number = 28;
        standard_set = 2;
        difficulty = 1;
        // -1 means the ship has not been broken; the variant-0 beam sets it to 0, and presetting 0
        // makes a test start after the break.
        area_event_state = -1;
        area_cleared = 0;
        clear_timer = 0;
        ride_mode = 0;
        view_offset_x = 0.0;
        view_offset_y = 0.0;
        scroll_limit_bottom = 400;
        place_player(100.0, 100.0);
        // Seeding here fixes every random draw of a test; tests that check exact jitter reseed
        // before each frame as well.
        game_srand(1);
    }
    void TearDown() override
    {
        // The ship sets ride_mode to 2 when it starts, so it is cleared here before the world goes
        // back to the 40 x 10 size.
        ride_mode = 0;
        reset_hazard_world(40, 10);
    }
};

// Scans the pool in slot order and returns the first live object of the kind, or nullptr if there
// is none. The default of -99 accepts any frame, so an object whose frame really is -99 cannot be
// picked out by frame.
ObjectRecord* find_kind(int32_t kind, int16_t frame = -99)
{
    for (ObjectRecord& o : object_pool)
        if (o.state != STATE_FREE && o.kind == kind && (frame == -99 || o.frame == frame))
            return &o;
    return nullptr;
}

// Counts live enemy bullets of one kind. In these tests kind 16 is a ground-gun shot and kind 9 is
// a turret beam.
int32_t count_bullets(int32_t kind)
{
    int32_t n = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != STATE_FREE && b.kind == kind) n++;
    return n;
}

// Resolves a list_a position to its part in part_pool. The position must be below the object's
// list_a_count.
PartRecord* listed_a(ObjectRecord* o, int32_t position)
{
    return &part_pool[o->list_a[position]];
}

TEST_F(Area28, ShipSetsUpAsAHiddenSolidCarrierWithJetsAndHatch)
{
    // The ship is placed 32 right of its spawn point, so x is 632 and not 600.
    ObjectRecord* ship = start(SHIP_SLOT, SHIP, 600.0, 200.0);
    ASSERT_EQ(ship->state, STATE_ACTIVE);
    EXPECT_EQ(ride_mode, 2);
    EXPECT_DOUBLE_EQ(ship->x, 632.0);
    EXPECT_DOUBLE_EQ(ship->vx, 0.1);
    EXPECT_DOUBLE_EQ(ship->vy, 0.3);
    EXPECT_EQ(ship->obj_class, CLASS_SOLID);
    EXPECT_EQ(ship->map_half_w, 176);
    EXPECT_GE(ship->solid_index, 0);
    EXPECT_EQ(ship->list_a_count, 5);
    // Positions 0 to 3 hold the four jets and position 4 holds the hatch.
    for (int32_t i = 0; i < 4; i++) EXPECT_EQ(listed_a(ship, i)->kind, 24) << "jet " << i;
    PartRecord* hatch = listed_a(ship, 4);
    EXPECT_EQ(hatch->kind, 26);
    EXPECT_EQ(hatch->bright, 192);

    // It drifts right and sinks; the jets loop through their four images.
    run_world_frames(10);
    // Ten frames at vx 0.1 and vy 0.3 move the ship by exactly 1 right and 3 down.
    EXPECT_NEAR(ship->x, 633.0, 1e-9);
    EXPECT_NEAR(ship->y, 203.0, 1e-9);
    PartRecord* jet = listed_a(ship, 0);
    EXPECT_EQ(jet->blend, 1);
    EXPECT_GE(jet->image, 0);
    EXPECT_LE(jet->image, 3);
}

// The ship burns on its tick % 48: flames (effect kind 3) rise from fixed
// points of its hull, (28, 9) and (110, 55) on 0, (78, 29) on 16, (-16, 28)
// on 24 and (-49, 43) on 36, and every 16 ticks smoke (kind 2) 48 below it.
// Seeded with 1 before each frame, the draws make a frame's first flame
// jitter by (+2, +6) and its second by (-7, -8); the smoke's x draw puts it
// 16 right when it is the frame's first effect, 5 left after one flame and
// 3 right after two.
TEST_F(Area28, ShipBurnsOnItsBeat)
{
    // Records one new effect by the tick it came on, its kind, and its offset from the ship,
    // rounded so the jitter can be compared exactly.
    struct Rise {
        int32_t tick, kind, dx, dy;
        bool operator==(const Rise& o) const
        {
            return tick == o.tick && kind == o.kind && dx == o.dx && dy == o.dy;
        }
    };
    ObjectRecord* ship = start(SHIP_SLOT, SHIP, 600.0, 200.0);   // its tick 0
    std::vector<Rise> rises;
    for (int32_t f = 0; f < 96; f++) {
        // Clearing the effect pool every frame leaves only that frame's new effects to be
        // recorded.
        for (EffectRecord& e : effect_pool) e.state = 0;
        game_srand(1);
        // The tick is read before update_object, so each rise is logged under the tick value the
        // ship held when the frame began.
        const int32_t tick = ship->ticks;
        update_object(ship, SHIP_SLOT);
        for (const EffectRecord& e : effect_pool)
            if (e.state != 0)
                rises.push_back({tick, e.kind, (int32_t)std::lround(e.x - ship->x),
                                 (int32_t)std::lround(e.y - ship->y)});
    }
    // Two 48-tick beats, with the second repeating the first 48 ticks later. For example, the
    // tick-16 flame is the hull point (78, 29) plus the first jitter (+2, +6), giving (80, 35).
    // The two flames on 48 are (28, 9) + (2, 6) = (30, 15) and (110, 55) + (-7, -8) = (103, 47),
    // and the smoke after those two flames sits 3 right.
    const std::vector<Rise> expected = {
        {16, 3, 80, 35}, {16, 2, -5, 48},
        {24, 3, -14, 34},
        {32, 2, 16, 48},
        {36, 3, -47, 49},
        {48, 3, 30, 15}, {48, 3, 103, 47}, {48, 2, 3, 48},
        {64, 3, 80, 35}, {64, 2, -5, 48},
        {72, 3, -14, 34},
        {80, 2, 16, 48},
        {84, 3, -47, 49},
        {96, 3, 30, 15}, {96, 3, 103, 47}, {96, 2, 3, 48}};
    ASSERT_EQ(rises.size(), expected.size());
    for (size_t n = 0; n < expected.size(); n++) {
        const Rise& r = rises[n];
        EXPECT_TRUE(r == expected[n]) << "rise " << n << ": tick " << r.tick << " kind " << r.kind
                                      << " at (" << r.dx << ", " << r.dy << "), expected tick "
                                      << expected[n].tick << " kind " << expected[n].kind
                                      << " at (" << expected[n].dx << ", " << expected[n].dy
                                      << ")";
    }
}

TEST_F(Area28, HatchOpensAtFrame48AndLaunchesExactlyNineAircraft)
{
    ObjectRecord* ship = start(SHIP_SLOT, SHIP, 600.0, 200.0);
    PartRecord* hatch = listed_a(ship, 4);
    // The hatch is still closed after 47 frames and is told to open on the 48th.
    run_world_frames(47);
    EXPECT_EQ(hatch->aux_s1, 0);
    run_world_frames(1);
    EXPECT_EQ(hatch->aux_s1, 1);
    // The hatch swings open in 16 frames, then sends an aircraft every 14.
    int32_t launched_ninth = 0;
    std::vector<int32_t> launches;
    for (int32_t i = 0; i < 200; i++) {
        run_world_frame();
        for (const ObjectRecord& o : object_pool) {
            // An aircraft with ticks 0 was placed during this frame, so each launch is counted
            // exactly once.
            if (o.state == STATE_FREE || o.kind != AIRCRAFT || o.ticks != 0) continue;
            if (o.frame == 1) {
                launched_ninth++;
                EXPECT_EQ(launches.size(), 8u) << "only the ninth aircraft is drawn as the last";
            }
            launches.push_back(i);
            SCOPED_TRACE(testing::Message() << "aircraft launched on frame " << i);
            EXPECT_DOUBLE_EQ(o.x, hatch->x - 8.0) << "aircraft leave from 8 left of the hatch";
            EXPECT_GE(o.y, hatch->y - 1.0) << "aircraft leave within a pixel of the hatch's y";
            EXPECT_LE(o.y, hatch->y + 1.0) << "aircraft leave within a pixel of the hatch's y";
        }
    }
    // Nine launches 14 frames apart, the first FIRST_LAUNCH frames after the hatch began to open.
    EXPECT_EQ(launches, every(FIRST_LAUNCH, 14, FIRST_LAUNCH + 9 * 14));
    // Once done, the hatch sits in state 3 with its launch count of 9 in mirror_angle and its
    // swing at 32.
    EXPECT_EQ(hatch->aux_s1, 3);
    EXPECT_EQ(hatch->mirror_angle, 9);
    EXPECT_DOUBLE_EQ(hatch->offset_y, 50.0);
    EXPECT_DOUBLE_EQ(hatch->base_angle, 32.0);
    EXPECT_EQ(launched_ninth, 1);
    // The aircraft speed off to the right and are gone.
    EXPECT_EQ(count_kind(AIRCRAFT), 0);
}

TEST_F(Area28, HatchAttemptsCountEvenWhenLayerZeroIsFull)
{
    // Filling every layer-0 slot with objects that have cull_margin -1 leaves no room for an
    // aircraft.
    for (int32_t s = 0; s < layer0_reserve; s++) make_object(s, 10.0, 10.0)->cull_margin = -1;
    ObjectRecord* ship = start(SHIP_SLOT, SHIP, 600.0, 200.0);
    PartRecord* hatch = listed_a(ship, 4);
    // The hatch is forced straight into its launching state.
    hatch->aux_s1 = 2;
    // 126 updates are nine 14-frame launch intervals. The count still reaches 9 and the hatch
    // still closes out in state 3, even though no aircraft could be placed.
    for (int32_t i = 0; i < 9 * 14; i++) update_object(ship, SHIP_SLOT);
    EXPECT_EQ(hatch->mirror_angle, 9);
    EXPECT_EQ(hatch->aux_s1, 3);
    EXPECT_EQ(count_kind(AIRCRAFT), 0);
}

TEST_F(Area28, TheWholeSceneBreaksTheShipBringsTheFlyerAndClearsAt521)
{
    ObjectRecord* ship = start(SHIP_SLOT, SHIP, 600.0, 200.0);
    // Turret variants 0 to 2 go in slots 310 to 312 and ground-gun variants 0 to 3 in slots 320 to
    // 323.
    for (int16_t v = 0; v < 3; v++) spawn_at(310 + v, TURRET, 300.0, 560.0, v);
    for (int16_t v = 0; v < 4; v++) spawn_at(320 + v, GUN, 200.0, 560.0, v);

    run_world_frames(150);
    EXPECT_EQ(area_event_state, -1);
    EXPECT_EQ(ship->state, STATE_ACTIVE);
    EXPECT_GT(count_bullets(16), 0);
    EXPECT_GT(count_bullets(9), 0);   // beams of turrets 1 and 2 and 0

    // The variant-0 beam (fired at its frame 120) breaks the ship in its 80th frame.
    ObjectRecord* turret0 = &object_pool[310];
    run_world_frames(49);
    EXPECT_EQ(area_event_state, -1);
    run_world_frames(1);
    EXPECT_EQ(area_event_state, 0);
    // The turret that broke the ship records it in counter_a.
    EXPECT_EQ(turret0->counter_a, 1);
    run_world_frames(2);
    // Two frames after the break the ship is in state 4 and its map half-width is 0.
    EXPECT_EQ(ship->state, 4);
    EXPECT_EQ(ship->map_half_w, 0);
    ObjectRecord* left = find_kind(WRECK, 0);
    ObjectRecord* right = find_kind(WRECK, 1);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_LT(left->x, right->x);
    // The left half is placed in draw layer 2, the same layer as the ship.
    EXPECT_EQ(left->slot / 100, 2);

    // No new volley after the break.
    run_world_frames(40);
    EXPECT_EQ(count_bullets(16), 0);
    run_world_frames(64);
    EXPECT_EQ(count_bullets(16), 0);

    // The flyer appears by the ship's tick 276 and only once.
    ASSERT_TRUE(wait_until(
        400, "the ship never reached tick 276", [&] { return ship->ticks >= 276; }, run_world_frame));
    ObjectRecord* flyer = find_kind(FLYER);
    ASSERT_NE(flyer, nullptr);
    EXPECT_EQ(count_kind(FLYER), 1);

    ASSERT_TRUE(wait_until(
        400, "the ship never reached tick 521", [&] { return ship->ticks >= 521; }, run_world_frame));
    EXPECT_EQ(area_cleared, 0);
    // The area clears on the frame after tick 521, starting clear_timer at 159 and putting the
    // ship in phase 999.
    run_world_frame();
    EXPECT_EQ(area_cleared, 1);
    EXPECT_EQ(clear_timer, 159);
    EXPECT_EQ(ship->phase, 999);
}

TEST_F(Area28, WithoutTheVariantZeroTurretTheShipNeverBreaksButTheAreaClears)
{
    // Only turret variants 1 and 2 are placed, and their beams never break the ship.
    ObjectRecord* ship = start(SHIP_SLOT, SHIP, 600.0, 200.0);
    spawn_at(311, TURRET, 300.0, 560.0, 1);
    spawn_at(312, TURRET, 300.0, 560.0, 2);
    ASSERT_TRUE(wait_until(
        600, "the ship never passed tick 521", [&] { return ship->ticks > 521; }, run_world_frame));
    EXPECT_EQ(area_event_state, -1);
    EXPECT_EQ(ship->state, STATE_ACTIVE);
    EXPECT_EQ(area_cleared, 1);
    EXPECT_EQ(clear_timer, 159);
}

TEST_F(Area28, TurretsAndGunsHoldFireOnceTheShipHasBroken)
{
    // Presetting the broken state from the first frame keeps the turret's count, the gun part's
    // countdown, and the ground gun's step all at 0, with no shots fired.
    area_event_state = 0;
    ObjectRecord* turret = start(310, TURRET, 300.0, 560.0, 1);
    ObjectRecord* gun = start(320, GUN, 200.0, 560.0, 1);
    run_world_frames(100);
    EXPECT_EQ(turret->counter_a, 0);
    EXPECT_EQ(listed_a(turret, 0)->aux_s1, 0);
    EXPECT_EQ(count_bullets(9), 0);
    EXPECT_EQ(gun->step, 0);
    EXPECT_EQ(count_bullets(16), 0);
}

TEST_F(Area28, BeamTurretVariantsPlaceAndAimTheirGuns)
{
    struct Case { int16_t variant; double dx; double angle; int32_t fire; };
    // For each variant: the x offset of the turret, the angle of its gun part, and the frame it
    // first fires, which is stored in phase.
    const Case cases[] = {{0, 125, 704, 120}, {1, 190, 640, 30}, {2, 100, 608, 60}};
    int32_t slot = 310;
    for (const Case& c : cases) {
        ObjectRecord* t = start(slot++, TURRET, 300.0, 560.0, c.variant);
        SCOPED_TRACE(c.variant);
        EXPECT_DOUBLE_EQ(t->x, 300.0 + c.dx);
        EXPECT_EQ(t->phase, c.fire);
        EXPECT_EQ(t->frame, -1);
        EXPECT_DOUBLE_EQ(listed_a(t, 0)->angle, c.angle);
    }
    // A variant outside 0 to 2 gets no parts and keeps its spawn x.
    ObjectRecord* other = start(slot, TURRET, 300.0, 560.0, 5);
    EXPECT_EQ(other->list_a_count, 0);
    EXPECT_DOUBLE_EQ(other->x, 300.0);
}

TEST_F(Area28, BeamGunCountsDownFromTheFiringFrameAndSetsTheBeamWidth)
{
    ObjectRecord* t = start(311, TURRET, 300.0, 560.0, 1);
    PartRecord* gun = listed_a(t, 0);
    ASSERT_TRUE(wait_until(
        60, "the turret never reached tick 30", [&] { return t->ticks >= 30; }, run_world_frame));
    // On the turret's frame 30 the gun part starts a 139-frame countdown, sets aux_i4 to 1, and
    // fires one beam owned by the part, with a width of 9.
    run_world_frame();   // the turret's frame 30
    EXPECT_EQ(gun->aux_s1, 139);
    EXPECT_EQ(gun->aux_i4, 1);
    EXPECT_EQ(count_bullets(9), 1);
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != STATE_FREE && b.kind == 9) {
            EXPECT_EQ(b.owner, gun);
            EXPECT_EQ(b.beam_width, 9);
        }
    run_world_frames(137);
    EXPECT_EQ(gun->aux_s1, 2);
    // The countdown goes from 2 straight to 0 and aux_i4 drops back to 0 with it.
    run_world_frame();
    EXPECT_EQ(gun->aux_s1, 0);   // 1 is skipped
    EXPECT_EQ(gun->aux_i4, 0);
    EXPECT_EQ(area_event_state, -1);   // only the variant-0 beam breaks the ship
}

TEST_F(Area28, GroundGunFiresFourShotVolleysEvery64Frames)
{
    ObjectRecord* gun = start(321, GUN, 200.0, 560.0, 1);   // starts at frame 8
    EXPECT_EQ(gun->angle, 672);
    std::vector<int32_t> shot_frames;
    int32_t first_angle = -1;
    for (int32_t f = 1; f <= 140; f++) {
        // A snapshot of the live slots before each frame, so a shot counts only in the frame its
        // slot first becomes live.
        bool before[ENEMY_BULLET_POOL_SIZE];
        for (int32_t i = 0; i < ENEMY_BULLET_POOL_SIZE; i++)
            before[i] = enemy_bullet_pool[i].state != STATE_FREE;
        if (f == GUN1_FIRST_SHOT) game_srand(1);   // the shot's spread draw is 41: 41 % 19 = 3
        run_world_frame();
        for (int32_t i = 0; i < ENEMY_BULLET_POOL_SIZE; i++)
            if (!before[i] && enemy_bullet_pool[i].state != STATE_FREE &&
                enemy_bullet_pool[i].kind == 16) {
                shot_frames.push_back(f);
                if (f == GUN1_FIRST_SHOT) first_angle = enemy_bullet_pool[i].angle;
            }
    }
    // Along its angle, 672, spread by the draw less 9.
    EXPECT_EQ(first_angle, 672 + 3 - 9);
    // Four shots 8 frames apart, the next volley 64 frames after the first.
    const int32_t first = GUN1_FIRST_SHOT;
    // Within 140 frames this is frames 8 to 32 of the first volley, 72 to 96 of the second, and
    // the first shot of the third at 136.
    EXPECT_EQ(shot_frames, (std::vector<int32_t>{first, first + 8, first + 16, first + 24,
                                                 first + 64, first + 72, first + 80, first + 88,
                                                 first + 128}));

    EnemyBulletRecord* b = nullptr;
    for (EnemyBulletRecord& r : enemy_bullet_pool)
        if (r.state == STATE_ACTIVE && r.kind == 16) b = &r;
    ASSERT_NE(b, nullptr);
    // The last live shot found keeps a hit radius of 5 with no second radius, and moves at base
    // speed 6.4.
    EXPECT_EQ(b->hit_radius[0], 5);
    EXPECT_EQ(b->hit_radius[1], -1);
    EXPECT_DOUBLE_EQ(b->cull_margin, 512.0);
    EXPECT_DOUBLE_EQ(b->view_margin, 48.0);
    EXPECT_DOUBLE_EQ(b->base_speed, 6.4);
    EXPECT_NEAR(angle_diff(b->angle, 672), 0, 9);
    EXPECT_GE(b->slot, 128);   // a gun of draw layer 2 fills the upper half first
}

TEST_F(Area28, OnceClearedTheShipStillBreaksButPlacesNoHalvesAndNoFlyer)
{
    ObjectRecord* ship = start(SHIP_SLOT, SHIP, 600.0, 200.0);
    area_cleared = 1;
    // The break is preset on a cleared area. The ship still goes to state 4 within two frames, but
    // no wreck halves are placed.
    area_event_state = 0;
    run_world_frames(2);
    EXPECT_EQ(ship->state, 4);
    EXPECT_EQ(count_kind(WRECK), 0);
    ASSERT_TRUE(wait_until(
        400, "the ship never passed tick 280", [&] { return ship->ticks > 280; }, run_world_frame));
    EXPECT_EQ(count_kind(FLYER), 0);
    // No flyer comes even past tick 280, and the ship ends with frame -1.
    EXPECT_EQ(ship->frame, -1);
}

}  // namespace
