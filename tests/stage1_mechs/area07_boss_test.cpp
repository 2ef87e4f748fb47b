// The area-7 walking boss: it drops in, strides after the player faster the
// farther the player runs ahead, swings its fist, sweeps its beam, rains
// mortar salvos, and falls and ends the area when its weak point breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/balance.h"
#include "core/bullets.h"
#include "core/camera.h"
#include "core/enemy_helpers.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/map.h"
#include "core/progress.h"
#include "enemies/stage1/area07_boss.h"
#include "front/screen.h"
#include "front/sound.h"
#include "player/indicators.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t BOSS_SLOT = 200;
constexpr int32_t FLOOR_ROW = 30;          // the floor's top at y 960
constexpr double START_X = 300.0;
constexpr int16_t MAP_COLUMNS = 400;     // 12800 px: room to walk past the rush line

ObjectRecord* start_walker(int16_t diff = DIFFICULTY_NORMAL, double x = START_X)
{
    reset_boss_world(7, x + 700.0, 900.0);
    difficulty = diff;
    boss_defeated = scroll_unlock_pending = 0;
    map_width_tiles = MAP_COLUMNS;
    fill_row(FLOOR_ROW, 0, MAP_COLUMNS - 1, 1);
    ObjectRecord* boss = spawn_at(BOSS_SLOT, 25, x, 500.0, 0);
    run_world_frame();
    return boss;
}

// One frame with the player kept `distance` ahead of the boss and unhurt;
// with `watch` the view is on the boss's weapons, otherwise far away (no
// weapon fires off screen).
void walker_frame(ObjectRecord* boss, double distance, bool watch)
{
    player_x = boss->x + distance;
    player_invulnerable = 1000;
    view_offset_x = watch ? 320.0 - boss->x : -20000.0;
    view_offset_y = watch ? -40.0 : -20000.0;
    run_world_frame();
}

void run_until_landed(ObjectRecord* boss)
{
    EXPECT_TRUE(wait_until(
        300, "the walker never landed", [&] { return !boss->airborne && boss->y >= 100.0; },
        [&] { walker_frame(boss, 700.0, false); }));
}

PartRecord* part_a(ObjectRecord* boss, int32_t position) { return walker7_part(boss, false, position); }
PartRecord* part_b(ObjectRecord* boss, int32_t position) { return walker7_part(boss, true, position); }

int32_t new_bullets_of_kind(int32_t kind)
{
    int32_t n = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != STATE_FREE && b.kind == kind && b.tick == 1) n++;
    return n;
}

}  // namespace

