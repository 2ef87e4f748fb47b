// The area-22 boss: its core stays shut until spawn wave 2 and opens 140
// frames later; the controller orders the arm nearest the player at an
// interval set by the core's HP, in a pattern of twelve steps; the core's
// destruction runs the death sequence and lets the explosion front rise;
// the floor sections break when crushed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/balance.h"
#include "core/camera.h"
#include "core/frame.h"
#include "core/hits.h"
#include "core/map.h"
#include "core/progress.h"
#include "enemies/stage2/area22_boss.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/area22_world.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

constexpr int32_t CONTROLLER_SLOT = 200;
constexpr double BOSS_X = 640.0;
constexpr double BOSS_Y = 600.0;      // 720 after set-up; the core 184 above

static ObjectRecord* start_controller(double player_x)
{
    reset_area22_world(player_x, 500.0);
    set_area22_arm_positions(300.0);
    ObjectRecord* c = spawn_at(CONTROLLER_SLOT, 25, BOSS_X, BOSS_Y, 0);
    run_world_frame();
    run_world_frame();
    return c;
}

static PartRecord* core(ObjectRecord* c) { return boss_list_b(c, 1); }

TEST(Area22Boss, ControllerSetsUpCoreAndBodyImage)
{
    reset_area22_world(300.0, 500.0);
    for (int32_t i = 0; i < A22_ARM_COUNT; i++) *area22_arm_command(i) = -1;
    ObjectRecord* c = spawn_at(CONTROLLER_SLOT, 25, BOSS_X, BOSS_Y, 0);
    run_world_frame();
    EXPECT_EQ(c->state, STATE_ACTIVE);
    EXPECT_EQ(c->y, BOSS_Y + 120);
    EXPECT_EQ(c->hp, -1);
    EXPECT_EQ(c->frame, -1);
    EXPECT_EQ(music_request, 0);
    for (int32_t i = 0; i < A22_ARM_COUNT; i++) EXPECT_EQ(*area22_arm_command(i), 0);
    const int32_t kinds[3] = {31, 29, 30};
    for (int32_t e = 0; e < 3; e++) EXPECT_EQ(boss_list_b(c, e)->kind, kinds[e]);
    EXPECT_EQ(boss_list_b(c, 2)->parent, core(c));
    EXPECT_EQ(object_pool[0].kind, 28);   // the body image, in layer 0
    EXPECT_EQ(object_pool[0].x, BOSS_X);

    run_world_frame();
    EXPECT_EQ(core(c)->hp, 21000);
    EXPECT_EQ(core(c)->score, 14400);
    EXPECT_EQ(core(c)->hit_mode, HIT_NEITHER);
    EXPECT_EQ(core(c)->y, c->y - 184);
    EXPECT_EQ(boss_list_b(c, 0)->image, -1);
}

// Before spawn wave 2 nothing happens; then the core counts from 1: the
// target sign at 128, images at 130, 135 and 140, hittable from 140, and
// the weak point fades in.
TEST(Area22Boss, CoreOpensOnlyInWaveTwo)
{
    ObjectRecord* c = start_controller(100.0);
    for (int32_t f = 0; f < 400; f++) run_world_frame();
    EXPECT_EQ(core(c)->hit_mode, HIT_NEITHER);
    for (int32_t i = 0; i < A22_ARM_COUNT; i++) EXPECT_EQ(*area22_arm_command(i), 0);

    spawn_wave = 2;
    for (int32_t f = 1; f <= 139; f++) {
        run_world_frame();
        if (f == 127) {
            EXPECT_EQ(info_indicators[0].state, 0);
        }
        if (f == 128) {
            EXPECT_EQ(info_indicators[0].kind, INFO_TARGET);
            EXPECT_EQ(info_indicators[0].part, core(c));
        }
    }
    EXPECT_EQ(core(c)->image, 2);
    EXPECT_EQ(core(c)->hit_mode, HIT_NEITHER);
    run_world_frame();
    EXPECT_EQ(core(c)->image, 3);
    EXPECT_EQ(core(c)->hit_mode, HIT_TOUCH_AND_SHOT);
    EXPECT_EQ(c->step, 1);
    run_world_frame();   // the controller passes the opening to the weak point
    EXPECT_EQ(boss_list_b(c, 2)->blend_param, 8);
}

