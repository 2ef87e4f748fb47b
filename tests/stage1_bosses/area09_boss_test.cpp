// The area-9 spider boss: it waits until the elevator starts, drops toward
// the floor and keeps its distance, attacks in a 2100-frame cycle with its
// head laser, cannons and shell-throwing hatches; the shells burn along the
// floor until the elevator falls; destroying the head drops the body onto
// the elevator, which it orders to fall.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/balance.h"
#include "core/camera.h"
#include "core/enemy_helpers.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/progress.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/player.h"
#include "player/shake.h"
#include "support/bosses_world.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

constexpr int32_t SPIDER_SLOT = 200;
constexpr int32_t SPIDER_KIND = 25;
constexpr double SPIDER_X = 624.0;     // 640 after set-up
constexpr double SPIDER_Y = 100.0;
constexpr int32_t HEAD = 4;

// The elevator as the spider sees it: its floor and speed published before
// each frame; it remembers the order to fall.
struct FakeElevator {
    double floor;
    double vy;
    bool fall_ordered;
};
static FakeElevator elevator;

static void run_frames(int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        if (lift_height == -999.0) elevator.fall_ordered = true;
        elevator.floor += elevator.vy;
        lift_height = elevator.floor;
        area_scratch_a[0] = elevator.vy;
        run_world_frame();
    }
}

static ObjectRecord* start_spider(double floor_y, double floor_vy = 0.0)
{
    reset_boss_world(9, 560.0, floor_y - 40.0);
    elevator = {floor_y, floor_vy, false};
    ObjectRecord* spider = spawn_at(SPIDER_SLOT, SPIDER_KIND, SPIDER_X, SPIDER_Y, 0);
    run_frames(1);
    return spider;
}

// The elevator starts and the spider drops until it is 320 px above the floor.
static ObjectRecord* start_attacking_spider()
{
    ObjectRecord* spider = start_spider(SPIDER_Y + 400.0);
    area_event_state = 0;
    EXPECT_TRUE(wait_until(
        60, "the spider never came within 320 px of the floor",
        [&] { return spider->step != -1; }, [] { run_frames(1); }));
    return spider;
}

TEST(Area09Boss, SetsUpBodyLegsAndWeapons)
{
    ObjectRecord* spider = start_spider(SPIDER_Y + 400.0);
    EXPECT_EQ(spider->state, STATE_ACTIVE);
    EXPECT_EQ(spider->hp, -1);
    EXPECT_EQ(spider->hit_mode, HIT_NEITHER);
    EXPECT_EQ(spider->push_factor, 0.0);
    EXPECT_EQ(spider->step, -1);
    EXPECT_EQ(spider->x, SPIDER_X + 16.0);
    EXPECT_EQ(music_request, 0);
    EXPECT_EQ(spider->hit_r[2], 38);
    EXPECT_EQ(spider->hit_dx[3], 59);
    EXPECT_EQ(spider->hit_r[6], -1);
    ASSERT_EQ(spider->list_a_count, 18);
    ASSERT_EQ(spider->list_b_count, 5);
    for (int32_t e = 0; e < 18; e++) {
        SCOPED_TRACE(testing::Message() << "list A entry " << e);
        PartRecord* seg = boss_list_a(spider, e);
        int32_t leg = e / 3;
        EXPECT_EQ(seg->kind, leg == 2 || leg == 5 ? 25 : 24) << e;
        EXPECT_EQ(seg->bright, 192);
        if (e % 3 == 0) {
            EXPECT_EQ(seg->parent, nullptr);
        } else {
            EXPECT_EQ(seg->parent, boss_list_a(spider, e - 1));
            EXPECT_EQ(seg->offset_x, 54.0);
        }
    }
    const int32_t kinds_b[5] = {28, 28, 27, 27, 26};
    for (int32_t e = 0; e < 5; e++) EXPECT_EQ(boss_list_b(spider, e)->kind, kinds_b[e]) << "B" << e;

    run_frames(1);
    // A right-side leg keeps its swing index and takes a left-side image.
    PartRecord* right_root = boss_list_a(spider, 9);
    EXPECT_EQ(right_root->aux_i4, 7);
    EXPECT_EQ(right_root->image, 1);
    EXPECT_EQ(boss_list_a(spider, 2)->aux_d4, 54.0);   // a foot reaches one leg length
    EXPECT_EQ(boss_list_a(spider, 1)->aux_d4, 0.0);
    // Only the head can be shot.
    for (int32_t e = 0; e < 18; e++)
        EXPECT_FALSE(hit_mode_shootable(boss_list_a(spider, e)->hit_mode)) << e;
    for (int32_t e = 0; e < HEAD; e++)
        EXPECT_FALSE(hit_mode_shootable(boss_list_b(spider, e)->hit_mode)) << e;
    PartRecord* head = boss_list_b(spider, HEAD);
    EXPECT_EQ(head->hp, 8000);
    EXPECT_EQ(head->score, 8900);
    EXPECT_EQ(head->hit_mode, HIT_TOUCH_AND_SHOT);
    EXPECT_EQ(head->hit_r[0], 48);
}

