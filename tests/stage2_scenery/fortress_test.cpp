// Area 24: the explosion emitter, the sinking fortress with its rings,
// debris and white flash, and the debris pieces.
#include <gtest/gtest.h>

#include <vector>

#include "core/camera.h"
#include "core/map.h"
#include "core/progress.h"
#include "front/sound.h"
#include "front/hud.h"
#include "player/effects/effects.h"
#include "player/shake.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/scenery_world.h"

// Counts the live explosions of kinds 1 to 3 on effect layer 2; callers compare the count before
// and after a frame, so effects from earlier frames do not count.
static int32_t count_explosions()
{
    return count_layer_effects(2, 1) + count_layer_effects(2, 2) + count_layer_effects(2, 3);
}

// The ticks (as the routine saw them: the dispatcher counts them up after)
// of the frames on which the emitter threw explosions and started shakes.
struct EmitterBeats {
    // Each entry is a tick; a frame that throws two explosions adds its tick twice.
    std::vector<int32_t> explosions, shakes;
    // Length of the most recent shake started, 0 if none was started.
    int32_t last_shake = 0;
};

// Runs the emitter one frame at a time. shake_length is zeroed before each frame, so a nonzero
// value afterwards means that frame started a shake. Ticks are logged as o->ticks - 1 because the
// dispatcher counts the tick up after the routine runs.
static EmitterBeats run_emitter(ObjectRecord* o, int32_t frames)
{
    EmitterBeats beats;
    for (int32_t f = 0; f < frames; f++) {
        int32_t before = count_explosions();
        shake_length = 0;
        run_object(o, 1);
        for (int32_t n = count_explosions() - before; n > 0; n--)
            beats.explosions.push_back(o->ticks - 1);
        if (shake_length != 0) {
            beats.shakes.push_back(o->ticks - 1);
            beats.last_shake = shake_length;
        }
    }
    return beats;
}

// The emitter spawned at y 700 settles at 732 on its first frame. Until the event it throws an
// explosion every 24th tick, starts a light shake (5) every 64th tick, stays in place and puts the
// kill line at its own y.
TEST(FortressEmitter, CalmBeforeTheEventThenRisesWithTheView)
{
    reset_scenery_world(24);
    view_offset_x = -400.0;
    ObjectRecord* o = spawn_at(5, 27, 100.0, 700.0, 0);
    run_object(o, 1);
    EXPECT_EQ(o->y, 732.0);
    EXPECT_EQ(o->frame, -1);
    chasing_wall_kind = 27;
    chasing_wall_margin = 96;
    EmitterBeats calm = run_emitter(o, 96);   // ticks 1 .. 96
    EXPECT_EQ(calm.explosions, (std::vector<int32_t>{24, 48, 72, 96}));
    EXPECT_EQ(calm.shakes, (std::vector<int32_t>{64})) << "light shakes every 64th tick";
    EXPECT_EQ(calm.last_shake, 5);
    EXPECT_EQ(o->x, 100.0);
    EXPECT_EQ(o->y, 732.0);
    EXPECT_EQ(kill_line_y, 732.0);

    // After the event it explodes every 12th tick and shakes heavily (24) every 32nd. It moves to
    // x 720, which is 400 + 320 with the view offset -400, and rises 48 px in 96 ticks (0.5 a
    // tick) until it stops at 512.
    area_event_state = 1;
    EmitterBeats event = run_emitter(o, 96);   // ticks 97 .. 192
    EXPECT_EQ(event.explosions, (std::vector<int32_t>{108, 120, 132, 144, 156, 168, 180, 192}));
    EXPECT_EQ(event.shakes, (std::vector<int32_t>{128, 160, 192})) << "heavy shakes every 32nd";
    EXPECT_EQ(event.last_shake, 24);
    EXPECT_EQ(o->x, 720.0);
    EXPECT_EQ(o->y, 732.0 - 48.0);
    run_object(o, 600);
    EXPECT_EQ(o->y, 512.0);   // its top
}