TEST(Area07Boss, SetsUpThirteenPartsAndDropsInFromTheTop)
{
    ObjectRecord* boss = start_walker();
    EXPECT_EQ(boss->state, STATE_ACTIVE);
    EXPECT_EQ(boss->hp, -1);
    EXPECT_EQ(boss->frame, -1);
    EXPECT_EQ(boss->cull_margin, -1.0);
    EXPECT_EQ(boss->facing_row, 3);
    EXPECT_EQ(boss->y, 0.0);
    EXPECT_EQ(boss->phase, 1);
    EXPECT_EQ(music_request, 0);
    ASSERT_EQ(boss->list_a_count, 7);
    ASSERT_EQ(boss->list_b_count, 6);
    const int32_t kinds_a[7] = {24, 24, 24, 28, 26, 29, 30};
    const int32_t kinds_b[6] = {24, 24, 24, 25, 25, 27};
    for (int32_t p = 0; p < 7; p++) EXPECT_EQ(part_a(boss, p)->kind, kinds_a[p]) << p;
    for (int32_t p = 0; p < 6; p++) EXPECT_EQ(part_b(boss, p)->kind, kinds_b[p]) << p;
    EXPECT_EQ(part_a(boss, WALKER7_A_LEG_MIDDLE)->parent, part_a(boss, WALKER7_A_LEG_UPPER));
    EXPECT_EQ(part_a(boss, WALKER7_A_LEG_FOOT)->parent, part_a(boss, WALKER7_A_LEG_MIDDLE));
    EXPECT_EQ(part_a(boss, WALKER7_A_WEAK_POINT)->parent, part_a(boss, WALKER7_A_BODY));
    EXPECT_EQ(part_b(boss, WALKER7_B_FIST)->parent, part_b(boss, WALKER7_B_FOREARM));

    walker_frame(boss, 700.0, false);
    // The body's three hit circles: radius, x and y off its centre.
    PartRecord* body = part_a(boss, WALKER7_A_BODY);
    const int16_t body_circles[3][3] = {{110, -12, -98}, {73, -2, 83}, {32, 108, -76}};
    for (int32_t k = 0; k < 3; k++) {
        EXPECT_EQ(body->hit_r[k], body_circles[k][0]) << "circle " << k;
        EXPECT_EQ(body->hit_dx[k], body_circles[k][1]) << "circle " << k;
        EXPECT_EQ(body->hit_dy[k], body_circles[k][2]) << "circle " << k;
    }
    EXPECT_EQ(body->hit_r[3], -1);
    PartRecord* weak = part_a(boss, WALKER7_A_WEAK_POINT);
    EXPECT_EQ(weak->hp, 7600);
    EXPECT_EQ(weak->score, 8700);
    EXPECT_EQ(weak->blend, 1);
    // Its four pictures cycle one step on every tick that is a multiple of 3.
    weak->ticks = 0;
    std::vector<int32_t> steps;
    for (int32_t f = 0; f < 12; f++) {
        int16_t image = weak->image;
        walker_frame(boss, 700.0, false);
        if (weak->image != image) {
            EXPECT_EQ(weak->image, (image + 1) % 4) << "frame " << f;
            steps.push_back(f);
        }
    }
    EXPECT_EQ(steps, (std::vector<int32_t>{0, 3, 6, 9})) << "weak point picture steps";
    PartRecord* emitter = part_a(boss, WALKER7_A_EMITTER);
    EXPECT_EQ(emitter->hp, 3800);
    EXPECT_EQ(emitter->score, 6100);
    EXPECT_EQ(part_a(boss, WALKER7_A_MORTAR)->hit_mode, HIT_NEITHER);
    // Facing right, the leg segments draw the cut-out frames 3-5.
    EXPECT_EQ(part_b(boss, WALKER7_B_LEG_UPPER)->image, 3);
    EXPECT_EQ(part_b(boss, WALKER7_B_LEG_MIDDLE)->image, 4);
    EXPECT_EQ(part_b(boss, WALKER7_B_LEG_FOOT)->image, 5);
    EXPECT_EQ(part_b(boss, WALKER7_B_LEG_FOOT)->aux_d4, 50.0);

    // It falls forward at 7.2 px per frame and sinks into its legs on landing.
    double x_before = boss->x;
    for (int32_t f = 0; f < 20; f++) walker_frame(boss, 700.0, false);
    EXPECT_TRUE(boss->airborne);
    EXPECT_EQ(boss->vx, 7.2);
    EXPECT_GT(boss->x, x_before + 50.0);
    ASSERT_TRUE(wait_until(
        200, "the falling walker never landed", [&] { return !boss->airborne; },
        [&] { walker_frame(boss, 700.0, false); }));
    EXPECT_EQ(shake_length, 16);
    EXPECT_EQ(boss->counter_c, 1);
    int16_t sink = 0;
    for (int32_t f = 0; f < 40; f++) {
        walker_frame(boss, 700.0, false);
        if (boss->timer > sink) sink = boss->timer;
    }
    EXPECT_EQ(sink, 64);
    EXPECT_EQ(boss->counter_c, 0);
}

