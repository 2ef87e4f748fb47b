// The area-21 boss: a walking mech that schedules hops and mortar shots by
// its distance to the player, hops forward over him, fires six-shot bursts
// from its gun arm and three-shell salvos from its cannon, bashes a player
// who walks into its shield once per cool-down, and burns out when destroyed.
// Its shells do no harm themselves but leave explosions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/balance.h"
#include "core/bullets.h"
#include "core/enemy_helpers.h"
#include "core/hits.h"
#include "core/progress.h"
#include "enemies/stage2/area21_boss.h"
#include "front/sound.h"
#include "player/indicators.h"
#include "player/player.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/walker_bosses_world.h"
#include "support/world.h"

constexpr int32_t BOSS_SLOT = 200;
constexpr int32_t FLOOR_ROW = 12;            // floor top at y 384
constexpr double SPAWN_Y = 368.0;            // centre of the cell above the floor

static ObjectRecord* start_boss(double boss_x, double player_x)
{
    reset_walker_world(21, FLOOR_ROW, 0.0, player_x);
    memset(info_indicators, 0, sizeof info_indicators);
    ObjectRecord* boss = spawn_at(BOSS_SLOT, 24, boss_x, SPAWN_Y, 0);
    run_walker_frames(30);   // set-up, the parts' set-up, the landing sink over
    return boss;
}

static PartRecord* part_b(ObjectRecord* b, int32_t entry) { return boss_list_b(b, entry); }

TEST(Area21Boss, SetsUpBodyAndParts)
{
    reset_walker_world(21, FLOOR_ROW, 0.0, 150.0);
    memset(info_indicators, 0, sizeof info_indicators);
    ObjectRecord* boss = spawn_at(BOSS_SLOT, 24, 450.0, SPAWN_Y, 0);
    run_walker_frame();
    EXPECT_EQ(boss->state, STATE_ACTIVE);
    EXPECT_EQ(boss->hp, 14800);
    EXPECT_EQ(boss->score, 12100);
    EXPECT_EQ(boss->y, SPAWN_Y + 16 - 110);
    EXPECT_EQ(boss->map_down, 110);
    EXPECT_EQ(boss->stance_width, 56);
    const int16_t circles[4][3] = {{38, 2, -44}, {35, -30, -20}, {32, -9, 28}, {34, -9, 81}};
    for (int32_t k = 0; k < 4; k++) {
        EXPECT_EQ(boss->hit_r[k], circles[k][0]) << "circle " << k;
        EXPECT_EQ(boss->hit_dx[k], circles[k][1]) << "circle " << k;
        EXPECT_EQ(boss->hit_dy[k], circles[k][2]) << "circle " << k;
    }
    EXPECT_EQ(boss->hit_r[4], -1);
    EXPECT_EQ(boss->push_factor, 0.0);
    EXPECT_EQ(boss->facing_row, 0);   // the player is on the left
    EXPECT_EQ(music_request, 0);
    EXPECT_EQ(info_indicators[0].kind, INFO_TARGET);
    EXPECT_EQ(info_indicators[0].owner, boss);

    ASSERT_EQ(boss->list_a_count, 2);
    ASSERT_EQ(boss->list_b_count, 6);
    EXPECT_EQ(boss_list_a(boss, A21_ENTRY_LEG_BACK)->kind, 24);
    EXPECT_EQ(boss_list_a(boss, A21_ENTRY_JET)->kind, 22);
    EXPECT_EQ(boss_list_a(boss, A21_ENTRY_JET)->scale, 210.0);
    const int32_t kinds_b[6] = {24, 25, 26, 28, 27, 27};
    for (int32_t e = 0; e < 6; e++) EXPECT_EQ(part_b(boss, e)->kind, kinds_b[e]) << e;
    PartRecord* base = part_b(boss, A21_ENTRY_CANNON_BASE);
    EXPECT_EQ(part_b(boss, A21_ENTRY_BARREL)->parent, base);
    EXPECT_EQ(part_b(boss, A21_ENTRY_BARREL)->image, 1);
    EXPECT_EQ(part_b(boss, A21_ENTRY_MORTAR)->parent, base);

    // Where each part is mounted on the body (offset x, y).
    struct Mount {
        PartRecord* part;
        double dx, dy;
    };
    for (const Mount& m : {Mount{boss_list_a(boss, A21_ENTRY_LEG_BACK), 0, 16},
                           Mount{boss_list_a(boss, A21_ENTRY_JET), 22, -40},
                           Mount{part_b(boss, A21_ENTRY_LEG_FRONT), 0, 16},
                           Mount{part_b(boss, A21_ENTRY_GUN_ARM), -68, 18},
                           Mount{part_b(boss, A21_ENTRY_SHIELD), -41, 5},
                           Mount{part_b(boss, A21_ENTRY_CANNON_BASE), 36, -47},
                           Mount{part_b(boss, A21_ENTRY_BARREL), 37, 0}}) {
        EXPECT_EQ(m.part->offset_x, m.dx) << "part kind " << m.part->kind;
        EXPECT_EQ(m.part->offset_y, m.dy) << "part kind " << m.part->kind;
    }

    run_walker_frame();
    // The shield's five circles of radius 15, 32 px apart along its face.
    PartRecord* shield = part_b(boss, A21_ENTRY_SHIELD);
    for (int32_t k = 0; k < 5; k++) {
        EXPECT_EQ(shield->hit_r[k], 15) << "shield circle " << k;
        EXPECT_EQ(shield->hit_dx[k], -144 + 32 * k) << "shield circle " << k;
        EXPECT_EQ(shield->hit_dy[k], 16) << "shield circle " << k;
    }
    EXPECT_EQ(part_b(boss, A21_ENTRY_SHIELD)->hp, -1);
    EXPECT_EQ(part_b(boss, A21_ENTRY_MORTAR)->hit_r[4], 10);
    EXPECT_EQ(part_b(boss, A21_ENTRY_LEG_FRONT)->view_margin, 192.0);
}

