// Area 42's last fight on HARD: the escort machine with its pieces and the
// six bits, through the real object, part and bullet dispatchers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/camera.h"
#include "core/map.h"
#include "core/parts.h"
#include "core/progress.h"
#include "enemies/stage4/area42.h"
#include "front/sound.h"
#include "player/player.h"
#include "player/effects/effects.h"
#include "player/shake.h"
#include "support/area42_world.h"
#include "support/hazards_world.h"
#include "support/world.h"

namespace {

constexpr int32_t ESCORT_SLOT = 300;
constexpr int32_t BEAM_KIND = 9;
constexpr int32_t BIT_SHOT_KIND = 3;
// The escort's chance, 240 frames scaled by entry 2: HARD on the blended
// row, factor 1165: 279.6, truncated.
constexpr int32_t CHANCE = 279;

class Area42Escort : public ::testing::Test {
protected:
    ObjectRecord* escort = nullptr;
    void SetUp() override
    {
        reset_area42_world();
        place_player(1000.0, 2900.0);
    }
    void TearDown() override { reset_hazard_world(40, 10); }
    // The machine as the beaten boss leaves it: counted, on layer 2.
    ObjectRecord* start_escort(double x, double y)
    {
        escort = spawn_at(ESCORT_SLOT, AREA42_KIND_ESCORT, x, y, 0);
        escort->counted = 1;
        children_alive = 1;
        update_object(escort, ESCORT_SLOT);
        return escort;
    }
    PartRecord* piece(bool list_b, int32_t position)
    {
        int16_t index = list_b ? escort->list_b[position] : escort->list_a[position];
        return index < 0 ? nullptr : &part_pool[index];
    }
};

// Frames the machine until it starts chasing; -1 when it never does.
// How far angle a (1024ths) is from the direction (dx, dy), worked out with
// atan2 apart from the game's own angle helpers: 0 to 512.
double off_direction(double a, double dx, double dy)
{
    double d = std::fmod(a - std::atan2(dy, dx) * 512.0 / M_PI, 1024.0);
    if (d < 0.0) d += 1024.0;
    return d > 512.0 ? 1024.0 - d : d;
}

int32_t frames_to_chase(ObjectRecord* o)
{
    for (int32_t n = 1; n <= 200; n++) {
        update_object(o, o->slot);
        if (o->step == 1) return n;
    }
    return -1;
}

TEST_F(Area42Escort, SetUpCarriesElevenPiecesAndTheBossGauge)
{
    start_escort(1400.0, 2900.0);
    EXPECT_EQ(escort->hp, 4000);
    EXPECT_EQ(escort->score, 6300);
    EXPECT_EQ(escort->hit_r[2], 8);
    EXPECT_EQ(escort->hit_dy[2], 14);
    EXPECT_EQ(escort->hit_r[3], -1);
    EXPECT_EQ(escort->list_a_count, 5);
    EXPECT_EQ(escort->list_b_count, 6);
    const int32_t images_a[] = {5, 0, 1, 2, 7};
    const int32_t images_b[] = {5, 0, 1, 2, 3, 4};
    for (int32_t k = 0; k < 5; k++) EXPECT_EQ(piece(false, k)->image, images_a[k]) << k;
    for (int32_t k = 0; k < 6; k++) EXPECT_EQ(piece(true, k)->image, images_b[k]) << k;
    EXPECT_EQ(piece(false, 0)->parent, piece(false, 3));
    EXPECT_EQ(piece(true, 5)->parent, piece(true, 4));
    EXPECT_EQ(piece(false, 1)->bright, 192);
    EXPECT_EQ(boss_bar_visible, 1);
    EXPECT_EQ(boss_bar_length, 150);
    update_object(escort, ESCORT_SLOT);
    EXPECT_DOUBLE_EQ(area_scratch_c[0], escort->prev_x);
    EXPECT_EQ(piece(false, 0)->state, STATE_ACTIVE);
}

TEST_F(Area42Escort, BrakesToAStopThenHeadsForItsPlaceBesideThePlayer)
{
    struct Case {
        double x, y;            // the machine
        double goal_x, goal_y;  // where it heads once stopped
    };
    // The view spans x 640-1280 and y 2700-3100; the player's hit point is
    // at (1000, 2900 + its first circle's offset).
    double py = 2900.0 + player_hit_circle_dy(0);
    const Case cases[] = {
        {1100.0, 2800.0, 1216.0, py},     // right of the player: 440 right, held 64 inside
        {800.0, 2800.0, 840.0, py},       // left of it: 160 left of the player
        {1100.0, 2800.0, 1216.0, 2796.0}, // the player high up: held 96 inside
    };
    for (int32_t i = 0; i < 3; i++) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        SetUp();
        if (i == 2) place_player(1000.0, 2700.0);
        const Case& c = cases[i];
        start_escort(c.x, c.y);
        // 3.2 less 0.05 a frame: 64 steps leave a hair of the sums, the 65th stops it.
        EXPECT_EQ(frames_to_chase(escort), 65);
        double gy = i == 2 ? c.goal_y : py;
        // Headed at the goal, to the whole step.
        EXPECT_LT(off_direction(escort->angle_f, c.goal_x - escort->x, gy - escort->y), 1.0)
            << "heading " << escort->angle_f;
    }
}