// Orders come every 120 frames scaled (228 on NORMAL), 95 (180) below three
// quarters of the core's HP and 70 (133) below half.
TEST(Area22Boss, OrderIntervalFollowsCoreHp)
{
    struct Case {
        int32_t hp, interval;
    };
    for (Case k : {Case{21000, 228}, Case{15750, 228}, Case{15749, 180}, Case{10500, 180},
                   Case{10499, 133}}) {
        ObjectRecord* c = start_controller(100.0);
        core(c)->hp = k.hp;
        spawn_wave = 2;
        int32_t frames = 0;
        while (*area22_arm_command(0) == 0 && frames < 400) {
            run_world_frame();
            frames++;
        }
        EXPECT_EQ(frames, k.interval) << "core HP " << k.hp;
        EXPECT_EQ(*area22_arm_command(0), A22_ORDER_THRUST);
    }
}

// Twelve pattern steps: thrust, -, sweep, -, grab, -, sweep, -, thrust, and
// then three more orders in a row (the middle two grab or thrust).
TEST(Area22Boss, OrderPatternOverTwelveIntervals)
{
    ObjectRecord* c = start_controller(100.0);
    spawn_wave = 2;
    int32_t interval = 228;   // 120 scaled on NORMAL
    int16_t orders[12];
    for (int32_t step = 0; step < 12; step++) {
        for (int32_t f = 0; f < interval; f++) run_world_frame();
        orders[step] = *area22_arm_command(0);
        *area22_arm_command(0) = 0;
    }
    const int16_t fixed[12] = {1, 0, 2, 0, 3, 0, 2, 0, 1, -1, -1, 1};
    for (int32_t s = 0; s < 12; s++) {
        if (fixed[s] >= 0) EXPECT_EQ(orders[s], fixed[s]) << s;
        else EXPECT_TRUE(orders[s] == 1 || orders[s] == 3) << s;
    }
    EXPECT_EQ(c->counter_b, 0);
}

// The order goes to the arm at the player's outside, to its neighbour when
// that one is busy, and between two arm positions to one of the two.
TEST(Area22Boss, ChoosesArmByPlayerPosition)
{
    struct Case {
        double player_x;
        int32_t busy;        // arm given a running order first, -1 none
        int32_t a, b;        // the arms that may get it
    };
    // Arm positions 300, 400, ..., 800.
    const Case cases[] = {{250, -1, 0, 0}, {300, 0, 1, 1}, {900, -1, 5, 5},
                          {850, 5, 4, 4},  {550, -1, 2, 3}, {550, 2, 3, 3},
                          {550, 3, 2, 2},  {350, -1, 0, 1}};
    for (const Case& k : cases) {
        ObjectRecord* c = start_controller(k.player_x);
        if (k.busy >= 0) *area22_arm_command(k.busy) = A22_ORDER_GRAB;
        spawn_wave = 2;
        for (int32_t f = 0; f < 228; f++) run_world_frame();
        int32_t given = -1;
        for (int32_t i = 0; i < A22_ARM_COUNT; i++)
            if (i != k.busy && *area22_arm_command(i) == A22_ORDER_THRUST) given = i;
        EXPECT_TRUE(given == k.a || given == k.b) << k.player_x << " got " << given;
        EXPECT_EQ(c->counter_b, 1);
    }
}

// Destroying the core kills the controller; 96 frames of explosions later
// the dying image shows, the bullets are purged, the music stops and the
// explosion front is placed.
TEST(Area22Boss, CoreDestroyedRunsDeathSequence)
{
    ObjectRecord* c = start_controller(100.0);
    spawn_wave = 2;
    for (int32_t f = 0; f < 141; f++) run_world_frame();
    ASSERT_EQ(core(c)->hit_mode, HIT_TOUCH_AND_SHOT);
    damage_part(core(c), 21000);
    EXPECT_EQ(core(c)->state, STATE_DYING);
    run_world_frame();
    EXPECT_EQ(c->state, STATE_DYING);
    // Every 16th tick a medium burst, its blast within 32 px across and 144 up
    // or down of the core's centre.
    double cx = c->x, cy = c->y - 184.0;
    int32_t near_core = 0;
    for (int32_t f = 0; f < 97; f++) {   // one frame to start, then ticks 1-96
        clear_effects();
        run_world_frame();
        if (f < 96) {
            EXPECT_EQ(c->state, 4);
        }
        if (f == 0 || f % 16 != 0) continue;   // the dying arms' blasts come between
        for (const EffectRecord& e : effect_pool) {
            if (e.state == 0 || e.kind != 1 || e.decelerating) continue;
            EXPECT_LE(std::fabs(e.x - cx), 32.0) << "a blast of the burst, frame " << f;
            EXPECT_LE(std::fabs(e.y - cy), 144.0) << "a blast of the burst, frame " << f;
            near_core++;
        }
    }
    EXPECT_GT(near_core, 0);
    EXPECT_EQ(c->state, 5);
    EXPECT_EQ(boss_list_b(c, 0)->aux_s1, 1);
    EXPECT_EQ(bullet_purge_timer, 16);
    EXPECT_EQ(music_request, -1);
    EXPECT_EQ(se_request_count(SE_BOSS_DEATH), 1);
    int32_t fronts = 0;
    for (int32_t s = 0; s < OBJECT_LAYER_FIRST[1]; s++)
        if (object_pool[s].state != STATE_FREE && object_pool[s].kind == 27) fronts++;
    EXPECT_EQ(fronts, 1);
    run_world_frame();
    EXPECT_EQ(boss_list_b(c, 0)->image, 0);
    EXPECT_EQ(chasing_wall_kind, 27);
}

