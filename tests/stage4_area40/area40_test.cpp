// Area 40: the inclined elevator with its hanging pieces, the sinking terrain
// blocks and the gun-platform boss, driven through the real dispatchers over a
// large open map.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/balance.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "front/sound.h"
#include "player/indicators.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

// Object kinds: the elevator, terrain, boss and timetable are started directly. DRONE, the diving
// drone, is also counted in layer 2.
constexpr int32_t ELEVATOR = 24, TERRAIN = 29, BOSS = 30, DRONE = 27, MID_BOSS = 28;
// The slot in which most tests start their object. The elevator's pieces and the drones land in
// other slots.
constexpr int32_t SLOT = 300;

class Area40 : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_hazard_world(MAP_MAX_COLUMNS, MAP_MAX_ROWS);
        fill_row(HAZARD_FLOOR_ROW, 0, MAP_MAX_COLUMNS - 1, 0);
        area_number = 40;
        standard_set = 3;
        difficulty = DIFFICULTY_NORMAL;
        area_cleared = 0;
        spawn_wave = 1;
        children_alive = 0;
        area_event_state = -1;
        ride_mode = 0;
        event_player_hittable = 0;
        player_platform = -1;
        player_motion = 0;
        player_land_timer = 0;
        player_death_timer = 0;
        view_offset_x = 0.0;
        view_offset_y = 0.0;
        // While it waits or slides, the elevator publishes its platform's right edge, top and
        // bottom in these three values. Zero means there is no elevator, which the sliding test
        // and the drone tests rely on.
        area_scratch_a[0] = area_scratch_a[1] = area_scratch_b[0] = 0.0;
        // A fixed seed, so random values such as the diving drone's approach speed repeat from run
        // to run.
        game_srand(1);
    }
    void TearDown() override { reset_hazard_world(40, 10); }
};

// Spawns the object and runs one update, so its set-up has happened by the time the test sees it.
ObjectRecord* start(int32_t slot, int32_t kind, double x, double y, int16_t variant = 0)
{
    ObjectRecord* o = spawn_at(slot, kind, x, y, variant);
    update_object(o, slot);
    return o;
}

// Counts the non-free objects of the given kind in slots [first, end).
int32_t count_objects(int32_t kind, int32_t first, int32_t end)
{
    int32_t n = 0;
    for (int32_t s = first; s < end; s++)
        if (object_pool[s].state != STATE_FREE && object_pool[s].kind == kind) n++;
    return n;
}

// ---------------------------------------------------------------- elevator

TEST_F(Area40, ElevatorSetUpPlacesSixSolidPiecesOnTheDiagonal)
{
    // The player is placed far to the left so the elevator does not start during the set-up
    // checks.
    place_player(0.0, 1000.0);
    // counter_a keeps the scroll_limit_bottom seen at set-up, 2400 here. When the elevator stops,
    // it later caps the scroll limit at this value.
    scroll_limit_bottom = 2400;
    ObjectRecord* e = start(SLOT, ELEVATOR, 1000.0, 1000.0);
    EXPECT_EQ(e->state, STATE_ACTIVE);
    // Set-up moves the elevator 16 px to the right of its spawn x.
    EXPECT_DOUBLE_EQ(e->x, 1016.0);
    EXPECT_EQ(e->hp, SOLID_OBJECT_HP);
    EXPECT_EQ(e->map_half_w, 192);
    EXPECT_EQ(e->body_up, 16);
    EXPECT_EQ(e->counter_a, 2400);
    // Starting 128 right and 32 below the elevator, each piece hangs 32 px further down and 32 px
    // further left than the one before.
    static const double OFFSETS[6][2] = {{128, 32}, {96, 64}, {64, 96}, {32, 128}, {0, 160},
                                         {-32, 192}};
    for (int i = 0; i < 6; i++) {
        // The six pieces take the first six slots of layer 3, in order.
        ObjectRecord* p = &object_pool[OBJECT_LAYER_FIRST[3] + i];
        ASSERT_EQ(p->kind, ELEVATOR) << i;
        EXPECT_EQ(p->frame, 1);
        // The first frame is the piece's set-up; the second places it at its offset.
        run_object(p, 2);  // set-up, then its first hanging frame
        EXPECT_EQ(p->map_half_w, 16);
        EXPECT_EQ(p->map_up, 16);
        EXPECT_EQ(p->stance_width, 16);
        EXPECT_DOUBLE_EQ(p->x, e->x + OFFSETS[i][0]) << i;
        EXPECT_DOUBLE_EQ(p->y, e->y + OFFSETS[i][1]) << i;
    }
    EXPECT_EQ(count_objects(ELEVATOR, OBJECT_LAYER_FIRST[3], OBJECT_POOL_SIZE), 6);
}

