// The area-37 convoy: the near carrier's lock-in, break-up, fall and the
// halt that ends the area; the distant carriers, their sections, trailers
// and beams; the cargo spawners and the beam emitters, driven through the
// real object and part dispatchers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/angles.h"
#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/stage4/area37.h"
#include "front/hud.h"
#include "front/images.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int CARRIER_SLOT = 400;
constexpr double CARRIER_X = 1088.0, CARRIER_Y = 1600.0;
constexpr int32_t CARRIER_COLUMN = 34, CARRIER_ROW = 50;

class Convoy : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_world(100, 80);  // 3200 x 2560
        area_number = 37;
        standard_set = 3;
        children_alive = 0;
        area_event_state = area_event_flag = area_event_counter = -1;
        boss_defeated = scroll_unlock_pending = boss_cleanup = 0;
        scroll_unlock_direction = 0;
        scroll_limit_top = 0;
        scroll_limit_bottom = 2560;
        ride_speed_target = 12.8;
        clear_timer = 0;
        shake_active = 0;
        trapped_text_progress = -64;
        place_player(CARRIER_X - 200.0, CARRIER_Y - 64.0);
    }
    void TearDown() override { reset_world(20, 10); }
};

ObjectRecord* make_carrier(int slot, double x, double y, int16_t parameter)
{
    ObjectRecord* o = init_object(&object_pool[slot]);
    o->state = STATE_NEW;
    o->slot = (int16_t)slot;
    o->kind = AREA37_CARRIER;
    o->frame = parameter;
    o->x = x;
    o->y = y;
    o->column = CARRIER_COLUMN;
    o->row = CARRIER_ROW;
    o->view_margin = 32.0;
    raise_object_high_water(slot, 0);
    return o;
}

int count_kind(int32_t kind, int first = 0, int end = OBJECT_POOL_SIZE)
{
    int n = 0;
    for (int s = first; s < end; s++)
        if (object_pool[s].state != STATE_FREE && object_pool[s].kind == kind) n++;
    return n;
}

ObjectRecord* find_kind(int32_t kind, int16_t step_or_any = -1)
{
    for (int s = 0; s < OBJECT_POOL_SIZE; s++) {
        ObjectRecord* o = &object_pool[s];
        if (o->state != STATE_FREE && o->kind == kind && (step_or_any < 0 || o->phase == step_or_any))
            return o;
    }
    return nullptr;
}

PartRecord* part_b(ObjectRecord* o, int i) { return part_in_list(o, true, i, true); }

TEST_F(Convoy, NearCarrierSetUpMakesADeckWithPartsAndThreeSpawners)
{
    ObjectRecord* c = make_carrier(CARRIER_SLOT, CARRIER_X, CARRIER_Y, 0);
    run_world_frame();
    EXPECT_EQ(c->state, STATE_ACTIVE);
    EXPECT_DOUBLE_EQ(c->x, CARRIER_X - 16.0);
    EXPECT_EQ(c->hp, -99);  // a registered platform
    EXPECT_EQ(c->map_half_w, 224);
    EXPECT_EQ(c->map_up, 32);
    EXPECT_EQ(scroll_limit_top, 16);
    run_world_frame();  // the spawners set themselves up; the camera margin holds
    EXPECT_EQ(scroll_limit_bottom, (int32_t)(c->y + 128.0));
    PartRecord* jet = part_in_list(c, false, 0, true);
    ASSERT_NE(jet, nullptr);
    EXPECT_EQ(jet->kind, 24);
    for (int i = 0; i < 4; i++) {
        ASSERT_NE(part_b(c, i), nullptr);
        EXPECT_EQ(part_b(c, i)->kind, 25);
        ASSERT_NE(part_b(c, i + 4), nullptr);
        EXPECT_EQ(part_b(c, i + 4)->kind, 31);
        EXPECT_EQ(part_b(c, i + 4)->parent, part_b(c, i));
    }
    // Three spawners in layer 0, one per spawn parameter, hidden.
    EXPECT_EQ(count_kind(AREA37_CARGO_SPAWNER, 0, OBJECT_LAYER_FIRST[1]), 3);
    for (int16_t p = 0; p < 3; p++) {
        ObjectRecord* s = find_kind(AREA37_CARGO_SPAWNER, p);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->frame, -1);
    }
}

