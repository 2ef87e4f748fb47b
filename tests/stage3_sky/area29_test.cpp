// The area-29 sky ride: the line of aircraft, the flying fortress that visits
// them, its weapons and shots, and the fortress's fall that ends the area,
// driven through the real dispatchers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/enemy_basics.h"
#include "core/enemy_helpers.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "core/random.h"
#include "player/missiles/missiles.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t AIRCRAFT = 24, FORTRESS = 25;
constexpr int32_t AIRCRAFT_SLOT = 400;   // draw layer 3, as the map places them

class Area29 : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_hazard_world(60, 20);   // 1920 x 640, a floor at row 8
        area_number = 29;
        standard_set = 2;
        difficulty = 1;
        area_event_state = 0;
        area_event_counter = -1;
        area_event_flag = -1;
        area_scratch_a[0] = area_scratch_a[1] = 0.0;
        area_cleared = 0;
        clear_timer = 0;
        children_alive = 0;
        boss_defeated = scroll_unlock_pending = boss_cleanup = 0;
        bullet_purge_timer = 0;
        scroll_unlock_direction = 0;
        ride_mode = 0;
        ride_vx = -12.8;
        view_offset_x = view_offset_y = 0.0;
        scroll_limit_bottom = 640;
        player_platform = -1;
        clear_missile_pool();
        place_player(560.0, 150.0);
        game_srand(1);
    }
    void TearDown() override
    {
        clear_missile_pool();
        reset_hazard_world(40, 10);
    }
};

ObjectRecord* find_kind(int32_t kind, int32_t first, int32_t end)
{
    for (int32_t s = first; s < end; s++)
        if (object_pool[s].state != STATE_FREE && object_pool[s].kind == kind)
            return &object_pool[s];
    return nullptr;
}

PartRecord* listed(ObjectRecord* o, bool list_b, int32_t position)
{
    return part_in_list(o, list_b, position, true);
}

int32_t live_parts_of(const ObjectRecord* o)
{
    int32_t n = 0;
    for (const PartRecord& p : part_pool)
        if (p.state != STATE_FREE && p.owner == o) n++;
    return n;
}

int32_t live_missiles()
{
    int32_t n = 0;
    for (const EnemyMissileRecord& m : enemy_missile_pool)
        if (m.state != STATE_FREE) n++;
    return n;
}

// Live effects of the kind on the effect layer standing still at (x, y).
int32_t effects_at(int32_t kind, int32_t layer, double x, double y)
{
    int32_t n = 0;
    for (int32_t s = EFFECT_LAYER_FIRST[layer]; s < EFFECT_LAYER_FIRST[layer + 1]; s++) {
        const EffectRecord& e = effect_pool[s];
        if (e.state != 0 && e.kind == kind && e.speed == 0.0 && e.x == x && e.y == y) n++;
    }
    return n;
}

// The fortress placed the way aircraft 0 calls it (layer 1, counted), set
// up on the next frame.
ObjectRecord* call_fortress(double x, double y)
{
    ObjectRecord* f = place_child_object(1, FORTRESS, x, y, 0, 0, 0, 0, 1);
    run_world_frame();
    return f;
}

// Holds the fortress in its attack with the weapon set, standing still.
void hold_attack(ObjectRecord* f, int32_t weapon_set)
{
    f->step = 2;
    f->phase = weapon_set;
    f->aux_d0 = 0.0;
}