TEST_F(Area40, ElevatorWaitsForThePlayerThenSlidesAndStopsAt3088)
{
    // At 1016 − 177 = 839 the elevator stays in phase 0, while at 1016 − 175 = 841 it starts.
    place_player(1016.0 - 177.0, 3000.0);  // one pixel too far left
    ObjectRecord* e = start(SLOT, ELEVATOR, 1000.0, 3000.0);
    run_object(e, 5);
    EXPECT_EQ(e->phase, 0);
    EXPECT_DOUBLE_EQ(e->x, 1016.0);
    // While waiting, the elevator publishes its right edge (x + 192), its top (y − 16) and its
    // bottom (y + 336) for the drones.
    EXPECT_DOUBLE_EQ(area_scratch_a[0], 1016.0 + 192.0);
    EXPECT_DOUBLE_EQ(area_scratch_a[1], 3000.0 - 16.0);
    EXPECT_DOUBLE_EQ(area_scratch_b[0], 3000.0 + 336.0);

    player_x = 1016.0 - 175.0;  // any height will do
    // Starting costs a shake of 4 and one gear-start sound request.
    run_object(e, 1);
    EXPECT_EQ(e->phase, 1);
    EXPECT_EQ(shake_length, 4);
    EXPECT_EQ(se_requests[SE_GEAR_START], 1);
    run_object(e, 10);
    // It slides down and to the right along the diagonal at 0.8 px a frame on each axis. Ten
    // frames take y from 3000 to 3008, and known_x trails x by one frame's 0.8.
    EXPECT_NEAR(e->x - 1016.0, e->y - 3000.0, 1e-6);
    EXPECT_NEAR(e->y, 3008.0, 1e-9);
    EXPECT_NEAR(e->known_x, e->x - 0.8, 1e-9);

    // The first frame that reaches y 3088 stops it, so y ends up in [3088, 3088.8).
    run_object(e, 200);  // stops on the first frame at or past 3088
    EXPECT_EQ(e->phase, 2);
    EXPECT_DOUBLE_EQ(e->vx, 0.0);
    EXPECT_GE(e->y, 3088.0);
    EXPECT_LT(e->y, 3088.8);
    EXPECT_NEAR(e->x - 1016.0, e->y - 3000.0, 1e-6);
    EXPECT_EQ(se_requests[SE_GEAR_STOP], 1);
    // Once stopped, it clears the published edges. The scroll's bottom limit becomes y + 160,
    // capped at counter_a.
    EXPECT_EQ(area_scratch_a[0], 0.0);
    EXPECT_EQ(area_scratch_b[0], 0.0);
    EXPECT_EQ(scroll_limit_bottom, std::min((int32_t)(e->y + 160.0), e->counter_a));
}

TEST_F(Area40, PlayerOffTheLeftEndIsWalkedBackAndThrownUpOnce)
{
    // The player is placed on the platform's x, so the first frame starts the slide.
    place_player(1016.0, 900.0);
    ObjectRecord* e = start(SLOT, ELEVATOR, 1000.0, 1000.0);
    run_object(e, 1);
    ASSERT_EQ(e->phase, 1);

    // Off the right end: nothing happens.
    player_x = e->x + 250.0;
    run_object(e, 1);
    EXPECT_EQ(e->counter_b, 0);
    EXPECT_EQ(ride_mode, 0);

    // Off the left end, far away: walked back, no jump yet.
    player_x = e->x - 300.0;
    run_object(e, 1);
    EXPECT_EQ(e->counter_b, 1);
    EXPECT_EQ(ride_mode, 1);
    EXPECT_DOUBLE_EQ(player_vx, 3.0);
    EXPECT_EQ(event_player_hittable, 1);
    EXPECT_EQ(area_event_state, -1);

    // Close enough but still settling from a landing: no jump.
    player_x = e->x - 230.0;
    player_land_timer = 12;
    run_object(e, 1);
    EXPECT_EQ(area_event_state, -1);
    player_land_timer = 0;
    run_object(e, 1);
    EXPECT_EQ(area_event_state, 0);
    // Once the progress has moved area_event_state on, the elevator does not set it back to 0.
    area_event_state = 1;  // the progress runs the jump; it is not set again
    run_object(e, 1);
    EXPECT_EQ(area_event_state, 1);

    // Back on board: everything released.
    player_platform = e->slot;
    player_motion_phase = 5;
    run_object(e, 1);
    EXPECT_EQ(e->counter_b, 0);
    EXPECT_EQ(ride_mode, 0);
    EXPECT_EQ(event_player_hittable, 0);
    EXPECT_EQ(area_event_state, -1);
    EXPECT_EQ(player_motion_phase, 0);
}

TEST_F(Area40, PieceWhoseElevatorIsGoneStaysWhereItIs)
{
    place_player(0.0, 1000.0);
    ObjectRecord* e = start(SLOT, ELEVATOR, 1000.0, 1000.0);
    ObjectRecord* p = &object_pool[OBJECT_LAYER_FIRST[3]];
    run_object(p, 2);
    double x = p->x;
    // The elevator is freed and updated by hand. Over the next three frames, the piece keeps the x
    // it last had.
    e->state = STATE_FREE;
    update_object(e, SLOT);
    run_object(p, 3);
    EXPECT_DOUBLE_EQ(p->x, x);
}

// ---------------------------------------------------------------- terrain

TEST_F(Area40, TerrainSinksInWaveSixAndRisesFrom3264WhenEnemiesAreGone)
{
    place_player(0.0, 0.0);
    // Set-up adds 16 to x and 48 to y.
    ObjectRecord* t = start(SLOT, TERRAIN, 500.0, 2000.0);
    EXPECT_DOUBLE_EQ(t->x, 516.0);
    EXPECT_DOUBLE_EQ(t->y, 2048.0);
    EXPECT_EQ(t->hp, SOLID_OBJECT_HP);
    EXPECT_EQ(t->map_up, 60);
    EXPECT_EQ(t->map_down, 64);

    // Enemies being about does not sink the terrain in wave 1; it waits until spawn_wave is 6.
    children_alive = 2;  // enemies about, but not in wave 6
    run_object(t, 5);
    EXPECT_EQ(t->phase, 0);

    spawn_wave = 6;
    run_object(t, 1);
    EXPECT_EQ(t->phase, 1);
    run_object(t, 3);
    // Three frames into the sink, vy has reached 0.3.
    EXPECT_NEAR(t->vy, 0.3, 1e-9);
    run_object(t, 1);
    // Once off the view it is parked at y 4800.
    EXPECT_DOUBLE_EQ(t->y, 4800.0);  // off the view: parked

    children_alive = 0;
    // With no enemies left, it jumps to 3264 and rises back to 2048 in phase 3. After that, newly
    // counted enemies leave it where it is.
    run_object(t, 1);
    EXPECT_EQ(t->phase, 2);
    EXPECT_DOUBLE_EQ(t->y, 3264.0);
    run_object(t, 1000);
    EXPECT_EQ(t->phase, 3);
    EXPECT_DOUBLE_EQ(t->y, 2048.0);
    children_alive = 3;
    run_object(t, 10);
    EXPECT_DOUBLE_EQ(t->y, 2048.0);
}

