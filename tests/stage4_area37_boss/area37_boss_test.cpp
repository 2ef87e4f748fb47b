// Area 37 boss: the mech that hovers after the player, launches its bit,
// climbs away, walks and charges with its blade, driven through the real
// object and part dispatchers over an open world.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/dispatch_stage4.h"
#include "core/enemy_helpers.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t BOSS = 25, BIT = 26;
constexpr int32_t BOSS_SLOT = 300;
constexpr int32_t COLS = 80, ROWS = 30;
constexpr int32_t FLOOR_ROW = 17;   // top at y 544

void fresh_world(bool floor)
{
    reset_hazard_world(COLS, ROWS);
    fill_row(HAZARD_FLOOR_ROW, 0, COLS - 1, 0);
    if (floor) fill_row(FLOOR_ROW, 0, COLS - 1, 1);
    area_number = 37;
    standard_set = 3;
    difficulty = 1;
    area_cleared = 0;
    ride_mode = 0;
    view_offset_x = 0.0;
    view_offset_y = 0.0;
    area_event_speed = -1;
    bullet_purge_timer = 0;
    place_player(400.0, 400.0);
    game_srand(1);
}

class Area37Boss : public ::testing::Test {
protected:
    void SetUp() override { fresh_world(false); }
    void TearDown() override { reset_hazard_world(40, 10); }
};

ObjectRecord* start_boss(double x, double y)
{
    ObjectRecord* o = spawn_at(BOSS_SLOT, BOSS, x, y, 0);
    o->counted = 1;
    update_object(o, BOSS_SLOT);
    return o;
}

PartRecord* part_a(ObjectRecord* o, int32_t i) { return &part_pool[o->list_a[i]]; }
PartRecord* part_b(ObjectRecord* o, int32_t i) { return &part_pool[o->list_b[i]]; }

int32_t count_objects(int32_t kind, int32_t first, int32_t end)
{
    int32_t n = 0;
    for (int32_t i = first; i < end; i++)
        if (object_pool[i].state != STATE_FREE && object_pool[i].kind == kind) n++;
    return n;
}

int32_t count_bullets(int32_t kind)
{
    int32_t n = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != STATE_FREE && b.kind == kind) n++;
    return n;
}

bool run_until(ObjectRecord* o, int32_t limit, bool (*done)(const ObjectRecord*))
{
    for (int32_t i = 0; i < limit && !done(o); i++) update_object(o, o->slot);
    return done(o);
}

// ---------------------------------------------------------------- set-up

TEST_F(Area37Boss, SetUpBuildsTheMechOffScreenRightFacingThePlayer)
{
    ObjectRecord* o = start_boss(300.0, 300.0);
    ASSERT_EQ(o->state, STATE_ACTIVE);
    EXPECT_EQ(o->hp, 12000);
    EXPECT_EQ(o->max_hp, 12000);
    EXPECT_EQ(o->score, 10900);
    EXPECT_DOUBLE_EQ(o->x, 640.0 + 128.0);   // pushed out of the view
    // The hover side is chosen where the boss was placed, before it is moved
    // out of the view: the player was on its right.
    EXPECT_DOUBLE_EQ(o->aux_d1, -320.0);
    EXPECT_EQ(o->step, 0);
    EXPECT_DOUBLE_EQ(o->push_factor, 0.0);
    EXPECT_DOUBLE_EQ(o->cull_margin, -1.0);
    EXPECT_EQ(o->map_down, 160);
    EXPECT_EQ(o->swap_parts, 1);

    struct Expect { bool list_b; int32_t pos, kind, image; };
    const Expect parts[] = {{false, 0, 27, 2}, {false, 1, 27, 3}, {false, 2, 28, 0},
                            {false, 3, 26, 0}, {false, 4, 26, 1}, {false, 5, 26, 2},
                            {false, 6, 26, 3}, {false, 7, 29, 0}, {true, 0, 26, 0},
                            {true, 1, 26, 1}, {true, 2, 26, 2}, {true, 3, 30, 0},
                            {true, 4, 27, 0}, {true, 5, 27, 1}};
    for (const Expect& e : parts) {
        PartRecord* p = e.list_b ? part_b(o, e.pos) : part_a(o, e.pos);
        EXPECT_EQ(p->kind, e.kind) << e.list_b << " " << e.pos;
        if (e.image == 3 && e.kind == 26) EXPECT_GE(p->image, 3);   // the glow flickers
        else EXPECT_EQ(p->image, e.image) << e.list_b << " " << e.pos;
    }
    EXPECT_EQ(part_a(o, 2)->parent, part_a(o, 1));   // the blade hangs on the far forearm
    EXPECT_EQ(part_b(o, 5)->parent, part_b(o, 4));

    run_object(o, 1);
    EXPECT_DOUBLE_EQ(area_scratch_a[0], o->x);
    EXPECT_DOUBLE_EQ(area_scratch_a[1], o->y - 50.0);
    EXPECT_EQ(part_a(o, 2)->contact_value, 64);
    EXPECT_EQ(part_a(o, 2)->hit_mode, HIT_NEITHER);  // the closed blade is harmless
    // The legs stop shots but are never shot away.
    for (int32_t i = 0; i < 3; i++) {
        EXPECT_EQ(part_b(o, i)->hit_mode, HIT_TOUCH_AND_SHOT);
        EXPECT_LT(part_b(o, i)->hp, 0);
        EXPECT_LT(part_a(o, 3 + i)->hp, 0);
    }
}

