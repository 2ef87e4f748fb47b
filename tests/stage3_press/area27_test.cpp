#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/balance.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/random.h"
#include "front/hud.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/shake.h"
#include "player/player.h"
#include "stage3_press/press_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

class Area27 : public PressWorks {
protected:
    void SetUp() override
    {
        PressWorks::SetUp();
        area_number = 27;
        ride_mode = 0;
        player_platform = -1;
        trapped_text_progress = -64;   // no message shown
        place_player(300.0, 200.0);
    }
    void TearDown() override
    {
        ride_mode = 0;
        player_platform = -1;
        chasing_wall_kind = -1;
        spawn_wave = -1;
        children_alive = 0;
        PressWorks::TearDown();
    }
};

ObjectRecord* make(int slot, int32_t kind, double x, double y, int16_t variant)
{
    ObjectRecord* o = spawn_at(slot, kind, x, y, variant);
    update_object(o, slot);
    return o;
}

// Slot 5 starts still and swings left first, to -0.8, then back.
TEST_F(Area27, AircraftHoverBySlot)
{
    ObjectRecord* o = make(389, 24, 320.0, 200.0, 0);   // 389 % 4 == 1
    ASSERT_EQ(o->state, STATE_ACTIVE);
    EXPECT_DOUBLE_EQ(o->vx, 0.0);
    EXPECT_DOUBLE_EQ(o->aux_d1, -0.8);
    EXPECT_EQ(o->hp, SOLID_OBJECT_HP);
    EXPECT_EQ(o->list_b_count, 2);
    double lowest = 0.0;
    for (int i = 0; i < 100; i++) {
        update_object(o, 389);
        lowest = std::min(lowest, o->vx);
    }
    EXPECT_NEAR(lowest, -0.8, 1e-9);
    EXPECT_DOUBLE_EQ(o->aux_d1, 0.8);
    EXPECT_GT(o->vx, -0.8);

    ObjectRecord* p = make(390, 24, 320.0, 300.0, 0);   // 390 % 4 == 2
    EXPECT_DOUBLE_EQ(p->vx, 0.7);
    EXPECT_DOUBLE_EQ(p->aux_d3, 0.3);
    for (int i = 0; i < 10; i++) update_object(p, 390);
    EXPECT_GT(p->y, 300.0 + 2.0);   // it bobs downward first
}

// Boarding: the dip holds the player's x speed at 0, the engine turns to the
// rear at 8 a frame from 256, and the flame sounds as it reaches 512. The
// aircraft sinks at up to 1.2 (reached by 0.2 a frame) and comes back to its
// hover by 0.1 a frame.
TEST_F(Area27, BoardingDipTurnsTheEngineAndDeparts)
{
    ObjectRecord* o = make(400, 24, 320.0, 240.0, 0);
    PartRecord* engine = list_b_part(o, 0);
    PartRecord* flame = list_b_part(o, 1);
    player_platform = 400;
    int32_t sound_at = -1, dip_frames = 0, rise_frames = 0;
    for (int32_t f = 1; f <= 40; f++) {
        player_vx = 3.0;
        clear_sounds();
        int32_t phase_before = o->phase;
        update_object(o, 400);
        if (f == 1) {
            EXPECT_EQ(o->phase, 1);  // landed: the dip starts next frame
        }
        if (f == 2) {
            EXPECT_EQ(ride_mode, 1);
            EXPECT_EQ(o->map_half_w, 108);
        }
        if (phase_before == 1) {
            EXPECT_DOUBLE_EQ(player_vx, 0.0);
        }
        if (se_requests[SE_RIDE_JET] && sound_at < 0) sound_at = f;
        if (flame->angle < 512.0) {
            EXPECT_TRUE(flame->image == 1 || flame->image == 2) << "hanging flame image " << flame->image;
        }
        dip_frames += phase_before == 1;
        rise_frames += phase_before == 2;
    }
    EXPECT_EQ(dip_frames, 6);
    EXPECT_EQ(rise_frames, 13);  // 1.2 down by 0.1 in doubles: 12 steps and the last crumb
    EXPECT_DOUBLE_EQ(engine->angle, 512.0);
    EXPECT_EQ(sound_at, 1 + 32);   // 256 to 512 at 8 a frame
    EXPECT_GE(flame->image, 3);
    EXPECT_EQ(o->phase, 3);
    // Turned to the rear, the flame loops through images 3 and 4.
    bool rear_image[5] = {};
    for (int32_t f = 0; f < 100; f++) {
        update_object(o, 400);
        ASSERT_GE(flame->image, 3);
        ASSERT_LE(flame->image, 4);
        rear_image[flame->image] = true;
    }
    EXPECT_TRUE(rear_image[3] && rear_image[4]) << "rear flame loops through images 3 and 4";
    EXPECT_DOUBLE_EQ(o->vx, 9.6);
}