TEST(Area09Boss, DoesNothingUntilTheElevatorStarts)
{
    ObjectRecord* spider = start_spider(SPIDER_Y + 400.0);
    run_frames(800);
    EXPECT_EQ(spider->y, SPIDER_Y);
    EXPECT_EQ(spider->awareness, AWARE_UNAWARE);
    EXPECT_EQ(spider->hit_mode, HIT_NEITHER);
    EXPECT_EQ(spider->step, -1);
    EXPECT_EQ(boss_list_b(spider, HEAD)->aux_s1, 0);
    EXPECT_EQ(boss_list_b(spider, 0)->aux_s1, 0);
    EXPECT_EQ(boss_list_b(spider, 1)->aux_s1, 0);
    for (const EnemyBulletRecord& b : enemy_bullet_pool) EXPECT_EQ(b.state, STATE_FREE);
    EXPECT_EQ(boss_bar_visible, 0);
}

TEST(Area09Boss, DropsFastThenKeepsItsDistanceAndHoldsWhileCharging)
{
    ObjectRecord* spider = start_spider(SPIDER_Y + 800.0, 0.8);
    area_event_state = 0;
    PartRecord* head = boss_list_b(spider, HEAD);
    run_frames(2);
    EXPECT_EQ(spider->vy, 5.6);
    EXPECT_EQ(spider->hit_mode, HIT_TOUCH_AND_SHOT);
    EXPECT_EQ(spider->awareness, AWARE_UNAWARE);
    for (int32_t f = 0; f < 200 && spider->step == -1; f++) run_frames(1);
    ASSERT_EQ(spider->step, 0);
    EXPECT_EQ(spider->awareness, AWARE_ALERTED);
    EXPECT_LE(std::fabs(lift_height - spider->y), 320.0);

    // The entering speed carries it one more step closer.
    int32_t charging_frames = 0;
    for (int32_t f = 0; f < 1100; f++) {
        bool charging = head->aux_s1 > 0;
        view_offset_y = 150.0 - spider->y;   // the camera rides along
        run_frames(1);
        double d = std::fabs(lift_height - spider->y);
        EXPECT_GE(d, 320.0 - 2 * 5.6);
        if (charging) {
            charging_frames++;
            EXPECT_EQ(spider->vy, 0.0);
        } else {
            EXPECT_TRUE(spider->vy == 0.8 + 0.8 || spider->vy == 0.8 - 0.4) << spider->vy;
        }
    }
    EXPECT_GT(charging_frames, 0);
}