// chasing_wall_kind is left unset here, so even with the event on, the emitter throws nothing,
// does not rise and leaves kill_line_y at -1.
TEST(FortressEmitter, IdleWithoutItsWall)
{
    reset_scenery_world(24);
    ObjectRecord* o = spawn_at(5, 27, 100.0, 700.0, 0);
    area_event_state = 1;
    run_object(o, 100);
    EXPECT_EQ(count_explosions(), 0);
    EXPECT_EQ(kill_line_y, -1.0);
    EXPECT_EQ(o->y, 732.0);
}

// Runs the fortress alone for n frames.
static ObjectRecord* place_fortress()
{
    // The first frame runs the fortress's setup before any test step counts.
    ObjectRecord* o = spawn_at(5, 28, 320.0, 200.0, 0);
    run_object(o, 1);
    return o;
}

TEST(Fortress, StandsStillUntilTheEvent)
{
    reset_scenery_world(24);
    ObjectRecord* o = place_fortress();
    // Without area_event_state the fortress neither counts steps nor sinks.
    run_object(o, 300);
    EXPECT_EQ(o->phase, 0);
    EXPECT_EQ(o->y, 200.0);
    EXPECT_EQ(o->angle, 0);
    EXPECT_EQ(screen_tint_level, 0);
}

TEST(Fortress, CollapseRingsDebrisAndFlash)
{
    reset_scenery_world(24);
    view_offset_x = -1000.0;
    view_offset_y = -100.0;
    scroll_limit_bottom = 600;
    ObjectRecord* o = place_fortress();
    area_event_state = 1;
    // After 287 steps it has sunk 287 × 0.4 = 114.8 px, so y lies between 314.8 and 318.8 once the
    // shake is allowed for.
    run_object(o, 287);
    EXPECT_EQ(count_layer_effects(0, 4), 0);
    EXPECT_EQ(screen_tint_alarm, 0);          // set from step 64
    EXPECT_EQ(screen_tint_level, 0);          // but the flash has not started
    // The fortress sank 0.4 a step and shakes by up to 4 px.
    EXPECT_GE(o->y - (200.0 + 287 * 0.4), -1e-9);
    EXPECT_LE(o->y - (200.0 + 287 * 0.4), 4.0 + 1e-9);
    // Step 288 brings the first big ring and the boss-death sound.
    run_object(o, 1);
    EXPECT_EQ(o->phase, 288);
    EXPECT_EQ(count_layer_effects(0, 4), 1);
    EXPECT_NE(se_requests[SE_BOSS_DEATH], 0);
    const EffectRecord* ring = nullptr;
    for (const EffectRecord& e : effect_pool)
        if (e.state != 0 && e.kind == 4) ring = &e;
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->x, 1320.0);
    EXPECT_EQ(ring->y, 632.0);

    run_object(o, 31);
    EXPECT_EQ(count_layer_effects(0, 4), 1) << "big rings before step 320";
    EXPECT_EQ(count_live_objects(29), 0) << "debris before step 320";
    EXPECT_EQ(screen_tint_level, 0) << "the flash before step 320";
    // Step 320 brings two more rings and the debris: 12 large and 8 small pieces in layer 2's
    // normal range. Their x spans the view's width from 1000 to 1640.
    run_object(o, 1);
    EXPECT_EQ(o->phase, 320);
    EXPECT_EQ(count_layer_effects(0, 4), 3);
    EXPECT_EQ(count_live_objects(29, OBJECT_LAYER_FIRST[2], OBJECT_LAYER_RESERVE_FIRST[2]), 12);
    EXPECT_EQ(count_live_objects(30, OBJECT_LAYER_FIRST[2], OBJECT_LAYER_RESERVE_FIRST[2]), 8);
    bool first_set = false, second_set = false;   // the large pieces' two picture sets
    for (int32_t s = OBJECT_LAYER_FIRST[2]; s < OBJECT_LAYER_RESERVE_FIRST[2]; s++) {
        const ObjectRecord& d = object_pool[s];
        if (d.state == STATE_FREE) continue;
        first_set = first_set || (d.kind == 29 && d.frame == 0);
        second_set = second_set || (d.kind == 29 && d.frame == 6);
        EXPECT_GE(d.x, 1000.0);
        EXPECT_LE(d.x, 1640.0);
        EXPECT_GE(d.y, 548.0);    // 48 px below the view's bottom edge at least
        EXPECT_LT(d.y, 1028.0);
        EXPECT_TRUE(d.kind == 30 ? d.frame == 0 : d.frame == 0 || d.frame == 6);
    }
    EXPECT_TRUE(first_set && second_set) << "large pieces of one picture set only";
    // Started at 1, and step 320 is even: it rises at once.
    EXPECT_EQ(screen_tint_level, 2);

    // One step in two raises the flash, up to 255 and no further.
    run_object(o, 100);
    EXPECT_EQ(screen_tint_level, 52);
    run_object(o, 1000);
    EXPECT_EQ(screen_tint_level, 255);
    EXPECT_GT(o->angle, 0);
}

