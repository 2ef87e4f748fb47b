// Area 30: the carried player's aircraft is shot down by the third of three
// shells, bounces three times and throws the player forward; the arrow
// spawners bring in standard enemies.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/balance.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/player_move.h"
#include "core/progress.h"
#include "core/random.h"
#include "front/hud.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/player.h"
#include "player/shake.h"
#include "stage3_ships/ships.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t AREA30_AIRCRAFT = 24, SPAWNER = 25;
constexpr int32_t AIRCRAFT_SLOT = 300;

class Area30 : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_hazard_world(150, 30);   // 4800 x 960, ground line 720 inside
        area_number = 30;
        standard_set = 2;
        area_cleared = 0;
        ride_mode = 0;
        event_mode_option = 0;
        view_offset_x = 0.0;
        view_offset_y = 0.0;
        children_alive = 0;
        trapped_text_progress = -64;
        for (InfoIndicatorRecord& r : info_indicators) r.state = 0;
        place_player(100.0, 100.0);
        game_srand(1);
    }
    void TearDown() override
    {
        ride_mode = 0;
        event_mode_option = 0;
        children_alive = 0;
        reset_hazard_world(40, 10);
    }
};

// Still effects of the kind at (x, y): the blast at the heart of a burst.
int32_t blasts_at(int32_t kind, double x, double y)
{
    int32_t n = 0;
    for (const EffectRecord& e : effect_pool)
        if (e.state != 0 && e.kind == kind && !e.decelerating && e.speed == 0.0 && e.x == x &&
            e.y == y)
            n++;
    return n;
}

PartRecord* listed_b(ObjectRecord* o, int32_t position)
{
    return &part_pool[o->list_b[position]];
}

TEST_F(Area30, AircraftTakesThePlayerAboardWithThreeWaitingShells)
{
    put_tile(10, 10, 1);
    ObjectRecord* a = spawn_at(AIRCRAFT_SLOT, AREA30_AIRCRAFT, 320.0, 330.0, 0);
    a->column = 10;
    a->row = 10;
    update_object(a, AIRCRAFT_SLOT);
    ASSERT_EQ(a->state, STATE_ACTIVE);
    EXPECT_EQ(ride_mode, 1);
    EXPECT_EQ(event_mode_option, 1);
    EXPECT_DOUBLE_EQ(player_x, 400.0);
    EXPECT_EQ(map_collision[10][10], 0);
    EXPECT_EQ(a->obj_class, CLASS_SOLID);
    EXPECT_EQ(a->hp, -99);
    ASSERT_EQ(a->list_b_count, 5);
    EXPECT_EQ(listed_b(a, 1)->parent, listed_b(a, 0));
    const double shell_x[3] = {365, 465, 405};
    for (int32_t i = 0; i < 3; i++) {
        PartRecord* shell = listed_b(a, 2 + i);
        EXPECT_EQ(shell->kind, 25);
        EXPECT_DOUBLE_EQ(shell->offset_x, shell_x[i]);
        EXPECT_DOUBLE_EQ(shell->offset_y, 265.0);
        EXPECT_EQ(shell->image, 4);
    }
    // It hangs still for 32 frames, carrying the player on top.
    run_object(a, 31);
    EXPECT_DOUBLE_EQ(a->x, 320.0);
    EXPECT_DOUBLE_EQ(player_y, 330.0 - 56.0);
    run_object(a, 1);
    EXPECT_DOUBLE_EQ(a->x, 328.0);
}

