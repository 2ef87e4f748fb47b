// Area 23: the rising fire front (speed by difficulty, the near and far
// bands of shakes and explosions) and the flame nozzles (blocked cells,
// opening on the event, bursts on screen, the early group).
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/balance.h"
#include "core/camera.h"
#include "core/map.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/shake.h"
#include "player/shots.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/scenery_world.h"

static int32_t count_fire_explosions()
{
    return count_layer_effects(2, 1) + count_layer_effects(2, 2) + count_layer_effects(2, 3);
}

TEST(AreaTwentyThreeFire, WaitsForItsWallThenRisesByDifficulty)
{
    const double speeds[4] = {0.32, 0.41, 0.5, 0.5};
    for (int16_t d = 0; d < 4; d++) {
        reset_scenery_world(23);
        difficulty = d;
        view_offset_x = -1000.0;
        ObjectRecord* o = spawn_at(5, 24, 50.0, 800.0, 0);
        run_object(o, 5);
        EXPECT_EQ(o->frame, -1);
        EXPECT_EQ(o->y, 864.0);
        EXPECT_EQ(kill_line_y, -1.0);
        chasing_wall_kind = 24;
        chasing_wall_margin = 96;
        run_object(o, 10);
        EXPECT_NEAR(o->y, 864.0 - 10 * speeds[d], 1e-9) << d;
        EXPECT_NEAR(kill_line_y, 864.0 - 9 * speeds[d], 1e-9) << d;
        EXPECT_EQ(o->x, 1320.0);
    }
}

// The front's screen height s decides the band, with the wall's margin of
// 96: near (-96 < s < 496) a heavy shake every 32nd tick and an explosion
// every 12th; far (-192 < s < 592) a light shake every 64th; the rumble in
// both; beyond, nothing.
TEST(AreaTwentyThreeFire, BandsAroundTheView)
{
    struct Case {
        double screen_y;
        int32_t shake;       // length of the shakes started, 0 none
        bool sounds;
    };
    const Case cases[] = {
        {300.0, 24, true},  {-50.0, 24, true},  {-95.0, 24, true}, {495.0, 24, true},
        {-96.0, 5, true},   {496.0, 5, true},   {550.0, 5, true},  {-150.0, 5, true},
        {-191.0, 5, true},  {591.0, 5, true},   {-192.0, 0, false}, {592.0, 0, false},
        {700.0, 0, false},  {-250.0, 0, false},
    };
    const std::vector<int32_t> heavy = {32, 64}, light = {64}, none = {};
    const std::vector<int32_t> every_12th = {12, 24, 36, 48, 60};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "front at screen y " << c.screen_y);
        reset_scenery_world(23);
        view_offset_y = -2000.0;
        chasing_wall_kind = 24;
        chasing_wall_margin = 96;
        ObjectRecord* o = spawn_at(5, 24, 50.0, 2000.0 + c.screen_y - 64.0, 0);
        run_object(o, 1);
        // The ticks they came on (the dispatcher counts the tick up after the run).
        std::vector<int32_t> shakes, explosions;
        for (int32_t i = 0; i < 64; i++) {
            o->y = 2000.0 + c.screen_y;   // hold the front in its band
            int32_t before = count_fire_explosions();
            shake_length = 0;
            run_object(o, 1);
            for (int32_t n = count_fire_explosions() - before; n > 0; n--)
                explosions.push_back(o->ticks - 1);
            if (shake_length != 0) {
                shakes.push_back(o->ticks - 1);
                EXPECT_EQ(shake_length, c.shake) << "the shake on tick " << o->ticks - 1;
            }
        }
        EXPECT_EQ(shakes, c.shake == 24 ? heavy : c.shake == 5 ? light : none) << "shakes";
        EXPECT_EQ(explosions, c.shake == 24 ? every_12th : none) << "explosions on layer 2";
        // Thrown up, a little right of straight up, from anywhere across the
        // view, 80 px below the front.
        for (int32_t s = EFFECT_LAYER_FIRST[2]; s < EFFECT_LAYER_FIRST[3]; s++) {
            const EffectRecord& e = effect_pool[s];
            if (e.state == 0 || e.kind < 1 || e.kind > 3) continue;
            EXPECT_GE(e.angle, 760) << "explosion direction";
            EXPECT_LE(e.angle, 776) << "explosion direction";
            EXPECT_TRUE(e.speed == 4.0 || e.speed == 5.0) << "explosion speed " << e.speed;
            EXPECT_LE(std::fabs(e.x - o->x), 320.0) << "explosion x";
            EXPECT_NEAR(e.y, o->y + 80.0, 1e-9) << "explosion y";
        }
        bool sounded = se_requests[SE_ENEMY_DEATH1] || se_requests[SE_ENEMY_DEATH2] ||
                       se_cooldowns[SE_ENEMY_DEATH1] || se_cooldowns[SE_ENEMY_DEATH2];
        EXPECT_EQ(sounded, c.sounds);
    }
}

static ObjectRecord* place_nozzle(int16_t parameter, int32_t col = 10, int32_t row = 5)
{
    ObjectRecord* o = spawn_at_cell(5, 25, col, row, parameter);
    run_object(o, 1);
    return o;
}