TEST_F(Convoy, LockInWaitsForThePlayerOnTheGroundThenWalksHimToTheMiddle)
{
    ObjectRecord* c = make_carrier(CARRIER_SLOT, CARRIER_X, CARRIER_Y, 0);
    run_world_frame();
    c->ticks = 128;
    player_motion = 1;
    run_world_frame();
    EXPECT_EQ(ride_mode, 0);
    EXPECT_DOUBLE_EQ(c->aux_d1, 128.0 - 0.8);
    EXPECT_EQ(c->step, CARRIER_WAITING);

    player_motion = 0;
    view_offset_x = -700.0;
    run_world_frame();
    EXPECT_EQ(ride_mode, 1);
    EXPECT_EQ(scroll_limit_left, 700);
    EXPECT_EQ(scroll_limit_right, 1340);
    EXPECT_EQ(scroll_target_left, 768);
    EXPECT_EQ(scroll_target_right, 1408);
    EXPECT_DOUBLE_EQ(player_vx, 3.0);  // the player is left of the middle

    // Counted enemies hold the lock-in back.
    children_alive = 1;
    player_vx = 0.0;
    run_world_frame();
    EXPECT_DOUBLE_EQ(player_vx, 0.0);
    children_alive = 0;

    place_player(c->x - player_hit_circle_x(0) + player_x + 20.0, player_y);
    run_world_frame();
    EXPECT_EQ(c->phase, 0);  // 20 off the middle: not there yet
    place_player(c->x - player_hit_circle_x(0) + player_x + 4.0, player_y);
    run_world_frame();
    EXPECT_EQ(c->phase, 1);
    EXPECT_EQ(c->step, 1);
    run_world_frames(31);
    EXPECT_EQ(c->step, CARRIER_BREAKING);
}

TEST_F(Convoy, BreakUpClearsTheDeckStrikesSectionsInOrderAndDropsTheCarrier)
{
    ObjectRecord* c = make_carrier(CARRIER_SLOT, CARRIER_X, CARRIER_Y, 0);
    fill_row(CARRIER_ROW + 1, 10, 60, 1);
    run_world_frame();
    c->ticks = 128;
    ride_mode = 1;
    c->phase = 1;
    c->step = CARRIER_BREAKING;
    player_vx = 2.0;
    run_world_frame();
    EXPECT_DOUBLE_EQ(player_vx, 0.0);
    EXPECT_EQ(c->map_up, 48);
    for (int col = CARRIER_COLUMN - 14; col <= CARRIER_COLUMN + 13; col++)
        EXPECT_EQ(map_collision[CARRIER_ROW + 1][col], 0) << col;
    EXPECT_EQ(map_collision[CARRIER_ROW + 1][CARRIER_COLUMN - 15], 1);
    EXPECT_EQ(map_collision[CARRIER_ROW + 1][CARRIER_COLUMN + 14], 1);

    // Section B1 is struck first; its wide beam slides on for 8 frames while
    // its picture steps every fourth frame from 8 to its hold picture 11, and
    // the section bursts the frame after the beam is in place.
    run_world_frames(290);
    EXPECT_EQ(part_b(c, 1)->aux_s1, 0);
    run_world_frame();
    EXPECT_EQ(part_b(c, 1)->aux_s1, 1);
    EXPECT_EQ(part_b(c, 1)->image, -1);
    PartRecord* sliding = part_b(c, 5);
    ASSERT_NE(sliding, nullptr);
    int frames = 0, in_place = -1;
    std::vector<int> steps;
    int16_t image = sliding->image;
    ASSERT_TRUE(wait_until(
        40, "the section never burst", [&] { return part_b(c, 1)->aux_s1 == 3; },
        [&] {
            run_world_frame();
            frames++;
            if (image >= 0 && sliding->image != image) steps.push_back(frames);
            if (in_place < 0 && sliding->offset_x == sliding->aux_d3 &&
                sliding->offset_y == sliding->aux_d4)
                in_place = frames;
            image = sliding->image;
        }));
    EXPECT_EQ(in_place, 8) << "the slide: 96 at 12 a frame, 48 at 6";
    ASSERT_EQ(steps.size(), 3u) << "pictures 9, 10 and 11";
    EXPECT_EQ(steps[1] - steps[0], 4);
    EXPECT_EQ(steps[2] - steps[1], 4);
    EXPECT_EQ(frames, steps[2] + 1) << "the burst, the frame after the hold picture";
    EXPECT_EQ(part_b(c, 1)->image, 0);
    EXPECT_EQ(shake_length, 64);
    EXPECT_EQ(part_b(c, 3)->aux_s1, 0);  // the second one waits its turn
    PartRecord* beam = part_b(c, 5);
    int withdraw = 0;
    while (beam && withdraw < 40) {
        run_world_frame();
        withdraw++;
        beam = part_b(c, 5);
    }
    EXPECT_EQ(beam, nullptr);  // the beam withdrew, faded and was freed

    // The last section: the jet dies, the fall begins, the spawners are told.
    c->counter_b = 579;
    PartRecord* jet = part_in_list(c, false, 0, true);
    ASSERT_NE(jet, nullptr);
    run_world_frame();
    EXPECT_EQ(c->step, CARRIER_FALLING);
    EXPECT_EQ(area_event_state, 1);
    EXPECT_EQ(part_b(c, 0)->aux_s1, 1);
    EXPECT_EQ(jet->state, STATE_FREE);

    double y0 = c->y;
    run_world_frames(10);
    EXPECT_GT(c->y, y0);
    EXPECT_EQ(scroll_limit_bottom, (int32_t)(c->y + c->aux_d1));
    c->y = 2256.0;
    c->vy = 2.0;
    run_world_frame();
    EXPECT_EQ(c->step, CARRIER_HALTING);
    EXPECT_DOUBLE_EQ(c->vy, 0.0);
    EXPECT_EQ(shake_length, 64);
}