TEST_F(Area30, ShellsBurstAfterFortyFramesAndTheThirdBringsTheAircraftDown)
{
    ObjectRecord* a = start(AIRCRAFT_SLOT, AREA30_AIRCRAFT, 320.0, 330.0);
    PartRecord* first = listed_b(a, 4);
    PartRecord* third = listed_b(a, 2);
    PartRecord* engine = listed_b(a, 0);
    PartRecord* middle = listed_b(a, 3);
    run_object(a, 71);   // ticks 1..71
    EXPECT_EQ(first->aux_s1, 0);
    run_object(a, 1);    // frame 72
    EXPECT_EQ(first->aux_s1, 1);
    // Closing in, a shell loops through images 4-7, one every 3 frames.
    bool shell_image[8] = {};
    for (int32_t f = 0; f < 12; f++) {
        run_object(a, 1);
        ASSERT_GE(first->image, 4);
        ASSERT_LE(first->image, 7);
        shell_image[first->image] = true;
    }
    EXPECT_TRUE(shell_image[4] && shell_image[5] && shell_image[6] && shell_image[7]);
    run_object(a, 7);    // frame 91
    EXPECT_EQ(middle->aux_s1, 0);
    run_object(a, 1);    // frame 92: the middle shell sets off
    EXPECT_EQ(middle->aux_s1, 1);
    run_object(a, 18);   // up to frame 110
    EXPECT_EQ(first->state, STATE_ACTIVE);
    run_object(a, 1);    // frame 111: the first shell bursts short and is gone
    EXPECT_EQ(first->state, STATE_DYING);
    run_object(a, 40);   // up to frame 151: the third bursts on the aircraft
    EXPECT_EQ(third->aux_s1, 2);
    EXPECT_EQ(third->image, -1);
    EXPECT_EQ(a->frame, 0);
    for (EffectRecord& e : effect_pool) e.state = 0;
    run_object(a, 1);
    EXPECT_EQ(a->frame, 1);
    EXPECT_EQ(blasts_at(1, a->x, a->y), 1) << "hit burst on the aircraft";
    EXPECT_EQ(third->aux_s1, 3);
    EXPECT_EQ(engine->state, STATE_FREE);   // the engines are lost

    // Burning, it smokes (effect kind 3) from its centre on every fourth
    // tick (the hit came on tick 152: frame n here is tick 152 + n), rising
    // at 80-119 sixtieths of a pixel a frame, through the fall, the bounces
    // and the slide until it stops.
    int32_t frame_no = 0;
    std::vector<int32_t> puffs;
    auto run_smoking = [&] {
        for (EffectRecord& e : effect_pool) e.state = 0;
        const double y_moved = a->y + a->vy;   // before a bounce puts it back on the line
        run_object(a, 1);
        frame_no++;
        int32_t n = 0;
        for (const EffectRecord& e : effect_pool) {
            if (e.state == 0 || e.kind != 3 || e.decelerating) continue;
            n++;
            EXPECT_DOUBLE_EQ(e.x, a->x) << "smoke x";
            EXPECT_DOUBLE_EQ(e.y, y_moved) << "smoke y";
            EXPECT_GE(e.speed, 80.0 / 60.0) << "smoke speed";
            EXPECT_LE(e.speed, 119.0 / 60.0) << "smoke speed";
            EXPECT_GE(e.angle, 480) << "smoke heading";
            EXPECT_LE(e.angle, 544) << "smoke heading";
        }
        EXPECT_LE(n, 1);
        if (n > 0) puffs.push_back(frame_no);
    };
    // Three bounces on the ground line, then the player is thrown.
    int32_t frames = 0;
    while (a->state == STATE_ACTIVE && frames++ < 2000) run_smoking();
    ASSERT_EQ(a->state, 3);
    EXPECT_EQ(puffs, every(4, 4, frame_no + 1)) << "smoke while falling";
    EXPECT_EQ(a->counter_a, 3);
    // Falling under 0.24 a frame, each bounce keeping half its speed.
    EXPECT_EQ(frames, 126) << "frames from the hit to the third bounce";
    EXPECT_DOUBLE_EQ(a->y, 720.0);
    EXPECT_DOUBLE_EQ(a->vy, 0.0);
    EXPECT_DOUBLE_EQ(player_vx, 9.4);
    EXPECT_DOUBLE_EQ(player_vy, -16.6);
    EXPECT_EQ(player_motion, 1);
    EXPECT_EQ(event_mode_option, 0);
    EXPECT_EQ(ride_mode, 1);

    // It slides to a stop on the ground line; the landed player is freed and
    // the scroll no longer goes back left.
    int32_t slide = 0;
    while (a->vx != 0.0 && slide < 100) {
        run_smoking();
        slide++;
    }
    EXPECT_EQ(slide, 40) << "slides to a stop from 8 by 0.2 a frame";
    EXPECT_EQ(blasts_at(0, a->x, a->y), 1) << "burst as it stops";
    const int32_t stopped = frame_no;
    for (int32_t f = 0; f < 4; f++) run_smoking();
    EXPECT_EQ(puffs, every(4, 4, stopped)) << "smoke while sliding, none once it has stopped";
    run_object(a, 60 - slide - 4);
    EXPECT_DOUBLE_EQ(a->vx, 0.0);
    EXPECT_DOUBLE_EQ(a->y, 720.0);
    EXPECT_EQ(ride_mode, 1);
    player_motion = 0;
    player_x = 1234.7;
    run_object(a, 1);
    EXPECT_EQ(ride_mode, 0);
    EXPECT_EQ(scroll_limit_left, 1042);
    EXPECT_EQ(scroll_target_left, 1042);
}