struct CycleCase {
    int32_t tick;
    int16_t step_before, step_after;
};
class Area09BossCycle : public ::testing::TestWithParam<CycleCase> {};
INSTANTIATE_TEST_SUITE_P(Marks, Area09BossCycle,
                         ::testing::Values(CycleCase{1160, 0, 1}, CycleCase{1260, 1, 2},
                                           CycleCase{1960, 2, 3}, CycleCase{2099, 3, 0},
                                           CycleCase{2100 + 1160, 0, 1}, CycleCase{1500, 2, 2}));

TEST_P(Area09BossCycle, StepChangesAtItsMark)
{
    ObjectRecord* spider = start_attacking_spider();
    ASSERT_EQ(spider->step, 0);
    spider->step = GetParam().step_before;
    spider->ticks = GetParam().tick;
    run_frames(1);
    EXPECT_EQ(spider->step, GetParam().step_after);
}

// One whole cycle: the head's charges and the cannons' bursts start only in
// step 0; the hatches throw every (scaled) 90 frames in step 0 and every 40
// in step 2, and not at all in the pauses of steps 1 and 3.
TEST(Area09Boss, CycleRunsItsWeaponsInTheirSteps)
{
    ObjectRecord* spider = start_attacking_spider();
    ASSERT_EQ(spider->step, 0);
    PartRecord* head = boss_list_b(spider, HEAD);
    PartRecord* cannon = boss_list_b(spider, 2);
    PartRecord* hatches[2] = {boss_list_b(spider, 0), boss_list_b(spider, 1)};
    // 90 and 40 frames scaled by NORMAL's 1900 per mille.
    const int32_t gaps[4] = {171, 0, 76, 0};
    int32_t charges = 0, bursts = 0, orders[4] = {}, last_order[4] = {-1, -1, -1, -1};
    for (int32_t f = 0; f < 2100; f++) {
        bool charging = head->aux_s1 > 0, firing = cannon->bend > 0;
        bool ordered[2] = {hatches[0]->aux_s1 == 1, hatches[1]->aux_s1 == 1};
        player_invulnerable = 1000;
        view_offset_y = 150.0 - spider->y;   // the camera rides along
        run_frames(1);
        int16_t step = spider->step;
        ASSERT_GE(step, 0);
        ASSERT_LE(step, 3);
        if (!charging && head->aux_s1 > 0) {
            charges++;
            EXPECT_EQ(step, 0) << "head charge at cycle frame " << spider->ticks;
        }
        if (!firing && cannon->bend > 0) {
            bursts++;
            EXPECT_EQ(step, 0) << "cannon burst at cycle frame " << spider->ticks;
        }
        for (int32_t h = 0; h < 2; h++) {
            if (ordered[h] || hatches[h]->aux_s1 != 1) continue;
            EXPECT_NE(gaps[step], 0) << "hatch order in step " << step << " at cycle frame "
                                     << spider->ticks;
            if (last_order[step] >= 0) {
                EXPECT_EQ(f - last_order[step], gaps[step])
                    << "hatch order gap in step " << step << " at cycle frame " << spider->ticks;
            }
            last_order[step] = f;
            orders[step]++;
        }
    }
    EXPECT_GT(charges, 1);
    EXPECT_GT(bursts, 1);
    EXPECT_GT(orders[0], 1);
    EXPECT_GT(orders[2], 1);
}