TEST_F(Area29, AircraftIsAPlatformThatPublishesItsPointAndCallsTheFortress)
{
    ObjectRecord* a = spawn_at(AIRCRAFT_SLOT, AIRCRAFT, 600.0, 300.0, 0);
    run_world_frame();
    ASSERT_EQ(a->state, STATE_ACTIVE);
    // Its place before any move is known from the set-up on: the player's
    // collision in the next frame starts from it.
    EXPECT_DOUBLE_EQ(a->known_x, 600.0);
    EXPECT_DOUBLE_EQ(a->known_y, 300.0);
    EXPECT_EQ(a->hp, SOLID_OBJECT_HP);
    EXPECT_EQ(a->obj_class, CLASS_SOLID);
    EXPECT_EQ(a->phase, 3);
    EXPECT_EQ(a->counter_a, 300);
    EXPECT_EQ(a->counter_b, 0);
    for (int k = 0; k < 5; k++) {
        EXPECT_EQ(a->hit_r[k], 17) << "circle " << k;
        EXPECT_EQ(a->hit_dx[k], -64 + 32 * k) << "circle " << k;
        EXPECT_EQ(a->hit_dy[k], 0) << "circle " << k;
    }
    EXPECT_EQ(a->hit_r[5], -1);
    ASSERT_EQ(a->list_b_count, 2);
    EXPECT_EQ(part_pool[a->list_b[0]].angle, 512.0);
    const PartRecord& flame = part_pool[a->list_b[1]];
    EXPECT_EQ(flame.blend, 1) << "the jet flame is drawn added";
    EXPECT_EQ(flame.blend_param, 255);
    EXPECT_DOUBLE_EQ(flame.view_margin, 128.0);

    run_world_frame();
    // Named aircraft: the fortress's point is 128 before it and 48 above,
    // taken before the frame's move.
    EXPECT_DOUBLE_EQ(area_scratch_a[0], a->known_x - 128.0);
    EXPECT_DOUBLE_EQ(area_scratch_a[1], a->known_y - 48.0);

    ASSERT_TRUE(wait_until(
        200, "the aircraft never reached tick 129", [&] { return a->ticks > 128; }, run_world_frame));
    run_world_frame();   // the fortress, in a lower slot, sets up on the next frame
    ObjectRecord* f = find_kind(FORTRESS, OBJECT_LAYER_FIRST[1], OBJECT_LAYER_FIRST[2]);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->counted, 1);
    EXPECT_EQ(children_alive, 1);
    EXPECT_EQ(f->state, STATE_ACTIVE);
    EXPECT_EQ(f->list_a_count, 5);
    // Its body (list A, entry 2) carries four circles (radius, dx, dy).
    PartRecord* body = listed(f, false, 2);
    ASSERT_NE(body, nullptr);
    const int16_t circles[4][3] = {{85, -54, 36}, {50, 72, 27}, {28, 144, 10}, {27, 127, 80}};
    for (int32_t i = 0; i < 4; i++) {
        EXPECT_EQ(body->hit_r[i], circles[i][0]) << "body circle " << i;
        EXPECT_EQ(body->hit_dx[i], circles[i][1]) << "body circle " << i;
        EXPECT_EQ(body->hit_dy[i], circles[i][2]) << "body circle " << i;
    }
    EXPECT_EQ(f->list_b_count, 9);
    run_world_frames(200);
    EXPECT_EQ(children_alive, 1) << "only one fortress is called";
}

TEST_F(Area29, AircraftDipsUnderThePlayerAndRisesBackHome)
{
    ObjectRecord* a = spawn_at(AIRCRAFT_SLOT + 1, AIRCRAFT, 600.0, 300.0, 1);
    run_world_frame();
    std::vector<int32_t> phases = {a->phase};
    for (int32_t i = 0; i < 400; i++) {
        // The player boards on frame 10 and stays.
        player_platform = i >= 10 ? a->slot : -1;
        run_world_frame();
        if (a->phase == 3 && phases.back() == 2) {
            // It stops rising as it gets back to its home height.
            EXPECT_LE(a->y, a->counter_a);
            EXPECT_GT(a->y, a->counter_a - 2.0);
        }
        if (a->phase != phases.back()) phases.push_back(a->phase);
    }
    EXPECT_EQ(phases, (std::vector<int32_t>{3, 0, 1, 2, 3}));
    EXPECT_LE(std::fabs(a->aux_d4), 0.1);
    // Its fall speed is its dip speed and its bob speed together.
    a->aux_d4 = 1.0;
    a->aux_d3 = 0.25;
    const double y = a->y, vy = a->vy;
    run_world_frame();
    EXPECT_DOUBLE_EQ(a->y, y + vy);
    EXPECT_DOUBLE_EQ(a->vy, 1.25);
    // The aircraft that is not the first never calls the fortress.
    EXPECT_EQ(find_kind(FORTRESS, 0, OBJECT_POOL_SIZE), nullptr);
}

