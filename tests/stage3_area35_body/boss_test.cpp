// The area-35 walking boss and its legs, run through update_object: the
// set-up, the intro (rise, crouch, leap, fall, squat), the walk between its
// six targets, the weapon cycle and gun salvos, the push direction between
// the near legs, the leg shading and shielding, and the wreck that ends the
// area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/camera.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "enemies/stage3/area35.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/walker_bosses_world.h"
#include "support/world.h"

namespace {

constexpr int32_t BOSS_SLOT = 400;
constexpr int32_t FLOOR_ROW = 18;  // ground at y 576
constexpr double GROUND = 576.0;
constexpr double SPAWN_X = 1296.0;
constexpr double SPAWN_Y = 832.0;  // the set-up lifts the body to y 560
constexpr int32_t MID = 1280;      // middle of the scroll limits
constexpr int32_t STAND_IN = 2000; // parts with no routine, set by the tests

ObjectRecord* start_boss(double player_at = 600.0)
{
    reset_walker_world(35, FLOOR_ROW, 0.0, player_at);
    standard_set = 2;
    area_cleared = 0;
    scroll_limit_left = 0;
    scroll_limit_right = 2 * MID;
    game_srand(1);
    ObjectRecord* boss = spawn_at(BOSS_SLOT, AREA35_BOSS, SPAWN_X, SPAWN_Y, 0);
    run_walker_frame();
    return boss;
}

// Runs frames until the boss's phase is the given one (at most limit, and
// a failure naming the phase when it never comes); the frames run.
int32_t run_until_phase(ObjectRecord* boss, int16_t phase, int32_t limit = 1000)
{
    int32_t n = 0;
    while (boss->step != phase && n < limit) {
        run_walker_frame();
        n++;
    }
    EXPECT_EQ(boss->step, phase) << "the boss never reached phase " << phase << " in " << limit
                                 << " frames";
    return n;
}

ObjectRecord* boss_in_combat(double player_at = 600.0)
{
    ObjectRecord* boss = start_boss(player_at);
    run_until_phase(boss, 0);
    return boss;
}

// Puts a part with no routine of its own into a list entry, so that the
// body's commands to it stay readable.
PartRecord* stand_in(ObjectRecord* boss, bool list_b, int32_t entry, int32_t n)
{
    PartRecord* p = make_part(STAND_IN + n, boss, boss->x, boss->y);
    p->kind = 34;
    p->hit_mode = HIT_NEITHER;
    (list_b ? boss->list_b : boss->list_a)[entry] = (int16_t)(STAND_IN + n);
    return p;
}

int32_t count_objects(int32_t kind, int32_t first, int32_t end)
{
    int32_t n = 0;
    for (int32_t s = first; s < end; s++)
        if (object_pool[s].state != 0 && object_pool[s].kind == kind) n++;
    return n;
}

}  // namespace