TEST_F(Area27, PlayerCarriedOutOfTheViewIsTakenAway)
{
    ObjectRecord* o = make(400, 24, 320.0, 240.0, 0);
    player_motion = 1;
    update_object(o, 400);
    EXPECT_EQ(ride_mode, 0);
    place_player(-view_offset_x + 640 + 200, 200.0);
    update_object(o, 400);
    EXPECT_EQ(ride_mode, 2);
    EXPECT_EQ(player_motion, 0);
}

TEST_F(Area27, EscortFliesOffOnceInView)
{
    ObjectRecord* o = make(400, 26, 2000.0, 200.0, 0);   // far right of the view
    EXPECT_EQ(o->hit_mode, HIT_NEITHER);
    EXPECT_EQ(o->solid_index, -1);
    for (int i = 0; i < 20; i++) update_object(o, 400);
    EXPECT_EQ(o->phase, 0);
    ride_mode = 1;
    for (int i = 0; i < 300; i++) update_object(o, 400);
    EXPECT_EQ(o->phase, 1);
    EXPECT_NEAR(o->vx, 9.58, 1e-9);
    EXPECT_EQ(list_b_part(o, 0)->aux_s1, 1);
}

ObjectRecord* make_fire()
{
    chasing_wall_kind = 25;
    chasing_wall_margin = 96;
    spawn_wave = 2;
    return make(400, 25, -200.0, 0.0, 0);
}

TEST_F(Area27, FireWaitsForAWaveToBeCleared)
{
    ObjectRecord* o = make_fire();
    children_alive = 0;
    for (int i = 0; i < 50; i++) update_object(o, 400);
    EXPECT_DOUBLE_EQ(o->x, -200.0);   // never any counted enemy: it stands
    EXPECT_DOUBLE_EQ(o->y, 200.0 - view_offset_y);

    for (int16_t d : {DIFFICULTY_NORMAL, DIFFICULTY_HARD}) {
        SCOPED_TRACE(d);
        difficulty = d;
        o->vx = 0.0;
        children_alive = 2;
        update_object(o, 400);
        EXPECT_EQ(o->phase, 2);
        EXPECT_DOUBLE_EQ(o->vx, 0.0);   // enemies still alive
        children_alive = 0;
        for (int i = 0; i < 100; i++) update_object(o, 400);
        EXPECT_DOUBLE_EQ(o->vx, d == DIFFICULTY_HARD ? 3.0 : 2.4);
        double before = o->x;
        update_object(o, 400);
        EXPECT_DOUBLE_EQ(kill_line_x, before);
    }
}

TEST_F(Area27, FireCatchesUpWhileThePlayerIsCarried)
{
    ObjectRecord* o = make_fire();
    o->x = -5000.0;
    ride_mode = 2;
    update_object(o, 400);
    EXPECT_DOUBLE_EQ(kill_line_x, -view_offset_x - 96);
    for (int i = 0; i < 200; i++) update_object(o, 400);
    EXPECT_DOUBLE_EQ(o->vx, 8.0);
}

// What the fire did on each frame of a run: the frames of its long (24) and
// short (5) shakes, of its flames, and its roars as (frame, sound slot).
struct FireBeats {
    std::vector<int32_t> long_shakes, short_shakes, flames;
    std::vector<std::pair<int32_t, int32_t>> roars;
};

FireBeats run_fire(ObjectRecord* o, int32_t frames)
{
    FireBeats beats;
    for (int32_t f = 0; f < frames; f++) {
        shake_active = 0;
        clear_sounds();
        for (EffectRecord& e : effect_pool) e.state = 0;
        update_object(o, 400);
        if (shake_active == 1 && shake_length == 24) beats.long_shakes.push_back(f);
        if (shake_active == 1 && shake_length == 5) beats.short_shakes.push_back(f);
        for (const EffectRecord& e : effect_pool)
            if (e.state != 0) beats.flames.push_back(f);
        for (int32_t slot : {SE_ENEMY_DEATH1, SE_ENEMY_DEATH2})
            if (se_requests[slot]) beats.roars.emplace_back(f, slot);
    }
    return beats;
}

