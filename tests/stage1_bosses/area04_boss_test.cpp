// The area-4 boss: it arrives, hovers in a band around its home x, fires
// missile volleys from its hatches every 480 frames and gun bursts while it
// hovers; crushed or destroyed it falls onto the elevator and orders the
// elevator to fall.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <set>
#include <vector>

#include "core/balance.h"
#include "core/enemy_helpers.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/indicators.h"
#include "player/missiles/missiles.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

constexpr int32_t BOSS_SLOT = 200;
constexpr int32_t BOSS_KIND = 25;
constexpr double START_X = 304.0;     // home x is 16 px to the right
constexpr double START_Y = 60.0;

static ObjectRecord* start_boss(double px = 320.0, double py = 360.0)
{
    reset_boss_world(4, px, py);
    ObjectRecord* boss = spawn_at(BOSS_SLOT, BOSS_KIND, START_X, START_Y, 0);
    run_world_frame();
    return boss;
}

// Runs until the boss has finished arriving (at most 60 frames).
static void run_until_hovering(ObjectRecord* boss)
{
    EXPECT_TRUE(wait_until(
        60, "the boss never began to hover", [&] { return boss->step != 0; },
        [] { run_world_frame(); }));
}

TEST(Area04Boss, SetsUpBodyAndParts)
{
    ObjectRecord* boss = start_boss();
    EXPECT_EQ(boss->state, STATE_ACTIVE);
    EXPECT_EQ(boss->hp, 4100);
    EXPECT_EQ(boss->max_hp, 4100);
    EXPECT_EQ(boss->score, 6400);
    EXPECT_EQ(boss->x, START_X + 16.0);
    EXPECT_EQ(boss->aux_d1, START_X + 16.0);
    EXPECT_EQ(boss->angle_f, 256.0);
    EXPECT_EQ(boss->aux_d0, 3.2);
    EXPECT_EQ(boss->hit_r[0], 48);
    EXPECT_EQ(boss->hit_r[1], -1);
    EXPECT_EQ(boss->map_half_w, 116);
    EXPECT_EQ(boss->body_down, 48);
    EXPECT_EQ(boss->cull_margin, 320.0);
    EXPECT_EQ(boss->airborne, 1);   // its kill counts as an aerial one
    EXPECT_EQ(boss_bar_visible, 1);
    int32_t signs = 0;
    for (const InfoIndicatorRecord& r : info_indicators)
        if (r.state != 0 && r.kind == INFO_TARGET && r.owner == boss) signs++;
    EXPECT_EQ(signs, 1) << "one target sign on the boss";

    ASSERT_EQ(boss->list_a_count, 3);
    ASSERT_EQ(boss->list_b_count, 4);
    const int32_t kinds_a[3] = {24, 24, 25};
    const int32_t kinds_b[4] = {26, 26, 27, 27};
    for (int32_t e = 0; e < 3; e++) EXPECT_EQ(boss_list_a(boss, e)->kind, kinds_a[e]) << "A" << e;
    for (int32_t e = 0; e < 4; e++) EXPECT_EQ(boss_list_b(boss, e)->kind, kinds_b[e]) << "B" << e;
    PartRecord* core = boss_list_a(boss, 2);
    EXPECT_EQ(boss_list_a(boss, 0)->parent, core);
    EXPECT_EQ(boss_list_a(boss, 1)->parent, core);
    EXPECT_EQ(boss_list_b(boss, 1)->image, 1);
    EXPECT_EQ(boss_list_b(boss, 3)->base_angle, 256.0);

    // The parts' own set-up on their first run.
    run_world_frame();
    EXPECT_EQ(core->hit_mode, HIT_TOUCH_AND_SHOT);
    EXPECT_EQ(core->contact, 0);
    EXPECT_EQ(core->hit_r[0], 20);
    EXPECT_EQ(core->hit_dx[1], 109);
    EXPECT_EQ(core->bright, 192);
    EXPECT_EQ(boss_list_a(boss, 0)->blend, 1);
}