TEST(Fortress, FullLayerOrClearedAreaLeavesOutTheDebrisOnly)
{
    // Variant 0 fills layer 2's normal range and variant 1 marks the area cleared. In both, step
    // 320 still gives three rings and the flash, but no debris.
    for (int32_t variant = 0; variant < 2; variant++) {
        reset_scenery_world(24);
        if (variant == 0) fill_normal_range(2);
        else area_cleared = 1;
        ObjectRecord* o = place_fortress();
        area_event_state = 1;
        run_object(o, 320);
        EXPECT_EQ(count_live_objects(29), 0);
        EXPECT_EQ(count_live_objects(30), 0);
        EXPECT_EQ(count_layer_effects(0, 4), 3);
        EXPECT_EQ(screen_tint_level, 2);
    }
}

TEST(FortressDebris, RisesSlowsAndCyclesItsFrames)
{
    struct Case {
        int32_t kind;
        int16_t frame;
        int32_t last;
    };
    // The spawn parameter is the first frame. phase keeps that frame and counter_a the last frame
    // of its cycle.
    for (const Case& c : {Case{29, 6, 11}, Case{29, 0, 5}, Case{30, 0, 3}}) {
        reset_scenery_world(24);
        ObjectRecord* o = spawn_at(300, c.kind, 320.0, 900.0, c.frame);
        run_object(o, 1);
        EXPECT_EQ(o->phase, c.frame);
        EXPECT_EQ(o->counter_a, c.last);
        EXPECT_GE(o->frame, c.frame);
        EXPECT_LE(o->frame, c.last);
        // The start speed aux_d0 lies between 5 and 7 and is applied upward. aux_d1 is one 500th
        // of it: a start speed of 6 gives 0.012.
        EXPECT_GE(o->aux_d0, 5.0);
        EXPECT_LE(o->aux_d0, 7.0);
        EXPECT_EQ(o->vy, -o->aux_d0);
        EXPECT_EQ(o->aux_d1, o->aux_d0 / 500.0);
        EXPECT_EQ(o->cull_margin, -1.0);
        // Below the line (y 448) it rises at its start speed.
        run_object(o, 5);
        EXPECT_EQ(o->vy, -o->aux_d0);
        double lowest_frame = c.last, highest_frame = c.frame;
        // Over 1500 frames the piece slows, turns and falls. Its frame must reach both ends of the
        // cycle.
        for (int32_t i = 0; i < 1500; i++) {
            run_object(o, 1);
            if (o->frame < lowest_frame) lowest_frame = o->frame;
            if (o->frame > highest_frame) highest_frame = o->frame;
        }
        EXPECT_GT(o->vy, 0.0);   // it turned and falls back
        EXPECT_EQ(lowest_frame, c.frame);
        EXPECT_EQ(highest_frame, c.last);
        EXPECT_EQ(o->state, STATE_ACTIVE);
    }
}
