// The area-17 walker boss: its 1300-frame attack cycle, the distance it
// keeps, the gun's bursts, the cannon's charged beam, the shell volleys of
// its launchers, and its wreck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/frame.h"
#include "core/hits.h"
#include "core/progress.h"
#include "enemies/stage2/area17_boss.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/walker_bosses_world.h"
#include "support/world.h"

constexpr int32_t BOSS_SLOT = 200;
constexpr int32_t AREA17_FLOOR_ROW = 18;            // floor top at y 576
constexpr double AREA17_VIEW_TOP = 200.0;
constexpr double SPAWN_Y = 560.0;

static ObjectRecord* start_boss(double boss_x = 450.0, double player_x = 150.0)
{
    reset_walker_world(17, AREA17_FLOOR_ROW, AREA17_VIEW_TOP, player_x);
    ObjectRecord* boss = spawn_at(BOSS_SLOT, 24, boss_x, SPAWN_Y, 0);
    run_walker_frames(3);
    return boss;
}

static PartRecord* gun(ObjectRecord* b) { return boss_list_a(b, A17_ENTRY_GUN); }
static PartRecord* cannon(ObjectRecord* b) { return boss_list_a(b, A17_ENTRY_CANNON); }

static int32_t count_beams(int32_t firing)
{
    int32_t n = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != 0 && b.kind == 9 && (b.work_a != 0) == (firing != 0)) n++;
    return n;
}

TEST(Area17Boss, SetsUpBodyAndParts)
{
    reset_walker_world(17, AREA17_FLOOR_ROW, AREA17_VIEW_TOP, 150.0);
    ObjectRecord* boss = spawn_at(BOSS_SLOT, 24, 450.0, SPAWN_Y, 0);
    run_walker_frame();
    EXPECT_EQ(boss->state, STATE_ACTIVE);
    EXPECT_EQ(boss->hp, 23900);
    EXPECT_EQ(boss->score, 15400);
    EXPECT_EQ(boss->y, SPAWN_Y + 16 - 169);
    EXPECT_EQ(boss->map_up, 136);
    EXPECT_EQ(boss->body_down, 169);
    EXPECT_EQ(boss->hit_r[2], 82);
    EXPECT_EQ(boss->hit_r[3], -1);
    EXPECT_EQ(music_request, 0);
    ASSERT_EQ(boss->list_a_count, 11);
    ASSERT_EQ(boss->list_b_count, 6);
    const int32_t kinds_a[11] = {24, 24, 24, 25, 25, 25, 26, 27, 28, 28, 28};
    const int32_t images[6] = {0, 2, 4, 1, 3, 5};
    for (int32_t e = 0; e < 11; e++) EXPECT_EQ(boss_list_a(boss, e)->kind, kinds_a[e]) << e;
    for (int32_t e = 0; e < 6; e++) {
        EXPECT_EQ(boss_list_a(boss, e)->image, images[e]);
        EXPECT_EQ(boss_list_b(boss, e)->image, images[e]);
        EXPECT_EQ(boss_list_b(boss, e)->kind, kinds_a[e]);
        EXPECT_EQ(boss_list_a(boss, e)->base_angle, 256.0);
        EXPECT_EQ(boss_list_b(boss, e)->base_angle, 768.0);
    }
    EXPECT_EQ(boss_list_b(boss, 2)->parent, boss_list_b(boss, 1));
    EXPECT_EQ(boss_list_a(boss, 8)->base_angle, 640.0);
    // Where each part of list A is mounted (on the body or its parent segment).
    const double mounts[11][2] = {{-21, 101}, {54, 0},  {54, 0},   {59, 39},  {72, 0},  {72, 0},
                                  {-48, -26}, {-54, -93}, {-97, 60}, {-81, 45}, {-65, 30}};
    for (int32_t e = 0; e < 11; e++) {
        EXPECT_EQ(boss_list_a(boss, e)->offset_x, mounts[e][0]) << "list A entry " << e;
        EXPECT_EQ(boss_list_a(boss, e)->offset_y, mounts[e][1]) << "list A entry " << e;
    }

    run_walker_frame();
    EXPECT_EQ(cannon(boss)->hp, 10400);
    EXPECT_EQ(cannon(boss)->score, 10100);
    EXPECT_EQ(cannon(boss)->hit_dx[5], -130);
    PartRecord* hind_foot = boss_list_b(boss, 2);
    EXPECT_EQ(hind_foot->hit_mode, HIT_TOUCH_AND_SHOT);
    EXPECT_EQ(hind_foot->contact, 0);
    const int16_t foot_circles[5][3] = {
        {31, -14, 12}, {20, 17, 28}, {19, 47, 27}, {14, 77, 27}, {9, 98, 21}};
    for (int32_t k = 0; k < 5; k++) {
        EXPECT_EQ(hind_foot->hit_r[k], foot_circles[k][0]) << "foot circle " << k;
        EXPECT_EQ(hind_foot->hit_dx[k], foot_circles[k][1]) << "foot circle " << k;
        EXPECT_EQ(hind_foot->hit_dy[k], foot_circles[k][2]) << "foot circle " << k;
    }
    EXPECT_EQ(boss_list_b(boss, 1)->hit_r[0], 60);
    EXPECT_EQ(boss_list_b(boss, 1)->hit_dx[0], 0);
    EXPECT_EQ(boss_list_b(boss, 1)->hit_dy[0], 0);
    EXPECT_EQ(boss_list_b(boss, 1)->hit_r[1], -1);
    EXPECT_EQ(boss_list_b(boss, 1)->hit_mode, HIT_TOUCH_ONLY);
    EXPECT_EQ(boss_list_b(boss, 5)->aux_d4 > 0.0, true);
    EXPECT_EQ(boss_list_b(boss, 5)->hit_mode, HIT_NEITHER);
}