TEST(Area09Boss, HatchesTakeTurnsThrowingShells)
{
    ObjectRecord* spider = start_attacking_spider();
    PartRecord* left = boss_list_b(spider, 0);
    PartRecord* right = boss_list_b(spider, 1);
    const int32_t interval = 171;   // 90 and 10 frames scaled by NORMAL's 1900 per mille
    const int32_t moment = 19;

    spider->fire_timer = interval + moment;
    run_frames(1);
    EXPECT_EQ(right->aux_s1, 1);
    EXPECT_EQ(left->aux_s1, 0);
    EXPECT_EQ(spider->counter_a, 1);
    run_frames(22);
    EXPECT_EQ(count_bullets_of_kind(16), 0);
    EXPECT_EQ(right->image, 3);                        // fully open by now
    double hatch_x = right->x;
    run_frames(1);
    EnemyBulletRecord* shell = find_bullet_of_kind(16);
    ASSERT_NE(shell, nullptr);
    EXPECT_GT(shell->vx, 0.0);
    EXPECT_NEAR(shell->x - shell->vx, hatch_x + 10.0, 1.0);
    EXPECT_EQ(shell->base_speed, 1.4);
    EXPECT_EQ(se_request_count(SE_ENEMY_SHOT1), 1);
    run_frames(8);
    EXPECT_EQ(right->aux_s1, 0);

    spider->fire_timer = 2 * interval + moment;
    run_frames(1);
    EXPECT_EQ(left->aux_s1, 1);
    EXPECT_EQ(spider->counter_a, 0);
}

TEST(Area09Boss, ShellBurnsAlongTheFloorUntilTheElevatorFalls)
{
    start_spider(350.0);
    const double floor_y = 350.0;
    spawn_bullet(16, SPIDER_SLOT, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0,
                 600.0, 250.0, 1.4, 0, -1.0);
    int32_t frames = 1;
    EnemyBulletRecord* shell = find_bullet_of_kind(16);
    run_frames(1);
    // Drag slows it sideways, gravity pulls it down.
    EXPECT_NEAR(shell->vx, 1.4 - (double)0.04f, 1e-9);
    EXPECT_NEAR(shell->vy, (double)0.08f, 1e-9);
    EXPECT_NEAR(shell->x, 600.0 + 1.4 - (double)0.04f, 1e-9);
    double prev_y = shell->y;
    while (shell->state != STATE_DYING && frames < 200) {
        prev_y = shell->y;
        run_frames(1);
        frames++;
    }
    ASSERT_EQ(shell->state, STATE_DYING);
    EXPECT_GE(shell->y, floor_y - 5.0);
    EXPECT_LT(prev_y, floor_y - 5.0) << "it bursts once it is within 5 px above the floor";
    ASSERT_EQ(count_bullets_of_kind(18), 2);
    double expected_speed = 2100.0 / 850.0;   // 2 x 1.2 x 700 / 850 x 1.25 on NORMAL
    int32_t left = 0, right = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool) {
        if (b.state == STATE_FREE || b.kind != 18) continue;
        EXPECT_NEAR(std::fabs(b.vx), expected_speed, 1e-9);
        (b.vx < 0 ? left : right)++;
    }
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);

    run_frames(20);
    EXPECT_GT(count_bullets_of_kind(17), 2);
    for (const EnemyBulletRecord& b : enemy_bullet_pool) {
        if (b.state == STATE_FREE || b.kind < 17 || b.kind > 18) continue;
        EXPECT_EQ(b.y, floor_y);   // on the floor
        EXPECT_GE(b.x, 448.0 - 8.0);
        EXPECT_LE(b.x, 832.0 + 8.0);
    }

    area_event_flag = 3;
    run_frames(1);
    EXPECT_EQ(count_bullets_of_kind(18), 0);
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != STATE_FREE && b.kind == 17) {
            EXPECT_EQ(b.state, STATE_DYING);
        }
    run_frames(30);
    EXPECT_EQ(count_bullets_of_kind(17), 0);
}

TEST(Area09Boss, EmittersStopAtTheFloorEnds)
{
    start_spider(350.0);
    // One starts beyond the floor's right end and goes at once; the other
    // runs left until it passes the floor's left end.
    spawn_bullet(18, SPIDER_SLOT, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0,
                 840.0, 356.0, 1.2, 0, -1.0);
    spawn_bullet(18, SPIDER_SLOT, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0,
                 470.0, 356.0, 1.2, 512, -1.0);
    run_frames(1);
    ASSERT_EQ(count_bullets_of_kind(18), 1);
    EnemyBulletRecord* emitter = find_bullet_of_kind(18);
    EXPECT_EQ(emitter->hits, 0);
    EXPECT_EQ(emitter->frame, -1);
    double last_x = emitter->x;
    for (int32_t f = 0; f < 60 && emitter->state != STATE_FREE; f++) {
        last_x = emitter->x;
        run_frames(1);
    }
    EXPECT_EQ(emitter->state, STATE_FREE);
    EXPECT_GE(last_x, 448.0);
    EXPECT_LT(last_x + emitter->vx, 448.0);
}