// ---------------------------------------------------------------- flight cycle

TEST_F(Area37Boss, BitIsLaunchedOncePerBossLaterCyclesCallItBack)
{
    for (int cleared = 0; cleared < 2; cleared++) {
        SCOPED_TRACE(cleared ? "area cleared at the launch" : "normal launch");
        fresh_world(false);
        ObjectRecord* o = start_boss(900.0, 300.0);
        o->step = 1;
        o->counter_a = 349;
        area_cleared = (uint8_t)cleared;
        run_object(o, 1);
        EXPECT_EQ(o->counter_c, 1);   // counted in either case
        EXPECT_EQ(count_objects(BIT, OBJECT_LAYER_FIRST[1], OBJECT_LAYER_FIRST[2]), cleared ? 0 : 1);
        EXPECT_EQ(area_event_speed, -1);

        area_cleared = 0;
        o->counter_a = 349;
        run_object(o, 1);
        EXPECT_EQ(o->counter_c, 1);
        EXPECT_EQ(count_objects(BIT, OBJECT_LAYER_FIRST[1], OBJECT_LAYER_FIRST[2]), cleared ? 0 : 1);   // no second bit
        EXPECT_EQ(area_event_speed, 1);
    }
}

TEST_F(Area37Boss, ChaseHoldsStillAroundTheLaunchAndBrakesOnAPushAgainstIt)
{
    ObjectRecord* o = start_boss(900.0, 300.0);
    o->step = 1;
    o->counter_a = 310;
    o->aux_d0 = 2.0;
    run_object(o, 1);
    EXPECT_EQ(o->counter_a, 311);
    EXPECT_NEAR(o->aux_d0, 1.9, 1e-12);   // target speed 0 in frames 311-359

    // A push against the flight direction stops the flight at once.
    o->counter_a = 100;
    o->aux_d0 = 3.0;
    o->angle_f = 0.0;                      // flying right
    o->recoil_dir = 512;                   // pushed left
    o->recoil_speed = 1.0;
    run_object(o, 1);
    EXPECT_LT(o->aux_d0, 0.2);
}

bool at_walk(const ObjectRecord* o) { return o->step == 10; }
bool at_climb(const ObjectRecord* o) { return o->step == 4; }