// The legs carry the body's bob: a hip segment all of it, a middle segment
// half (rounded toward 0), a foot none.
TEST(Area17Boss, LegsCarryTheBodysBob)
{
    ObjectRecord* boss = start_boss();
    alert_to_player(boss);
    std::vector<int16_t> bobs;
    for (int32_t f = 0; f < 60; f++) {
        run_walker_frame();
        int16_t bob = boss->body_dy;
        if (std::find(bobs.begin(), bobs.end(), bob) == bobs.end()) bobs.push_back(bob);
        for (int32_t e : {0, 3}) {
            SCOPED_TRACE(::testing::Message() << "frame " << f << ", leg from entry " << e);
            EXPECT_EQ(boss_list_a(boss, e)->body_dy, bob) << "far hip";
            EXPECT_EQ(boss_list_b(boss, e)->body_dy, bob) << "near hip";
            EXPECT_EQ(boss_list_a(boss, e + 1)->body_dy, bob / 2) << "far middle";
            EXPECT_EQ(boss_list_b(boss, e + 1)->body_dy, bob / 2) << "near middle";
            EXPECT_EQ(boss_list_a(boss, e + 2)->body_dy, 0) << "far foot";
            EXPECT_EQ(boss_list_b(boss, e + 2)->body_dy, 0) << "near foot";
        }
    }
    EXPECT_GE(bobs.size(), 4u) << "the body hardly bobbed";
}

TEST(Area17Boss, CycleFrameSetsAttackPhase)
{
    struct Case {
        int32_t ticks;
        int16_t phase;
    };
    ObjectRecord* boss = start_boss();
    for (Case c : {Case{0, 0}, Case{550, 0}, Case{551, 1}, Case{600, 1}, Case{601, 2},
                   Case{1250, 2}, Case{1251, 3}, Case{1299, 3}, Case{1300, 0}, Case{1851, 1}}) {
        boss->ticks = c.ticks;
        boss->counter_a = 1;   // no volley starts
        run_walker_frame();
        EXPECT_EQ(boss->step, c.phase) << c.ticks;
    }
}