// One chasing frame from a standstill in place: the machine's speed eases
// (0.1 a frame) toward 2.4 plus 0.004 for each unit its heading lies within
// a half turn of its goal, toward 1.6 while the goal is outside the view; it
// halts while a piece fires and then faces the goal; a push against its way
// stops it.
TEST_F(Area42Escort, ChaseSpeedFollowsTheTurnLeftTheViewTheFiringAndThePush)
{
    struct Case {
        const char* what;
        double turn_from_goal;  // heading = goal + this
        double speed, expected_speed;
        bool narrow_view, gun_firing, pushed_back;
        bool faces_goal;
    };
    const Case cases[] = {
        {"on course", 0.0, 4.4, 4.448, false, false, false, true},
        {"heading away", 512.0, 2.45, 2.416, false, false, false, false},
        {"goal outside the view", 0.0, 2.0, 1.9, true, false, false, true},
        {"firing: halts", 100.0, 0.05, 0.0, false, true, false, true},
        {"pushed back", 0.0, 2.0, 0.1, false, false, true, true},
    };
    // The goal, from the machine at (1100, 2800): (1216, 2884) in the view,
    // (936, 2884) once the view is narrowed to x 1000. atan(84 / 116) is
    // 102.14 steps of 1024 and atan(84 / -164) -77.15, plus the half turn:
    // 434.85; the heading keeps the whole steps toward 0 of the arc tangent.
    ASSERT_EQ(player_hit_circle_dy(0), -16) << "the mech stands upright";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        start_escort(1100.0, 2800.0);
        if (c.narrow_view) scroll_limit_left = scroll_limit_right = 1000;
        const int16_t g = c.narrow_view ? 435 : 102;
        escort->step = 1;
        escort->ticks = 1001;
        escort->vx = escort->vy = 0.0;
        escort->angle_f = wrap_angle_f(g + c.turn_from_goal);
        escort->aux_d0 = c.speed;
        if (c.gun_firing) piece(true, 5)->aux_s1 = 10;
        if (c.pushed_back) {
            escort->recoil_dir = (int16_t)wrap_angle(g + 512);
            escort->recoil_speed = 1.0;
        }
        update_object(escort, ESCORT_SLOT);
        EXPECT_NEAR(escort->aux_d0, c.expected_speed, 1e-9);
        if (c.faces_goal) { EXPECT_DOUBLE_EQ(escort->angle_f, g); }
    }
}

// The distance kept right of the player: 440, then from frame 600 on
// 360 and 440 in turn, 300 frames each.
TEST_F(Area42Escort, KeepsItsDistanceRightOfThePlayerInTurn)
{
    start_escort(1100.0, 2800.0);
    ASSERT_GT(frames_to_chase(escort), 0);
    const std::pair<int32_t, double> at[] = {{300, 440.0}, {600, 360.0}, {900, 440.0}, {1200, 360.0}};
    double before = 440.0;
    for (const auto& [tick, distance] : at) {
        while (escort->ticks < tick) update_object(escort, ESCORT_SLOT);
        EXPECT_DOUBLE_EQ(escort->aux_d1, before) << tick;
        update_object(escort, ESCORT_SLOT);
        EXPECT_DOUBLE_EQ(escort->aux_d1, distance) << tick;
        before = distance;
    }
}

