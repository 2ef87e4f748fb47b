// The second train boss: set-up, leap and landing squat, the walking
// pattern, the launchers that fire only while it stands, the gun's sweep,
// and its death that ends area 19.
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

constexpr int32_t BOSS_SLOT = 200;

int32_t count_bullets_of_kind_1()
{
    int32_t n = 0;
    for (const EnemyBulletRecord& b : enemy_bullet_pool) n += b.state != 0 && b.kind == 1;
    return n;
}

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
        o = spawn_at(BOSS_SLOT, 26, 1000.0, 200.0, 0);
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
    for (int32_t i = 0; i < 7; i++) EXPECT_EQ(list_b_part(o, i)->kind, kinds_b[i]) << i;
    EXPECT_EQ(list_a_part(o, 0)->parent, list_a_part(o, 1));
    EXPECT_EQ(list_a_part(o, 2)->parent, list_a_part(o, 0));
    EXPECT_EQ(list_b_part(o, 3)->parent, list_b_part(o, 1));
    EXPECT_EQ(list_b_part(o, 5)->parent, list_b_part(o, 4));
    EXPECT_EQ(list_a_part(o, 1)->bright, 192);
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

// The launchers start launches only while the body stands (odd steps).
TEST_F(SecondBoss, LaunchersFireOnlyWhileStanding)
{
    ASSERT_TRUE(wait_until(
        300, "the boss never came back to its first step", [&] { return o->counter_a == 0; },
        run_world_frame));
    PartRecord* launchers[2] = {list_b_part(o, 5), list_b_part(o, 6)};
    int32_t started[4] = {0, 0, 0, 0};
    for (int32_t n = 0; n < 900; n++) {
        int32_t before[2] = {launchers[0]->aux_s1, launchers[1]->aux_s1};
        run_world_frames(1);
        for (int32_t i = 0; i < 2; i++)
            if (before[i] == 0 && launchers[i]->aux_s1 != 0) started[o->counter_a]++;
    }
    EXPECT_EQ(started[0], 0);
    EXPECT_EQ(started[2], 0);
    EXPECT_GT(started[1], 0);
    EXPECT_GT(live_missiles(), 0);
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
        while (g->aux_s1 != 0 && n < 300) {
            int32_t before = count_bullets_of_kind_1();
            run_world_frames(1);
            n++;
            if (count_bullets_of_kind_1() > before) {
                shots++;
                last = g->base_angle;
            }
        }
        EXPECT_EQ(g->aux_s1, 0) << d;
        EXPECT_DOUBLE_EQ(last, end) << d;
        EXPECT_GT(shots, 10) << d;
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