TEST_F(Area29, FortressTouchBreaksAnAircraftWhichFallsAway)
{
    ObjectRecord* a = spawn_at(AIRCRAFT_SLOT, AIRCRAFT, 400.0, 200.0, 3);
    run_world_frame();
    area_scratch_a[0] = 1800.0;
    area_scratch_a[1] = 150.0;
    // The fortress body's big circle lies over the aircraft's hull.
    ObjectRecord* f = call_fortress(a->x + 54.0, a->y - 36.0);
    ASSERT_EQ(f->state, STATE_ACTIVE);
    run_world_frames(2);
    EXPECT_EQ(a->state, 4);
    EXPECT_EQ(a->frame, 1);
    EXPECT_EQ(area_event_counter, 3);
    EXPECT_DOUBLE_EQ(a->vx, 2.4);
    run_world_frames(2);
    EXPECT_EQ(live_parts_of(a), 0) << "the broken aircraft drops its engine and flame";
    double y = a->y;
    run_world_frames(60);
    EXPECT_GT(a->y, y + 100.0) << "it falls";
    ASSERT_TRUE(wait_until(
        200, "the falling aircraft was never freed nor reached y 2000",
        [&] { return a->state == STATE_FREE || a->y >= 2000.0; }, run_world_frame));
    EXPECT_EQ(a->state, STATE_FREE);
}

// Both the body and the armour plate smash an aircraft they touch, each on
// its own: the body's nose circle (28 at 144, 10 from the fortress) over
// the aircraft's left end, the rest of the fortress clear of it; or the
// armour's circle (54 at -130, 79.5) over its right end, the body clear.
TEST_F(Area29, FortressBodyAndArmourBothSmashAircraft)
{
    struct Touch { const char* what; double dx, dy; int16_t state; };
    for (const Touch& t : {Touch{"body", -200.0, -30.0, 4}, Touch{"armour", 150.0, -140.0, 4},
                           Touch{"nothing", 150.0, -250.0, STATE_ACTIVE}}) {
        SCOPED_TRACE(t.what);
        SetUp();
        clear_object_pool();
        clear_part_pool();
        ObjectRecord* a = spawn_at(AIRCRAFT_SLOT, AIRCRAFT, 400.0, 200.0, 3);
        run_world_frame();
        ObjectRecord* f = call_fortress(a->x + t.dx, a->y + t.dy);
        ASSERT_EQ(f->state, STATE_ACTIVE);
        for (int32_t i = 0; i < 2; i++) {
            hold_attack(f, 1);
            f->x = a->x + t.dx;
            f->y = a->y + t.dy;
            run_world_frame();
        }
        EXPECT_EQ(a->state, t.state);
    }
    clear_object_pool();
    clear_part_pool();
}

TEST_F(Area29, FortressApproachesBrakesAttacksAndLeavesWithTheOtherWeapons)
{
    area_scratch_a[0] = 400.0;
    area_scratch_a[1] = 200.0;
    ObjectRecord* f = call_fortress(-160.0, 352.0);
    ASSERT_EQ(f->state, STATE_ACTIVE);
    EXPECT_EQ(f->step, 0);
    EXPECT_EQ(f->cull_margin, -1.0);
    EXPECT_EQ(f->push_factor, 0.0);
    // Headed at the point from (-160, 352): atan(-152 / 560) is -43.19
    // steps, cut to -43, on the upper right: 981.
    EXPECT_DOUBLE_EQ(f->angle_f, 981.0);
    run_world_frames(20);
    EXPECT_NEAR(f->aux_d0, 3.2 + 0.05 * 20, 1e-9) << "speeding up toward 5.6";
    // Passing the point in x ends the approach at once.
    area_scratch_a[0] = f->x - 1.0;
    run_world_frame();
    EXPECT_EQ(f->step, 1);
    ASSERT_TRUE(wait_until(
        300, "the fortress never ended its braking", [&] { return f->step != 1; }, run_world_frame));
    EXPECT_EQ(f->step, 2);
    EXPECT_EQ(f->phase, 0);
    run_world_frames(10);
    EXPECT_EQ(f->step, 2) << "no new aircraft named: it keeps attacking";
    // Named next aircraft while no weapon is busy: it leaves.
    for (int32_t i = 0; i < 200 && f->step == 2; i++) {
        area_event_flag = 1;
        run_world_frame();
    }
    ASSERT_EQ(f->step, 3);
    const double leaving = f->aux_d0;
    run_world_frame();
    EXPECT_EQ(area_event_flag, 0);
    EXPECT_NEAR(f->aux_d0, std::max(0.0, leaving - 0.1), 1e-9) << "leaving brake rate";
    EXPECT_GT(leaving, 0.1);
    ASSERT_TRUE(wait_until(
        200, "the fortress never ended its leaving", [&] { return f->step != 3; }, run_world_frame));
    EXPECT_EQ(f->step, 0);
    EXPECT_EQ(f->phase, 1) << "the next visit brings the missile salvo";
}