// The decision falls on tick mod period == offset, by the distance to the
// player: 160/120 below 310 px, 320/240 up to 420 px, 240/160 beyond. It
// either asks for a hop or opens the mortar.
TEST(Area21Boss, SchedulesAttacksByDistance)
{
    struct Case {
        double distance;
        int32_t tick;
        bool decides;
    };
    const Case cases[] = {{300, 280, true},  {300, 240, false}, {309, 280, true},
                          {310, 280, false}, {310, 560, true},  {400, 560, true},
                          {400, 280, false}, {420, 560, true},  {421, 560, false},
                          {421, 400, true},  {500, 400, true},  {500, 560, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.distance << " px, tick " << c.tick);
        ObjectRecord* boss = start_boss(1000.0, 1000.0 - c.distance);
        // It walks before it decides: start it one frame's walk back, so that
        // it decides at x 1000.
        boss->x = 1000.0;
        boss->ticks = 1;
        run_walker_frame();
        boss->x = 1000.0 + (1000.0 - boss->x);
        boss->ticks = c.tick;
        run_walker_frame();
        ASSERT_EQ(boss->x, 1000.0) << "it walked another step";
        bool hop = boss->step == A21_HOP_WANTED;
        bool mortar = part_b(boss, A21_ENTRY_MORTAR)->aux_s1 != 0;
        EXPECT_EQ(hop || mortar, c.decides);
        EXPECT_FALSE(hop && mortar);
    }
}

// With a hop ready and the player in front, the alerted body hops forward
// on light gravity at (0.1 x difficulty + 4.8) x 1.5 and lands past him;
// with the player behind it, it waits.
TEST(Area21Boss, HopsOverPlayerInFront)
{
    for (bool in_front : {true, false}) {
        ObjectRecord* boss = start_boss(800.0, in_front ? 700.0 : 900.0);
        boss->facing_row = 0;
        boss->anim_row = 0;
        alert_to_player(boss);
        boss->step = A21_HOP_READY;
        double start_y = boss->y;
        run_walker_frame();
        if (!in_front) {
            EXPECT_EQ(boss->walk_mode, 0);
            EXPECT_EQ(boss->step, A21_HOP_READY);
            continue;
        }
        EXPECT_EQ(boss->walk_mode, 1);
        EXPECT_EQ(boss->aux_d1, start_y);
        EXPECT_LT(boss->y, start_y);
        double fastest = 0.0;
        for (int32_t f = 0; boss->walk_mode == 1 && f < 200; f++) {
            run_walker_frame();
            fastest = std::fmax(fastest, boss->prev_x - boss->x);
        }
        EXPECT_EQ(boss->walk_mode, 0);
        EXPECT_LT(boss->x, 700.0);   // it went over the player
        EXPECT_NEAR(fastest, (0.1 * difficulty + 4.8) * 1.5, 1e-9);
    }
}