// The front publishes its height, holds while counted objects live, then
// rises 0.5 px a frame from 768 and stops at 544.
TEST(Area22Boss, ExplosionFrontRisesWhenCountedObjectsAreGone)
{
    reset_area22_world(300.0, 500.0);
    ObjectRecord* front = spawn_at(10, 27, 640.0, 0.0, 0);
    children_alive = 1;
    for (int32_t f = 0; f < 20; f++) run_world_frame();
    EXPECT_EQ(front->y, 768.0);
    EXPECT_EQ(kill_line_y, 768.0);
    children_alive = 0;
    for (int32_t f = 0; f < 10; f++) run_world_frame();
    EXPECT_EQ(front->y, 763.0);
    for (int32_t f = 0; f < 600; f++) run_world_frame();
    EXPECT_EQ(front->y, 544.0);
    EXPECT_EQ(front->x, 320.0);
    EXPECT_EQ(front->frame, -1) << "the front itself is not drawn";
}

// The front outlives every wave cull, however far off the screen; it stands
// still and publishes nothing once another chasing wall has the area.
TEST(Area22Boss, ExplosionFrontIsNeverCulledAndYieldsToAnotherWall)
{
    reset_area22_world(300.0, 500.0);
    ObjectRecord* front = spawn_at(10, 27, 640.0, 0.0, 0);
    run_world_frame();
    view_offset_y = -5000.0;
    cull_wave_all = 99;
    run_world_frames(5);
    EXPECT_EQ(front->state, STATE_ACTIVE);
    cull_wave_all = 0;

    chasing_wall_kind = 24;
    kill_line_y = -1.0;
    double y = front->y;
    run_world_frames(5);
    EXPECT_EQ(front->y, y);
    EXPECT_EQ(kill_line_y, -1.0);
}

// The front's height on the screen picks the band: within 96 px of the view
// a heavy shake every 32 ticks and an explosion every 12th; within 192 px a
// light shake every 64; further off nothing.
TEST(Area22Boss, ExplosionFrontShakesAndExplodesByItsBand)
{
    struct Case {
        int32_t screen_y;
        int32_t shake;    // length of the shakes started, 0 none
        int32_t shakes;   // how many in 64 ticks
        bool explosions;
    };
    const Case cases[] = {
        {300, 24, 2, true},   {-95, 24, 2, true}, {495, 24, 2, true},
        {-96, 5, 1, false},   {496, 5, 1, false}, {-191, 5, 1, false},
        {591, 5, 1, false},   {-192, 0, 0, false}, {592, 0, 0, false},
    };
    constexpr double FRONT_Y = 700.0;
    for (const Case& c : cases) {
        reset_area22_world(300.0, 500.0);
        view_offset_x = -1000.0;
        view_offset_y = c.screen_y - FRONT_Y;
        ObjectRecord* front = spawn_at(10, 27, 640.0, 0.0, 0);
        run_object(front, 1);
        SCOPED_TRACE(::testing::Message() << "front at screen y " << c.screen_y);
        int32_t shake = 0;
        // The ticks they came on (the dispatcher counts the tick up after the run).
        std::vector<int32_t> shakes, explosions;
        for (int32_t i = 0; i < 64; i++) {
            front->y = FRONT_Y;   // hold the front in its band
            shake_length = 0;
            run_object(front, 1);
            if (shake_length != 0) {
                shakes.push_back(front->ticks - 1);
                shake = shake_length;
            }
            for (int32_t s = EFFECT_LAYER_FIRST[2]; s < EFFECT_LAYER_FIRST[3]; s++) {
                const EffectRecord& e = effect_pool[s];
                if (e.state == 0 || e.kind < 1 || e.kind > 3 || e.decelerating) continue;
                explosions.push_back(front->ticks - 1);
                // Thrown up, a little right of straight up, from anywhere
                // across the view, 80 px below the front.
                EXPECT_GE(e.angle, 760) << "explosion direction";
                EXPECT_LE(e.angle, 776) << "explosion direction";
                EXPECT_TRUE(e.speed == 4.0 || e.speed == 5.0) << "explosion speed " << e.speed;
                EXPECT_LE(std::fabs(e.x - front->x), 320.0) << "explosion x";
                EXPECT_DOUBLE_EQ(e.y, front->y + 80.0) << "explosion y";
            }
            memset(effect_pool, 0, sizeof effect_pool);
        }
        EXPECT_DOUBLE_EQ(front->x, 1320.0) << "the front keeps to the middle of the view";
        EXPECT_EQ(shake, c.shake);
        const std::vector<int32_t> heavy = {32, 64}, light = {64}, none = {};
        EXPECT_EQ(shakes, c.shakes == 2 ? heavy : c.shakes == 1 ? light : none) << "shakes";
        const std::vector<int32_t> every_12th = {12, 24, 36, 48, 60};
        EXPECT_EQ(explosions, c.explosions ? every_12th : none) << "explosions on layer 2";
    }
}