TEST_F(Area37Boss, AfterTheFlightCycleItClimbsOutAndSwingsBackToTheMiddle)
{
    struct Case { double x; double heading, swing; };
    const Case cases[] = {{1300.0, 832.0, 512.0}, {900.0, 704.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        fresh_world(false);
        place_player(c.x - 400.0, 400.0);
        view_offset_x = -(c.x - 700.0);
        ObjectRecord* o = start_boss(c.x, 300.0);
        o->step = 1;
        o->counter_a = 639;
        o->aux_d0 = 1.0;
        run_object(o, 1);
        EXPECT_EQ(o->step, 3);
        EXPECT_EQ(o->phase, 120);
        EXPECT_EQ(o->counter_a, 0);
        o->x = c.x;
        ASSERT_TRUE(run_until(o, 10, at_climb));
        EXPECT_DOUBLE_EQ(o->angle_f, c.heading);
        EXPECT_DOUBLE_EQ(o->aux_d2, c.swing);
        ASSERT_TRUE(run_until(o, 2000, at_walk));
        EXPECT_GT(o->x, 960.0);
        EXPECT_LT(o->x, 1408.0);
    }
}

// ---------------------------------------------------------------- walking

bool charge_done(const ObjectRecord* o) { return o->counter_b == 0 && o->phase > 0; }

// The boss set down over the floor in its walk (step 10), the mech to its left.
ObjectRecord* boss_landed_for_its_walk()
{
    fresh_world(true);
    place_player(1000.0, 500.0);
    ObjectRecord* o = start_boss(1200.0, 300.0);
    o->step = 10;
    o->y = 544.0 - 156.0 - 40.0;
    run_object(o, 60);   // lands
    return o;
}

TEST_F(Area37Boss, StrikeRaisesTheArmOpensTheBladeOnTheGroundThenEndsTheWalk)
{
    ObjectRecord* o = boss_landed_for_its_walk();
    ASSERT_EQ(o->airborne, 0);
    o->counter_b = 3;
    PartRecord* forearm = part_a(o, 1);
    PartRecord* blade = part_a(o, 2);
    int32_t frames = 0;
    while (o->counter_b == 3 && frames < 60) {
        run_object(o, 1);
        frames++;
    }
    ASSERT_EQ(o->counter_b, 4);
    EXPECT_DOUBLE_EQ(forearm->base_angle, o->facing_row < 2 ? 831.0 : 705.0);

    int32_t hurt = 0;
    frames = 0;
    while (o->counter_b == 4 && frames < 200) {
        run_object(o, 1);
        if (blade->hit_mode == HIT_TOUCH_ONLY) hurt++;
        frames++;
    }
    EXPECT_EQ(hurt, 16) << "frames the fully open blade hurts";
    EXPECT_EQ(o->counter_b, 5);
    EXPECT_EQ(blade->image, 0);
    EXPECT_EQ(blade->hit_mode, HIT_NEITHER);
    ASSERT_TRUE(run_until(o, 600, charge_done));
    EXPECT_EQ(o->phase, 1200);            // the charge cooldown
    run_object(o, 1);
    EXPECT_EQ(o->step, -10 + 1);          // back into flight: -10 then -9 at once
}

// The boss's whole round from its set-up: the flight cycle (brake, chase),
// the climb out and the swing back, the walk with its charge, and back into
// flight.
TEST_F(Area37Boss, PlaysItsModesInOrder)
{
    fresh_world(true);
    place_player(1000.0, 500.0);
    view_offset_x = -700.0;
    ObjectRecord* o = start_boss(1200.0, 300.0);
    std::vector<int16_t> steps = {o->step};
    std::vector<int32_t> charges = {0};
    int32_t climb_at = -1;
    double strike_gap = -1.0, swing_y = 0.0;
    for (int32_t i = 0; i < 4000 && steps.size() < 9; i++) {
        int32_t charge = o->counter_b;
        run_object(o, 1);
        if (o->step == 5 && steps.back() == 4) swing_y = o->y;
        if (o->step != steps.back()) steps.push_back(o->step);
        if (o->counter_b != charges.back()) charges.push_back(o->counter_b);
        if (o->step == 3 && climb_at < 0) climb_at = i + 1;
        if (charge == 2 && o->counter_b == 3) strike_gap = std::fabs(o->aux_d2 - o->x);
    }
    EXPECT_EQ(steps, (std::vector<int16_t>{0, 1, 3, 4, 5, 10, -9, 0, 1}))
        << "brake 0, chase 1, stop 3, climb 4, swing back 5, walk 10, rise -9 (from -10)";
    EXPECT_EQ(climb_at, 640) << "the first flight cycle's length";
    // It climbs at up to 4.8 a frame until it is within 128 px of the top.
    const char* climb = "the climb ends 128 px below the top of the scroll area";
    EXPECT_LT(swing_y, scroll_limit_top + 128.0) << climb;
    EXPECT_GE(swing_y, scroll_limit_top + 128.0 - 4.8) << climb;
    // Roaming, rushing (the start takes no frame of its own), striking, the
    // blade out and back, roaming.
    EXPECT_EQ(charges, (std::vector<int32_t>{0, 2, 3, 4, 5, 0}));
    // The rush covers 4.8 + 0.6 x difficulty px a frame.
    EXPECT_GE(strike_gap, 160.0 - 5.4) << "the strike starts 160 px short of the charge's target";
    EXPECT_LT(strike_gap, 160.0);
}

// A walk whose 640 frames are over ends only once a rush has run out.
TEST_F(Area37Boss, WalkEndsOnlyOnceTheRushIsOver)
{
    ObjectRecord* o = boss_landed_for_its_walk();
    ASSERT_EQ(o->airborne, 0);
    o->counter_b = 0;
    o->phase = 1200;     // no charge on the way
    o->counter_a = 639;
    o->walk_flag[0] = 1;
    run_object(o, 1);
    EXPECT_EQ(o->step, 10) << "the walk ended while the boss still rushed";
    o->walk_flag[0] = 0;
    run_object(o, 1);
    EXPECT_EQ(o->step, -9);
}

TEST_F(Area37Boss, BladeNeverStrikesInTheAirOrOnceTheAreaIsCleared)
{
    for (int c = 0; c < 2; c++) {
        SCOPED_TRACE(c ? "on the ground, area cleared" : "in the air");
        fresh_world(false);
        ObjectRecord* o = start_boss(1200.0, 300.0);
        o->step = 10;
        area_cleared = (uint8_t)(c == 1);
        if (c == 1) {
            fill_row(FLOOR_ROW, 0, COLS - 1, 1);
            o->y = 544.0 - 156.0;
            run_object(o, 30);
        }
        o->counter_b = 4;
        run_object(o, 20);
        EXPECT_EQ(part_a(o, 2)->aux_s1, 0) << c;
        EXPECT_EQ(o->counter_b, 4) << c;   // waits for the blade
    }
}

// ---------------------------------------------------------------- gun

TEST_F(Area37Boss, GunFiresOnlyWhileHoveringAndDropsShotsFromOffScreen)
{
    // The player stands left of the boss, in the gun's forward arc.
    struct Case {
        const char* what;
        int16_t step;
        uint8_t cleared;
        double view_x;
        bool recoils, bullets;
    };
    const Case cases[] = {
        {"hovering on screen", 1, 0, 0.0, true, true},
        {"area cleared", 1, 1, 0.0, false, false},
        {"climbing out", 4, 0, 0.0, false, false},
        {"muzzle off the view: recoil only", 1, 0, -1200.0, true, false},
    };
    // Twice the difficulty-scaled 3.5: normal on the blended row, factor 835,
    // 3.5 x 835 / 850 x 1.25 = 4.29779 a frame.
    const double SHOT_SPEED = 2.0 * 3.5 * 835.0 / 850.0 * 1.25;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_world(false);
        place_player(300.0, 300.0);
        ObjectRecord* o = start_boss(500.0, 250.0);
        view_offset_x = c.view_x;
        PartRecord* gun = part_b(o, 5);
        int32_t shots = 0, kicks = 0;
        for (int32_t i = 0; i < 600; i++) {
            o->x = 500.0;
            o->y = 250.0;
            o->aux_d0 = 0.0;
            o->counter_a = 100;
            o->step = c.step;
            area_cleared = c.cleared;
            double recoil = gun->recoil;
            run_object(o, 1);
            if (gun->recoil > recoil + 1.0) {
                kicks++;
                // The kick of 18, already eased by one step of 0.5 as the frame ends.
                EXPECT_DOUBLE_EQ(gun->recoil, 18.0 - 0.5) << "the kick, frame " << i;
                EXPECT_EQ(gun->aux_s1, 12) << "the shot leaves on the firing count's twelfth frame";
            }
            if (count_bullets(11) > shots) shots = count_bullets(11);
        }
        EXPECT_EQ(kicks > 0, c.recoils);
        EXPECT_EQ(shots > 0, c.bullets);
        for (const EnemyBulletRecord& b : enemy_bullet_pool) {
            if (b.state != STATE_FREE && b.kind == 11) {
                EXPECT_NEAR(std::hypot(b.vx, b.vy), SHOT_SPEED, 1e-6) << "gun shot speed";
            }
        }
    }
}