TEST_F(Area40, TerrainSinksForItsOwnChild)
{
    place_player(0.0, 0.0);
    ObjectRecord* t = start(SLOT, TERRAIN, 500.0, 100.0);
    // With children_alive at 0, a child whose parent_id is the terrain's slot is enough to make it
    // sink in wave 1.
    ObjectRecord* child = make_object(SLOT + 1, 400.0, 100.0);
    child->parent_id = (int16_t)SLOT;
    raise_object_high_water(SLOT + 1, 0);
    run_object(t, 1);
    EXPECT_EQ(t->phase, 1);
}

// ---------------------------------------------------------------- boss

class Area40Boss : public Area40 {
protected:
    ObjectRecord* boss = nullptr;
    void SetUp() override
    {
        Area40::SetUp();
        place_player(7300.0, 3000.0);
        view_offset_x = -7500.0;
        view_offset_y = -2600.0;
        boss = start(SLOT, BOSS, 100.0, 100.0);
    }
    // Gun j's part record, found through the boss's list_a.
    PartRecord* gun(int j) { return &part_pool[boss->list_a[j]]; }
    void destroy_guns(std::initializer_list<int> guns)
    {
        // Setting STATE_DYING is how these tests take a gun out; the boss notices it on its own
        // later frames.
        for (int j : guns) gun(j)->state = STATE_DYING;
    }
};

TEST_F(Area40Boss, SetUpMovesToTheStartWithTenGuns)
{
    // Set-up moves the boss to (7744, 2784), whatever its spawn point, with ten guns in list_a.
    EXPECT_DOUBLE_EQ(boss->x, 7744.0);
    EXPECT_DOUBLE_EQ(boss->y, 2784.0);
    EXPECT_EQ(boss->hp, 6900);
    EXPECT_EQ(boss->score, 8300);
    EXPECT_EQ(boss->hit_r[10], 22);
    EXPECT_EQ(boss->hit_dy[10], 0);
    EXPECT_EQ(boss->hit_dx[0], 138);
    EXPECT_EQ(boss->hit_r[11], -1);
    EXPECT_EQ(boss->list_a_count, 10);
    run_object(boss, 1);
    for (int j = 0; j < 10; j++) {
        EXPECT_EQ(gun(j)->state, STATE_ACTIVE);
        EXPECT_EQ(gun(j)->hp, 1600);
        // The guns sit 32 px apart, gun 0 at x − 144 and gun 9 at x + 144, all at angle 256 and
        // with 1600 hp each.
        EXPECT_DOUBLE_EQ(gun(j)->x, 7744.0 - 144.0 + 32.0 * j);
        EXPECT_DOUBLE_EQ(gun(j)->angle, 256.0);
    }
}

TEST_F(Area40Boss, EntersThenPatrolsAtTheCruisingSpeedOfItsGuns)
{
    // 448 px at 5.6 a frame is 80 frames, but step only goes from 0 to 1 on the 81st frame, at x
    // 7744 − 448 = 7296.
    run_object(boss, 80);  // 448 px at 5.6, a frame late (last frame's speed)
    EXPECT_EQ(boss->step, 0);
    run_object(boss, 1);
    EXPECT_NEAR(boss->x, 7296.0, 1e-6);
    EXPECT_EQ(boss->step, 1);
    run_object(boss, 200);
    // Patrolling leaves y at 2784.
    EXPECT_DOUBLE_EQ(boss->y, 2784.0);
    // It turned at the player's side and comes back right.
    int seen_right = 0;
    for (int i = 0; i < 600; i++) {
        run_object(boss, 1);
        if (boss->step == 3) seen_right++;
        // While patrolling and turning, the speed never goes above 5.6.
        EXPECT_LE(boss->aux_d0, 5.6);
    }
    EXPECT_GT(seen_right, 0);
    EXPECT_DOUBLE_EQ(boss->aux_d2, 1.6);
    // With nine guns lost, aux_d2 rises from 1.6 to 3.76 within two frames and counter_b becomes
    // 11.
    destroy_guns({0, 1, 2, 3, 4, 5, 6, 7, 8});
    run_object(boss, 2);
    EXPECT_NEAR(boss->aux_d2, 3.76, 1e-9);
    EXPECT_EQ(boss->counter_b, 11);
}

TEST_F(Area40Boss, GunsFireRightToLeftAtTheScaledInterval)
{
    // 20 frames scaled by entry 1: normal on the blended row, factor 1858: 37.
    const int32_t interval = 37;
    // After 36 frames, gun 9 has not started and no bullet exists.
    run_object(boss, interval - 1);
    EXPECT_EQ(gun(9)->aux_s1, 0);
    EXPECT_EQ(boss->phase, 0);
    for (const EnemyBulletRecord& b : enemy_bullet_pool) EXPECT_EQ(b.state, STATE_FREE);
    run_object(boss, 1);  // gun 9 starts its burst and fires at once (trigger 2)
    EXPECT_EQ(boss->phase, 1);
    EXPECT_EQ(gun(9)->aux_s1, 2);
    EXPECT_EQ(gun(8)->aux_s1, 0);
    // Twelve more frames finish gun 9's burst: three kind-3 shots, all at angle 256, with its
    // trigger back at 0.
    run_object(boss, 12);
    int32_t shots = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != STATE_FREE && b.kind == 3) {
            shots++;
            EXPECT_EQ(b.angle, 256);
        }
    EXPECT_EQ(shots, 3);
    EXPECT_EQ(gun(9)->aux_s1, 0);
}