// An alerted, idle body's gun arm fires a burst of six shots and ends it.
TEST(Area21Boss, GunArmFiresBurstOfSix)
{
    ObjectRecord* boss = start_boss(500.0, 300.0);
    PartRecord* arm = part_b(boss, A21_ENTRY_GUN_ARM);
    int32_t period = scale_by_difficulty(2, 160, 0);
    arm->fire_timer = period + scale_by_difficulty(2, 80, 0);
    arm->cooldown = 0;
    boss->step = A21_HOP_NONE;
    reset_launch_counts();
    int32_t started = -1;
    std::vector<int32_t> shots;   // the burst's count on the frames a shot left
    for (int32_t f = 0; f < 90; f++) {
        alert_to_player(boss);
        boss->ticks = 1;   // no attack decision meanwhile
        int32_t before = launched_bullets(3);
        run_walker_frame();
        if (started < 0 && arm->aux_s1 > 0) started = f;
        if (launched_bullets(3) > before) shots.push_back(arm->aux_s1);
    }
    EXPECT_EQ(started, 0);
    EXPECT_EQ(shots, (std::vector<int32_t>{8, 12, 16, 20, 24, 28}))
        << "from 8 on, every 4th count on target";
    EXPECT_EQ(arm->aux_s1, 0);
    EXPECT_EQ(arm->bend, 12);
}

// The shield strikes a touching player once: hit mode 1 with damage 64 on a
// single frame, then a cool-down of 128 frames before it can strike again.
TEST(Area21Boss, ShieldStrikesOncePerCoolDown)
{
    ObjectRecord* boss = start_boss(500.0, 300.0);
    PartRecord* shield = part_b(boss, A21_ENTRY_SHIELD);
    int32_t strike_frames = 0, first = -1, second = -1;
    int32_t starts[2] = {-1, -1}, started = 0;
    for (int32_t f = 0; f < 260; f++) {
        int16_t mode_before = shield->aux_s1;
        double cx, cy;
        part_circle_centre(shield, 2, &cx, &cy);
        place_player(cx - player_hit_dx[0], cy - player_hit_circle_dy(0));
        player_death_timer = 0;
        alert_to_player(boss);
        boss->ticks = 1;
        run_walker_frame();
        if (mode_before == 0 && shield->aux_s1 != 0 && started < 2) starts[started++] = f;
        if (shield->hit_mode == HIT_TOUCH_ONLY) {
            EXPECT_EQ(shield->contact_value, 64);
            strike_frames++;
            if (first < 0) first = f;
            else if (second < 0) second = f;
        }
    }
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    // 31 more frames open, 128 of cool-down, 27 to wind up (11) and open (16).
    EXPECT_EQ(second - first, 186);
    EXPECT_EQ(strike_frames, 2);
    // Each strike winds up and opens from the start: the same delay twice.
    EXPECT_EQ(second - starts[1], first - starts[0]);
}

// The cannon base turns toward a player the body is aware of (or alerted
// to), and rests level (256 facing left) otherwise: with the player above
// and to its left, hidden from its sight, after 80 frames.
TEST(Area21Boss, CannonBaseTracksThePlayerOnceAware)
{
    struct Case {
        int16_t awareness;
        double base_angle;
    };
    for (Case c : {Case{AWARE_UNAWARE, 256.0}, Case{AWARE_AWARE, 302.0}}) {
        SCOPED_TRACE(::testing::Message() << "awareness " << c.awareness);
        ObjectRecord* boss = start_boss(500.0, 300.0);
        place_player(300.0, 150.0);
        for (int32_t r = 0; r < FLOOR_ROW; r++) put_tile(12, r, 1);   // out of its sight
        PartRecord* base = part_b(boss, A21_ENTRY_CANNON_BASE);
        for (int32_t f = 0; f < 80; f++) {
            boss->awareness = c.awareness;
            boss->ticks = 1;   // no attack decision meanwhile
            run_walker_frame();
        }
        EXPECT_EQ(boss->awareness, c.awareness);
        EXPECT_EQ(base->base_angle, c.base_angle);
    }
}