// ---------------------------------------------------------------- legs

TEST_F(Area37Boss, LegsMirrorTheirPoseWhenFacingRight)
{
    place_player(1200.0, 400.0);
    ObjectRecord* o = start_boss(900.0, 300.0);
    o->step = 3;   // no turning during the climb-out set-up
    for (int32_t i = 0; i < 400 && o->facing_row != 3; i++) {
        o->step = 1;
        o->counter_a = 100;
        o->vx = 0.0;
        run_object(o, 1);
    }
    ASSERT_EQ(o->facing_row, 3);
    // The near thigh's pose, mirrored (1024 - the left-facing target).
    struct Case { uint8_t airborne; double vy; int16_t crouch; double angle; } cases[] = {
        {0, 0.0, 0, 784.0},    // at rest: 240
        {1, 1.0, 0, 704.0},    // falling: tucked, 320
        {1, -1.0, 0, 864.0},   // rising: reaching, 160
        {0, 0.0, 8, 704.0},    // deep landing: 320
    };
    for (const Case& c : cases) {
        for (int32_t i = 0; i < 300; i++) {
            o->airborne = c.airborne;
            o->vy = c.vy;
            o->step = 10;
            o->aux_s1 = c.crouch;
            o->vx = 0.0;
            o->counter_b = 0;
            o->phase = 100;
            PartRecord* thigh = part_b(o, 0);
            thigh->ticks = 1;
            part_area37_kind26(thigh);
        }
        EXPECT_DOUBLE_EQ(part_b(o, 0)->angle, c.angle) << "near thigh, crouch " << c.crouch << ", vy " << c.vy;
    }
}