// A cycle of 24 steps, one every interval: guns 9 down to 0, back up from 1
// to 9, then five steps of rest before gun 9 again.
TEST_F(Area40Boss, GunsStartInASweepLeftThenBackRight)
{
    const int32_t interval = 37;   // as above
    // Each start is recorded at the frame, counted from 1, on which a gun's aux_s1 turns non-zero.
    struct Start { int32_t frame, gun; };
    std::vector<Start> starts, expected;
    const int32_t order[] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Start k of the first 19 comes at interval × (k + 1). After five idle steps, gun 9 starts
    // again at interval × 25.
    for (int32_t k = 0; k < 19; k++) expected.push_back({interval * (k + 1), order[k]});
    expected.push_back({interval * 25, 9});
    for (int32_t f = 1; f <= interval * 25; f++) {
        int16_t was[10];
        for (int j = 0; j < 10; j++) was[j] = gun(j)->aux_s1;
        run_object(boss, 1);
        for (int j = 0; j < 10; j++)
            if (was[j] == 0 && gun(j)->aux_s1 != 0) starts.push_back({f, j});
    }
    ASSERT_EQ(starts.size(), expected.size());
    for (size_t i = 0; i < starts.size(); i++) {
        EXPECT_EQ(starts[i].frame, expected[i].frame) << "start " << i;
        EXPECT_EQ(starts[i].gun, expected[i].gun) << "start " << i;
    }
}

TEST_F(Area40Boss, NoBulletsWhileTheAreaIsCleared)
{
    area_cleared = 1;
    // Seventy frames cover the first gun's start at frame 37 and its burst, yet no bullet appears.
    run_object(boss, 70);
    for (const EnemyBulletRecord& b : enemy_bullet_pool) EXPECT_EQ(b.state, STATE_FREE);
}

TEST_F(Area40Boss, DronesComeOncePerThreshold)
{
    struct Case {
        std::initializer_list<int> first, second;
        int pairs_after_first, pairs_after_second;
        bool cleared;
    };
    // Each case takes guns out in two batches; the comments give the intact-gun counts. Going from
    // 7 to 2 in one batch brings a single pair, not two.
    const Case cases[] = {
        {{3, 4, 5, 6}, {0, 1, 2, 7}, 1, 2, false},     // 10 -> 6, then 6 -> 2
        {{0, 1, 2}, {3, 4, 5, 6, 7}, 0, 1, false},     // 10 -> 7 (none), 7 -> 2 (one pair)
        {{3, 4, 5, 6}, {0, 1, 2, 7}, 0, 0, true},      // cleared: none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pairs " << c.pairs_after_first << " then "
                                        << c.pairs_after_second << (c.cleared ? ", cleared" : ""));
        // SetUp runs again so that each case has a fresh boss.
        SetUp();
        area_cleared = c.cleared;
        // Three frames run first so the guns are active before any of them is taken out.
        run_object(boss, 3);
        destroy_guns(c.first);
        run_object(boss, 3);
        EXPECT_EQ(count_objects(DRONE, OBJECT_LAYER_FIRST[2], OBJECT_LAYER_FIRST[3]), 2 * c.pairs_after_first);
        if (c.pairs_after_first == 1) {
            // In the first pair, one drone sits at x 6752 and the other, in slot 289, at 7360.
            // Both are at y 3168, with angle 768, and not counted in children_alive.
            ObjectRecord* d = &object_pool[OBJECT_LAYER_FIRST[2]];
            EXPECT_DOUBLE_EQ(d->x, 6752.0);
            EXPECT_DOUBLE_EQ(object_pool[289].x, 7360.0);
            EXPECT_DOUBLE_EQ(d->y, 3168.0);
            EXPECT_EQ(d->angle, 768);
            EXPECT_EQ(d->counted, 0);
        }
        destroy_guns(c.second);
        run_object(boss, 3);
        EXPECT_EQ(count_objects(DRONE, OBJECT_LAYER_FIRST[2], OBJECT_LAYER_FIRST[3]), 2 * c.pairs_after_second);
    }
}

