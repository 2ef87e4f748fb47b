// Area 39: the walking war machine with its legs, toes, weak point and
// lights, run through the real object dispatcher over a floored arena.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/dispatch_stage4.h"
#include "core/enemy_basics.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/indicators.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/hazards_world.h"
#include "support/world.h"

namespace {

constexpr int32_t COLS = 60, ROWS = 24;
constexpr int32_t GROUND_ROW = 20;     // the arena floor, top at y 640
constexpr int32_t BOSS = 24, SLOT = 400;

class Area39Boss : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_hazard_world(COLS, ROWS);
        fill_row(HAZARD_FLOOR_ROW, 0, COLS - 1, 0);
        fill_row(GROUND_ROW, 0, COLS - 1, 1);
        area_number = 39;
        standard_set = 3;
        music_request = -1;
        children_alive = 0;
        child_died = 0;
        scroll_unlock_pending = 0;
        scroll_unlock_direction = -1;
        boss_defeated = boss_cleanup = 0;
        area_cleared = 0;
        goal_zone_left = goal_zone_right = 0;
        for (InfoIndicatorRecord& i : info_indicators) i.state = 0;
        bullet_purge_timer = 0;
        view_offset_y = -300.0;   // the view shows the floor (y 300-700)
    }
    void TearDown() override { reset_hazard_world(40, 10); }
};

ObjectRecord* start_boss(double x, double y)
{
    ObjectRecord* o = spawn_at(SLOT, BOSS, x, y, 0);
    update_object(o, SLOT);
    return o;
}

PartRecord* in_list(ObjectRecord* o, bool b, int32_t position)
{
    return part_in_list(o, b, position, true);
}

// How far angle a (1024ths) is from the direction (dx, dy), worked out with
// atan2 apart from the game's own angle helpers: 0 to 512.
double off_direction(double a, double dx, double dy)
{
    double d = std::fmod(a - std::atan2(dy, dx) * 512.0 / M_PI, 1024.0);
    if (d < 0.0) d += 1024.0;
    return d > 512.0 ? 1024.0 - d : d;
}

TEST_F(Area39Boss, SetUpBuildsTheInvulnerableBodyWithItsTwentyParts)
{
    place_player(200.0, 600.0);
    ObjectRecord* o = start_boss(900.0, 400.0);
    EXPECT_EQ(o->state, STATE_ACTIVE);
    EXPECT_EQ(o->hp, -1);
    EXPECT_DOUBLE_EQ(o->y, 384.0);
    EXPECT_EQ(o->facing_row, 0);
    EXPECT_EQ(music_request, 0);
    EXPECT_EQ(o->list_a_count, 10);
    EXPECT_EQ(o->list_b_count, 10);
    const int32_t kinds_a[10] = {26, 27, 26, 24, 24, 24, 25, 25, 30, 31};
    const int32_t kinds_b[10] = {24, 24, 24, 25, 25, 26, 28, 27, 26, 29};
    for (int32_t i = 0; i < 10; i++) {
        ASSERT_NE(in_list(o, false, i), nullptr) << i;
        ASSERT_NE(in_list(o, true, i), nullptr) << i;
        EXPECT_EQ(in_list(o, false, i)->kind, kinds_a[i]) << "A" << i;
        EXPECT_EQ(in_list(o, true, i)->kind, kinds_b[i]) << "B" << i;
    }
    // Parents: the knee hangs on the hip, the toes on the foot.
    EXPECT_EQ(in_list(o, true, 1)->parent, in_list(o, true, 0));
    EXPECT_EQ(in_list(o, false, 6)->parent, in_list(o, false, 5));

    update_object(o, SLOT);   // the parts set themselves up
    PartRecord* weak = in_list(o, false, 8);
    EXPECT_EQ(weak->hp, 28000);
    EXPECT_EQ(weak->score, enemy_score_for_hp(28000));
    EXPECT_EQ(in_list(o, true, 2)->aux_d4, 46.0);
    EXPECT_EQ(in_list(o, true, 0)->hp, -1);
    EXPECT_EQ(in_list(o, false, 9)->blend, 1);

    damage_object(o, 5000, -1, -1);
    EXPECT_EQ(o->hp, -1);
    EXPECT_EQ(o->state, STATE_ACTIVE);
}