TEST(Area17Boss, DistanceChoiceChangesOnlyEvery320Frames)
{
    ObjectRecord* boss = start_boss();
    for (int32_t t : {1, 319, 321, 1000}) {
        boss->phase = 7;
        boss->ticks = t;
        run_walker_frame();
        EXPECT_EQ(boss->phase, 7) << t;
    }
    for (int32_t t : {320, 640, 1280}) {
        boss->phase = 7;
        boss->ticks = t;
        run_walker_frame();
        EXPECT_GE(boss->phase, 0) << t;
        EXPECT_LE(boss->phase, 2) << t;
    }
}

// The cannon charges (122 frames below HARD) with a sighting beam, fires
// its beam at 40, and the body stands still meanwhile.
TEST(Area17Boss, CannonChargesThenFiresWhileBodyStands)
{
    ObjectRecord* boss = start_boss();
    alert_to_player(boss);
    run_walker_frames(20);
    PartRecord* c = cannon(boss);
    boss->ticks = 100;
    c->fire_timer = scale_by_difficulty(2, 240, 0) + scale_by_difficulty(2, 60, 0);
    c->cooldown = 0;
    run_walker_frame();
    ASSERT_EQ(c->aux_s1, 121) << "122 frames on NORMAL, the first already counted";
    EXPECT_EQ(se_request_count(SE_ENEMY_CHARGE), 1);
    EXPECT_EQ(count_beams(0), 1);
    EnemyBulletRecord* sight = find_bullet_of_kind(9);
    ASSERT_NE(sight, nullptr);
    EXPECT_EQ(sight->owner, c);
    EXPECT_EQ(sight->work_j, 168.0);
    double x0 = boss->x;
    ASSERT_TRUE(wait_until(
        200, "the cannon never fired nor ended its count",
        [&] { return c->aux_i4 != 0 || c->aux_s1 <= 0; }, run_walker_frame));
    EXPECT_EQ(c->aux_s1, 39);
    EXPECT_EQ(se_request_count(SE_ENEMY_BEAM1), 1);
    EXPECT_EQ(count_beams(1), 1);
    EXPECT_EQ(count_beams(0), 0);
    EXPECT_EQ(boss->x, x0) << "it walked while the cannon charged";
    run_walker_frames(45);
    EXPECT_EQ(c->aux_s1, 0);
    EXPECT_EQ(c->aux_i4, 0);
}