TEST(Area04Boss, WaitingBossHoldsStillWithoutBar)
{
    reset_boss_world(4, 320.0, 360.0);
    // Far enough right to stay off screen by its margin, so it keeps waiting.
    ObjectRecord* boss = spawn_at(BOSS_SLOT, BOSS_KIND, 1500.0, START_Y, 0);
    boss->waiting = 1;
    for (int32_t f = 0; f < 10; f++) run_world_frame();
    EXPECT_EQ(boss->state, STATE_ACTIVE);
    EXPECT_EQ(boss->x, 1516.0);
    EXPECT_EQ(boss->y, START_Y);
    EXPECT_EQ(boss->cull_margin, 320.0);
    EXPECT_EQ(boss_bar_visible, 0);
}

TEST(Area04Boss, ArrivesBrakingThenHovers)
{
    ObjectRecord* boss = start_boss();
    double y0 = boss->y;
    run_world_frame();
    EXPECT_EQ(boss->y, y0);             // the first step moves by last frame's (zero) velocity
    EXPECT_EQ(boss->cull_margin, -1.0);
    EXPECT_NEAR(boss->vy, 3.2, 1e-9);
    run_until_hovering(boss);
    EXPECT_EQ(boss->step, 1);
    EXPECT_EQ(boss->angle_f, 768.0);
    // Each frame moves by the last frame's speed: 3.2 + 3.1 + ... + 0.2 px
    // on the way down; the speed reaches 0 on the frame the last 0.1 is set.
    EXPECT_NEAR(boss->y - y0, 52.7, 1e-9);
}

// Hovering, it heads for the point 200 px above the player and 64 px to the
// player's side toward its home x.
TEST(Area04Boss, HoverHeadsAbovePlayerOnItsHomeSide)
{
    const struct {
        double dx, dy;
        double heading;
    } cases[] = {{0.0, 20.0, 768.0}, {20.0, 0.0, 512.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "boss at " << c.dx << ", " << c.dy << " from the point");
        ObjectRecord* boss = start_boss(250.0, 380.0);   // the player left of home (320)
        run_until_hovering(boss);
        ASSERT_EQ(boss->step, 1);
        double tx = player_hit_circle_x(0) + 64.0, ty = player_hit_circle_y(0) - 200.0;
        boss->x = tx + c.dx;
        boss->y = ty + c.dy;
        boss->angle_f = c.heading;
        boss->phase = 10;
        run_world_frame();
        EXPECT_NEAR(boss->angle_f, c.heading, 1.5);
    }
}

// With the player far to the left, the boss heads for him, brakes at the
// edge of its band and turns back: toward the upper diagonal while the
// elevator still rides (area_event_state not 0), level once it has arrived.
class Area04BossBand : public ::testing::TestWithParam<int16_t> {};
INSTANTIATE_TEST_SUITE_P(ElevatorState, Area04BossBand, ::testing::Values(-1, 0));

TEST_P(Area04BossBand, BrakesAtBandEdgeAndTurnsBack)
{
    ObjectRecord* boss = start_boss(-400.0, 360.0);
    area_event_state = GetParam();
    run_until_hovering(boss);
    double home = boss->aux_d1;
    double min_x = boss->x;
    std::set<double> turn_headings;
    for (int32_t f = 0; f < 400; f++) {
        run_world_frame();
        min_x = std::min(min_x, boss->x);
        if (boss->step == 1 && boss->aux_d0 == 0.0 && boss->x < home - 24.0)
            turn_headings.insert(boss->angle_f);
    }
    EXPECT_LT(min_x, home - 24.0);
    EXPECT_GT(min_x, home - 24.0 - 60.0);
    ASSERT_FALSE(turn_headings.empty());
    for (double h : turn_headings) EXPECT_EQ(h, GetParam() != 0 ? 896.0 : 0.0);
}