// The toes spread while their foot swings through its lifted arc (out
// toward 64 or 960 at 2 a frame) and close at 8 a frame when it stands;
// the legs show their turned images when the body faces right; the lights
// step an image every third frame.
TEST_F(Area39Boss, ToesLegsAndLightsFollowTheirFootAndFacing)
{
    place_player(200.0, 600.0);
    ObjectRecord* o = start_boss(900.0, 400.0);
    update_object(o, SLOT);
    PartRecord* foot = in_list(o, false, 5);
    PartRecord* toe = in_list(o, false, 6);
    ASSERT_EQ(toe->parent, foot);
    struct Case { int16_t foot_roll; int32_t image; double from; double to; } cases[] = {
        {0, 0, 100.0, 92.0},     // standing: closes at 8
        {1000, 1, 20.0, 12.0},
        {700, 1, 0.0, 2.0},      // lifted: spreads toward 64
        {940, 1, 0.0, 2.0},
        {700, 0, 0.0, 1022.0},   // the other toe toward 960
    };
    for (const Case& c : cases) {
        foot->roll_phase = c.foot_roll;
        toe->image = c.image;
        toe->angle = c.from;
        part_area39_kind25(toe);
        EXPECT_DOUBLE_EQ(toe->angle, c.to) << "toe, foot at " << c.foot_roll << ", image " << c.image;
    }

    PartRecord* hip = in_list(o, true, 0);
    PartRecord* knee = in_list(o, true, 1);
    o->facing_row = 2;
    part_area39_kind24(hip);
    part_area39_kind24(knee);
    EXPECT_EQ(hip->image, 3) << "hip facing right";
    EXPECT_EQ(knee->image, 4) << "knee facing right";

    PartRecord* lights = in_list(o, false, 9);
    std::vector<int32_t> images;
    for (int32_t i = 0; i < 15; i++) {
        part_area39_kind31(lights);
        lights->ticks++;
        images.push_back(lights->image);
    }
    int32_t changes = 0;
    for (size_t i = 1; i < images.size(); i++) changes += images[i] != images[i - 1];
    EXPECT_EQ(changes, 5) << "lights step every third frame";
}