TEST_F(Area40Boss, LastGunLostMakesItFallCrashAndEndTheFight)
{
    // The boss counts as one live enemy, so the end of the fight can be seen in children_alive.
    boss->counted = 1;
    children_alive = 1;
    scroll_unlock_direction = -1;
    boss_defeated = boss_cleanup = 0;
    goal_zone_left = goal_zone_right = 0;
    run_object(boss, 100);
    destroy_guns({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // With no intact gun left, the body goes to STATE_DYING and then to state 4, the fall, with a
    // cull margin of 320.
    run_object(boss, 1);  // the body counts no intact gun
    EXPECT_EQ(boss->state, STATE_DYING);
    run_object(boss, 1);
    EXPECT_EQ(boss->state, 4);
    EXPECT_DOUBLE_EQ(boss->cull_margin, 320.0);
    // The fall gets at most 200 frames to reach state 5.
    int frames = 0;
    while (boss->state == 4 && frames < 200) {
        run_object(boss, 1);
        frames++;
    }
    EXPECT_EQ(boss->state, 5);
    // After the crash the boss is hidden (frame −1), at or below y 3232, with a shake of 16.
    EXPECT_EQ(boss->frame, -1);
    EXPECT_GE(boss->y, 3232.0);
    EXPECT_EQ(shake_length, 16);
    // The crash raised the end of the fight; with no counted object left the
    // way opened at once (the goal zone is the whole map).
    EXPECT_EQ(children_alive, 0);
    EXPECT_EQ(boss_defeated, 1);
    EXPECT_EQ(boss_cleanup, 1);
    EXPECT_EQ(scroll_unlock_direction, 0);
    EXPECT_EQ(goal_zone_right, 32 * MAP_MAX_COLUMNS);
    // Two more frames free the boss, and children_alive stays at 0.
    run_object(boss, 2);
    EXPECT_EQ(boss->state, STATE_FREE);
    EXPECT_EQ(children_alive, 0);
}

// ---------------------------------------------------------------- timetable

constexpr int32_t TIMETABLE = 31, EVADER = 9;

// Runs the timetable frame by frame and notes the frame (of its active life)
// of each evasive and diving drone it places; the drones are freed at once
// so that they do not run.
struct Sent {
    // The frames of the run on which evasive and diving drones appeared.
    std::vector<int32_t> evaders, divers;
    // The frame on which the timetable freed itself, or -1 if it never did.
    int32_t ended_at = -1;
    int32_t divers_placed_wrong = 0;   // off the band or the height
    int32_t divers_right_of_middle = 0, divers_left_of_middle = 0;
    int32_t arrows_placed_wrong = 0;   // not 112 below pointing up
};

// Updates the timetable up to frames times, stopping once it is no longer active.
Sent run_timetable(ObjectRecord* t, int32_t frames)
{
    Sent sent;
    for (int32_t n = 0; n < frames && t->state == STATE_ACTIVE; n++) {
        update_object(t, t->slot);
        // New drones show up as STATE_NEW in layer 2. Each one is recorded and freed on the same
        // frame, and a counted one gives its count back, so children_alive reflects only the
        // timetable and any boss.
        for (int32_t s = OBJECT_LAYER_FIRST[2]; s < OBJECT_LAYER_FIRST[3]; s++) {
            ObjectRecord* o = &object_pool[s];
            if (o->state != STATE_NEW) continue;
            if (o->kind == EVADER) sent.evaders.push_back(n);
            if (o->kind == DRONE) {
                sent.divers.push_back(n);
                // Diving drones come 64 either side of the timetable, at
                // the top of the shaft.
                double dx = o->x - t->x;
                // The allowed dx is −64 to 63, and the y must be exactly 3168.
                if (dx < -64 || dx > 63 || o->y != 3168.0) sent.divers_placed_wrong++;
                if (dx > 32) sent.divers_right_of_middle++;
                if (dx < -32) sent.divers_left_of_middle++;
            }
            if (o->kind == EVADER || o->kind == DRONE) {
                if (o->counted) children_alive--;
                o->state = STATE_FREE;
            }
        }
        // Every live info indicator must be a danger arrow at the timetable's x, 112 px below it,
        // at angle 768. Each one is cleared once checked, so the next frame sees only new arrows.
        for (InfoIndicatorRecord& i : info_indicators) {
            if (i.state == 0) continue;
            if (i.kind != INFO_DANGER || i.x != t->x || i.y != t->y + 112.0 || i.angle != 768)
                sent.arrows_placed_wrong++;
            i.state = 0;
        }
        if (t->state == STATE_FREE) sent.ended_at = n;
    }
    return sent;
}

TEST_F(Area40, TimetableVariantsSendTheirDronesOnTheirBeats)
{
    struct Case {
        int16_t variant, difficulty;
        std::vector<int32_t> evaders, divers;
        int32_t ended_at;
    };
    // Evaders come every 100 frames and divers every 80. Variant 1 on hard sends no divers; at 580
    // it places the boss and ends at 581.
    const Case cases[] = {
        {0, DIFFICULTY_HARD, {60, 160, 260, 360}, {239, 319, 399, 479, 559}, 560},
        {1, DIFFICULTY_NORMAL, {110, 210, 310, 410}, {279, 359, 439, 519}, 580},
        {1, DIFFICULTY_HARD, {110, 210, 310, 410}, {}, 581},  // the boss at 580, then the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << ", difficulty "
                                        << c.difficulty);
        SetUp();
        difficulty = c.difficulty;
        ObjectRecord* t = start(SLOT, TIMETABLE, 2000.0, 1000.0, c.variant);
        // From its set-up, the timetable counts itself as one live enemy and is hidden (frame −1).
        EXPECT_EQ(children_alive, 1);
        EXPECT_EQ(t->frame, -1);
        Sent sent = run_timetable(t, 700);
        EXPECT_EQ(sent.evaders, c.evaders) << c.variant << " " << c.difficulty;
        EXPECT_EQ(sent.divers, c.divers) << c.variant << " " << c.difficulty;
        EXPECT_EQ(sent.ended_at, c.ended_at) << c.variant << " " << c.difficulty;
        EXPECT_EQ(sent.divers_placed_wrong, 0) << "diving drones' places";
        EXPECT_EQ(sent.arrows_placed_wrong, 0) << "warning arrows' places";
        bool boss = count_objects(BOSS, OBJECT_LAYER_FIRST[2], OBJECT_LAYER_FIRST[3]) == 1;
        // A boss exists only in the case that ends at 581, and it then holds the one count left.
        EXPECT_EQ(boss, c.ended_at == 581);
        EXPECT_EQ(children_alive, boss ? 1 : 0);
    }
    // Over a long timetable the diving drones come from both sides.
    SetUp();
    difficulty = DIFFICULTY_NORMAL;
    Sent sent;
    // Four runs back to back add up the counts of divers on each side of the timetable.
    for (int32_t k = 0; k < 4; k++) {
        Sent more = run_timetable(start(SLOT, TIMETABLE, 2000.0, 1000.0, 0), 700);
        sent.divers_left_of_middle += more.divers_left_of_middle;
        sent.divers_right_of_middle += more.divers_right_of_middle;
    }
    EXPECT_GT(sent.divers_left_of_middle, 0) << "diving drones left of the timetable";
    EXPECT_GT(sent.divers_right_of_middle, 0) << "diving drones right of the timetable";
}

TEST_F(Area40, TimetableBossWaitsForTheOtherEnemiesAndNotAfterTheClear)
{
    difficulty = DIFFICULTY_INSANE;
    ObjectRecord* t = start(SLOT, TIMETABLE, 2000.0, 1000.0, 1);
    // After 580 frames, variant 1 has reached the boss point with the timetable still active.
    run_timetable(t, 580);
    ASSERT_EQ(t->state, STATE_ACTIVE);
    // One more counted enemy holds the boss back: 50 frames pass with no boss and the timetable
    // still waiting.
    children_alive++;  // another counted enemy is still about
    run_timetable(t, 50);
    EXPECT_EQ(count_objects(BOSS, OBJECT_LAYER_FIRST[2], OBJECT_LAYER_FIRST[3]), 0);
    EXPECT_EQ(t->state, STATE_ACTIVE);
    children_alive--;
    // With the count back to normal but the area cleared, the timetable ends on its second frame
    // (n 1). It places no boss and gives back its own count.
    area_cleared = 1;
    Sent sent = run_timetable(t, 5);
    EXPECT_EQ(sent.ended_at, 1);
    EXPECT_EQ(count_objects(BOSS, OBJECT_LAYER_FIRST[2], OBJECT_LAYER_FIRST[3]), 0);
    EXPECT_EQ(children_alive, 0);
}

TEST_F(Area40, TimetableSendsNothingOnceTheAreaIsCleared)
{
    area_cleared = 1;
    ObjectRecord* t = start(SLOT, TIMETABLE, 2000.0, 1000.0, 0);
    Sent sent = run_timetable(t, 700);
    EXPECT_TRUE(sent.evaders.empty());
    EXPECT_TRUE(sent.divers.empty());
    // Clearing stops the drones but not the timetable's clock: variant 0 still ends at 560.
    EXPECT_EQ(sent.ended_at, 560);
    EXPECT_EQ(children_alive, 0);
}

// ---------------------------------------------------------------- evasive drone

constexpr int32_t AREA_EVADER = 25;

TEST_F(Area40, EvasiveDroneStartsTowardThePlayersSideAndIsNeverCulled)
{
    view_offset_x = -700.0;
    view_offset_y = -800.0;
    struct Case {
        double player_x;
        double heading;
    };
    // A player to the left of the drone (800 against 1000) gives heading 640; a player to the
    // right (1200) gives 128.
    for (const Case& c : {Case{800.0, 640.0}, Case{1200.0, 128.0}}) {
        place_player(c.player_x, 1100.0);
        ObjectRecord* d = start(SLOT, AREA_EVADER, 1000.0, 1000.0);
        EXPECT_EQ(d->state, STATE_ACTIVE);
        EXPECT_DOUBLE_EQ(d->angle_f, c.heading);
        EXPECT_DOUBLE_EQ(d->cull_margin, -1.0);
        d->state = STATE_FREE;
        update_object(d, SLOT);
    }
}

TEST_F(Area40, EvasiveDroneBrakesAfter1600FramesChargesAndLeavesTheView)
{
    view_offset_x = -700.0;
    view_offset_y = -800.0;
    place_player(800.0, 1100.0);
    ObjectRecord* d = start(SLOT, AREA_EVADER, 1000.0, 1000.0);
    run_object(d, 20);
    EXPECT_LT(d->step, 10);
    // ticks at 1600: the next frame still has no brake, and the one after that enters step 10.
    d->ticks = 1600;  // its patience lasts 1600 frames: it brakes on the next
    run_object(d, 1);
    EXPECT_LT(d->step, 10);
    run_object(d, 1);
    EXPECT_EQ(d->step, 10);
    int frames = 0;
    // Braking lasts under 200 frames and ends in step 11, the charge.
    while (d->step == 10 && frames < 200) {
        run_object(d, 1);
        frames++;
    }
    ASSERT_EQ(d->step, 11);
    // A heading between 256 and 512 points down and to the left, toward the player at (800, 1100).
    EXPECT_GT(d->angle_f, 256.0);  // down and to the left, at the player
    EXPECT_LT(d->angle_f, 512.0);
    double heading = d->angle_f;
    // The heading stays fixed during the charge while the speed climbs toward 4.8.
    run_object(d, 30);
    EXPECT_DOUBLE_EQ(d->angle_f, heading);
    EXPECT_GT(d->aux_d0, 0.0);
    EXPECT_LE(d->aux_d0, 4.8);
    run_object(d, 20);  // up to its charging speed, 0.1 a frame
    EXPECT_EQ(d->state, STATE_ACTIVE);
    EXPECT_NEAR(d->aux_d0, 4.8, 1e-9);
    // Far off the view it is freed within two frames, despite its cull margin of −1.
    view_offset_x = -5000.0;  // the drone is now far off the view
    run_object(d, 2);
    EXPECT_EQ(d->state, STATE_FREE);
}

TEST_F(Area40, DronesInTheSlidingElevatorsSpaceAreSentOut)
{
    view_offset_x = -700.0;
    view_offset_y = -800.0;
    place_player(800.0, 1100.0);
    struct Case {
        double y, right_edge;
        double speed, heading;  // -1: not moved out
    };
    // Each case publishes an elevator with right edge right_edge, top 1050 and bottom 1386. A
    // drone at x 1000 inside that space is pushed out at 1.6: up (768) just above the top, and to
    // the right (0) in the shaft below.
    const Case cases[] = {
        {1040.0, 1100.0, 1.6, 768.0},  // above the platform's top
        {1200.0, 1100.0, 1.6, 0.0},    // in the shaft below it
        {1200.0, 0.0, -1.0, -1.0},     // the elevator has stopped
        {1200.0, 900.0, -1.0, -1.0},   // right of the platform
        {1000.0, 1100.0, -1.0, -1.0},  // well above it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drone at y " << c.y << ", elevator's right edge "
                                        << c.right_edge);
        ObjectRecord* d = start(SLOT, AREA_EVADER, 1000.0, c.y);
        area_scratch_a[0] = c.right_edge;
        area_scratch_a[1] = 1050.0;
        area_scratch_b[0] = 1386.0;
        run_object(d, 1);
        if (c.speed > 0) {
            EXPECT_DOUBLE_EQ(d->aux_d0, c.speed) << c.y;
            EXPECT_DOUBLE_EQ(d->angle_f, c.heading) << c.y;
        } else {
            // A drone that is not moved out is checked only by having a speed other than 1.6.
            EXPECT_NE(d->aux_d0, 1.6) << c.y << " " << c.right_edge;
        }
        d->state = STATE_FREE;
        update_object(d, SLOT);
    }
    area_scratch_a[0] = area_scratch_a[1] = area_scratch_b[0] = 0.0;
}

