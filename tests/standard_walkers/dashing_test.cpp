// The dashing, pouncing and body-firing walkers, driven through the object
// dispatcher over the floor of the walker world.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "player/player.h"
#include "standard_walkers/walker_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

using Dashers = WalkerWorld;

TEST_F(Dashers, LanceDasherDashesAtAFarPlayerStopsNearItAndCoolsDown)
{
    stand_player(700.0);
    ObjectRecord* o = spawn_walker(3, 200, 0, 3);   // x 112
    // Both values stay -1 until seen. dash_start is the first frame walk_flag[0] reads 1, and
    // dash_end is the first later frame it reads 0, which ends the loop.
    int32_t dash_start = -1, dash_end = -1;
    double top_speed = 0.0;
    for (int32_t f = 0; f < 300 && dash_end < 0; f++) {
        run_object(o, 1);
        top_speed = std::fmax(top_speed, std::fabs(o->vx));
        if (dash_start < 0 && o->walk_flag[0] == 1) dash_start = f;
        if (dash_start >= 0 && o->walk_flag[0] == 0) dash_end = f;
        EXPECT_EQ(o->airborne, 0) << "a dash never jumps";
    }
    ASSERT_GE(dash_start, 0);
    ASSERT_GE(dash_end, 0);
    // Slot 200 gives 200 % 3 - 1 = 1, so 0.4 is added. With a difficulty of 2, for example, the
    // top speed would be 4 + 1 + 0.4 = 5.4.
    EXPECT_NEAR(top_speed, 4.0 + 0.5 * difficulty + 0.4 * (200 % 3 - 1), 1e-9);
    // The walker must end within 108 px of the player.
    EXPECT_LT(std::fabs(o->x - 700.0), 48.0 + 60.0) << "braked near the player";
    // Phase must read 80 as the dash ends. The next 75 frames then check that no dash starts.
    EXPECT_EQ(o->phase, 80);
    // No new dash while the cooldown runs, however far the player goes.
    stand_player(o->x + 400.0);
    for (int32_t f = 0; f < 75; f++) {
        run_object(o, 1);
        EXPECT_EQ(o->walk_flag[0], 0) << f;
    }
}

// The player drops in 72 px behind a dashing lance walker (within its near
// limit, outside its brake distance): the walker turns, and the turn brakes
// the dash at once instead of dashing back.
TEST_F(Dashers, LanceDasherBrakesWhenThePlayerGetsBehindIt)
{
    stand_player(700.0);
    ObjectRecord* o = spawn_walker(3, 200, 0, 3);   // x 112
    // Runs until the walker reaches 4 px per frame, capped at 120 frames.
    for (int32_t f = 0; f < 120 && std::fabs(o->vx) < 4.0; f++) run_object(o, 1);
    ASSERT_EQ(o->walk_flag[0], 1) << "dashing at the far player";
    stand_player(o->x - 72.0);
    run_object(o, 1);
    EXPECT_EQ(o->dir_x, -1) << "it turns toward the player behind";
    // walk_flag[1] must be set in the same frame as the turn.
    EXPECT_EQ(o->walk_flag[1], 1) << "the turn brakes the dash";
}

TEST_F(Dashers, AimedDasherDashesOnlyInItsBand)
{
    // Slot 200: spread -72, standoff 98: it dashes at 130 < D < 226 only.
    struct Case {
        double distance;
        bool dashes;
    };
    // The cases sit on both sides of each bound: 130 and 226 must not dash, while 131 and 225
    // must.
    const Case cases[] = {{100, false}, {130, false}, {131, true}, {180, true},
                          {225, true},  {226, false}, {400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " px from the player");
        // Each case resets the world so that no walker or bullet carries over from the previous
        // one.
        reset_hazard_world(40, 10);
        // The walker spawns at x 112, so the player is placed at 112 plus the case's distance.
        stand_player(112.0 + c.distance);
        ObjectRecord* o = spawn_walker(3, 200, 1, 3);
        // It notices the player on its first frame and decides on the
        // second, before it has moved.
        run_object(o, 1);
        ASSERT_EQ(o->awareness, AWARE_ALERTED);
        // An exact distance here proves the walker has not moved during its first frame.
        ASSERT_DOUBLE_EQ(player_hit_circle_x(0) - o->x, c.distance);
        run_object(o, 1);
        EXPECT_EQ(o->walk_flag[0] == 1, c.dashes);
        // aux_d1 must read 98 in every case, whether or not the walker dashes.
        EXPECT_EQ(o->aux_d1, 98.0);
    }
}