// A strike is called off while the body turns round.
TEST(Area21Boss, TurningCallsOffTheShieldStrike)
{
    ObjectRecord* boss = start_boss(500.0, 300.0);
    PartRecord* shield = part_b(boss, A21_ENTRY_SHIELD);
    shield->aux_s1 = 1;
    boss->ticks = 1;
    run_walker_frame();
    ASSERT_EQ(shield->aux_s1, 1) << "a strike facing the player";
    boss->facing_row = 1;   // between left and right
    boss->anim_row = 2;
    boss->ticks = 1;
    run_walker_frame();
    EXPECT_EQ(shield->aux_s1, 0);
    EXPECT_EQ(shield->bend, 0);
}

// The cannon fires a salvo of three shells and ends it.
TEST(Area21Boss, CannonFiresSalvoOfThree)
{
    ObjectRecord* boss = start_boss(500.0, 200.0);
    PartRecord* barrel = part_b(boss, A21_ENTRY_BARREL);
    for (int32_t f = 0; f < 40; f++) {   // the barrel turns onto the player
        alert_to_player(boss);
        boss->ticks = 1;
        barrel->fire_timer = 1;
        run_walker_frame();
    }
    barrel->fire_timer = 2 * scale_by_difficulty(2, 90, 0);
    barrel->cooldown = 0;
    reset_launch_counts();
    bool ended = false;
    std::vector<int32_t> shells;   // the frames, from 1, on which a shell left
    for (int32_t f = 0; f < 3 * 44; f++) {
        alert_to_player(boss);
        boss->ticks = 1;
        int32_t before = launched_bullets(16);
        run_walker_frame();
        if (launched_bullets(16) > before) shells.push_back(f + 1);
        if (launched_bullets(16) == 3 && barrel->aux_s1 == 0 && barrel->bend == 0) ended = true;
    }
    // One on every multiple of 44 (30 scaled on NORMAL), the third ending it.
    EXPECT_EQ(shells, (std::vector<int32_t>{43, 87, 131}));
    EXPECT_TRUE(ended);
}

// Asked to fire, the mortar waits while the gun arm fires a burst; then it
// opens, lobs its one shell at count 25 and closes at 30.
TEST(Area21Boss, MortarWaitsForTheGunArmThenLobsOneShell)
{
    ObjectRecord* boss = start_boss(500.0, 300.0);
    PartRecord* arm = part_b(boss, A21_ENTRY_GUN_ARM);
    PartRecord* mortar = part_b(boss, A21_ENTRY_MORTAR);
    mortar->aux_s1 = 1;
    reset_launch_counts();
    for (int32_t f = 0; f < 40; f++) {
        arm->aux_s1 = 1;    // a burst runs
        arm->fire_timer = 1;
        boss->ticks = 1;    // no attack decision meanwhile
        run_walker_frame();
    }
    EXPECT_EQ(mortar->aux_s1, 1) << "the mortar opened while the gun arm fired";
    EXPECT_EQ(launched_bullets(17), 0);

    int32_t frames = 0, shot_at = -1;
    while (mortar->aux_s1 != 0 && frames < 60) {
        arm->aux_s1 = 0;
        arm->fire_timer = 1;
        boss->ticks = 1;
        run_walker_frame();
        frames++;
        if (shot_at < 0 && launched_bullets(17) > 0) shot_at = frames;
    }
    EXPECT_EQ(shot_at, 25) << "mortar shell";
    EXPECT_EQ(frames, 30) << "mortar closing";
    EXPECT_EQ(launched_bullets(17), 1);
}