// ---------------------------------------------------------------- diving drone

struct DiverCase {
    int32_t slot;
    int16_t wave;
    double player_x;
    double side, heading;
};

TEST_F(Area40, DivingDroneSetUpTakesItsSideFromItsSlotAndItsHeadingFromThePlayer)
{
    // Slot 300 gets side +60 and slot 301 gets −60. The player's side sets the heading (640 for
    // left, 128 for right), except in wave 6, where it is 768.
    const DiverCase cases[] = {
        {300, 1, 400.0, 60.0, 640.0},
        {301, 1, 900.0, -60.0, 128.0},
        {300, 6, 400.0, 60.0, 768.0},
    };
    for (const DiverCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << ", wave " << c.wave);
        spawn_wave = c.wave;
        place_player(c.player_x, 240.0);
        ObjectRecord* d = start(c.slot, DRONE, 640.0, 60.0);
        EXPECT_EQ(d->state, STATE_ACTIVE);
        EXPECT_EQ(d->hp, 64);
        EXPECT_EQ(d->score, 800);
        EXPECT_DOUBLE_EQ(d->aux_d1, c.side);
        EXPECT_DOUBLE_EQ(d->angle_f, c.heading);
        // The approach speed aux_d2 is drawn between 5 and 7.
        EXPECT_GE(d->aux_d2, 5.0);
        EXPECT_LE(d->aux_d2, 7.0);
        EXPECT_EQ(d->angle, 768);
        ASSERT_GE(d->list_a[0], 0);
        ASSERT_GE(d->list_b[0], 0);
        // list_a[0] holds the flame part, and list_b[0] holds the lamp, a part of kind 21.
        EXPECT_EQ(part_pool[d->list_b[0]].kind, 21);
        d->state = STATE_FREE;
        update_object(d, c.slot);
    }
}