// With the view moved 1000 right and 100 down, a wall 100 px into the view
// stays in the middle of the view's height, shakes the screen every 32
// frames, throws a flame every 8 and, on each beat of 12, roars unless the
// beat's roll is a multiple of 3. The set-up frame was the fire's tick 0, so
// frame f here is its tick f + 1.
TEST_F(Area27, FireUnderAMovedView)
{
    ObjectRecord* o = make_fire();
    view_offset_x = -1000.0;
    view_offset_y = -100.0;
    shake_dx = 0;
    o->x = 1100.0;
    update_object(o, 400);
    EXPECT_DOUBLE_EQ(o->y, 300.0);
    game_srand(1);
    const FireBeats beats = run_fire(o, 240);   // ticks 2-241
    EXPECT_DOUBLE_EQ(o->x, 1100.0);   // it stands: no counted enemy was seen
    EXPECT_EQ(beats.long_shakes, every(30, 32, 240));
    EXPECT_TRUE(beats.short_shakes.empty());
    EXPECT_EQ(beats.flames, every(6, 8, 240));
    // From seed 1 each flame draws five numbers, then a beat draws its roll
    // and, when it roars, the sound: the rolls of the beats at frames 58, 70,
    // 118, 130, 154-202, 226 and 238 are multiples of 3 and stay silent.
    const std::vector<std::pair<int32_t, int32_t>> roars = {
        {10, SE_ENEMY_DEATH1},  {22, SE_ENEMY_DEATH2},  {34, SE_ENEMY_DEATH1},
        {46, SE_ENEMY_DEATH2},  {82, SE_ENEMY_DEATH2},  {94, SE_ENEMY_DEATH2},
        {106, SE_ENEMY_DEATH2}, {142, SE_ENEMY_DEATH1}, {214, SE_ENEMY_DEATH2}};
    EXPECT_EQ(beats.roars, roars);
}