TEST_F(Area39Boss, WalksTowardItsStandOffPointAndPausesEachStride)
{
    // slowed: the longest spell of frames it spends below its walking speed
    // of 3.3 on the ground (0: not checked), a stride's slow-down, pause and
    // speed-up.
    struct Case { double player_x; double boss_x; int16_t dir; int32_t ticks, slowed; } cases[] = {
        {100.0, 1400.0, -1, 0, 14},   // far away: closes in to 520 px
        {900.0, 600.0, 1, 0, 0},      // player beyond 544: walks up to the player
        {100.0, 580.0, 1, 0, 0},      // 480 px away: backs off to 520
        {500.0, 470.0, -1, 0, 0},     // player just right of it: it keeps no further left than 448
        {100.0, 580.0, 1, 899, 0},    // up to frame 899 of the cycle it keeps 520
        {100.0, 580.0, -1, 900, 0},   // from frame 900 of the cycle it keeps 440
        {100.0, 580.0, -1, 1799, 0},
        {100.0, 580.0, 1, 1800, 0},   // and from frame 1800 520 again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player at " << c.player_x << ", boss at " << c.boss_x
                                        << ", frame " << c.ticks);
        SetUp();
        place_player(c.player_x, 600.0);
        ObjectRecord* o = start_boss(c.boss_x, 400.0);
        o->ticks = c.ticks;
        update_object(o, SLOT);
        EXPECT_EQ(o->dir_x, c.dir) << "walk direction, player at " << c.player_x << ", frame " << c.ticks;
        if (c.ticks % 900 == 899) continue;   // the stand-off switches within the next 200 frames
        double x0 = o->x;
        int32_t still = 0;   // frames it stood on the ground without moving
        int32_t slow = 0, slowed = 0, deepest_bend = 0;
        std::vector<int32_t> shakes;   // the screen shake each footfall starts
        for (int32_t i = 0; i < 200; i++) {
            double before = o->x;
            shake_active = 0;
            update_object(o, SLOT);
            if (shake_active) shakes.push_back(shake_length);
            deepest_bend = std::max(deepest_bend, in_list(o, true, 1)->bend);
            if (o->x == before && o->airborne == 0) still++;
            slow = o->airborne == 0 && std::fabs(o->x - before) < 3.3 - 1e-9 ? slow + 1 : 0;
            slowed = std::max(slowed, slow);
        }
        EXPECT_EQ((o->x - x0) * c.dir > 0.0, true) << c.player_x;
        // Each stride ends in a pause at speed 0: a long walk stands still
        // for a few frames, not just the one where it turns.
        EXPECT_GE(still, 4) << "frames paused, player at " << c.player_x;
        if (c.slowed > 0) {
            EXPECT_EQ(slowed, c.slowed) << "a stride's pause, player at " << c.player_x;
            EXPECT_EQ(deepest_bend, 64) << "how far the near knee bends as its foot lifts";
            ASSERT_FALSE(shakes.empty());
            for (int32_t n : shakes) EXPECT_EQ(n, 16) << "each footfall shakes the screen";
        }
        EXPECT_EQ(o->awareness, 0);
    }
}

TEST_F(Area39Boss, DestroyedWeakPointFellsTheMachineIntoALastingWreck)
{
    place_player(200.0, 600.0);
    ObjectRecord* o = start_boss(900.0, 400.0);
    o->counted = 1;
    children_alive = 1;
    for (int32_t i = 0; i < 30; i++) update_object(o, SLOT);
    PartRecord* weak = in_list(o, false, 8);
    damage_part(weak, 28000);
    EXPECT_EQ(weak->state, STATE_DYING);
    update_object(o, SLOT);   // the weak point tells the body, which collapses
    EXPECT_EQ(o->state, STATE_DYING);
    EXPECT_EQ(weak->state, STATE_FREE);
    update_object(o, SLOT);
    EXPECT_EQ(o->state, 4);
    EXPECT_EQ(o->frame, 1);
    update_object(o, SLOT);   // the legs broke with the body last frame
    for (int32_t position : {0, 1}) {
        PartRecord* leg = &part_pool[o->list_b[position]];
        EXPECT_EQ(leg->state, 4) << "the legs fall apart with the body";
    }
    int32_t frames = 0;
    while (o->state == 4 && frames < 600) {
        update_object(o, SLOT);
        frames++;
    }
    ASSERT_EQ(o->state, 5);
    // Its lift of 0.048 a frame against gravity makes the fall from the
    // walking height to the floor a slow one.
    EXPECT_EQ(frames, 93) << "frames the wreck takes to come down";
    EXPECT_EQ(bullet_purge_timer, 16);
    EXPECT_EQ(music_request, -1);
    EXPECT_EQ(children_alive, 0);
    EXPECT_EQ(child_died, 1);
    // The landing raised the end of the fight, and with no counted object
    // left the way opened at once: the goal zone is the whole map.
    EXPECT_EQ(boss_defeated, 1);
    EXPECT_EQ(boss_cleanup, 1);
    EXPECT_EQ(scroll_unlock_pending, 0);
    EXPECT_EQ(goal_zone_left, 0);
    EXPECT_EQ(goal_zone_right, 32 * COLS);
    update_area_progress();
    EXPECT_EQ(area_cleared, 1);
    for (int32_t i = 0; i < 100; i++) update_object(o, SLOT);
    EXPECT_EQ(o->state, 5);
}