TEST(Area35Boss, SetsUpBodyPartsAndBuildings)
{
    ObjectRecord* boss = start_boss();
    EXPECT_EQ(boss->state, STATE_ACTIVE);
    EXPECT_EQ(boss->hp, 0);
    EXPECT_EQ(boss->hit_mode, HIT_NEITHER);
    EXPECT_EQ(boss->x, SPAWN_X - 16);
    EXPECT_EQ(boss->y, SPAWN_Y + 16 - 288);
    EXPECT_EQ(boss->map_down, 288);
    EXPECT_EQ(boss->body_up, 136);
    EXPECT_EQ(boss->push_factor, 0.0);
    EXPECT_EQ(boss->step, AREA35_PHASE_WAIT);
    EXPECT_EQ(boss->bright, 255);
    EXPECT_EQ(final_scene_flag, 1);
    EXPECT_EQ(music_request, 0);
    EXPECT_EQ(area_event_flag, 0);
    ASSERT_EQ(boss->list_a_count, 15);
    ASSERT_EQ(boss->list_b_count, 19);
    const int32_t kinds_a[15] = {24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 25, 28, 28, 29, 21};
    const int32_t kinds_b[19] = {24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
                                 26, 27, 27, 30, 30, 30, 30, 30, 30};
    for (int32_t e = 0; e < 15; e++) EXPECT_EQ(boss_list_a(boss, e)->kind, kinds_a[e]) << e;
    for (int32_t e = 0; e < 19; e++) EXPECT_EQ(boss_list_b(boss, e)->kind, kinds_b[e]) << e;
    // The legs' upper segments keep their mounting angle as their joint's:
    // 256 on the far side, 768 on the near.
    for (int32_t e = 0; e < 6; e++) {
        EXPECT_EQ(boss_list_a(boss, e)->roll_phase, 256) << "A" << e;
        EXPECT_EQ(boss_list_b(boss, e)->roll_phase, 768) << "B" << e;
    }
    // Where the body's own pieces are mounted.
    struct Mount { bool list_b; int32_t entry; double dx, dy; };
    const Mount mounts[] = {
        {false, 10, 0, 0},    {false, 11, -60, 77}, {false, 12, 60, 77},   {false, 13, 0, 84},
        {false, 14, 41, 0},   {true, 10, 0, 56},    {true, 11, -130, -72}, {true, 12, 130, -72},
        {true, 13, -47, 5},   {true, 14, 47, 5},    {true, 15, -33, 18},   {true, 16, 33, 18},
        {true, 17, -22, 28},  {true, 18, 22, 28}};
    for (const Mount& m : mounts) {
        const PartRecord* p = m.list_b ? boss_list_b(boss, m.entry) : boss_list_a(boss, m.entry);
        EXPECT_EQ(p->offset_x, m.dx) << (m.list_b ? "B" : "A") << m.entry;
        EXPECT_EQ(p->offset_y, m.dy) << (m.list_b ? "B" : "A") << m.entry;
    }
    EXPECT_EQ(boss_list_b(boss, 2)->parent, boss_list_b(boss, 1));
    EXPECT_EQ(boss_list_b(boss, 6)->parent, boss_list_b(boss, 8));
    EXPECT_EQ(boss_list_a(boss, AREA35_A_LAMP)->parent, boss_list_a(boss, AREA35_A_LAUNCHER));
    // Three buildings in the normal range of layer 1, in slot order: at
    // (576, 560) leaning to 1023, at (800, 384) and (1024, 544) to 1.
    EXPECT_EQ(count_objects(AREA35_BUILDING, OBJECT_LAYER_FIRST[1], layer1_reserve), 3);
    struct Building { double x, y; int16_t angle; };
    const Building want[3] = {{576, 560, 1023}, {800, 384, 1}, {1024, 544, 1}};
    int32_t n = 0;
    for (int32_t s = OBJECT_LAYER_FIRST[1]; s < layer1_reserve; s++) {
        const ObjectRecord& o = object_pool[s];
        if (o.state == STATE_FREE || o.kind != AREA35_BUILDING) continue;
        ASSERT_LT(n, 3);
        EXPECT_DOUBLE_EQ(o.x, want[n].x) << "building " << n;
        EXPECT_DOUBLE_EQ(o.y, want[n].y) << "building " << n;
        EXPECT_EQ(o.angle, want[n].angle) << "building " << n;
        n++;
    }
}

TEST(Area35Boss, NoBuildingsOnceTheAreaIsCleared)
{
    reset_walker_world(35, FLOOR_ROW, 0.0, 600.0);
    standard_set = 2;
    area_cleared = 1;
    spawn_at(BOSS_SLOT, AREA35_BOSS, SPAWN_X, SPAWN_Y, 0);
    run_walker_frame();
    EXPECT_EQ(count_objects(AREA35_BUILDING, 0, OBJECT_POOL_SIZE), 0);
}