TEST_F(Dashers, SetThreeLegsCrouchWhileDashing)
{
    // The set is chosen before gun_owner is called, so the owner belongs to set 3.
    standard_set = 3;
    ObjectRecord* o = gun_owner(200, 300.0, 216.0, true);
    PartRecord* back = attach_part_to_list_a(0, 12, o, 0.0, 8.0, 256.0, nullptr, 0);
    ASSERT_NE(back, nullptr) << "the back leg was not attached";
    o->walk_flag[0] = 1;
    // Twenty updates of the back leg alone let the crouch settle. aux_s1 reads 5 while
    // walk_flag[0] is set and 0 once it clears.
    for (int i = 0; i < 20; i++) update_part(back);
    EXPECT_EQ(o->aux_s1, 5);
    int16_t crouched = o->body_dy;
    o->walk_flag[0] = 0;
    for (int i = 0; i < 20; i++) update_part(back);
    EXPECT_EQ(o->aux_s1, 0);
    // body_dy is compared while crouched and after recovery. The gap must equal the crouch of 5.
    EXPECT_EQ(crouched - o->body_dy, 5) << "the crouch is added to the bob";
}

TEST_F(Dashers, PouncerLeapsOnlyAtAPlayerInFrontAndNear)
{
    struct Case {
        const char* name;
        double dx, dy;
        bool facing_player;
        bool pounces;
    };
    // The bounds lie between 199 and 200 px ahead and between 80 and 120 px above (a negative dy
    // is higher).
    const Case cases[] = {
        {"in front and near", 150, 0, true, true},
        {"behind", 150, 0, false, false},
        {"just within reach ahead", 199, 0, true, true},
        {"just too far", 200, 0, true, false},
        {"too far", 260, 0, true, false},
        {"too high", 150, -120, true, false},
        {"high but within reach", 150, -80, true, true},
    };
    for (const Case& c : cases) {
        reset_hazard_world(40, 10);
        stand_player(400.0 + c.dx);
        player_y += c.dy;
        ObjectRecord* o = spawn_walker(1, 200, 9, 12);   // x 400
        // facing_row 3 faces right toward the player and 0 faces away, matching how the
        // body-gunner test reads facings.
        o->facing_row = c.facing_player ? 3 : 0;
        // The alert state is set directly, so the pounce is decided without waiting for the walker
        // to notice the player.
        o->awareness = AWARE_ALERTED;
        o->alert_timer = ALERT_FRAMES;
        o->known_x = player_x;
        run_object(o, 2);
        EXPECT_EQ(o->walk_mode == 1, c.pounces) << c.name;
    }
}

TEST_F(Dashers, PouncerFliesForwardAndLandsBackOnNormalGravity)
{
    stand_player(550.0);
    ObjectRecord* o = spawn_walker(1, 200, 9, 12);   // x 400, facing right
    o->awareness = AWARE_ALERTED;
    o->alert_timer = ALERT_FRAMES;
    run_object(o, 2);
    ASSERT_EQ(o->walk_mode, 1);
    EXPECT_EQ(o->aux_d1, 224.0) << "the take-off height";
    double top = 0.0, peak = o->y;
    int32_t frames = 0;
    // Runs until the leap ends, capped at 200 frames.
    while (o->walk_mode == 1 && frames < 200) {
        run_object(o, 1);
        top = std::fmax(top, o->vx);
        peak = std::fmin(peak, o->y);
        frames++;
    }
    EXPECT_NEAR(top, 5.0 + 0.1 * difficulty, 1e-9);
    EXPECT_GE(o->y, 224.0);
    EXPECT_GT(frames, 20) << "a long low-gravity arc";
    // y grows downward, so the peak is the smallest y. It must rise 16.8 above the take-off height
    // of 224.
    EXPECT_NEAR(224.0 - peak, 16.8, 1e-6) << "the leap's height";
}