// A flame steps one picture every 3 frames and fades over its last three
// (alpha 192, 128, 64), standing on the floor as the elevator moves; an
// emitter leaves a flame every 5 frames.
TEST(Area09Boss, FlamesFadeOnTheMovingFloorAndComeEveryFiveFrames)
{
    start_spider(350.0);
    spawn_bullet(17, SPIDER_SLOT, BULLET_GIVEN_SPEED, BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0,
                 600.0, 350.0, 0.0, 0, -1.0);
    EnemyBulletRecord* flame = find_bullet_of_kind(17);
    elevator.vy = 0.5;
    int32_t frames = 0;
    int16_t picture = 0;   // its set-up starts it at picture 0
    std::vector<int32_t> step_frames;
    ASSERT_TRUE(wait_until(
        100, "the flame never burnt out", [&] { return flame->state == STATE_FREE; },
        [&] {
            run_frames(1);
            frames++;
            if (flame->state == STATE_FREE) return;
            if (frames == 1) {
                // One hit circle of 7 px, 10 px above the flame's foot.
                EXPECT_EQ(flame->hit_radius[0], 7);
                EXPECT_EQ(flame->hit_dx[0], 0);
                EXPECT_EQ(flame->hit_dy[0], -10);
                EXPECT_EQ(flame->hit_radius[1], -1);
            }
            EXPECT_EQ(flame->y, lift_height) << "frame " << frames;
            if (flame->frame != picture) {
                EXPECT_EQ(flame->frame, picture + 1) << "frame " << frames;
                step_frames.push_back(frames);
                picture = flame->frame;
            }
            const int16_t alpha[8] = {255, 255, 255, 255, 255, 192, 128, 64};
            EXPECT_EQ(flame->alpha, alpha[flame->frame]) << "picture " << flame->frame;
        }));
    // Its ticks 0, 3, 6, ... fall on frames 1, 4, 7, ...: the eighth step
    // takes it past its last picture and frees it.
    EXPECT_EQ(step_frames, (std::vector<int32_t>{1, 4, 7, 10, 13, 16, 19}))
        << "frames on which the flame steps its picture";
    EXPECT_EQ(frames, 22) << "frames until it burnt out";

    // One emitter running right from the floor's middle: a flame on its
    // ticks 0, 5, 10, 15, which are frames 1, 6, 11, 16.
    elevator.vy = 0.0;
    spawn_bullet(18, SPIDER_SLOT, BULLET_SCALED_SPEED, BULLET_NOT_WHEN_CLEARED, BULLET_ARMED, 0,
                 500.0, 356.0, 1.2, 0, -1.0);
    std::vector<int32_t> flame_frames;
    for (int32_t f = 1; f <= 20; f++) {
        int32_t before = count_bullets_of_kind(17);
        run_frames(1);
        if (count_bullets_of_kind(17) > before) flame_frames.push_back(f);
    }
    EXPECT_EQ(flame_frames, (std::vector<int32_t>{1, 6, 11, 16})) << "frames that left a flame";
}

class Area09BossLaser : public ::testing::TestWithParam<int16_t> {};
INSTANTIATE_TEST_SUITE_P(Difficulty, Area09BossLaser,
                         ::testing::Values(DIFFICULTY_NORMAL, DIFFICULTY_HARD));

