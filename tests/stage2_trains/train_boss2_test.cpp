// The second train boss: set-up, leap and landing squat, the walking
// pattern, the launchers that fire only while it stands, the gun's sweep,
// and its death that ends area 19.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/angles.h"
#include "core/balance.h"
#include "core/bullets.h"
#include "core/frame.h"
#include "core/game_state.h"
#include "core/hits.h"
#include "core/map.h"
#include "core/objects.h"
#include "core/parts.h"
#include "core/player_move.h"
#include "core/progress.h"
#include "core/enemy_helpers.h"
#include "front/sound.h"
#include "player/effects/effects.h"
#include "player/missiles/missiles.h"
#include "player/shake.h"
#include "stage2_trains/trains_fixture.h"
#include "support/hazards_world.h"
#include "support/run.h"
#include "support/world.h"

namespace {

constexpr int32_t BOSS2_SLOT = 200;

class SecondBoss : public TrainWorld {
protected:
    ObjectRecord* o = nullptr;
    void SetUp() override
    {
        TrainWorld::SetUp();
        enter_area(19);
        ride_vx = -12.8;
        place_player(900.0, 200.0);
        centre_view_on(1000.0, 200.0);
        o = spawn_at(BOSS2_SLOT, 26, 1000.0, 200.0, 0);
        o->counted = 1;
        children_alive = 1;
        run_world_frames(1);
    }
    PartRecord* gun() { return list_b_part(o, 0); }
    // Runs until the pattern step changes; the frames it took.
    int32_t frames_to_next_step(int32_t limit = 1000)
    {
        int32_t step = o->counter_a, n = 0;
        while (o->counter_a == step && n < limit) {
            run_world_frames(1);
            n++;
        }
        return n;
    }
};

TEST_F(SecondBoss, SetUp)
{
    ASSERT_EQ(o->state, STATE_ACTIVE);
    EXPECT_EQ(o->hp, 18400);
    EXPECT_EQ(o->score, 13500);
    EXPECT_EQ(o->hit_r[0], 56);
    EXPECT_EQ(o->hit_dx[1], -92);
    EXPECT_EQ(o->hit_r[2], -1);
    EXPECT_EQ(o->map_half_w, 8);
    EXPECT_EQ(o->map_up, 16);
    EXPECT_EQ(o->map_down, 32);
    EXPECT_EQ(o->body_half_w, 24);
    EXPECT_EQ(o->body_up, 16);
    EXPECT_EQ(o->body_down, 32);
    EXPECT_EQ(o->push_factor, 0.0);
    EXPECT_LT(o->cull_margin, 0.0);
    EXPECT_EQ(o->facing_row, 3);
    EXPECT_DOUBLE_EQ(o->vx, 12.8);
    EXPECT_DOUBLE_EQ(o->vy, -6.4);
    EXPECT_EQ(o->counter_a, -1);
    EXPECT_EQ(boss_bar_visible, 1);
    ASSERT_EQ(o->list_a_count, 3);
    ASSERT_EQ(o->list_b_count, 7);
    const int32_t kinds_b[7] = {30, 27, 27, 27, 28, 28, 29};
    // Where each is mounted (on the body or its parent) and the image it shows
    // (the leg's, 3 on from its left-facing one: the body faces right).
    const int16_t mounts_b[7][3] = {{-61, -12, 0}, {56, 0, 4}, {0, 0, 3}, {92, 0, 5},
                                    {0, -61, 0},   {56, 0, 1}, {0, -61, 0}};
    for (int32_t i = 0; i < 7; i++) {
        EXPECT_EQ(list_b_part(o, i)->kind, kinds_b[i]) << i;
        EXPECT_EQ(list_b_part(o, i)->offset_x, mounts_b[i][0]) << "list B entry " << i;
        EXPECT_EQ(list_b_part(o, i)->offset_y, mounts_b[i][1]) << "list B entry " << i;
        EXPECT_EQ(list_b_part(o, i)->image, mounts_b[i][2]) << "list B entry " << i;
    }
    EXPECT_EQ(list_a_part(o, 0)->parent, list_a_part(o, 1));
    EXPECT_EQ(list_a_part(o, 2)->parent, list_a_part(o, 0));
    EXPECT_EQ(list_b_part(o, 3)->parent, list_b_part(o, 1));
    EXPECT_EQ(list_b_part(o, 5)->parent, list_b_part(o, 4));
    EXPECT_EQ(list_a_part(o, 1)->bright, 192);
    // The hip and knee of each leg can be shot and touched along three
    // circles; the foot has none.
    const int16_t circles[3][3] = {{24, 10, -4}, {24, 48, -6}, {24, 86, -8}};
    for (PartRecord* p : {list_a_part(o, 1), list_a_part(o, 0), list_b_part(o, 2), list_b_part(o, 1)}) {
        for (int32_t k = 0; k < 3; k++) {
            EXPECT_EQ(p->hit_r[k], circles[k][0]) << k;
            EXPECT_EQ(p->hit_dx[k], circles[k][1]) << k;
            EXPECT_EQ(p->hit_dy[k], circles[k][2]) << k;
        }
        EXPECT_EQ(p->hit_r[3], -1);
        EXPECT_EQ(p->view_margin, 128.0) << "drawn until 128 px off the view";
    }
    EXPECT_EQ(list_a_part(o, 2)->hit_r[0], -1);
    EXPECT_EQ(list_b_part(o, 3)->hit_r[0], -1);
    run_world_frames(1);
    EXPECT_EQ(list_a_part(o, 1)->roll_phase != list_b_part(o, 2)->roll_phase, true);
    EXPECT_EQ(list_a_part(o, 2)->image, 5);   // the right-facing foot
}

// Leap, land with a 16-frame shake, squat to 64, then the pattern: left 90,
// stand 320, right 120, stand 360, and left for only 60 from then on.
TEST_F(SecondBoss, LandsSquatsAndWalksItsPattern)
{
    int32_t n = 0;
    while (o->airborne == 0 && n < 5) {
        run_world_frames(1);
        n++;
    }
    ASSERT_EQ(o->airborne, 1);
    while (o->airborne == 1 && n < 200) {
        run_world_frames(1);
        n++;
    }
    ASSERT_EQ(o->airborne, 0);
    EXPECT_EQ(shake_length, 16);
    EXPECT_EQ(o->counter_c, 1);
    EXPECT_EQ(frames_to_next_step(), 20);   // the squat to 64 at 3 per frame
    EXPECT_EQ(o->counter_a, 0);
    // The squat eases off 2 a frame (the dispatcher's count and its own).
    int16_t squat = o->timer;
    run_world_frames(1);
    EXPECT_EQ(o->timer, squat - 2);
    // Left at up to 3.2 a frame, right at up to 1.6.
    double x = o->x;
    run_world_frames(60);
    EXPECT_NEAR(o->x - o->prev_x, -3.2, 1e-9);
    EXPECT_EQ(frames_to_next_step(), 30);
    EXPECT_LT(o->x, x);
    EXPECT_EQ(frames_to_next_step(), 321);
    x = o->x;
    run_world_frames(60);
    EXPECT_NEAR(o->x - o->prev_x, 1.6, 1e-9);
    EXPECT_EQ(frames_to_next_step(), 61);
    EXPECT_GT(o->x, x);
    EXPECT_EQ(o->step, 1);
    EXPECT_EQ(frames_to_next_step(), 361);
    EXPECT_EQ(frames_to_next_step(), 61);
    EXPECT_EQ(o->counter_a, 1);
}

static double ease(double value, double step, double target)
{
    if (value < target) return value + step < target ? value + step : target;
    return value - step > target ? value - step : target;
}

// While it walks, each knee and foot lifts 4 a frame up to 24 while its
// stride angle lies in 16-384 and sets down 4 a frame otherwise (the hip
// never lifts), the foot reaching 50 px plus its lift; each segment's swing
// eases toward 4 by 8 while the stride lies in 192-832, else toward -28 by
// 4; and the right-facing foot turns by 16 toward 256 on the stride, 384
// off it. The knee bends up to 64 off its hip (128 + the bend), and 64 more
// while it steps.
TEST_F(SecondBoss, LegsStepWithTheStride)
{
    ASSERT_TRUE(wait_until(
        400, "the boss never walked its first step", [&] { return o->counter_a == 0; },
        run_world_frame));
    PartRecord* legs[6] = {list_a_part(o, 1), list_a_part(o, 0), list_a_part(o, 2),
                           list_b_part(o, 2), list_b_part(o, 1), list_b_part(o, 3)};
    int16_t top_lift = 0;
    int32_t top_bend = 0;
    double top_swing = -100.0, low_swing = 100.0;
    for (int32_t f = 0; f < 200; f++) {
        int16_t lift[6];
        double swing[6], foot_angle[6], hip_angle[6];
        int32_t bend[6];
        for (int32_t i = 0; i < 6; i++) {
            hip_angle[i] = legs[i]->angle;   // the knee goes before its hip
            bend[i] = legs[i]->bend;          // and bends by the bend it had
            lift[i] = legs[i]->lift;
            swing[i] = legs[i]->aux_d2;
            foot_angle[i] = legs[i]->base_angle;
        }
        bool grounded = !o->airborne && !o->was_airborne;
        run_world_frames(1);
        if (!grounded || o->airborne || o->was_airborne) continue;
        for (int32_t i = 0; i < 6; i++) {
            SCOPED_TRACE(::testing::Message() << "segment " << i % 3 << " of leg " << i / 3
                                              << ", frame " << f);
            PartRecord* p = legs[i];
            double stride = p->roll_phase;
            bool stepping = i % 3 != 0 && stride >= 16 && stride <= 384;
            EXPECT_EQ(p->lift, stepping ? std::min(lift[i] + 4, 24) : std::max(lift[i] - 4, 0));
            bool striding = stride >= 192 && stride <= 832;
            EXPECT_EQ(p->aux_d2, striding ? ease(swing[i], 8.0, 4.0) : ease(swing[i], 4.0, -28.0));
            if (i % 3 == 2) {
                EXPECT_EQ(p->aux_d4, 50.0 + p->lift);
                EXPECT_EQ(p->angle, ease(foot_angle[i], 16.0, striding ? 256.0 : 384.0));
            }
            if (i % 3 == 1) {   // the knee bends off its hip, and back 64 while it steps
                int32_t knee = 128 + bend[i] + (stepping ? 64 : 0);
                EXPECT_EQ(p->angle, (double)(((int32_t)hip_angle[i - 1] - knee + 2048) % 1024));
                top_bend = std::max(top_bend, p->bend);
            }
            top_lift = std::max(top_lift, p->lift);
            top_swing = std::max(top_swing, p->aux_d2);
            low_swing = std::min(low_swing, p->aux_d2);
        }
    }
    EXPECT_EQ(top_lift, 24);
    EXPECT_GT(top_bend, 48);   // the knee's step is too short to reach its 64
    EXPECT_LE(top_bend, 64);
    EXPECT_EQ(top_swing, 4.0);
    EXPECT_EQ(low_swing, -28.0);
}

// Once the body is destroyed the legs fold up while the wreck falls: a hip
// stays on it and turns by 2 a frame toward 0 (the body faces right), a knee
// swings toward 512, and a foot drifts back by half the ride's speed and
// smokes every eighth tick.
TEST_F(SecondBoss, LegsFoldAsTheWreckFalls)
{
    run_world_frames(60);
    damage_object(o, 18400, -1, -1);
    run_world_frames(2);
    PartRecord* hip = list_b_part(o, 2);
    PartRecord* knee = list_b_part(o, 1);
    PartRecord* foot = list_b_part(o, 3);
    ASSERT_EQ(foot->state, 4);
    std::vector<int32_t> knee_angles, knee_heights;   // the knee's turn, its height off the hip
    int32_t smoke = 0;
    for (int32_t f = 0; f < 20 && o->state == 4; f++) {
        centre_view_on(o->x, o->y);
        clear_effects();
        double hip_angle = hip->angle, foot_x = foot->x, hip_dx = hip->x - o->x;
        int32_t tick = foot->ticks;
        run_world_frames(1);
        if (o->state != 4) break;
        EXPECT_NEAR(hip->x - o->x, hip_dx, 1e-9) << "the hip stays on the wreck, " << f;
        EXPECT_EQ(hip->angle, hip_angle - 2.0) << "from 426, the short way to 0, " << f;
        EXPECT_NEAR(foot->x - foot_x, -6.4, 1e-9) << f;
        knee_angles.push_back((int32_t)knee->angle);
        knee_heights.push_back((int32_t)std::lround(knee->y - hip->y));
        int32_t here = 0;
        for (const EffectRecord& e : effect_pool)
            here += e.state != 0 && e.kind == 1 && !e.decelerating && e.x == foot->x && e.y == foot->y;
        EXPECT_EQ(here, tick % 8 == 0 ? 1 : 0) << "the foot's smoke on its tick " << tick;
        smoke += here;
    }
    EXPECT_GT(smoke, 1);
    // Toward 512: a step every fourth tick at first, its pace rising every fifth.
    EXPECT_EQ(knee_angles, (std::vector<int32_t>{302, 302, 302, 303, 303, 304, 304, 304, 305, 305,
                                                 305, 306, 306, 307, 307, 308, 309, 310, 311, 312}))
        << "the knee's swing";
    EXPECT_EQ(knee_heights, (std::vector<int32_t>{27, 27, 26, 26, 25, 25, 24, 23, 22, 21,
                                                  19, 18, 16, 15, 13, 11, 9, 7, 5, 3}))
        << "the knee's height off its hip, to the nearest px";
}

// A player touching the walking body is carried by its step.
TEST_F(SecondBoss, PlayerTouchingItIsCarriedByItsWalk)
{
    ASSERT_TRUE(wait_until(
        400, "the boss never walked its first step", [&] { return o->counter_a == 0; },
        run_world_frame));
    run_world_frames(40);
    place_player(o->x, o->y);
    knockback_vx = 0.0;
    run_world_frames(1);
    EXPECT_NEAR(o->x - o->prev_x, -3.2, 1e-9);
    EXPECT_NEAR(knockback_vx, -3.2, 1e-9);
}

int32_t live_missiles()
{
    int32_t n = 0;
    for (const EnemyMissileRecord& m : enemy_missile_pool) n += m.state != 0;
    return n;
}

// The launchers start launches only while the body stands (odd steps): the
// head on the ticks that are a multiple of the scaled 120 (60 in step 3),
// the second launcher half an interval later. A launch sends its missile
// on its fourth frame, from 62 px right and 12 down of the head (55 and 6
// of the second launcher), with the launcher's count 0-3 as the missile's
// angle (the second launcher counts from 2), and kicks the launcher back
// 16. The launchers ride on the body with the walk's offset, as the gun.
TEST_F(SecondBoss, LaunchersFireOnlyWhileStanding)
{
    ASSERT_TRUE(wait_until(
        300, "the boss never came back to its first step", [&] { return o->counter_a == 0; },
        run_world_frame));
    PartRecord* launchers[2] = {list_b_part(o, 5), list_b_part(o, 6)};
    const double muzzle[2][2] = {{62.0, 12.0}, {55.0, 6.0}};
    int32_t started[4] = {0, 0, 0, 0};
    int32_t start_tick[2] = {-1, -1}, count[2] = {0, 2}, launched[2] = {0, 0};
    for (int32_t n = 0; n < 900; n++) {
        int32_t before[2] = {launchers[0]->aux_s1, launchers[1]->aux_s1};
        int32_t ticks[2] = {launchers[0]->ticks, launchers[1]->ticks};
        int32_t step = o->counter_a;
        bool missile_before[ENEMY_MISSILE_POOL_SIZE];
        for (int32_t m = 0; m < ENEMY_MISSILE_POOL_SIZE; m++)
            missile_before[m] = enemy_missile_pool[m].state != 0;
        run_world_frames(1);
        for (int32_t i = 0; i < 2; i++) {
            if (before[i] != 0 || launchers[i]->aux_s1 == 0) continue;
            started[step]++;
            int32_t every = scale_by_difficulty(2, step == 3 ? 60 : 120, 0);
            int32_t offset = i == 0 ? 0 : scale_by_difficulty(2, step == 3 ? 30 : 60, 0);
            EXPECT_EQ(ticks[i] % every, offset) << "launcher " << i << " started in step " << step;
            start_tick[i] = ticks[i];
        }
        for (int32_t m = 0; m < ENEMY_MISSILE_POOL_SIZE; m++) {
            const EnemyMissileRecord& r = enemy_missile_pool[m];
            if (missile_before[m] || r.state == 0) continue;
            int32_t i = -1;
            for (int32_t k = 0; k < 2; k++) {
                const PartRecord* p = launchers[k];
                if (r.x == p->x + muzzle[k][0] && r.y == p->y + p->body_dy + muzzle[k][1]) i = k;
            }
            ASSERT_GE(i, 0) << "a missile from neither launcher's muzzle, at "
                            << r.x - launchers[0]->x << ", " << r.y - launchers[0]->y;
            EXPECT_EQ(ticks[i] - start_tick[i], 3) << "the launch of launcher " << i;
            EXPECT_EQ(r.angle, count[i]) << "launcher " << i;
            EXPECT_EQ(launchers[i]->recoil, 15.5) << "the kick of 16, less its first ease of 0.5";
            count[i] = (count[i] + 1) % 4;
            launched[i]++;
        }
        // The walk's offset carries the launcher base, the second launcher and the gun.
        EXPECT_EQ(list_b_part(o, 4)->y, o->y - 61.0 + o->leg_dy);
        EXPECT_EQ(launchers[1]->y, o->y - 61.0 + o->leg_dy);
        if (list_b_part(o, 0)->recoil == 0.0) {
            EXPECT_EQ(list_b_part(o, 0)->y, o->y - 12.0 + o->leg_dy);
        }
    }
    EXPECT_EQ(started[0], 0);
    EXPECT_EQ(started[2], 0);
    EXPECT_GT(started[1], 0);
    EXPECT_GT(started[3], 0);
    EXPECT_GT(launched[0], 4);
    EXPECT_GT(launched[1], 4);
}

// With the area cleared a running launch sends nothing.
TEST_F(SecondBoss, NoMissilesOnceTheAreaIsCleared)
{
    o->counter_a = 1;
    PartRecord* head = list_b_part(o, 5);
    head->aux_s1 = 1;
    area_cleared = 1;
    run_world_frames(10);
    EXPECT_EQ(live_missiles(), 0);
    EXPECT_EQ(head->aux_s1, 1);
}

// The gun sweeps from 96 over 0 to 1016 (1008 on HARD and INSANE) firing
// every fifth frame, then goes idle.
TEST_F(SecondBoss, GunSweepEndsByDifficulty)
{
    for (int16_t d : {DIFFICULTY_NORMAL, DIFFICULTY_HARD}) {
        SetUp();
        difficulty = d;
        double end = d == DIFFICULTY_HARD ? 1008.0 : 1016.0;
        o->counter_a = 3;   // standing: the gun does not count intervals
        run_world_frames(1);
        PartRecord* g = gun();
        g->aux_s1 = 1;
        g->base_angle = 96.0;
        int32_t shots = 0, n = 0;
        double last = -1.0;
        std::vector<int32_t> frames;   // the frames of the sweep, from 1, shots left on
        while (g->aux_s1 != 0 && n < 300) {
            bool was_free[ENEMY_BULLET_POOL_SIZE];
            for (int32_t b = 0; b < ENEMY_BULLET_POOL_SIZE; b++)
                was_free[b] = enemy_bullet_pool[b].state == 0;
            run_world_frames(1);
            n++;
            for (int32_t b = 0; b < ENEMY_BULLET_POOL_SIZE; b++) {
                const EnemyBulletRecord& bullet = enemy_bullet_pool[b];
                if (!was_free[b] || bullet.state == 0 || bullet.kind != 1) continue;
                shots++;
                frames.push_back(n);
                last = g->base_angle;
                // From 55 px along the barrel and 22 to its side (less the
                // step it has flown since): 59.2368 px from the gun.
                double dx = bullet.x - bullet.vx - g->x;
                double dy = bullet.y - bullet.vy - (g->y + g->body_dy);
                EXPECT_NEAR(std::hypot(dx, dy), 59.236813, 1e-6) << "shot " << shots;
            }
        }
        ASSERT_FALSE(frames.empty()) << d;
        for (size_t k = 1; k < frames.size(); k++)
            EXPECT_EQ(frames[k] - frames[k - 1], 5) << "shot " << k + 1 << ", difficulty " << d;
        EXPECT_EQ(frames.size(), d == DIFFICULTY_HARD ? 14u : 13u) << "shots, difficulty " << d;
        EXPECT_EQ(g->aux_s1, 0) << d;
        EXPECT_DOUBLE_EQ(last, end) << d;
    }
}

// While the body walks or stands in its first step the gun counts an
// interval on every tick that is a multiple of the scaled 128, and once it
// has counted two it raises its barrel to fire; in steps 2 and 3 it counts
// nothing. Idle, the barrel sinks toward 0 by 4 a frame. It sits 61 px in
// front of the body (which faces right).
TEST_F(SecondBoss, GunCountsTwoIntervalsThenFires)
{
    int32_t every = scale_by_difficulty(2, 128, 0);
    for (int16_t step : {0, 1, 2, 3}) {
        SetUp();
        o->counter_a = step;   // held while the body is in its leap
        PartRecord* g = gun();
        g->bend = 0;
        g->ticks = 0;
        run_world_frames(1);
        EXPECT_NEAR(g->x, o->x + 61.0, 1e-9);
        EXPECT_EQ(g->aux_s1, 0) << "fired after one interval, step " << step;
        g->ticks = every;
        g->base_angle = 40.0;
        run_world_frames(1);
        bool counts = step < 2;
        EXPECT_EQ(g->bend, counts ? 2 : 0) << "step " << step;
        EXPECT_EQ(g->aux_s1, counts ? 1 : 0) << "step " << step;
        EXPECT_EQ(g->base_angle, counts ? 44.0 : 36.0) << "step " << step;
    }
}

// Destroyed, it falls as a wreck; on the ground it bursts and ends the area.
TEST_F(SecondBoss, DeathEndsTheArea)
{
    run_world_frames(60);
    music_request = 0;   // the boss music
    damage_object(o, 18400, -1, -1);
    EXPECT_EQ(o->state, STATE_DYING);
    run_world_frames(1);
    EXPECT_EQ(o->state, 4);
    EXPECT_EQ(o->aux_s4, 832);
    run_world_frames(1);
    EXPECT_EQ(list_a_part(o, 1)->state, 4);
    // The wreck keeps the ride's 12.8 and drifts back by half of it, and
    // bursts every 12th tick as it falls.
    auto blasts = [](int32_t layer, int32_t kind) {
        int32_t n = 0;
        for (int32_t s = EFFECT_LAYER_FIRST[layer]; s < EFFECT_LAYER_FIRST[layer + 1]; s++)
            n += effect_pool[s].state != 0 && effect_pool[s].kind == kind &&
                 !effect_pool[s].decelerating;
        return n;
    };
    int32_t n = 0, bursts = 0;
    while (o->state == 4 && n < 300) {
        centre_view_on(o->x, o->y);
        clear_effects();
        double x = o->x;
        int32_t tick = o->ticks;
        run_world_frames(1);
        n++;
        if (o->state != 4) break;
        EXPECT_NEAR(o->x - x, 6.4, 1e-9) << "the wreck's drift on its frame " << n;
        int32_t here = 0;   // the burst's blast, where the wreck is
        for (int32_t s = EFFECT_LAYER_FIRST[1]; s < EFFECT_LAYER_FIRST[2]; s++) {
            const EffectRecord& e = effect_pool[s];
            here += e.state != 0 && e.kind == 1 && !e.decelerating && e.x == o->x && e.y == o->y;
        }
        EXPECT_EQ(here, tick % 12 == 0 ? 1 : 0) << "a burst on tick " << tick;
        bursts += here;
    }
    ASSERT_EQ(o->state, STATE_FREE);
    EXPECT_GT(bursts, 1);
    // On the ground: the large burst at the bottom scroll limit + 32 and the
    // ring where it lies.
    ASSERT_EQ(blasts(1, 0), 1);
    ASSERT_EQ(blasts(0, 4), 1);
    for (const EffectRecord& e : effect_pool) {
        if (e.state == 0 || e.decelerating) continue;
        if (e.kind == 0) {
            EXPECT_EQ(e.x, o->x);
            EXPECT_EQ(e.y, scroll_limit_bottom + 32.0);
        }
        if (e.kind == 4) {
            EXPECT_EQ(e.x, o->x);
            EXPECT_EQ(e.y, o->y);
        }
    }
    EXPECT_EQ(music_request, -1);
    EXPECT_EQ(boss_defeated, 1);
    EXPECT_EQ(boss_cleanup, 1);
    EXPECT_EQ(bullet_purge_timer, 16);
    EXPECT_EQ(scroll_unlock_direction, -1);
    EXPECT_EQ(se_request_count(SE_BOSS_DEATH), 1);
    EXPECT_EQ(shake_length, 60);
    EXPECT_EQ(children_alive, 0);
    EXPECT_EQ(area_cleared, 1);
    EXPECT_EQ(boss_bar_visible, 0);
}

}  // namespace