TEST(Area07Boss, StridesFasterTheFartherThePlayerIsAhead)
{
    struct Case {
        double distance, speed;
    };
    // Just inside and outside each edge (x + 320 - x is not 320 to the last
    // bit, so the edges themselves are left out).
    const Case cases[] = {{200.0, 1.9},   {319.999, 1.9}, {320.001, 5.8}, {400.0, 5.8},
                          {479.999, 5.8}, {480.001, 6.6}, {700.0, 6.6}};
    for (const Case& c : cases) {
        ObjectRecord* boss = start_walker();
        run_until_landed(boss);
        double fastest = 0.0;
        for (int32_t f = 0; f < 200; f++) {
            walker_frame(boss, c.distance, false);
            if (boss->vx > fastest) fastest = boss->vx;
        }
        EXPECT_DOUBLE_EQ(fastest, c.speed) << c.distance;
        EXPECT_EQ(boss->state, STATE_ACTIVE) << c.distance;
    }
}

TEST(Area07Boss, WeakPointBringsItDownAndItsLandingEndsTheArea)
{
    ObjectRecord* boss = start_walker();
    run_until_landed(boss);
    for (int32_t f = 0; f < 30; f++) walker_frame(boss, 700.0, false);
    EXPECT_EQ(boss_bar_visible, 1);
    PartRecord* weak = part_a(boss, WALKER7_A_WEAK_POINT);
    damage_part(weak, 7600);
    EXPECT_EQ(weak->state, STATE_DYING);

    walker_frame(boss, 700.0, false);   // the weak point asks for the boss's death
    EXPECT_EQ(weak->state, STATE_FREE);
    EXPECT_EQ(boss->state, STATE_DYING);
    double hip = boss->y + boss->body_dy;
    walker_frame(boss, 700.0, false);
    EXPECT_EQ(boss->state, WALKER7_FALLING);
    EXPECT_EQ(boss->map_down, 0);
    EXPECT_NEAR(boss->y, hip, 1.0);
    EXPECT_EQ(se_request_count(SE_ROBO_DOWN), 1);

    int32_t frames = 0;
    while (boss->state == WALKER7_FALLING && frames < 600) {
        EXPECT_EQ(boss_defeated, 0);
        walker_frame(boss, 700.0, false);
        frames++;
    }
    EXPECT_EQ(boss->state, STATE_FREE);
    // A net gravity of 0.06 a frame from the hip at 513 down to the floor at
    // 960: 0.03 x n x (n - 1) first passes 447 at n = 123 (450.2; 122 give
    // 442.9).
    EXPECT_DOUBLE_EQ(hip, 513.0);
    EXPECT_EQ(frames, 123) << "frames of the wreck's fall";
    EXPECT_EQ(boss_defeated, 1);
    EXPECT_EQ(scroll_unlock_pending, 1);
    EXPECT_EQ(boss_cleanup, 1);
    EXPECT_EQ(scroll_unlock_direction, 0);
    EXPECT_EQ(bullet_purge_timer, 16);
    EXPECT_EQ(shake_length, 60);
    EXPECT_EQ(music_request, -1);
    EXPECT_EQ(se_request_count(SE_BOSS_DEATH), 1);
    EXPECT_EQ(count_boss_effects(4), 1);
}

TEST(Area07Boss, DestroyedEmitterFallsSilentWhileTheBossWalksOn)
{
    ObjectRecord* boss = start_walker();
    run_until_landed(boss);
    PartRecord* emitter = part_a(boss, WALKER7_A_EMITTER);
    damage_part(emitter, 3800);
    walker_frame(boss, 700.0, false);
    EXPECT_EQ(emitter->state, 4);
    EXPECT_EQ(emitter->image, -1);
    EXPECT_EQ(emitter->aux_s1, 0);
    double x = boss->x;
    for (int32_t f = 0; f < 100; f++) walker_frame(boss, 700.0, false);
    EXPECT_EQ(boss->state, STATE_ACTIVE);
    EXPECT_GT(boss->x, x);
    EXPECT_EQ(emitter->state, 4);

    damage_part(part_a(boss, WALKER7_A_WEAK_POINT), 7600);
    for (int32_t f = 0; f < 3; f++) walker_frame(boss, 700.0, false);
    EXPECT_EQ(emitter->state, STATE_FREE);
}