// Knocked backwards as it leaps, the pouncer turns forward at half its leap
// speed and speeds up from there.
TEST_F(Dashers, PouncerLeapingWhileGoingBackTurnsForwardAtHalfSpeed)
{
    for (int16_t d : {DIFFICULTY_EASY, DIFFICULTY_INSANE}) {
        SCOPED_TRACE(d);
        reset_hazard_world(40, 10);
        difficulty = d;
        stand_player(800.0);
        ObjectRecord* o = spawn_walker(1, 200, 9, 12);   // x 400, facing right
        o->awareness = AWARE_ALERTED;
        o->alert_timer = ALERT_FRAMES;
        run_object(o, 10);   // walking toward the player, out of reach
        ASSERT_EQ(o->walk_mode, 0);
        stand_player(o->x + 150.0);
        // A backward speed is set just before the frame in which the player comes within reach.
        o->vx = -2.0;
        run_object(o, 1);
        ASSERT_EQ(o->walk_mode, 1) << "it leapt";
        // Half the leap speed, then the walk's first 0.5 step toward it.
        EXPECT_NEAR(o->vx, (5.0 + 0.1 * d) / 2.0 + 0.5, 1e-9) << "its speed turned forward";
    }
}

TEST_F(Dashers, PouncerRotorHurtsOnlyWhileFullyTurned)
{
    stand_player(900.0);
    ObjectRecord* o = spawn_walker(1, 200, 9, 12);
    PartRecord* rotor = list_part(o, false, 1);
    ASSERT_TRUE(rotor);
    run_object(o, 1);
    EXPECT_EQ(rotor->hit_mode, HIT_TOUCH_ONLY);
    EXPECT_EQ(rotor->contact_value, 32);
    EXPECT_EQ(rotor->bright_fixed, 255);
    double before = rotor->angle;
    run_object(o, 1);
    // The difference is wrapped so that a spin crossing the end of the circle still reads 32.
    EXPECT_EQ(wrap_angle_f(rotor->angle - before), 32.0) << "spins forward facing right";
    // facing_row 2 is neither of the two full facings (3 or 0). Only the rotor is updated, so its
    // hit mode follows that facing at once.
    o->facing_row = 2;
    update_part(rotor);
    EXPECT_EQ(rotor->hit_mode, HIT_NEITHER);
}