// The exhaust glow tilts back and the booster forward as the body walks, the
// more in a rush; both turn 6 a frame, and snap at once while the body turns.
TEST_F(Area37Boss, ExhaustGlowAndBoosterTiltWithTheBodysMotion)
{
    ObjectRecord* o = start_boss(900.0, 300.0);
    PartRecord* glow = part_a(o, 6);
    PartRecord* booster = part_b(o, 3);
    ASSERT_GE(glow->image, 3);
    ASSERT_EQ(booster->kind, 30);
    struct Case {
        int16_t facing;
        double vx;
        uint8_t rush;
        int16_t start_roll;
        double start_booster, glow_first, booster_first, glow_settled, booster_settled;
    } cases[] = {
        {0, 0.0, 0, 192, 0.0, 192.0, 0.0, 192.0, 0.0},          // left, standing
        {0, 1.0, 0, 192, 0.0, 192.0, 0.0, 192.0, 0.0},          // left, stepping back
        {0, -1.0, 0, 192, 0.0, 186.0, 1018.0, 128.0, 992.0},    // left, walking
        {0, -1.0, 1, 192, 0.0, 186.0, 1018.0, 64.0, 928.0},     // left, rushing
        {3, 0.0, 0, 320, 0.0, 352.0, 0.0, 352.0, 0.0},          // right: the glow 32 further
        {3, 1.0, 0, 320, 0.0, 358.0, 6.0, 416.0, 32.0},
        {3, 1.0, 1, 320, 0.0, 358.0, 6.0, 480.0, 96.0},
        {1, -1.0, 1, 320, 928.0, 192.0, 0.0, 192.0, 0.0},       // turning: snapped at once
        {2, 1.0, 1, 192, 96.0, 352.0, 0.0, 352.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << ", vx " << c.vx << ", rush "
                                        << (int)c.rush);
        glow->roll_phase = c.start_roll;
        booster->angle = c.start_booster;
        for (int32_t i = 0; i < 300; i++) {
            o->facing_row = c.facing;
            o->vx = c.vx;
            o->walk_flag[0] = c.rush;
            o->step = 1;
            part_area37_kind26(glow);
            part_area37_kind30(booster);
            if (i == 0) {
                EXPECT_DOUBLE_EQ(glow->angle, c.glow_first) << "glow after one frame";
                EXPECT_DOUBLE_EQ(booster->angle, c.booster_first) << "booster after one frame";
            }
        }
        EXPECT_EQ(glow->facing, c.facing) << "glow drawn the body's way";
        EXPECT_DOUBLE_EQ(glow->angle, c.glow_settled) << "glow tilt";
        EXPECT_DOUBLE_EQ(booster->angle, c.booster_settled) << "booster tilt";
    }
}