TEST(Area07Boss, EmitterLaysASightingBeamThenFiresAndSweepsDown)
{
    ObjectRecord* boss = start_walker();
    run_until_landed(boss);
    PartRecord* emitter = part_a(boss, WALKER7_A_EMITTER);
    const int32_t start = 190;   // 140 x 19 / 14, eased on NORMAL
    for (int32_t f = 0; f < 1000 && emitter->aux_s1 == 0; f++) walker_frame(boss, 700.0, true);
    ASSERT_EQ(emitter->aux_s1, start - 1);
    EXPECT_EQ(emitter->fire_timer % 255, 66);   // counted up after the trigger frame
    EnemyBulletRecord* sighting = find_bullet_of_kind(9);
    ASSERT_NE(sighting, nullptr);
    EXPECT_EQ(sighting->work_a, 0);
    EXPECT_EQ(sighting->owner, emitter);
    EXPECT_EQ(sighting->work_j, 158.0);
    EXPECT_EQ(sighting->base_speed, 15.0);
    EXPECT_EQ(boss->counter_a, 0);              // copied before the emitter ran

    ASSERT_TRUE(wait_until(
        300, "the emitter never started firing", [&] { return emitter->aux_s1 <= 89; },
        [&] { walker_frame(boss, 700.0, true); }));
    EXPECT_EQ(emitter->aux_i4, 1);
    bool firing = false;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != STATE_FREE && b.kind == 9 && b.beam_width == 64) firing = true;
    EXPECT_TRUE(firing);
    EXPECT_EQ(emitter->angle, 996.0);
    ASSERT_TRUE(wait_until(
        50, "the emitter's count never came down to 80", [&] { return emitter->aux_s1 <= 80; },
        [&] { walker_frame(boss, 700.0, true); }));
    EXPECT_NEAR(emitter->angle, 996.0 + 1.2, 1e-9);   // sweeping down toward 56
    ASSERT_TRUE(wait_until(
        100, "the volley never ended", [&] { return emitter->aux_s1 == 0; },
        [&] { walker_frame(boss, 700.0, true); }));
    EXPECT_EQ(emitter->angle, 56.0) << "the sweep stops at 56";
    // Back toward its rest: 0.4 a frame for 39 frames, then 4.8.
    int32_t slow = 0;
    double step = 0.0;
    for (int32_t f = 0; f < 60; f++) {
        double a = emitter->angle;
        walker_frame(boss, 700.0, true);
        step = std::fmod(a - emitter->angle + 1024.0, 1024.0);
        if (std::fabs(step - 0.4) > 1e-9) break;
        slow++;
    }
    EXPECT_EQ(slow, 39) << "frames of slow turning after the volley";
    EXPECT_NEAR(step, 4.8, 1e-9) << "then the fast turn back to rest";
}

// The emitter's clock beats every 255 frames; a volley starts on beats 1
// and 2 of every three, and a beat that finds the arm raised is not counted.
TEST(Area07Boss, EmitterVolleysOnTwoBeatsOfThreeWhileTheArmRests)
{
    ObjectRecord* boss = start_walker();
    run_until_landed(boss);
    PartRecord* emitter = part_a(boss, WALKER7_A_EMITTER);
    PartRecord* forearm = part_b(boss, WALKER7_B_FOREARM);
    const bool arm_raised[7] = {false, false, false, true, false, false, false};
    const bool volley[7] = {true, true, false, false, true, true, false};
    emitter->bend = 0;   // its clock may have beaten while the walker dropped in
    for (int32_t beat = 0; beat < 7; beat++) {
        // Between beats neither clock comes round.
        ASSERT_TRUE(wait_until(
            400, "the emitter never came back to rest",
            [&] { return emitter->aux_s1 == 0 && emitter->angle == 996.0; },
            [&] {
                emitter->fire_timer = 1;
                forearm->fire_timer = 1;
                walker_frame(boss, 700.0, true);
            }));
        emitter->fire_timer = 65;
        forearm->aux_s1 = arm_raised[beat] ? 1 : 0;
        walker_frame(boss, 700.0, true);
        forearm->aux_s1 = 0;
        EXPECT_EQ(emitter->aux_s1 > 0, volley[beat])
            << "emitter beat " << beat << (arm_raised[beat] ? " (arm raised)" : "");
    }
}