TEST_F(Dashers, BodyGunnerFiresBurstsOfThreeAndHoldsStillMeanwhile)
{
    difficulty = DIFFICULTY_INSANE;
    stand_player(400.0);
    ObjectRecord* o = spawn_walker(2, 200, 1, 3);   // small walker of set 2
    PartRecord* barrel = list_part(o, false, 2);
    ASSERT_TRUE(barrel);
    std::vector<int32_t> shots, recoils;
    // The value -1 means no burst is being tracked. It is refilled from the first frame in which
    // step exceeds 1.
    int16_t facing_in_burst = -1;
    double angle_in_burst = 0.0;
    bool held = true;
    for (int32_t f = 0; f < 260; f++) {
        int32_t before = count_bullets(1);
        run_object(o, 1);
        if (count_bullets(1) > before) {
            if (shots.empty()) {
                // The first shot leaves 24 ahead and 6 above the body's line.
                for (const EnemyBulletRecord& r : enemy_bullet_pool)
                    if (r.state != 0 && r.kind == 1) {
                        double w = wrap_angle_f(o->angle_f);
                        EXPECT_NEAR(r.x, rotate_x(o->x, 24.0, -6.0, w), 1e-6) << "muzzle x";
                        EXPECT_NEAR(r.y, rotate_y(o->y + o->body_dy, 24.0, -6.0, w), 1e-6)
                            << "muzzle y";
                    }
            }
            shots.push_back(f);
        }
        // A recoil of exactly 5.5 marks a frame in which the barrel was kicked.
        if (barrel->recoil == 5.5) recoils.push_back(f);   // 6.0 less this frame's easing
        if (o->step > 1) {
            if (facing_in_burst < 0) facing_in_burst = o->facing_row, angle_in_burst = o->angle_f;
            // During a burst (step above 1), facing, angle and vx must stay as first seen, and vx
            // must stay 0.
            held = held && o->facing_row == facing_in_burst && o->angle_f == angle_in_burst &&
                   o->vx == 0.0;
        } else {
            facing_in_burst = -1;
        }
    }
    // Bursts of three shots 6 frames apart, one burst every 96 frames on
    // INSANE (96 x 1000 / 1000).
    ASSERT_FALSE(shots.empty());
    const int32_t a = shots[0];
    // Two bursts fit in the 260 frames: the first at a, a + 6, a + 12, and the second 96 frames
    // later.
    EXPECT_EQ(shots, (std::vector<int32_t>{a, a + 6, a + 12, a + 96, a + 102, a + 108}));
    EXPECT_EQ(recoils, shots) << "the barrel recoils in the frames the body fires";
    EXPECT_TRUE(held);
    const EnemyBulletRecord* b = nullptr;
    for (const EnemyBulletRecord& r : enemy_bullet_pool)
        if (r.state != 0 && r.kind == 1) b = &r;
    EXPECT_EQ(b->base_speed, 2.1);
    EXPECT_EQ(b->cull_armed, 0);
}

TEST_F(Dashers, BodyGunnerAimsWithinItsSectorAndAheadAtAPlayerBehind)
{
    struct Case {
        const char* name;
        bool right;   // from x 208 facing right, or from x 592 facing left
        double px, py;
        double start, expected;   // angle_f before and after one frame (1.6 per frame)
    };
    const Case cases[] = {
        {"player far above ahead: the aim stops at 64 above", true, 300.0, -300.0, 961.6, 960.0},
        {"player level ahead: turns down toward it", true, 400.0, PLAYER_STAND_Y, 1000.0, 1001.6},
        {"player behind: straight ahead", true, 20.0, PLAYER_STAND_Y, 1000.0, 1001.6},
        {"player behind, aim below: straight ahead", true, 20.0, PLAYER_STAND_Y, 30.0, 28.4},
        {"facing left, player far above: the aim stops at 64 above", false, 500.0, -300.0, 65.6,
         64.0},
        {"facing left, player far below: the aim stops at 64 below", false, 500.0, 900.0, 958.4,
         960.0},
        {"facing left, player behind: straight ahead", false, 800.0, PLAYER_STAND_Y, 1.6, 0.0},
    };
    for (const Case& c : cases) {
        reset_hazard_world(40, 10);
        place_player(400.0, PLAYER_STAND_Y);
        // The walker spawns while the player stands at x 400, and only then is the player moved to
        // the case's spot.
        ObjectRecord* o = spawn_walker(2, 200, 1, c.right ? 6 : 18);
        place_player(c.px, c.py);
        o->awareness = AWARE_ALERTED;
        o->alert_timer = ALERT_FRAMES;
        o->angle_f = c.start;
        o->ticks = 1;   // not a turning beat: it keeps its facing this frame
        run_object(o, 1);
        ASSERT_EQ(o->facing_row, c.right ? 3 : 0) << c.name;
        // Each frame moves the angle 1.6 toward the target unless a limit stops it. For example,
        // 961.6 falls to 960 and goes no lower, and facing left, 65.6 falls to 64.
        EXPECT_NEAR(o->angle_f, c.expected, 1e-9) << c.name;
        // The integer angle must equal angle_f cast to int16_t.
        EXPECT_EQ(o->angle, (int16_t)o->angle_f);
    }
}