// In flight the glow flares up an image every third frame to its 9-10
// flicker; in the swing back (step 5) it dies down to image 3.
TEST_F(Area37Boss, ExhaustGlowFlaresInFlightAndDiesDownInTheSwingBack)
{
    ObjectRecord* o = start_boss(900.0, 300.0);
    PartRecord* glow = part_a(o, 6);
    struct Case { int16_t step; int32_t from; std::vector<int32_t> images; } cases[] = {
        {1, 3, {4, 5, 6, 7, 8, 9, 10, 9, 10, 9}},
        {5, 10, {9, 8, 7, 6, 5, 4, 3, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        glow->image = c.from;
        std::vector<int32_t> seen;
        for (int32_t t = 1; t <= 30; t++) {
            o->step = c.step;
            glow->ticks = t;
            part_area37_kind26(glow);
            if (t % 3 == 0) seen.push_back(glow->image);
        }
        EXPECT_EQ(seen, c.images) << "glow images every third frame, step " << c.step;
    }
}

// The head and the booster sit at their mount (head 0, -78; booster 7, -56, x mirrored facing
// right) plus a bob of 2 px: the phase d = bob + 256, plus 512 facing left, moves them by
// 2 cos d across and lifts them by 4 |sin d|. The head keeps its full brightness among the
// dimmed parts behind the body.
TEST_F(Area37Boss, HeadAndBoosterBobWithTheBody)
{
    const double R2 = std::sqrt(2.0);
    struct Row {
        int16_t facing, bob;
        double dx, dy;  // the bob's worked shift
    };
    const Row rows[] = {
        {0, 0, 0.0, -4.0},          // d 768: straight up
        {0, 128, R2, -2.0 * R2},    // d 896: cos 0.707, |sin| 0.707
        {0, 256, 2.0, 0.0},         // d 0: fully across, no lift
        {0, 640, -R2, -2.0 * R2},   // d 384: cos -0.707
        {3, 0, 0.0, -4.0},          // d 256
        {3, 256, -2.0, 0.0},        // d 512: across the other way
    };
    ObjectRecord* o = start_boss(900.0, 300.0);
    PartRecord* head = part_a(o, 7);
    PartRecord* booster = part_b(o, 3);
    ASSERT_EQ(head->kind, 29);
    ASSERT_EQ(booster->kind, 30);
    EXPECT_EQ(head->bright_fixed, 255);
    o->angle = 0;
    o->body_dy = 0;
    o->vx = 0.0;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "facing " << r.facing << ", bob " << r.bob);
        o->facing_row = r.facing;
        o->bob_phase = r.bob;
        head->recoil = booster->recoil = 0.0;
        part_area37_kind29(head);
        part_area37_kind30(booster);
        double m = r.facing > 1 ? -1.0 : 1.0;
        EXPECT_DOUBLE_EQ(head->angle, 0.0);
        EXPECT_NEAR(head->x, o->x + r.dx, 1e-9);
        EXPECT_NEAR(head->y, o->y - 78.0 + r.dy, 1e-9);
        EXPECT_NEAR(booster->x, o->x + 7.0 * m + r.dx, 1e-9);
        EXPECT_NEAR(booster->y, o->y - 56.0 + r.dy, 1e-9);
    }
}