TEST(Area07Boss, ArmRaisesWarnsStrikesWithTheFistAndRests)
{
    ObjectRecord* boss = start_walker();
    run_until_landed(boss);
    PartRecord* upper = part_b(boss, WALKER7_B_UPPER_ARM);
    PartRecord* forearm = part_b(boss, WALKER7_B_FOREARM);
    PartRecord* fist = part_b(boss, WALKER7_B_FIST);
    forearm->fire_timer = 239;
    walker_frame(boss, 700.0, false);
    EXPECT_EQ(forearm->aux_s1, 1);
    EXPECT_EQ(upper->aux_s1, 1);

    int32_t frames = 0;
    while (forearm->aux_s1 == 1 && frames < 400) {
        walker_frame(boss, 700.0, false);
        frames++;
    }
    EXPECT_EQ(forearm->aux_s1, 2);
    bool warned = false;
    for (const InfoIndicatorRecord& r : info_indicators)
        if (r.state != 0 && r.kind == INFO_DANGER && r.x == 180.0 && r.y == 320.0) warned = true;
    EXPECT_TRUE(warned);

    int16_t most_damage = 0;
    double reach = 0.0;
    bool stood = true;
    int32_t blow_frames = 0;
    while (forearm->aux_s1 == 2 && frames < 800) {
        walker_frame(boss, 700.0, false);
        frames++;
        blow_frames++;
        if (fist->contact_value > most_damage) most_damage = fist->contact_value;
        if (fist->offset_x > reach) reach = fist->offset_x;
        if (forearm->aux_s1 == 2 && forearm->bend > 32 && boss->vx != 0.0) stood = false;
    }
    EXPECT_EQ(forearm->aux_s1, 0);
    EXPECT_EQ(blow_frames, 71) << "the fist holds 65 frames once the forearm is down at 64";
    EXPECT_EQ(most_damage, 64);
    EXPECT_EQ(reach, 180.0);
    EXPECT_TRUE(stood);
    for (int32_t f = 0; f < 80; f++) walker_frame(boss, 700.0, false);
    EXPECT_EQ(fist->offset_x, 66.0);
    EXPECT_EQ(fist->contact_value, 0);
}

// The arm's poses and their turning speeds: at rest the upper arm hangs at
// 320 and the forearm at 128; raised they turn by 2 toward 384 and 4; in the
// blow by 12 and 9 toward 64. The fist punches out by 8 a frame and draws
// back by 2, turned as the forearm.
TEST(Area07Boss, ArmPosesTurnAtTheirSpeedsAndTheFistFollows)
{
    ObjectRecord* boss = start_walker();
    run_until_landed(boss);
    PartRecord* upper = part_b(boss, WALKER7_B_UPPER_ARM);
    PartRecord* forearm = part_b(boss, WALKER7_B_FOREARM);
    PartRecord* fist = part_b(boss, WALKER7_B_FIST);
    for (int32_t f = 0; f < 100; f++) walker_frame(boss, 700.0, false);
    EXPECT_DOUBLE_EQ(upper->angle, 320.0);
    EXPECT_DOUBLE_EQ(forearm->angle, 128.0);
    EXPECT_DOUBLE_EQ(fist->angle, forearm->angle);

    forearm->fire_timer = 239;
    walker_frame(boss, 700.0, false);
    ASSERT_EQ(forearm->aux_s1, 1);
    double u = upper->angle, a = forearm->angle;
    walker_frame(boss, 700.0, false);
    EXPECT_DOUBLE_EQ(upper->angle - u, 2.0) << "the upper arm rising";
    EXPECT_DOUBLE_EQ(a - forearm->angle, 2.0) << "the forearm rising";
    EXPECT_DOUBLE_EQ(fist->angle, forearm->angle);

    for (int32_t f = 0; f < 400 && forearm->aux_s1 == 1; f++) walker_frame(boss, 700.0, false);
    ASSERT_EQ(forearm->aux_s1, 2);
    u = upper->angle, a = forearm->angle;
    walker_frame(boss, 700.0, false);
    EXPECT_DOUBLE_EQ(u - upper->angle, 12.0) << "the upper arm's blow";
    EXPECT_DOUBLE_EQ(forearm->angle - a, 9.0) << "the forearm's blow";

    double out = -1.0, back = -1.0;
    for (int32_t f = 0; f < 400 && (out < 0.0 || back < 0.0); f++) {
        double x = fist->offset_x;
        walker_frame(boss, 700.0, false);
        if (out < 0.0 && fist->offset_x > x) out = fist->offset_x - x;
        if (back < 0.0 && fist->offset_x < x) back = x - fist->offset_x;
    }
    EXPECT_DOUBLE_EQ(out, 8.0);
    EXPECT_DOUBLE_EQ(back, 2.0);
}