// The limb segments swing to their rest angles (root 320, middle 208, end
// 192) while the machine holds still, trail behind (384, 288, 256) when it
// moves ahead faster than 0.8 and swing ahead (256, 128, 128) when it moves
// back; each turns its own step a frame (3, 4.5, 6) until within 16, then 1.
TEST_F(Area42Escort, LimbsSwingByTheMachinesMotion)
{
    start_escort(1100.0, 2800.0);
    // Each frame the machine is held braking at the given x speed.
    auto hold = [&](double vx, int32_t frames) {
        for (int32_t n = 0; n < frames; n++) {
            escort->step = 0;
            escort->aux_d0 = std::fabs(vx);
            escort->angle_f = vx < 0.0 ? 512.0 : 0.0;
            update_object(escort, ESCORT_SLOT);
        }
    };
    hold(0.0, 100);
    ASSERT_LT(piece(false, 1)->facing, 2);  // facing left: ahead is -x
    const double rest[3] = {320.0, 208.0, 192.0};
    for (int32_t k = 0; k < 3; k++)
        for (bool b : {false, true}) {
            EXPECT_DOUBLE_EQ(piece(b, k + 1)->angle, rest[k]) << k;
        }
    hold(-1.0, 1);  // ahead at 1
    EXPECT_DOUBLE_EQ(piece(false, 1)->angle, 323.0);
    EXPECT_DOUBLE_EQ(piece(false, 2)->angle, 212.5);
    EXPECT_DOUBLE_EQ(piece(false, 3)->angle, 198.0);
    hold(-1.0, 15);
    EXPECT_DOUBLE_EQ(piece(false, 1)->angle, 368.0);  // 16 short: steps of 1 from here
    hold(-1.0, 1);
    EXPECT_DOUBLE_EQ(piece(false, 1)->angle, 369.0);
    hold(-1.0, 25);
    ASSERT_LT(piece(true, 1)->facing, 2);
    const double trailing[3] = {384.0, 288.0, 256.0};
    for (int32_t k = 0; k < 3; k++) EXPECT_DOUBLE_EQ(piece(true, k + 1)->angle, trailing[k]) << k;
    hold(1.0, 60);  // pushed back
    ASSERT_LT(piece(true, 1)->facing, 2);
    const double ahead[3] = {256.0, 128.0, 128.0};
    for (int32_t k = 0; k < 3; k++) EXPECT_DOUBLE_EQ(piece(true, k + 1)->angle, ahead[k]) << k;
    // The glowing tips step between their two images every third frame.
    std::vector<int32_t> images;
    for (int32_t n = 0; n < 13; n++) {
        hold(1.0, 1);
        images.push_back(piece(false, 0)->image);
    }
    int32_t changes = 0;
    for (size_t i = 1; i < images.size(); i++) changes += images[i] != images[i - 1];
    EXPECT_EQ(changes, 4);  // in 12 frames
}

// The gun and its upper arm turn toward the player at 4.8 and 2 a frame;
// the idle laser keeps aimed at the player; shots and the live beam kick
// the gun (3) and the emitter (12) back.
TEST_F(Area42Escort, GunTurnsAtItsRateAndShotsKickThePiecesBack)
{
    start_escort(1400.0, 2900.0);
    PartRecord* gun = piece(true, 5);
    PartRecord* arm = piece(true, 4);
    PartRecord* laser = piece(false, 4);
    double gun_turn = 0.0, arm_turn = 0.0;
    const int32_t chance = CHANCE;
    bool gun_kicked = false, laser_kicked = false;
    int32_t idle_frames = 0;
    double gun_kick = 0.0, laser_kick = 0.0;
    for (int32_t n = 1; n <= 4 * chance + 41; n++) {
        double g0 = gun->base_angle, a0 = arm->base_angle;
        int16_t facing = arm->facing;
        update_object(escort, ESCORT_SLOT);
        if (arm->facing == facing && facing % 3 == 0) {
            arm_turn = std::max(arm_turn, std::fabs(angle_diff_f(arm->base_angle, a0)));
        }
        gun_turn = std::max(gun_turn, std::fabs(angle_diff_f(gun->base_angle, g0)));
        gun_kick = std::max(gun_kick, gun->recoil);
        laser_kick = std::max(laser_kick, laser->recoil);
        if (laser->aux_s1 == 0) {
            idle_frames++;
            // At the player, to the whole step.
            double dx = player_hit_circle_x(0) - laser->x;
            double dy = player_hit_circle_y(0) - (laser->y + laser->body_dy);
            EXPECT_LT(off_direction(laser->base_angle, dx, dy), 1.0) << "idle laser, frame " << n;
        }
        for (EnemyBulletRecord& b : enemy_bullet_pool) {
            if (b.state != STATE_NEW) continue;
            if (b.kind == 22) gun_kicked = true;
            if (b.kind == BEAM_KIND && b.work_a == 64) laser_kicked = true;
            b.state = STATE_FREE;
        }
    }
    EXPECT_GT(idle_frames, 0);
    EXPECT_TRUE(gun_kicked);
    EXPECT_TRUE(laser_kicked);
    // The kick as the frame ends, already eased back by one step of 0.5.
    EXPECT_DOUBLE_EQ(gun_kick, 3.0 - 0.5);
    EXPECT_DOUBLE_EQ(laser_kick, 12.0 - 0.5);
    EXPECT_NEAR(gun_turn, 4.8, 1e-9);
    EXPECT_NEAR(arm_turn, 2.0, 1e-9);
}