// The approach ends once the named point lies less than 48 away or behind
// it in x; the brake sheds 0.1 a frame; the attack starts headed at 460 left
// of and 64 above the player's circle, then turns by 4 a frame toward 48
// above it and speeds up by a sixteenth of its cruise, 1.8 plus 0.002 for
// each step of its heading short of 512 off the aim.
TEST_F(Area29, FortressFlightStepRates)
{
    area_scratch_a[0] = 2000.0;
    area_scratch_a[1] = 352.0;
    ObjectRecord* f = call_fortress(-160.0, 352.0);
    run_world_frames(5);
    ASSERT_EQ(f->step, 0);
    struct Point { double dx, dy; int16_t step; };
    for (const Point& p : {Point{48.0, 0.0, 0}, Point{47.0, 0.0, 1}, Point{0.0, 100.0, 0},
                           Point{-1.0, 100.0, 1}}) {
        SCOPED_TRACE(testing::Message() << "point at (" << p.dx << ", " << p.dy << ")");
        f->step = 0;
        f->aux_d0 = 0.0;   // standing still this frame
        area_scratch_a[0] = f->x + p.dx;
        area_scratch_a[1] = f->y + p.dy;
        run_world_frame();
        EXPECT_EQ(f->step, p.step);
    }
    f->step = 1;
    f->aux_d0 = 2.0;
    run_world_frame();
    EXPECT_NEAR(f->aux_d0, 1.9, 1e-9) << "brake rate";

    // The brake ends standing: headed at the attack's first point.
    const double cx = player_hit_circle_x(0), cy = player_hit_circle_y(0);
    struct Start { double x, y, heading; };
    for (const Start& s : {Start{cx - 560.0, cy - 64.0, 0.0},
                           Start{cx - 460.0, cy - 164.0, 255.0}}) {   // straight down reads 255
        SCOPED_TRACE(testing::Message() << "braking at (" << s.x << ", " << s.y << ")");
        f->x = s.x;
        f->y = s.y;
        f->step = 1;
        f->aux_d0 = 0.0;
        run_world_frame();
        ASSERT_EQ(f->step, 2);
        EXPECT_DOUBLE_EQ(f->angle_f, s.heading) << "attack's first heading";
    }

    // Standing 100 left of its aim, level with it, headed 100 off it.
    f->x = cx - 560.0;
    f->y = cy - 48.0;
    f->aux_d0 = 0.0;
    f->angle_f = 100.0;
    run_world_frame();
    EXPECT_DOUBLE_EQ(f->angle_f, 96.0) << "attack turn rate";
    EXPECT_NEAR(f->aux_d0, (1.8 + 0.002 * (512 - 96)) / 16.0, 1e-12) << "attack speed-up";
}

// The next aircraft is named while the missile salvo runs: the fortress
// stays in its attack until the salvo's count has run past 96, then leaves
// and comes back with the cannons.
TEST_F(Area29, FortressLeavesOnlyOnceItsSalvoIsOverAndBringsTheOtherSet)
{
    ObjectRecord* f = call_fortress(100.0, 60.0);
    PartRecord* hatch = listed(f, false, 3);
    ASSERT_NE(hatch, nullptr);
    ASSERT_TRUE(wait_until(
        1500, "the missile salvo never started", [&] { return hatch->aux_s1 > 0; },
        [&] {
            hold_attack(f, 1);
            run_world_frame();
        }));
    area_event_flag = 1;
    int16_t most = 0;
    for (int32_t i = 0; i < 200 && hatch->aux_s1 > 0; i++) {
        most = std::max(most, hatch->aux_s1);
        run_world_frame();
        if (hatch->aux_s1 > 0) {
            ASSERT_EQ(f->step, 2) << "the fortress left with its salvo at count " << hatch->aux_s1;
        }
    }
    ASSERT_EQ(hatch->aux_s1, 0) << "the missile salvo never ended";
    EXPECT_EQ(most, 96) << "the missile salvo ends once its count runs past 96";
    ASSERT_TRUE(wait_until(
        3, "the fortress never left after its salvo", [&] { return f->step == 3; }, run_world_frame));
    ASSERT_TRUE(wait_until(
        200, "the fortress never ended its leaving", [&] { return f->step != 3; }, run_world_frame));
    EXPECT_EQ(f->step, 0);
    EXPECT_EQ(f->phase, 0) << "the visit after the missiles brings the cannons";
}