TEST(AreaTwentyThreeNozzles, SetUpBlocksCellsByOrientation)
{
    struct Case {
        int16_t parameter;
        int16_t frame;
        double direction;
        int32_t early;
        int32_t c0, c1, r0, r1;   // solid block relative to the spawn cell
    };
    const Case cases[] = {
        {0, 4, 0, 0, -1, 0, -1, 1},   {4, 4, 0, 0, -1, 0, -1, 1},  {1, 0, 256, 0, -1, 1, -1, 0},
        {2, 6, 512, 0, 0, 1, -1, 1},  {6, 6, 512, 0, 0, 1, -1, 1}, {3, 0, 256, 1, -1, 1, -1, 0},
        {5, 0, 256, 1, -1, 1, -1, 0},
    };
    for (const Case& c : cases) {
        reset_scenery_world(23);
        ObjectRecord* o = place_nozzle(c.parameter);
        EXPECT_EQ(o->frame, c.frame) << c.parameter;
        EXPECT_EQ(o->angle_f, c.direction) << c.parameter;
        EXPECT_EQ(o->counter_a, c.early) << c.parameter;
        EXPECT_EQ(o->hit_mode, HIT_NEITHER);
        for (int32_t r = 3; r <= 7; r++)
            for (int32_t col = 8; col <= 12; col++) {
                bool inside = col >= 10 + c.c0 && col <= 10 + c.c1 && r >= 5 + c.r0 &&
                              r <= 5 + c.r1;
                EXPECT_EQ(map_collision[r][col], inside ? 1 : 0)
                    << c.parameter << " " << col << " " << r;
            }
    }
}

TEST(AreaTwentyThreeNozzles, OpensOnTheEvent)
{
    reset_scenery_world(23);
    ObjectRecord* o = place_nozzle(0);
    run_object(o, 20);
    EXPECT_EQ(o->step, 0);
    EXPECT_EQ(o->frame, 4);
    event_area_hit = 1;
    run_object(o, 1);
    EXPECT_EQ(o->step, 1);
    EXPECT_EQ(o->frame, 5);
    EXPECT_EQ(count_layer_effects(2, 2), 1);
}

// Frames of the open clock on which bursts start, and flames per burst.
struct BurstLog {
    int32_t first_start = -1;
    int32_t starts = 0;
    int32_t flames = 0;
    int32_t longest = 0;
    std::vector<int32_t> flame_frames;   // the frames of its burst, from 1, flames left on
};

static BurstLog run_open_nozzle(ObjectRecord* o, int32_t frames)
{
    BurstLog log;
    int32_t length = 0;
    for (int32_t i = 0; i < frames; i++) {
        int32_t before = count_enemy_shots(13);
        int32_t burst_before = o->counter_b;
        run_object(o, 1);
        int32_t flames = count_enemy_shots(13) - before;
        log.flames += flames;
        if (burst_before == 0 && o->counter_b != 0) {
            log.starts++;
            if (log.first_start < 0) log.first_start = o->phase;
        }
        length = o->counter_b != 0 || burst_before != 0 ? length + 1 : 0;
        if (length > log.longest) log.longest = length;
        for (; flames > 0; flames--) log.flame_frames.push_back(length);
        clear_shots();
    }
    return log;
}

TEST(AreaTwentyThreeNozzles, BurstLengthByDifficultyAndEarlyGroup)
{
    // The period is 120 scaled by difficulty (660 on EASY, 120 on INSANE);
    // a burst starts on the open clock's count o + 1 of each period, o half
    // the period (0 for the early group).
    struct Case {
        int16_t difficulty;
        int16_t parameter;
        int32_t interval, first_start;
        int32_t flames;
        int32_t length;
    };
    const Case cases[] = {{0, 1, 660, 331, 8, 29}, {3, 1, 120, 61, 14, 56}, {0, 3, 660, 1, 8, 29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "difficulty " << c.difficulty << ", parameter "
                                          << c.parameter);
        reset_scenery_world(23, 320.0, 100.0);
        difficulty = c.difficulty;
        ObjectRecord* o = place_nozzle(c.parameter);
        event_area_hit = 1;
        run_object(o, 1);
        BurstLog log = run_open_nozzle(o, c.interval);
        EXPECT_EQ(log.starts, 1);
        EXPECT_EQ(log.first_start, c.first_start);
        std::vector<int32_t> every_4th;   // a flame on frames 1, 5, 9, ... of the burst
        for (int32_t k = 0; k < c.flames; k++) every_4th.push_back(1 + 4 * k);
        EXPECT_EQ(log.flame_frames, every_4th);
        EXPECT_EQ(log.longest, c.length);
    }
}

TEST(AreaTwentyThreeNozzles, OffScreenNozzleStartsNoBurstButFinishesOne)
{
    reset_scenery_world(23, 320.0, 100.0);
    difficulty = 0;
    ObjectRecord* o = place_nozzle(3);
    event_area_hit = 1;
    run_object(o, 1);
    run_object(o, 1);   // the early group's burst starts at once
    ASSERT_NE(o->counter_b, 0);
    view_offset_x = -5000.0;   // the view moves far away
    BurstLog log = run_open_nozzle(o, 3 * 660);   // three periods on EASY
    EXPECT_EQ(log.starts, 0);
    EXPECT_EQ(log.flames, 7);   // the rest of the running burst
    EXPECT_EQ(o->counter_b, 0);
}