// Shot down, it brakes 0.24 a frame trailing smoke high above it, then
// falls at 0.048 a frame more each frame until 96 below the view.
TEST_F(Area42Escort, ShotDownItBrakesThenFallsWithSmokeAboveIt)
{
    start_escort(1100.0, 2800.0);
    damage_object(escort, 5000, -1, -1);
    ASSERT_EQ(escort->state, STATE_DYING);
    escort->aux_d0 = 3.0;
    for (EffectRecord& e : effect_pool) e.state = 0;
    int32_t braking = 0;
    while (escort->state == STATE_DYING && braking < 40) {
        update_object(escort, ESCORT_SLOT);
        braking++;
    }
    EXPECT_EQ(braking, 13);  // 3.0 in steps of 0.24
    int32_t smoke = 0;
    for (const EffectRecord& e : effect_pool) {
        if (e.state == 0 || e.kind != 3) continue;
        smoke++;
        EXPECT_GE(e.y, escort->y - 160.0);
        EXPECT_LE(e.y, escort->y - 96.0);
        EXPECT_GE(e.x, escort->x - 24.0 - 1e-9);
        EXPECT_LE(e.x, escort->x + 24.0 + 1e-9);
    }
    EXPECT_GE(smoke, 5);
    escort->y = scroll_limit_bottom;
    escort->vy = 0.0;
    int32_t falling = 0;
    while (escort->state == 4 && falling < 200) {
        update_object(escort, ESCORT_SLOT);
        falling++;
    }
    EXPECT_EQ(falling, 64);  // 0.048 * 64 * 63 / 2 first reaches 96
}

struct Fired {
    int32_t frame, kind, width;
};

// Runs the machine and notes each bullet it makes; the bullets are freed at
// once so that they never run.
std::vector<Fired> run_and_note(ObjectRecord* o, int32_t frames, double* speed_at, int32_t at)
{
    std::vector<Fired> fired;
    for (int32_t n = 1; n <= frames; n++) {
        update_object(o, o->slot);
        if (n == at) *speed_at = o->aux_d0;
        for (EnemyBulletRecord& b : enemy_bullet_pool) {
            if (b.state != STATE_NEW) continue;
            fired.push_back({n, b.kind, b.work_a});
            b.state = STATE_FREE;
        }
    }
    return fired;
}

TEST_F(Area42Escort, GunFiresThreeBurstsOfThreeHomingShotsThenTheLaserFires)
{
    start_escort(1400.0, 2900.0);
    const int32_t chance = CHANCE;
    double speed = -1.0;
    std::vector<Fired> fired = run_and_note(escort, 5 * chance + 50, &speed, chance + 47);
    std::vector<Fired> expected;
    for (int32_t k = 1; k <= 3; k++)
        for (int32_t d : {3, 23, 43}) expected.push_back({k * chance + d, 22, 0});
    expected.push_back({4 * chance, BEAM_KIND, 0});
    expected.push_back({4 * chance + 40, BEAM_KIND, 64});
    for (int32_t d : {3, 23, 43}) expected.push_back({5 * chance + d, 22, 0});
    ASSERT_EQ(fired.size(), expected.size());
    for (size_t i = 0; i < fired.size(); i++) {
        EXPECT_EQ(fired[i].frame, expected[i].frame) << i;
        EXPECT_EQ(fired[i].kind, expected[i].kind) << i;
        if (fired[i].kind == BEAM_KIND) { EXPECT_EQ(fired[i].width, expected[i].width) << i; }
    }
    EXPECT_DOUBLE_EQ(speed, 0.0);  // it halts while it fires
}