TEST_F(Area29, CannonSetFiresShellsAndAlternatingHomingSalvos)
{
    ObjectRecord* f = call_fortress(100.0, 60.0);
    ASSERT_EQ(f->state, STATE_ACTIVE);
    std::vector<int32_t> kinds;
    std::vector<int32_t> salvo_patterns;
    PartRecord* turret = listed(f, true, 8);
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->bend, -1);
    for (int32_t i = 0; i < 1200; i++) {
        hold_attack(f, 0);
        int16_t before = turret->aux_s1;
        run_world_frame();
        if (before == 0 && turret->aux_s1 > 0) salvo_patterns.push_back(turret->bend);
        for (const EnemyBulletRecord& b : enemy_bullet_pool)
            if (b.state == STATE_ACTIVE && b.tick == 1) kinds.push_back(b.kind);
    }
    ASSERT_GE(salvo_patterns.size(), 2u);
    EXPECT_EQ(salvo_patterns[0], 0);
    EXPECT_EQ(salvo_patterns[1], 1);
    std::vector<int32_t> homing;
    int32_t shells = 0;
    for (int32_t k : kinds) {
        if (k == 16) shells++;
        if (k == 17 || k == 18) homing.push_back(k);
    }
    EXPECT_GE(shells, 2);
    ASSERT_GE(homing.size(), 6u);
    EXPECT_EQ(std::vector<int32_t>(homing.begin(), homing.begin() + 6),
              (std::vector<int32_t>{17, 17, 17, 18, 18, 18}));
    EXPECT_EQ(live_missiles(), 0) << "no missiles in the cannon set";
}

TEST_F(Area29, BigCannonChargesHoldsItsAimAndFiresAtThirtyTwo)
{
    ObjectRecord* f = call_fortress(100.0, 60.0);
    PartRecord* cannon = listed(f, false, 1);
    PartRecord* glow = listed(f, false, 4);
    ASSERT_NE(cannon, nullptr);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(cannon->hp, 7200);
    EXPECT_EQ(cannon->score, 8400);
    int32_t guard = 0;
    while (cannon->aux_s1 == 0 && guard++ < 1000) {
        hold_attack(f, 0);
        run_world_frame();
    }
    ASSERT_GT(cannon->aux_s1, 0);
    ASSERT_TRUE(wait_until(
        100, "the big cannon's charge never reached 17", [&] { return cannon->aux_s1 >= 17; },
        [&] {
            hold_attack(f, 0);
            run_world_frame();
        }));
    double held = cannon->base_angle;
    place_player(560.0, 20.0);   // the player moves: the held aim does not follow
    int32_t shells_before = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != STATE_FREE && b.kind == 16) shells_before++;
    ASSERT_TRUE(wait_until(
        100, "the big cannon's charge never ended", [&] { return cannon->aux_s1 == 0; },
        [&] {
            hold_attack(f, 0);
            run_world_frame();
            EXPECT_EQ(cannon->base_angle, held);
            if (cannon->aux_s1 > 0 && cannon->aux_s1 < 32) {
                EXPECT_GT(glow->aux_s1, 0);
            }
        }));
    EXPECT_EQ(glow->aux_s1, 0);
    const EnemyBulletRecord* shell = nullptr;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != STATE_FREE && b.kind == 16) shell = &b;
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->damage, 56);
    EXPECT_DOUBLE_EQ(shell->speed, 2.0 * 4.9 * 700 / 850 * 1.25);   // scaled on NORMAL
    EXPECT_EQ(shell->base_speed, 4.9);
    EXPECT_EQ(shell->angle, (int16_t)held);
    EXPECT_EQ(shells_before, 0);
}

// The big cannon follows the player only down to 64 below the fortress's
// heading; a player further down is aimed at along that limit.
TEST_F(Area29, BigCannonAimsNoLowerThan64BelowTheFortress)
{
    ObjectRecord* f = call_fortress(100.0, 60.0);
    PartRecord* cannon = listed(f, false, 1);
    ASSERT_NE(cannon, nullptr);
    for (int32_t i = 0; i < 40; i++) {
        hold_attack(f, 1);   // the missile set: the cannon only aims
        place_player(cannon->x + 200.0, cannon->y + 400.0);
        run_world_frame();
    }
    EXPECT_NEAR(wrap_angle_f(cannon->base_angle - f->angle), 64.0, 1e-9);
}