// The swing clock beats every 320 frames; a swing starts on beats 1-3 of
// every four (on EASY only once in the fight), and on every beat from x 12288
// on. The walker is put back to its x before each frame (the arm sees it after
// that frame's stride of at most 6.6 px).
TEST(Area07Boss, SwingClockByDifficultyAndPastTheRushLine)
{
    struct Case {
        int16_t difficulty;
        double start_x;   // it lands about 580 px further on
        double x;         // where it is held once landed
        bool swings[5];
    };
    const Case cases[] = {
        {DIFFICULTY_NORMAL, START_X, 900.0, {true, true, true, false, true}},
        {DIFFICULTY_EASY, START_X, 900.0, {true, false, false, false, false}},
        {DIFFICULTY_NORMAL, 11700.0, 12281.0, {true, true, true, false, true}},
        {DIFFICULTY_NORMAL, 11700.0, 12288.0, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " at x " << c.x);
        ObjectRecord* boss = start_walker(c.difficulty, c.start_x);
        run_until_landed(boss);
        PartRecord* forearm = part_b(boss, WALKER7_B_FOREARM);
        auto held_frame = [&] {
            boss->x = c.x;
            walker_frame(boss, 700.0, false);
        };
        for (int32_t beat = 0; beat < 5; beat++) {
            forearm->fire_timer = 239;
            held_frame();
            EXPECT_EQ(forearm->aux_s1 == 1, c.swings[beat]) << "beat " << beat;
            for (int32_t f = 0; f < 300; f++) held_frame();
            EXPECT_EQ(forearm->aux_s1, 0) << "beat " << beat;
        }
    }
}

TEST(Area07Boss, MortarArmsOnItsFirstTriggerThenRainsTwentyFourShells)
{
    // The trigger's period, 320 frames scaled by entry 1: x 2560 / 1000 on
    // NORMAL, x 5500 / 1000 on EASY.
    const struct {
        int16_t difficulty;
        int32_t period;
    } rows[] = {{DIFFICULTY_NORMAL, 819}, {DIFFICULTY_EASY, 1760}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "difficulty " << r.difficulty);
        ObjectRecord* boss = start_walker(r.difficulty);
        run_until_landed(boss);
        PartRecord* mortar = part_a(boss, WALKER7_A_MORTAR);
        int32_t fired = 0, salvos = 0, triggers = 0;
        bool armed_without_firing = false;
        for (int32_t f = 0; f < 2 * r.period + 200; f++) {
            int16_t order = mortar->aux_s1;
            int32_t armed = mortar->aux_i3;
            int16_t cooldown = mortar->cooldown;
            walker_frame(boss, 700.0, true);
            if (mortar->cooldown > cooldown) triggers++;
            if (armed == 0 && mortar->aux_i3 == 1 && mortar->aux_s1 == 0) armed_without_firing = true;
            if (order == 0 && mortar->aux_s1 > 0) {
                salvos++;
                EXPECT_EQ(area_event_state, 0);
            }
            fired += new_bullets_of_kind(16);
        }
        EXPECT_EQ(triggers, 2) << "the arming trigger and one more";
        EXPECT_TRUE(armed_without_firing);
        EXPECT_EQ(salvos, r.difficulty == DIFFICULTY_EASY ? 0 : 1);
        EXPECT_EQ(fired, r.difficulty == DIFFICULTY_EASY ? 0 : 24);
    }
}