TEST(Area04Boss, VolleyLaunchesThreeMissilePairsWithHatchesOpen)
{
    ObjectRecord* boss = start_boss();
    run_until_hovering(boss);
    // It hovers 480 frames before it brakes for the volley.
    boss->phase = 479;
    boss->aux_d0 = 0.04;
    run_world_frame();
    ASSERT_EQ(boss->step, 1) << "the volley comes only after 480 frames of hovering";
    boss->aux_d0 = 0.04;   // frame 481: braking by 0.05 stops it at once
    run_world_frame();
    ASSERT_EQ(boss->step, 2);
    EXPECT_EQ(boss->phase, 0);
    EXPECT_EQ(boss->angle_f, 768.0);

    PartRecord* hatches[2] = {boss_list_b(boss, 0), boss_list_b(boss, 1)};
    std::set<int32_t> angles;
    int32_t widest_step = 0;
    for (int32_t f = 1; f <= 80; f++) {
        int32_t before = hatches[0]->roll_phase;
        run_world_frame();
        widest_step = std::max(widest_step, hatches[0]->roll_phase - before);
        int32_t expected = f >= 64 ? 6 : f >= 48 ? 4 : f >= 32 ? 2 : 0;
        ASSERT_EQ(count_live_missiles(), expected) << "volley frame " << f;
        if (f < 80) {
            EXPECT_EQ(hatches[0]->aux_s1, 1);
            EXPECT_EQ(hatches[1]->aux_s1, 1);
        }
    }
    for (const EnemyMissileRecord& m : enemy_missile_pool)
        if (m.state != 0) angles.insert((int32_t)m.angle);
    EXPECT_EQ(angles, (std::set<int32_t>{576, 640, 704, 832, 896, 960}));
    EXPECT_EQ(boss->step, 1);
    EXPECT_EQ(boss->phase, 0);
    EXPECT_EQ(widest_step, 16) << "the hatch opens by 16 a frame";
    // The hatches open toward their own sides, then close again.
    EXPECT_EQ(hatches[0]->roll_phase, 256);
    EXPECT_EQ(hatches[1]->roll_phase, 768);
    run_world_frame();
    EXPECT_EQ(hatches[0]->aux_s1, 0);
    for (int32_t f = 0; f < 20; f++) run_world_frame();
    EXPECT_EQ(hatches[0]->roll_phase, 0);
    EXPECT_EQ(hatches[1]->roll_phase, 0);
}

TEST(Area04Boss, GunsFireOnlyWhileHoveringAfterTheirDelay)
{
    ObjectRecord* boss = start_boss(330.0, 380.0);
    PartRecord* gun = boss_list_b(boss, 2);
    int32_t shots = 0;
    std::vector<bool> started;   // per trigger: whether it started a burst
    int32_t last_count = gun->mirror_angle;
    for (int32_t f = 0; f < 2000; f++) {
        int32_t bend_before = gun->bend;
        run_world_frame();
        bool burst = bend_before == 0 && gun->bend > 0;
        if (gun->mirror_angle != last_count) {
            started.push_back(burst);
            last_count = gun->mirror_angle;
        }
        if (burst) {
            // A burst only starts while hovering (it may end in the volley).
            EXPECT_EQ(boss->step, 1) << "frame " << f;
            EXPECT_GT(gun->aux_i3, 120) << "frame " << f;
        }
        for (const EnemyBulletRecord& b : enemy_bullet_pool) {
            if (b.state == STATE_FREE || b.kind != 1 || b.tick != 1) continue;
            shots++;
            EXPECT_EQ(b.base_speed, 1.4);
            // 2 x 1.4 x 700 / 850 x 1.25 on NORMAL.
            EXPECT_NEAR(b.speed, 2450.0 / 850.0, 1e-12);
        }
    }
    // Three triggers out of four start a burst.
    ASSERT_GE(started.size(), 8u);
    for (size_t k = 0; k < started.size(); k++)
        EXPECT_EQ(started[k], k % 4 != 3) << "trigger " << k + 1;
    EXPECT_GT(shots, 0);
}

// The guns start once they have counted 121 frames of hovering, not on the
// 120th, when everything else is ready.
TEST(Area04Boss, GunsWaitOutTheirFirst120FramesOfHovering)
{
    const struct {
        int32_t counted;   // hovering frames counted before the frame
        bool starts;
    } rows[] = {{119, false}, {120, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.counted << " frames counted");
        ObjectRecord* boss = start_boss(330.0, 380.0);
        run_until_hovering(boss);
        ASSERT_EQ(boss->step, 1);
        PartRecord* gun = boss_list_b(boss, 2);
        gun->aux_i3 = 0;
        for (int32_t f = 0; f < 30; f++) run_world_frame();   // aimed, no burst yet
        ASSERT_EQ(gun->bend, 0);
        gun->aux_i3 = r.counted;
        gun->fire_timer = 122;   // 34 x 3610 / 1000: the NORMAL interval
        gun->cooldown = 0;
        gun->mirror_angle = 0;
        run_world_frame();
        EXPECT_EQ(gun->bend > 0, r.starts);
    }
}