TEST_F(Convoy, ScenerySlowsToAHaltThenTheAreaClears)
{
    ObjectRecord* c = make_carrier(CARRIER_SLOT, CARRIER_X, CARRIER_Y, 0);
    run_world_frame();
    area_event_state = 1;  // spawners leave
    c->step = CARRIER_HALTING;
    ride_speed_target = 0.1;
    run_world_frame();
    EXPECT_NEAR(ride_speed_target, 0.05, 1e-12);
    EXPECT_EQ(shake_length, 8);
    EXPECT_EQ(boss_defeated, 0);
    run_world_frame();
    EXPECT_EQ(ride_speed_target, 0.0);
    EXPECT_EQ(c->step, CARRIER_DONE);
    EXPECT_EQ(boss_defeated, 1);
    EXPECT_EQ(boss_cleanup, 1);
    EXPECT_EQ(scroll_unlock_direction, -1);
    EXPECT_EQ(area_cleared, 1);
}

TEST_F(Convoy, FarAndMiddleSpawnersPopulateTheSkyOnTheirSecondFrame)
{
    ObjectRecord* c = make_carrier(CARRIER_SLOT, CARRIER_X, CARRIER_Y, 0);
    children_alive = 5;  // launched whatever the count
    run_world_frames(3);
    ObjectRecord* far_spawner = find_kind(AREA37_CARGO_SPAWNER, 1);
    ObjectRecord* mid_spawner = find_kind(AREA37_CARGO_SPAWNER, 2);
    ASSERT_NE(far_spawner, nullptr);
    ASSERT_NE(mid_spawner, nullptr);
    EXPECT_DOUBLE_EQ(far_spawner->x, c->x * 0.25 + 155.0);
    EXPECT_DOUBLE_EQ(far_spawner->y, (c->y + 168.0) * 0.25 + 304.0);
    EXPECT_EQ(far_spawner->parallax, 4);
    EXPECT_EQ(mid_spawner->parallax, 2);
    // The middle spawner empties the distant flyers' slot range (999, -1);
    // the flyers it placed then widen it to their own slots.
    int first_flyer = 999, last_flyer = -1;
    for (int s = 0; s < OBJECT_LAYER_FIRST[1]; s++)
        if (object_pool[s].state != STATE_FREE && object_pool[s].kind == 34) {
            if (s < first_flyer) first_flyer = s;
            last_flyer = s;
        }
    EXPECT_EQ(area_event_flag, first_flyer);
    EXPECT_EQ(area_event_counter, last_flyer);
    int distant = 0;
    ObjectRecord* far_carrier = nullptr;
    for (int s = 0; s < OBJECT_LAYER_FIRST[1]; s++)
        if (object_pool[s].state != STATE_FREE && object_pool[s].kind == AREA37_CARRIER) {
            distant++;
            far_carrier = &object_pool[s];
        }
    ASSERT_EQ(distant, 1);
    // The distant carrier bobs about a home 204.8 above the far spawner.
    EXPECT_DOUBLE_EQ(far_carrier->aux_d1, far_spawner->x) << "distant carrier's home x";
    EXPECT_DOUBLE_EQ(far_carrier->aux_d2, far_spawner->y - 204.8) << "distant carrier's home y";
    // The allied mech starts a map's width left of the middle spawner, 448
    // above it; the six flyers a map's width right of it, in formation.
    double w = map_width_tiles * 32.0;
    ObjectRecord* mech = find_kind(32);
    ASSERT_NE(mech, nullptr);
    EXPECT_DOUBLE_EQ(mech->x, mid_spawner->x - w) << "allied mech's start";
    EXPECT_DOUBLE_EQ(mech->y, mid_spawner->y - 448.0) << "allied mech's height";
    const double formation[6][2] = {{32, -480}, {96, -416}, {352, -368},
                                    {480, -384}, {678, -512}, {808, -502}};
    std::vector<ObjectRecord*> flyers;
    for (int s = 0; s < OBJECT_LAYER_FIRST[1]; s++)
        if (object_pool[s].state != STATE_FREE && object_pool[s].kind == 34) flyers.push_back(&object_pool[s]);
    ASSERT_EQ(flyers.size(), 6u);
    for (int i = 0; i < 6; i++) {
        EXPECT_DOUBLE_EQ(flyers[i]->y, mid_spawner->y + formation[i][1]) << "flyer " << i;
        EXPECT_DOUBLE_EQ(flyers[i]->x - flyers[0]->x, formation[i][0] - formation[0][0]) << "flyer " << i;
    }
    EXPECT_DOUBLE_EQ(flyers[0]->x, mid_spawner->x + w + 32.0) << "flyers' start";
    EXPECT_EQ(count_kind(AREA37_BEAM_EMITTER), 0);  // no emitters while enemies live
}