// Shots and contact meet the body on four circles around (x, y + body_dy):
// a probe of radius 1 just inside each circle's edge touches, one just
// outside does not.
TEST_F(Area39Boss, BodyIsMetOnItsFourCircles)
{
    place_player(200.0, 600.0);
    ObjectRecord* o = start_boss(900.0, 400.0);
    update_object(o, SLOT);
    o->angle = 0;
    o->angle_f = 0.0;
    o->facing_row = 0;
    struct Case { double dx, dy; bool hit; } cases[] = {
        {32, -177, true},  {32, -181, false},    // the big circle's top
        {-29, 46, true},   {-29, 50, false},     // the lower circle's bottom
        {-87, -152, true}, {-91, -152, false},   // the upper circle's left
        {-71, -61, true},  {-75, -61, false},    // the small circle's left
    };
    for (const Case& c : cases) {
        bool hit = circle_hits_object_circles(1, o->x + c.dx, o->y + o->body_dy + c.dy, o, nullptr,
                                              nullptr, nullptr);
        EXPECT_EQ(hit, c.hit) << "probe at " << c.dx << ", " << c.dy;
    }
}

// It leans toward the player on its left, 0.4 a frame, at most 64 off
// level; with the player on its right it stands level.
TEST_F(Area39Boss, LeansTowardThePlayerOnItsLeftAtMost64OffLevel)
{
    struct Case { double player_x, player_y, boss_x, start, after_ten, settled; } cases[] = {
        {300.0, 1400.0, 900.0, 0.0, 1020.0, 960.0},   // far below: 64 down
        {300.0, -600.0, 900.0, 0.0, 4.0, 64.0},       // far above: 64 up
        {1400.0, 600.0, 600.0, 1000.0, 1004.0, 0.0},  // on its right: level
    };
    for (const Case& c : cases) {
        SetUp();
        place_player(c.player_x, c.player_y);
        ObjectRecord* o = start_boss(c.boss_x, 400.0);
        o->angle_f = c.start;
        for (int32_t i = 0; i < 10; i++) update_object(o, SLOT);
        EXPECT_NEAR(o->angle_f, c.after_ten, 1e-6) << "lean after ten frames, player at " << c.player_x << ", " << c.player_y;
        for (int32_t i = 0; i < 190; i++) update_object(o, SLOT);
        EXPECT_NEAR(o->angle_f, c.settled, 1e-6) << "lean, player at " << c.player_x << ", " << c.player_y;
        EXPECT_EQ(o->angle, (int16_t)c.settled) << "drawn lean";
    }
}