TEST(Area04Boss, StartedBurstStopsOnceAreaIsCleared)
{
    ObjectRecord* boss = start_boss(330.0, 380.0);
    run_until_hovering(boss);
    PartRecord* gun = boss_list_b(boss, 3);
    gun->bend = 3;
    gun->base_angle = 64.0;
    area_cleared = 1;
    run_world_frame();
    EXPECT_EQ(gun->bend, 3);
    EXPECT_NEAR(gun->base_angle, 64.0 + 4.8, 1e-9);
    EXPECT_EQ(gun->angle, gun->base_angle);
}

TEST(Area04Boss, SqueezedBossDiesWithoutScore)
{
    ObjectRecord* boss = start_boss();
    ObjectRecord* block = make_solid(20, boss->x, boss->y, 300, boss->x, boss->y);
    block->kind = 20;   // no routine: it just stands there
    run_world_frame();
    EXPECT_EQ(boss->state, STATE_DYING);
    EXPECT_EQ(total_score, 0);
    run_world_frame();
    EXPECT_EQ(boss->state, 4);
}

TEST(Area04Boss, DestroyedBossFallsOntoElevatorAndOrdersItToFall)
{
    ObjectRecord* boss = start_boss();
    run_until_hovering(boss);
    PartRecord* core = boss_list_a(boss, 2);
    damage_object(boss, 2050, -1, -1);
    run_world_frame();
    EXPECT_EQ(boss_bar_length, 75) << "the boss bar follows its HP";
    const double floor_y = boss->y + 150.0;
    damage_object(boss, 2050, -1, -1);
    EXPECT_EQ(boss->state, STATE_DYING);
    EXPECT_EQ(total_score, 6400);

    lift_height = floor_y;
    run_world_frame();
    EXPECT_EQ(boss->state, 4);
    EXPECT_EQ(se_request_count(SE_ENEMY_DEATH2), 1) << "it bursts where it was shot down";
    EXPECT_EQ(boss_bar_visible, 0);
    EXPECT_EQ(boss->vy, 0.0);
    EXPECT_EQ(boss->cull_margin, 320.0);
    EXPECT_EQ(boss_list_b(boss, 2)->state, STATE_DYING);
    EXPECT_EQ(core->state, STATE_DYING);

    // The fall's first frame runs on tick 0, so its blasts come on fall
    // frames 1, 5, 9, ...; it falls 0.24 x (0 + 1 + ... + (n - 1)) px in n
    // frames, which first reaches 150 at n = 36 (151.2; 35 give 142.8).
    boss->ticks = 0;
    double prev_y = boss->y;
    int32_t frames = 0;
    std::vector<int32_t> blast_frames;
    while (boss->state == 4 && frames < 200) {
        prev_y = boss->y;
        int32_t blasts = count_boss_effects(2);   // the world frame runs no effects
        run_world_frame();
        frames++;
        if (boss->state == 4 && count_boss_effects(2) > blasts) blast_frames.push_back(frames);
        if (boss->state == 4) {
            EXPECT_EQ(lift_height, floor_y);
            EXPECT_EQ(core->state, STATE_DYING);   // trails the body down
        }
    }
    ASSERT_EQ(boss->state, 5);
    EXPECT_EQ(frames, 36) << "fall frames until it meets the elevator floor";
    EXPECT_EQ(blast_frames, (std::vector<int32_t>{1, 5, 9, 13, 17, 21, 25, 29, 33}))
        << "a blast every fourth frame of the fall";
    EXPECT_EQ(se_request_count(SE_ENEMY_DEATH2), 2) << "a heavy burst on the elevator";
    EXPECT_LT(prev_y, floor_y);
    EXPECT_GE(boss->y, floor_y);
    EXPECT_EQ(lift_height, -999.0);
    EXPECT_EQ(boss->frame, -1);
    EXPECT_EQ(shake_length, 16);
    EXPECT_EQ(core->state, STATE_FREE);
    // The core bursts at both its ends as the wreck lands.
    for (double dx : {-104.0, 104.0}) {
        int32_t at_end = 0;
        for (const EffectRecord& e : effect_pool)
            at_end += e.state != 0 && e.kind == 2 && e.x == core->x + dx && e.y == core->y - 14.0;
        EXPECT_EQ(at_end, 1) << "core blast at dx " << dx;
    }
    run_world_frame();
    EXPECT_EQ(boss->state, STATE_FREE);
    for (const PartRecord& p : part_pool) EXPECT_EQ(p.state, STATE_FREE);
}