TEST_F(Area40, DivingDroneHoversAimsDivesAndBlowsUpOnTheFloor)
{
    // Solid row 20 puts the floor's top at 20 × 32 = 640.
    fill_row(20, 0, 60, 1);  // the floor's top at y 640
    view_offset_y = -300.0;
    place_player(600.0, 620.0);
    ObjectRecord* d = start(SLOT, DRONE, 640.0, 600.0);
    PartRecord* flame = &part_pool[d->list_a[0]];
    PartRecord* lamp = &part_pool[d->list_b[0]];
    // These record the first frames of the hover (counter_b 1), the aim (step 1) and the dive
    // (step 2).
    int hovered_at = -1, aimed_at = -1, dived_at = -1, n = 0;
    for (; n < 1500 && d->state != STATE_FREE; n++) {
        run_object(d, 1);
        if (hovered_at < 0 && d->counter_b == 1) hovered_at = n;
        if (aimed_at < 0 && d->step == 1) {
            aimed_at = n;
            // Aiming makes the drone harmful on contact, lights the lamp and leaves the flame
            // unbent.
            EXPECT_EQ(d->contact_damage, 1);
            EXPECT_GT(lamp->blend_param, 0);  // lit, and brightening by itself
            EXPECT_EQ(flame->bend, 0);
        }
        if (dived_at < 0 && d->step == 2) {
            dived_at = n;
            // Diving bends the flame and sets angle to the aimed counter_a.
            EXPECT_EQ(flame->bend, 1);
            EXPECT_EQ(d->angle, d->counter_a);
        }
        if (d->step == 0) {
            // On every frame in step 0, the lamp is dark.
            EXPECT_EQ(lamp->blend_param, 0);
        }
    }
    EXPECT_GE(hovered_at, 0);
    // The player is out of reach: it waits out its 320 frames in step 0.
    EXPECT_GT(aimed_at, hovered_at);
    EXPECT_GE(aimed_at, 320);
    EXPECT_GT(dived_at, aimed_at);
    EXPECT_EQ(d->state, STATE_FREE);
    // Hitting the floor leaves one kind-3 shot and a shake of 4.
    EXPECT_EQ(count_enemy_shots(3), 1);
    EXPECT_EQ(shake_length, 4);
}