// ---------------------------------------------------------------- defeat

// Broken off with the wreck, the booster leaves one puff of smoke.
TEST_F(Area37Boss, BoosterLeavesAPuffOfSmokeAsItBreaksOff)
{
    ObjectRecord* o = start_boss(900.0, 300.0);
    PartRecord* booster = part_b(o, 3);
    for (EffectRecord& e : effect_pool) e.state = 0;
    booster->state = STATE_DYING;
    part_area37_kind30(booster);
    EXPECT_EQ(booster->state, STATE_FREE);
    std::vector<int32_t> kinds;
    for (const EffectRecord& e : effect_pool) {
        if (e.state == 0) continue;
        kinds.push_back(e.kind);
        EXPECT_DOUBLE_EQ(e.x, booster->x);
        EXPECT_DOUBLE_EQ(e.y, booster->y);
    }
    EXPECT_EQ(kinds, (std::vector<int32_t>{1}));
}

TEST_F(Area37Boss, SqueezedBetweenSolidsOrASolidAndAWallItIsCrushedWithoutDamage)
{
    for (int c = 0; c < 2; c++) {
        SCOPED_TRACE(c ? "solid against the wall" : "two solids");
        fresh_world(false);
        ObjectRecord* o = start_boss(900.0, 300.0);
        o->step = 1;
        o->counter_a = 100;
        o->aux_d0 = 0.0;
        o->x = 900.0;
        // A solid closes in from the left; on the right another solid or a wall.
        make_solid(200, 900.0 - 30.0, 340.0, 20, 900.0 - 60.0, 340.0);
        raise_object_high_water(200, 0);
        if (c == 0) {
            make_solid(201, 900.0 + 30.0, 340.0, 20, 900.0 + 60.0, 340.0);
            raise_object_high_water(201, 0);
        } else {
            for (int32_t row = 5; row <= 14; row++) put_tile(28, row, 1);   // x 896-927
        }
        run_object(o, 1);
        EXPECT_GE(o->state, STATE_DYING);
        EXPECT_EQ(o->hp, 12000);
    }
}

TEST_F(Area37Boss, ShotDownItFallsOffTheScreenWithItsParts)
{
    ObjectRecord* o = start_boss(900.0, 300.0);
    children_alive = 1;   // the timetable placed it counted
    damage_object(o, 20000, -1, -1);
    ASSERT_EQ(o->state, STATE_DYING);
    run_object(o, 1);
    EXPECT_EQ(o->state, 4);
    double crash_y = 0.0;
    // Wreck segments fall until y 560, where they vanish: none is seen
    // still falling at or below it.
    double lowest_falling = 0.0;
    for (int32_t i = 0; i < 400 && o->state == 4; i++) {
        run_object(o, 1);
        crash_y = o->y;
        for (const PartRecord& p : part_pool)
            if (p.owner == o && p.state == 4 && p.y > lowest_falling) lowest_falling = p.y;
    }
    EXPECT_GT(lowest_falling, 400.0);
    EXPECT_LT(lowest_falling, 560.0) << "lowest point of a falling segment";
    ASSERT_EQ(o->state, 5);
    EXPECT_GE(crash_y, 560.0);
    EXPECT_EQ(o->frame, -1);
    EXPECT_EQ(bullet_purge_timer, 16);
    EXPECT_EQ(shake_length, 16);
    EXPECT_EQ(boss_defeated, 0);   // the convoy ends the area, not the boss
    run_object(o, 2);
    EXPECT_EQ(o->state, STATE_FREE);
    EXPECT_EQ(children_alive, 0);   // now the convoy may break up
    int32_t left = 0;
    for (const PartRecord& p : part_pool)
        if (p.state != STATE_FREE && p.owner == o) left++;
    EXPECT_EQ(left, 0);
}

}  // namespace