// The mortar's trigger passes while the walker is turning (its facing not a
// multiple of 3): an armed mortar starts no salvo then.
TEST(Area07Boss, MortarFiresOnlyWhileTheWalkerFacesSquarely)
{
    for (int16_t facing : {4, 3}) {
        ObjectRecord* boss = start_walker();
        run_until_landed(boss);
        PartRecord* mortar = part_a(boss, WALKER7_A_MORTAR);
        mortar->aux_i3 = 1;   // armed by an earlier trigger
        mortar->cooldown = 0;
        mortar->fire_timer = 819 + 307;   // 320 and 120 x 2560 / 1000: the trigger
        boss->facing_row = facing;
        walker_frame(boss, 700.0, true);
        EXPECT_EQ(mortar->aux_s1 > 0, facing == 3) << "mortar salvo with facing " << facing;
    }
}

// A salvo: the hatch opens a step every 4 frames; more than 16 frames after
// it is fully open the cannon fires eight steps apart by the difficulty's
// gap (9 scaled), three shells a step at speed 8, each muzzle's angle one
// higher every step; then the hatch closes a step every 4 frames.
TEST(Area07Boss, MortarSalvoOpensTheHatchAndStepsItsAngles)
{
    ObjectRecord* boss = start_walker();
    run_until_landed(boss);
    PartRecord* mortar = part_a(boss, WALKER7_A_MORTAR);
    mortar->aux_i3 = 1;   // armed by an earlier trigger
    mortar->cooldown = 0;
    mortar->fire_timer = 819 + 307;   // 320 and 120 x 2560 / 1000: the trigger
    boss->facing_row = 3;
    walker_frame(boss, 700.0, true);
    ASSERT_GT(mortar->aux_s1, 0);
    std::vector<int32_t> opened, fire_frames;
    int32_t step = 0;
    for (int32_t f = 1; f < 400 && mortar->aux_s1 > 0; f++) {
        int16_t image = mortar->image;
        walker_frame(boss, 700.0, true);
        if (mortar->image != image) opened.push_back(f);
        std::vector<int32_t> angles;
        for (const EnemyBulletRecord& b : enemy_bullet_pool) {
            if (b.state == STATE_FREE || b.kind != 16 || b.tick != 1) continue;
            angles.push_back(b.angle);
            EXPECT_EQ(b.base_speed, 8.0);
            EXPECT_EQ(b.damage, 52);
            // Each muzzle's launch point on the cannon, by its angle's group.
            const double muzzle[3][2] = {{32, -47}, {57, -34}, {74, -16}};
            int32_t group = (b.angle - 832) / 32;
            ASSERT_GE(group, 0);
            ASSERT_LE(group, 2);
            EXPECT_DOUBLE_EQ(b.muzzle_x, mortar->x + muzzle[group][0]) << "angle " << b.angle;
            EXPECT_DOUBLE_EQ(b.muzzle_y, mortar->y + mortar->body_dy + muzzle[group][1])
                << "angle " << b.angle;
        }
        if (angles.empty()) continue;
        step++;
        fire_frames.push_back(f);
        std::sort(angles.begin(), angles.end());
        EXPECT_EQ(angles, (std::vector<int32_t>{831 + step, 863 + step, 895 + step}))
            << "salvo step " << step;
    }
    EXPECT_EQ(opened, (std::vector<int32_t>{2, 6, 10})) << "hatch opening frames";
    // The gap on NORMAL is 9 x 2560 / 1000 = 23. The open hatch's count is 1
    // on frame 10, so count c falls on frame 9 + c: the steps come at the
    // counts past 16 that are multiples of 23, frames 32, 55, ... 193.
    EXPECT_EQ(fire_frames, (std::vector<int32_t>{32, 55, 78, 101, 124, 147, 170, 193}))
        << "salvo step frames";
    EXPECT_EQ(mortar->aux_s1, 0);
    EXPECT_EQ(mortar->image, 3);
    // Closing, it steps back on the ticks that are multiples of 4: from
    // tick 1, on frames 4, 8 and 12.
    mortar->ticks = 1;
    std::vector<int32_t> closed;
    for (int32_t f = 1; f <= 16; f++) {
        int16_t image = mortar->image;
        walker_frame(boss, 700.0, true);
        if (mortar->image != image) closed.push_back(f);
    }
    EXPECT_EQ(closed, (std::vector<int32_t>{4, 8, 12})) << "hatch closing frames";
    EXPECT_EQ(mortar->image, 0);
}