TEST_F(Area42Escort, ItsFallBelowTheViewEndsTheFightAndTheBitsBlowUp)
{
    start_escort(1100.0, 2800.0);
    ObjectRecord* bit = start_area42_object(301, AREA42_KIND_BIT, 1000.0, 2800.0, 0, 64);
    for (int32_t n = 0; n < 20; n++) {
        update_object(escort, ESCORT_SLOT);
        update_object(bit, 301);
    }
    ASSERT_EQ(bit->state, STATE_ACTIVE);
    damage_object(escort, 5000, -1, -1);
    ASSERT_EQ(escort->state, STATE_DYING);
    int32_t dying = 0;
    while (escort->state == STATE_DYING && dying < 40) {
        update_object(escort, ESCORT_SLOT);
        update_object(bit, 301);
        dying++;
    }
    EXPECT_LE(dying, 19);
    EXPECT_EQ(escort->state, 4);
    EXPECT_EQ(boss_bar_visible, 0);
    EXPECT_EQ(bit->state, STATE_FREE);
    int32_t falling = 0;
    while (escort->state == 4 && falling < 2000) {
        update_object(escort, ESCORT_SLOT);
        falling++;
    }
    EXPECT_EQ(escort->state, STATE_FREE);
    EXPECT_EQ(area_cleared, 1);
    EXPECT_EQ(boss_defeated, 1);
    EXPECT_EQ(boss_cleanup, 1);
    EXPECT_EQ(bullet_purge_timer, 16);
    EXPECT_EQ(shake_length, 60);
    EXPECT_EQ(music_request, -1);
    update_object(escort, ESCORT_SLOT);
    EXPECT_EQ(children_alive, 0);  // emptied, and not given back twice
}

// ---------------------------------------------------------------- bits

class Area42Bits : public Area42Escort {
protected:
    // An escort machine that shows its gauge, without running it.
    void hold_escort(double x, double y)
    {
        area_scratch_c[0] = x;
        area_scratch_c[1] = y;
        children_alive = 1;
        boss_bar_visible = 1;
        boss_bar_length = 150;
    }
};

TEST_F(Area42Bits, RingSpreadsOutThenEachBitPicksAPointAroundTheEscort)
{
    const double ox = 1000.0, oy = 2800.0;
    hold_escort(ox, oy);
    const int16_t angles[6] = {64, 256, 448, 576, 768, 960};
    std::vector<ObjectRecord*> bits;
    for (int32_t k = 0; k < 6; k++)
        bits.push_back(start_area42_object(OBJECT_LAYER_FIRST[2] + k, AREA42_KIND_BIT, ox, oy, 0, angles[k]));
    int32_t frames = 1;
    while (bits[0]->step == 0 && frames < 50) {
        for (ObjectRecord* b : bits) update_object(b, b->slot);
        frames++;
    }
    // 6.4 braked by 0.2 a frame: 32 frames of flight from the set-up's on.
    EXPECT_EQ(frames, 32);
    for (int32_t k = 0; k < 6; k++) {
        ObjectRecord* b = bits[k];
        EXPECT_EQ(b->step, 1) << k;
        EXPECT_EQ(b->hp, 2400);
        EXPECT_EQ(b->score, 4800);
        // 6.4 + 6.2 + ... + 0.2 = 0.2 x (32 x 33 / 2) = 105.6 out.
        EXPECT_NEAR(std::hypot(b->x - ox, b->y - oy), 105.6, 1e-6) << k;
        // The first pattern sends each bit across the machine.
        EXPECT_EQ(b->aux_d1 < ox, b->x >= ox) << k;
        EXPECT_GE(std::fabs(b->aux_d1 - ox), 0.55 * 40) << k;
        EXPECT_LE(std::fabs(b->aux_d1 - ox), 0.55 * 160) << k;
        // ... and across it up and down, in wider steps.
        EXPECT_EQ(b->aux_d2 < oy, b->y >= oy) << k;
        EXPECT_GE(std::fabs(b->aux_d2 - oy), 1.25 * 40) << k;
        EXPECT_LE(std::fabs(b->aux_d2 - oy), 1.25 * 160) << k;
        EXPECT_EQ(b->phase, 1);
    }
}