// Turn rates a frame, far from the aim: the gun and the idle cannon 4.8;
// the cannon 0.4 for 40 frames after a charge (counted down before the turn,
// so a count of 2 turns slowly and a count of 1 is its last slow frame
// gone), and 1.6 toward 512 from cycle frame 601 (the shell phase) on. The
// player stands left of the gun, whose aim is then near 512, and right of
// the cannon, which then aims at 512 in every phase: both turn up from
// below.
TEST(Area17Boss, GunAndCannonTurnAtTheirRates)
{
    struct Case {
        const char* name;
        bool is_gun;
        int32_t ticks;
        int32_t slow_frames;
        double rate;
    } cases[] = {
        {"gun", true, 100, 0, 4.8},
        {"cannon idle", false, 100, 0, 4.8},
        {"cannon after a charge", false, 100, 2, 0.4},
        {"cannon, the slow turn's count out", false, 100, 1, 4.8},
        {"cannon at cycle frame 600", false, 600, 0, 4.8},
        {"cannon at cycle frame 601", false, 601, 0, 1.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectRecord* boss = start_boss(450.0, 150.0);
        PartRecord* p = c.is_gun ? gun(boss) : cannon(boss);
        ASSERT_NE(p, nullptr);
        if (!c.is_gun) place_player(700.0, player_y);
        run_walker_frame();
        p->fire_timer = 1;   // no burst and no charge starts
        p->aux_s1 = 0;
        p->aux_i3 = (int16_t)c.slow_frames;
        double start = c.is_gun ? 220.0 : 412.0;   // 100 or more from the aim
        p->base_angle = start;
        boss->ticks = c.ticks;
        boss->counter_a = 1;   // no volley starts
        run_walker_frame();
        EXPECT_NEAR(p->base_angle - start, c.rate, 1e-9) << "up toward its aim, near 512";
    }
}

TEST(Area17Boss, DestroyedCannonLeavesBodyFighting)
{
    ObjectRecord* boss = start_boss();
    PartRecord* c = cannon(boss);
    damage_part(c, 10400);
    run_walker_frame();
    EXPECT_EQ(c->state, 4);
    EXPECT_EQ(c->image, -1);
    EXPECT_EQ(boss->state, STATE_ACTIVE);
    EXPECT_EQ(boss->hp, 23900);
    // Beside the burst, four blasts 42, 64, 86 and 108 px back along the
    // barrel and 1 px to its side: as far from the cannon as these.
    for (double d : {42.0119, 64.0078, 86.0058, 108.0046}) {
        int32_t n = 0;
        for (const EffectRecord& e : effect_pool)
            n += e.state != 0 && e.kind == 1 &&
                 std::fabs(std::hypot(e.x - c->x, e.y - c->y) - d) < 1e-4;
        EXPECT_EQ(n, 1) << "blasts " << d << " px from the cannon";
    }
    run_walker_frames(5);
    EXPECT_EQ(c->state, 4);
}

// A burst is eight shots 8 frames apart, the first 15 frames after it starts.
TEST(Area17Boss, GunFiresBurstOfEight)
{
    ObjectRecord* boss = start_boss();
    PartRecord* g = gun(boss);
    g->aux_s1 = 1;
    std::vector<int32_t> shots;   // the frames, from 1, on which a shot left
    for (int32_t f = 1; f <= 100; f++) {
        int32_t before = launched_bullets(3);
        run_walker_frame();
        for (int32_t n = launched_bullets(3) - before; n > 0; n--) shots.push_back(f);
    }
    EXPECT_EQ(shots, (std::vector<int32_t>{15, 23, 31, 39, 47, 55, 63, 71}));
    EXPECT_EQ(g->aux_s1, 0);
}

// Pattern 1: the launchers throw a cluster shell, a shell and a cluster
// shell at I, 2 I and 3 I (I = 19 on NORMAL), and the last one ends the
// volley at 3 I + 5. A volley starts on a multiple of 136 frames in phase 2.
TEST(Area17Boss, ShellVolleyFollowsPattern)
{
    ObjectRecord* boss = start_boss();
    for (int32_t t : {679, 680}) {   // 680 = 5 x 136
        boss->ticks = t;
        boss->counter_a = 0;
        boss->counter_b = 0;
        run_walker_frame();
        EXPECT_EQ(boss->counter_b, t == 680 ? 1 : 0) << "tick " << t;
    }
    ASSERT_GT(boss->counter_a, 0);
    reset_launch_counts();
    std::vector<int32_t> clusters, shells;   // the volley's clock on the frames they leave
    int32_t frames = 1;
    int16_t shell_angle = -1;
    std::vector<int16_t> cluster_angles;
    while (boss->counter_a != 0 && frames < 200) {
        int32_t c = launched_bullets(17), n = launched_bullets(16);
        run_walker_frame();
        frames++;
        int16_t a;
        if (last_frame_launch_angles(16, &a, 1) == 1) shell_angle = a;
        if (last_frame_launch_angles(17, &a, 1) == 1) cluster_angles.push_back(a);
        if (launched_bullets(17) > c) clusters.push_back(boss->counter_a);
        if (launched_bullets(16) > n) shells.push_back(boss->counter_a);
    }
    EXPECT_EQ(clusters, (std::vector<int32_t>{19, 57}));
    EXPECT_EQ(shells, (std::vector<int32_t>{38}));
    // The launchers' aims in this pattern: 640, 672 and 704.
    EXPECT_EQ(cluster_angles, (std::vector<int16_t>{640, 704}));
    EXPECT_EQ(shell_angle, 672);
    EXPECT_EQ(boss->counter_a, 0);
    // The clock, 2 after the volley's first frame, reaches 3 x 19 + 5 = 62.
    EXPECT_EQ(frames, 61) << "the volley's frames";
}

// One whole cycle: gun bursts start only in phases 0 and 1, cannon charges
// only in phase 0, shell volleys only in phase 2, their patterns in the
// order 1, 2, 3, 4, 0, each volley throwing its pattern's shell kinds.
TEST(Area17Boss, CycleRunsItsWeaponsInTheirPhases)
{
    static const int32_t pattern_kinds[5][3] = {
        {16, 16, 16}, {17, 16, 17}, {16, 16, 16}, {17, 16, 17}, {16, 17, 16}};
    ObjectRecord* boss = start_boss();
    alert_to_player(boss);
    boss->ticks = 0;
    PartRecord* g = gun(boss);
    PartRecord* c = cannon(boss);
    reset_launch_counts();
    int32_t bursts = 0, charges = 0, volleys = 0;
    int32_t pattern = boss->counter_b, thrown = 0;
    int32_t kinds[3] = {0, 0, 0};
    for (int32_t f = 0; f < 1300; f++) {
        bool firing = g->aux_s1 > 0, charging = c->aux_s1 > 0, volley = boss->counter_a > 0;
        int32_t shells = launched_bullets(16), clusters = launched_bullets(17);
        player_invulnerable = 1000;
        run_walker_frame();
        int32_t t = boss->ticks % 1300;
        if (!firing && g->aux_s1 > 0) {
            bursts++;
            EXPECT_LE(boss->step, 1) << "gun burst at cycle frame " << t;
        }
        if (!charging && c->aux_s1 > 0) {
            charges++;
            EXPECT_EQ(boss->step, 0) << "cannon charge at cycle frame " << t;
        }
        if (!volley && boss->counter_a > 0) {
            volleys++;
            EXPECT_EQ(boss->step, 2) << "shell volley at cycle frame " << t;
            pattern = (pattern + 1) % 5;
            EXPECT_EQ(boss->counter_b, pattern) << "volley pattern at cycle frame " << t;
            thrown = 0;
        }
        for (int32_t k = launched_bullets(16) - shells; k > 0 && thrown < 3; k--) kinds[thrown++] = 16;
        for (int32_t k = launched_bullets(17) - clusters; k > 0 && thrown < 3; k--) kinds[thrown++] = 17;
        if (volley && boss->counter_a == 0) {
            ASSERT_EQ(thrown, 3) << "shells of the volley ending at cycle frame " << t;
            for (int32_t l = 0; l < 3; l++)
                EXPECT_EQ(kinds[l], pattern_kinds[pattern][l])
                    << "pattern " << pattern << ", launcher " << l << " at cycle frame " << t;
        }
    }
    EXPECT_GT(bursts, 1);
    EXPECT_GT(charges, 0);
    EXPECT_GE(volleys, 5);
}

TEST(Area17Boss, WreckFallsLandsAndStays)
{
    ObjectRecord* boss = start_boss();
    damage_object(boss, 23900, -1, -1);
    run_walker_frame();
    EXPECT_EQ(boss->state, A17_WRECK_FALLING);
    EXPECT_EQ(boss->frame, 1);
    EXPECT_EQ(boss->map_down, 96);
    run_walker_frame();
    EXPECT_EQ(boss_list_b(boss, 3)->state, 4);
    for (int32_t f = 0; f < 200 && boss->state == A17_WRECK_FALLING; f++) run_walker_frame();
    ASSERT_EQ(boss->state, A17_WRECK_LANDED);
    EXPECT_EQ(bullet_purge_timer, 16);
    EXPECT_EQ(shake_length, 60);
    EXPECT_EQ(se_request_count(SE_BOSS_DEATH), 1);
    EXPECT_EQ(music_request, -1);
    EXPECT_GT(boss->aux_d1, 0.0);
    run_walker_frames(3);
    EXPECT_EQ(boss->state, A17_WRECK_LANDED);
    // The fore legs' upper segments have burst and hide; the feet and the
    // hind legs stay.
    EXPECT_EQ(boss_list_b(boss, 3)->image, -1);
    EXPECT_EQ(boss_list_b(boss, 4)->image, -1);
    EXPECT_EQ(boss_list_b(boss, 5)->image, 5);
    EXPECT_EQ(boss_list_b(boss, 0)->image, 0);
    // A foot never sinks below the floor it found.
    for (int32_t e : {2, 5}) {
        PartRecord* foot = boss_list_b(boss, e);
        EXPECT_LE(foot->aux_d2, (double)foot->bend);
    }
}