// The upper arms start hanging at 256 and turn 2 a frame to hold their
// forearm at the player (their own angle a quarter turn short of the aim);
// when the near one hands its turn to a weapon it hangs down again, 4 a
// frame.
TEST_F(Area39Boss, UpperArmsAimTheirForearmsThenHangForTheirWeapon)
{
    place_player(300.0, 600.0);
    ObjectRecord* o = start_boss(900.0, 400.0);
    PartRecord* near_upper = in_list(o, true, 5);
    PartRecord* far_upper = in_list(o, false, 0);
    std::vector<double> first;
    for (int32_t i = 0; i < 6; i++) {
        update_object(o, SLOT);
        first.push_back(near_upper->angle);
    }
    EXPECT_EQ(first, (std::vector<double>{254.0, 252.0, 250.0, 248.0, 246.0, 244.0}));
    for (int32_t i = 6; i < 359; i++) update_object(o, SLOT);
    ASSERT_EQ(near_upper->bend, 0);
    // Settled on the aim less a quarter turn: within the aim's whole-step
    // rounding, finer than the arm's 2 a frame.
    for (PartRecord* upper : {near_upper, far_upper}) {
        double dx = player_hit_circle_x(0) - upper->x;
        double dy = player_hit_circle_y(0) - (upper->y + upper->body_dy);
        EXPECT_LT(off_direction(upper->angle + 256.0, dx, dy), 1.0)
            << "upper arm's angle against its aim";
    }
    update_object(o, SLOT);
    ASSERT_EQ(near_upper->bend, 2);
    double before = near_upper->angle;
    update_object(o, SLOT);
    EXPECT_DOUBLE_EQ(near_upper->angle, before + 4.0) << "hanging down for the mortar";
    for (int32_t i = 0; i < 100; i++) update_object(o, SLOT);
    EXPECT_DOUBLE_EQ(near_upper->angle, 256.0);
    // The shoulder gun's turn (the next one) holds the arm down too.
    for (int32_t i = 0; i < 1000 && near_upper->bend != 1; i++) update_object(o, SLOT);
    ASSERT_EQ(near_upper->bend, 1);
    before = near_upper->angle;
    update_object(o, SLOT);
    EXPECT_DOUBLE_EQ(near_upper->angle, std::min(before + 4.0, 256.0)) << "hanging down for the gun";
    EXPECT_DOUBLE_EQ(far_upper->x, near_upper->x) << "both arms hang from the shoulder";
    EXPECT_DOUBLE_EQ(far_upper->y, near_upper->y) << "both arms hang from the shoulder";

    // With the player high above, the aim stops at the top of its arc: 640
    // past the body's lean (64 up), the arm at 448.
    SetUp();
    place_player(300.0, -3000.0);
    o = start_boss(900.0, 400.0);
    near_upper = in_list(o, true, 5);
    for (int32_t i = 0; i < 300; i++) update_object(o, SLOT);
    ASSERT_EQ(o->angle, 64);
    EXPECT_DOUBLE_EQ(near_upper->angle, 448.0) << "upper arm at the top of its arc";
}

int32_t bullets_of(int32_t kind)
{
    int32_t n = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != STATE_FREE && b.kind == kind) n++;
    return n;
}

// The arms' weapons over a long fight; the bullets are left where they start
// (the bullet pass is not run), so the counts are the shots fired.
TEST_F(Area39Boss, ArmsTakeTurnsBetweenMortarShoulderGunAndLauncher)
{
    place_player(300.0, 600.0);
    ObjectRecord* o = start_boss(900.0, 400.0);
    PartRecord* upper = in_list(o, true, 5);
    PartRecord* mortar = in_list(o, true, 6);
    int32_t busy_frames = 0, large_while_busy = 0;
    for (int32_t i = 0; i < 420; i++) update_object(o, SLOT);
    EXPECT_EQ(upper->bend, 2);      // the first turn goes to the mortar
    EXPECT_EQ(o->counter_c, 1);
    for (int32_t i = 0; i < 400 && o->counter_c != 0; i++) {
        int32_t large = bullets_of(20);
        update_object(o, SLOT);
        busy_frames++;
        large_while_busy += bullets_of(20) - large;
    }
    EXPECT_EQ(o->counter_c, 0);
    EXPECT_EQ(upper->bend, 0);
    EXPECT_EQ(mortar->bend, 0);
    EXPECT_EQ(bullets_of(16), 9);   // three volleys of three shells
    EXPECT_EQ(large_while_busy, 0);

    bool near_lifted = false;
    for (int32_t i = 0; i < 600; i++) {
        update_object(o, SLOT);
        const PartRecord* near_forearm = in_list(o, true, 8);
        if (near_forearm->bend == 2 && !near_lifted) {
            // the player is short of x 544: the launcher throws from 576
            EXPECT_DOUBLE_EQ(near_forearm->base_angle, 576.0) << "lifted forearm's rest angle";
        }
        near_lifted |= near_forearm->bend == 2;
        EXPECT_NE(in_list(o, false, 2)->bend, 2) << "only the near forearm lifts";
    }
    EXPECT_TRUE(near_lifted);
    int32_t pairs = bullets_of(11);
    EXPECT_GT(pairs, 0);            // the second turn went to the shoulder gun
    EXPECT_EQ(pairs, 8) << "the shoulder gun fires four pairs, every 12 frames of its sweep";
    EXPECT_GT(bullets_of(20), 0);
    EXPECT_GT(bullets_of(18), 0);
    EXPECT_EQ(bullets_of(16), 9);
    // The forearm guns' large shots fly at twice base speed 3.2 scaled by
    // difficulty: normal on the blended row, 3.2 x 835 / 850 x 1.25 = 3.92941.
    const double large_speed = 2.0 * 3.2 * 835.0 / 850.0 * 1.25;
    int32_t large = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool) {
        if (b.state != STATE_FREE && b.kind == 20) {
            large++;
            EXPECT_NEAR(std::hypot(b.vx, b.vy), large_speed, 1e-6) << "large shot speed";
        }
    }
    EXPECT_GT(large, 0);
}