// The middle spawner emits on the beats of its clock (every 12th frame) from
// its 80th counted frame on. Its clock runs on while enemies live and the
// count does not: after 2 frames (clock 1, count 1) and a hold of h frames,
// the k-th frame after sees clock h + k and count 1 + k. A hold of 41 brings
// a beat (120) on count 80, the first frame that may emit; a hold of 42 the
// same beat on count 79, one short, and the next beat (132) on count 91.
TEST_F(Convoy, SpawnersEmitBeamsOnlyWhileNoCountedEnemyLivesAndLeaveOnTheEvent)
{
    struct Case { int32_t hold; std::vector<int32_t> middle_emits; } cases[] = {
        {41, {79, 91, 103}},
        {42, {90, 102, 114}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "enemies alive for " << k.hold << " frames");
        SetUp();
        make_carrier(CARRIER_SLOT, CARRIER_X, CARRIER_Y, 0);
        run_world_frames(2);
        ObjectRecord* near_spawner = find_kind(AREA37_CARGO_SPAWNER, 0);
        ObjectRecord* mid_spawner = find_kind(AREA37_CARGO_SPAWNER, 2);
        ASSERT_NE(near_spawner, nullptr);
        ASSERT_NE(mid_spawner, nullptr);
        // The near spawner emits on its set-up frame (timer 0, counted 1).
        ObjectRecord* e = find_kind(AREA37_BEAM_EMITTER);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(near_spawner->counter_a, 1);
        EXPECT_DOUBLE_EQ(e->x, near_spawner->x + 320.0 - 450.0);
        EXPECT_DOUBLE_EQ(e->y, 140.0);
        ASSERT_EQ(mid_spawner->ticks, 1);
        ASSERT_EQ(mid_spawner->counter_b, 1);
        children_alive = 3;
        run_world_frames(k.hold);
        EXPECT_EQ(near_spawner->counter_b, 1);
        EXPECT_EQ(mid_spawner->counter_b, 1);
        children_alive = 0;
        std::vector<int32_t> emits;
        for (int32_t f = 1; f <= 114; f++) {
            int16_t before = mid_spawner->counter_a;
            run_world_frame();
            if (mid_spawner->counter_a != before) emits.push_back(f);
        }
        EXPECT_EQ(emits, k.middle_emits) << "frames on which the middle spawner emitted";
        area_event_state = 1;
        run_world_frame();
        EXPECT_EQ(count_kind(AREA37_CARGO_SPAWNER), 0);
    }
}

// While a trapped message is typed the spawners hold their beat: nothing
// is timed on the held frames, and their clocks go on where they stopped.
TEST_F(Convoy, SpawnersHoldTheirBeatWhileATrappedMessageIsTyped)
{
    make_carrier(CARRIER_SLOT, CARRIER_X, CARRIER_Y, 0);
    trapped_text_progress = 0;
    run_world_frames(100);
    ObjectRecord* near_spawner = find_kind(AREA37_CARGO_SPAWNER, 0);
    ASSERT_NE(near_spawner, nullptr);
    EXPECT_EQ(near_spawner->ticks, 0);
    EXPECT_EQ(near_spawner->counter_a, 0);
    EXPECT_EQ(count_kind(AREA37_BEAM_EMITTER), 0);
    EXPECT_EQ(count_kind(34, 0, 188), 0);   // the sky is not populated yet
    trapped_text_progress = -64;
    run_world_frames(2);
    EXPECT_EQ(near_spawner->counter_a, 1);  // the beat of its first frame, once
    EXPECT_EQ(count_kind(AREA37_BEAM_EMITTER), 1);
    EXPECT_EQ(count_kind(34, 0, 188), 6);   // the squadron, on the second frame
}