TEST(Area35Boss, IntroRisesCrouchesLeapsAndLandsInTheArena)
{
    ObjectRecord* boss = start_boss(100.0);  // the player far left
    EXPECT_EQ(run_until_phase(boss, AREA35_PHASE_RISE), 96);
    // The first ground piece comes up under the body on the rise's first tick.
    run_walker_frames(2);
    EXPECT_GE(count_objects(AREA35_GROUND_PIECE, OBJECT_LAYER_FIRST[1], OBJECT_LAYER_FIRST[2]), 1);
    run_until_phase(boss, AREA35_PHASE_CROUCH);
    EXPECT_NEAR(boss->y, 478.0, 1e-6) << "the rise brakes 0.1 a frame from y 560";
    int16_t before = boss->body_dy;
    EXPECT_EQ(run_until_phase(boss, AREA35_PHASE_LEAP), 24);
    EXPECT_EQ(boss->body_dy, before + 24);
    EXPECT_EQ(boss->aux_d2, -11.8);
    EXPECT_EQ(final_scene_flag, 1);
    // In the air the leg segments fold toward their leap angles, each image
    // at its own rate: image 0 toward 512 and 1 toward 0 by 6, 2 toward 384
    // and 3 toward 128 by 8, 4 toward 64 and 5 toward 448 by 2, each the
    // short way round (the body does not bob in the air).
    {
        struct Fold { int16_t image; double was, folded; };
        const Fold folds[6] = {{0, 461, 467}, {2, 572, 564}, {4, 326, 324},
                               {1, 51, 45},   {3, 964, 972}, {5, 186, 188}};
        for (int32_t e = 0; e < 6; e++) {
            SCOPED_TRACE(testing::Message() << "segment " << e);
            EXPECT_EQ(boss_list_b(boss, e)->image, folds[e].image);
            EXPECT_DOUBLE_EQ(boss_list_b(boss, e)->angle, folds[e].was);
        }
        run_walker_frame();
        ASSERT_EQ(boss->step, AREA35_PHASE_LEAP);
        for (int32_t e = 0; e < 6; e++)
            EXPECT_DOUBLE_EQ(boss_list_b(boss, e)->angle, folds[e].folded) << "leap fold of segment " << e;
    }
    // The feet's jets burn through the intro, drawn added.
    PartRecord* foot = boss_list_b(boss, 6);
    EXPECT_EQ(foot->blend, 1);
    EXPECT_EQ(foot->blend_param, 255);
    EXPECT_GE(foot->image, 8);
    EXPECT_LE(foot->image, 11);
    bool jet_image[12] = {};
    for (int32_t f = 0; f < 12; f++) {
        run_walker_frames(1);
        ASSERT_GE(foot->image, 8);
        ASSERT_LE(foot->image, 11);
        jet_image[foot->image] = true;
    }
    EXPECT_TRUE(jet_image[8] && jet_image[9] && jet_image[10] && jet_image[11]) << "foot jet images";

    run_until_phase(boss, AREA35_PHASE_FALL);
    EXPECT_EQ(boss->x, MID - 512);  // over the player, but held in the arena
    EXPECT_EQ(boss->bright, 192);
    EXPECT_EQ(final_scene_flag, 0);
    EXPECT_EQ(boss->body_dy, before);

    run_until_phase(boss, AREA35_PHASE_SQUAT);
    EXPECT_EQ(boss->y, GROUND - 288);
    const int16_t landed = boss->body_dy;
    run_until_phase(boss, AREA35_PHASE_RECOVER);
    EXPECT_EQ(boss->body_dy - landed, 112) << "the landing squat, 4.8 braked by 0.1 a frame";
    EXPECT_EQ(shake_length, 64);
    EXPECT_EQ(se_request_count(SE_QUAKE1), 1);
    run_until_phase(boss, 0);
    EXPECT_EQ(boss->phase, 0);
    EXPECT_EQ(foot->image, 12);
}

// Rising, it throws up ground pieces on its ticks (x from the body, angle,
// variant): one under it on tick 1, then pairs further out up to tick 64.
// From y 560 the rise brakes at once and lasts 40 frames; set 120 px deeper
// it rises 30 frames at full speed first and lives to throw them all.
TEST(Area35Boss, RisingItThrowsUpGroundPiecesOnItsTicks)
{
    ObjectRecord* boss = start_boss(100.0);
    run_until_phase(boss, AREA35_PHASE_RISE);
    boss->y += 120.0;
    struct Piece {
        int32_t tick, dx, angle, variant;
        bool operator==(const Piece& o) const
        {
            return tick == o.tick && dx == o.dx && angle == o.angle && variant == o.variant;
        }
    };
    std::vector<Piece> thrown;
    for (int32_t f = 0; f < 200 && boss->step == AREA35_PHASE_RISE; f++) {
        run_walker_frame();
        for (int32_t s = OBJECT_LAYER_FIRST[1]; s < OBJECT_LAYER_FIRST[2]; s++) {
            const ObjectRecord& o = object_pool[s];
            if (o.state != STATE_NEW || o.kind != AREA35_GROUND_PIECE) continue;
            thrown.push_back({boss->ticks - 1, (int32_t)(o.x - boss->x), (int32_t)o.angle_f, o.frame});
        }
    }
    EXPECT_EQ(boss->step, AREA35_PHASE_CROUCH);
    const std::vector<Piece> script = {
        {1, 0, 0, 0},       {8, -96, 448, 1},   {8, 96, 64, 1},     {16, -192, 0, 2},
        {16, 192, 0, 2},    {32, -288, 64, 1},  {32, 288, 448, 1},  {48, -384, 0, 2},
        {48, 384, 0, 2},    {64, -480, 448, 3}, {64, 480, 64, 3}};
    ASSERT_EQ(thrown.size(), script.size());
    for (size_t i = 0; i < script.size(); i++) {
        const Piece& t = thrown[i];
        EXPECT_TRUE(t == script[i]) << "piece " << i << ": tick " << t.tick << ", dx " << t.dx
                                    << ", angle " << t.angle << ", variant " << t.variant;
    }
}