TEST_F(Area29, MissileSetLaunchesTheSalvoFromTheHatch)
{
    ObjectRecord* f = call_fortress(100.0, 60.0);
    PartRecord* hatch = listed(f, false, 3);
    ASSERT_NE(hatch, nullptr);
    int32_t most = 0;
    bool seen[ENEMY_MISSILE_POOL_SIZE] = {};
    std::vector<int32_t> kinds, angles;
    int32_t hatch_frames = 0;
    for (int32_t i = 0; i < 1500 && most < 9; i++) {
        hold_attack(f, 1);
        run_world_frame();
        most = std::max(most, live_missiles());
        if (hatch->aux_s1 > 0 && hatch->angle != 832.0) hatch_frames++;
        for (int32_t m = 0; m < ENEMY_MISSILE_POOL_SIZE; m++) {
            const EnemyMissileRecord& r = enemy_missile_pool[m];
            if (r.state == STATE_FREE || seen[m]) continue;
            seen[m] = true;
            kinds.push_back(r.kind);
            angles.push_back((int32_t)r.angle);
        }
    }
    EXPECT_EQ(most, 9) << "nine missiles, three from each tube";
    // The hatch swings back 192 to 832 at 8 a frame: 24 steps, the last
    // one landing there.
    EXPECT_EQ(hatch_frames, 24 - 1) << "hatch swing";
    // The tubes fire in turn along 896, 856 and 816; the first of the first
    // three, the second of the next and the third of the last are kind 2.
    const std::vector<int32_t> want_kinds = {2, 0, 0, 0, 2, 0, 0, 0, 2};
    const std::vector<int32_t> want_angles = {896, 856, 816, 896, 856, 816, 896, 856, 816};
    EXPECT_EQ(kinds, want_kinds);
    EXPECT_EQ(angles, want_angles);
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        EXPECT_EQ(b.state, STATE_FREE) << "the cannons rest in the missile set";
}

TEST_F(Area29, DestroyedSmallCannonLeavesAGapInTheSalvo)
{
    ObjectRecord* f = call_fortress(100.0, 60.0);
    PartRecord* middle = listed(f, true, 6);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->hp, 3200);
    EXPECT_EQ(middle->score, 5600);
    damage_part(middle, 3200);
    run_world_frame();
    EXPECT_EQ(middle->state, 4);
    EXPECT_EQ(middle->image, 1);
    PartRecord* turret = listed(f, true, 8);
    int32_t homing = 0;
    // One whole salvo.
    ASSERT_TRUE(wait_until(
        1000, "the turret's salvo never started", [&] { return turret->aux_s1 != 0; },
        [&] {
            hold_attack(f, 0);
            run_world_frame();
        }));
    ASSERT_TRUE(wait_until(
        200, "the turret's salvo never ended", [&] { return turret->aux_s1 == 0; },
        [&] {
            hold_attack(f, 0);
            run_world_frame();
            for (const EnemyBulletRecord& b : enemy_bullet_pool)
                if (b.state == STATE_ACTIVE && b.tick == 1 && b.kind >= 17) homing++;
        }));
    hold_attack(f, 0);
    run_world_frame();
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state == STATE_ACTIVE && b.tick == 1 && b.kind >= 17) homing++;
    EXPECT_EQ(homing, 2);
    EXPECT_EQ(f->state, STATE_ACTIVE) << "cannons are not the fortress's life";
}