TEST_F(Convoy, SpawnerMovesToTheNextOffsetWhenLayerZeroIsFull)
{
    ObjectRecord* c = make_carrier(CARRIER_SLOT, CARRIER_X, CARRIER_Y, 0);
    children_alive = 1;
    run_world_frame();
    ObjectRecord* near_spawner = find_kind(AREA37_CARGO_SPAWNER, 0);
    ASSERT_NE(near_spawner, nullptr);
    for (int s = 0; s < OBJECT_LAYER_FIRST[1]; s++)
        if (object_pool[s].state == STATE_FREE) {
            init_object(&object_pool[s]);
            object_pool[s].state = STATE_ACTIVE;
            object_pool[s].kind = 5;
            object_pool[s].slot = (int16_t)s;
            object_pool[s].cull_margin = -1;
        }
    children_alive = 0;
    int32_t index = near_spawner->counter_a;
    near_spawner->ticks = 32;  // an emitting beat
    update_object(near_spawner, near_spawner->slot);
    EXPECT_EQ(near_spawner->counter_a, (index + 1) % 4);
    EXPECT_EQ(count_kind(AREA37_BEAM_EMITTER), 0);
    (void)c;
}

struct EmitterCase {
    int16_t parameter;
    double vx, vy;
    int16_t parallax;
    int32_t image;
};

TEST_F(Convoy, BeamEmittersFlyByParameterAndPlayTheirBeamOnce)
{
    const EmitterCase cases[] = {{0, -3.0, -1.5, 4, 0}, {2, -4.0, -2.0, 2, 8}, {4, -6.0, -3.0, 1, 8}};
    for (const EmitterCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "emitter parameter " << k.parameter);
        reset_world(100, 80);
        area_number = 37;
        standard_set = 3;
        ObjectRecord* e = area37_place_in_layer0(AREA37_BEAM_EMITTER, 1000.0, 300.0, k.parameter, 0);
        ASSERT_NE(e, nullptr);
        run_world_frame();
        EXPECT_EQ(e->state, STATE_ACTIVE);
        EXPECT_EQ(e->angle, 704);
        EXPECT_DOUBLE_EQ(e->vx, k.vx);
        EXPECT_DOUBLE_EQ(e->vy, k.vy);
        EXPECT_EQ(e->parallax, k.parallax);
        EXPECT_EQ(e->frame, -1);
        PartRecord* beam = part_b(e, 0);
        ASSERT_NE(beam, nullptr);
        // Its pictures, one a frame: from its first picture two frames apart
        // up to the fifth (the hold), then four apart; the frame it steps past
        // its eighth it is freed (still listed, showing nothing, that frame).
        std::vector<int32_t> shown;
        run_world_frame();
        ASSERT_TRUE(wait_until(
            60, "the beam never ended", [&] { return part_b(e, 0) == nullptr; },
            [&] {
                shown.push_back(beam->image - k.image);
                run_world_frame();
            }));
        const std::vector<int32_t> expected = {0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 4,
                                               5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 8};
        EXPECT_EQ(shown, expected);
        // Freed once it leaves the top of the screen.
        e->y = -5.0;
        run_world_frame();
        EXPECT_EQ(e->state, STATE_FREE);
    }
}

TEST_F(Convoy, DistantCarrierBreaksUpSinksAndIsFreedBelowTheMap)
{
    ObjectRecord* d = make_carrier(100, 800.0, 500.0, 2);
    children_alive = 1;
    run_world_frame();
    EXPECT_EQ(d->parallax, 4);
    EXPECT_EQ(part_b(d, 6)->kind, 25);
    run_world_frames(200);
    EXPECT_LT(d->step, CARRIER_BREAKING);  // enemies still live
    EXPECT_NEAR(d->x, 800.0, 8.0 + 1e-9);
    children_alive = 0;
    run_world_frame();
    EXPECT_EQ(d->step, CARRIER_BREAKING);
    run_world_frames(101);
    EXPECT_EQ(part_b(d, 3)->aux_s1, 1);
    EXPECT_EQ(part_b(d, 2)->aux_s1, 0);
    // The second trailer's strike: it bursts into a cloud of smoke.
    d->counter_b = 171;
    int clouds_before = count_kind(16, 0, OBJECT_LAYER_FIRST[1]);
    int frames = 0;
    run_world_frame();
    while (part_b(d, 2)->aux_s1 < 3 && frames < 40) {
        run_world_frame();
        frames++;
    }
    EXPECT_EQ(part_b(d, 2)->image, 5);
    EXPECT_GE(count_kind(16, 0, OBJECT_LAYER_FIRST[1]) - clouds_before, 12);
    d->counter_b = 427;
    run_world_frame();
    EXPECT_EQ(d->step, CARRIER_FALLING);
    EXPECT_GE(count_kind(14, 0, OBJECT_LAYER_FIRST[1]), 3);
    d->y = 80 * 32 + 239.0;
    d->vy = 2.0;
    run_world_frame();
    EXPECT_EQ(d->state, STATE_FREE);
}