TEST(Area35Legs, ShadeShieldAndSquatWithTheBody)
{
    ObjectRecord* boss = start_boss();
    run_walker_frame();
    PartRecord* far_hip = boss_list_a(boss, 0);
    PartRecord* near_hip = boss_list_b(boss, 0);
    PartRecord* near_third = boss_list_b(boss, 2);
    EXPECT_EQ(far_hip->bright_fixed, 191);
    EXPECT_EQ(near_hip->bright_fixed, 255);
    EXPECT_EQ(near_third->hp, -1);
    EXPECT_EQ(near_third->hit_r[5], 404);
    EXPECT_EQ(near_third->aux_d4, 32.0);
    EXPECT_EQ(near_hip->view_margin, 320.0);
    EXPECT_EQ(boss_list_b(boss, 8)->view_margin, 96.0);
    EXPECT_EQ(near_hip->hit_mode, HIT_NEITHER);  // shots pass while it rises

    run_until_phase(boss, AREA35_PHASE_FALL);
    run_walker_frame();
    EXPECT_EQ(near_hip->hit_mode, HIT_TOUCH_AND_SHOT);
    EXPECT_EQ(far_hip->hit_mode, HIT_NEITHER);

    // During the squat the lower segments hold their height plus 8 and puff
    // dust at once.
    run_until_phase(boss, AREA35_PHASE_SQUAT);
    PartRecord* lower = boss_list_b(boss, 8);
    double held = lower->aux_d1;
    run_walker_frame();
    EXPECT_EQ(lower->y, held + 8.0);
    EXPECT_GE(count_boss_effects(11), 1);

    run_until_phase(boss, 0);
    run_walker_frame();
    EXPECT_EQ(far_hip->bright_fixed, 144);
    EXPECT_EQ(near_hip->bright_fixed, 192);
    EXPECT_EQ(near_hip->hit_mode, HIT_TOUCH_AND_SHOT);
    // Shots meet the near legs but never hurt them.
    EXPECT_EQ(near_third->state, STATE_ACTIVE);
}

// Each leg segment takes the hit circles of its picture (radius, dx, dy),
// dy mirrored on the odd pictures.
TEST(Area35Legs, SegmentsTakeTheCirclesOfTheirPictures)
{
    struct Circles { int32_t count; int16_t c[6][3]; };
    const Circles by_image[8] = {
        {2, {{38, 21, 2}, {33, 91, 3}}},
        {2, {{38, 21, -2}, {33, 91, -3}}},
        {2, {{30, 39, -2}, {30, 100, 19}}},
        {2, {{30, 39, 2}, {30, 100, -19}}},
        {6, {{42, 29, -15}, {34, 93, -18}, {25, 145, -8}, {22, 188, -5}, {16, 223, -3},
             {404, 74, 360}}},
        {6, {{42, 29, 15}, {34, 93, 18}, {25, 145, 8}, {22, 188, 5}, {16, 223, 3},
             {404, 74, -360}}},
        {3, {{24, -8, 8}, {24, -40, 40}, {24, 8, 40}}},
        {3, {{24, 8, 8}, {24, 40, 40}, {24, -8, 40}}},
    };
    ObjectRecord* boss = start_boss();
    run_walker_frame();
    bool seen[8] = {};
    for (int32_t e = 0; e < 10; e++) {
        for (PartRecord* p : {boss_list_a(boss, e), boss_list_b(boss, e)}) {
            ASSERT_EQ(p->kind, 24);
            if (p->image < 0 || p->image > 7) continue;   // the feet have none
            SCOPED_TRACE(testing::Message() << "segment picture " << p->image);
            seen[p->image] = true;
            const Circles& want = by_image[p->image];
            for (int32_t i = 0; i < want.count; i++) {
                EXPECT_EQ(p->hit_r[i], want.c[i][0]) << "circle " << i;
                EXPECT_EQ(p->hit_dx[i], want.c[i][1]) << "circle " << i;
                EXPECT_EQ(p->hit_dy[i], want.c[i][2]) << "circle " << i;
            }
            if (want.count < PART_HIT_CIRCLES) {
                EXPECT_LT(p->hit_r[want.count], 0) << "no more circles";
            }
        }
    }
    for (int32_t image = 0; image < 8; image++)
        EXPECT_TRUE(seen[image]) << "no segment shows picture " << image;
}