TEST_F(Area42Bits, AStoppedBitFiresOnceUnlessTheAreaIsClearedOrItsMuzzleIsOffTheView)
{
    struct Case {
        bool cleared;
        double x;
        int32_t shots;
    };
    const Case cases[] = {{false, 1000.0, 1}, {true, 1000.0, 0}, {false, 1320.0, 0}};
    for (const Case& c : cases) {
        SetUp();
        hold_escort(1000.0, 2800.0);
        ObjectRecord* b = start_area42_object(OBJECT_LAYER_FIRST[2], AREA42_KIND_BIT, c.x, 2800.0, 0, 0);
        area_cleared = c.cleared;
        b->step = 3;  // stopped
        b->aux_d0 = 0.0;
        b->counter_a = 0;
        int32_t shots = 0, fired_at = -1;
        const int32_t leave = 37 + 1;  // its stop of 32 x 1.165 = 37 frames, then off
        for (int32_t n = 1; n <= leave; n++) {
            update_object(b, OBJECT_LAYER_FIRST[2]);
            for (EnemyBulletRecord& s : enemy_bullet_pool) {
                if (s.state == STATE_FREE || s.kind != BIT_SHOT_KIND) continue;
                shots++;
                fired_at = n;
                EXPECT_DOUBLE_EQ(s.base_speed, 2.1);
                EXPECT_EQ(s.angle, b->angle);  // along the bit's facing
                EXPECT_NEAR(std::hypot(s.muzzle_x - b->x, s.muzzle_y - b->y - b->body_dy), 12.0,
                            1e-6);  // from its muzzle
                s.state = STATE_FREE;
            }
            if (n < leave) { EXPECT_EQ(b->step, 3) << n; }
        }
        EXPECT_EQ(shots, c.shots) << c.x;
        if (c.shots) { EXPECT_EQ(fired_at, 13); }  // on its frame 12 x 1.165 = 13 stopped
        EXPECT_EQ(b->step, 1) << c.x;  // dashing on to its next point
    }
}

TEST_F(Area42Bits, BrakesHardAfterADashAndTurnsItsImagesEveryThirdFrame)
{
    hold_escort(1000.0, 2800.0);
    ObjectRecord* b = start_area42_object(OBJECT_LAYER_FIRST[2], AREA42_KIND_BIT, 1000.0, 2800.0, 0, 0);
    b->step = 2;  // braking at the end of a dash
    b->aux_d0 = 6.0;
    int32_t frames = 0;
    while (b->step == 2 && frames < 50) {
        update_object(b, OBJECT_LAYER_FIRST[2]);
        frames++;
    }
    EXPECT_EQ(frames, 4);  // 1.5 off the speed each frame
    EXPECT_EQ(b->step, 3);
    EXPECT_DOUBLE_EQ(b->aux_d0, 0.0);
    // Its four images turn over one every third frame.
    int32_t turns = 0;
    for (int32_t n = 0; n < 12; n++) {
        int16_t frame = b->frame;
        update_object(b, OBJECT_LAYER_FIRST[2]);
        turns += b->frame != frame;
    }
    EXPECT_EQ(turns, 4);
}

TEST_F(Area42Bits, BlowsUpOnceTheEscortIsGoneButNeverInItsFirstSixteenFrames)
{
    for (int32_t gone = 0; gone < 3; gone++) {
        SetUp();
        hold_escort(1000.0, 2800.0);
        if (gone == 0) children_alive = 0;
        if (gone == 1) boss_bar_length = 0;
        if (gone == 2) boss_bar_visible = 0;
        ObjectRecord* b = start_area42_object(OBJECT_LAYER_FIRST[2], AREA42_KIND_BIT, 1000.0, 2800.0, 0, 64);
        for (int32_t n = 1; n <= 16; n++) update_object(b, OBJECT_LAYER_FIRST[2]);
        EXPECT_EQ(b->state, STATE_ACTIVE) << gone;
        update_object(b, OBJECT_LAYER_FIRST[2]);
        EXPECT_EQ(b->state, STATE_DYING) << gone;
        update_object(b, OBJECT_LAYER_FIRST[2]);
        EXPECT_EQ(b->state, STATE_FREE) << gone;
    }
}

}  // namespace