// Each carrier strikes its sections on fixed frames of its break-up clock:
// the section's trigger turns from 0 to 1 on that frame and not the one before.
TEST_F(Convoy, CarriersStrikeEachSectionOnItsOwnFrameOfTheBreakUp)
{
    struct Strike {
        int16_t parameter;
        int32_t frame, section;
    };
    const Strike strikes[] = {
        {0, 292, 1}, {0, 388, 3}, {0, 484, 2}, {0, 580, 0},
        {2, 102, 3}, {2, 172, 2}, {2, 300, 1}, {2, 428, 0},
    };
    for (const Strike& s : strikes) {
        SetUp();
        ObjectRecord* c = make_carrier(s.parameter == 0 ? CARRIER_SLOT : 100,
                                       s.parameter == 0 ? CARRIER_X : 800.0,
                                       s.parameter == 0 ? CARRIER_Y : 500.0, s.parameter);
        run_world_frame();
        c->ticks = 128;
        ride_mode = 1;
        c->phase = 1;
        c->step = CARRIER_BREAKING;
        c->counter_b = s.frame - 2;
        run_world_frame();
        EXPECT_EQ(part_b(c, s.section)->aux_s1, 0) << s.parameter << " " << s.frame;
        run_world_frame();
        EXPECT_EQ(part_b(c, s.section)->aux_s1, 1) << s.parameter << " " << s.frame;
        for (int i = 0; i < 4; i++)
            if (i != s.section) { EXPECT_EQ(part_b(c, i)->aux_s1, 0) << s.frame << " section " << i; }
    }
}

// A distant carrier bobs 8 px about its home (its angles turn 4.8 across and
// 2.2 down a frame); once broken it sinks ever faster, trailing a smoke
// cloud every sixth frame.
TEST_F(Convoy, DistantCarrierBobsAboutItsHomeThenSinksTrailingSmoke)
{
    ObjectRecord* d = make_carrier(100, 800.0, 500.0, 2);
    children_alive = 1;
    run_world_frame();
    for (int k = 0; k < 130; k++) {  // past frame 128, when it may break up
        double across = d->aux_d3, down = d->aux_d4;
        run_world_frame();
        ASSERT_DOUBLE_EQ(d->x, 800.0 + 8.0 * cos_at(across)) << k;
        ASSERT_DOUBLE_EQ(d->y, 500.0 + 8.0 * sin_at(down)) << k;
    }
    EXPECT_NEAR(d->aux_d3, 4.8 * 130, 1e-6);
    EXPECT_NEAR(d->aux_d4, 2.2 * 130, 1e-6);
    children_alive = 0;
    run_world_frame();
    d->counter_b = 427;
    run_world_frame();
    ASSERT_EQ(d->step, CARRIER_FALLING);
    // The hull's burst (a large cloud among others) comes first.
    for (int n = 0; part_b(d, 0)->aux_s1 != 3 && n < 100; n++) run_world_frame();
    while (d->ticks % 6 != 1) run_world_frame();
    // Clouds are counted as they appear: the early ones may be gone already.
    auto is_cloud = [](int s) {
        return object_pool[s].state != STATE_FREE && object_pool[s].kind == 14;
    };
    bool was_cloud[OBJECT_POOL_SIZE];
    for (int s = 0; s < OBJECT_POOL_SIZE; s++) was_cloud[s] = is_cloud(s);
    double y = d->y, vy = d->vy;
    int clouds = 0;
    for (int f = 0; f < 36; f++) {
        run_world_frame();
        for (int s = 0; s < OBJECT_LAYER_FIRST[1]; s++) {
            if (is_cloud(s) && !was_cloud[s]) clouds++;
            was_cloud[s] = is_cloud(s);
        }
    }
    EXPECT_EQ(clouds, 6);
    EXPECT_NEAR(d->vy - vy, 36 * (double)0.02f, 1e-9);
    EXPECT_GT(d->y - y, 36 * vy);
}

// Counts the effects of a kind made since the pool was last cleared.
int effects_of(int32_t kind)
{
    int n = 0;
    for (const EffectRecord& e : effect_pool)
        if (e.state != 0 && e.kind == kind) n++;
    return n;
}