int32_t count_arrows()
{
    int32_t n = 0;
    for (const InfoIndicatorRecord& r : info_indicators)
        if (r.state != 0 && r.kind == 2) n++;
    return n;
}

TEST_F(Area30, SpawnerAnnouncesAndBringsTwoCountedEnemiesThenGivesItsCountBack)
{
    struct Case { int16_t variant; int16_t dir_y; double arrow_dy; int16_t arrow_angle; };
    const Case cases[] = {{1, 2, 112, 768}, {3, -2, -112, 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        SetUp();
        ObjectRecord* s = start(400, SPAWNER, 500.0, 300.0, c.variant);
        EXPECT_DOUBLE_EQ(s->x, 516.0);
        EXPECT_EQ(children_alive, 1);
        // Arrows on its counts 0 and 120, enemies on 60 and 180.
        std::vector<int32_t> arrows_at, enemies_at;
        for (int32_t f = 0; f <= 200 && s->state != STATE_FREE; f++) {
            const int32_t arrows = count_arrows(), enemies = count_kind(7);
            run_object(s, 1);
            if (count_arrows() > arrows) arrows_at.push_back(f);
            if (count_kind(7) > enemies) enemies_at.push_back(f);
        }
        EXPECT_EQ(arrows_at, (std::vector<int32_t>{0, 120}));
        EXPECT_EQ(enemies_at, (std::vector<int32_t>{60, 180}));
        ASSERT_GT(count_arrows(), 0);
        for (const InfoIndicatorRecord& r : info_indicators)
            if (r.state != 0) {
                EXPECT_DOUBLE_EQ(r.y, 300.0 + c.arrow_dy);
                EXPECT_EQ(r.angle, c.arrow_angle);
            }
        int32_t enemies = 0;
        for (const ObjectRecord& o : object_pool)
            if (o.state != STATE_FREE && o.kind == 7 && o.slot >= OBJECT_LAYER_FIRST[1] && o.slot < OBJECT_LAYER_FIRST[2]) {
                enemies++;
                EXPECT_EQ(o.push_out, c.dir_y);
                EXPECT_EQ(o.map_flag, 1);
                EXPECT_EQ(o.counted, 1);
            }
        EXPECT_EQ(enemies, 2);
        EXPECT_EQ(s->state, STATE_FREE);
        EXPECT_EQ(children_alive, 2);   // only the two enemies still hold the clear rule
    }
}

// A spawner of another variant never spawns and never ends, so it must not
// hold the clear rule either; the press works run the same spawner.
TEST_F(Area30, SpawnerOfAnotherVariantNeverSpawnsNorHoldsTheArea)
{
    struct Case { int16_t area, kind, variant; };
    const Case cases[] = {{30, SPAWNER, 0}, {30, SPAWNER, 2}, {31, 31, 0}, {33, 31, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " variant " << c.variant);
        SetUp();
        area_number = c.area;
        ObjectRecord* s = start(400, c.kind, 500.0, 300.0, c.variant);
        run_object(s, 300);
        EXPECT_EQ(s->state, STATE_ACTIVE);
        EXPECT_EQ(count_arrows(), 0);
        EXPECT_EQ(children_alive, 0);
        s->state = STATE_FREE;
        update_object(s, s->slot);
        EXPECT_EQ(children_alive, 0);
    }
}

// While a trapped message is typed the spawner's count stands still: its
// arrows and enemies come that many frames later.
TEST_F(Area30, SpawnerHoldsItsCountWhileAMessageIsTyped)
{
    ObjectRecord* s = start(400, SPAWNER, 500.0, 300.0, 1);
    run_object(s, 30);
    trapped_text_progress = 0;
    run_object(s, 100);
    EXPECT_EQ(count_arrows(), 1);
    trapped_text_progress = -64;
    run_object(s, 30);
    EXPECT_EQ(count_kind(7), 0);
    run_object(s, 1);   // its count 60
    EXPECT_EQ(count_kind(7), 1);
}

TEST_F(Area30, SpawnerSkipsItsEnemiesOnceTheAreaIsCleared)
{
    area_cleared = 1;
    ObjectRecord* s = start(400, SPAWNER, 500.0, 300.0, 1);
    run_object(s, 200);
    EXPECT_EQ(count_kind(7), 0);
    EXPECT_EQ(children_alive, 0);
}

}  // namespace