// A salvo's shells re-enter above the screen in a line from 1096 px ahead of
// the cannon back to 560 px behind it and fall one after another.
TEST(Area07Boss, ShellsFallInTheirOrderAtTheirDropPoints)
{
    reset_boss_world(7, 2000.0, 100.0);
    player_invulnerable = 1000;
    area_event_state = 0;
    const int32_t angles[] = {832, 864, 896, 839, 871, 903};
    const int32_t orders[] = {0, 1, 2, 21, 22, 23};
    const double launch_x = 600.0, launch_y = 200.0;
    EnemyBulletRecord* shells[6];
    for (int32_t k = 0; k < 6; k++) {
        shells[k] = spawn_bullet(16, 300, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED, BULLET_ARMED,
                                 0, launch_x, launch_y, 8.0, angles[k], 128.0);
        ASSERT_NE(shells[k], nullptr) << k;
    }

    std::vector<int32_t> entered(6, -1), fell(6, -1), order(6, -1), freed(6, -1);
    std::vector<double> drop_x(6, 0.0), last_y(6, 0.0), before_last_y(6, 0.0);
    const double bottom = 400.0 - view_offset_y + 24.0;   // freed once below this
    for (int32_t f = 0; f < 1500; f++) {
        run_world_frame();
        for (int32_t k = 0; k < 6; k++) {
            if (freed[k] >= 0) continue;
            if (shells[k]->state != STATE_ACTIVE) {
                freed[k] = f;
                EXPECT_LE(before_last_y[k], bottom) << k;
                EXPECT_GT(last_y[k], bottom) << k;
                continue;
            }
            before_last_y[k] = last_y[k];
            last_y[k] = shells[k]->y;
            if (f >= 8) {
                // After its first pictures it cycles through pictures 4-7.
                EXPECT_GE(shells[k]->frame, 4) << k;
                EXPECT_LE(shells[k]->frame, 7) << k;
            }
            if (entered[k] < 0 && shells[k]->work_a == 1) {
                entered[k] = f;
                order[k] = shells[k]->work_b;
                drop_x[k] = shells[k]->x;
                EXPECT_EQ(shells[k]->y, -128.0) << k;
            }
            if (fell[k] < 0 && shells[k]->work_a == 2) fell[k] = f;
            if (fell[k] >= 0) {
                EXPECT_NEAR(shells[k]->vy, (f - fell[k]) * (double)0.06f, 1e-9) << k;
            }
        }
    }
    const int32_t gap = 54;   // 15 x 3610 / 1000 on NORMAL
    for (int32_t k = 0; k < 6; k++) {
        EXPECT_EQ(order[k], orders[k]) << k;
        EXPECT_EQ(drop_x[k], launch_x + 520.0 + (8 - orders[k]) * 72.0) << k;
        ASSERT_GE(entered[k], 0) << k;
        EXPECT_EQ(fell[k] - entered[k], orders[k] * gap + 1) << k;
        EXPECT_GT(freed[k], fell[k]) << k;       // fell off the bottom of the screen
    }
    EXPECT_EQ(area_event_state, 1);
}

TEST(Area07Boss, EmitterRestsHigherOnEasy)
{
    const int16_t difficulties[] = {DIFFICULTY_EASY, DIFFICULTY_NORMAL};
    const double rest[] = {900.0, 996.0};
    for (int32_t k = 0; k < 2; k++) {
        ObjectRecord* boss = start_walker(difficulties[k]);
        run_until_landed(boss);
        EXPECT_EQ(part_a(boss, WALKER7_A_EMITTER)->angle, rest[k]) << difficulties[k];
    }
}