// The near carrier falls 0.08 a frame faster each frame; while the scenery
// halts it throws a pair of blasts every third frame, one 240-320 right of
// it and one 0-80 left of it; its jet loops its four images two frames
// each and is seen from 96 away (a distant carrier's, from 48).
TEST_F(Convoy, NearCarrierFallsThenThrowsBlastsAsTheSceneryHalts)
{
    ObjectRecord* c = make_carrier(CARRIER_SLOT, CARRIER_X, CARRIER_Y, 0);
    run_world_frame();
    PartRecord* jet = part_in_list(c, false, 0, true);
    ASSERT_NE(jet, nullptr);
    EXPECT_DOUBLE_EQ(jet->view_margin, 96.0);
    std::vector<int16_t> images;
    for (int f = 0; f < 10; f++) {
        run_world_frame();
        images.push_back(jet->image);
    }
    const std::vector<int16_t> loop = {0, 1, 1, 2, 2, 3, 3, 0, 0, 1};
    const std::vector<int16_t> loop_shifted = {1, 1, 2, 2, 3, 3, 0, 0, 1, 1};
    EXPECT_TRUE(images == loop || images == loop_shifted);

    c->step = CARRIER_FALLING;
    c->vy = 0.0;
    run_world_frames(10);
    EXPECT_NEAR(c->vy, 10 * (double)0.08f, 1e-9);

    c->step = CARRIER_HALTING;
    c->vy = 0.0;
    ride_speed_target = 12.8;
    while (c->ticks % 3 != 1) run_world_frame();
    clear_effects();
    run_world_frames(12);
    EXPECT_EQ(effects_of(11), 4);
    EXPECT_EQ(effects_of(12), 4);
    for (const EffectRecord& e : effect_pool) {
        if (e.state == 0) continue;
        double dx = e.x - c->x;
        if (e.kind == 11) {
            EXPECT_GE(dx, 240.0);
            EXPECT_LE(dx, 320.0);
        } else if (e.kind == 12) {
            EXPECT_GE(dx, -80.0);
            EXPECT_LE(dx, 0.0);
        }
    }

    ObjectRecord* d = make_carrier(100, 800.0, 500.0, 2);
    run_world_frame();
    EXPECT_DOUBLE_EQ(part_in_list(d, false, 0, true)->view_margin, 48.0);
}

// A burning near hull section throws a blast of kind 2 on its beat's frame
// 0 and one of kind 1 on frame 4, every 8 frames.
TEST_F(Convoy, BurningHullSectionThrowsItsTwoBlastsOnTheirBeat)
{
    ObjectRecord* c = make_carrier(CARRIER_SLOT, CARRIER_X, CARRIER_Y, 0);
    run_world_frame();
    PartRecord* section = part_b(c, 1);
    section->aux_s1 = 2;
    run_world_frame();
    ASSERT_EQ(section->aux_s1, 3);
    for (int f = 0; f < 16; f++) {
        clear_effects();
        int32_t tick = section->ticks;
        run_world_frame();
        EXPECT_EQ(effects_of(2), tick % 8 == 0 ? 1 : 0) << tick;
        EXPECT_EQ(effects_of(1), tick % 8 == 4 ? 1 : 0) << tick;
    }
}

// A burst trailer of a distant carrier stays put for 60 frames, then
// slides back along it ever faster and drops away.
TEST_F(Convoy, LooseTrailerWaitsSixtyFramesThenSlidesAndDrops)
{
    ObjectRecord* d = make_carrier(100, 800.0, 500.0, 2);
    children_alive = 1;
    run_world_frame();
    PartRecord* trailer = part_b(d, 2);
    trailer->aux_s1 = 2;
    run_world_frame();
    ASSERT_EQ(trailer->aux_s1, 3);
    double offset = trailer->offset_x;
    run_world_frames(60);
    EXPECT_DOUBLE_EQ(trailer->offset_x, offset);
    run_world_frames(3);  // speeds of 0, 0.16 and 0.32
    EXPECT_NEAR(trailer->offset_x - offset, 0.48, 1e-9);
    // Once off the carrier's end it drops, 0.02 faster each frame, and its
    // wheel breaks up an image every third frame.
    PartRecord* wheel = part_b(d, 5);
    for (int n = 0; n < 400 && trailer->aux_d2 == 0.0; n++) run_world_frame();
    ASSERT_GT(trailer->aux_d2, 0.0);
    double fall = trailer->aux_d2;
    int16_t image = wheel->image;
    run_world_frames(12);
    EXPECT_NEAR(trailer->aux_d2 - fall, 12 * (double)0.02f, 1e-9);
    EXPECT_EQ(wheel->image - image, 4);
}

// The wide beam over a near section slides on 12 across and 6 down a frame.
TEST_F(Convoy, WideBeamSlidesOntoItsSection)
{
    ObjectRecord* c = make_carrier(CARRIER_SLOT, CARRIER_X, CARRIER_Y, 0);
    run_world_frame();
    c->ticks = 128;
    ride_mode = 1;
    c->phase = 1;
    c->step = CARRIER_BREAKING;
    c->counter_b = 291;
    run_world_frame();
    PartRecord* beam = part_b(c, 5);
    ASSERT_EQ(beam->aux_s1, 1);
    double x = beam->offset_x, y = beam->offset_y;
    run_world_frame();
    EXPECT_DOUBLE_EQ(x - beam->offset_x, 12.0);
    EXPECT_DOUBLE_EQ(y - beam->offset_y, 6.0);
}