// The wall's screen x S sets what it does: -96 < S < 736 shakes long and
// throws flames, -192 < S < 832 beyond that shakes short every 64 frames;
// both roar on the beat of 12. Farther off it does nothing.
TEST_F(Area27, FireShakesByItsPlaceOnTheScreen)
{
    enum Band { NEAR, FAR, OFF };
    struct Case { int32_t s; Band band; };
    const Case cases[] = {{-192, OFF}, {-191, FAR}, {-96, FAR}, {-95, NEAR}, {100, NEAR},
                          {735, NEAR}, {736, FAR},  {831, FAR}, {832, OFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        SetUp();
        ObjectRecord* o = make_fire();
        view_offset_x = -1000.0;
        shake_dx = 0;
        o->x = 1000.0 + c.s;
        game_srand(1);
        const FireBeats beats = run_fire(o, 128);   // ticks 1-128
        EXPECT_EQ(beats.long_shakes, c.band == NEAR ? every(31, 32, 128) : std::vector<int32_t>{});
        EXPECT_EQ(beats.flames, c.band == NEAR ? every(7, 8, 128) : std::vector<int32_t>{});
        EXPECT_EQ(beats.short_shakes, c.band == FAR ? every(63, 64, 128) : std::vector<int32_t>{});
        if (c.band == OFF) {
            EXPECT_TRUE(beats.roars.empty());
        } else {
            ASSERT_FALSE(beats.roars.empty());
            for (const auto& roar : beats.roars) EXPECT_EQ((roar.first + 1) % 12, 0) << roar.first;
        }
    }
}

// Wall debris stands 32 above its place for an even variant, 32 below for
// an odd one, showing the variant's frame, and is never culled.
TEST_F(Area27, WallDebrisStandsByItsVariant)
{
    struct Case { int16_t variant; double dy; };
    for (const Case& c : {Case{0, -32.0}, Case{1, 32.0}, Case{2, -32.0}, Case{3, 32.0}}) {
        SCOPED_TRACE(c.variant);
        ObjectRecord* o = make(400 + c.variant, 30, 320.0, 200.0, c.variant);
        EXPECT_EQ(o->state, STATE_ACTIVE);
        EXPECT_DOUBLE_EQ(o->y, 200.0 + c.dy);
        EXPECT_EQ(o->frame, c.variant);
        EXPECT_DOUBLE_EQ(o->view_margin, 80.0);
        EXPECT_DOUBLE_EQ(o->cull_margin, -1.0);
    }
}

int32_t count_layer(int first, int end, int32_t kind)
{
    int32_t n = 0;
    for (int s = first; s < end; s++)
        if (object_pool[s].state != STATE_FREE && object_pool[s].kind == kind) n++;
    return n;
}

// A series spawner of an even variant: arrows 60 frames before each of its
// four enemies (kinds 6, 4, 6, 10, 200 frames apart), then it ends and gives
// its count back.
TEST_F(Area27, SeriesSpawner)
{
    children_alive = 0;
    ObjectRecord* o = spawn_at_cell(420, 28, 10, 5, 0);
    update_object(o, 420);
    EXPECT_EQ(children_alive, 1);
    EXPECT_EQ(map_collision[5][10], 1);
    const int32_t kinds[4] = {6, 4, 6, 10};
    int32_t made = 0;
    for (int32_t f = 1; f <= 800 && o->state != STATE_FREE; f++) {
        int32_t arrows = count_indicators(INFO_DANGER);
        update_object(o, 420);
        if (f % 200 == 36) {
            EXPECT_GT(count_indicators(INFO_DANGER), arrows) << f;
        }
        if (f % 200 == 96) {
            ASSERT_EQ(count_layer(OBJECT_LAYER_FIRST[2], OBJECT_LAYER_FIRST[3], kinds[made]), kinds[made] == 6 && made == 2 ? 2 : 1);
            made++;
        }
    }
    EXPECT_EQ(made, 4);
    EXPECT_EQ(o->state, STATE_FREE);
    EXPECT_EQ(children_alive, 4);   // its four enemies
}

// A pair spawner waits past 1200 frames while too many counted enemies
// live, then sends its first enemy 96 frames after the crowd thins.
TEST_F(Area27, PairSpawnerWaitsForTheCrowdToThin)
{
    children_alive = 5;
    ObjectRecord* o = spawn_at_cell(420, 28, 10, 5, 3);
    update_object(o, 420);
    for (int i = 0; i < 1500; i++) update_object(o, 420);
    EXPECT_EQ(o->step, 0);
    children_alive = 4;
    update_object(o, 420);
    EXPECT_EQ(o->step, 1);
    int32_t first = -1, first_arrow = -1;
    for (int32_t f = 1; f <= 100 && first < 0; f++) {
        update_object(o, 420);
        if (count_layer(OBJECT_LAYER_FIRST[2], OBJECT_LAYER_FIRST[3], 9) > 0) first = f;
        if (first_arrow < 0 && count_indicators(INFO_DANGER) > 0) first_arrow = f;
    }
    EXPECT_EQ(first, 96);
    EXPECT_EQ(first_arrow, 36) << "pair spawner's first arrow";
    // Its second enemy comes 600 frames after the first, each announced by
    // an arrow 60 frames ahead; then it ends.
    std::vector<int32_t> arrows, enemies;
    for (int32_t f = 97; f <= 1400 && o->state != STATE_FREE; f++) {
        const int32_t shown = count_indicators(INFO_DANGER);
        const int32_t sent = count_layer(OBJECT_LAYER_FIRST[2], OBJECT_LAYER_FIRST[3], 9);
        update_object(o, 420);
        if (count_indicators(INFO_DANGER) > shown) arrows.push_back(f);
        if (count_layer(OBJECT_LAYER_FIRST[2], OBJECT_LAYER_FIRST[3], 9) > sent) enemies.push_back(f);
    }
    EXPECT_EQ(arrows, std::vector<int32_t>{636}) << "pair spawner's second arrow";
    EXPECT_EQ(enemies, std::vector<int32_t>{696}) << "pair spawner's second enemy";
    EXPECT_EQ(o->state, STATE_FREE);
}

// Series and pair spawners alike warn 96 px below themselves pointing up
// (even variants) or 96 px above pointing down (odd ones), and send their
// enemies from their own place that way: dir_x 0, dir_y 2 or -2.
TEST_F(Area27, SpawnerArrowsAndEnemiesTakeTheVariantsSide)
{
    struct Case {
        int16_t variant;
        double arrow_dy;
        int16_t arrow_angle, dir_y;
    };
    const Case cases[] = {{0, 96.0, 768, 2}, {1, -96.0, 256, -2}, {2, 96.0, 768, 2}, {3, -96.0, 256, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        clear_object_pool();
        children_alive = 0;
        for (InfoIndicatorRecord& r : info_indicators) r.state = 0;
        ObjectRecord* o = spawn_at_cell(420, 28, 10, 5, c.variant);
        update_object(o, 420);
        const InfoIndicatorRecord* arrow = nullptr;
        const ObjectRecord* enemy = nullptr;
        for (int32_t f = 0; f < 2000 && !enemy; f++) {
            update_object(o, 420);
            for (const InfoIndicatorRecord& r : info_indicators)
                if (!arrow && r.state != 0 && r.kind == INFO_DANGER) arrow = &r;
            for (int32_t s = OBJECT_LAYER_FIRST[2]; s < OBJECT_LAYER_FIRST[3]; s++)
                if (s != 420 && object_pool[s].state == STATE_NEW) enemy = &object_pool[s];
        }
        ASSERT_NE(arrow, nullptr);
        ASSERT_NE(enemy, nullptr);
        EXPECT_DOUBLE_EQ(arrow->x, o->x) << "arrow x";
        EXPECT_DOUBLE_EQ(arrow->y, o->y + c.arrow_dy) << "arrow side";
        EXPECT_EQ(arrow->angle, c.arrow_angle) << "arrow heading";
        EXPECT_DOUBLE_EQ(enemy->x, o->x);
        EXPECT_DOUBLE_EQ(enemy->y, o->y);
        EXPECT_EQ(enemy->dir_x, 0) << "enemy's dir_x";
        EXPECT_EQ(enemy->push_out, c.dir_y) << "enemy's dir_y";
    }
}

TEST_F(Area27, SingleSpawnerPlacesOneEnemyDirectly)
{
    struct Case {
        int16_t variant;
        int32_t arrow_at, enemy_at;
    };
    for (const Case& c : {Case{0, 130, 190}, Case{1, 320, 380}}) {
        SCOPED_TRACE(c.variant);
        SetUp();
        children_alive = 0;
        ObjectRecord* o = spawn_at_cell(420, 29, 10, 5, c.variant);
        update_object(o, 420);
        ASSERT_TRUE(wait_until(
            1500, "the single spawner never ended its wait", [&] { return o->step != 0; },
            [&] { update_object(o, 420); }));
        EXPECT_GE(o->ticks, 1);
        int32_t arrow_at = -1, enemy_at = -1;
        for (int32_t f = 1; f <= 400 && o->state != STATE_FREE; f++) {
            int32_t arrows = count_indicators(INFO_DANGER);
            update_object(o, 420);
            if (count_indicators(INFO_DANGER) > arrows && arrow_at < 0) arrow_at = f;
            if (count_layer(OBJECT_LAYER_FIRST[1], OBJECT_LAYER_FIRST[2], 14) > 0 && enemy_at < 0)
                enemy_at = f;
        }
        EXPECT_EQ(arrow_at, c.arrow_at) << "single spawner's arrow beat";
        EXPECT_EQ(enemy_at, c.enemy_at) << "single spawner's enemy beat";
        EXPECT_EQ(o->state, STATE_FREE);
        EXPECT_EQ(children_alive, 1);   // the enemy's count; the spawner's given back
    }
}

// While a trapped message is typed the spawners' beats stand still: the
// series spawner's first enemy and the single spawner's enemy come that
// many frames later.
TEST_F(Area27, SpawnersHoldTheirBeatWhileAMessageIsTyped)
{
    struct Case { int32_t kind; int32_t first, end; int32_t due; };
    const Case cases[] = {{28, OBJECT_LAYER_FIRST[2], OBJECT_LAYER_FIRST[3], 96}, {29, OBJECT_LAYER_FIRST[1], OBJECT_LAYER_FIRST[2], 190}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        clear_object_pool();
        children_alive = 0;
        ObjectRecord* o = spawn_at_cell(420, c.kind, 10, 5, 0);
        update_object(o, 420);
        if (c.kind == 29) {
            ASSERT_TRUE(wait_until(
                1500, "the single spawner never ended its wait", [&] { return o->step != 0; },
                [&] { update_object(o, 420); }));
        }
        int32_t base = o->ticks;
        trapped_text_progress = 0;
        for (int32_t f = 0; f < 50; f++) update_object(o, 420);
        trapped_text_progress = -64;
        EXPECT_EQ(o->ticks, base);
        int32_t made_at = -1;
        for (int32_t f = 1; f <= 400 && made_at < 0; f++) {
            update_object(o, 420);
            int32_t enemies = 0;
            for (int32_t k = 3; k <= 14; k++) enemies += count_layer(c.first, c.end, k);
            if (enemies > 0) made_at = base + f - 1;
        }
        EXPECT_EQ(made_at, c.due);
    }
}

}  // namespace