TEST_P(Area09BossLaser, HeadChargesSightsThenFiresDoubleLaser)
{
    ObjectRecord* spider = start_attacking_spider();
    difficulty = GetParam();
    const int32_t full = GetParam() == DIFFICULTY_NORMAL ? 149 : 110;
    PartRecord* head = boss_list_b(spider, HEAD);
    head->fire_timer = 355 + 65;
    run_frames(1);
    EXPECT_EQ(head->aux_s1, full - 1);
    EXPECT_EQ(head->aux_i3, 40);
    EXPECT_EQ(se_request_count(SE_ENEMY_CHARGE), 1);
    int32_t sighting = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool) {
        if (b.state == STATE_FREE || b.kind != 9) continue;
        sighting++;
        EXPECT_EQ(b.work_a, 0);
        EXPECT_EQ(b.owner, head);
        EXPECT_EQ(b.work_j, 68.0);
        EXPECT_EQ(std::fabs(b.work_k), 22.0);
    }
    EXPECT_EQ(sighting, 2);

    run_frames(full - 51);
    EXPECT_EQ(head->aux_s1, 50);
    EXPECT_EQ(head->aux_i4, 0);
    run_frames(1);
    EXPECT_EQ(head->aux_i4, 1);
    EXPECT_EQ(se_request_count(SE_ENEMY_BEAM2), 1);
    int32_t lasers = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool)
        if (b.state != STATE_FREE && b.kind == 9 && b.beam_width == 14) lasers++;
    EXPECT_EQ(lasers, 2);

    // 9 more frames to 40, then three a frame.
    run_frames(9 + 14);
    EXPECT_EQ(head->aux_s1, 0);
    EXPECT_EQ(head->aux_i4, 0);
}

TEST(Area09Boss, CannonBurstFiresThreeShots)
{
    ObjectRecord* spider = start_attacking_spider();
    PartRecord* cannon = boss_list_b(spider, 2);
    cannon->fire_timer = 152;   // 80 x 1900 / 1000: the NORMAL interval
    cannon->cooldown = 0;
    std::vector<int32_t> shot_frames;
    int32_t burst_over = -1;
    for (int32_t f = 1; f <= 20; f++) {
        int32_t before = count_bullets_of_kind(19);
        run_frames(1);
        if (count_bullets_of_kind(19) > before) shot_frames.push_back(f);
        if (burst_over < 0 && f > 1 && cannon->bend == 0) burst_over = f;
    }
    // The burst starts on frame 1 (windup 1) and fires at windups 7, 10 and
    // 13; it is over when the windup reaches 17.
    EXPECT_EQ(shot_frames, (std::vector<int32_t>{7, 10, 13}));
    EXPECT_EQ(burst_over, 16);
    EnemyBulletRecord* b = find_bullet_of_kind(19);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->damage, 30);
    EXPECT_EQ(b->cull_margin, -1.0);
    EXPECT_NEAR(b->speed, 2800.0 / 850.0, 1e-12);   // 2 x 1.6 x 700 / 850 x 1.25
    double a = cannon->base_angle;
    EXPECT_GE(a, spider->angle + 128.0);
    EXPECT_LE(a, spider->angle + 384.0);
}

// The four walking legs' tips hang from their own base angles: the left
// legs' toward the left, the right legs' toward the right.
TEST(Area09Boss, LegTipsHangAtTheirOwnSidesAngles)
{
    ObjectRecord* spider = start_attacking_spider();
    run_frames(30);
    const struct {
        int32_t entry;
        int32_t base;
    } tips[] = {{2, 480}, {5, 544}, {11, 32}, {14, 992}};
    for (const auto& t : tips) {
        const PartRecord& tip = part_pool[spider->list_a[t.entry]];
        EXPECT_DOUBLE_EQ(tip.angle, (t.base + tip.bend + 1024) % 1024) << "leg tip " << t.entry;
    }
}