TEST_F(Area40, ClearedAreaKeepsTheDivingDroneHoveringUntilItsPatienceRunsOut)
{
    place_player(600.0, 240.0);
    ObjectRecord* d = start(SLOT, DRONE, 640.0, 60.0);
    area_cleared = 1;
    // Six hundred frames in a cleared area leave it hovering in step 0, hittable only by shots.
    run_object(d, 600);
    EXPECT_EQ(d->step, 0);
    EXPECT_EQ(d->counter_b, 1);
    EXPECT_EQ(d->hit_mode, HIT_SHOT_ONLY);
    // Patience is read from ticks: at 1600 the next frame still hovers, and the one after that
    // aims.
    d->ticks = 1600;
    run_object(d, 1);
    EXPECT_EQ(d->step, 0);
    run_object(d, 1);  // frame 1601: its patience is out
    EXPECT_EQ(d->step, 1);
}

TEST_F(Area40, DivingDroneBouncesOffAWallButDiesOnItWhenDiving)
{
    // A solid column 22 makes a wall from x 704 (22 × 32).
    for (int r = 0; r < 30; r++) put_tile(22, r, 1);  // a wall from x 704
    view_offset_y = -300.0;
    place_player(400.0, 620.0);
    for (int16_t diving = 0; diving <= 1; diving++) {
        // Starting at 680 and moving right (angle 0) at 4, it reaches the wall within four frames.
        ObjectRecord* d = start(SLOT, DRONE, 680.0, 500.0);
        d->angle_f = 0.0;
        d->aux_d0 = 4.0;
        // Diving state is set by hand: step 2, harmful on contact, aimed at angle 0.
        if (diving) {
            d->step = 2;
            d->contact_damage = 1;
            d->counter_a = 0;
            d->angle = 0;
        }
        run_object(d, 4);
        if (diving) {
            // Diving into the wall, it blows up as it would on the floor, leaving one kind-3 shot.
            EXPECT_EQ(d->state, STATE_FREE);
            EXPECT_EQ(count_enemy_shots(3), 1);
        } else {
            EXPECT_EQ(d->state, STATE_ACTIVE);
            // When not diving, it stays left of 704 − 16 and is turned back toward the left.
            EXPECT_LT(d->x, 704.0 - 16.0 + 1e-9);
            EXPECT_GT(d->angle_f, 256.0);  // reflected back toward the left
            EXPECT_LT(d->angle_f, 768.0);
            d->state = STATE_FREE;
            update_object(d, SLOT);
        }
    }
}

// The timetable gives back its own count only by itself: the view's culls
// must not free it, and a boss that finds no slot must not be counted.
TEST_F(Area40, TimetableSurvivesTheCullsAndCountsOnlyABossThatWasPlaced)
{
    ObjectRecord* t = start(SLOT, TIMETABLE, 2000.0, 1000.0, 0);
    // Five frames with the view far away and a cull wave running still leave the timetable active.
    view_offset_x = -9000.0;
    cull_wave = 10;
    run_object(t, 5);
    EXPECT_EQ(t->state, STATE_ACTIVE);
    // The cull wave is reset before SetUp runs again.
    cull_wave = -1;
    SetUp();
    difficulty = DIFFICULTY_HARD;
    t = start(370, TIMETABLE, 2000.0, 1000.0, 1);
    run_timetable(t, 580);
    // Every free layer-2 slot below layer2_reserve is filled with a kind-0 object, so the boss
    // finds no slot.
    for (int32_t s = OBJECT_LAYER_FIRST[2]; s < layer2_reserve; s++)
        if (object_pool[s].state == STATE_FREE) make_object(s, 0.0, 0.0)->kind = 0;
    run_timetable(t, 3);
    // The timetable ends anyway, and children_alive drops to 0: its own count is given back and no
    // boss is counted.
    EXPECT_EQ(t->state, STATE_FREE);
    EXPECT_EQ(children_alive, 0);
}

// Before it commits, the diver speeds up 0.05 a frame toward its approach
// speed; hovering, it bobs at 0.02 a frame between -0.8 and 0.8; it aims
// once more than 320 frames have passed in the hover.
TEST_F(Area40, DivingDroneApproachesBobsAndWaitsOutItsHover)
{
    place_player(600.0, 240.0);
    // Started off the view at x 2000, it has not committed (counter_c 0) and speeds up from 4.0 by
    // 0.05 a frame.
    ObjectRecord* d = start(SLOT, DRONE, 2000.0, 60.0);  // off the view
    ASSERT_GE(d->aux_d2, 5.0);
    run_object(d, 10);
    EXPECT_EQ(d->counter_c, 0);
    EXPECT_NEAR(d->aux_d0, 4.0 + 10 * 0.05, 1e-9);
    d->state = STATE_FREE;
    update_object(d, SLOT);

    d = start(SLOT, DRONE, 640.0, 60.0);
    // The hover is forced by hand: committed, hovering, bobbing with walk_mode 0 from a
    // standstill, heading up.
    d->counter_c = 1;
    d->counter_b = 1;
    d->walk_mode = 0;
    d->aux_d0 = 0.0;
    d->angle_f = 768.0;
    run_object(d);
    // The bob speed rises 0.02 a frame. Forty frames reach 0.8, where walk_mode flips to 1, and
    // the next frame drops to 0.78.
    EXPECT_NEAR(d->aux_d0, 0.02, 1e-9);
    run_object(d, 39);
    EXPECT_NEAR(d->aux_d0, 0.8, 1e-9);
    EXPECT_EQ(d->walk_mode, 1);
    run_object(d);
    EXPECT_NEAR(d->aux_d0, 0.78, 1e-9);

    // phase counts the hover frames. Reaching 320 does not aim yet; the frame after does.
    d->phase = 319;
    run_object(d);
    EXPECT_EQ(d->phase, 320);
    EXPECT_EQ(d->step, 0);
    run_object(d);
    EXPECT_EQ(d->step, 1);
}

}  // namespace