TEST_F(Area29, WeakPointDeathDropsTheFortressAndClearsTheArea)
{
    ObjectRecord* f = call_fortress(300.0, 100.0);
    PartRecord* weak = listed(f, false, 0);
    ASSERT_NE(weak, nullptr);
    EXPECT_EQ(weak->hp, 20000);
    EXPECT_EQ(weak->score, 14100);
    run_world_frame();
    EXPECT_EQ(boss_bar_visible, 1);
    // It glows through images 0-3, one every 3 frames.
    bool seen[4] = {};
    for (int32_t i = 0; i < 24; i++) {
        run_world_frame();
        ASSERT_GE(weak->image, 0);
        ASSERT_LE(weak->image, 3);
        seen[weak->image] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]) << "weak point glow images";
    // The rear jet turns after the heading, 2 a frame, within 512..576.
    PartRecord* jet = listed(f, true, 1);
    ASSERT_NE(jet, nullptr);
    const double headings[2] = {64.0, 960.0}, turned[2] = {546.0, 542.0};
    for (int32_t k = 0; k < 2; k++) {
        jet->angle = 544.0;
        f->angle_f = headings[k];
        run_world_frame();
        EXPECT_DOUBLE_EQ(jet->angle, turned[k]) << "jet turn under heading " << headings[k];
    }
    ASSERT_EQ(children_alive, 1);
    damage_part(weak, 20000);
    run_world_frame();
    EXPECT_EQ(f->state, STATE_DYING);
    for (EffectRecord& e : effect_pool) e.state = 0;
    run_world_frame();
    EXPECT_EQ(f->state, 4);
    EXPECT_EQ(effects_at(0, 1, f->x, f->y), 1) << "dying burst on the fortress";
    EXPECT_EQ(boss_defeated, 0);
    run_world_frame();
    EXPECT_DOUBLE_EQ(f->vy, (double)0.12f) << "the wreck's fall gravity";
    const int32_t crashes = se_request_count(SE_BOSS_DEATH);
    // Falling, the wreck smokes every 4 frames: a puff up to 160 px across
    // and 128 px up or down from its centre, and one off the burning body
    // part (0-24 px right of and below it), both leaving upward at 4.8.
    PartRecord* hull = listed(f, false, 2);
    ASSERT_NE(hull, nullptr);
    int32_t guard = 0;
    const int32_t fall_from = f->ticks;
    std::vector<int32_t> smoke_ticks;
    double widest_x = 0.0, widest_y = 0.0;
    while (f->state != STATE_FREE && guard++ < 600) {
        for (EffectRecord& e : effect_pool) e.state = 0;
        const int32_t tick = f->ticks;
        run_world_frame();
        if (f->state == STATE_FREE) break;
        int32_t on_wreck = 0, on_hull = 0;
        for (const EffectRecord& e : effect_pool) {
            if (e.state == 0 || e.kind != 0) continue;
            EXPECT_DOUBLE_EQ(e.speed, 4.8) << "smoke speed";
            EXPECT_GE(e.angle, 480) << "smoke heading";
            EXPECT_LE(e.angle, 544) << "smoke heading";
            const double hx = e.x - hull->x, hy = e.y - hull->y;
            if (hx >= 0.0 && hx <= 24.0 && hy >= 0.0 && hy <= 24.0) {
                on_hull++;
                continue;
            }
            on_wreck++;
            EXPECT_LE(std::fabs(e.x - f->x), 160.0) << "wreck smoke x";
            EXPECT_LE(std::fabs(e.y - f->y), 128.0) << "wreck smoke y";
            widest_x = std::max(widest_x, std::fabs(e.x - f->x));
            widest_y = std::max(widest_y, std::fabs(e.y - f->y));
        }
        if (on_wreck + on_hull == 0) continue;
        EXPECT_EQ(on_wreck, 1) << "wreck smoke";
        EXPECT_EQ(on_hull, 1) << "body part smoke";
        smoke_ticks.push_back(tick);
    }
    // On every fourth tick of the wreck, from its first frame of falling to
    // its last (the frame it crashes shows none: the check stops there).
    std::vector<int32_t> beats;
    for (int32_t t = (fall_from + 3) / 4 * 4; t < f->ticks - 1; t += 4) beats.push_back(t);
    EXPECT_EQ(smoke_ticks, beats) << "smoke beat";
    EXPECT_GT(widest_x, 120.0) << "wreck smoke spread";
    EXPECT_GT(widest_y, 96.0) << "wreck smoke spread";
    ASSERT_EQ(f->state, STATE_FREE);
    // The crash: a large burst 32 px below the scroll bottom under the wreck
    // (its blast on effect layer 1), and the boss blast where the wreck is.
    EXPECT_EQ(effects_at(0, 1, f->x, scroll_limit_bottom + 32.0), 1) << "crash burst";
    EXPECT_EQ(effects_at(4, 0, f->x, f->y), 1) << "boss blast";
    EXPECT_GT(f->y, scroll_limit_bottom + 192.0);
    EXPECT_EQ(boss_defeated, 1);
    EXPECT_EQ(boss_cleanup, 1);
    EXPECT_EQ(scroll_unlock_direction, -1);
    EXPECT_EQ(bullet_purge_timer, 16);
    EXPECT_EQ(shake_length, 60) << "crash shake";
    EXPECT_EQ(se_request_count(SE_BOSS_DEATH), crashes + 1) << "crash sound";
    EXPECT_EQ(children_alive, 0);
    EXPECT_EQ(area_cleared, 1);
    EXPECT_EQ(live_parts_of(f), 0);
}