// A burning distant section trails a small cloud on frame 0 and a medium
// one on frame 4 of every 8.
TEST_F(Convoy, BurningDistantSectionTrailsCloudsOnItsBeat)
{
    ObjectRecord* d = make_carrier(100, 800.0, 500.0, 2);
    children_alive = 1;
    run_world_frame();
    PartRecord* section = part_b(d, 3);
    section->aux_s1 = 2;
    run_world_frame();
    ASSERT_EQ(section->aux_s1, 3);
    auto live = [](int s, int32_t kind) {
        return object_pool[s].state != STATE_FREE && object_pool[s].kind == kind;
    };
    bool was[2][OBJECT_POOL_SIZE];
    for (int s = 0; s < OBJECT_POOL_SIZE; s++) {
        was[0][s] = live(s, 17);
        was[1][s] = live(s, 16);
    }
    for (int f = 0; f < 16; f++) {
        int32_t tick = section->ticks;
        run_world_frame();
        int small = 0, medium = 0;
        for (int s = 0; s < OBJECT_LAYER_FIRST[1]; s++) {
            if (live(s, 17) && !was[0][s]) small++;
            if (live(s, 16) && !was[1][s]) medium++;
            was[0][s] = live(s, 17);
            was[1][s] = live(s, 16);
        }
        EXPECT_EQ(small, tick % 8 == 0 ? 1 : 0) << tick;
        EXPECT_EQ(medium, tick % 8 == 4 ? 1 : 0) << tick;
    }
}

TEST_F(Convoy, ExplosionFlashShowsSixFramesTenEachThenEnds)
{
    ObjectRecord* f = make_carrier(50, 500.0, 500.0, CARRIER_FLASH_PARAMETER);
    run_world_frame();
    EXPECT_EQ(f->parallax, 4);
    EXPECT_EQ(f->frame, 8);
    run_world_frames(9);
    EXPECT_EQ(f->frame, 8);
    run_world_frame();
    EXPECT_EQ(f->frame, 9);
    run_world_frames(49);
    EXPECT_EQ(f->frame, 13);
    run_world_frame();
    EXPECT_EQ(f->state, STATE_FREE);
}


TEST_F(Convoy, BurningHullSectionBlastsAtHalfRateAndSlowerAfterTheCrash)
{
    ObjectRecord* c = make_carrier(CARRIER_SLOT, CARRIER_X, CARRIER_Y, 0);
    run_world_frame();
    PartRecord* section = part_b(c, 1);
    section->aux_s1 = 2;
    run_world_frame();
    EXPECT_EQ(section->image, 0);
    EXPECT_EQ(section->aux_s1, 3);
    EXPECT_EQ(section->bend, 8);
    c->step = CARRIER_HALTING;
    ride_speed_target = 12.8;
    run_world_frame();
    EXPECT_EQ(section->bend, 16);
    EXPECT_EQ(section->mirror_angle, 8);
    EXPECT_DOUBLE_EQ(section->aux_d1, 4.75);
    run_world_frames(100);
    EXPECT_DOUBLE_EQ(section->aux_d1, 1.6);
}

TEST_F(Convoy, LooseTrailerSlidesBackWithFlashesThenFallsShowingItsWheelAndParks)
{
    ObjectRecord* d = make_carrier(100, 800.0, 500.0, 2);
    children_alive = 1;  // the carrier itself keeps bobbing
    run_world_frame();
    PartRecord* trailer = part_b(d, 2);
    PartRecord* wheel = part_b(d, 5);
    ASSERT_NE(trailer, nullptr);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->parent, trailer);
    trailer->aux_s1 = 2;
    run_world_frame();
    EXPECT_EQ(trailer->image, 5);
    int flashes_seen = 0;
    int frames = 0, slides_from = -1;
    double offset = trailer->offset_x;
    while (d->x + 196.0 > trailer->x && frames < 200) {
        EXPECT_EQ(wheel->image, 7);
        run_world_frame();
        frames++;
        if (slides_from < 0 && trailer->offset_x != offset) slides_from = frames;
        for (int s = 0; s < OBJECT_LAYER_FIRST[1]; s++)
            if (object_pool[s].state != STATE_FREE && object_pool[s].kind == AREA37_CARRIER &&
                object_pool[s].frame >= CARRIER_FLASH_PARAMETER)
                flashes_seen = 1;
    }
    // Its count of frames since the burst passes 60 on the 61st, which moves
    // it by its speed of 0 and raises that to 0.16: it moves on the 62nd.
    EXPECT_EQ(slides_from, 62);
    EXPECT_EQ(flashes_seen, 1);
    frames = 0;
    while (trailer->state == STATE_ACTIVE && frames < 800) {
        run_world_frame();
        frames++;
    }
    EXPECT_EQ(trailer->state, 4);
    EXPECT_EQ(trailer->image, 6);
    EXPECT_EQ(wheel->image, 13);
}

}  // namespace