TEST(Area35Boss, PushDirectionByTheNearLegs)
{
    ObjectRecord* boss = boss_in_combat();
    PartRecord* left = boss_list_b(boss, AREA35_B_NEAR_LEFT_THIRD);
    PartRecord* right = boss_list_b(boss, AREA35_B_NEAR_RIGHT_THIRD);
    ASSERT_LT(left->x, right->x);
    struct Case {
        double px;
        int16_t expected;
    };
    const Case cases[] = {{left->x - 40.0, 0}, {(left->x + right->x) / 2, 256}, {right->x + 40.0, 512}};
    for (const Case& c : cases) {
        player_x = c.px;
        run_walker_frame();
        EXPECT_EQ(boss->push_dir_mode, c.expected) << c.px;
    }
}

// The six targets, by where the player stands: 384 behind, 384 ahead, on
// the player, the arena's left and right ends, its middle; none leaves the
// 512 px either side of the middle.
TEST(Area35Boss, WalkTargetsCycleAndStayInTheArena)
{
    enum Target { PLAYER_LESS_384, PLAYER_PLUS_384, PLAYER, LEFT_END, RIGHT_END, MIDDLE };
    struct Case {
        double player_at;
        Target expected[6];
    };
    const Case cases[] = {
        {100.0, {LEFT_END, PLAYER_PLUS_384, LEFT_END, LEFT_END, RIGHT_END, MIDDLE}},
        {1200.0, {PLAYER_LESS_384, PLAYER_PLUS_384, PLAYER, LEFT_END, RIGHT_END, MIDDLE}},
        {2400.0, {PLAYER_LESS_384, RIGHT_END, RIGHT_END, LEFT_END, RIGHT_END, MIDDLE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player_at);
        ObjectRecord* boss = boss_in_combat(c.player_at);
        const double p = player_hit_circle_x(0);
        const double at[6] = {p - 384, p + 384, p, MID - 512.0, MID + 512.0, MID};
        for (int32_t k = 0; k < 6; k++) {
            boss->phase = k;
            boss->aux_d1 = boss->x;  // arrives this frame
            run_walker_frame();
            EXPECT_EQ(boss->aux_d1, at[c.expected[k]]) << "walk target " << k;
            EXPECT_EQ(boss->phase, k == 5 ? 0 : k + 1) << k;
            EXPECT_EQ(boss->counter_a, 60);
        }
    }
}

// It arrives within 16 px of its target, and walks at 2 px a frame.
TEST(Area35Boss, ArrivesWithin16AndWalksAtTwo)
{
    ObjectRecord* boss = boss_in_combat();
    for (double gap : {16.0, -16.0, 17.0, -17.0}) {
        boss->counter_a = 0;
        boss->phase = 5;
        boss->aux_d1 = boss->x + gap;
        run_walker_frame();
        EXPECT_EQ(boss->counter_a, std::fabs(gap) <= 16.0 ? 60 : 0) << "arrival at " << gap;
    }
    boss->counter_a = 0;
    boss->aux_d1 = boss->x + 400.0;
    run_walker_frames(10);
    const double x = boss->x;
    run_walker_frame();
    EXPECT_DOUBLE_EQ(boss->x - x, 2.0) << "walking speed";
    // Arriving, it brakes to a stop and sets off again on the 60th frame.
    boss->aux_d1 = boss->x;
    run_walker_frame();
    ASSERT_EQ(boss->counter_a, 60);
    boss->aux_d1 = boss->x + 400.0;
    int32_t set_off = 0;
    for (int32_t f = 1; f <= 80 && set_off == 0; f++) {
        const double before = boss->x;
        const bool standing = boss->vx == 0.0;
        run_walker_frame();
        if (standing && boss->x != before) set_off = f;
    }
    EXPECT_EQ(set_off, 60) << "pause at a target";
}

// The body bobs with the near left hip's stride: 16 |cos| of its phase,
// lifted back by 16.
TEST(Area35Boss, BodyBobsWithTheNearHipsStride)
{
    ObjectRecord* boss = boss_in_combat();
    PartRecord* hip = boss_list_b(boss, AREA35_B_NEAR_LEFT_HIP);
    ASSERT_EQ(boss->timer, 0);
    struct Case {
        int16_t stride;
        int16_t body_dy;
    };
    for (const Case& c : {Case{0, 0}, Case{128, -5}, Case{256, -16}, Case{640, -5}}) {
        hip->roll_phase = c.stride;
        run_walker_frame();
        EXPECT_EQ(boss->body_dy, c.body_dy) << "bob at stride " << c.stride;
    }
}

TEST(Area35Boss, PausesAtTargetsAndWhileTheLaserRuns)
{
    ObjectRecord* boss = boss_in_combat();
    PartRecord* emitter = stand_in(boss, true, AREA35_B_EMITTER_LEFT, 0);
    boss->aux_d1 = boss->x + 400.0;
    boss->counter_a = 0;
    boss->ticks = 0;
    emitter->aux_s1 = 100;
    double x = boss->x;
    run_walker_frames(4);
    EXPECT_EQ(boss->x, x);
    emitter->aux_s1 = 0;
    run_walker_frames(4);
    EXPECT_GT(boss->x, x);
    // Arrival pauses it for 60 frames (it brakes to a stop first).
    boss->aux_d1 = boss->x;
    run_walker_frame();
    boss->aux_d1 = boss->x + 400.0;
    run_walker_frames(10);
    x = boss->x;
    run_walker_frames(40);
    EXPECT_EQ(boss->x, x);
    run_walker_frames(20);
    EXPECT_GT(boss->x, x);
}

TEST(Area35Boss, CycleStartsTheLasersAndHoldTriggersGunSalvos)
{
    ObjectRecord* boss = boss_in_combat();
    PartRecord* emitters[2] = {stand_in(boss, true, AREA35_B_EMITTER_LEFT, 0),
                               stand_in(boss, true, AREA35_B_EMITTER_RIGHT, 1)};
    PartRecord* guns[6];
    for (int32_t g = 0; g < 6; g++) guns[g] = stand_in(boss, true, AREA35_B_GUN_FIRST + g, 2 + g);
    boss->ticks = 700;
    run_walker_frame();
    EXPECT_EQ(boss->step, 1);
    run_walker_frame();
    EXPECT_EQ(boss->step, AREA35_PHASE_LASERS);
    EXPECT_EQ(emitters[0]->aux_s1, AREA35_LASER_START);
    EXPECT_EQ(emitters[1]->aux_s1, AREA35_LASER_START);

    // Hold: the first salvo starts on the second frame, then the pairs fire
    // in order every 76 frames (40 scaled on NORMAL).
    emitters[0]->aux_s1 = AREA35_LASER_HOLD;
    boss->counter_c = 7;
    run_walker_frame();
    EXPECT_EQ(boss->counter_b, 0);
    run_walker_frame();
    EXPECT_EQ(boss->counter_b, 2);
    EXPECT_EQ(boss->counter_c, 1);  // the pattern wraps after 7
    int32_t fired_at[3] = {-1, -1, -1};
    for (int32_t f = 0; f < 3 * 76 + 2; f++) {
        run_walker_frame();
        for (int32_t pair = 0; pair < 3; pair++) {
            if (guns[2 * pair]->aux_s1 == 1 && fired_at[pair] < 0) {
                fired_at[pair] = f;
                EXPECT_EQ(guns[2 * pair + 1]->aux_s1, 1);
            }
        }
    }
    EXPECT_EQ(fired_at[0], 73);
    EXPECT_EQ(fired_at[1], 73 + 76);
    EXPECT_EQ(fired_at[2], 73 + 2 * 76);
    EXPECT_EQ(boss->counter_b, 0);
    EXPECT_EQ(area_event_state, 3);
    emitters[0]->aux_s1 = 10;
    run_walker_frame();
    EXPECT_EQ(area_event_flag, 0);
}

TEST(Area35Boss, LampFollowsTheLauncher)
{
    ObjectRecord* boss = boss_in_combat();
    PartRecord* launcher = stand_in(boss, false, AREA35_A_LAUNCHER, 0);
    PartRecord* lamp = stand_in(boss, false, AREA35_A_LAMP, 1);
    launcher->aux_s1 = 20;
    run_walker_frame();
    EXPECT_EQ(lamp->aux_s1, 20);
    EXPECT_EQ(launcher->aux_s1, 20);
    launcher->aux_s1 = 32;
    run_walker_frame();
    EXPECT_EQ(lamp->aux_s1, 32);
    EXPECT_EQ(launcher->aux_s1, 0);
}

TEST(Area35Boss, WeakPointKillBurstsFallsAndEndsTheArea)
{
    ObjectRecord* boss = boss_in_combat();
    PartRecord* foot = boss_list_b(boss, 6);
    PartRecord* third = boss_list_b(boss, AREA35_B_NEAR_LEFT_THIRD);
    boss->die_flag = 1;
    run_walker_frame();
    EXPECT_EQ(boss->state, STATE_DYING);
    run_walker_frame();
    EXPECT_EQ(boss->state, 4);
    EXPECT_EQ(boss->frame, 1);
    EXPECT_EQ(se_request_count(SE_ROBO_DOWN), 1);
    // The parts break with the body; the feet vanish on their first frame
    // of it, the other segments keep their places.
    EXPECT_EQ(foot->state, STATE_DYING);
    run_walker_frame();
    EXPECT_EQ(foot->state, STATE_FREE);
    EXPECT_EQ(third->state, STATE_DYING);
    ASSERT_TRUE(wait_until(
        100, "the broken boss never reached tick 64", [&] { return boss->ticks >= 64; },
        run_walker_frame));
    run_walker_frame();
    EXPECT_EQ(boss->map_down, 64);
    EXPECT_EQ(third->state, 4);
    EXPECT_EQ(third->aux_d4, 235.0);
    // The toppling segment's pivot rests 50 above the ground under its tip:
    // turned to 313.6 (110.25 degrees) its 235 px reach 220.47 up, so the
    // ground's 576 less that, cut to 355, less 50.
    EXPECT_DOUBLE_EQ(third->angle, 313.6);
    EXPECT_EQ(third->bend, 305) << "topple pivot height";
    EXPECT_EQ(boss_defeated, 0);
    const double start_gap = std::fabs(512.0 - third->angle);
    // The upper segments sag toward their resting angles by 1 a frame.
    PartRecord* hip = boss_list_b(boss, AREA35_B_NEAR_LEFT_HIP);
    PartRecord* middle = boss_list_b(boss, AREA35_B_NEAR_LEFT_HIP + 1);
    const double hip_before = hip->angle, middle_before = middle->angle;
    // The hip (image 0) sags toward 448, the middle (image 2) toward 512.
    ASSERT_EQ(hip->image, 0);
    ASSERT_EQ(middle->image, 2);
    EXPECT_NEAR(hip_before, 444.8, 1e-9);
    EXPECT_NEAR(middle_before, 572.8, 1e-9);
    run_walker_frame();
    EXPECT_NEAR(hip->angle, 445.8, 1e-9) << "wreck hip sag";
    EXPECT_NEAR(middle->angle, 571.8, 1e-9) << "wreck middle sag";
    int32_t n = 0;
    while (boss->state == 4 && n++ < 400) {
        for (EffectRecord& e : effect_pool) e.state = 0;
        run_walker_frame();
    }
    ASSERT_EQ(boss->state, 5);
    EXPECT_EQ(boss->y, GROUND - 64);
    // Landing: a large burst on effect layer 1 where it lies (its still
    // blast, kind 0, and 10 pieces of debris) and a medium one 128 px to
    // either side (8 pieces each).
    int32_t blasts = 0, side_blasts = 0, debris = 0;
    for (int32_t i = EFFECT_LAYER_FIRST[1]; i < EFFECT_LAYER_FIRST[2]; i++) {
        const EffectRecord& e = effect_pool[i];
        if (e.state == 0) continue;
        if (e.kind == 0 && !e.decelerating && e.x == boss->x && e.y == boss->y) blasts++;
        if (e.kind == 1 && !e.decelerating && std::fabs(e.x - boss->x) == 128.0 && e.y == boss->y)
            side_blasts++;
        if (e.decelerating && e.kind >= 5 && e.kind <= 7) debris++;
    }
    EXPECT_EQ(blasts, 1) << "landing burst's blast";
    EXPECT_EQ(side_blasts, 2) << "the medium bursts' blasts, 128 px to either side";
    EXPECT_EQ(debris, 10 + 2 * 8) << "landing bursts' debris";
    EXPECT_EQ(boss_defeated, 1);
    EXPECT_EQ(boss_cleanup, 1);
    EXPECT_EQ(scroll_unlock_direction, 0);
    EXPECT_EQ(shake_length, 60);
    EXPECT_EQ(se_request_count(SE_BOSS_DEATH), 1);
    EXPECT_EQ(music_request, -1);
    EXPECT_GE(count_boss_effects(4), 1);
    // The near left third segment has toppled outward onto its resting height.
    EXPECT_LT(std::fabs(512.0 - third->angle), start_gap);
    EXPECT_EQ(third->aux_d2, (double)third->bend);
}

TEST(Area35Legs, BendWithTheCrouchAndStepInCombat)
{
    ObjectRecord* boss = start_boss();
    run_until_phase(boss, AREA35_PHASE_CROUCH);
    run_walker_frames(10);
    const int32_t s = boss->body_dy;
    ASSERT_GT(s, 0);
    EXPECT_EQ(boss_list_b(boss, 0)->body_dy, s);
    EXPECT_EQ(boss_list_b(boss, 1)->body_dy, s * 7 / 8);
    EXPECT_EQ(boss_list_b(boss, 2)->body_dy, s * 6 / 8);

    run_until_phase(boss, 0);
    PartRecord* hip = boss_list_b(boss, AREA35_B_NEAR_LEFT_HIP);
    boss->aux_d1 = boss->x + 600.0;
    boss->counter_a = 0;
    int16_t phase = hip->roll_phase;
    int32_t dust = 0, knee_low = 0, knee_high = 0;
    PartRecord* knee = boss_list_b(boss, 1);   // the near left second segment
    for (int32_t f = 0; f < 200; f++) {
        int32_t before = count_boss_effects(11);
        run_walker_frame();
        if (count_boss_effects(11) > before) dust++;
        knee_low = std::min<int32_t>(knee_low, knee->bend);
        knee_high = std::max<int32_t>(knee_high, knee->bend);
    }
    // Lifting, the knee bends toward 64 (never the other way), by 4 a frame.
    EXPECT_EQ(knee_low, 0);
    EXPECT_EQ(knee_high, 64);
    EXPECT_NE(hip->roll_phase, phase);  // the stride advances while it walks
    EXPECT_GT(dust, 0);                 // feet coming down puff dust
    EXPECT_EQ(hip->body_dy, boss->body_dy);
    EXPECT_EQ(boss_list_b(boss, 1)->body_dy, boss->body_dy / 2);
    EXPECT_EQ(boss_list_b(boss, 2)->body_dy, 0);
    EXPECT_LE(boss->body_dy, boss->timer);  // the bob only lifts up to 16 px
    EXPECT_GE(boss->body_dy, boss->timer - 16);
}

// Walking right at 2 px a frame, the hips' stride advances by 1 + trunc(60 x
// 2 / 17) = 8 a frame, and every second or third segment whose bend comes
// back to 0 (a foot down) starts a 16-frame shake with the quake sound (the
// sound's own cooldown may drop a request that follows close on another).
TEST(Area35Legs, StrideStepsEightAFrameAndFeetComeDownWithAShake)
{
    ObjectRecord* boss = boss_in_combat();
    boss->counter_a = 0;
    boss->aux_d1 = boss->x + 600.0;
    run_walker_frames(10);
    ASSERT_EQ(boss->vx, 2.0);
    reset_sound_counts();
    const int32_t entries[] = {1, 2, 4, 5};   // second and third segments of both legs
    int32_t touchdowns = 0;
    for (int32_t f = 0; f < 80; f++) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        int32_t bent[2][4];
        for (int32_t l = 0; l < 2; l++)
            for (int32_t i = 0; i < 4; i++)
                bent[l][i] = (l ? boss_list_b(boss, entries[i]) : boss_list_a(boss, entries[i]))->bend;
        int16_t far_phase = boss_list_a(boss, 0)->roll_phase;
        int16_t near_phase = boss_list_b(boss, AREA35_B_NEAR_LEFT_HIP)->roll_phase;
        shake_length = 0;
        run_walker_frame();
        ASSERT_EQ(boss->vx, 2.0) << "still walking";
        EXPECT_EQ((boss_list_a(boss, 0)->roll_phase - far_phase + 1024) % 1024, 8);
        EXPECT_EQ((boss_list_b(boss, AREA35_B_NEAR_LEFT_HIP)->roll_phase - near_phase + 1024) % 1024,
                  8);
        bool down = false;
        for (int32_t l = 0; l < 2; l++)
            for (int32_t i = 0; i < 4; i++) {
                PartRecord* p = l ? boss_list_b(boss, entries[i]) : boss_list_a(boss, entries[i]);
                down = down || (bent[l][i] != 0 && p->bend == 0);
            }
        if (!down) continue;
        touchdowns++;
        EXPECT_EQ(shake_length, 16);
        EXPECT_EQ(shake_frame, 0);
    }
    EXPECT_GT(touchdowns, 1) << "no foot came down";
    EXPECT_GE(se_request_count(SE_QUAKE1), 1) << "the touchdowns' quake sound";
}