// Aircraft 0 calls the fortress again on later frames while none flies: a
// full layer 1 or a fortress short of parts must not leave the area
// without its boss.
TEST_F(Area29, AircraftZeroCallsAgainUntilAFortressFlies)
{
    for (bool layer_full : {true, false}) {
        SCOPED_TRACE(layer_full ? "layer 1 full" : "part pool full");
        SetUp();
        clear_object_pool();
        clear_part_pool();
        ObjectRecord* a = spawn_at(AIRCRAFT_SLOT, AIRCRAFT, 600.0, 300.0, 0);
        run_world_frame();
        // Stand-ins that take the room; they are never run.
        std::vector<int32_t> taken;
        if (layer_full) {
            for (int32_t s = OBJECT_LAYER_FIRST[1]; s < OBJECT_LAYER_FIRST[2]; s++)
                if (object_pool[s].state == STATE_FREE) object_pool[s].state = 9, taken.push_back(s);
        } else {
            for (int32_t i = 0; i < PART_POOL_SIZE; i++)
                if (part_pool[i].state == STATE_FREE) part_pool[i].state = 9, taken.push_back(i);
        }
        auto frame = [] {
            for (int32_t s = 0; s < OBJECT_POOL_SIZE; s++)
                if (object_pool[s].state != STATE_FREE && object_pool[s].state != 9)
                    update_object(&object_pool[s], s);
        };
        ASSERT_TRUE(wait_until(
            200, "the aircraft never reached tick 141", [&] { return a->ticks > 140; }, frame));
        // No fortress flies; at most the one called this frame waits for its set-up.
        for (const ObjectRecord& o : object_pool)
            if (o.kind == FORTRESS) {
                EXPECT_NE(o.state, STATE_ACTIVE);
            }
        EXPECT_LE(children_alive, 1);
        for (int32_t i : taken) {
            if (layer_full) object_pool[i].state = STATE_FREE;
            else part_pool[i].state = STATE_FREE;
        }
        frame();
        frame();
        ObjectRecord* f = find_kind(FORTRESS, 0, OBJECT_POOL_SIZE);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->state, STATE_ACTIVE);
        EXPECT_EQ(children_alive, 1);
        for (int32_t i = 0; i < 10; i++) frame();
        EXPECT_EQ(children_alive, 1) << "only one fortress is called";
    }
    clear_object_pool();
    clear_part_pool();
}

TEST_F(Area29, HomingShotBrakesThenHomesAndSpeedsUpLate)
{
    // The player far ahead; the camera keeps the shot in the middle of the view.
    place_player(1800.0, 100.0);
    EnemyBulletRecord* b = spawn_bullet(17, 200, BULLET_GIVEN_SPEED, BULLET_EVEN_WHEN_CLEARED,
                                        BULLET_UNARMED, 0, 100.0, 100.0, 6.12, 0.0, -1.0);
    ASSERT_NE(b, nullptr);
    update_enemy_bullets(0, ENEMY_BULLET_POOL_SIZE);
    EXPECT_EQ(b->work_c, 6);
    EXPECT_NEAR(b->speed, 6.12 - 0.153, 1e-9);
    EXPECT_EQ(b->cull_margin, 512.0);
    EXPECT_EQ(b->view_margin, 37.0);
    for (int32_t i = 0; i < 100 && b->work_a == 0; i++) update_enemy_bullets(0, ENEMY_BULLET_POOL_SIZE);
    ASSERT_EQ(b->work_a, 1);
    EXPECT_DOUBLE_EQ(b->speed, 1.5);
    update_enemy_bullets(0, ENEMY_BULLET_POOL_SIZE);
    EXPECT_NEAR(b->speed, 1.5 + 0.19125, 1e-9);
    for (int32_t i = 0; i < 40; i++) update_enemy_bullets(0, ENEMY_BULLET_POOL_SIZE);
    EXPECT_DOUBLE_EQ(b->speed, 4.0);
    ASSERT_TRUE(wait_until(
        300, "the homing shot never reached tick 271",
        [&] { return b->tick > 240 + 30 || b->state != STATE_ACTIVE; },
        [&] {
            view_offset_x = 320.0 - b->x;
            update_enemy_bullets(0, ENEMY_BULLET_POOL_SIZE);
        }));
    ASSERT_EQ(b->state, STATE_ACTIVE);
    EXPECT_DOUBLE_EQ(b->speed, 8.0);
    EXPECT_EQ(b->work_d, 0.0) << "the turn has faded out";
}

}  // namespace