// Shots meet the section from 57 px left of its centre to 73 px right (its
// last circle sits 32 px past the one before) but never break it.
TEST(Area22Boss, FloorSectionStopsShotsAlongItsLength)
{
    reset_area22_world(300.0, 500.0);
    ObjectRecord* floor = spawn_at_cell(400, 24, 10, 15, 0);
    run_world_frame();
    struct Case {
        double dx;
        bool hit;
    };
    for (Case c : {Case{-55.0, true}, Case{-57.0, true}, Case{-58.0, false}, Case{40.0, true},
                   Case{73.0, true}, Case{74.0, false}}) {
        int32_t hit = circle_hits_object(HIT_MODE_SHOT, 1, floor->x + c.dx, floor->y + 1.0,
                                         floor, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(hit != NO_HIT, c.hit) << c.dx;
    }
    // The player passes through it, and no shot breaks it.
    EXPECT_EQ(circle_hits_object(HIT_MODE_CONTACT, 1, floor->x, floor->y, floor, nullptr,
                                 nullptr, nullptr, nullptr),
              NO_HIT);
    EXPECT_FALSE(damage_object(floor, 50, -1, -1));
    EXPECT_EQ(floor->state, STATE_ACTIVE);
}

// A crushed floor section loses its drawn tiles at once and its walkable
// cells a frame later, with a shake; it bursts 48 px each side of its
// centre only when on screen or less than 192 px off it.
TEST(Area22Boss, FloorSectionBreaksWhenCrushed)
{
    struct Case {
        int32_t col;
        double view_x;   // the view's offset
        bool on_screen;
    };
    // Column 24's centre is 144 px past the right edge of the view at offset
    // 0, 192 px past it at 48.
    for (Case c : {Case{10, 0.0, true}, Case{24, 0.0, true}, Case{24, 48.0, true},
                   Case{24, 49.0, false}, Case{60, 0.0, false}}) {
        SCOPED_TRACE(::testing::Message() << "column " << c.col << ", view at " << c.view_x);
        reset_area22_world(300.0, 500.0);
        view_offset_x = c.view_x;
        int32_t col = c.col, row = 15;
        for (int32_t r = row; r <= row + 2; r++)
            for (int32_t dc = -1; dc <= 1; dc++) map_main_layer[r][col + dc] = 7;
        ObjectRecord* floor = spawn_at_cell(400, 24, col, row, 0);
        run_world_frame();
        for (int32_t dc = -1; dc <= 1; dc++) EXPECT_EQ(map_collision[row][col + dc], 1001);
        EXPECT_EQ(floor->obj_class, CLASS_CRUSHABLE);
        int32_t effects_before = count_live_effects();
        floor->state = STATE_DYING;
        run_world_frame();
        EXPECT_EQ(floor->state, 4);
        for (int32_t r = row; r <= row + 2; r++)
            for (int32_t dc = -1; dc <= 1; dc++) EXPECT_EQ(map_main_layer[r][col + dc], -1);
        EXPECT_EQ(map_collision[row][col], 1001);
        EXPECT_EQ(count_live_effects() > effects_before, c.on_screen);
        EXPECT_EQ(shake_length, 16);
        if (c.on_screen) {
            EXPECT_TRUE(blast_at(12, floor->x - 48.0, floor->y)) << "the burst on the left";
            EXPECT_TRUE(blast_at(12, floor->x + 48.0, floor->y)) << "the burst on the right";
        }
        run_world_frame();
        EXPECT_EQ(floor->state, STATE_FREE);
        for (int32_t dc = -1; dc <= 1; dc++) EXPECT_EQ(map_collision[row][col + dc], 0);
        EXPECT_EQ(se_request_count(SE_WALL_BREAK1), 1);
    }
}