// Each cannon aims within its own quarter: the left one from straight down
// toward the left, the right one from down-right to straight down.
TEST(Area09Boss, CannonsAimWithinTheirOwnArcs)
{
    const struct {
        double player_dx;
        double left_end, right_end;
    } cases[] = {{2000.0, 256.0, 192.0}, {-2000.0, 320.0, 256.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "player at dx " << c.player_dx);
        ObjectRecord* spider = start_attacking_spider();
        PartRecord* left = boss_list_b(spider, 2);
        PartRecord* right = boss_list_b(spider, 3);
        for (int32_t f = 0; f < 60; f++) {
            player_x = spider->x + c.player_dx;
            player_y = spider->y + 64.0;
            for (PartRecord* cannon : {left, right}) {
                cannon->bend = 0;
                cannon->fire_timer = 1;   // no burst holds the aim
            }
            run_frames(1);
        }
        EXPECT_DOUBLE_EQ(std::fmod(left->base_angle - spider->angle + 1024.0, 1024.0), c.left_end);
        EXPECT_DOUBLE_EQ(std::fmod(right->base_angle - spider->angle + 1024.0, 1024.0),
                         c.right_end);
    }
}

TEST(Area09Boss, DestroyedHeadDropsBodyOntoTheElevator)
{
    ObjectRecord* spider = start_attacking_spider();
    PartRecord* head = boss_list_b(spider, HEAD);
    damage_part(head, 8000);
    EXPECT_EQ(total_score, 8900);
    run_frames(1);
    EXPECT_EQ(head->state, STATE_FREE);
    EXPECT_EQ(spider->state, STATE_DYING);
    run_frames(1);
    EXPECT_EQ(spider->state, 4);
    // Its legs burst on the fall's first frame: two blasts along each of the
    // 18 segments and a third on the six with a far end (images 4 and 5).
    // From tick 1 on, a blast every fourth tick of the fall; from y 189.6 to
    // the floor at 500 it falls 0.24 x (0 + 1 + ... + (n - 1)) px in n frames,
    // which first passes 310.4 at n = 52 (318.2; 51 give 306).
    EXPECT_DOUBLE_EQ(spider->y, 189.6);
    spider->ticks = 1;
    int32_t frames = 0, leg_blasts = -1;
    std::vector<int32_t> blast_frames;
    ASSERT_TRUE(wait_until(
        200, "the wreck never reached the elevator", [&] { return spider->state != 4; },
        [&] {
            int32_t before = count_boss_effects(2);
            run_frames(1);
            frames++;
            if (frames == 1) leg_blasts = count_boss_effects(2) - before;
            else if (spider->state == 4 && count_boss_effects(2) > before)
                blast_frames.push_back(frames);
        }));
    EXPECT_EQ(leg_blasts, 42);
    EXPECT_EQ(blast_frames, (std::vector<int32_t>{4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48}))
        << "a blast every fourth frame of the fall";
    EXPECT_EQ(frames, 52) << "fall frames until it meets the elevator floor";
    ASSERT_EQ(spider->state, 5);
    EXPECT_EQ(lift_height, -999.0);
    EXPECT_EQ(spider->frame, 1);
    EXPECT_EQ(bullet_purge_timer, 16);
    EXPECT_EQ(music_request, -1);
    EXPECT_EQ(shake_length, 16);
    for (const PartRecord& p : part_pool) EXPECT_EQ(p.state, STATE_FREE);

    // The wreck rides the falling elevator down to the shaft's bottom.
    run_frames(1);
    EXPECT_TRUE(elevator.fall_ordered);
    run_frames(40);
    EXPECT_EQ(spider->vy, 4.8);
    // It stops below y 3088: still moving at 3088, at rest at 3089.
    spider->y = 3088.0;
    run_frames(1);
    EXPECT_DOUBLE_EQ(spider->y, 3088.0 + 4.8);
    spider->y = 3089.0;
    run_frames(2);
    EXPECT_EQ(spider->y, 3089.0);
    EXPECT_EQ(spider->state, 5);
}