// The mortar shell bursts at the top of its arc into nine fragments 60
// apart (ten 48 apart on HARD and INSANE), none once the area is cleared.
TEST(Area21Boss, MortarShellBurstsIntoFan)
{
    struct Case {
        int16_t difficulty;
        uint8_t cleared;
        int32_t count, step;
    };
    for (Case c : {Case{1, 0, 9, 60}, Case{2, 0, 10, 48}, Case{3, 0, 10, 48}, Case{1, 1, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << "difficulty " << c.difficulty << ", cleared "
                                          << (int)c.cleared);
        reset_walker_world(21, FLOOR_ROW, 0.0, 150.0);
        difficulty = c.difficulty;
        EnemyBulletRecord* shell = spawn_bullet(17, BOSS_SLOT, BULLET_GIVEN_SPEED,
                                                BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, 320, 300,
                                                7.2, 768, -1);
        ASSERT_NE(shell, nullptr);
        area_cleared = c.cleared;
        run_walker_frame();
        EXPECT_EQ(shell->damage, 0);
        int16_t angles[16];
        int32_t n = 0;
        for (int32_t f = 0; f < 80 && n == 0; f++) {
            run_walker_frame();
            n = last_frame_launch_angles(18, angles, 16);
        }
        EXPECT_EQ(n, c.count);
        for (int32_t k = 0; k < n; k++) EXPECT_EQ(angles[k], 528 + c.step * k) << "fragment " << k;
        area_cleared = 0;
        difficulty = 1;
    }
}

// Cannon shells and fragments end in an explosion in the shot slots: shot
// kind 3 for the shell, 15 for a fragment, made once.
TEST(Area21Boss, ShellsLeaveOneExplosion)
{
    struct Case {
        int32_t kind, shot;
    };
    for (Case c : {Case{16, 3}, Case{18, 15}}) {
        reset_walker_world(21, FLOOR_ROW, 0.0, 150.0);
        EnemyBulletRecord* b = spawn_bullet(c.kind, BOSS_SLOT, BULLET_GIVEN_SPEED,
                                            BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0, 320, 200, 2.0,
                                            0, -1);
        ASSERT_NE(b, nullptr);
        run_walker_frame();
        EXPECT_EQ(b->damage, 0);
        b->state = STATE_DYING;
        for (int32_t f = 0; f < 4; f++) run_walker_frame();
        EXPECT_EQ(count_enemy_shots(c.shot), 1) << c.kind;
    }
}

// A fragment falls at 0.12 a frame and points along its motion: thrown
// straight up at 2, it still rises after 16 frames and falls after 17.
TEST(Area21Boss, FragmentPointsAlongItsFall)
{
    reset_walker_world(21, FLOOR_ROW, 0.0, 150.0);
    EnemyBulletRecord* b = spawn_bullet(18, BOSS_SLOT, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED,
                                        BULLET_ARMED, 0, 320, 200, 2.0, 768, -1);
    ASSERT_NE(b, nullptr);
    std::vector<int16_t> drawn;
    for (int32_t f = 1; f <= 17; f++) {
        run_walker_frame();
        if (f >= 15) drawn.push_back(b->draw_angle);
    }
    // A hair right of straight up and down: its x speed is a little above 0.
    EXPECT_EQ(drawn, (std::vector<int16_t>{769, 769, 255}));
}

// Destroyed, the body falls as a wreck, burns for 64 counts on the ground
// and is freed with the music stopped; its weapons go at once.
TEST(Area21Boss, DestroyedBodyBurnsOutAndStopsMusic)
{
    ObjectRecord* boss = start_boss(500.0, 200.0);
    PartRecord* arm = part_b(boss, A21_ENTRY_GUN_ARM);
    damage_object(boss, 20000, -1, -1);
    EXPECT_EQ(boss->state, STATE_DYING);
    run_walker_frame();
    EXPECT_EQ(boss->state, 4);
    run_walker_frame();
    EXPECT_EQ(arm->state, STATE_FREE);
    ASSERT_TRUE(wait_until(400, "the wreck never landed", [&] { return !boss->airborne; },
                           run_walker_frame));
    // On the ground only the front leg smokes: on every sixth of its ticks.
    PartRecord* leg = part_b(boss, A21_ENTRY_LEG_FRONT);
    std::vector<int32_t> smoke;   // the leg's tick on the frames it smoked
    int32_t frames = 0;
    while (boss->state != STATE_FREE && frames < 400) {
        int32_t tick = leg->ticks, before = count_boss_effects(2);
        run_walker_frame();
        frames++;
        if (boss->state != STATE_FREE && count_boss_effects(2) > before) smoke.push_back(tick);
    }
    EXPECT_EQ(boss->state, STATE_FREE);
    EXPECT_EQ(frames, 64) << "frames after landing (which counts 1): freed at 65";
    EXPECT_EQ(smoke, (std::vector<int32_t>{78, 84, 90, 96, 102, 108, 114, 120, 126, 132}));
    EXPECT_EQ(music_request, -1);
}