// The near forearm lifts the launcher every 360 frames of its timer while no
// weapon holds the upper arm; at rest the launcher throws its bomb at 6.4.
TEST_F(Area39Boss, LauncherLiftsOnItsBeatAndThrowsItsBomb)
{
    place_player(300.0, 600.0);
    ObjectRecord* o = start_boss(900.0, 400.0);
    PartRecord* near_forearm = in_list(o, true, 8);
    std::vector<int32_t> lifts, at_rest, throws;
    for (int32_t i = 1; i <= 2000; i++) {
        int32_t bend = near_forearm->bend;
        int32_t bombs = bullets_of(18);
        update_object(o, SLOT);
        if (bend == 0 && near_forearm->bend == 1) lifts.push_back(i);
        if (bend == 1 && near_forearm->bend == 2) at_rest.push_back(i);
        if (bullets_of(18) > bombs) throws.push_back(i);
    }
    EXPECT_EQ(lifts, (std::vector<int32_t>{920, 1796})) << "frames the launcher is lifted";
    ASSERT_EQ(at_rest.size(), 2u);
    ASSERT_EQ(throws.size(), 2u);
    for (size_t k = 0; k < 2; k++)
        EXPECT_EQ(throws[k] - at_rest[k], 16) << "frames from the lifted rest to the throw";
    for (const EnemyBulletRecord& b : enemy_bullet_pool) {
        if (b.state != STATE_FREE && b.kind == 18) {
            EXPECT_NEAR(std::hypot(b.vx, b.vy), 6.4, 1e-6) << "bomb's throw speed";
        }
    }
}

TEST_F(Area39Boss, NothingFiresOnceTheAreaIsCleared)
{
    place_player(300.0, 600.0);
    ObjectRecord* o = start_boss(900.0, 400.0);
    area_cleared = 1;
    for (int32_t i = 0; i < 1500; i++) update_object(o, SLOT);
    for (int32_t kind : {11, 16, 18, 20}) EXPECT_EQ(bullets_of(kind), 0) << kind;
}

// The mortar's turn comes 360 frames in; its three volleys come every
// 80 - 6 x difficulty frames at full raise, so its busy spell shortens.
TEST_F(Area39Boss, MortarTurnStartsAt360AndItsVolleysQuickenWithDifficulty)
{
    struct Case { int16_t difficulty; int32_t busy; } cases[] = {
        {0, 286}, {1, 268}, {3, 232}};
    for (const Case& c : cases) {
        SetUp();
        difficulty = c.difficulty;
        place_player(300.0, 600.0);
        ObjectRecord* o = start_boss(900.0, 400.0);
        PartRecord* upper = in_list(o, true, 5);
        int32_t first = 0;
        while (upper->bend != 2 && first < 1000) {
            update_object(o, SLOT);
            first++;
        }
        EXPECT_EQ(first, 360) << "frame of the mortar's turn, difficulty " << c.difficulty;
        int32_t busy = 0;
        for (int32_t i = 0; i < 400 && o->counter_c != 0; i++) {
            update_object(o, SLOT);
            busy++;
        }
        EXPECT_EQ(busy, c.busy) << "frames the mortar works, difficulty " << c.difficulty;
        EXPECT_EQ(bullets_of(16), 9) << c.difficulty;
    }
    difficulty = 0;
}

}  // namespace
